#include "app/my_app.h"
#include "app/window_setup.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include "net/consola.h"

namespace {

QCoro::Task<void> arrancar(QWidget* ventana)
{
    QPointer<QWidget> v(ventana);
    try {
        co_await setupWindow(ventana);
        if (!v)
            co_return;
        // Date names and patterns come with Qt's locale data: nothing to load.
        new MyApp(v);
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error al iniciar: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The raster engine splits every large antialiased fill across the global pool, which starts
    // a thread per core on the splash's first frame. Two keep those fills parallel, as on a
    // two-core machine, without a stack and an allocator arena per core for a window this size.
    QThreadPool::globalInstance()->setMaxThreadCount(qMin(2, QThread::idealThreadCount()));
    QCoreApplication::setApplicationName(QStringLiteral("Tramelo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tramelo"));
    instalarIdiomaEspanol(app);

    QWidget ventana;
    arrancar(&ventana);
    return app.exec();
}
