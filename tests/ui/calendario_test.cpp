// The agenda: its opening loads, events by local day and kind, month paging with the selection
// kept and stale months dropped, markers per view, report categories, task completion, the two
// layouts, the detail dialog, and the rows' stripes and dates.
#include "dias_mes.h"
#include "espera.h"
#include "filas.h"
#include "produccion_fixture.h"

#include "screens/agenda_filas.h"
#include "screens/calendario_screen.h"
#include "screens/detalle_produccion_screen.h"
#include "services/api_config_service.h"
#include "ui/listas/cuadricula_mes.h"
#include "ui/superficies/hoja_arrastrable.h"
#include "ui/superficies/snack_bar.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

using namespace prod;

namespace {

const QString kAgenda = QStringLiteral("produccion/agenda/");
const QString kReportes = QStringLiteral("reportes/entrega-auditoria/");
const QString kTareas = QStringLiteral("produccion/tareas/agenda/");
const QString kCompletar = QStringLiteral("produccion/tareas/completar/");

// Builds one agenda event with a fixed model and client, which dialogoDetalle reads back from the
// detail screen. The date goes in as given, so tests can pass an instant with a trailing "Z" or an
// empty string. The state defaults to "PE" and the production id to "P-001".
Json evento(const char* fecha, const char* etapa, const char* estado = "PE", const char* id = "P-001")
{
    Json j = Json::object();
    j["fecha_programado"] = fecha;
    j["produccion_id"] = id;
    j["modelo"] = "POLO PIQUE";
    j["cliente"] = "Textil Andina";
    j["etapa"] = etapa;
    j["estado"] = estado;
    return j;
}

// Builds one task with priority 1, a null note and completion defaulting to "N". The title is
// "Tarea " followed by the id, so tarea("T12", ...) shows as "Tarea T12", the text
// conservaFilaYDesplazamiento reads back from the current row.
Json tarea(const char* id, const char* fecha, const char* completada = "N")
{
    Json j = Json::object();
    j["id"] = id;
    j["produccion"] = "P-001 · POLO";
    j["titulo"] = std::string("Tarea ") + id;
    j["nota_adicional"] = nullptr;
    j["prioridad"] = 1;
    j["completada"] = completada;
    j["fecha_mostrar"] = fecha;
    return j;
}

// Builds one report with a fixed delivery instant and month; only the id and the kind vary, and
// categorias shows that the kind alone picks the report's category and icon.
Json reporte(const char* id, const char* tipo)
{
    Json j = Json::object();
    j["id"] = id;
    j["modelo"] = std::string("Modelo ") + id;
    j["cliente"] = "Cliente";
    j["mes_produccion"] = "Marzo 2025";
    j["fecha_entrega"] = "2025-03-09T21:00:00";
    j["tipo"] = tipo;
    return j;
}

// Wraps the given items in a JSON array and serializes it into the bytes that responderJson
// scripts as a route's answer.
QByteArray lista(std::initializer_list<Json> items)
{
    Json l = Json::array();
    for (const auto& i : items)
        l.push_back(i);
    return net::serializar(l);
}

// Builds the exact body the month loads must send, compared byte for byte, so key order and the
// absence of spaces matter: mesAnio(3, 2025) gives {"mes":3,"anio":2025}.
QByteArray mesAnio(int mes, int anio)
{
    return QByteArray(R"({"mes":)") + QByteArray::number(mes) + R"(,"anio":)" + QByteArray::number(anio) + "}";
}

// Test fixture for the agenda screen. The constructor scripts an empty array for each of the three
// opening loads, so every test starts from an answered, empty agenda; a test overrides a route by
// scripting it again before abrir. The width picks the layout: 1280 by default, 600 or 799 for the
// narrow one.
struct Agenda : Mesa {
    explicit Agenda(int ancho = 1280) : Mesa(ancho)
    {
        e.backend.responderJson(kAgenda, "[]");
        e.backend.responderJson(kReportes, "[]");
        e.backend.responderJson(kTareas, "[]");
    }
    CalendarioScreen* abrir()
    {
        // pushAndRemoveAll leaves the agenda as the only route, so nav->cantidadRutas() is 1
        // before the detail opens and 2 while it shows.
        pantalla = new CalendarioScreen;
        nav->pushAndRemoveAll(pantalla);
        return pantalla;
    }
    // The opening loads have all been answered and drawn.
    bool cargada()
    {
        // The && chain stops at the first wait that fails and returns false, so a QVERIFY on the
        // result fails at once instead of waiting through the later steps. The spinner check is
        // polled last, because drawing follows the answers.
        return e.backend.esperarEntregas(kAgenda) && e.backend.esperarEntregas(kTareas) &&
               e.backend.esperarEntregas(kReportes) && esperarClienteLibre() &&
               QTest::qWaitFor([this] { return !seCarga(pantalla); });
    }
    // The view whose segment is checked, as assistive technology reads the switch: 0 "Agenda",
    // 1 "Tareas", 2 "Reportes"; -1 when none is.
    int vistaMarcada() const
    {
        // The order of this list fixes the returned index, which must match the "vista" column in
        // eleccionesAccesibles.
        const QStringList segmentos{QStringLiteral("vistaAgenda"), QStringLiteral("vistaTareas"),
                                    QStringLiteral("vistaReportes")};
        for (int i = 0; i < segmentos.size(); ++i)
            if (QAccessible::queryAccessibleInterface(boton(segmentos[i]))->state().checked)
                return i;
        return -1;
    }
    // The report category whose option is checked, as assistive technology reads the options (the
    // sidebar's menu wide, the chips narrow; they keep it while another view shows): 0 "Entregas",
    // 1 "Auditoría"; -1 when none is.
    int categoriaMarcada() const
    {
        const QStringList opciones{QStringLiteral("menuEntregas"), QStringLiteral("menuAuditoria"),
                                   QStringLiteral("chipEntregas"), QStringLiteral("chipAuditoria")};
        // Menu and chip options of the same category sit two apart, so i % 2 maps both to one
        // index: menuAuditoria (1) and chipAuditoria (3) both give 1. The first checked option
        // found wins.
        for (QAbstractButton* b : pantalla->findChildren<QAbstractButton*>())
            if (const int i = opciones.indexOf(b->objectName());
                i >= 0 && QAccessible::queryAccessibleInterface(b)->state().checked)
                return i % 2;
        return -1;
    }
    // Whether the month grid shows that day as the selected one (checked to assistive technology).
    bool diaMarcado(QDate dia) const
    {
        // botonDia can return null for a day the grid does not show, and this case gives false
        // instead of querying a null button.
        QAbstractButton* celda = botonDia(pantalla->findChild<ui::CuadriculaMes*>(), dia);
        return celda && QAccessible::queryAccessibleInterface(celda)->state().checked;
    }
    // The selected day, as the day's header names it ("14 marzo 2025").
    QDate diaElegido() const
    {
        auto* l = buscar<QLabel>(QStringLiteral("fechaDia"));
        // Parses the header with a Spanish locale and the format "d MMMM yyyy". A missing label or
        // text that does not parse gives an invalid QDate, which never equals a real date, so the
        // comparison fails.
        return l ? QLocale(QLocale::Spanish, QLocale::Spain).toDate(l->text(), QStringLiteral("d MMMM yyyy")) : QDate();
    }
    QString textoVacio() const
    {
        auto* l = buscar<QLabel>(QStringLiteral("textoVacio"));
        return l ? l->text() : QString();
    }
    // The list of a view ("vistaAgendaPrincipal" ...) while it shows, and its rows.
    QListView* lista(const QString& nombre) const { return buscar<QListView>(nombre); }
    qsizetype filas(const QString& nombre) const
    {
        QListView* v = lista(nombre);
        // A view whose list is not shown counts as 0 rows, so tests can assert an empty view
        // without a null check.
        return v ? textosFilas(v).size() : 0;
    }
    // A click on the completion circle of a task row (at its left, below the stripe).
    void pulsarCirculo(int fila) const
    {
        // QVERIFY returns from this void helper on failure, so no click is sent on a missing list
        // or an empty row rectangle.
        QListView* v = lista(QStringLiteral("vistaTareasPrincipal"));
        QVERIFY(v);
        const QRect r = rectFila(v, fila);
        QVERIFY(!r.isEmpty());
        // The offset (33, 28) from the row's top-left corner is the spot the completion circle is
        // expected to occupy.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(17 + 16, 12 + 16));
    }
    // Null until abrir runs; every helper that reads the screen needs abrir to have been called
    // first.
    CalendarioScreen* pantalla = nullptr;
};

// The glyph a row shows at its left, of two candidates: the one whose painted picture matches.
QString glifoDeFila(QListView* v, int fila, const QStringList& candidatos, int pixeles, const QColor& color)
{
    // Grabs the row as shown and renders each candidate glyph at the given size and colour on
    // white. It slides that picture over every position in the row's leftmost 60 pixels and keeps
    // the candidate with the smallest sum of absolute RGB differences at any position.
    const QRect r = rectFila(v, fila);
    // Converting to RGB32 gives both pictures the same opaque format, so pixel() compares like
    // with like.
    const QImage img = v->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    QString mejor;
    qint64 menor = std::numeric_limits<qint64>::max();
    for (const QString& nombre : candidatos) {
        QImage g(pixeles, pixeles, QImage::Format_RGB32);
        // The white fill is the background the glyph is compared against; any other background
        // would add distance at every uncovered pixel.
        g.fill(Qt::white);
        {
            QPainter p(&g);
            ui::pintarGlifo(p, QRectF(0, 0, pixeles, pixeles), nombre, color, pixeles);
        }
        for (int y = 0; y + pixeles <= img.height(); ++y)
            for (int x = 0; x + pixeles <= qMin(img.width(), 60); ++x) {
                qint64 d = 0;
                // The row loop stops once the partial sum reaches the best distance so far,
                // because that position can no longer win.
                for (int j = 0; j < pixeles && d < menor; ++j)
                    for (int i = 0; i < pixeles; ++i) {
                        const QRgb a = img.pixel(x + i, y + j), b = g.pixel(i, j);
                        d += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
                    }
                // The strict comparison keeps the earlier candidate when two glyphs tie.
                if (d < menor) {
                    menor = d;
                    mejor = nombre;
                }
            }
    }
    return mejor;
}

} // namespace

// Each slot builds its own Agenda fixture, so screens, scripted answers and recorded requests are
// not carried from one test to the next.
class CalendarioTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Long durations keep toasts and snack bars on screen while a test inspects them;
        // completar reads the current snack bar and closes it itself.
        ui::ToastOverlay::setDuracion(60000);
        ui::SnackBar::setDuracion(60000);
    }

    // Three loads in order, the month as two integers; the reports by GET without a body.
    void cargasIniciales()
    {
        Agenda a;
        a.abrir();
        QVERIFY(a.cargada());
        // peticiones lists the requests in the order they arrived, so the exact count of 3 also
        // shows that the opening sends no further load.
        const auto ps = a.e.backend.peticiones();
        QCOMPARE(ps.size(), 3);
        QCOMPARE(ps.at(0).ruta, kAgenda);
        QCOMPARE(ps.at(0).metodo, QStringLiteral("POST"));
        QCOMPARE(ps.at(0).cuerpo, mesAnio(3, 2025));
        QCOMPARE(ps.at(1).ruta, kReportes);
        QCOMPARE(ps.at(1).metodo, QStringLiteral("GET"));
        QVERIFY(ps.at(1).cuerpo.isEmpty());
        QCOMPARE(ps.at(2).ruta, kTareas);
        QCOMPARE(ps.at(2).cuerpo, mesAnio(3, 2025));
        // Today, 7 March, is selected; no events yet.
        QVERIFY(a.diaMarcado(QDate(2025, 3, 7)));
        QCOMPARE(a.diaElegido(), QDate(2025, 3, 7));
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("fechaDia"))->text(), QStringLiteral("7 marzo 2025"));
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("diaSemana"))->text(), QStringLiteral("viernes"));
        QCOMPARE(a.textoVacio(), QStringLiteral("No hay eventos para este día"));
    }

    // The kind shows only through the progress bar of a pending process event.
    void tipos_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("barra");
        // Only the "AC" process row expects the bar; the same stage with "CO" has none. "CORTE"
        // shows that the stage name is matched regardless of letter case, and "Corte y entrega"
        // shows that a stage naming both kinds counts as a delivery.
        QTest::newRow("Entrega final") << "Entrega final"
                                       << "PE" << int(EventType::entrega) << false;
        QTest::newRow("CORTE") << "CORTE"
                               << "PE" << int(EventType::inicio) << false;
        QTest::newRow("Costura") << "Costura"
                                 << "AC" << int(EventType::proceso) << true;
        QTest::newRow("Costura completada") << "Costura"
                                            << "CO" << int(EventType::proceso) << false;
        QTest::newRow("Corte y entrega") << "Corte y entrega"
                                         << "PE" << int(EventType::entrega) << false;
    }

    void tipos()
    {
        QFETCH(QString, etapa);
        QFETCH(QString, estado);
        QFETCH(int, tipo);
        QFETCH(bool, barra);
        // tipoDeEtapa is static, so the classification is checked without a screen before the
        // row's drawing is examined.
        QCOMPARE(int(CalendarioScreen::tipoDeEtapa(etapa)), tipo);
        Agenda a;
        a.e.backend.responderJson(
            kAgenda, lista({evento("2025-03-07T10:00:00", etapa.toUtf8().constData(), estado.toUtf8().constData())}));
        a.abrir();
        QVERIFY(a.cargada());
        QTRY_COMPARE(a.filas(QStringLiteral("vistaAgendaPrincipal")), 1);
        // The bar's grey track, at the row's right.
        QListView* v = a.lista(QStringLiteral("vistaAgendaPrincipal"));
        const QRect r = rectFila(v, 0);
        const QImage img = v->viewport()->grab(r).toImage();
        bool pista = false;
        // Scans the row's middle line from 90 to 20 pixels in from its right edge for the exact
        // lineaSuave colour. One matching pixel is enough, and anti-aliased pixels never match
        // exactly.
        for (int x = r.width() - 90; x < r.width() - 20; ++x)
            pista = pista || img.pixelColor(x, r.height() / 2) == ui::kit::lineaSuave();
        QCOMPARE(pista, barra);
        // A completed stage's check is green.
        bool verde = false;
        // Scans the whole row for the exact verdeTarea colour and stops at the first hit; the
        // colour is expected only for a "CO" event.
        for (int y = 0; y < img.height() && !verde; ++y)
            for (int x = 0; x < img.width() && !verde; ++x)
                verde = img.pixelColor(x, y) == ui::tema::color(ui::tema::verdeTarea);
        QCOMPARE(verde, estado == QLatin1String("CO"));
    }

    // An instant in UTC lands on its local day; an empty date is left out of every day.
    void diaLocal()
    {
        Agenda a;
        // The instant 02:00 UTC on 14 March is expected on 13 March, which holds only where local
        // time runs more than two hours behind UTC. The event with an empty date must produce no
        // row and no marker.
        a.e.backend.responderJson(kAgenda, lista({evento("2025-03-14T02:00:00Z", "Costura"), evento("", "Acabado")}));
        a.abrir();
        QVERIFY(a.cargada());
        QTest::mouseClick(botonDia(a.pantalla->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 13)), Qt::LeftButton);
        QTRY_COMPARE(a.filas(QStringLiteral("vistaAgendaPrincipal")), 1);
        QTest::mouseClick(botonDia(a.pantalla->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 14)), Qt::LeftButton);
        QTRY_COMPARE(a.textoVacio(), QStringLiteral("No hay eventos para este día"));
        QCOMPARE(a.filas(QStringLiteral("vistaAgendaPrincipal")), 0);
        // One marker on the 13th and none on the 14th also show that the undated event was not put
        // on any day.
        QCOMPARE(marcadoresPintados(a.pantalla->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 13)), 1);
        QCOMPARE(marcadoresPintados(a.pantalla->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 14)), 0);
    }

    // Paging loads both month lists (never the reports) and keeps the selected day, which then
    // shows the empty texts.
    void paginadoConservaSeleccion()
    {
        Agenda a;
        a.e.backend.responderJson(kAgenda, lista({evento("2025-03-14T09:00:00", "Costura")}));
        a.e.backend.responderJson(kTareas, lista({tarea("T1", "2025-03-14")}));
        a.abrir();
        QVERIFY(a.cargada());
        QTest::mouseClick(botonDia(a.pantalla->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 14)), Qt::LeftButton);
        QCOMPARE(a.filas(QStringLiteral("vistaAgendaPrincipal")), 1);
        // Clearing the recorded requests before paging lets the next count hold only April's
        // loads. The month routes are then scripted again with empty arrays.
        a.e.backend.limpiar();
        a.e.backend.responderJson(kAgenda, "[]");
        a.e.backend.responderJson(kTareas, "[]");
        // Paging sends exactly two loads, both for April, and no reports request. The selected day
        // stays 14 March while the title moves to April. March's event is gone with March's data,
        // so the day shows the empty text.
        a.pulsar(QStringLiteral("mesSiguiente"));
        QVERIFY(a.cargada());
        const auto ps = a.e.backend.peticiones();
        QCOMPARE(ps.size(), 2);
        QCOMPARE(ps.at(0).ruta, kAgenda);
        QCOMPARE(ps.at(0).cuerpo, mesAnio(4, 2025));
        QCOMPARE(ps.at(1).ruta, kTareas);
        QCOMPARE(ps.at(1).cuerpo, mesAnio(4, 2025));
        QCOMPARE(a.diaElegido(), QDate(2025, 3, 14));
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloMes"))->text(), QStringLiteral("abril de 2025"));
        QTRY_COMPARE(a.textoVacio(), QStringLiteral("No hay eventos para este día"));
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("fechaDia"))->text(), QStringLiteral("14 marzo 2025"));
        a.pulsar(QStringLiteral("vistaTareas"));
        // The tasks view shows this fixed text even though the selected day is not today.
        QCOMPARE(a.textoVacio(), QStringLiteral("Sin tareas para hoy"));
    }

    // A month answered after a newer one is dropped: March's late answer comes from a first back
    // end after April's from a second.
    void mesTardioDescartado()
    {
        Agenda a;
        a.e.backend.responderJson(kAgenda, lista({evento("2025-03-07T09:00:00", "Costura")}));
        a.e.backend.responderJson(kTareas, lista({tarea("T1", "2025-03-07")}));
        // Holding both month routes leaves March's opening loads unanswered. Waiting for the tasks
        // request makes sure both are in flight before the base URL moves to the second back end.
        a.e.backend.retener(kAgenda);
        a.e.backend.retener(kTareas);
        a.abrir();
        QTRY_COMPARE(a.e.backend.peticionesA(kTareas).size(), 1);
        FakeBackend segundo;
        segundo.responderJson(kAgenda, lista({evento("2025-04-02T09:00:00", "Costura")}));
        segundo.responderJson(kTareas, lista({tarea("T2", "2025-04-02")}));
        // From here on, requests go to the second back end, so April's loads are answered there
        // while March's stay held on the first.
        ApiConfigService::instance().setBaseUrlParaPruebas(segundo.baseUrl());
        a.pulsar(QStringLiteral("mesSiguiente"));
        QVERIFY(segundo.esperarEntregas(kAgenda) && segundo.esperarEntregas(kTareas));
        // April's stage marks its day; in "Tareas" its task does, and no spinner shows.
        ui::CuadriculaMes* g = a.pantalla->findChild<ui::CuadriculaMes*>();
        QTRY_COMPARE(marcadoresPintados(g, QDate(2025, 4, 2)), 1);
        a.pulsar(QStringLiteral("vistaTareas"));
        // No tasks spinner shows even though March's held load is still pending; only the current
        // month's load may show it.
        QTRY_VERIFY(!a.buscar<QWidget>(QStringLiteral("cargandoTareas")));
        // Releasing March's answers now makes them arrive after April's, so the checks below show
        // they were dropped: April's marker stays and 7 March shows nothing.
        a.e.backend.liberar(kAgenda);
        a.e.backend.liberar(kTareas);
        QVERIFY(a.e.backend.esperarEntregas(kAgenda) && a.e.backend.esperarEntregas(kTareas));
        QVERIFY(esperarClienteLibre());
        // The selected day, 7 March, shows neither March's task nor its stage.
        QCOMPARE(a.textoVacio(), QStringLiteral("Sin tareas para hoy"));
        QCOMPARE(a.filas(QStringLiteral("vistaTareasPrincipal")), 0);
        QCOMPARE(marcadoresPintados(g, QDate(2025, 4, 2)), 1);
        QVERIFY(!a.buscar<QWidget>(QStringLiteral("cargandoTareas")));
        a.pulsar(QStringLiteral("vistaAgenda"));
        QCOMPARE(a.textoVacio(), QStringLiteral("No hay eventos para este día"));
        QCOMPARE(a.filas(QStringLiteral("vistaAgendaPrincipal")), 0);
    }

    // The markers show stages in "Agenda" and tasks in "Tareas", without a request.
    void marcadoresSiguenLaVista()
    {
        Agenda a;
        // Six events fall on 10 March, yet the grid is expected to paint four markers for that
        // day.
        a.e.backend.responderJson(
            kAgenda, lista({evento("2025-03-10T09:00:00", "Corte"), evento("2025-03-10T10:00:00", "Costura"),
                            evento("2025-03-10T11:00:00", "Acabado"), evento("2025-03-10T12:00:00", "Bordado"),
                            evento("2025-03-10T13:00:00", "Lavado"), evento("2025-03-10T14:00:00", "Entrega")}));
        a.e.backend.responderJson(kTareas, lista({tarea("T1", "2025-03-11")}));
        a.abrir();
        QVERIFY(a.cargada());
        ui::CuadriculaMes* g = a.pantalla->findChild<ui::CuadriculaMes*>();
        QTRY_COMPARE(marcadoresPintados(g, QDate(2025, 3, 10)), 4);
        QCOMPARE(marcadoresPintados(g, QDate(2025, 3, 11)), 0);
        // The request count taken here must be unchanged after both view switches, because the
        // markers come from data already loaded.
        const qsizetype antes = a.e.backend.peticiones().size();
        a.pulsar(QStringLiteral("vistaTareas"));
        QCOMPARE(marcadoresPintados(g, QDate(2025, 3, 10)), 0);
        QCOMPARE(marcadoresPintados(g, QDate(2025, 3, 11)), 1);
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloVista"))->text(), QStringLiteral("Tareas"));
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("pistaCalendario"))->text(),
                 QStringLiteral("Selecciona un día para ver las tareas."));
        a.pulsar(QStringLiteral("vistaAgenda"));
        QCOMPARE(marcadoresPintados(g, QDate(2025, 3, 10)), 4);
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("pistaCalendario"))->text(),
                 QStringLiteral("Selecciona un día para ver detalles."));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(a.e.backend.peticiones().size(), antes);
    }

    // A day is named by its date alone; its description says "hoy" on today, then what its dots
    // count in the current view.
    void diasDescribenSusMarcas()
    {
        Agenda a;
        a.e.backend.responderJson(
            kAgenda, lista({evento("2025-03-10T09:00:00", "Corte"), evento("2025-03-10T10:00:00", "Costura")}));
        a.e.backend.responderJson(
            kTareas, lista({tarea("T1", "2025-03-11"), tarea("T2", "2025-03-07"), tarea("T3", "2025-03-07")}));
        a.abrir();
        QVERIFY(a.cargada());
        ui::CuadriculaMes* g = a.pantalla->findChild<ui::CuadriculaMes*>();
        const auto texto = [g](QDate d, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(botonDia(g, d))->text(t);
        };
        const auto descripcion = [&texto](QDate d) { return texto(d, QAccessible::Description); };
        // Day descriptions count what the current view marks: "2 eventos" for two stages, the
        // singular "1 tarea" for one task, and "hoy, 2 tareas" on today. A day with nothing in the
        // view has an empty description. The accessible name keeps the full date in both views.
        QTRY_COMPARE(descripcion(QDate(2025, 3, 10)), QStringLiteral("2 eventos"));
        QCOMPARE(descripcion(QDate(2025, 3, 7)), QStringLiteral("hoy"));
        QCOMPARE(texto(QDate(2025, 3, 10), QAccessible::Name), QStringLiteral("lunes, 10 de marzo de 2025"));
        QCOMPARE(texto(QDate(2025, 3, 7), QAccessible::Name), QStringLiteral("viernes, 7 de marzo de 2025"));
        a.pulsar(QStringLiteral("vistaTareas"));
        QTRY_COMPARE(descripcion(QDate(2025, 3, 11)), QStringLiteral("1 tarea"));
        QCOMPARE(descripcion(QDate(2025, 3, 10)), QString());
        QCOMPARE(descripcion(QDate(2025, 3, 7)), QStringLiteral("hoy, 2 tareas"));
        QCOMPARE(texto(QDate(2025, 3, 11), QAccessible::Name), QStringLiteral("martes, 11 de marzo de 2025"));
        QCOMPARE(texto(QDate(2025, 3, 7), QAccessible::Name), QStringLiteral("viernes, 7 de marzo de 2025"));
    }

    // The view switch (page tabs) and the report categories (radio buttons), wide and narrow:
    // their accessible press chooses as a click does, and they report which one is current.
    void eleccionesAccesibles_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("elegir");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<int>("rol");
        QTest::addColumn<int>("vista");
        QTest::addColumn<int>("categoria");
        // Roles are stored as int, so they fit a plain int test column and are compared with
        // int(role()).
        const int tab = QAccessible::PageTab;
        const int radio = QAccessible::RadioButton;
        QTest::newRow("vista, ancho") << 1280 << "vistaTareas"
                                      << "vistaAgenda" << tab << 1 << 0;
        QTest::newRow("vista, angosto") << 600 << "vistaReportes"
                                        << "vistaAgenda" << tab << 2 << 0;
        QTest::newRow("categoría, ancho") << 1280 << "menuAuditoria"
                                          << "menuEntregas" << radio << 2 << 1;
        QTest::newRow("categoría, angosto") << 600 << "chipAuditoria"
                                            << "chipEntregas" << radio << 2 << 1;
    }

    void eleccionesAccesibles()
    {
        QFETCH(int, ancho);
        QFETCH(QString, elegir);
        QFETCH(QString, actual);
        QFETCH(int, rol);
        QFETCH(int, vista);
        QFETCH(int, categoria);
        Agenda a(ancho);
        a.e.backend.responderJson(kReportes, lista({reporte("R1", "entrega"), reporte("R2", "auditoria")}));
        a.abrir();
        QVERIFY(a.cargada());
        // The category options belong to the reports view, so the radio rows switch to it before
        // the options are queried.
        if (rol == QAccessible::RadioButton)
            a.pulsar(QStringLiteral("vistaReportes"));
        // Both interfaces are taken before any action, so the one that was current can be read
        // again afterwards and must then report unchecked.
        QAccessibleInterface* antes = QAccessible::queryAccessibleInterface(a.boton(actual));
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(a.boton(elegir));
        QCOMPARE(int(i->role()), rol);
        QCOMPARE(int(antes->role()), rol);
        QCOMPARE(i->text(QAccessible::Name), a.boton(elegir)->text());
        QVERIFY(antes->state().checked);
        QVERIFY(!i->state().checked);
        // Every action offered but focus chooses; the first is the press.
        const QStringList acciones = i->actionInterface()->actionNames();
        QCOMPARE(acciones.value(0), QAccessibleActionInterface::pressAction());
        for (const QString& accion : acciones)
            if (accion != QAccessibleActionInterface::setFocusAction())
                i->actionInterface()->doAction(accion);
        QCOMPARE(a.vistaMarcada(), vista);
        if (categoria == 1)
            QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloReportes"))->text(), QStringLiteral("Auditoría"));
        QVERIFY(i->state().checked);
        QVERIFY(!antes->state().checked);
        // The category as the reports view shows it: choosing another view leaves it as it was.
        if (vista != 2)
            a.pulsar(QStringLiteral("vistaReportes"));
        QCOMPARE(a.categoriaMarcada(), categoria);
    }

    // Left and Right go round the view switch's segments without choosing one.
    void flechasEntreVistas()
    {
        Agenda a;
        a.abrir();
        QVERIFY(a.cargada());
        a.boton(QStringLiteral("vistaAgenda"))->setFocus();
        const auto tecla = [&a](Qt::Key k) { QTest::keyClick(a.ventana.focusWidget(), k); };
        // Right moves focus from Agenda to Tareas. Two presses of Left then go from Tareas back to
        // Agenda and round to Reportes, and the checked view stays 0 throughout. Space on the
        // focused segment then chooses it.
        tecla(Qt::Key_Right);
        QCOMPARE(a.ventana.focusWidget(), a.boton(QStringLiteral("vistaTareas")));
        tecla(Qt::Key_Left);
        tecla(Qt::Key_Left);
        QCOMPARE(a.ventana.focusWidget(), a.boton(QStringLiteral("vistaReportes")));
        QCOMPARE(a.vistaMarcada(), 0);
        tecla(Qt::Key_Space);
        QCOMPARE(a.vistaMarcada(), 2);
    }

    // "Entregas" takes every kind that contains "entrega" in any case; the truck is only for
    // exactly "entrega".
    void categorias_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("categoria");
        QTest::addColumn<QString>("icono");
        // Only the exact lower-case "entrega" gets the truck. "Entrega" and "entregas" still file
        // under Entregas but show the shield, and any kind without "entrega", including an empty
        // one, files under Auditoría.
        QTest::newRow("entrega") << "entrega" << 0 << "local_shipping";
        QTest::newRow("Entrega") << "Entrega" << 0 << "verified_user";
        QTest::newRow("entregas") << "entregas" << 0 << "verified_user";
        QTest::newRow("auditoria") << "auditoria" << 1 << "verified_user";
        QTest::newRow("vacío") << "" << 1 << "verified_user";
    }

    void categorias()
    {
        QFETCH(QString, tipo);
        QFETCH(int, categoria);
        QFETCH(QString, icono);
        Agenda a;
        a.e.backend.responderJson(kReportes, lista({reporte("R1", tipo.toUtf8().constData())}));
        a.abrir();
        QVERIFY(a.cargada());
        const qsizetype antes = a.e.backend.peticiones().size();
        a.pulsar(QStringLiteral("vistaReportes"));
        // Entering the reports view starts on the Entregas category.
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloReportes"))->text(), QStringLiteral("Entregas"));
        QCOMPARE(a.filas(QStringLiteral("vistaReportesPrincipal")), categoria == 0 ? 1 : 0);
        a.pulsar(QStringLiteral("menuAuditoria"));
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloReportes"))->text(), QStringLiteral("Auditoría"));
        QCOMPARE(a.filas(QStringLiteral("vistaReportesPrincipal")), categoria == 1 ? 1 : 0);
        // A report under Entregas is only listed there, so the test switches back before checking
        // the row's glyph, and the empty text must then be absent.
        if (categoria == 0) {
            a.pulsar(QStringLiteral("menuEntregas"));
            QCOMPARE(a.textoVacio(), QString());
        } else {
            QVERIFY(a.textoVacio().isEmpty());
        }
        QListView* v = a.lista(QStringLiteral("vistaReportesPrincipal"));
        QVERIFY(v);
        // The glyph is looked for at 18 pixels in the marca colour, the same size and colour
        // glifoDeFila renders each candidate with.
        QCOMPARE(glifoDeFila(v, 0, {QStringLiteral("local_shipping"), QStringLiteral("verified_user")}, 18,
                             ui::kit::marca()),
                 icono);
        QVERIFY(esperarClienteLibre());
        // An unchanged request count shows that switching view and category filters the loaded
        // reports without reloading them.
        QCOMPARE(a.e.backend.peticiones().size(), antes);
    }

    // A completion answered 1 reloads the month's tasks silently (the list shows its spinner
    // meanwhile); anything else shows the red snack bar.
    void completar_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("mensaje");
        // An empty message marks the success row; any other row expects that text on the snack
        // bar. The offline row scripts no answer and cuts the connection instead.
        QTest::newRow("resultado 1") << QByteArray(R"({"resultado":1,"mensaje":"ok"})") << false << QString();
        QTest::newRow("resultado 0 con mensaje")
            << QByteArray(R"({"resultado":0,"mensaje":"La tarea ya está completada"})") << false
            << QStringLiteral("La tarea ya está completada");
        QTest::newRow("resultado 0 sin mensaje")
            << QByteArray(R"({"resultado":0})") << false << QStringLiteral("Error al completar tarea");
        QTest::newRow("sin conexión") << QByteArray() << true
                                      << QStringLiteral(
                                             "Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
    }

    void completar()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(bool, offline);
        QFETCH(QString, mensaje);
        Agenda a;
        a.e.backend.responderJson(kTareas, lista({tarea("T1", "2025-03-07")}));
        a.e.backend.responderJson(kCompletar, respuesta);
        a.abrir();
        QVERIFY(a.cargada());
        a.pulsar(QStringLiteral("vistaTareas"));
        QTRY_VERIFY(a.filas(QStringLiteral("vistaTareasPrincipal")) > 0);
        if (offline)
            a.e.sinConexion();
        // Holding the tasks route before the click keeps the silent reload pending, so the test
        // can see the spinner appear and then go once the route is released.
        a.e.backend.retener(kTareas);
        a.pulsarCirculo(0);
        if (mensaje.isEmpty()) {
            QTRY_COMPARE(a.e.backend.peticionesA(kTareas).size(), 2);
            // The reload asks for the same month, March, that the opening loaded.
            QCOMPARE(a.e.backend.peticionesA(kTareas).last().cuerpo, mesAnio(3, 2025));
            QTRY_VERIFY(a.buscar<QWidget>(QStringLiteral("cargandoTareas")));
            a.e.backend.liberar(kTareas);
            QTRY_VERIFY(!a.buscar<QWidget>(QStringLiteral("cargandoTareas")));
            QVERIFY(!ui::SnackBar::actual(&a.ventana));
        } else {
            QTRY_VERIFY(ui::SnackBar::actual(&a.ventana));
            QCOMPARE(ui::SnackBar::actual(&a.ventana)->texto(), mensaje);
            QCOMPARE(ui::SnackBar::actual(&a.ventana)->fondo(), ui::tema::color(ui::tema::rojoAviso));
            // On failure, tasks were requested only by the opening, so a failed completion
            // triggers no reload.
            QCOMPARE(a.e.backend.peticionesA(kTareas).size(), 1);
            ui::SnackBar::actual(&a.ventana)->cerrar();
        }
        // The completion body is checked only when online. It is compared as parsed JSON, so key
        // order and spacing do not matter.
        if (!offline)
            QCOMPARE(net::parsear(a.e.backend.peticionesA(kCompletar).first().cuerpo),
                     net::parsear(QByteArray(R"({"tarea_id":"T1"})")));
        // Releases the tasks route in the failure branches, where nothing else released it.
        a.e.backend.liberar(kTareas);
    }

    // A second tap while the completion runs sends nothing.
    void dobleToqueUnaVez()
    {
        Agenda a;
        a.e.backend.responderJson(kTareas, lista({tarea("T1", "2025-03-07"), tarea("T2", "2025-03-07")}));
        a.e.backend.responderJson(kCompletar, R"({"resultado":0,"mensaje":"x"})");
        a.abrir();
        QVERIFY(a.cargada());
        a.pulsar(QStringLiteral("vistaTareas"));
        // Holding the completion answer keeps the first completion running while the second tap
        // lands on the same row.
        a.e.backend.retener(kCompletar);
        a.pulsarCirculo(0);
        QTRY_COMPARE(a.e.backend.peticionesA(kCompletar).size(), 1);
        a.pulsarCirculo(0);
        // The other task stays usable.
        QCOMPARE(a.filas(QStringLiteral("vistaTareasPrincipal")), 2);
        a.pulsarCirculo(1);
        QTRY_COMPARE(a.e.backend.peticionesA(kCompletar).size(), 2);
        a.e.backend.liberar(kCompletar);
        // Once the held answer is delivered and the client is idle, the count is still 2, so the
        // second tap on T1 was neither sent nor queued. The second request is T2's.
        QVERIFY(a.e.backend.esperarEntregas(kCompletar));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(a.e.backend.peticionesA(kCompletar).size(), 2);
        QCOMPARE(net::parsear(a.e.backend.peticionesA(kCompletar).at(1).cuerpo),
                 net::parsear(QByteArray(R"({"tarea_id":"T2"})")));
    }

    // Space on the focused task completes it; the reload of the month's tasks keeps the list's
    // focus, its current row and its scroll position, as does paging away and back.
    void conservaFilaYDesplazamiento_data()
    {
        QTest::addColumn<bool>("completar");
        QTest::newRow("completar con Espacio") << true;
        QTest::newRow("mes siguiente y anterior") << false;
    }

    void conservaFilaYDesplazamiento()
    {
        QFETCH(bool, completar);
        Agenda a;
        Json l = Json::array();
        // Thirty tasks with zero-padded ids, T00 to T29, on today's date. This makes the list long
        // enough to scroll, and twelve Down presses from the first row land on "Tarea T12".
        for (int i = 0; i < 30; ++i)
            l.push_back(
                tarea(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), "2025-03-07"));
        a.e.backend.responderJson(kTareas, net::serializar(l));
        a.e.backend.responderJson(kCompletar, R"({"resultado":1})");
        a.abrir();
        QVERIFY(a.cargada());
        a.pulsar(QStringLiteral("vistaTareas"));
        QListView* v = a.lista(QStringLiteral("vistaTareasPrincipal"));
        QVERIFY(v);
        v->setFocus();
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(v, Qt::Key_Down);
        const QString actual = textoFila(v, v->currentIndex().row());
        QCOMPARE(actual, QStringLiteral("Tarea T12"));
        const int posicion = v->verticalScrollBar()->value();
        // A non-zero scroll position is required, so the later equality shows the position was
        // kept and not reset to the top.
        QVERIFY(posicion > 0);
        if (completar) {
            QTest::keyClick(v, Qt::Key_Space);
            // Two tasks requests means the opening load plus the reload that followed the
            // completion.
            QTRY_COMPARE(a.e.backend.peticionesA(kTareas).size(), 2);
            QCOMPARE(net::parsear(a.e.backend.peticionesA(kCompletar).first().cuerpo),
                     net::parsear(QByteArray(R"({"tarea_id":"T12"})")));
        } else {
            // April's late answer is dropped; March's comes back with the same rows.
            a.e.backend.retener(kTareas);
            a.e.backend.retener(kAgenda);
            a.pulsar(QStringLiteral("mesSiguiente"));
            a.pulsar(QStringLiteral("mesAnterior"));
            // Three tasks requests, the opening, April's and March's again, confirm that both
            // paging loads were sent before their answers are released.
            QTRY_COMPARE(a.e.backend.peticionesA(kTareas).size(), 3);
            a.e.backend.liberar(kTareas);
            a.e.backend.liberar(kAgenda);
        }
        QVERIFY(a.e.backend.esperarEntregas(kTareas) && esperarClienteLibre());
        QTRY_VERIFY(!a.buscar<QWidget>(QStringLiteral("cargandoTareas")));
        // The same QListView pointer shows the list widget was kept across the reload, not
        // rebuilt.
        QCOMPARE(a.lista(QStringLiteral("vistaTareasPrincipal")), v);
        QCOMPARE(textoFila(v, v->currentIndex().row()), actual);
        QCOMPARE(v->verticalScrollBar()->value(), posicion);
        // Keeping focus is required only in the completion case.
        if (completar)
            QVERIFY(v->hasFocus());
    }

    // A reply that cannot be read fails its call deep inside the service: the load still ends, the
    // month's tasks and the reports lose their spinners, and the service's console line is written.
    void cargasIlegibles_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("vacio");
        QTest::newRow("tareas") << kTareas << "Exception fetching agenda tasks: "
                                << "vistaTareas"
                                << "cargandoTareas"
                                << "Sin tareas para hoy";
        QTest::newRow("reportes") << kReportes << "Error conexión reportes: "
                                  << "vistaReportes"
                                  << "cargandoReportes"
                                  << "No se encontraron registros";
    }

    void cargasIlegibles()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, linea);
        QFETCH(QString, vista);
        QFETCH(QString, spinner);
        QFETCH(QString, vacio);
        Agenda a;
        // The route answers text that is not JSON; every other route keeps the fixture's empty
        // answers.
        a.e.backend.responderJson(ruta, "no es JSON");
        // The capture starts before abrir, so it records the console lines written while the
        // opening loads fail.
        ConsolaCapturada consola;
        a.abrir();
        QVERIFY(a.e.backend.esperarEntregas(ruta) && esperarClienteLibre());
        QTRY_VERIFY(!seCarga(a.pantalla));
        a.pulsar(vista);
        QVERIFY(!a.buscar<QWidget>(spinner));
        QCOMPARE(a.textoVacio(), vacio);
        const QStringList lineas = consola.lineas();
        // The prefix match allows the error detail after the expected start. On failure, all
        // captured lines are printed joined by "|".
        QVERIFY2(std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) { return l.startsWith(linea); }),
                 qPrintable(lineas.join(QLatin1Char('|'))));
    }

    void anchos_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("esAncho");
        // 799 and 800 straddle the width at which the wide layout starts.
        QTest::newRow("799") << 799 << false;
        QTest::newRow("800") << 800 << true;
    }

    // Wide from 800; the narrow layout holds the lists in the sheet (0.4 high) and, in "Reportes",
    // shows two chips in place of the calendar.
    void anchos()
    {
        QFETCH(int, ancho);
        QFETCH(bool, esAncho);
        Agenda a(ancho);
        a.e.backend.responderJson(kReportes, lista({reporte("R1", "entrega"), reporte("R2", "auditoria")}));
        a.abrir();
        QVERIFY(a.cargada());
        QCOMPARE(a.pantalla->esAncho(), esAncho);
        QCOMPARE(a.pantalla->hoja() != nullptr, !esAncho);
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloVista")) != nullptr, esAncho);
        if (esAncho) {
            // The wide layout has no sheet, shows the view title and a 320-wide sidebar; nothing
            // below applies to it.
            QCOMPARE(a.buscar<QWidget>(QStringLiteral("barraLateral"))->width(), 320);
            return;
        }
        ui::HojaArrastrable* hoja = a.pantalla->hoja();
        // The sheet opens at 0.4 of the screen height, rounded: a screen 1000 high gives 400.
        QCOMPARE(hoja->height(), qRound(a.pantalla->height() * 0.4));
        a.pulsar(QStringLiteral("vistaReportes"));
        QVERIFY(!a.pantalla->findChild<ui::CuadriculaMes*>()->isVisibleTo(&a.ventana));
        QVERIFY(a.boton(QStringLiteral("chipEntregas"))->isChecked());
        QCOMPARE(a.filas(QStringLiteral("vistaReportesPrincipal")), 1);
        a.pulsar(QStringLiteral("chipAuditoria"));
        QCOMPARE(a.categoriaMarcada(), 1);
        QCOMPARE(a.buscar<QLabel>(QStringLiteral("tituloReportes"))->text(), QStringLiteral("Auditoría"));
        // The two chips share the row within one pixel, which allows for rounding when the width
        // is split.
        QVERIFY(qAbs(a.boton(QStringLiteral("chipEntregas"))->width() -
                     a.boton(QStringLiteral("chipAuditoria"))->width()) <= 1);
        // Scrolling the list on opens the sheet first; back at the list's top, scrolling back
        // closes it.
        auto* lista = a.buscar<QAbstractScrollArea>(QStringLiteral("vistaReportesPrincipal"));
        QVERIFY(lista);
        // Sends a synthetic wheel event to the list's viewport: a negative delta scrolls the
        // content down, and each step of 120 is one notch.
        const auto rueda = [&](int delta) {
            QWheelEvent e(QPointF(20, 20), lista->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(lista->viewport(), &e);
        };
        rueda(-120);
        QVERIFY(hoja->fraccion() > 0.4);
        // The list stays at its top because the first scroll goes to opening the sheet.
        QCOMPARE(lista->verticalScrollBar()->value(), 0);
        rueda(120);
        rueda(120);
        QVERIFY(hoja->fraccion() < 0.4);
        // The sheet goes from 0.3 to 0.9 of the screen.
        hoja->setFraccion(2.0);
        QCOMPARE(hoja->fraccion(), 0.9);
        hoja->setFraccion(0.0);
        QCOMPARE(hoja->fraccion(), 0.3);
    }

    // The detail opens over the agenda with the row's map: a box 1200 wide (40 from each side) or
    // 0.95 of the window (20 from each side), 0.9 high; Esc closes it.
    void dialogoDetalle_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("anchoCaja");
        // At 1280 the box reaches 1200 with 40 on each side; at 1200 it is 1120, still 40 on each
        // side; at 600 it is 560, 20 on each side.
        QTest::newRow("fila, 1280") << 1280 << 1200;
        QTest::newRow("fila, 1200") << 1200 << 1120;
        QTest::newRow("tarjeta, 600") << 600 << 560;
    }

    void dialogoDetalle()
    {
        QFETCH(int, ancho);
        QFETCH(int, anchoCaja);
        Agenda a(ancho);
        a.responderDetalle();
        a.e.backend.responderJson(kAgenda, lista({evento("2025-03-07T10:00:00", "Costura", "AC", "P-009")}));
        a.abrir();
        QVERIFY(a.cargada());
        QTRY_COMPARE(a.filas(QStringLiteral("vistaAgendaPrincipal")), 1);
        QVERIFY(pulsarFila(a.lista(QStringLiteral("vistaAgendaPrincipal")), 0));
        QTRY_COMPARE(a.nav->cantidadRutas(), 2);
        auto* detalle = a.buscar<DetalleProduccionScreen>();
        QVERIFY(detalle);
        QCOMPARE(detalle->produccion().id, QStringLiteral("P-009"));
        QCOMPARE(detalle->produccion().nombre, QStringLiteral("POLO PIQUE"));
        QCOMPARE(detalle->produccion().cliente, std::optional(QStringLiteral("Textil Andina")));
        // An agenda event carries no month, so the opened production's month is empty, unlike a
        // report's (see mapaReporte).
        QVERIFY(!detalle->produccion().mes);
        // Sizes are read only after the navigation animation ends, when the box has its final
        // geometry.
        QVERIFY(esperarAnimaciones(a.nav));
        QWidget* caja = a.buscar<QWidget>(QStringLiteral("cajaDetalle"));
        QCOMPARE(caja->width(), anchoCaja);
        QCOMPARE(caja->height(), 720);
        // The box is centred: at 1280 its left edge is (1280 - 1200) / 2 = 40.
        QCOMPARE(caja->x(), (ancho - anchoCaja) / 2);
        // Escape goes to the focused widget, or to the box when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : caja, Qt::Key_Escape);
        QTRY_COMPARE(a.nav->cantidadRutas(), 1);
        QVERIFY(esperarClienteLibre());
    }

    void mapaReporte()
    {
        ReporteEntregaModel r;
        r.id = QStringLiteral("P-3");
        r.modelo = QStringLiteral("Casaca");
        r.cliente = QStringLiteral("Cliente");
        r.mesProduccion = QStringLiteral("Marzo 2025");
        const ProduccionAbierta m = agenda::mapaReporte(r);
        // The report's month is carried over to the map, and its four fields make up the whole
        // expected value.
        QVERIFY(m == ProduccionAbierta({.id = QStringLiteral("P-3"),
                                        .nombre = QStringLiteral("Casaca"),
                                        .cliente = QStringLiteral("Cliente"),
                                        .mes = QStringLiteral("Marzo 2025")}));
    }

    void franjas_data()
    {
        QTest::addColumn<int>("prioridad");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QColor>("color");
        // Priority 0 still has a stripe, a transparent one; 1 is red and 2 orange; 3 and 4 have
        // none.
        QTest::newRow("0") << 0 << true << QColor(Qt::transparent);
        QTest::newRow("1") << 1 << true << ui::tema::color(0xFFF44336);
        QTest::newRow("2") << 2 << true << ui::tema::color(0xFFFF9800);
        QTest::newRow("3") << 3 << false << QColor();
        QTest::newRow("4") << 4 << false << QColor();
    }

    void franjas()
    {
        QFETCH(int, prioridad);
        QFETCH(bool, hay);
        QFETCH(QColor, color);
        const auto f = agenda::colorFranja(prioridad);
        QCOMPARE(f.has_value(), hay);
        if (hay)
            QCOMPARE(f->rgba(), color.rgba());
    }

    void fechasDeReporte()
    {
        // The day is zero-padded ("09") and the month is spelled out in Spanish; an empty date
        // gives "--".
        QCOMPARE(agenda::fechaReporte(QStringLiteral("2025-03-09 21:00:00.000")), QStringLiteral("09 marzo 2025"));
        QCOMPARE(agenda::fechaReporte(QString()), QStringLiteral("--"));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(CalendarioTest)
#include "calendario_test.moc"
