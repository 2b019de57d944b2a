// The one save procedure, over every form that saves and closes: a double press sends one
// request; Esc, a tap outside and a drag leave the form open while it saves; a failure keeps the
// input; a success closes it with true.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "formulario_prueba.h"
#include "ventana_prueba.h"

#include "screens/registrar_movimiento_screen.h"
#include "ui/campos/campo_texto.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/dialogs/cambio_password_dialog.h"
#include "widgets/dialogs/registro_empresa_dialog.h"
#include "widgets/sheets/nueva_produccion_sheet.h"
#include "widgets/sheets/nueva_talla_sheet.h"
#include "widgets/sheets/nuevo_cliente_sheet.h"
#include "widgets/sheets/nuevo_costurero_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"
#include "widgets/sheets/nuevo_usuario_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// findChild returns nullptr when no QLineEdit has that objectName.
QLineEdit* edicion(const QWidget* f, const QString& nombre) { return f->findChild<QLineEdit*>(nombre); }

void escribir(const QWidget* f, const QString& nombre, const QString& texto)
{
    // QVERIFY2 returns only from this helper, so the caller keeps running after a missing field;
    // ciclo checks QTest::currentTestFailed after llenar for this reason.
    QLineEdit* e = edicion(f, nombre);
    QVERIFY2(e, qPrintable(nombre));
    e->setText(texto);
}

// Picks a day in the date dialog that the press opened.
void elegirDia(ui::Navigator* nav, QDate dia)
{
    // Waits for the dialog the press opened, emits the calendar's clicked signal as a mouse click
    // would, then waits until the dialog has closed.
    ui::FechaDialogo* d = nullptr;
    QTRY_VERIFY((d = nav->findChild<ui::FechaDialogo*>()));
    emit d->findChild<QCalendarWidget*>()->clicked(dia);
    QTRY_VERIFY(!nav->findChild<ui::FechaDialogo*>());
}

// One form: the replies its loads need, how it is made and filled, its save button and request,
// and a text the user entered (it must survive a failure).
struct Forma {
    // The save route, the one the test holds back and counts.
    QString ruta;
    // Registers the replies for whatever the form loads when it opens.
    std::function<void(FakeBackend&)> cargas;
    std::function<QWidget*()> crear;
    // Tells when the form has finished loading and can be filled.
    std::function<bool(QWidget*)> listo;
    std::function<void(ui::Navigator*, QWidget*)> llenar;
    // objectName of the save button.
    QString boton;
    // Reads one value the user entered; ciclo compares it before the save and after the failure.
    std::function<QString(QWidget*)> entrada;
};

// One document type, enough for the client and costurero forms to finish loading.
const QByteArray kTipos = R"([{"id":"01","descripcion":"DNI"}])";

QString textoDe(const QWidget* f, const QString& nombre)
{
    const QLineEdit* e = edicion(f, nombre);
    return e ? e->text() : QStringLiteral("<none>");
}

// Clients and costureros share fields, loads and readiness; only the route, the sheet type and the
// button differ.
Forma cliente(bool costurero)
{
    Forma c;
    c.ruta = costurero ? QStringLiteral("costureros/registrar/") : QStringLiteral("clientes/registrar/");
    c.cargas = [](FakeBackend& b) { b.responderJson(QStringLiteral("tipodocs/"), kTipos); };
    c.crear = [costurero]() -> QWidget* {
        if (costurero)
            return new NuevoCostureroSheet;
        return new NuevoClienteSheet;
    };
    c.listo = [](QWidget* f) { return !seCarga(f); };
    c.llenar = [](ui::Navigator*, QWidget* f) {
        escribir(f, QStringLiteral("campoNumDoc"), QStringLiteral("4455"));
        escribir(f, QStringLiteral("campoNombre"), QStringLiteral("Rosa"));
    };
    c.boton = costurero ? QStringLiteral("guardarCosturero") : QStringLiteral("guardarCliente");
    c.entrada = [](QWidget* f) { return textoDe(f, QStringLiteral("campoNombre")); };
    return c;
}

// Any name not matched below, "contraseña" among them, falls through to the password change
// dialog.
Forma forma(const QString& nombre)
{
    if (nombre == QLatin1String("catálogo")) {
        Forma c;
        c.ruta = QStringLiteral("tallas/registrar/");
        c.cargas = [](FakeBackend&) {};
        c.crear = [] { return new NuevaTallaSheet; };
        c.listo = [](QWidget*) { return true; };
        c.llenar = [](ui::Navigator*, QWidget* f) {
            // The size sheet is reached through ui::FormularioCatalogo, whose campo() holds the
            // text field.
            static_cast<ui::FormularioCatalogo*>(f)->campo()->lineEdit()->setText(QStringLiteral("XL"));
        };
        c.boton = QStringLiteral("guardarFormulario");
        c.entrada = [](QWidget* f) { return static_cast<ui::FormularioCatalogo*>(f)->campo()->lineEdit()->text(); };
        return c;
    }
    if (nombre == QLatin1String("cliente"))
        return cliente(false);
    if (nombre == QLatin1String("costurero"))
        return cliente(true);
    if (nombre == QLatin1String("usuario")) {
        Forma c;
        c.ruta = QStringLiteral("usuarios/registrar/");
        c.cargas = [](FakeBackend& b) {
            // A single role, so the user form has a role to offer once it has loaded.
            b.responderJson(QStringLiteral("roles/"), R"([{"id":"0003","descripcion":"Operario"}])");
        };
        c.crear = [] { return new NuevoUsuarioSheet; };
        c.listo = [](QWidget* f) { return !seCarga(f); };
        c.llenar = [](ui::Navigator*, QWidget* f) {
            escribir(f, QStringLiteral("campoNombres"), QStringLiteral("Rosa"));
            escribir(f, QStringLiteral("campoApellidos"), QStringLiteral("Quispe"));
            escribir(f, QStringLiteral("campoUsuario"), QStringLiteral("70112233"));
            escribir(f, QStringLiteral("campoPassword"), QStringLiteral("secreto99"));
            escribir(f, QStringLiteral("campoTelefono"), QStringLiteral("987654321"));
            escribir(f, QStringLiteral("campoCorreo"), QStringLiteral("rosa@taller.pe"));
        };
        c.boton = QStringLiteral("guardarUsuario");
        c.entrada = [](QWidget* f) { return textoDe(f, QStringLiteral("campoCorreo")); };
        return c;
    }
    if (nombre == QLatin1String("producción")) {
        Forma c;
        c.ruta = QStringLiteral("produccion/registrar/");
        c.cargas = [](FakeBackend& b) {
            // One model, so the search dialog lists exactly one row.
            b.responderJson(QStringLiteral("modelos/"), R"([{"id":"M1","codigo":"CAM-1","descripcion":"Camisa"}])");
        };
        c.crear = [] { return new NuevaProduccionSheet; };
        c.listo = [](QWidget*) { return true; };
        c.llenar = [](ui::Navigator* nav, QWidget* f) {
            // Pressing the model field opens BuscadorModeloDialog; the row is tapped, and the
            // field must then show the model's description.
            QTest::mouseClick(edicion(f, QStringLiteral("campoModelo")), Qt::LeftButton);
            BuscadorModeloDialog* b = nullptr;
            QTRY_VERIFY((b = nav->findChild<BuscadorModeloDialog*>()));
            auto* lista = b->findChild<QListView*>(QStringLiteral("listaModelos"));
            QTRY_COMPARE(lista->model()->rowCount(), 1);
            QVERIFY(pulsarFila(lista, 0));
            QTRY_COMPARE(edicion(f, QStringLiteral("campoModelo"))->text(), QStringLiteral("Camisa"));
            // Both dates are chosen through the date dialog that pressing each field opens.
            QTest::mouseClick(edicion(f, QStringLiteral("campoInicio")), Qt::LeftButton);
            elegirDia(nav, QDate(2025, 3, 10));
            QTest::mouseClick(edicion(f, QStringLiteral("campoEntrega")), Qt::LeftButton);
            elegirDia(nav, QDate(2025, 4, 10));
        };
        c.boton = QStringLiteral("guardarProduccion");
        c.entrada = [](QWidget* f) { return textoDe(f, QStringLiteral("campoEntrega")); };
        return c;
    }
    if (nombre == QLatin1String("etapas")) {
        Forma c;
        c.ruta = QStringLiteral("produccion/proceso/registrar/");
        c.cargas = [](FakeBackend& b) {
            b.responderJson(QStringLiteral("etapas/"), R"([{"id":"E1","descripcion":"Corte","orden":1,"verifica":"C"},
              {"id":"E2","descripcion":"Despacho","orden":2,"verifica":"D"}])");
        };
        // The sheet is built for the process "P1".
        c.crear = [] { return new RegistrarProcesoSheet(QStringLiteral("P1")); };
        c.listo = [](QWidget* f) { return !seCarga(f); };
        c.llenar = [](ui::Navigator* nav, QWidget* f) {
            // A chosen date redraws the rows: the next row without one is looked up again.
            for (int i = 0; i < 2; ++i) {
                // The last visible "botonFecha" whose text is not empty is taken on each pass.
                QAbstractButton* sinFecha = nullptr;
                for (QAbstractButton* b : f->findChildren<QAbstractButton*>(QStringLiteral("botonFecha")))
                    if (b->isVisibleTo(f) && !b->text().isEmpty())
                        sinFecha = b;
                QVERIFY(sinFecha);
                QTest::mouseClick(sinFecha, Qt::LeftButton);
                elegirDia(nav, QDate(2025, 3, 10));
                const auto fechadas = [f] {
                    const auto plan = planMostrado(f->findChild<QWidget*>(QStringLiteral("listaEtapas")));
                    return std::count_if(plan.begin(), plan.end(), [](const auto& e) { return e.fecha.has_value(); });
                };
                // After each pick one more stage shows a date: 1 after the first pass, 2 after the
                // second.
                QTRY_COMPARE(fechadas(), i + 1);
            }
        };
        c.boton = QStringLiteral("guardarEtapas");
        c.entrada = [](QWidget* f) {
            QStringList fechas;
            for (const auto& item : planMostrado(f->findChild<QWidget*>(QStringLiteral("listaEtapas"))))
                fechas << (item.fecha ? item.fecha->toString(Qt::ISODate) : QStringLiteral("-"));
            return fechas.join(QLatin1Char(','));
        };
        return c;
    }
    if (nombre == QLatin1String("empresa")) {
        Forma c;
        c.ruta = QStringLiteral("registro/");
        c.cargas = [](FakeBackend&) {};
        c.crear = [] { return new RegistroEmpresaDialog; };
        c.listo = [](QWidget*) { return true; };
        c.llenar = [](ui::Navigator*, QWidget* f) {
            escribir(f, QStringLiteral("empresaNombre"), QStringLiteral("Taller Sol SAC"));
            escribir(f, QStringLiteral("empresaRuc"), QStringLiteral("20123456789"));
            escribir(f, QStringLiteral("adminNroDoc"), QStringLiteral("44556677"));
            escribir(f, QStringLiteral("adminEmail"), QStringLiteral("ana@sol.pe"));
            escribir(f, QStringLiteral("adminTelefono"), QStringLiteral("987654321"));
            escribir(f, QStringLiteral("adminNombres"), QStringLiteral("Ana"));
            escribir(f, QStringLiteral("adminApellidos"), QStringLiteral("Quispe"));
            escribir(f, QStringLiteral("adminPassword"), QStringLiteral("clave-segura"));
            escribir(f, QStringLiteral("confirmacionPassword"), QStringLiteral("clave-segura"));
            // Both consent boxes are ticked along with the fields.
            for (const char* casilla : {"casillaTerminos", "casillaPrivacidad"})
                f->findChild<QCheckBox*>(QLatin1String(casilla))->setChecked(true);
        };
        c.boton = QStringLiteral("botonRegistrar");
        c.entrada = [](QWidget* f) { return textoDe(f, QStringLiteral("empresaNombre")); };
        return c;
    }
    if (nombre == QLatin1String("movimiento")) {
        Forma c;
        c.ruta = QStringLiteral("produccion/movimientos/registrar/");
        // Every list the movement screen loads is answered, some of them empty, so seCarga can
        // turn false.
        c.cargas = [](FakeBackend& b) {
            b.responderJson(QStringLiteral("motivos/"), R"([{"id":"0007","descripcion":"Merma"}])");
            b.responderJson(QStringLiteral("colores/"), R"([{"id":"C1","descripcion":"Rojo"}])");
            b.responderJson(QStringLiteral("tallas/"), R"([{"id":"T1","descripcion":"S"}])");
            b.responderJson(QStringLiteral("costureros/"), "[]");
            b.responderJson(QStringLiteral("produccion/faltantes-costura/"), "[]");
            b.responderJson(QStringLiteral("produccion/faltantes-retorno/"), "[]");
        };
        c.crear = [] { return new RegistrarMovimientoScreen(QStringLiteral("OP-1"), QStringLiteral("INTERNO")); };
        c.listo = [](QWidget* f) { return !seCarga(f); };
        c.llenar = [](ui::Navigator*, QWidget* w) {
            auto* f = static_cast<RegistrarMovimientoScreen*>(w);
            // The motive, the colour, the size and the quantity are set through the screen's own
            // methods rather than by clicks.
            f->elegirMotivo({QStringLiteral("0007"), QStringLiteral("Merma")});
            f->grupos().elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
            f->grupos().elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
            f->grupos().escribirCantidad(0, 0, QStringLiteral("3"));
            w->findChild<QPlainTextEdit*>(QStringLiteral("campoObservacion"))->setPlainText(QStringLiteral("Hilo"));
        };
        c.boton = QStringLiteral("guardarMovimiento");
        c.entrada = [](QWidget* f) {
            return f->findChild<QPlainTextEdit*>(QStringLiteral("campoObservacion"))->toPlainText();
        };
        return c;
    }
    if (nombre == QLatin1String("pedido")) {
        Forma c;
        c.ruta = QStringLiteral("produccion/pedido/registrar/");
        c.cargas = [](FakeBackend& b) {
            b.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
            b.responderJson(QStringLiteral("colores/"), R"([{"id":"C1","descripcion":"Rojo"}])");
            b.responderJson(QStringLiteral("tallas/"), R"([{"id":"T1","descripcion":"S"}])");
        };
        // The quantity of the first size in the first group; empty when there is no group or no
        // size.
        c.crear = [] { return new NuevoPedidoSheet(QStringLiteral("P-1"), true, 0); };
        c.listo = [](QWidget* f) { return !seCarga(f); };
        c.llenar = [](ui::Navigator*, QWidget* w) {
            auto* f = static_cast<NuevoPedidoSheet*>(w);
            f->grupos().elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
            f->grupos().elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
            f->grupos().escribirCantidad(0, 0, QStringLiteral("3"));
        };
        c.boton = QStringLiteral("guardarDocumento");
        c.entrada = [](QWidget* f) {
            const auto& g = static_cast<NuevoPedidoSheet*>(f)->grupos().grupos();
            return g.isEmpty() || g[0].tallas.isEmpty() ? QString() : g[0].tallas[0].cantidadTexto;
        };
        return c;
    }
    Forma c;
    c.ruta = QStringLiteral("usuarios/actualizar-password/");
    c.cargas = [](FakeBackend&) {};
    c.crear = [] { return new CambioPasswordDialog(QStringLiteral("U1")); };
    c.listo = [](QWidget*) { return true; };
    c.llenar = [](ui::Navigator*, QWidget* f) {
        f->findChild<ui::CampoTexto*>(QStringLiteral("nueva"))->lineEdit()->setText(QStringLiteral("abcdefgh"));
        f->findChild<ui::CampoTexto*>(QStringLiteral("confirmacion"))->lineEdit()->setText(QStringLiteral("abcdefgh"));
    };
    c.boton = QStringLiteral("actualizarPassword");
    c.entrada = [](QWidget* f) { return f->findChild<ui::CampoTexto*>(QStringLiteral("nueva"))->lineEdit()->text(); };
    return c;
}

// The route's container: the navigator's child that holds the form.
QWidget* contenedorDe(QWidget* w, const ui::Navigator* nav)
{
    while (w && w->parentWidget() != nav)
        w = w->parentWidget();
    return w;
}

} // namespace

// nav, cerrado, resultado, toasts(), arrastrar and abrirComoRuta come from FormularioPrueba.
class GuardadoFormulariosTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> e;

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init()
    {
        // The form state is reset before each new environment, and every form runs in a started
        // session.
        reiniciarFormulario();
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
    }
    void cleanup()
    {
        // The navigator, and with it the form, goes before the environment.
        cerrarNavegador();
        e.reset();
    }

    void ciclo_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const char* n : {"catálogo", "cliente", "costurero", "usuario", "producción", "etapas", "empresa",
                              "movimiento", "pedido", "contraseña"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }

    void ciclo()
    {
        QFETCH(QString, nombre);
        const Forma f = forma(nombre);
        // Loads are answered first; the save route then answers 500 with "{}" and is held, so the
        // form stays saving while the dismiss gestures are tried.
        f.cargas(e->backend);
        e->backend.responderJson(f.ruta, "{}", 500);
        e->backend.retener(f.ruta);
        // A narrow window: the form comes as a bottom sheet, which a drag could dismiss.
        QVERIFY(mostrarNavegador(600));
        QPointer<QWidget> form = f.crear();
        abrirComoRuta(form, true);
        QVERIFY(esperarAnimaciones(nav.get()));
        // Waits until the form has finished its loads.
        QTRY_VERIFY(f.listo(form));
        f.llenar(nav.get(), form);
        // A fill step that failed only left its helper, so the test stops here.
        if (QTest::currentTestFailed())
            return;
        const QString entrada = f.entrada(form);
        auto* guardar = form->findChild<QAbstractButton*>(f.boton);
        QVERIFY(guardar);

        QTest::mouseClick(guardar, Qt::LeftButton);
        // The second press comes while the first save is still held, and the backend must still
        // record a single request.
        QTest::mouseClick(guardar, Qt::LeftButton);
        QTRY_COMPARE(e->backend.peticionesA(f.ruta).size(), 1);
        QTest::keyClick(form, Qt::Key_Escape);
        QWidget* cont = contenedorDe(form, nav.get());
        QVERIFY(cont);
        // A press at the container's top edge, 2 pixels down.
        QTest::mouseClick(cont, Qt::LeftButton, {}, QPoint(cont->width() / 2, 2));
        // A 500-pixel drag down from near the top of the form, the gesture that could dismiss the
        // sheet.
        arrastrar(form, QPoint(form->width() / 2, 8), QPoint(form->width() / 2, 8 + 500));
        QVERIFY(esperarAnimaciones(nav.get()));
        QVERIFY(!cerrado);
        QVERIFY(form && form->isVisible());
        // The form is still the top route, so no gesture removed it.
        QCOMPARE(nav->rutaSuperior(), form.data());
        QCOMPARE(e->backend.peticionesA(f.ruta).size(), 1);

        // The refusal: an error toast, the form as the user left it, ready to save again.
        e->backend.liberar(f.ruta);
        // The refusal shows as a toast starting with "Error: ".
        QTRY_VERIFY(!toasts().filter(QRegularExpression(QStringLiteral("^Error: "))).isEmpty());
        QVERIFY(!cerrado);
        QCOMPARE(f.entrada(form), entrada);

        // The next save succeeds with resultado 1.
        e->backend.responderJson(f.ruta, R"({"resultado":1,"mensaje":"Listo"})");
        QTest::mouseClick(guardar, Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        // One failed request and one successful one.
        QCOMPARE(e->backend.peticionesA(f.ruta).size(), 2);
    }
};

QTEST_MAIN(GuardadoFormulariosTest)
#include "guardado_formularios_test.moc"
