// Feeds the production list 1,000 and 10,000 orders from JSON bytes served on loopback and prints
// what each step costs: the bare parse, the records, the list filled and painted, one search
// keystroke, one selection and the heap the list holds. Run by scripts/bench.sh.
#include "bench_comun.h"

#include "models/produccion_lista_model.h"
#include "net/json.h"
#include "screens/produccion_screen.h"
#include "services/api_config_service.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "ui/tema/tema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

using namespace bench;

// A fixed JSON array of n orders, every field cycling with the index. For i = 13 it gives id
// "OP-00014", modelo "Pantalon Cargo 113", cliente "Confecciones Sur", mes "Febrero 2024", and
// start date "2024-02-14T13:13:00.000481Z".
QByteArray ordenes(int n, bool largos = false)
{
    static const char* modelos[] = {"Polo Pique",  "Casaca Denim",  "Camisa Oxford", "Pantalon Cargo",
                                    "Short Playa", "Vestido Lino",  "Polera Hoodie", "Chompa Alpaca",
                                    "Blusa Seda",  "Buzo Deportivo"};
    static const char* clientes[] = {"Textil Andina", "Modas Lima", "Polo Norte SAC", "Confecciones Sur",
                                     "Gamarra Export"};
    static const char* etapas[] = {"Corte",      "Confección",         "Bordado",
                                   "Lavandería", "Control de calidad", "Despacho y entrega"};
    static const char* meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    Json l = Json::array();
    for (int i = 0; i < n; ++i) {
        Json o = Json::object();
        char id[16];
        std::snprintf(id, sizeof id, "OP-%05d", i + 1);
        o["id"] = id;
        o["modelo"] = std::string(modelos[i % 10]) + " " + std::to_string(100 + i % 900);
        o["cliente"] = clientes[i % 5];
        const int mes = i % 12, anio = 2023 + (i / 12) % 3;
        o["mes_produccion"] = std::string(meses[mes]) + " " + std::to_string(anio);
        char fecha[40];
        // Three shapes of start date: null every 7th order, a plain date every 3rd of the rest,
        // and otherwise a full timestamp with microseconds. Order 0 is null.
        if (i % 7 == 0)
            o["fecha_inicio"] = nullptr;
        else {
            if (i % 3 == 0)
                std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d", anio, mes + 1, 1 + i % 28);
            else
                std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02dT%02d:%02d:00.%06dZ", anio, mes + 1, 1 + i % 28,
                              i % 24, i % 60, (i * 37) % 1000000);
            o["fecha_inicio"] = fecha;
        }
        o["etapa_actual"] = etapas[i % 6];
        // Only the capture asks for long texts: row 1 gets a long stage and row 2 a 500-character
        // model.
        if (largos && i == 1)
            o["etapa_actual"] = "Control de calidad final con revisión de costuras, botones y etiquetas";
        if (largos && i == 2)
            o["modelo"] = std::string(500, 'M');
        l.push_back(std::move(o));
    }
    return net::serializar(l);
}

// The list's reply on the server and the window, shown.
ui::Navigator* montar(Servidor& servidor, const QByteArray& lista, QWidget& ventana)
{
    servidor.responderJson(QStringLiteral("produccion/"), lista);
    return bench::montar(servidor, ventana);
}

// Times the parse and the records apart from the screen, then the screen on a shown window fed by
// the loopback server.
void medir(int n)
{
    const QByteArray bytes = ordenes(n);
    std::printf("\n%d orders (%.1f MB of JSON)\n", n, static_cast<double>(bytes.size()) / (1024.0 * 1024.0));

    // The best of five runs. The volatile store keeps the parse from being optimised away.
    const double parse = mejorDe(5, [&] {
        volatile auto s = Json::parse(bytes.constBegin(), bytes.constEnd()).size();
        (void)s;
    });
    const double registros = mejorDe(5, [&] {
        volatile auto s = net::lista<ProduccionLista>(net::parsear(bytes)).size();
        (void)s;
    });
    std::printf("  nlohmann parse                 %8.1f ms\n", parse);
    // A parse of 40 ms and records at 60 ms print as 1.50 x.
    std::printf("  parse + records                %8.1f ms  (%.2f x parse)\n", registros, registros / parse);

    Servidor servidor;
    QWidget ventana;
    ui::Navigator* nav = montar(servidor, bytes, ventana);
    if (!QTest::qWaitForWindowExposed(&ventana))
        std::printf("  (window not exposed)\n");
    QCoreApplication::processEvents();
    // The heap baseline, taken with the window shown but before the screen is pushed, so the
    // difference measured later is what the screen adds.
    const double antes = heapMb();

    QElapsedTimer reloj;
    reloj.start();
    // From here on, the server notes the time at which each reply goes out.
    servidor.reloj = &reloj;
    nav->pushAndRemoveAll(new ProduccionScreen);
    QListView* vista = nullptr;
    // Spins until the screen has built its list view.
    while (!(vista = ventana.findChild<QListView*>(QStringLiteral("listaProduccion"))))
        QCoreApplication::processEvents();
    auto* fuente = vista->model();
    qint64 llenado = -1;
    QObject::connect(fuente, &QAbstractItemModel::modelReset, [&] { llenado = reloj.nsecsElapsed(); });
    // Waits both for the model reset and for the view to be visible, at most 5 ms per pass of
    // events.
    while (llenado < 0 || vista->isHidden())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QWidget* columna = ventana.findChild<QWidget*>(QStringLiteral("columnaProduccion"));
    // repaint paints at once, so the time at pintado includes one full paint of the column.
    columna->repaint();
    const qint64 pintado = reloj.nsecsElapsed();
    std::printf("  reply sent -> records -> list filled %6.1f ms\n", ms(llenado - servidor.enviado));
    std::printf("  first paint of the column      %8.1f ms\n", ms(pintado - llenado));
    const double mostrada = ms(pintado - servidor.enviado);
    std::printf("  list shown (reply to painted)  %8.1f ms  (%.2f x parse; includes the loopback transfer)\n", mostrada,
                mostrada / parse);
    std::printf("  rows in the list               %8d\n", vista->model()->rowCount());

    // One search: each keystroke filters and repaints.
    auto* campo = ventana.findChild<QLineEdit*>(QStringLiteral("buscarProduccion"));
    double peor = 0;
    QString pasos;
    // Each of the four keystrokes is timed with its filtering and its repaint. The worst is
    // printed, then each in turn.
    for (const QChar c : QStringLiteral("polo")) {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(campo, c.toLatin1());
        QCoreApplication::processEvents();
        columna->repaint();
        const double d = ms(t.nsecsElapsed());
        peor = std::max(peor, d);
        pasos += QString::number(d, 'f', 1) + QLatin1Char(' ');
    }
    std::printf("  search keystrokes \"polo\"       %8.1f ms worst  (each: %s; %d rows left)\n", peor,
                qPrintable(pasos.trimmed()), vista->model()->rowCount());
    {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        columna->repaint();
        std::printf("  one backspace                  %8.1f ms\n", ms(t.nsecsElapsed()));
    }
    // Clearing the field brings back the full list before the selection.
    campo->clear();
    QCoreApplication::processEvents();

    // One selection: a click on the third row, the list repainted (the detail pane starts too).
    {
        const QRect r = vista->visualRect(vista->model()->index(2, 0));
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        columna->repaint();
        std::printf("  select a row (with the detail) %8.1f ms\n", ms(t.nsecsElapsed()));
    }
    {
        // The height of row 4 sets the step, eight rows: a 40 px row scrolls by 320 px. The view
        // first scrolls to the middle, so that the step has room to move.
        const QRect r = vista->visualRect(vista->model()->index(4, 0));
        vista->scrollTo(vista->model()->index(n / 2, 0));
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->value() + r.height() * 8);
        columna->repaint();
        std::printf("  scroll by eight rows           %8.1f ms\n", ms(t.nsecsElapsed()));
    }
    // Taken after every interaction. 2 MB over 1000 orders prints as about 2097 bytes per row.
    const double despues = heapMb();
    std::printf("  heap held by the screen        %8.1f MB  (%.0f bytes per row)\n", despues - antes,
                (despues - antes) * 1024 * 1024 / n);
    std::printf("  widgets in the window          %8d\n", static_cast<int>(ventana.findChildren<QWidget*>().size()));
    // The timer is a local, so the server stops using it before teardown.
    servidor.reloj = nullptr;
    desmontar(ventana);
}

// The list with n orders, a 70-character stage and a 500-character model name, the second row
// selected, saved as a picture.
int captura(int n, const QString& archivo)
{
    // Waits until the list is visible and has rows, clicks the second row, gives the window 1.5 s,
    // and then saves a grab of the whole window.
    Servidor servidor;
    QWidget ventana;
    ui::Navigator* nav = montar(servidor, ordenes(n, true), ventana);
    nav->pushAndRemoveAll(new ProduccionScreen);
    QListView* vista = nullptr;
    while (!(vista = ventana.findChild<QListView*>(QStringLiteral("listaProduccion"))) || vista->isHidden() ||
           vista->model()->rowCount() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(vista->model()->index(1, 0)).center());
    vista->setFocus();
    QTest::qWait(1500);
    const bool ok = ventana.grab().save(archivo);
    std::printf("%s: %s\n", qPrintable(archivo), ok ? "saved" : "not saved");
    // The navigator root is cleared before the window and the server go out of scope. The exit
    // code is 0 only if the picture was saved.
    ui::Navigator::setRaiz(nullptr);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool conCaptura = argc >= 3 && qstrcmp(argv[1], "--captura") == 0;
    // The timed runs use offscreen; the capture keeps whatever platform the environment sets.
    if (!conCaptura)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    ui::tema::aplicar(app);
    ui::ToastOverlay::setDuracion(60000);
    if (conCaptura)
        return captura(5000, QString::fromLocal8Bit(argv[2]));
    std::printf("Production list benchmark (Release, offscreen)\n");
    // Both sizes run on the same application object, followed by the agenda's measures.
    for (int n : {1000, 10000})
        medir(n);
    bench::medirAgenda();
    return 0;
}
