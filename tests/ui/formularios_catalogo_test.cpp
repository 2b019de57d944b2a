// The four one-field create forms over one table: what is sent, what is refused, the limits and
// the replies.
#include "entorno.h"
#include "espera.h"
#include "formulario_prueba.h"
#include "ventana_prueba.h"

#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_texto.h"
#include "widgets/sheets/nueva_etapa_sheet.h"
#include "widgets/sheets/nueva_talla_sheet.h"
#include "widgets/sheets/nuevo_color_sheet.h"
#include "widgets/sheets/nuevo_tipo_prenda_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// One row per form, indexed by the same tipo number that crear() maps to a sheet: the endpoint it
// posts to, the field's character limit, the info toast on an empty save, the field's inline
// error, the success toast text and the save button's label.
struct Caso {
    QString registro;
    int maximo;
    QString vacio;
    QString error;
    QString exito;
    QString guardar;
};

// The order is fixed: index 0 is garment type, 1 size, 2 colour and 3 stage, matching crear() and
// the row names in tipos(). A test that reads kCasos[2] is testing the colour form.
const QList<Caso> kCasos = {
    {QStringLiteral("tipoprendas/registrar/"), 50, QStringLiteral("Por favor, ingrese una descripcion"),
     QStringLiteral("La descripción es obligatoria"), QStringLiteral("Tipo de prenda registrado"),
     QStringLiteral("Guardar")},
    {QStringLiteral("tallas/registrar/"), 20, QStringLiteral("Por favor, ingrese una talla"),
     QStringLiteral("Campo obligatorio"), QStringLiteral("Talla registrada correctamente"),
     QStringLiteral("Guardar talla")},
    {QStringLiteral("colores/registrar/"), 50, QStringLiteral("Por favor, ingrese el nombre del color"),
     QStringLiteral("Campo obligatorio"), QStringLiteral("Color registrado correctamente"),
     QStringLiteral("Guardar color")},
    {QStringLiteral("etapas/registrar/"), 50, QStringLiteral("Por favor, ingrese el nombre de la etapa"),
     QStringLiteral("El nombre es obligatorio"), QStringLiteral("Etapa registrada correctamente"),
     QStringLiteral("Guardar etapa")},
};

// Any tipo other than 0, 1 or 2 falls through to the stage sheet, so 3 and any out-of-range value
// both give NuevaEtapaSheet. abrir() keeps the result only through a QPointer and hands it to
// abrirComoRuta.
ui::FormularioCatalogo* crear(int tipo)
{
    switch (tipo) {
    case 0: return new NuevoTipoPrendaSheet;
    case 1: return new NuevaTallaSheet;
    case 2: return new NuevoColorSheet;
    default: return new NuevaEtapaSheet;
    }
}

// Shared data function for the tests that need only a tipo column. It adds four rows, 0 to 3,
// named in kCasos' order.
void tipos()
{
    QTest::addColumn<int>("tipo");
    const char* nombres[] = {"garment type", "size", "colour", "stage"};
    for (int t = 0; t < 4; ++t)
        QTest::newRow(nombres[t]) << t;
}

} // namespace

// Each test opens one sheet as a route over the FormularioPrueba navigator. It then checks what
// reaches the fake backend, the toasts, and the close state and result kept in cerrado and
// resultado.
class FormulariosCatalogoTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // A QPointer, so a form deleted when its route closes reads as null instead of dangling.
    QPointer<ui::FormularioCatalogo> form;

    // A width under 700 opens the route as a sheet (second argument true) and 700 or more as a
    // 400-wide dialog. disposicionPorAncho tests exactly that boundary.
    void abrir(int tipo, int ancho = 1280)
    {
        QVERIFY(mostrarNavegador(ancho));
        form = crear(tipo);
        ui::OpcionesRuta op;
        op.anchoDialogo = 400;
        abrirComoRuta(form, ancho < 700, op);
        QVERIFY(form);
    }
    // The inner QLineEdit reached through the form's campo(). It is valid only while form is open.
    QLineEdit* edit() const { return form->campo()->lineEdit(); }
    // Found by object name, so every test that presses save depends on the button keeping the
    // objectName "guardarFormulario".
    ui::BotonPrimario* guardar() const
    {
        return form->findChild<ui::BotonPrimario*>(QStringLiteral("guardarFormulario"));
    }

private slots:
    // A fresh Entorno for each row, so stubbed replies and recorded requests never carry over
    // between rows. The session is started before any form opens.
    void init()
    {
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
        reiniciarFormulario();
    }
    // Closes the navigator first, so the form's route is gone before the environment and its
    // backend are destroyed.
    void cleanup()
    {
        cerrarNavegador();
        e.reset();
    }

    // Each row holds the text typed, with surrounding blanks or a tab, and the exact JSON body
    // expected. The stage row shows that markup is sent as typed and only trimmed.
    void enviaElTextoRecortado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("garment type") << 0 << QStringLiteral("  Casaca  ") << QByteArray(R"({"descripcion":"Casaca"})");
        // The field keeps "xl"; the size service sends it upper-cased.
        QTest::newRow("size") << 1 << QStringLiteral(" xl ") << QByteArray(R"({"descripcion":"XL"})");
        QTest::newRow("colour") << 2 << QStringLiteral("\tAzul marino ")
                                << QByteArray(R"({"descripcion":"Azul marino"})");
        QTest::newRow("stage") << 3 << QStringLiteral(" <b>Corte</b>")
                               << QByteArray(R"({"descripcion":"<b>Corte</b>"})");
    }
    void enviaElTextoRecortado()
    {
        QFETCH(int, tipo);
        QFETCH(QString, escrito);
        QFETCH(QByteArray, cuerpo);
        const Caso& c = kCasos[tipo];
        // The stubbed reply has a mensaje unlike every Caso success text, so the toast comparison
        // can tell which text the form shows.
        e->backend.responderJson(c.registro, R"({"resultado": 1, "mensaje": "Registrado en el servidor"})");
        abrir(tipo);
        QCOMPARE(guardar()->text(), c.guardar);
        edit()->setText(escrito);
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        // Exactly one request, and its body must match byte for byte, key order included.
        QCOMPARE(e->backend.peticionesA(c.registro).size(), 1);
        QCOMPARE(e->backend.peticionesA(c.registro)[0].cuerpo, cuerpo);
        // The form's own success text, never the reply's.
        QCOMPARE(toasts(), QStringList{QStringLiteral("Éxito: ") + c.exito});
    }

    // Checks the upper-case hint that the field gives input methods. Text typed through keyClicks
    // is not changed by that hint.
    void tallaEscritaQuedaComoSeEscribio()
    {
        abrir(1);
        QTest::keyClicks(edit(), QStringLiteral("xl"));
        QCOMPARE(edit()->text(), QStringLiteral("xl"));
        QCOMPARE(edit()->inputMethodHints(), Qt::ImhUppercaseOnly);
    }

    // Eight rows in all. For each form there is an empty field saved with the button, and three
    // blanks saved with Enter, so both triggers and blank trimming are covered.
    void vacioNoEnvia_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("conEnter");
        const char* nombres[] = {"garment type", "size", "colour", "stage"};
        for (int t = 0; t < 4; ++t) {
            QTest::addRow("%s empty", nombres[t]) << t << QString() << false;
            QTest::addRow("%s blanks, Enter", nombres[t]) << t << QStringLiteral("   ") << true;
        }
    }
    void vacioNoEnvia()
    {
        QFETCH(int, tipo);
        QFETCH(QString, escrito);
        QFETCH(bool, conEnter);
        const Caso& c = kCasos[tipo];
        abrir(tipo);
        edit()->setText(escrito);
        if (conEnter)
            QTest::keyClick(edit(), Qt::Key_Return);
        else
            QTest::mouseClick(guardar(), Qt::LeftButton);
        // The info toast and the inline error both come from the row's Caso. The typed text,
        // blanks included, must be left untouched.
        QCOMPARE(toasts(), QStringList{QStringLiteral("Información: ") + c.vacio});
        QCOMPARE(form->campo()->error(), c.error);
        QVERIFY(form->campo()->etiquetaError()->isVisible());
        QCOMPARE(edit()->text(), escrito);
        // Typing leaves the error until the next save.
        QTest::keyClicks(edit(), QStringLiteral("a"));
        QCOMPARE(form->campo()->error(), c.error);
        // Waits for the client to go idle before checking that nothing was posted, so a request
        // still in flight would be caught. The route must also still be open.
        QVERIFY(esperarClienteLibre());
        QVERIFY(e->backend.peticionesA(c.registro).isEmpty());
        QVERIFY(!cerrado);
    }

    void limiteSinContador_data() { tipos(); }
    void limiteSinContador()
    {
        QFETCH(int, tipo);
        const Caso& c = kCasos[tipo];
        abrir(tipo);
        // Typing one character past the limit keeps exactly maximo. For example, the size form
        // gets 21 'a' and keeps 20.
        QTest::keyClicks(edit(), QString(c.maximo + 1, QLatin1Char('a')));
        QCOMPARE(edit()->text().size(), c.maximo);
        // Pasted text is cut at the limit too.
        edit()->clear();
        // Inserting "12345" plus maximo 'b' keeps only the first maximo characters. With limit 50,
        // that is the five digits and 45 b.
        edit()->insert(QStringLiteral("12345") + QString(c.maximo, QLatin1Char('b')));
        QCOMPARE(edit()->text(), QStringLiteral("12345") + QString(c.maximo - 5, QLatin1Char('b')));
        // No label may show a counter such as "/50": the limit is enforced without being
        // displayed.
        for (QLabel* l : form->findChildren<QLabel*>())
            QVERIFY2(!l->text().contains(QStringLiteral("/%1").arg(c.maximo)), qPrintable(l->text()));
    }

    void enterDosVecesEnviaUna()
    {
        // This test uses the colour form, with its reply held back by retener until liberar, so
        // the state while saving can be observed.
        const Caso& c = kCasos[2];
        e->backend.responderJson(c.registro, R"({"resultado": 1})");
        e->backend.retener(c.registro);
        abrir(2);
        QTest::keyClicks(edit(), QStringLiteral("Rojo"));
        QTest::keyClick(edit(), Qt::Key_Return);
        QTest::keyClick(edit(), Qt::Key_Return);
        // Two Enters must yield one request, while the button shows loading and is disabled.
        QTRY_COMPARE(e->backend.peticionesA(c.registro).size(), 1);
        QVERIFY(seCarga(guardar()));
        QVERIFY(!guardar()->isEnabled());
        // While it saves, Esc does not close it; the close button and "Cancelar" stay enabled.
        QTest::keyClick(edit(), Qt::Key_Escape);
        QVERIFY(!cerrado);
        QVERIFY(form->findChild<QAbstractButton*>(QStringLiteral("cerrarFormulario"))->isEnabled());
        QVERIFY(form->findChild<QAbstractButton*>(QStringLiteral("cancelarFormulario"))->isEnabled());
        // A third Enter during the save. The final count of one shows it was ignored as well.
        QTest::keyClick(edit(), Qt::Key_Return);
        e->backend.liberar(c.registro);
        QTRY_VERIFY(cerrado);
        QVERIFY(esperarClienteLibre());
        QCOMPARE(e->backend.peticionesA(c.registro).size(), 1);
    }

    // Six replies to the colour form. Rows with error true, resultado 0 or status 500 give an
    // error toast and keep the form open. Rows with error false, or no error key under 200 or 201,
    // count as success and show the form's own text instead of mensaje.
    void respuestas_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("error with its message")
            << 200 << QByteArray(R"({"error": true, "mensaje": "El color ya existe"})")
            << QStringLiteral("Error: El color ya existe") << false;
        QTest::newRow("error without a message")
            << 200 << QByteArray(R"({"error": true})") << QStringLiteral("Error: Error desconocido") << false;
        QTest::newRow("resultado 0") << 200 << QByteArray(R"({"resultado": 0})")
                                     << QStringLiteral("Error: Error desconocido al registrar color") << false;
        QTest::newRow("other status") << 500 << QByteArray("{}") << QStringLiteral("Error: Error servidor (500)")
                                      << false;
        QTest::newRow("error false") << 200 << QByteArray(R"({"error": false, "mensaje": "otro"})")
                                     << QStringLiteral("Éxito: Color registrado correctamente") << true;
        QTest::newRow("no error key") << 201 << QByteArray(R"({"id": "9"})")
                                      << QStringLiteral("Éxito: Color registrado correctamente") << true;
    }
    void respuestas()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, toast);
        QFETCH(bool, cierra);
        const Caso& c = kCasos[2];
        e->backend.responderJson(c.registro, respuesta, status);
        abrir(2);
        QTest::keyClicks(edit(), QStringLiteral("Celeste"));
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_COMPARE(toasts(), QStringList{toast});
        QTRY_COMPARE(cerrado, cierra); // the toast may show before the route has closed
        if (cierra) {
            QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        } else {
            QVERIFY(!seCarga(guardar()));
            QVERIFY(guardar()->isEnabled());
            QCOMPARE(edit()->text(), QStringLiteral("Celeste"));
        }
    }

    // 700 and 699 sit on either side of the threshold in abrir: 700 opens the wide dialog and 699
    // the sheet.
    void disposicionPorAncho_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("700") << 700;
        QTest::newRow("699") << 699;
    }
    void disposicionPorAncho()
    {
        QFETCH(int, ancho);
        abrir(3, ancho);
        const bool amplio = ancho >= 700;
        QCOMPARE(form->esAncho(), amplio);
        QCOMPARE(form->findChild<QAbstractButton*>(QStringLiteral("cerrarFormulario"))->isVisible(), amplio);
        QCOMPARE(form->findChild<QAbstractButton*>(QStringLiteral("cancelarFormulario"))->isVisible(), amplio);
        // In the narrow sheet the save button is 50 pixels high and as wide as the form less 56.
        // The width is polled because the layout may settle after the sheet is shown.
        if (!amplio) {
            QCOMPARE(guardar()->height(), 50);
            QTRY_COMPARE(guardar()->width(), form->width() - 56);
        }
        // The title is the same at both widths.
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("tituloFormulario"))->text(),
                 QStringLiteral("Registrar etapa"));
    }
};

QTEST_MAIN(FormulariosCatalogoTest)
#include "formularios_catalogo_test.moc"
