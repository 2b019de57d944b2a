#pragma once
// Window set-up at start: applies the window options in their order (normal title bar, leave
// full screen / maximised / minimised, 1280 by 800, centred on the display under the pointer,
// minimum 1280 by 800, background, task-bar entry, title "Tramelo"), then starts showing and
// focusing the window without waiting for it.
#include <QCoro/QCoroTask>
#include <QSize>

class QScreen;
class QWidget;

inline constexpr QSize kTamanoVentana{1280, 800};

QCoro::Task<void> setupWindow(QWidget* ventana);

// The display the window is centred on: the one under the pointer, else the primary one.
QScreen* pantallaDeInicio();
