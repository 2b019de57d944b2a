// The agenda's report list (1,000 and 10,000 reports): the view shown, the switch to "Reportes"
// and back to "Agenda" until the client is idle (with accessibility off and on), a click and a
// keystroke, and the heap the list holds. The notes sheet (1,000 and 10,000 tasks): its first
// screen painted, the longest stall while the rest is measured, a Down key, a circle's click and
// the heap.
#include "bench_comun.h"
#include "espera.h"

#include "models/produccion_tarea_model.h"
#include "net/json.h"
#include "screens/calendario_screen.h"
#include "services/api_config_service.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// Builds n report objects with ids OP-10000 upward. Clients cycle through the five names by i % 5.
// For 1,000 reports, i % 3 == 2 makes 333 audits and 667 deliveries.
QByteArray reportes(int n)
{
    static const char* clientes[] = {"Textil Andina", "Modas Lima", "Polo Norte SAC", "Confecciones Sur",
                                     "Gamarra Export"};
    Json l = Json::array();
    for (int i = 0; i < n; ++i) {
        Json o = Json::object();
        o["id"] = QStringLiteral("OP-%1").arg(10000 + i).toStdString();
        o["modelo"] = QStringLiteral("Modelo %1").arg(i).toStdString();
        o["cliente"] = clientes[i % 5];
        o["mes_produccion"] = "Marzo 2025";
        // Every ninth report, starting with i = 0, has an empty delivery date.
        o["fecha_entrega"] = i % 9 == 0 ? "" : "2025-03-09T21:00:00";
        // Two in three are deliveries: the default category shows most of the list.
        o["tipo"] = i % 3 == 2 ? "auditoria" : "entrega";
        l.push_back(std::move(o));
    }
    return net::serializar(l);
}

// Every fourth title (i = 0, 4, 8…) gets the longer text. Notes go on every third task and are
// null otherwise. Priority cycles 0 to 3, every fifth task is completed, and only even tasks carry
// a due date; odd ones lack the key.
QByteArray tareas(int n)
{
    Json l = Json::array();
    for (int i = 0; i < n; ++i) {
        Json o = Json::object();
        o["id"] = QStringLiteral("T%1").arg(i).toStdString();
        std::string titulo = QStringLiteral("Tarea %1").arg(i).toStdString();
        if (i % 4 == 0)
            titulo += " con un título más largo que ocupa dos líneas";
        o["titulo"] = titulo;
        if (i % 3 == 0)
            o["nota_adicional"] = "Revisar con el cliente";
        else
            o["nota_adicional"] = nullptr;
        o["prioridad"] = i % 4;
        o["completada"] = i % 5 == 0 ? "S" : "N";
        if (i % 2 == 0)
            o["fecha_vencimiento"] = "2025-03-20";
        l.push_back(std::move(o));
    }
    return net::serializar(l);
}

// Runs the event loop until nothing is left to do, then paints the window.
void hastaLibre(QWidget& ventana)
{
    // Several rounds are run because handling events and deferred deletions can post further
    // events.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // repaint paints at once, so the cost of the paint falls inside whatever the caller is timing.
    ventana.repaint();
    QCoreApplication::processEvents();
}

// A screen reader's walk over what the window shows: the accessible tree two levels deep.
int leerArbol(QWidget& ventana)
{
    int n = 0;
    QAccessibleInterface* raiz = QAccessible::queryAccessibleInterface(&ventana);
    // Visits at most 12 levels and at most 200 children per node, reading each node's name as a
    // reader would. n counts the nodes visited.
    std::function<void(QAccessibleInterface*, int)> andar = [&](QAccessibleInterface* i, int nivel) {
        if (!i || nivel > 12)
            return;
        ++n;
        (void)i->text(QAccessible::Name);
        const int hijos = qMin(i->childCount(), 200);
        for (int k = 0; k < hijos; ++k)
            andar(i->child(k), nivel + 1);
    };
    andar(raiz, 0);
    return n;
}

// One Down key in the focused list, until idle (ms).
double abajo(QListView* vista, QWidget& ventana)
{
    // Focus is given and the window settled before the clock starts, so the focus change is not
    // timed.
    vista->setFocus();
    hastaLibre(ventana);
    QElapsedTimer t;
    t.start();
    QTest::keyClick(vista, Qt::Key_Down);
    hastaLibre(ventana);
    return ms(t.nsecsElapsed());
}

QAbstractButton* boton(QWidget& ventana, const char* nombre)
{
    // Looks the button up by object name anywhere under the window.
    return ventana.findChild<QAbstractButton*>(QString::fromLatin1(nombre));
}

double cambiar(QWidget& ventana, const char* vista, bool accesible)
{
    QElapsedTimer t;
    t.start();
    // The time covers the click, the settling and, when accessibility is on, one full tree walk.
    QTest::mouseClick(boton(ventana, vista), Qt::LeftButton);
    hastaLibre(ventana);
    if (accesible)
        leerArbol(ventana);
    return ms(t.nsecsElapsed());
}

void medirReportes(int n)
{
    const QByteArray bytes = reportes(n);
    std::printf("\nAgenda, %d reports (%.1f MB of JSON)\n", n, static_cast<double>(bytes.size()) / (1024.0 * 1024.0));
    // The best of five raw parses is the baseline the later timings are divided by; the volatile
    // result keeps the parse from being skipped.
    const double parse = mejorDe(5, [&] {
        volatile auto s = Json::parse(bytes.constBegin(), bytes.constEnd()).size();
        (void)s;
    });
    std::printf("  nlohmann parse                 %8.1f ms\n", parse);
    Servidor servidor;
    // The other two routes the screen asks for answer with empty lists, so only the reports carry
    // data.
    servidor.responderJson(QStringLiteral("produccion/agenda/"), "[]");
    servidor.responderJson(QStringLiteral("produccion/tareas/agenda/"), "[]");
    servidor.responderJson(QStringLiteral("reportes/entrega-auditoria/"), bytes);
    QWidget ventana;
    ui::Navigator* nav = montar(servidor, ventana);
    if (!QTest::qWaitForWindowExposed(&ventana))
        std::printf("  (window not exposed)\n");
    hastaLibre(ventana);
    // The heap baseline is taken with the window idle and before the screen exists, so later
    // differences are the screen's.
    const double antes = heapMb();
    QElapsedTimer reloj;
    reloj.start();
    // The printed load time is cargados minus servidor.enviado, both read on this clock.
    servidor.reloj = &reloj;
    servidor.soloRuta = QStringLiteral("reportes/entrega-auditoria/");
    auto* pantalla = new CalendarioScreen;
    nav->pushAndRemoveAll(pantalla);
    while (!clienteLibre())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    hastaLibre(ventana);
    const qint64 cargados = reloj.nsecsElapsed();
    servidor.reloj = nullptr;
    std::printf("  list shown (reply to painted)  %8.1f ms  (%.2f x parse; includes the loopback transfer)\n",
                ms(cargados - servidor.enviado), ms(cargados - servidor.enviado) / parse);
    // The clock is already detached here; this wait only keeps late work out of the switch timings
    // below.
    while (!clienteLibre())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    hastaLibre(ventana);

    // Runs the same measurements first with accessibility off, then on.
    for (const bool accesible : {false, true}) {
        QAccessible::setActive(accesible);
        const double ida = cambiar(ventana, "vistaReportes", accesible);
        // Switches to audits and back to deliveries, so the total is halved to give one click.
        const double categoria = [&] {
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(boton(ventana, "menuAuditoria"), Qt::LeftButton);
            hastaLibre(ventana);
            QTest::mouseClick(boton(ventana, "menuEntregas"), Qt::LeftButton);
            hastaLibre(ventana);
            return ms(t.nsecsElapsed()) / 2;
        }();
        // -1 marks a missing list, and its line is then not printed.
        double tecla = -1;
        if (auto* vista = ventana.findChild<QListView*>(QStringLiteral("vistaReportesPrincipal")))
            tecla = abajo(vista, ventana);
        // Heap is read while "Reportes" is still shown, before switching back.
        const double memoria = heapMb() - antes;
        const int widgets = static_cast<int>(ventana.findChildren<QWidget*>().size());
        const double vuelta = cambiar(ventana, "vistaAgenda", accesible);
        const char* a = accesible ? "on " : "off";
        std::printf("  accessibility %s: to \"Reportes\" %8.1f ms, back to \"Agenda\" %7.1f ms\n", a, ida, vuelta);
        std::printf("    category click               %8.1f ms\n", categoria);
        if (tecla >= 0)
            std::printf("    one Down key in the list     %8.1f ms\n", tecla);
        std::printf("    heap held by the screen      %8.1f MB  (%d widgets in the window)\n", memoria, widgets);
    }
    // Accessibility is left off so the notes runs start without it.
    QAccessible::setActive(false);
    desmontar(ventana);
}

// Times the first paint of a widget that shows rows: the paint is run inside the filter so that
// its end is known.
class PrimeraPintura : public QObject {
public:
    PrimeraPintura(QListView* vista, QElapsedTimer& reloj) : vista_(vista), reloj_(reloj)
    {
        // The filter sits on the viewport, where the list's paint events arrive.
        vista->viewport()->installEventFilter(this);
    }
    qint64 fin = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Paints are passed through while the model has no rows and once the first paint with rows
        // has been timed.
        if (e->type() != QEvent::Paint || fin >= 0 || vista_->model()->rowCount() == 0)
            return false;
        // The filter is removed before resending, so sendEvent does not re-enter it. Because the
        // paint runs synchronously, fin marks its end. Returning true keeps the original event
        // from painting a second time.
        o->removeEventFilter(this);
        QCoreApplication::sendEvent(o, e);
        fin = reloj_.nsecsElapsed();
        return true;
    }

private:
    QListView* vista_;
    QElapsedTimer& reloj_;
};

// The longest the event loop went without serving a 1-ms timer, until hecho() (ms).
template <typename F> double peorEspera(F&& hecho, int limiteMs = 20000)
{
    // Each tick of the 1-ms timer records the gap since the previous tick, and peor keeps the
    // largest. The first gap counts from the start. The loop stops when hecho() is true or
    // limiteMs has passed.
    QElapsedTimer reloj;
    reloj.start();
    qint64 anterior = reloj.nsecsElapsed(), peor = 0;
    QTimer pulso;
    pulso.setTimerType(Qt::PreciseTimer);
    pulso.setInterval(1);
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.nsecsElapsed();
        peor = std::max(peor, ahora - anterior);
        anterior = ahora;
    });
    pulso.start();
    while (!hecho() && reloj.elapsed() < limiteMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return ms(peor);
}

void medirNotas(int n)
{
    const QByteArray bytes = tareas(n);
    std::printf("\nNotes sheet, %d tasks (%.1f MB of JSON)\n", n,
                static_cast<double>(bytes.size()) / (1024.0 * 1024.0));
    const double parse = mejorDe(5, [&] {
        volatile auto s = Json::parse(bytes.constBegin(), bytes.constEnd()).size();
        (void)s;
    });
    // Adds the conversion into ProduccionTareaModel records to the parse, so the ratio printed
    // below is the cost of that conversion.
    const double registros = mejorDe(5, [&] {
        volatile auto s = net::lista<ProduccionTareaModel>(net::parsear(bytes)).size();
        (void)s;
    });
    std::printf("  nlohmann parse                 %8.1f ms\n", parse);
    std::printf("  parse + records                %8.1f ms  (%.2f x parse)\n", registros, registros / parse);
    Servidor servidor;
    servidor.responderJson(QStringLiteral("produccion/tareas/listado/"), bytes);
    // The completion route gets a fixed reply so the circle click later has an answer.
    servidor.responderJson(QStringLiteral("produccion/tareas/completar/"), R"({"resultado":0})");
    QWidget ventana;
    ui::Navigator* nav = montar(servidor, ventana);
    if (!QTest::qWaitForWindowExposed(&ventana))
        std::printf("  (window not exposed)\n");
    // A plain label stands under the sheet, so no other screen loads data during the run.
    nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
    hastaLibre(ventana);
    const double antes = heapMb();
    // The sheet slides in first, its listing held back, so that only the list's work is timed.
    const QString listado = QStringLiteral("produccion/tareas/listado/");
    // The listing is held while the sheet opens. The loop waits until its request has arrived,
    // then 600 ms lets the slide-in finish.
    servidor.retener(listado);
    auto* hoja = new TareasSideSheet(QStringLiteral("OP-1"), false);
    nav->showSideSheet(hoja);
    while (servidor.peticionesA(listado).isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(600);
    hastaLibre(ventana);
    auto* vista = hoja->findChild<QListView*>(QStringLiteral("listaTareas"));
    QElapsedTimer reloj;
    reloj.start();
    // The filter is installed before the listing is released, so the first paint with rows cannot
    // be missed.
    PrimeraPintura primera(vista, reloj);
    servidor.liberar(listado);
    // enviado is set to the moment of release on this clock, and every printed time below counts
    // from it.
    servidor.enviado = reloj.nsecsElapsed();
    while (!clienteLibre())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 llena = reloj.nsecsElapsed();
    // Waits up to 20 s for the filter to record the first paint with rows.
    while (primera.fin < 0 && reloj.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    std::printf("  reply sent -> records -> list filled %6.1f ms\n", ms(llena - servidor.enviado));
    std::printf("  first screen painted (from the reply) %5.1f ms\n", ms(primera.fin - servidor.enviado));
    // The rest of the rows measured while the loop keeps serving.
    const QModelIndex ultima = vista->model()->index(vista->model()->rowCount() - 1, 0);
    // The loop ends once the last row has a valid visual rectangle, that is, once the layout has
    // reached it.
    const double espera = peorEspera([&] { return vista->visualRect(ultima).isValid(); });
    std::printf("  all rows measured after        %8.1f ms  (longest stall meanwhile %.1f ms)\n",
                ms(reloj.nsecsElapsed() - primera.fin), espera);
    hastaLibre(ventana);
    std::printf("  one Down key in the list       %8.1f ms\n", abajo(vista, ventana));
    {
        QElapsedTimer t;
        // A click on the second task's circle: the completion starts, the row shows it.
        const QRect r = vista->visualRect(vista->model()->index(1, 0));
        t.start();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.top() + 20));
        hastaLibre(ventana);
        std::printf("  click on a completion circle   %8.1f ms\n", ms(t.nsecsElapsed()));
    }
    // The heap difference covers everything added since antes, the sheet and its rows included.
    std::printf("  heap held by the sheet         %8.1f MB  (%d widgets in the window)\n", heapMb() - antes,
                static_cast<int>(ventana.findChildren<QWidget*>().size()));
    desmontar(ventana);
}

} // namespace

void medirAgenda()
{
    // Each size builds its own server and window, so one run's state does not carry into the next.
    for (int n : {1000, 10000})
        medirReportes(n);
    for (int n : {1000, 10000})
        medirNotas(n);
}

} // namespace bench
