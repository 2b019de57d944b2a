// The stage-plan form, opened as the production detail opens it; rows are dragged by their handle
// and swiped with real mouse events.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "formulario_prueba.h"
#include "ventana_prueba.h"

#include "ui/listas/lista_reordenable.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/registrar_proceso_sheet.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Four active stages: cut, two ordinary ones and dispatch.
const QByteArray kCatalogo = R"([
  {"id": "E1", "descripcion": "Corte", "orden": 1, "verifica": "C"},
  {"id": "E2", "descripcion": "Costura", "orden": 2, "verifica": "N"},
  {"id": "E3", "descripcion": "Acabado", "orden": 3, "verifica": "N"},
  {"id": "E4", "descripcion": "Despacho", "orden": 4, "verifica": "D"}
])";

// Save endpoint of the stage plan. Tests set or hold its reply and read the request bodies sent to
// it.
const QString kRegistro = QStringLiteral("produccion/proceso/registrar/");

} // namespace

// Each test opens the sheet for production P1 over the catalogue that init serves, unless the test
// replaces it.
class RegistrarProcesoTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> entorno;
    // QPointer goes null when the route deletes the sheet.
    QPointer<RegistrarProcesoSheet> sheet;

    // QVERIFY inside this void helper returns only from the helper on failure, so the calling test
    // goes on. hoja opens the route as a sheet instead of a dialog.
    void mostrar(int ancho = 1280, bool hoja = false)
    {
        QVERIFY(mostrarNavegador(ancho));
        sheet = new RegistrarProcesoSheet(QStringLiteral("P1"));
        ui::OpcionesRuta op;
        op.fondoTransparente = true;
        abrirComoRuta(sheet, hoja, op);
        QVERIFY(sheet);
        // A zero animation lets a drag or swipe settle at once, so checks right after the mouse
        // release see the final rows.
        lista()->setDuracionAnimacion(0);
    }

    void mostrarCargado()
    {
        mostrar();
        QTRY_VERIFY(!seCarga(sheet));
    }

    ui::ListaReordenable* lista() const
    {
        return sheet->findChild<ui::ListaReordenable*>(QStringLiteral("listaEtapas"));
    }
    QAbstractButton* botonFecha(int i) const
    {
        // Each row has its own date button, found inside the row at index i.
        return filaReordenable(lista(), i)->findChild<QAbstractButton*>(QStringLiteral("botonFecha"));
    }
    QPushButton* guardar() const { return sheet->findChild<QPushButton*>(QStringLiteral("guardarEtapas")); }
    QLabel* sinEtapas() const { return sheet->findChild<QLabel*>(QStringLiteral("sinEtapas")); }

    QStringList ids() const
    {
        QStringList t;
        for (const EtapaMostrada& e : planMostrado(lista()))
            t << e.id;
        return t;
    }
    // The date row fila shows.
    std::optional<QDate> fecha(int fila) const { return planMostrado(lista()).value(fila).fecha; }
    // What the rows show: "1. Corte", ...
    QStringList filas() const
    {
        QStringList t;
        for (const QWidget* f : filasReordenables(lista()))
            t << f->findChild<QLabel*>(QStringLiteral("posicion"))->text() + QLatin1Char(' ') +
                     f->findChild<QLabel*>(QStringLiteral("descripcion"))->text();
        return t;
    }
    // A row marked as missing its date paints its date button light red, not grey.
    static bool pintaMarcado(QAbstractButton* b)
    {
        // Samples one pixel 6 px in from the left, at mid height. Grey has nearly equal channels,
        // while the light red fill has red more than 10 above green.
        const QColor fondo = b->grab().toImage().pixelColor(6, b->height() / 2);
        return fondo.red() - fondo.green() > 10;
    }
    QList<bool> marcados() const
    {
        QList<bool> m;
        for (int i = 0; i < cantidadFilas(lista()); ++i)
            m << pintaMarcado(botonFecha(i));
        return m;
    }

    ui::FechaDialogo* abrirFecha(int fila)
    {
        QTest::mouseClick(botonFecha(fila), Qt::LeftButton);
        ui::FechaDialogo* d = nullptr;
        // QTRY_VERIFY returns from the function it is in on failure. The lambda keeps that return
        // inside itself, and a timeout leaves d null for the caller's QVERIFY.
        [&] { QTRY_VERIFY((d = nav->findChild<ui::FechaDialogo*>())); }();
        return d;
    }
    void fechar(int fila, QDate dia)
    {
        ui::FechaDialogo* d = abrirFecha(fila);
        QVERIFY(d);
        // Emitting the calendar's clicked signal picks the day without having to hit its cell in
        // the grid.
        emit d->findChild<QCalendarWidget*>()->clicked(dia);
        // Waits until the dialog has closed and the row shows the day, so the next fechar call
        // opens a fresh dialog.
        QTRY_VERIFY(!nav->findChild<ui::FechaDialogo*>());
        QTRY_COMPARE(fecha(fila), std::optional<QDate>(dia));
    }

    // Drags a row by its handle by a number of rows (all rows of one height).
    void arrastrarFila(int fila, int filas, int extra = 0)
    {
        QWidget* manija = manijaFila(lista(), fila);
        // The distance is one row height per row. This is why every row is assumed to be the same
        // height.
        const int alto = filaReordenable(lista(), fila)->height();
        const QPoint desde = manija->mapToGlobal(manija->rect().center());
        const QPoint hasta = desde + QPoint(0, filas * alto + extra);
        QTest::mousePress(manija, Qt::LeftButton, {}, manija->mapFromGlobal(desde));
        // Twelve intermediate moves, so the list follows the drag step by step instead of seeing a
        // single jump.
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(manija, manija->mapFromGlobal(desde + (hasta - desde) * i / 12));
        QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(hasta));
    }

    // Swipes a row from its end towards its start, starting on its name as a user would.
    void deslizarFila(int fila)
    {
        QWidget* nombre = filaReordenable(lista(), fila)->findChild<QLabel*>(QStringLiteral("descripcion"));
        const QPoint desde = nombre->rect().center();
        // Moves leftwards by 70 % of the row width in ten steps. The press starts on the name
        // label.
        const int dx = -static_cast<int>(filaReordenable(lista(), fila)->width() * 0.7);
        QTest::mousePress(nombre, Qt::LeftButton, {}, desde);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(nombre, desde + QPoint(dx * i / 10, 0));
        QTest::mouseRelease(nombre, Qt::LeftButton, {}, desde + QPoint(dx, 0));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        entorno->iniciarSesion();
        entorno->backend.responderJson(QStringLiteral("etapas/"), kCatalogo);
        reiniciarFormulario();
    }
    void cleanup()
    {
        cerrarNavegador();
        entorno.reset();
    }

    void cargaElCatalogoEnOrden()
    {
        // Holding the catalogue reply makes the loading state observable: spinner shown, save and
        // restore disabled.
        entorno->backend.retener(QStringLiteral("etapas/"));
        mostrar();
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("cargandoEtapas"))->isVisible());
        QVERIFY(!guardar()->isEnabled());
        QVERIFY(!sheet->findChild<QToolButton*>(QStringLiteral("restaurarListado"))->isEnabled());
        entorno->backend.liberar(QStringLiteral("etapas/"));
        QTRY_VERIFY(!seCarga(sheet));
        // The catalogue is asked for with estado AC.
        QCOMPARE(entorno->backend.peticionesA(QStringLiteral("etapas/"))[0].cuerpo, QByteArray(R"({"estado":"AC"})"));
        QCOMPARE(filas(), (QStringList{QStringLiteral("1. Corte"), QStringLiteral("2. Costura"),
                                       QStringLiteral("3. Acabado"), QStringLiteral("4. Despacho")}));
        for (int i = 0; i < 4; ++i) {
            // An undated row shows "Asignar fecha" and has no fechaProgramada label at all.
            QCOMPARE(botonFecha(i)->text(), QStringLiteral("Asignar fecha"));
            QVERIFY(!filaReordenable(lista(), i)->findChild<QLabel*>(QStringLiteral("fechaProgramada")));
        }
        // No row is marked before a save attempt, even though none has a date.
        QCOMPARE(marcados(), (QList<bool>{false, false, false, false}));
        QVERIFY(guardar()->isEnabled());
        QVERIFY(sheet->findChild<QToolButton*>(QStringLiteral("restaurarListado"))->isEnabled());
    }

    void reordenarArrastrandoLaManija_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("desplazamiento"); // in rows
        // viejo and nuevo are the two arguments of the reordenada signal. Index 4 in "second to
        // the end" is the row count, for a row that lands at index 3.
        QTest::addColumn<int>("viejo");
        QTest::addColumn<int>("nuevo");
        QTest::addColumn<QStringList>("orden");
        QTest::newRow("third to the top")
            << 2 << -2 << 2 << 0
            << QStringList{QStringLiteral("E3"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E4")};
        // A move down reports one place more; the form takes one off.
        QTest::newRow("first below the third")
            << 0 << 2 << 0 << 3
            << QStringList{QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E1"), QStringLiteral("E4")};
        QTest::newRow("last above the second")
            << 3 << -2 << 3 << 1
            << QStringList{QStringLiteral("E1"), QStringLiteral("E4"), QStringLiteral("E2"), QStringLiteral("E3")};
        QTest::newRow("second to the end")
            << 1 << 2 << 1 << 4
            << QStringList{QStringLiteral("E1"), QStringLiteral("E3"), QStringLiteral("E4"), QStringLiteral("E2")};
        // One row down reports (1, 3), and E2 ends up at index 2.
        QTest::newRow("one down") << 1 << 1 << 1 << 3
                                  << QStringList{QStringLiteral("E1"), QStringLiteral("E3"), QStringLiteral("E2"),
                                                 QStringLiteral("E4")};
        // Moving 14 px, less than one row, still counts as a drag. The signal fires once with (1,
        // 1) and the order stays the same.
        QTest::newRow("dropped in place")
            << 1 << 0 << 1 << 1
            << QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")};
    }
    void reordenarArrastrandoLaManija()
    {
        QFETCH(int, fila);
        QFETCH(int, desplazamiento);
        QFETCH(int, viejo);
        QFETCH(int, nuevo);
        QFETCH(QStringList, orden);
        mostrarCargado();
        QSignalSpy spy(lista(), &ui::ListaReordenable::reordenada);
        // The 14-pixel extra is added only when the row is not moved by whole rows.
        arrastrarFila(fila, desplazamiento, desplazamiento == 0 ? 14 : 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), viejo);
        QCOMPARE(spy[0][1].toInt(), nuevo);
        QCOMPARE(ids(), orden);
        // The position numbers follow at once.
        QStringList esperadas;
        // The expected numbers are "1." to "4.", taken from the first word of each row's text.
        for (int i = 0; i < orden.size(); ++i)
            esperadas << QString::number(i + 1) + QLatin1Char('.');
        QStringList posiciones;
        for (const QString& f : filas())
            posiciones << f.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(posiciones, esperadas);
        // A reorder never adds or drops rows.
        QCOMPARE(cantidadFilas(lista()), 4);
    }

    void soloLasEtapasNSeDeslizan_data()
    {
        QTest::addColumn<QByteArray>("catalogo");
        QTest::addColumn<int>("fila");
        QTest::addColumn<bool>("sale");
        QTest::newRow("ordinary stage") << kCatalogo << 1 << true;
        // Only verifica exactly "N" can be swiped away. Cut (C), dispatch (D), an empty kind and a
        // lower-case "n" all stay.
        QTest::newRow("cut stage") << kCatalogo << 0 << false;
        QTest::newRow("dispatch stage") << kCatalogo << 3 << false;
        // A one-row catalogue without orden still loads.
        QTest::newRow("empty kind") << QByteArray(R"([{"id": "X", "descripcion": "Sin tipo", "verifica": ""}])") << 0
                                    << false;
        QTest::newRow("lower-case n is not N")
            << QByteArray(R"([{"id": "X", "descripcion": "Otra", "verifica": "n"}])") << 0 << false;
    }
    void soloLasEtapasNSeDeslizan()
    {
        QFETCH(QByteArray, catalogo);
        QFETCH(int, fila);
        QFETCH(bool, sale);
        entorno->backend.responderJson(QStringLiteral("etapas/"), catalogo);
        mostrarCargado();
        const QStringList antes = ids();
        deslizarFila(fila);
        QStringList despues = antes;
        // Only in the sale case is the swiped row expected to be gone. Otherwise ids() must be
        // unchanged.
        if (sale)
            despues.removeAt(fila);
        QCOMPARE(ids(), despues);
        QCOMPARE(cantidadFilas(lista()), despues.size());
    }

    void quitarTodasLasFilasDejaElVacio()
    {
        entorno->backend.responderJson(
            QStringLiteral("etapas/"),
            R"([{"id": "A", "descripcion": "Bordado", "verifica": "N"}, {"id": "B", "descripcion": "Lavado", "verifica": "N"}])");
        mostrarCargado();
        deslizarFila(0);
        // After the first swipe, the remaining row is renumbered "1.".
        QCOMPARE(filas(), QStringList{QStringLiteral("1. Lavado")});
        deslizarFila(0);
        QCOMPARE(cantidadFilas(lista()), 0);
        QVERIFY(sinEtapas()->isVisible());
        // Once the plan is empty, the empty label shows and save is disabled.
        QVERIFY(!guardar()->isEnabled());
    }

    void soloLasFilasSinFechaSeMarcanYNadaSeEnvia()
    {
        mostrarCargado();
        fechar(0, QDate(2025, 3, 10));
        fechar(1, QDate(2025, 3, 12));
        fechar(3, QDate(2025, 3, 20));
        // Captures console output from here on. A save refused for missing dates prints nothing.
        ConsolaCapturada consola;
        QTest::mouseClick(guardar(), Qt::LeftButton);
        // Only row 2, the one without a date, is marked. Saving sends no request and the form
        // stays open.
        QCOMPARE(marcados(), (QList<bool>{false, false, true, false}));
        QCOMPARE(toasts(),
                 QStringList{QStringLiteral("Atención: Asigne fecha a todas las etapas resaltadas en rojo.")});
        QVERIFY(esperarClienteLibre());
        QVERIFY(entorno->backend.peticionesA(kRegistro).isEmpty());
        QVERIFY(consola.lineas().isEmpty());
        QVERIFY(!cerrado);
        // A date for it turns it back to normal.
        fechar(2, QDate(2025, 3, 15));
        QCOMPARE(marcados(), (QList<bool>{false, false, false, false}));
        // The row label shows the chosen day as "15 marzo 2025".
        QCOMPARE(filaReordenable(lista(), 2)->findChild<QLabel*>(QStringLiteral("fechaProgramada"))->text(),
                 QStringLiteral("15 marzo 2025"));
    }

    void elCalendarioVaDeHoyAlUltimoDia()
    {
        mostrarCargado();
        ui::FechaDialogo* d = abrirFecha(1);
        QVERIFY(d);
        QCOMPARE(d->findChild<QCalendarWidget*>()->minimumDate(), QDate(2025, 3, 7)); // the clock's today
        // The calendar runs from the fake clock's today up to 2030-01-01 and opens on today.
        QCOMPARE(d->findChild<QCalendarWidget*>()->maximumDate(), QDate(2030, 1, 1));
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 3, 7));
        emit d->findChild<QCalendarWidget*>()->clicked(QDate(2025, 8, 9));
        QTRY_VERIFY(fecha(1));
        // It reopens on the date already chosen for that row.
        d = abrirFecha(1);
        QVERIFY(d);
        QCOMPARE(d->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 8, 9));
        // Escape closes the dialog and keeps the date chosen earlier.
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        QTRY_VERIFY(!nav->findChild<ui::FechaDialogo*>());
        QCOMPARE(fecha(1), std::optional<QDate>(QDate(2025, 8, 9)));
    }

    void despuesDelUltimoDiaSoloSeOfreceHoy()
    {
        // The clock is set past the calendar's last day. The minimum and maximum both become that
        // today, so the minimum never exceeds the maximum.
        entorno->reloj->momento = QDateTime(QDate(2031, 5, 2), QTime(10, 0), Qt::LocalTime);
        mostrarCargado();
        ui::FechaDialogo* d = abrirFecha(0);
        QVERIFY(d);
        QCOMPARE(d->findChild<QCalendarWidget*>()->minimumDate(), QDate(2031, 5, 2));
        QCOMPARE(d->findChild<QCalendarWidget*>()->maximumDate(), QDate(2031, 5, 2));
    }

    void cuerpoExactoTrasUnArrastre()
    {
        mostrarCargado();
        entorno->backend.responderJson(kRegistro, R"({"resultado": 1, "mensaje": "Proceso registrado"})");
        // After this drag the order is E3, E1, E2, E4. The dates below go to rows by their new
        // positions.
        arrastrarFila(2, -2); // "Acabado" to the top
        QCOMPARE(filas().first(), QStringLiteral("1. Acabado"));
        fechar(0, QDate(2025, 3, 9));
        fechar(1, QDate(2025, 3, 10));
        fechar(2, QDate(2025, 3, 11));
        fechar(3, QDate(2025, 4, 1));
        ConsolaCapturada consola;
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        const auto enviadas = entorno->backend.peticionesA(kRegistro);
        QCOMPARE(enviadas.size(), 1);
        // orden is the 1-based row position after the drag, not the catalogue's orden, and dates
        // are sent as yyyy-MM-dd.
        const QByteArray etapas = R"([{"etapa_id":"E3","orden":1,"fecha_programado":"2025-03-09"},)"
                                  R"({"etapa_id":"E1","orden":2,"fecha_programado":"2025-03-10"},)"
                                  R"({"etapa_id":"E2","orden":3,"fecha_programado":"2025-03-11"},)"
                                  R"({"etapa_id":"E4","orden":4,"fecha_programado":"2025-04-01"}])";
        QCOMPARE(enviadas[0].cuerpo, QByteArray(R"({"produccion_id":"P1","etapas":)") + etapas + '}');
        // The debug print is framed by two lines of 64 dashes and repeats the stages JSON exactly
        // as sent.
        const QString separador(64, QLatin1Char('-'));
        QCOMPARE(
            consola.lineas(),
            (QStringList{separador, QStringLiteral("DEBUG: Guardando Proceso"), QStringLiteral("Produccion ID: P1"),
                         QStringLiteral("Datos enviados (JSON): ") + QString::fromUtf8(etapas), separador}));
        // The success toast carries the server's mensaje.
        QCOMPARE(toasts(), QStringList{QStringLiteral("Éxito: Proceso registrado")});
    }

    void restaurarListadoReiniciaElPlan()
    {
        mostrarCargado();
        deslizarFila(1);
        // The swipe removes E2 first, so row 2 is E4, and moving it up two rows gives E4, E1, E3.
        arrastrarFila(2, -2);
        fechar(0, QDate(2025, 3, 9));
        QCOMPARE(ids(), (QStringList{QStringLiteral("E4"), QStringLiteral("E1"), QStringLiteral("E3")}));
        entorno->backend.retener(QStringLiteral("etapas/"));
        // Restore fetches the catalogue again. With that reply held, the sheet shows its loading
        // state.
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("restaurarListado")), Qt::LeftButton);
        QVERIFY(seCarga(sheet));
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("cargandoEtapas"))->isVisible());
        QVERIFY(!guardar()->isEnabled());
        QVERIFY(!sheet->findChild<QToolButton*>(QStringLiteral("restaurarListado"))->isEnabled());
        entorno->backend.liberar(QStringLiteral("etapas/"));
        QTRY_VERIFY(!seCarga(sheet));
        QCOMPARE(filas(), (QStringList{QStringLiteral("1. Corte"), QStringLiteral("2. Costura"),
                                       QStringLiteral("3. Acabado"), QStringLiteral("4. Despacho")}));
        // After the reload, every row is back in catalogue order with no date and no red mark.
        for (int i = 0; i < cantidadFilas(lista()); ++i)
            QVERIFY(!fecha(i) && !pintaMarcado(botonFecha(i)));
    }

    void registroFallidoMantieneElPlan_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("toast");
        // resultado 0 without mensaje gives "Error al guardar", with mensaje the server's text,
        // and a 500 "Error del servidor: 500". Every one gets the "Error: " prefix.
        QTest::newRow("refused without mensaje")
            << 200 << QByteArray(R"({"resultado": 0})") << QStringLiteral("Error al guardar");
        QTest::newRow("refused with mensaje") << 200 << QByteArray(R"({"resultado": 0, "mensaje": "Ya tiene etapas"})")
                                              << QStringLiteral("Ya tiene etapas");
        QTest::newRow("server error") << 500 << QByteArray("{}") << QStringLiteral("Error del servidor: 500");
    }
    void registroFallidoMantieneElPlan()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, toast);
        mostrarCargado();
        entorno->backend.responderJson(kRegistro, cuerpo, status);
        for (int i = 0; i < 4; ++i)
            fechar(i, QDate(2025, 3, 10 + i));
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_COMPARE(toasts(), QStringList{QStringLiteral("Error: ") + toast});
        QVERIFY(!cerrado);
        QVERIFY(!seCarga(guardar()));
        QVERIFY(guardar()->isEnabled());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(fecha(i), std::optional<QDate>(QDate(2025, 3, 10 + i)));
    }

    void catalogoVacioOFallido_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("empty") << 200 << QByteArray("[]");
        // An empty list, an error status and a stage with a numeric id and no description all end
        // in the same empty state.
        QTest::newRow("bad status") << 500 << QByteArray("[]");
        QTest::newRow("unreadable stage") << 200 << QByteArray(R"([{"id": 5}])");
    }
    void catalogoVacioOFallido()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, cuerpo);
        entorno->backend.responderJson(QStringLiteral("etapas/"), cuerpo, status);
        mostrarCargado();
        QVERIFY(sinEtapas()->isVisible());
        QCOMPARE(sinEtapas()->text(), QStringLiteral("No hay etapas disponibles"));
        QVERIFY(!guardar()->isEnabled());
        // "Restaurar listado" tries again.
        entorno->backend.responderJson(QStringLiteral("etapas/"), kCatalogo);
        // With a good catalogue served, restore fills the four rows and enables save.
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("restaurarListado")), Qt::LeftButton);
        QTRY_COMPARE(cantidadFilas(lista()), 4);
        QVERIFY(guardar()->isEnabled());
    }

    void mientrasGuardaSoloCierraElBoton()
    {
        mostrarCargado();
        entorno->backend.responderJson(kRegistro, R"({"resultado": 1, "mensaje": "Listo"})");
        entorno->backend.retener(kRegistro);
        // Four equal dates are accepted: the only date check is that every row has one.
        for (int i = 0; i < 4; ++i)
            fechar(i, QDate(2025, 3, 10));
        QTest::mouseClick(guardar(), Qt::LeftButton);
        QTRY_VERIFY(seCarga(guardar()));
        QVERIFY(!guardar()->isEnabled());
        // A click at (5, 5) on the parent of the top route, outside the sheet, followed by Escape
        // and a second save click. None of these close the sheet or send again.
        QTest::mouseClick(nav->rutaSuperior()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        QTest::mouseClick(guardar(), Qt::LeftButton);
        // Waits until only the held request is pending, so that !cerrado is checked after
        // everything else has settled.
        QVERIFY(esperarSoloRetenidas(entorno->backend));
        QVERIFY(!cerrado);
        entorno->backend.liberar(kRegistro);
        QTRY_VERIFY(cerrado);
        QCOMPARE(entorno->backend.peticionesA(kRegistro).size(), 1);
        // Exactly one request was sent, and the toast uses its mensaje "Listo".
        QCOMPARE(toasts(), QStringList{QStringLiteral("Éxito: Listo")});
    }

    void cerrarNoDaValor()
    {
        mostrarCargado();
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cerrarSheet")), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        // Closing with the sheet's own button gives no result value.
        QVERIFY(!resultado);
    }

    void medidasSegunElAncho()
    {
        mostrarCargado();
        QVERIFY(sheet->esAncho());
        QCOMPARE(sheet->width(), 600);
        // At 1280 wide, the sheet is the wide layout at 600 by 680.
        QCOMPARE(sheet->height(), 680); // 85 % of 800
        // Tears down and rebuilds the environment by hand so that one test can check a second
        // width from a clean state.
        cleanup();
        init();
        mostrar(560, true);
        QTRY_VERIFY(!seCarga(sheet));
        QVERIFY(!sheet->esAncho());
        // Narrow: only as tall as the four rows need.
        QVERIFY(sheet->height() < 680);
        QVERIFY(sheet->height() >= lista()->height());
    }
};

QTEST_MAIN(RegistrarProcesoTest)
#include "registrar_proceso_test.moc"
