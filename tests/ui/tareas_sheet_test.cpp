// The notes-and-tasks panel: what the composer sends, its reset and what a failure keeps, Enter
// while saving, read-only, completing (once per task), a stale listing, the width rule and the
// due-date picker.
#include "espera.h"
#include "filas.h"
#include "produccion_fixture.h"

#include "services/api_config_service.h"
#include "ui/botones/boton.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/tema/tema.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

using namespace prod;

namespace {

// The panel's three routes: the listing it loads, the registration the composer sends and the
// completion a card sends.
const QString kListado = QStringLiteral("produccion/tareas/listado/");
const QString kRegistrar = QStringLiteral("produccion/tareas/registrar/");
const QString kCompletar = QStringLiteral("produccion/tareas/completar/");

// Builds one task per id, each titled "Tarea " plus the id, with no note, priority 2, due
// 2025-03-20 and the shared completada flag. For example, tareas({"T1"}, "S") gives a single done
// task titled "Tarea T1", and an empty list gives "[]".
QByteArray tareas(std::initializer_list<const char*> ids, const char* completada = "N")
{
    Json l = Json::array();
    for (const char* id : ids) {
        Json j = Json::object();
        j["id"] = id;
        j["titulo"] = std::string("Tarea ") + id;
        j["nota_adicional"] = nullptr;
        j["prioridad"] = 2;
        j["completada"] = completada;
        j["fecha_vencimiento"] = "2025-03-20";
        l.push_back(j);
    }
    return net::serializar(l);
}

// The constructor answers the listing with an empty array, so a panel opened without more setup
// shows no tasks; tests that need tasks register kListado again before abrir.
struct Panel : Mesa {
    explicit Panel(int ancho = 1280) : Mesa(ancho) { e.backend.responderJson(kListado, "[]"); }
    // Replaces the whole stack with a "Detalle" label page and shows the sheet as a side sheet
    // over it; sheet is kept so the helpers below search inside it.
    TareasSideSheet* abrir(bool soloLectura = false)
    {
        nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
        sheet = new TareasSideSheet(kId, soloLectura);
        nav->showSideSheet(sheet);
        return sheet;
    }
    bool cargado()
    {
        // Checks in order, stopping at the first failure: the listing was delivered, the client
        // has nothing in flight, and then the sheet's spinner has gone.
        return e.backend.esperarEntregas(kListado) && esperarClienteLibre() &&
               QTest::qWaitFor([this] { return !seCarga(sheet); });
    }
    QLineEdit* titulo() const { return buscar<QLineEdit>(QStringLiteral("tituloTarea")); }
    // Searched under the sheet itself, while titulo goes through the fixture's buscar.
    QPlainTextEdit* nota() const { return sheet->findChild<QPlainTextEdit*>(QStringLiteral("notaTarea")); }
    // Reads the body of the most recent registration request, so at least one must have been
    // recorded.
    Json enviado() const { return cuerpo(e.backend.peticionesA(kRegistrar).last()); }
    // Chooses a priority in the menu above its button.
    void prioridad(const QString& texto)
    {
        pulsar(QStringLiteral("botonPrioridad"));
        QTRY_VERIFY(sheet->menuPrioridad());
        // The entry's object name is "prioridad" followed by the label, e.g. "prioridadAlta".
        auto* entrada = sheet->menuPrioridad()->findChild<QAbstractButton*>(QStringLiteral("prioridad") + texto);
        QVERIFY(entrada);
        QTest::mouseClick(entrada, Qt::LeftButton);
        // Waits for the menu to close, so later checks see the priority that was chosen.
        QTRY_VERIFY(!sheet->menuPrioridad());
    }
    // Picks a due date through the date dialog.
    void fecha(QDate dia)
    {
        pulsar(QStringLiteral("botonFecha"));
        ui::FechaDialogo* d = nullptr;
        QTRY_VERIFY((d = buscar<ui::FechaDialogo>()));
        // The dialog is popped with the date as its result instead of clicking the calendar.
        ui::Navigator::pop(d, QVariant(dia));
        // Waits until the button shows the date in Spanish "dd MMMM", e.g. 2026-01-05 as "05
        // enero".
        QTRY_COMPARE(fechaMostrada(),
                     QLocale(QLocale::Spanish, QLocale::Spain).toString(dia, QStringLiteral("dd MMMM")));
    }
    // The due date the date tool names ("05 enero"); empty while it offers "Añadir fecha".
    QString fechaMostrada() const
    {
        const QString nombre = boton(QStringLiteral("botonFecha"))->accessibleName();
        // mid(7) drops the seven characters of "Fecha: ", so "Fecha: 07 marzo" gives "07 marzo";
        // any other name gives an empty string.
        return nombre.startsWith(QStringLiteral("Fecha: ")) ? nombre.mid(7) : QString();
    }
    // The priority the flag shows: red for "Alta" (1), orange for "Media" (2), else grey ("Baja", 3).
    int prioridadMostrada() const
    {
        QAbstractButton* b = boton(QStringLiteral("botonPrioridad"));
        // Red is checked before orange, and anything painted in neither colour reads as 3.
        if (pintaColor(b, ui::tema::color(ui::tema::rojoAviso)))
            return 1;
        return pintaColor(b, ui::tema::color(ui::tema::naranjaAtencion)) ? 2 : 3;
    }
    // The save under way, as the add button's spinner shows it.
    bool guardando() const { return seCarga(boton(QStringLiteral("botonAgregar"))); }
    QListView* lista() const { return buscar<QListView>(QStringLiteral("listaTareas")); }
    // Reads 0 while the list does not exist yet.
    qsizetype filas() const { return lista() ? textosFilas(lista()).size() : 0; }
    // A click on a card's completion circle (right of the priority bar, at the top).
    void pulsarCirculo(int fila) const
    {
        QVERIFY(lista());
        const QRect r = rectFila(lista(), fila);
        QVERIFY(!r.isEmpty());
        // The click point is a fixed offset from the row's top-left, so it follows the card's
        // layout of the circle.
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(4 + 10 + 17, 17));
    }
    TareasSideSheet* sheet = nullptr;
};

} // namespace

class TareasSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the test functions, and sets the toast duration to 60000.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    // Blanks only, by Enter or by the button, send nothing and show nothing.
    void tituloEnBlanco()
    {
        Panel p;
        p.abrir();
        QVERIFY(p.cargado());
        // Three spaces and Return, then the add button: both paths are tried on the same blank
        // title.
        QTest::keyClicks(p.titulo(), QStringLiteral("   "));
        QTest::keyClick(p.titulo(), Qt::Key_Return);
        p.pulsar(QStringLiteral("botonAgregar"));
        // Waiting for the client to go idle first means a late registration would still be counted
        // by the next check.
        QVERIFY(esperarClienteLibre());
        QVERIFY(p.e.backend.peticionesA(kRegistrar).isEmpty());
        QVERIFY(p.toasts().isEmpty());
    }

    void cuerpos_data()
    {
        QTest::addColumn<bool>("completo");
        QTest::addColumn<QByteArray>("esperado");
        // Without extras the body carries an empty note, priority 3 and a null due date.
        QTest::newRow("valores por defecto")
            << false
            << QByteArray(R"({"produccion_id":"P-001","titulo":"Comprar hilo","nota_adicional":"","prioridad":3,)"
                          R"("fecha_vencimiento":null})");
        // With extras the note arrives trimmed, "Alta" is sent as 1, and the date goes as
        // yyyy-MM-dd.
        QTest::newRow("nota, Alta y fecha")
            << true
            << QByteArray(R"({"produccion_id":"P-001","titulo":"Comprar hilo","nota_adicional":"Rojo 20 conos",)"
                          R"("prioridad":1,"fecha_vencimiento":"2026-01-05"})");
    }

    // The title and note go trimmed; success shows the toast, empties the composer and reloads.
    void cuerpos()
    {
        QFETCH(bool, completo);
        QFETCH(QByteArray, esperado);
        Panel p;
        // The server's mensaje "Tarea registrada" differs from the toast checked below, "Tarea
        // agregada".
        p.e.backend.responderJson(kRegistrar, R"({"resultado":1,"mensaje":"Tarea registrada"})", 201);
        p.abrir();
        QVERIFY(p.cargado());
        // The leading and trailing spaces must be gone from the title in the expected body.
        QTest::keyClicks(p.titulo(), QStringLiteral("  Comprar hilo "));
        if (completo) {
            p.pulsar(QStringLiteral("botonNota"));
            // The note field is hidden until botonNota is pressed.
            QVERIFY(p.nota()->isVisibleTo(&p.ventana));
            QTest::keyClicks(p.nota(), QStringLiteral(" Rojo 20 conos  "));
            p.prioridad(QStringLiteral("Alta"));
            QCOMPARE(p.prioridadMostrada(), 1);
            QCOMPARE(static_cast<ui::kit::BotonGlifo*>(p.boton(QStringLiteral("botonPrioridad")))->toolTip(),
                     QStringLiteral("Prioridad"));
            p.fecha(QDate(2026, 1, 5));
            // The tooltip reads "Fecha: 05 enero" after the pick, and "Añadir fecha" again after
            // the reset below.
            QCOMPARE(p.boton(QStringLiteral("botonFecha"))->toolTip(), QStringLiteral("Fecha: 05 enero"));
        }
        QTest::keyClick(p.titulo(), Qt::Key_Return);
        QTRY_COMPARE(p.e.backend.peticionesA(kRegistrar).size(), 1);
        QCOMPARE(p.e.backend.peticionesA(kRegistrar).first().cuerpo, esperado);
        QTRY_COMPARE(p.toasts(), QStringList{QStringLiteral("Éxito: Tarea agregada")});
        // Two listings: the load on opening and the reload after the save succeeded.
        QTRY_COMPARE(p.e.backend.peticionesA(kListado).size(), 2);
        QVERIFY(p.titulo()->text().isEmpty());
        QVERIFY(p.nota()->toPlainText().isEmpty());
        QVERIFY(!p.nota()->isVisibleTo(&p.ventana));
        // After a save the composer returns to its defaults: priority 3 and no date.
        QCOMPARE(p.prioridadMostrada(), 3);
        QVERIFY(p.fechaMostrada().isEmpty());
        QCOMPARE(p.boton(QStringLiteral("botonFecha"))->toolTip(), QStringLiteral("Añadir fecha"));
    }

    // Hiding the note field empties the note.
    void ocultarNotaLaVacia()
    {
        Panel p;
        p.e.backend.responderJson(kRegistrar, R"({"resultado":1})");
        p.abrir();
        QVERIFY(p.cargado());
        p.pulsar(QStringLiteral("botonNota"));
        QTest::keyClicks(p.nota(), QStringLiteral("Una nota"));
        // The second press hides the field again; the text typed into it must not survive.
        p.pulsar(QStringLiteral("botonNota"));
        QVERIFY(p.nota()->toPlainText().isEmpty());
        QTest::keyClicks(p.titulo(), QStringLiteral("Titulo"));
        p.pulsar(QStringLiteral("botonAgregar"));
        QTRY_COMPARE(p.e.backend.peticionesA(kRegistrar).size(), 1);
        // The body must carry an empty note.
        QCOMPARE(net::texto(p.enviado(), "nota_adicional"), QString());
    }

    // A failure keeps everything that was typed and chosen.
    void falloConserva_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("toast");
        // With a mensaje the toast is "Error: " plus that text; without one it falls back to
        // "Error al guardar".
        QTest::newRow("con mensaje") << QByteArray(R"({"resultado":0,"mensaje":"La orden está cerrada"})")
                                     << QStringLiteral("Error: La orden está cerrada");
        QTest::newRow("sin mensaje") << QByteArray(R"({"resultado":0})") << QStringLiteral("Error: Error al guardar");
    }

    void falloConserva()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, toast);
        Panel p;
        p.e.backend.responderJson(kRegistrar, respuesta);
        p.abrir();
        QVERIFY(p.cargado());
        QTest::keyClicks(p.titulo(), QStringLiteral("Titulo"));
        p.pulsar(QStringLiteral("botonNota"));
        QTest::keyClicks(p.nota(), QStringLiteral("Nota"));
        p.prioridad(QStringLiteral("Media"));
        p.pulsar(QStringLiteral("botonAgregar"));
        QTRY_COMPARE(p.toasts(), QStringList{toast});
        QCOMPARE(p.titulo()->text(), QStringLiteral("Titulo"));
        QCOMPARE(p.nota()->toPlainText(), QStringLiteral("Nota"));
        QCOMPARE(p.prioridadMostrada(), 2);
        QVERIFY(!p.guardando());
        // A failed save triggers no reload: only the listing from opening was sent.
        QCOMPARE(p.e.backend.peticionesA(kListado).size(), 1);
    }

    // While saving, Enter sends nothing more and neither Esc nor a tap outside closes the panel.
    void enterMientrasGuarda()
    {
        Panel p;
        p.e.backend.responderJson(kRegistrar, R"({"resultado":1})");
        p.abrir();
        QVERIFY(p.cargado());
        // Registration answers are held after the panel has loaded, so the save stays in flight
        // until liberar.
        p.e.backend.retener(kRegistrar);
        QTest::keyClicks(p.titulo(), QStringLiteral("Titulo"));
        QTest::keyClick(p.titulo(), Qt::Key_Return);
        QTRY_COMPARE(p.e.backend.peticionesA(kRegistrar).size(), 1);
        QVERIFY(p.guardando());
        QVERIFY(!p.boton(QStringLiteral("botonAgregar"))->isEnabled());
        // Return, Escape and a click at (10, 10) on the side-sheet route are all tried while the
        // save is held; two routes means the page and the panel both remain.
        QTest::keyClick(p.titulo(), Qt::Key_Return);
        QTest::keyClick(p.titulo(), Qt::Key_Escape);
        QTest::mouseClick(p.nav->findChild<QWidget*>(QStringLiteral("rutaHojaLateral")), Qt::LeftButton, {},
                          QPoint(10, 10));
        QCOMPARE(p.nav->cantidadRutas(), 2);
        // Once released, the answer arrives and the spinner clears, yet the extra Return must not
        // have queued a second request.
        p.e.backend.liberar(kRegistrar);
        QTRY_VERIFY(!p.guardando());
        QVERIFY(p.e.backend.esperarEntregas(kRegistrar));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(p.e.backend.peticionesA(kRegistrar).size(), 1);
        QCOMPARE(p.nav->cantidadRutas(), 2);
        // Closable again once the answer is in.
        QTest::keyClick(p.titulo(), Qt::Key_Escape);
        // Only the panel closes, leaving the label page.
        QTRY_COMPARE(p.nav->cantidadRutas(), 1);
    }

    // Read-only: no composer, a pending task's ring does nothing.
    void soloLectura()
    {
        Panel p;
        p.e.backend.responderJson(kListado, tareas({"T1"}));
        p.abrir(true);
        QVERIFY(p.cargado());
        // In read-only mode the composer is never built.
        QVERIFY(!p.buscar<QWidget>(QStringLiteral("compositor")));
        QTRY_VERIFY(p.filas() > 0);
        p.pulsarCirculo(0);
        QVERIFY(esperarClienteLibre());
        // Tapping a pending task's ring sends no completion in read-only mode.
        QVERIFY(p.e.backend.peticionesA(kCompletar).isEmpty());
    }

    // A completion: one request however often the ring is tapped; then the toast and a reload,
    // or the error.
    void completar_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("listados");
        QTest::addColumn<bool>("teclado");
        // A result of 1 gives the success toast and a reload (two listings); a result of 0 gives
        // the error toast and no reload (one listing).
        QTest::newRow("resultado 1") << QByteArray(R"({"resultado":1})") << QStringLiteral("Éxito: Tarea completada")
                                     << 2 << false;
        QTest::newRow("resultado 0") << QByteArray(R"({"resultado":0})") << QStringLiteral("Error: Error al completar")
                                     << 1 << false;
        // Space on the focused card does what the circle does.
        QTest::newRow("Espacio") << QByteArray(R"({"resultado":1})") << QStringLiteral("Éxito: Tarea completada") << 2
                                 << true;
    }

    void completar()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, toast);
        QFETCH(int, listados);
        QFETCH(bool, teclado);
        Panel p;
        p.e.backend.responderJson(kListado, tareas({"T1"}));
        p.e.backend.responderJson(kCompletar, respuesta);
        p.abrir();
        QVERIFY(p.cargado());
        // Completion answers are held, so the second tap lands while the first request is still in
        // flight.
        p.e.backend.retener(kCompletar);
        const auto tocar = [&] {
            if (!teclado)
                return p.pulsarCirculo(0);
            p.lista()->setFocus();
            QTest::keyClick(p.lista(), Qt::Key_Space);
        };
        tocar();
        QTRY_COMPARE(p.e.backend.peticionesA(kCompletar).size(), 1);
        // The second tap while in flight must not add a request, as the count after release shows.
        tocar();
        p.e.backend.liberar(kCompletar);
        QTRY_COMPARE(p.toasts(), QStringList{toast});
        QVERIFY(esperarClienteLibre());
        QCOMPARE(p.e.backend.peticionesA(kCompletar).size(), 1);
        // The completion body carries only the task id.
        QCOMPARE(p.e.backend.peticionesA(kCompletar).first().cuerpo, QByteArray(R"({"tarea_id":"T1"})"));
        QTRY_COMPARE(p.e.backend.peticionesA(kListado).size(), listados);
    }

    // A done task's icon does nothing; the due date and the note show.
    void tarjetas()
    {
        Panel p;
        // "S" marks the task as done.
        p.e.backend.responderJson(kListado, tareas({"T1"}, "S"));
        p.abrir();
        QVERIFY(p.cargado());
        QTRY_VERIFY(p.filas() > 0);
        // The row reads: the circle's state, then the due date (no note).
        const QStringList partes = textoFila(p.lista(), 0, QAccessible::Description).split(QStringLiteral(", "));
        QCOMPARE(partes.last(), QStringLiteral("20 marzo"));
        // Two parts and no more: tareas sets no note, and "20 marzo" comes from the due date
        // 2025-03-20.
        QVERIFY(partes.size() == 2);
        p.pulsarCirculo(0);
        QVERIFY(esperarClienteLibre());
        QVERIFY(p.e.backend.peticionesA(kCompletar).isEmpty());
    }

    // A listing reply that cannot be read fails deep inside the service: the load still ends and
    // the spinner clears.
    void listadoIlegible()
    {
        Panel p;
        // The listing answers with a body that is not JSON.
        p.e.backend.responderJson(kListado, "no es JSON");
        // Console capture starts before abrir, so the message logged during the load is kept.
        ConsolaCapturada consola;
        p.abrir();
        QVERIFY(p.e.backend.esperarEntregas(kListado) && esperarClienteLibre());
        QTRY_VERIFY(!seCarga(p.sheet));
        QVERIFY(!p.buscar<QWidget>(QStringLiteral("cargandoTareas")));
        QVERIFY(p.buscar<QWidget>(QStringLiteral("sinTareas")));
        // On failure, QVERIFY2 prints every captured line joined by "|".
        QVERIFY2(consola.lineas().join(QLatin1Char('|')).contains(QLatin1String("Exception fetching tasks: ")),
                 qPrintable(consola.lineas().join(QLatin1Char('|'))));
    }

    // A listing answered after a newer one is dropped (the older from a first back end).
    void listadoViejoDescartado()
    {
        Panel p;
        // The first back end holds the older listing, so it answers only after the newer one.
        p.e.backend.responderJson(kListado, tareas({"VIEJA"}));
        p.e.backend.retener(kListado);
        p.abrir();
        QTRY_COMPARE(p.e.backend.peticionesA(kListado).size(), 1);
        FakeBackend segundo;
        segundo.responderJson(kListado, tareas({"NUEVA"}));
        segundo.responderJson(kRegistrar, R"({"resultado":1})");
        // Requests from here on go to segundo, while the held listing stays with the first back
        // end.
        ApiConfigService::instance().setBaseUrlParaPruebas(segundo.baseUrl());
        QTest::keyClicks(p.titulo(), QStringLiteral("Otra"));
        // Saving on segundo triggers the reload that brings "Tarea NUEVA".
        QTest::keyClick(p.titulo(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return segundo.entregadas(kListado) == 1; }));
        QTRY_COMPARE(p.filas(), 1);
        QCOMPARE(buscarFila(p.lista(), QStringLiteral("Tarea NUEVA")), 0);
        // Releasing the old listing late must leave the newer rows and no spinner.
        p.e.backend.liberar(kListado);
        QVERIFY(p.e.backend.esperarEntregas(kListado));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(p.filas(), 1);
        QCOMPARE(buscarFila(p.lista(), QStringLiteral("Tarea NUEVA")), 0);
        QVERIFY(!seCarga(p.sheet));
    }

    void anchos_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("anchoPanel");
        // At 599 the panel takes the whole window width.
        QTest::newRow("599") << 599 << 599;
        // At 600 the panel is 420 wide.
        QTest::newRow("600") << 600 << 420;
    }

    void anchos()
    {
        QFETCH(int, ancho);
        QFETCH(int, anchoPanel);
        Panel p(ancho);
        p.abrir();
        QVERIFY(p.cargado());
        QVERIFY(esperarAnimaciones(p.nav));
        QCOMPARE(p.sheet->width(), anchoPanel);
    }

    // The picker spans a year back and two ahead, opens on today and then on the chosen day.
    void selectorDeFecha()
    {
        Panel p;
        p.abrir();
        QVERIFY(p.cargado());
        // The picker's bounds and first selection are checked against this fixed date: 365 days
        // back gives 2024-03-07 and 730 days ahead gives 2027-03-07.
        const QDate hoy(2025, 3, 7);
        p.pulsar(QStringLiteral("botonFecha"));
        ui::FechaDialogo* d = nullptr;
        QTRY_VERIFY((d = p.buscar<ui::FechaDialogo>()));
        QCOMPARE(d->accessibleName(), QStringLiteral("Seleccionar fecha"));
        QCOMPARE(d->findChild<QCalendarWidget*>()->minimumDate(), hoy.addDays(-365));
        QCOMPARE(d->findChild<QCalendarWidget*>()->maximumDate(), hoy.addDays(730));
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), hoy);
        // Escape cancels the picker, leaving no date chosen.
        QTest::keyClick(d->findChild<QCalendarWidget*>(), Qt::Key_Escape);
        QTRY_VERIFY(!p.buscar<ui::FechaDialogo>());
        QVERIFY(p.fechaMostrada().isEmpty());
        p.fecha(hoy);
        QCOMPARE(p.boton(QStringLiteral("botonFecha"))->toolTip(), QStringLiteral("Fecha: 07 marzo"));
        p.pulsar(QStringLiteral("botonFecha"));
        QTRY_VERIFY((d = p.buscar<ui::FechaDialogo>()));
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), hoy);
        // A different date is chosen, then the picker reopens on it rather than on hoy.
        ui::Navigator::pop(d, QVariant(QDate(2025, 4, 1)));
        QTRY_COMPARE(p.fechaMostrada(), QStringLiteral("01 abril"));
        p.pulsar(QStringLiteral("botonFecha"));
        QTRY_VERIFY((d = p.buscar<ui::FechaDialogo>()));
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 4, 1));
    }
};

// Generates main, which creates the application object and runs every slot of TecladoTest's
// sibling class TareasSheetTest.
QTEST_MAIN(TareasSheetTest)
#include "tareas_sheet_test.moc"
