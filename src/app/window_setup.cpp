#include "app/window_setup.h"

#include <QCoro/QCoroTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/tema/tema.h"

namespace {

// One turn of the event loop: lets the window system take in what was just asked of it.
QCoro::Task<void> turno() { co_await QCoro::sleepFor(std::chrono::milliseconds(0)); }

bool plataformaCompone()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("wayland") || p == QLatin1String("windows") || p == QLatin1String("cocoa");
}

} // namespace

QScreen* pantallaDeInicio()
{
    // Wayland does not tell a client where the pointer is.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        if (QScreen* s = QGuiApplication::screenAt(QCursor::pos()))
            return s;
    }
    return QGuiApplication::primaryScreen();
}

QCoro::Task<void> setupWindow(QWidget* ventana)
{
    QPointer<QWidget> v(ventana);
    // The window system is ready once the event loop runs; the window is not created yet, so the
    // options below are in place when it first appears. Until then each option only sets a value
    // on the widget: one turn of the loop here is enough, more would only hold back the window.
    co_await turno();
    if (!v)
        co_return;

    // 1. The normal title bar with its buttons.
    v->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                      Qt::WindowCloseButtonHint);
    // 2-4. Leave full screen, maximised and minimised, each only when in it.
    for (const Qt::WindowState estado : {Qt::WindowFullScreen, Qt::WindowMaximized, Qt::WindowMinimized}) {
        if (v->windowState() & estado)
            v->setWindowState(v->windowState() & ~estado);
    }
    // 5. Size (logical pixels; Qt applies the display's pixel ratio).
    v->resize(kTamanoVentana);
    // 6. Centred in the visible area of the display under the pointer.
    if (QScreen* pantalla = pantallaDeInicio()) {
        const QRect area = pantalla->availableGeometry();
        const QSize tam = v->size();
        v->move(area.left() + (area.width() - tam.width()) / 2, area.top() + (area.height() - tam.height()) / 2);
    }
    // 7. Minimum size.
    v->setMinimumSize(kTamanoVentana);
    // 8. Background: transparent only where the platform composites windows; elsewhere a
    // transparent window shows black, so it takes the page background.
    if (plataformaCompone() && !v->testAttribute(Qt::WA_WState_Created)) {
        v->setAttribute(Qt::WA_TranslucentBackground);
    } else {
        QPalette p = v->palette();
        p.setColor(QPalette::Window, ui::tema::color(ui::tema::fondoPagina));
        v->setPalette(p);
        v->setAutoFillBackground(true);
    }
    // 9. A task-bar entry: a plain Qt::Window has one (a tool, splash or pop-up window has not).
    if ((v->windowFlags() & Qt::WindowType_Mask) != Qt::Window)
        v->setWindowFlags((v->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    // 10. Title.
    v->setWindowTitle(QStringLiteral("Tramelo"));

    // Show and focus without waiting.
    QTimer::singleShot(0, v, [v] {
        if (!v)
            return;
        if (v->windowState() & Qt::WindowMinimized)
            v->showNormal();
        else
            v->show();
        v->raise();
        v->activateWindow();
    });
}
