// Start-up and memory of the client against a bare Qt window (scripts/bench.sh). Starts each
// program several times in turn with the probe (sonda_arranque) preloaded, under whatever
// display QT_QPA_PLATFORM / DISPLAY name, and prints the medians, their ratios, where the time
// goes before the first frame and where the memory lies at the main frame.
//   bench_arranque <probe.so> <bare window> <client> <runs> <user> <password>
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

extern char** environ;

namespace {

qint64 ahoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Corrida {
    QHash<QByteArray, qint64> marcas; // ns since exec
    QMap<QByteArray, qint64> valores;
    bool ok = false;
};

Corrida correr(const QByteArray& programa, const QByteArray& sonda, const QByteArray& salida,
               const QList<QByteArray>& extra)
{
    QFile::remove(QString::fromLocal8Bit(salida));
    const pid_t pid = fork();
    if (pid == 0) {
        QList<QByteArray> entorno;
        for (char** e = environ; *e; ++e) {
            const QByteArray v(*e);
            if (!v.startsWith("LD_PRELOAD=") && !v.startsWith("TRAMELO_SONDA_"))
                entorno.append(v);
        }
        entorno.append("LD_PRELOAD=" + sonda);
        entorno.append("TRAMELO_SONDA_SALIDA=" + salida);
        entorno.append(extra);
        entorno.append("TRAMELO_SONDA_T0=" + QByteArray::number(ahoraNs()));
        QList<char*> envp;
        for (QByteArray& v : entorno)
            envp.append(v.data());
        envp.append(nullptr);
        QByteArray prog = programa;
        char* argv[] = {prog.data(), nullptr};
        execve(prog.constData(), argv, envp.data());
        _exit(127);
    }
    Corrida c;
    // A run that hangs (no display, no back end) is stopped after 60 s.
    int estado = 0;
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
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const QList<QByteArray> p = linea.split(' ');
        if (p.size() >= 3 && p[0] == "=")
            c.valores.insert(p.mid(1, p.size() - 2).join(' '), p.last().toLongLong());
        else if (p.size() == 2 && p[0] == "fin")
            c.ok = p[1] == "0";
        else if (p.size() == 2)
            c.marcas.insert(p[0], p[1].toLongLong());
    }
    return c;
}

double mediana(QList<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median over the runs of b - a in ms (a empty: since exec); -1 when a run lacks a mark.
double tramo(const QList<Corrida>& cs, const QByteArray& a, const QByteArray& b)
{
    QList<double> v;
    for (const Corrida& c : cs) {
        if (!c.marcas.contains(b) || (!a.isEmpty() && !c.marcas.contains(a)))
            continue;
        v.append(double(c.marcas.value(b) - (a.isEmpty() ? 0 : c.marcas.value(a))) / 1e6);
    }
    return v.size() == cs.size() ? mediana(v) : -1;
}

double valor(const QList<Corrida>& cs, const QByteArray& clave)
{
    QList<double> v;
    for (const Corrida& c : cs)
        v.append(double(c.valores.value(clave)));
    return mediana(v);
}

QString cifra(double v, const char* unidad, int decimales = 1)
{
    if (v < 0)
        return QStringLiteral("—");
    return QString::number(v, 'f', decimales) + QLatin1Char(' ') + QLatin1String(unidad);
}

void fila(const QString& medida, double cliente, double desnuda, const char* unidad, const char* meta)
{
    const QString ratio =
        cliente >= 0 && desnuda > 0 ? QString::number(cliente / desnuda, 'f', 2) : QStringLiteral("—");
    std::printf("| %-58s | %10s | %10s | %5s | %5s |\n", qPrintable(medida), qPrintable(cifra(cliente, unidad)),
                qPrintable(cifra(desnuda, unidad)), qPrintable(ratio), meta);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "bench_arranque <probe.so> <bare window> <client> <runs> <user> <password>\n");
        return 2;
    }
    const QByteArray sonda = argv[1];
    const QByteArray desnuda = argv[2];
    const QByteArray cliente = argv[3];
    const int rondas = qMax(1, atoi(argv[4]));
    QTemporaryDir dir;
    const QByteArray salida = (dir.path() + QStringLiteral("/sonda.txt")).toLocal8Bit();
    const QList<QByteArray> comun{"TRAMELO_SONDA_ACCESIBILIDAD=1"};
    QList<QByteArray> conSesion = comun;
    conSesion << "TRAMELO_SONDA_USUARIO=" + QByteArray(argv[5]) << "TRAMELO_SONDA_CLAVE=" + QByteArray(argv[6]);

    QList<Corrida> cs, ds;
    int fallos = 0;
    // In turn, so that the machine's load shifts both alike; one unmeasured start of each first
    // warms the file cache.
    correr(desnuda, sonda, salida, comun);
    correr(cliente, sonda, salida, conSesion);
    for (int i = 0; i < rondas; ++i) {
        Corrida d = correr(desnuda, sonda, salida, comun);
        Corrida c = correr(cliente, sonda, salida, conSesion);
        if (d.ok)
            ds.append(d);
        if (c.ok)
            cs.append(c);
        fallos += !d.ok + !c.ok;
    }
    if (cs.isEmpty() || ds.isEmpty()) {
        std::fprintf(stderr, "start-up benchmark: no run reached the main frame (%d failed)\n", fallos);
        return 1;
    }

    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : qgetenv("QT_QPA_PLATFORM");
    std::printf("\nStart-up and memory (Release, platform %s, medians of %lld runs each, taken in turn; the machine\n"
                "is shared, so single timings are noisy; %d runs failed)\n",
                plataforma.constData(), static_cast<long long>(cs.size()), fallos);
    std::printf("| %-58s | %10s | %10s | %5s | %5s |\n", "measure", "Tramelo", "bare Qt", "ratio", "goal");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(60, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(7, '-').constData(), QByteArray(7, '-').constData());
    fila(QStringLiteral("exec → first window mapped"), tramo(cs, {}, "expuesta"), tramo(ds, {}, "expuesta"), "ms",
         "1.2");
    fila(QStringLiteral("exec → first frame painted"), tramo(cs, {}, "cuadro"), tramo(ds, {}, "cuadro"), "ms", "1.1");
    fila(QStringLiteral("peak resident memory, login form"), valor(cs, "rss_login_kb") / 1024,
         valor(ds, "rss_login_kb") / 1024, "MB", "1.2");
    fila(QStringLiteral("peak resident memory, main frame after a typed sign-in"), valor(cs, "rss_principal_kb") / 1024,
         valor(ds, "rss_principal_kb") / 1024, "MB", "1.3");
    fila(QStringLiteral("idle CPU on the main frame (1 s)"), valor(cs, "cpu_inactiva_pm") / 10,
         valor(ds, "cpu_inactiva_pm") / 10, "%", "0");

    // Phases, each ending where the probe saw its last step.
    struct Fase {
        const char* nombre;
        QByteArray desde, hasta;
    };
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
    std::printf("\nWhere the time goes before the first frame (median ms of each phase)\n");
    std::printf("| %-46s | %8s | %8s |\n", "phase", "Tramelo", "bare Qt");
    std::printf("|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(10, '-').constData());
    for (qsizetype i = 0; i < fases.size(); ++i) {
        const Fase& f = fases[i];
        const Fase& g = fasesDesnuda[i];
        const double d = g.hasta.isEmpty() ? -1 : tramo(ds, g.desde, g.hasta);
        std::printf("| %-46s | %8s | %8s |\n", f.nombre, qPrintable(cifra(tramo(cs, f.desde, f.hasta), "", 1)),
                    qPrintable(cifra(d, "", 1)));
    }

    std::printf("\nWhere the memory lies at the main frame (median resident kB by mapping)\n");
    std::printf("| %-46s | %8s | %8s |\n", "owner", "Tramelo", "bare Qt");
    std::printf("|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(10, '-').constData());
    QList<QByteArray> duenos;
    for (auto it = cs.first().valores.cbegin(); it != cs.first().valores.cend(); ++it)
        if (it.key().startsWith("mem "))
            duenos.append(it.key());
    std::sort(duenos.begin(), duenos.end(),
              [&](const QByteArray& a, const QByteArray& b) { return valor(cs, a) > valor(cs, b); });
    for (const QByteArray& d : std::as_const(duenos))
        std::printf("| %-46s | %8.0f | %8.0f |\n", d.mid(4).constData(), valor(cs, d), valor(ds, d));
    std::printf("| %-46s | %8.0f | %8.0f |\n", "(resident now, all)", valor(cs, "rss_actual_kb"),
                valor(ds, "rss_actual_kb"));
    std::printf("| %-46s | %8.0f | %8.0f |\n", "widgets alive (count)", valor(cs, "widgets_total"),
                valor(ds, "widgets_total"));
    std::printf("| %-46s | %8.0f | %8s |\n", "widgets of the main frame (count)", valor(cs, "widgets_pagina"), "—");
    return 0;
}
