// The new-production form, opened as the production list opens it and driven like a user.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "formulario_prueba.h"
#include "ventana_prueba.h"

#include "net/json.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/sheets/nueva_produccion_sheet.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Three models served as the "modelos/" answer in init; the third code is lower case so searching
// "POL-" checks case-insensitive code matching, and "ó" and "é" in the names make the finder tests
// type non-ASCII text.
const QByteArray kModelos = R"([
  {"id": "M1", "codigo": "CAM-001", "descripcion": "Camisa Oxford"},
  {"id": "M2", "codigo": "PAN-002", "descripcion": "Pantalón Cargo"},
  {"id": "M3", "codigo": "pol-3", "descripcion": "Polo Piqué"}
])";

// Types a text key by key; QTest::keyClicks only knows ASCII, a user also types "ó".
void teclear(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        // Code points below 0x80 go through the character overload of keyClick; anything else is
        // sent as a raw key event carrying the character as its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The finder's search field and list, as the user finds them.
QLineEdit* busqueda(const BuscadorModeloDialog* b)
{
    // findChild searches all descendants and yields nullptr when no child has that object name, so
    // a renamed widget crashes on the next dereference rather than failing a check.
    return b->findChild<QLineEdit*>(QStringLiteral("busquedaModelo"));
}
QListView* lista(const BuscadorModeloDialog* b) { return b->findChild<QListView*>(QStringLiteral("listaModelos")); }
// The names of the models the finder's list shows, in order.
QStringList mostrados(const BuscadorModeloDialog* b)
{
    QStringList out;
    // Reads column 0 with the default display role of whatever model the view holds, so the result
    // follows the list's current filtering and order.
    const QAbstractItemModel* m = lista(b)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

} // namespace

// Each private slot is a QtTest case run in declaration order, with init before and cleanup after
// each one and after each data row; the private helpers above the slots open the form, find its
// widgets by object name and drive the date and model dialogs as a user would.
class NuevaProduccionTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> entorno;
    // QPointer turns null if the sheet is deleted, which lets mostrar check that the form survived
    // being opened.
    QPointer<NuevaProduccionSheet> sheet;

    // Opens the form as the production list does: a 500-wide dialog, or a bottom sheet.
    void abrir(bool hoja)
    {
        // The sheet is created without a parent and handed to abrirComoRuta; the width option
        // applies when it is shown as a dialog, hoja selecting the bottom-sheet form instead.
        sheet = new NuevaProduccionSheet();
        ui::OpcionesRuta op;
        op.anchoDialogo = 500;
        abrirComoRuta(sheet, hoja, op);
    }

    // A failed QVERIFY here returns from this helper only; the calling test keeps running with the
    // failure already recorded.
    void mostrar(int ancho, bool hoja = false)
    {
        QVERIFY(mostrarNavegador(ancho));
        abrir(hoja);
        QVERIFY(sheet);
    }

    QLineEdit* campo(const char* nombre) const
    {
        // The object name is "campo" plus the given suffix, so campo("FechaInicio") looks up
        // "campoFechaInicio"; error() does the same with "error".
        return sheet->findChild<QLineEdit*>(QStringLiteral("campo") + QLatin1String(nombre));
    }
    QLabel* error(const char* nombre) const
    {
        return sheet->findChild<QLabel*>(QStringLiteral("error") + QLatin1String(nombre));
    }
    QString textoError(const char* nombre) const
    {
        QLabel* e = error(nombre);
        // An empty string means no error is shown, whether the label is missing or hidden.
        return e && e->isVisible() ? e->text() : QString();
    }
    QPushButton* guardar() const { return sheet->findChild<QPushButton*>(QStringLiteral("guardarProduccion")); }

    // Taps a date field and picks a day in the dialog that opens.
    void elegirFecha(const char* nombre, QDate dia)
    {
        QTest::mouseClick(campo(nombre), Qt::LeftButton);
        ui::FechaDialogo* d = nullptr;
        QTRY_VERIFY((d = nav->findChild<ui::FechaDialogo*>()));
        // Emitting the calendar's clicked signal stands in for a tap on that day without locating
        // the day's cell on screen.
        emit d->findChild<QCalendarWidget*>()->clicked(dia);
        // The field shows the pick as dd/MM/yyyy, so 10 March 2025 appears as "10/03/2025".
        QTRY_COMPARE(campo(nombre)->text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
    }

    BuscadorModeloDialog* abrirBuscador()
    {
        QTest::mouseClick(campo("Modelo"), Qt::LeftButton);
        BuscadorModeloDialog* b = nullptr;
        // QTRY_VERIFY returns on failure, which only compiles in a void function; the lambda
        // supplies one, and on a timeout b stays nullptr for the caller's QVERIFY(b).
        [&] { QTRY_VERIFY((b = nav->findChild<BuscadorModeloDialog*>())); }();
        return b;
    }

    void elegirModelo(const QString& descripcion)
    {
        BuscadorModeloDialog* b = abrirBuscador();
        QVERIFY(b);
        QListView* l = lista(b);
        // A hit count of -1 asks match for every exact match, so the next check fails both when
        // the description is missing and when it is listed twice.
        const auto filas =
            l->model()->match(l->model()->index(0, 0), Qt::DisplayRole, descripcion, -1, Qt::MatchExactly);
        QCOMPARE(filas.size(), 1);
        QVERIFY(pulsarFila(l, filas[0].row()));
        QTRY_COMPARE(campo("Modelo")->text(), descripcion);
    }

    QList<PeticionRecibida> registros() const
    {
        // Only requests sent to the register path are returned, so model loads never count here.
        return entorno->backend.peticionesA(QStringLiteral("produccion/registrar/"));
    }

private slots:
    void init()
    {
        // A fresh environment per case keeps the backend's answers, held requests and request log
        // from leaking between tests.
        entorno = std::make_unique<Entorno>();
        entorno->iniciarSesion();
        entorno->backend.responderJson(QStringLiteral("modelos/"), kModelos);
        // Resets the shared form state from FormularioPrueba so closed-or-not and result start
        // empty for each case.
        reiniciarFormulario();
    }
    void cleanup()
    {
        cerrarNavegador();
        entorno.reset();
    }

    void guardarVacioMuestraLosTresErrores()
    {
        mostrar(1280);
        QVERIFY(esperarClienteLibre());
        // The baseline height is taken only after layout has given the sheet a real height.
        QTRY_VERIFY(sheet->height() > 0);
        const int altoAntes = sheet->height();
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QCOMPARE(textoError("Modelo"), QStringLiteral("Seleccione un modelo"));
        QCOMPARE(textoError("FechaInicio"), QStringLiteral("Requerido"));
        QCOMPARE(textoError("FechaEntrega"), QStringLiteral("Requerido"));
        // The form grows with its errors, so the last field still shows without scrolling.
        QTRY_VERIFY(sheet->height() > altoAntes);
        auto* cuerpo = sheet->findChild<QScrollArea*>(QStringLiteral("cuerpoNuevaProduccion"));
        // Maps the bottom edge of the month field into viewport coordinates; a y no larger than
        // the viewport height means that edge is in view.
        QTRY_VERIFY(campo("Mes")->mapTo(cuerpo->viewport(), QPoint(0, campo("Mes")->height())).y() <=
                    cuerpo->viewport()->height());
        QVERIFY(esperarClienteLibre());
        // Validation failing must stop everything: no register request, no toast and the form
        // still open.
        QVERIFY(registros().isEmpty());
        QVERIFY(toasts().isEmpty());
        QVERIFY(!cerrado);
        // Each pick clears its own error only.
        elegirFecha("FechaInicio", QDate(2025, 3, 10));
        QCOMPARE(textoError("FechaInicio"), QString());
        QCOMPARE(textoError("Modelo"), QStringLiteral("Seleccione un modelo"));
        QCOMPARE(textoError("FechaEntrega"), QStringLiteral("Requerido"));
        elegirModelo(QStringLiteral("Polo Piqué"));
        QCOMPARE(textoError("Modelo"), QString());
        QCOMPARE(textoError("FechaEntrega"), QStringLiteral("Requerido"));
    }

    void textoDelMes_data()
    {
        // The first and last rows match the calendar's minimum and maximum dates checked in
        // fechaInicioLlenaElMesYElCalendarioAbreEnHoy.
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("mes");
        QTest::newRow("first day offered") << QDate(2024, 1, 1) << QStringLiteral("Enero 2024");
        QTest::newRow("march") << QDate(2025, 3, 7) << QStringLiteral("Marzo 2025");
        QTest::newRow("september, the long name") << QDate(2026, 9, 30) << QStringLiteral("Septiembre 2026");
        QTest::newRow("last day offered") << QDate(2030, 1, 1) << QStringLiteral("Enero 2030");
        QTest::newRow("december") << QDate(2029, 12, 31) << QStringLiteral("Diciembre 2029");
    }
    void textoDelMes()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, mes);
        // The names are fixed: another locale changes nothing.
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The static helper is called directly, without opening a form.
        const QString texto = NuevaProduccionSheet::_obtenerNombreMesAnio(dia);
        QLocale::setDefault(antes);
        QCOMPARE(texto, mes);
    }

    void fechaInicioLlenaElMesYElCalendarioAbreEnHoy()
    {
        mostrar(1280);
        QTest::mouseClick(campo("FechaInicio"), Qt::LeftButton);
        ui::FechaDialogo* d = nullptr;
        QTRY_VERIFY((d = nav->findChild<ui::FechaDialogo*>()));
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 3, 7)); // the clock's today
        QCOMPARE(d->findChild<QCalendarWidget*>()->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(d->findChild<QCalendarWidget*>()->maximumDate(), QDate(2030, 1, 1));
        emit d->findChild<QCalendarWidget*>()->clicked(QDate(2025, 3, 20));
        QTRY_COMPARE(campo("FechaInicio")->text(), QStringLiteral("20/03/2025"));
        // The month follows the start date alone: 20/03/2025 gives "Marzo 2025".
        QCOMPARE(campo("Mes")->text(), QStringLiteral("Marzo 2025"));
        QVERIFY(campo("Mes")->isReadOnly());
        // A new start date replaces the month; the calendar opens on today again.
        QTest::mouseClick(campo("FechaInicio"), Qt::LeftButton);
        QTRY_VERIFY((d = nav->findChild<ui::FechaDialogo*>()));
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 3, 7));
        emit d->findChild<QCalendarWidget*>()->clicked(QDate(2026, 11, 2));
        QTRY_COMPARE(campo("Mes")->text(), QStringLiteral("Noviembre 2026"));
        // Closing the calendar without a day changes nothing.
        QTest::mouseClick(campo("FechaEntrega"), Qt::LeftButton);
        QTRY_VERIFY(nav->findChild<ui::FechaDialogo*>());
        // Esc is sent to the navigator, which closes the topmost dialog.
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        QTRY_VERIFY(!nav->findChild<ui::FechaDialogo*>());
        // The field is read only after the closing animation ends, so a late write from the dialog
        // would still be caught.
        QVERIFY(esperarAnimaciones(nav.get()));
        QCOMPARE(campo("FechaEntrega")->text(), QString());
    }

    void registraConLasFechasDelCuerpo()
    {
        mostrar(1280);
        QVERIFY(esperarClienteLibre());
        // The success answer is set before the model is picked; the register call then finds it
        // ready.
        entorno->backend.responderJson(QStringLiteral("produccion/registrar/"), R"({"resultado": 1, "mensaje": "ok"})");
        elegirModelo(QStringLiteral("Pantalón Cargo"));
        QCOMPARE(campo("Modelo")->text(), QStringLiteral("Pantalón Cargo"));
        elegirFecha("FechaInicio", QDate(2025, 3, 10));
        // A delivery before the start is sent as it is.
        elegirFecha("FechaEntrega", QDate(2025, 3, 5));
        QCOMPARE(campo("FechaEntrega")->text(), QStringLiteral("05/03/2025"));
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        QCOMPARE(registros().size(), 1);
        // The body is compared byte for byte, so key order matters; the model is sent by id
        // (Pantalón Cargo is M2), dates as yyyy-MM-dd, and the month as its displayed text.
        QCOMPARE(registros()[0].cuerpo,
                 QByteArray(R"({"modelo_id":"M2","fecha_inicio":"2025-03-10","fecha_entrega":"2025-03-05",)"
                            R"("mes_produccion":"Marzo 2025"})"));
        QCOMPARE(toasts(), QStringList{QStringLiteral("Éxito: Orden de producción creada correctamente")});
    }

    void respuestaFalsaMantieneElFormulario_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<bool>("sinRed");
        // Three failures: the backend answering resultado 0, an HTTP 500, and no network, where
        // the success body is never reached.
        QTest::newRow("resultado 0") << 200 << QByteArray(R"({"resultado": 0, "mensaje": "duplicado"})") << false;
        QTest::newRow("status 500") << 500 << QByteArray("{}") << false;
        QTest::newRow("offline") << 200 << QByteArray(R"({"resultado": 1})") << true;
    }
    void respuestaFalsaMantieneElFormulario()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, cuerpo);
        QFETCH(bool, sinRed);
        mostrar(1280);
        QVERIFY(esperarClienteLibre());
        entorno->backend.responderJson(QStringLiteral("produccion/registrar/"), cuerpo, status);
        elegirModelo(QStringLiteral("Camisa Oxford"));
        elegirFecha("FechaInicio", QDate(2025, 4, 1));
        elegirFecha("FechaEntrega", QDate(2025, 5, 15));
        if (sinRed)
            entorno->sinConexion();
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_COMPARE(toasts(), QStringList{QStringLiteral("Error: Error al registrar la producción")});
        QVERIFY(!cerrado);
        QVERIFY(!seCarga(guardar()));
        QVERIFY(guardar()->isEnabled());
        QCOMPARE(campo("Modelo")->text(), QStringLiteral("Camisa Oxford"));
        QCOMPARE(campo("FechaInicio")->text(), QStringLiteral("01/04/2025"));
        QCOMPARE(campo("FechaEntrega")->text(), QStringLiteral("15/05/2025"));
        QCOMPARE(campo("Mes")->text(), QStringLiteral("Abril 2025"));
        // Offline, the request never reaches the backend, so none is logged.
        QCOMPARE(registros().size(), sinRed ? 0 : 1);
        // The user can try again at once.
        entorno->red->tipos = QStringList{QStringLiteral("ethernet")};
        // Replaces the failing answer with a success for the retry.
        entorno->backend.responderJson(QStringLiteral("produccion/registrar/"), R"({"resultado": 1})");
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
    }

    void modeloAntesDeLaCargaNoHaceNada()
    {
        // Holding the models request keeps the form in its loading state until liberar.
        entorno->backend.retener(QStringLiteral("modelos/"));
        mostrar(1280);
        // The form shows no sign of its load: the models request is the one held.
        QVERIFY(esperarSoloRetenidas(entorno->backend));
        QCOMPARE(entorno->backend.retenidas(), 1);
        QTest::mouseClick(campo("Modelo"), Qt::LeftButton);
        // Neither a click nor Return on the model field opens the finder while models load.
        QTest::keyClick(campo("Modelo"), Qt::Key_Return);
        QVERIFY(esperarAnimaciones(nav.get()));
        QVERIFY(!nav->findChild<BuscadorModeloDialog*>());
        // The form stays the navigator's only route.
        QCOMPARE(nav->cantidadRutas(), 1);
        entorno->backend.liberar(QStringLiteral("modelos/"));
        QVERIFY(esperarClienteLibre());
        BuscadorModeloDialog* b = abrirBuscador();
        QVERIFY(b);
        // Once the load completes, the finder lists all three models.
        QCOMPARE(mostrados(b).size(), 3);
    }

    void cargaFallidaDejaElBuscadorVacio()
    {
        // A failed model load leaves the finder openable but empty rather than blocking it.
        entorno->backend.responderJson(QStringLiteral("modelos/"), "{}", 500);
        mostrar(1280);
        QVERIFY(esperarClienteLibre());
        BuscadorModeloDialog* b = abrirBuscador();
        QVERIFY(b);
        QCOMPARE(lista(b)->model()->rowCount(), 0);
    }

    void buscadorFiltra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nombres");
        const QString camisa = QStringLiteral("Camisa Oxford");
        const QString pantalon = QStringLiteral("Pantalón Cargo");
        const QString polo = QStringLiteral("Polo Piqué");
        QTest::newRow("by name, any case") << QStringLiteral("CAMISA") << QStringList{camisa};
        // "lón" contains a non-ASCII character, which is why teclear is used instead of keyClicks.
        QTest::newRow("by part of the name") << QStringLiteral("lón") << QStringList{pantalon};
        QTest::newRow("by code") << QStringLiteral("pan-0") << QStringList{pantalon};
        QTest::newRow("by code, upper-cased search") << QStringLiteral("POL-") << QStringList{polo};
        // "o" appears in every name, so all three come back in the server's order.
        QTest::newRow("several, in the given order") << QStringLiteral("o") << QStringList{camisa, pantalon, polo};
        // No name or code contains " cam" with its leading blank, so the search text is matched as
        // typed.
        QTest::newRow("blanks are not trimmed") << QStringLiteral(" cam") << QStringList{};
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << QStringList{};
    }
    void buscadorFiltra()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, nombres);
        mostrar(1280);
        QVERIFY(esperarClienteLibre());
        BuscadorModeloDialog* b = abrirBuscador();
        QVERIFY(b);
        // The search field takes focus when the finder opens, so typing needs no click first.
        QTRY_VERIFY(busqueda(b)->hasFocus());
        QCOMPARE(busqueda(b)->placeholderText(), QStringLiteral("Escribe para buscar modelo..."));
        teclear(busqueda(b), texto);
        QCOMPARE(mostrados(b), nombres);
        QCOMPARE(lista(b)->model()->rowCount(), nombres.size());
        // Clearing the text shows every model again.
        busqueda(b)->clear();
        QCOMPARE(lista(b)->model()->rowCount(), 3);
        // Closing the finder without a pick changes nothing; the next opening starts afresh.
        QTest::keyClicks(busqueda(b), QStringLiteral("pol"));
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        QTRY_VERIFY(!nav->findChild<BuscadorModeloDialog*>());
        QVERIFY(esperarAnimaciones(nav.get()));
        QCOMPARE(campo("Modelo")->text(), QString());
        b = abrirBuscador();
        QVERIFY(b);
        // The text typed before Esc is gone, so each opening builds a fresh search.
        QCOMPARE(busqueda(b)->text(), QString());
        QCOMPARE(lista(b)->model()->rowCount(), 3);
    }

    void mientrasGuardaSoloCierraElBoton()
    {
        mostrar(1280);
        QVERIFY(esperarClienteLibre());
        entorno->backend.responderJson(QStringLiteral("produccion/registrar/"), R"({"resultado": 1})");
        // The answer is set first and the request held, so the save stays in flight until liberar.
        entorno->backend.retener(QStringLiteral("produccion/registrar/"));
        elegirModelo(QStringLiteral("Camisa Oxford"));
        elegirFecha("FechaInicio", QDate(2025, 4, 1));
        elegirFecha("FechaEntrega", QDate(2025, 5, 15));
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_VERIFY(seCarga(guardar()));
        QVERIFY(!guardar()->isEnabled());
        // A tap outside and Esc leave the form up while the request runs.
        QTest::mouseClick(nav->rutaSuperior()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        // Waits until only the held register request is pending, so any close triggered by the
        // click or Esc would already have happened.
        QVERIFY(esperarSoloRetenidas(entorno->backend));
        QVERIFY(!cerrado);
        QTest::mouseClick(guardar(), Qt::LeftButton); // disabled: no second request
        entorno->backend.liberar(QStringLiteral("produccion/registrar/"));
        QTRY_VERIFY(cerrado);
        // Exactly one request proves the tap on the disabled button sent nothing.
        QCOMPARE(registros().size(), 1);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
    }

    void cerrarYCancelarNoDanResultado()
    {
        mostrar(1280);
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cerrarSheet")), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QVERIFY(!resultado);
        // Reset before reopening; otherwise the next QTRY_VERIFY(cerrado) would pass at once on
        // the old value.
        cerrado = false;
        // The navigator is already shown, so the form is reopened directly instead of through
        // mostrar.
        abrir(false);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("cancelarSheet")), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        // Closing and cancelling both end without a result, unlike a successful save.
        QVERIFY(!resultado);
    }

    void disposicionSigueAlAnchoDeLaVentana()
    {
        // At 650 wide the form opens as a bottom sheet in its narrow layout, with neither close
        // nor cancel button shown.
        mostrar(650, true);
        QVERIFY(!sheet->esAncho());
        auto* cerrar = sheet->findChild<QToolButton*>(QStringLiteral("cerrarSheet"));
        auto* cancelar = sheet->findChild<QPushButton*>(QStringLiteral("cancelarSheet"));
        QVERIFY(!cerrar->isVisible());
        QVERIFY(!cancelar->isVisible());
        // The save button spans the sheet less 48 pixels of margins.
        QTRY_COMPARE(guardar()->width(), sheet->width() - 48); // across the whole width
        // Below the fields of the narrow look, the delivery date sits under the start date.
        QVERIFY(campo("FechaEntrega")->mapTo(sheet, QPoint()).y() > campo("FechaInicio")->mapTo(sheet, QPoint()).y());
        elegirFecha("FechaInicio", QDate(2025, 6, 2));
        // Widening the navigator switches the open form to its wide layout without reopening it.
        nav->resize(1100, 800);
        QTRY_VERIFY(sheet->esAncho());
        QVERIFY(cerrar->isVisible());
        QVERIFY(cancelar->isVisible());
        // In the wide layout both date fields share a row, so their tops line up.
        QTRY_COMPARE(campo("FechaEntrega")->mapTo(sheet, QPoint()).y(),
                     campo("FechaInicio")->mapTo(sheet, QPoint()).y());
        QCOMPARE(campo("Mes")->text(), QStringLiteral("Junio 2025")); // state kept
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(NuevaProduccionTest)
#include "nueva_produccion_test.moc"
