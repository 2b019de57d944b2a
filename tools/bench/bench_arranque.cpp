// Start-up and memory of the client against a bare Qt window (scripts/bench.sh). Starts each
// program several times in turn with the probe (sonda_arranque) preloaded, under whatever
// display QT_QPA_PLATFORM / DISPLAY name, and prints the medians, their ratios, where the time
// goes before the first frame and where the memory lies at the main frame.
//   bench_arranque <probe.so> <bare window> <client> <runs> <user> <password> [<bare + stack>
//                  [<session bus with an unlocked keyring, for the start from the stored login>]]
//   bench_arranque --monticulo <heaptrack stacks of what the main frame holds>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

// The child copies the parent's environment entry by entry from this, so that it can drop and
// replace some entries before execve.
extern char** environ;

namespace {

// Monotonic time in ns, read by the child just before execve and passed as TRAMELO_SONDA_T0; the
// marks the file reports are counted from it.
qint64 ahoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Seconds and nanoseconds joined in one count: 3 s and 500 ns give 3000000500.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What one run left in the probe's output file; ok is set only by a "fin" line whose code is 0, so
// a run that never wrote one counts as failed.
struct Corrida {
    QHash<QByteArray, qint64> marcas; // ns since exec
    QHash<QByteArray, qint64> cpu;    // processor ns of the process by then
    // Keyed by every field between the leading "=" and the last one: "= rss_login_kb 81234" gives
    // key "rss_login_kb" and value 81234.
    QMap<QByteArray, qint64> valores;
    bool ok = false;
};

// Forks, and the child execs the program with the probe preloaded and extra added to its
// environment. The parent polls for the child's end, then parses the output file into a Corrida.
Corrida correr(const QByteArray& programa, const QByteArray& sonda, const QByteArray& salida,
               const QList<QByteArray>& extra)
{
    // Removes the previous run's output first, so a run that dies before writing leaves no file
    // and comes back with ok false instead of reusing old lines.
    QFile::remove(QString::fromLocal8Bit(salida));
    const pid_t pid = fork();
    if (pid == 0) {
        QList<QByteArray> entorno;
        // What extra sets replaces the inherited value.
        const auto propia = [&extra](const QByteArray& v) {
            // The key keeps its "=", so "HOME=/x" gives "HOME=" and does not match an entry such
            // as "HOMEDIR=". An entry without "=" gives an empty key, which every entry of extra
            // starts with, so it is dropped whenever extra is not empty.
            const QByteArray clave = v.left(v.indexOf('=') + 1);
            return std::any_of(extra.cbegin(), extra.cend(), [&](const QByteArray& x) { return x.startsWith(clave); });
        };
        for (char** e = environ; *e; ++e) {
            const QByteArray v(*e);
            // An inherited LD_PRELOAD and any inherited probe setting are dropped, so the parent's
            // own values never reach the child alongside the ones set below.
            if (!v.startsWith("LD_PRELOAD=") && !v.startsWith("TRAMELO_SONDA_") && !propia(v))
                entorno.append(v);
        }
        entorno.append("LD_PRELOAD=" + sonda);
        entorno.append("TRAMELO_SONDA_SALIDA=" + salida);
        entorno.append(extra);
        // Taken last, just before the pointers are built and execve runs, so the time spent
        // copying the environment is not counted in the marks.
        entorno.append("TRAMELO_SONDA_T0=" + QByteArray::number(ahoraNs()));
        // The pointers point into entorno's buffers, which stay alive until execve replaces the
        // process.
        QList<char*> envp;
        for (QByteArray& v : entorno)
            envp.append(v.data());
        envp.append(nullptr);
        // A copy, because execve's argv needs writable char pointers.
        QByteArray prog = programa;
        char* argv[] = {prog.data(), nullptr};
        execve(prog.constData(), argv, envp.data());
        // Reached only if execve fails. _exit leaves the child without running the parent's exit
        // handlers, and the run then has no output file.
        _exit(127);
    }
    Corrida c;
    // A run that hangs (no display, no back end) is stopped after 60 s.
    int estado = 0;
    // 600 polls of 100 ms give the 60 s. On the last poll the child is killed and reaped, so it
    // never lingers.
    for (int i = 0; i < 600; ++i) {
        if (waitpid(pid, &estado, WNOHANG) == pid)
            break;
        if (i == 599) {
            kill(pid, SIGKILL);
            waitpid(pid, &estado, 0);
        }
        usleep(100000);
    }
    QFile f(QString::fromLocal8Bit(salida));
    if (!f.open(QIODevice::ReadOnly))
        return c;
    // There are three line shapes: "= key… value", "fin code" and "mark ns cpu_ns". The "=" test
    // comes first, so "= key value", which has three fields, is never read as a mark.
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const QList<QByteArray> p = linea.split(' ');
        if (p.size() >= 3 && p[0] == "=")
            c.valores.insert(p.mid(1, p.size() - 2).join(' '), p.last().toLongLong());
        else if (p.size() == 2 && p[0] == "fin")
            c.ok = p[1] == "0";
        else if (p.size() == 3) {
            c.marcas.insert(p[0], p[1].toLongLong());
            c.cpu.insert(p[0], p[2].toLongLong());
        }
    }
    return c;
}

// Takes a copy so it can sort it. An empty list gives -1, the "no value" that cifra and razon
// print as a dash. For example {3,1,2} gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
double mediana(QList<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median over the runs of b - a in ms (a empty: since exec); -1 when a run lacks a mark.
double tramo(const QList<Corrida>& cs, const QByteArray& a, const QByteArray& b, bool cpu = false)
{
    QList<double> v;
    for (const Corrida& c : cs) {
        // The cpu flag picks the processor-time map instead of the clock map; both are keyed by
        // the same marks.
        const auto& m = cpu ? c.cpu : c.marcas;
        if (!m.contains(b) || (!a.isEmpty() && !m.contains(a)))
            continue;
        // A mark at 120000000 ns and the next at 150000000 ns give 30 ms.
        v.append(double(m.value(b) - (a.isEmpty() ? 0 : m.value(a))) / 1e6);
    }
    return v.size() == cs.size() ? mediana(v) : -1;
}

// A run without the key counts as 0, because QMap::value returns 0 for a missing key. It pulls the
// median down instead of being skipped. An empty list gives -1.
double valor(const QList<Corrida>& cs, const QByteArray& clave)
{
    QList<double> v;
    for (const Corrida& c : cs)
        v.append(double(c.valores.value(clave)));
    return mediana(v);
}

// Any negative value prints as a dash. An empty unit adds no space, and 12.345 with "ms" gives
// "12.3 ms".
QString cifra(double v, const char* unidad, int decimales = 1)
{
    if (v < 0)
        return QStringLiteral("—");
    return QString::number(v, 'f', decimales) + (*unidad ? QLatin1Char(' ') + QLatin1String(unidad) : QString());
}

// Two decimals of a over b: 120 over 100 gives "1.20". If either side is missing, or b is 0, it
// prints a dash.
QString razon(double a, double b) { return a >= 0 && b > 0 ? QString::number(a / b, 'f', 2) : QStringLiteral("—"); }

// A table cell padded by characters, not bytes ("→" and "—" take three bytes each).
QByteArray celda(const QString& texto, int ancho, bool izquierda = false)
{
    return (izquierda ? texto.leftJustified(ancho) : texto.rightJustified(ancho)).toUtf8();
}

// One row of the main table: client, bare window, the client-to-bare ratio, the goal text as
// passed, bare+stack, and the client-to-bare+stack ratio.
void fila(const QString& medida, double cliente, double desnuda, double pila, const char* unidad, const char* meta)
{
    std::printf("| %s | %s | %s | %s | %5s | %s | %s |\n", celda(medida, 56, true).constData(),
                celda(cifra(cliente, unidad), 10).constData(), celda(cifra(desnuda, unidad), 10).constData(),
                celda(razon(cliente, desnuda), 5).constData(), meta, celda(cifra(pila, unidad), 10).constData(),
                celda(razon(cliente, pila), 5).constData());
}

// heaptrack's stacks ("frame;frame;… bytes", leaf last) by owner: the first owner in this
// order that a frame of the stack names (the general ones, widgets and the event loop, last).
int monticuloPorDueno(const char* archivo)
{
    // An unreadable file makes main exit with 1.
    QFile f(QString::fromLocal8Bit(archivo));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", archivo);
        return 1;
    }
    struct Dueno {
        const char* nombre;
        QList<QByteArray> marcas;
    };
    // The order below decides the owner, because the first entry with a match wins. A stack that
    // holds both a font frame and a widget frame counts as fonts.
    const QList<Dueno> duenos{
        {"glyph caches", {"GlyphCache", "drawCachedGlyphs", "loadGlyph", "GlyphSet"}},
        {"fonts (FreeType, HarfBuzz, fontconfig, Qt's font engines)",
         {"QFontEngine", "QFontDatabase", "QFontconfig", "QFontCache", "QTextEngine", "FT_", "hb_", "Fc"}},
        {"pixmaps and images", {"QImageData::create", "QPixmap", "QIcon"}},
        {"accessibility", {"QAccessible"}},
        {"translations", {"QTranslator"}},
        {"network", {"QNetwork", "QHttp", "QHostInfo", "QSsl"}},
        {"keychain, D-Bus, GLib objects", {"QKeychain", "QDBus", "secret_", "g_type", "g_object", "g_dbus"}},
        {"display connection (xcb)", {"QXcb", "xcb_", "XOpenDisplay", "xkb_"}},
        {"style and palettes", {"QStyle", "QFusion", "QProxyStyle", "QPalette"}},
        {"libraries and plugins loaded", {"_dl_", "dl_open", "QLibrary", "QFactoryLoader", "call_init"}},
        {"the measuring probe", {"Sonda"}},
        {"widgets and layouts", {"QWidget", "QLayout", "QAbstractButton", "QLabel", "QLineEdit"}},
        // What is left that the client's own code allocated: its models, records and texts.
        {"the client's own objects",
         {"ui::", "net::", "servicios::", "plataforma::", "config::", "agenda::", "form::", "Screen", "Sheet", "Panel",
          "Dialog", "Service", "MainNavigation", "MyApp"}},
        {"event loop (GLib)", {"g_main_context", "QEventDispatcherGlib"}},
    };
    // The sum of bytes per owner; the list is sorted by size before printing.
    QMap<QByteArray, qint64> suma;
    qint64 total = 0;
    while (!f.atEnd()) {
        const QByteArray linea = f.readLine().trimmed();
        // The byte count follows the last space. A line with no space, or one that starts with a
        // space, is skipped. "main;QWidget::show 4096" gives 4096 bytes and the frames "main" and
        // "QWidget::show".
        const qsizetype corte = linea.lastIndexOf(' ');
        if (corte <= 0)
            continue;
        const qint64 bytes = linea.mid(corte + 1).toLongLong();
        // Each frame by its function's own name, not its parameters: "f(QWidget*)" is no widget
        // code, and a coroutine resumed by the keychain's reply is not the keychain's.
        QList<QByteArray> nombres = linea.left(corte).split(';');
        for (QByteArray& nombre : nombres) {
            // This is replaced before the cut at "(", because that parenthesis would otherwise cut
            // the name short. "(anonymous namespace)::f(int)" becomes "{anonymous}::f" instead of
            // an empty name.
            nombre.replace("(anonymous namespace)", "{anonymous}");
            const qsizetype parentesis = nombre.indexOf('(');
            if (parentesis >= 0)
                nombre.truncate(parentesis);
        }
        // A stack in which no frame names any owner is counted as "other".
        QByteArray dueno = "other";
        for (const Dueno& d : duenos) {
            const auto nombra = [&](const QByteArray& nombre) {
                return std::any_of(d.marcas.cbegin(), d.marcas.cend(),
                                   [&](const QByteArray& m) { return nombre.contains(m); });
            };
            // Every frame of the stack is tested, not just the leaf, so an allocation is given to
            // the owner whose frame comes first in the table order, however deep that frame is.
            if (std::any_of(nombres.cbegin(), nombres.cend(), nombra)) {
                dueno = d.nombre;
                break;
            }
        }
        suma[dueno] += bytes;
        total += bytes;
    }
    QList<QPair<QByteArray, qint64>> lista;
    for (auto it = suma.cbegin(); it != suma.cend(); ++it)
        lista.append({it.key(), it.value()});
    // Largest owner first.
    std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("\nThe heap the main frame holds, by owner (heaptrack, one run of the client stopped on the main\n"
                "frame: the first owner a call stack names, in the order of this table's code)\n");
    std::printf("| %-58s | %8s |\n", "owner", "kB");
    std::printf("|%s|%s|\n", QByteArray(60, '-').constData(), QByteArray(10, '-').constData());
    // Bytes over 1024, rounded to whole kB: 1536 bytes print as 2.
    for (const auto& [dueno, bytes] : std::as_const(lista))
        std::printf("| %-58s | %8.0f |\n", dueno.constData(), double(bytes) / 1024);
    std::printf("| %-58s | %8.0f |\n", "(all)", double(total) / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The heap mode needs exactly one path and runs nothing else.
    if (argc == 3 && qstrcmp(argv[1], "--monticulo") == 0)
        return monticuloPorDueno(argv[2]);
    if (argc < 7) {
        std::fprintf(stderr, "bench_arranque <probe.so> <bare window> <client> <runs> <user> <password>\n");
        return 2;
    }
    const QByteArray sonda = argv[1];
    const QByteArray desnuda = argv[2];
    const QByteArray cliente = argv[3];
    // A runs count that is 0, negative or not a number gives 1 run.
    const int rondas = qMax(1, atoi(argv[4]));
    // All runs share one output file in this directory, which is removed when main returns. correr
    // deletes the file before each run.
    QTemporaryDir dir;
    const QByteArray salida = (dir.path() + QStringLiteral("/sonda.txt")).toLocal8Bit();
    // Every run carries this setting, the bare window's runs included.
    const QList<QByteArray> comun{"TRAMELO_SONDA_ACCESIBILIDAD=1"};
    QList<QByteArray> conSesion = comun;
    // The user and the password reach only the client's runs; the bare window and bare+stack get
    // comun alone.
    conSesion << "TRAMELO_SONDA_USUARIO=" + QByteArray(argv[5]) << "TRAMELO_SONDA_CLAVE=" + QByteArray(argv[6]);

    const QByteArray pila = argc > 7 ? QByteArray(argv[7]) : QByteArray();
    // The start from the stored login: under a session bus with a keyring, where one typed
    // sign-in first stores the login. A home of its own: what that sign-in leaves in the
    // preferences must not reach the other runs.
    const QByteArray bus = argc > 8 ? QByteArray(argv[8]) : QByteArray();
    const QByteArray casa = (dir.path() + QStringLiteral("/guardada")).toLocal8Bit();
    // These three entries replace the inherited ones, because correr drops any inherited entry
    // whose key extra sets. They are used only when a bus is given.
    const QList<QByteArray> propio{"DBUS_SESSION_BUS_ADDRESS=" + bus, "HOME=" + casa,
                                   "XDG_CONFIG_HOME=" + casa + "/.config"};
    QList<QByteArray> conBus = comun + propio;
    conBus << "TRAMELO_SONDA_GUARDADA=1";
    const QList<QByteArray> guardando = conSesion + propio;
    // Runs once, before the warm-up and only when a bus is given. Its failure is reported, but the
    // rounds still run.
    if (!bus.isEmpty() && !correr(cliente, sonda, salida, guardando).ok)
        std::fprintf(stderr, "start-up benchmark: the sign-in that stores the login failed\n");
    // The stored login talks to a real Secret Service, so its floor does too: bare+stack under the
    // same bus, where its write to the protected store succeeds.
    const QList<QByteArray> pilaConBus = comun + propio;
    QList<Corrida> cs, ds, ps, gs, pgs;
    int fallos = 0;
    // In turn, so that the machine's load shifts both alike; one unmeasured start of each first
    // warms the file cache.
    correr(desnuda, sonda, salida, comun);
    correr(cliente, sonda, salida, conSesion);
    // Each round runs the bare window, then the client, then bare+stack if given, then the client
    // from the stored login and bare+stack under the bus if a bus is given.
    for (int i = 0; i < rondas; ++i) {
        Corrida d = correr(desnuda, sonda, salida, comun);
        Corrida c = correr(cliente, sonda, salida, conSesion);
        if (d.ok)
            ds.append(d);
        if (c.ok)
            cs.append(c);
        // Each false ok counts as 1, so fallos counts every failed run of every kind.
        fallos += !d.ok + !c.ok;
        if (!pila.isEmpty()) {
            Corrida p = correr(pila, sonda, salida, comun);
            if (p.ok)
                ps.append(p);
            fallos += !p.ok;
        }
        if (!bus.isEmpty()) {
            Corrida g = correr(cliente, sonda, salida, conBus);
            if (g.ok)
                gs.append(g);
            fallos += !g.ok;
            if (!pila.isEmpty()) {
                Corrida pg = correr(pila, sonda, salida, pilaConBus);
                if (pg.ok)
                    pgs.append(pg);
                fallos += !pg.ok;
            }
        }
    }
    // Only the client and bare window lists must have runs; the other rows print dashes when their
    // lists are empty.
    if (cs.isEmpty() || ds.isEmpty()) {
        std::fprintf(stderr, "start-up benchmark: no run reached the main frame (%d failed)\n", fallos);
        return 1;
    }

    // Only a label for the heading: an empty QT_QPA_PLATFORM is printed as xcb.
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : qgetenv("QT_QPA_PLATFORM");
    // The count printed is the client's successful runs, which can be fewer than rounds.
    std::printf("\nStart-up and memory (Release, platform %s, medians of %lld runs each, taken in turn; the machine\n"
                "is shared, so single timings are noisy; %d runs failed). \"bare+stack\" is the bare window that\n"
                "also carries the fixed stack: the Spanish texts, labels in the three Roboto weights and one icon\n"
                "of the icon font, one request to the back end and one write to the protected store, both\n"
                "awaited through QCoro: the cost of the stack itself, whatever the client's screens do with it.\n"
                "On the row of the stored login both run under a session bus with an unlocked keyring.\n",
                plataforma.constData(), static_cast<long long>(cs.size()), fallos);
    std::printf("| %-56s | %10s | %10s | %5s | %5s | %10s | %5s |\n", "measure", "Tramelo", "bare Qt", "ratio", "goal",
                "bare+stack", "ratio");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(58, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(7, '-').constData(), QByteArray(7, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(7, '-').constData());
    // The probe's values are in kB, and this gives MB: a median of 102400 kB prints as 100.0 MB.
    // An empty list gives -1.
    const auto kb = [](const QList<Corrida>& l, const QByteArray& clave) {
        return l.isEmpty() ? -1 : valor(l, clave) / 1024;
    };
    // An empty start mark makes tramo count from exec.
    const auto ms = [](const QList<Corrida>& l, const QByteArray& marca, bool cpu = false) {
        return l.isEmpty() ? -1 : tramo(l, {}, marca, cpu);
    };
    fila(QStringLiteral("exec → first window mapped"), ms(cs, "expuesta"), ms(ds, "expuesta"), ms(ps, "expuesta"), "ms",
         "1.2");
    fila(QStringLiteral("exec → first frame painted"), ms(cs, "cuadro"), ms(ds, "cuadro"), ms(ps, "cuadro"), "ms",
         "1.1");
    fila(QStringLiteral("processor time exec → first frame"), ms(cs, "cuadro", true), ms(ds, "cuadro", true),
         ms(ps, "cuadro", true), "ms", "");
    fila(QStringLiteral("peak resident memory, login form"), kb(cs, "rss_login_kb"), kb(ds, "rss_login_kb"),
         kb(ps, "rss_login_kb"), "MB", "1.2");
    fila(QStringLiteral("peak resident memory, main frame after a typed sign-in"), kb(cs, "rss_principal_kb"),
         kb(ds, "rss_principal_kb"), kb(ps, "rss_principal_kb"), "MB", "1.3");
    // The client from the stored login is set against the bare window's ordinary runs, and against
    // bare+stack under the same bus.
    if (!bus.isEmpty())
        fila(QStringLiteral("peak resident memory, main frame from the stored login"), kb(gs, "rss_principal_kb"),
             kb(ds, "rss_principal_kb"), kb(pgs, "rss_principal_kb"), "MB", "1.3");
    // cs and ds are never empty here, since main returned earlier otherwise, so only the
    // bare+stack list needs a guard. The medians are divided by 10: a median of 25 prints as 2.5
    // %.
    fila(QStringLiteral("idle CPU on the main frame (1 s)"), valor(cs, "cpu_inactiva_pm") / 10,
         valor(ds, "cpu_inactiva_pm") / 10, ps.isEmpty() ? -1 : valor(ps, "cpu_inactiva_pm") / 10, "%", "0");
    // What the memory goal leaves the screens once the stack is carried.
    const double meta = kb(ds, "rss_principal_kb") * 1.3;
    if (!ps.isEmpty())
        std::printf("The main frame's goal, 1.3 x the bare window, is %.1f MB: %.1f MB above bare+stack (the client\n"
                    "is %.1f MB above it)",
                    meta, meta - kb(ps, "rss_principal_kb"), kb(cs, "rss_principal_kb") - kb(ps, "rss_principal_kb"));
    // Continues the sentence above; the closing ".\n" below is printed only when that sentence was
    // started.
    if (!ps.isEmpty() && !pgs.isEmpty())
        std::printf(";\nfrom the stored login, %.1f MB above bare+stack under the bus (the client is %.1f MB above it)",
                    meta - kb(pgs, "rss_principal_kb"), kb(gs, "rss_principal_kb") - kb(pgs, "rss_principal_kb"));
    if (!ps.isEmpty())
        std::printf(".\n");

    // Phases, each ending where the probe saw its last step.
    struct Fase {
        const char* nombre;
        QByteArray desde, hasta;
    };
    // Each phase runs from one probe mark to the next. An empty start counts from exec.
    const QList<Fase> fases{
        {"loading the program and its libraries", {}, "carga"},
        {"application object (platform connection)", "carga", "qapp"},
        {"translations", "qapp", "traducciones"},
        {"window set-up until the root is built", "traducciones", "ventana_contenido"},
        {"style and fonts (theme applied)", "ventana_contenido", "paleta"},
        {"the navigator and the splash", "paleta", "mostrada"},
        {"window shown → mapped", "mostrada", "expuesta"},
        {"the first page painted and flushed", "expuesta", "cuadro"},
    };
    // Matched to fases by index, so both lists must stay the same length. An empty end prints a
    // dash, where the bare window has no such step. Its set-up rows span from qapp to
    // ventana_contenido and from ventana_contenido to mostrada, over the client's merged phases.
    const QList<Fase> fasesDesnuda{
        {"", {}, "carga"},
        {"", "carga", "qapp"},
        {"", {}, {}},
        {"", "qapp", "ventana_contenido"},
        {"", {}, {}},
        {"", "ventana_contenido", "mostrada"},
        {"", "mostrada", "expuesta"},
        {"", "expuesta", "cuadro"},
    };
    std::printf("\nWhere the time goes before the first frame (median ms of each phase: by the clock, and\n"
                "the processor time the process spent, which the machine's load moves less)\n");
    std::printf("| %-46s | %8s | %8s | %8s | %8s |\n", "phase", "Tramelo", "bare Qt", "cpu T.", "cpu bare");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(10, '-').constData(), QByteArray(10, '-').constData(), QByteArray(10, '-').constData());
    for (qsizetype i = 0; i < fases.size(); ++i) {
        const Fase& f = fases[i];
        const Fase& g = fasesDesnuda[i];
        const double d = g.hasta.isEmpty() ? -1 : tramo(ds, g.desde, g.hasta);
        const double dc = g.hasta.isEmpty() ? -1 : tramo(ds, g.desde, g.hasta, true);
        // The client's phase prints a dash when any of its runs lacks either mark.
        std::printf("| %s | %s | %s | %s | %s |\n", celda(QString::fromUtf8(f.nombre), 46, true).constData(),
                    celda(cifra(tramo(cs, f.desde, f.hasta), "", 1), 8).constData(),
                    celda(cifra(d, "", 1), 8).constData(),
                    celda(cifra(tramo(cs, f.desde, f.hasta, true), "", 1), 8).constData(),
                    celda(cifra(dc, "", 1), 8).constData());
    }

    // Owners under 64 kB in every program are summed in one row.
    std::printf("\nWhere the memory lies at the main frame (median resident kB by mapping; a library by its\n"
                "name; \"bare+stack\" is the floor the stack itself sets)\n");
    std::printf("| %-46s | %8s | %8s | %10s |\n", "owner", "Tramelo", "bare Qt", "bare+stack");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(10, '-').constData(), QByteArray(12, '-').constData());
    // Every "mem " key seen in any run of the client, the bare window or bare+stack, so a mapping
    // found in only one program still gets a row.
    QList<QByteArray> duenos;
    for (const QList<Corrida>* l : {&cs, &ds, &ps})
        for (const Corrida& c : *l)
            for (auto it = c.valores.cbegin(); it != c.valores.cend(); ++it)
                if (it.key().startsWith("mem ") && !duenos.contains(it.key()))
                    duenos.append(it.key());
    // Largest in the client's median first. A key the client lacks counts as 0 there, so it sorts
    // last.
    std::sort(duenos.begin(), duenos.end(),
              [&](const QByteArray& a, const QByteArray& b) { return valor(cs, a) > valor(cs, b); });
    // Unlike kb, this does not divide: these rows stay in kB, or in counts for the widget rows.
    const auto kbDe = [](const QList<Corrida>& l, const QByteArray& clave) {
        return l.isEmpty() ? -1 : valor(l, clave);
    };
    // A negative bare+stack value, meaning no stack runs, prints as "-".
    const auto filaKb = [&](const QByteArray& nombre, double c, double d, double p) {
        std::printf("| %-46s | %8.0f | %8.0f | %10s |\n", nombre.constData(), c, d,
                    p < 0 ? "-" : QByteArray::number(p, 'f', 0).constData());
    };
    double restoC = 0, restoD = 0, restoP = 0;
    for (const QByteArray& d : std::as_const(duenos)) {
        const double c = kbDe(cs, d), b = kbDe(ds, d), p = kbDe(ps, d);
        if (qMax(c, qMax(b, p)) < 64) {
            restoC += c;
            restoD += b;
            // p is -1 when there are no stack runs, so it is clamped to 0 and cannot drag the sum
            // negative. The row below then prints "-" for it.
            restoP += qMax(0.0, p);
            continue;
        }
        // Drops the "mem " prefix from the row's name.
        filaKb(d.mid(4), c, b, p);
    }
    filaKb("(the rest, each under 64 kB)", restoC, restoD, ps.isEmpty() ? -1 : restoP);
    filaKb("(resident now, all)", kbDe(cs, "rss_actual_kb"), kbDe(ds, "rss_actual_kb"), kbDe(ps, "rss_actual_kb"));
    filaKb("heap blocks in use", kbDe(cs, "heap_en_uso_kb"), kbDe(ds, "heap_en_uso_kb"), kbDe(ps, "heap_en_uso_kb"));
    filaKb("heap kept free between them (main arena)", kbDe(cs, "heap_libre_kb"), kbDe(ds, "heap_libre_kb"),
           kbDe(ps, "heap_libre_kb"));
    filaKb("widgets alive (count)", kbDe(cs, "widgets_total"), kbDe(ds, "widgets_total"), kbDe(ps, "widgets_total"));
    // Only the client's runs report this count, so the other two columns are fixed dashes.
    std::printf("| %-46s | %8.0f | %8s | %10s |\n", "widgets of the main frame (count)", valor(cs, "widgets_pagina"),
                "-", "-");
    return 0;
}
