// A probe loaded into a finished program with LD_PRELOAD (scripts/bench.sh): it watches the
// program's events from outside its code and writes, as lines to the file named by
// TRAMELO_SONDA_SALIDA, when each start-up step ended ("step clock-ns cpu-ns": nanoseconds since
// TRAMELO_SONDA_T0, the moment the measuring process called exec, and the process's processor
// time by then), the peak resident memory at the login form and at the main frame, and where
// that memory lies ("= key value"). The same probe measures the bare window, so both carry its
// cost. With TRAMELO_SONDA_USUARIO and TRAMELO_SONDA_CLAVE it types the sign-in; with
// TRAMELO_SONDA_GUARDADA it waits for the main frame that the stored login opens.
// For a closer look by hand: TRAMELO_SONDA_SMAPS (copies of the memory map), ..._SALIR_EN_CUADRO,
// ..._SALIR_EN_LOGIN and ..._SALIR_EN_PRINCIPAL (stop there, for a profiler: what is still held at
// exit is what that moment holds), ..._PAUSA_LOGIN_MS (time for a screenshot).
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

qint64 ahoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Processor time of the whole process since exec: unlike the clock, a loaded machine barely
// moves it.
qint64 cpuProcesoNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 gT0 = 0;
qint64 gCarga = 0;
qint64 gCargaCpu = 0;

qint64 entornoEntero(const char* nombre, qint64 porDefecto)
{
    bool ok = false;
    const qint64 v = qEnvironmentVariable(nombre).toLongLong(&ok);
    return ok ? v : porDefecto;
}

// The kernel's own figures for this process, in kB.
qint64 campoStatus(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray clave = QByteArray(campo) + ':';
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(clave))
            return linea.mid(clave.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A library by its name without the version: "libQt6Widgets", "libgio-2.0".
QByteArray biblioteca(const QByteArray& ruta)
{
    const QByteArray archivo = ruta.mid(ruta.lastIndexOf('/') + 1);
    return "lib " + archivo.left(archivo.indexOf(".so"));
}

// Resident memory by what the mapping holds (kB), from /proc/self/smaps.
QList<QPair<QByteArray, qint64>> memoriaPorDueno()
{
    QFile f(QStringLiteral("/proc/self/smaps"));
    QHash<QByteArray, qint64> suma;
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray dueno;
    // Line by line: a copy of the whole map would itself show on the heap it measures.
    char buffer[4096];
    for (;;) {
        const qint64 n = f.readLine(buffer, sizeof buffer);
        if (n <= 0)
            break;
        const QByteArray linea = QByteArray::fromRawData(buffer, n).trimmed();
        if (linea.isEmpty())
            continue;
        // A mapping's header starts with its address range; its fields with "Name:".
        const QByteArray primero = linea.left(linea.indexOf(' '));
        const bool cabecera = primero.contains('-') && !primero.endsWith(':');
        if (cabecera) {
            const QList<QByteArray> partes = linea.simplified().split(' ');
            const QByteArray ruta = partes.size() >= 6 ? partes.mid(5).join(' ') : QByteArray();
            if (ruta.isEmpty() || ruta == "[heap]")
                dueno = "heap (malloc)";
            else if (ruta.startsWith("[stack"))
                dueno = "stack";
            else if (ruta.endsWith(".ttf") || ruta.endsWith(".otf") || ruta.contains(".woff"))
                dueno = "font files";
            else if (ruta.contains("fontconfig"))
                dueno = "fontconfig caches";
            else if (ruta.contains("/SYSV") || ruta.startsWith("/dev/shm") || ruta.startsWith("/memfd:"))
                dueno = "shared images (window buffer)";
            else if (ruta.contains("/qt6/plugins/"))
                dueno = "Qt plugins";
            else if (ruta.endsWith(".qm") || ruta.contains("locale"))
                dueno = "translations and locale";
            else if (ruta.contains(".so"))
                dueno = biblioteca(ruta);
            else if (ruta.startsWith('['))
                dueno = "kernel ([vdso], [vvar])";
            else
                dueno = "program and other files";
            continue;
        }
        if (linea.startsWith("Rss:"))
            suma[dueno] += linea.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    QList<QPair<QByteArray, qint64>> lista;
    for (auto it = suma.cbegin(); it != suma.cend(); ++it)
        lista.append({it.key(), it.value()});
    std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return lista;
}

qint64 cpuNs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000000 +
           (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) * 1000;
}

class Sonda : public QObject {
public:
    Sonda()
    {
        marcar("qapp_plataforma");
        if (qEnvironmentVariableIntValue("TRAMELO_SONDA_ACCESIBILIDAD"))
            QAccessible::setActive(true);
        connect(qApp, &QCoreApplication::applicationNameChanged, this, [this] { marcarUnaVez("qapp"); });
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::LanguageChange:
            if (o == qApp)
                marcarUnaVez("traducciones");
            break;
        case QEvent::ChildAdded:
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                marcarUnaVez("ventana_contenido");
            if (qstrcmp(o->metaObject()->className(), "SplashScreen") == 0)
                marcarUnaVez("splash_inicio");
            break;
        case QEvent::StyleChange: marcarUnaVez("estilo"); break;
        case QEvent::ApplicationFontChange: marcarUnaVez("fuente"); break;
        case QEvent::ApplicationPaletteChange:
            if (marcas_.contains("fuente"))
                marcarUnaVez("paleta");
            break;
        case QEvent::Show:
            if (o->isWidgetType())
                mostrado(static_cast<QWidget*>(o));
            break;
        case QEvent::Expose:
            if (o->isWindowType() && !marcas_.contains("expuesta")) {
                marcar("expuesta");
                // The first frame is painted and flushed while the expose is handled.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        marcar("cuadro");
                        // For a profile of the start alone.
                        if (qEnvironmentVariableIsSet("TRAMELO_SONDA_SALIR_EN_CUADRO"))
                            terminar(0);
                        if (!qEnvironmentVariableIsSet("TRAMELO_SONDA_USUARIO") && !guardada())
                            QTimer::singleShot(kPausa, this, [this] { memoriaLogin(); });
                    },
                    Qt::QueuedConnection);
            }
            break;
        default: break;
        }
        return false;
    }

private:
    static constexpr int kPausa = 300; // ms for a page's first paint and its immediate loads

    // The client starts from the login it stored: only the main frame is measured.
    static bool guardada() { return qEnvironmentVariableIsSet("TRAMELO_SONDA_GUARDADA"); }

    void mostrado(QWidget* w)
    {
        if (w->isWindow())
            marcarUnaVez("mostrada");
        const QString nombre = w->objectName();
        if (nombre == QLatin1String("usuario") && !marcas_.contains("login")) {
            marcar("login");
            // The stored login was not taken: this run does not measure what it should.
            if (guardada()) {
                terminar(3);
                return;
            }
            QTimer::singleShot(int(entornoEntero("TRAMELO_SONDA_PAUSA_LOGIN_MS", kPausa)), this,
                               [this] { memoriaLogin(); });
        } else if (nombre == QLatin1String("mainNavigation") && !marcas_.contains("principal")) {
            marcar("principal");
            principal_ = w;
            QTimer::singleShot(int(entornoEntero("TRAMELO_SONDA_ESPERA_MS", 1500)), this, [this] { medirFinal(); });
        }
    }

    // For a closer look: a copy of the whole map (TRAMELO_SONDA_SMAPS, with the suffix).
    static void copiarMapa(const QString& sufijo)
    {
        const QString copia = qEnvironmentVariable("TRAMELO_SONDA_SMAPS");
        if (copia.isEmpty())
            return;
        QFile de(QStringLiteral("/proc/self/smaps"));
        QFile a(copia + sufijo);
        if (de.open(QIODevice::ReadOnly) && a.open(QIODevice::WriteOnly | QIODevice::Truncate))
            a.write(de.readAll());
    }

    void memoriaLogin()
    {
        valores_.append({"rss_login_kb", campoStatus("VmHWM")});
        valores_.append({"rss_login_actual_kb", campoStatus("VmRSS")});
        copiarMapa(QStringLiteral(".login"));
        // For a heap profile of the login form: what is still held at exit is what it holds.
        if (qEnvironmentVariableIsSet("TRAMELO_SONDA_SALIR_EN_LOGIN"))
            _exit(0);
        const QString usuario = qEnvironmentVariable("TRAMELO_SONDA_USUARIO");
        if (usuario.isEmpty()) {
            // The bare window: its main frame is the same window, measured as late.
            QTimer::singleShot(int(entornoEntero("TRAMELO_SONDA_ESPERA_MS", 1500)), this, [this] { medirFinal(); });
            return;
        }
        auto* campo = buscar<QLineEdit>(QStringLiteral("usuario"));
        auto* clave = buscar<QLineEdit>(QStringLiteral("password"));
        auto* boton = buscar<QPushButton>(QStringLiteral("botonLogin"));
        if (!campo || !clave || !boton) {
            terminar(2);
            return;
        }
        campo->clear();
        teclear(campo, usuario);
        teclear(clave, qEnvironmentVariable("TRAMELO_SONDA_CLAVE"));
        marcar("sesion_pedida");
        pulsar(boton);
    }

    // Typing and the click go as plain events: the test library's own code would count in the
    // client's memory and not in the bare window's.
    static void teclear(QWidget* w, const QString& texto)
    {
        for (const QChar c : texto) {
            const int tecla = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
            QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &pulsada);
            QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &soltada);
        }
    }
    static void pulsar(QWidget* w)
    {
        const QPointF centro = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centro);
        QMouseEvent pulsado(QEvent::MouseButtonPress, centro, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &pulsado);
        QMouseEvent soltado(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &soltado);
    }

    template <typename T> static T* buscar(const QString& nombre)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = w->findChild<T*>(nombre))
                return h;
        return nullptr;
    }

    void medirFinal()
    {
        valores_.append({"rss_principal_kb", campoStatus("VmHWM")});
        valores_.append({"rss_actual_kb", campoStatus("VmRSS")});
        valores_.append({"widgets_total", QApplication::allWidgets().size()});
        // The heap's blocks in use (the main arena's and the mapped ones), and the free space the
        // main arena keeps between them.
        const struct mallinfo2 mi = mallinfo2();
        valores_.append({"heap_en_uso_kb", qint64(mi.uordblks + mi.hblkhd) / 1024});
        valores_.append({"heap_libre_kb", qint64(mi.fordblks) / 1024});
        if (principal_)
            valores_.append({"widgets_pagina", principal_->findChildren<QWidget*>().size()});
        copiarMapa(QString());
        for (const auto& [dueno, kb] : memoriaPorDueno())
            valores_.append({"mem " + dueno, kb});
        if (qEnvironmentVariableIsSet("TRAMELO_SONDA_SALIR_EN_PRINCIPAL"))
            _exit(0);
        // Idle CPU over one second on the main frame.
        const qint64 cpu0 = cpuNs();
        const qint64 t0 = ahoraNs();
        QTimer::singleShot(1000, this, [this, cpu0, t0] {
            valores_.append({"cpu_inactiva_pm", (cpuNs() - cpu0) * 1000 / qMax<qint64>(1, ahoraNs() - t0)});
            terminar(0);
        });
    }

    void terminar(int codigo)
    {
        QFile f(qEnvironmentVariable("TRAMELO_SONDA_SALIDA"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write("carga " + QByteArray::number(gCarga - gT0) + ' ' + QByteArray::number(gCargaCpu) + '\n');
            for (const Marca& m : std::as_const(orden_))
                f.write(m.clave + ' ' + QByteArray::number(m.t - gT0) + ' ' + QByteArray::number(m.cpu) + '\n');
            for (const auto& [clave, v] : std::as_const(valores_))
                f.write("= " + clave + ' ' + QByteArray::number(v) + '\n');
            f.write("fin " + QByteArray::number(codigo) + '\n');
        }
        QCoreApplication::exit(codigo);
    }

    void marcar(const QByteArray& clave)
    {
        const Marca m{clave, ahoraNs(), cpuProcesoNs()};
        marcas_.insert(clave, m.t);
        orden_.append(m);
    }
    void marcarUnaVez(const QByteArray& clave)
    {
        if (!marcas_.contains(clave))
            marcar(clave);
    }

    QHash<QByteArray, qint64> marcas_;
    struct Marca {
        QByteArray clave;
        qint64 t;
        qint64 cpu;
    };
    QList<Marca> orden_;
    QList<QPair<QByteArray, qint64>> valores_;
    QWidget* principal_ = nullptr;
};

void instalar()
{
    // Only in the program started for the measure, not in helpers it may start.
    if (!qEnvironmentVariableIsSet("TRAMELO_SONDA_SALIDA") || qobject_cast<QApplication*>(qApp) == nullptr)
        return;
    new Sonda;
}

struct AlCargar {
    AlCargar()
    {
        gCarga = ahoraNs();
        gCargaCpu = cpuProcesoNs();
        gT0 = entornoEntero("TRAMELO_SONDA_T0", gCarga);
    }
} alCargar;

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalar)
