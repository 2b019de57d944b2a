#pragma once
// The application root: fills the main window with the navigator (SplashScreen as the first
// page) and puts the toast overlay above it; installs the theme. Build it after setupWindow.
#include <QWidget>

class QCoreApplication;

namespace ui {
class Navigator;
class ToastOverlay;
} // namespace ui

// Spanish toolkit texts whatever the system language: qtbase_es and the es_ES locale. Call once,
// before the first widget. Answers whether the translation file was loaded.
bool instalarIdiomaEspanol(QCoreApplication& app);

class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* ventana);
    ~MyApp() override;
    ui::Navigator* navegador() const { return navegador_; }
    ui::ToastOverlay* toasts() const { return toasts_; }

private:
    ui::Navigator* navegador_;
    ui::ToastOverlay* toasts_;
};
