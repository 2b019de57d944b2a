#pragma once
// The first page: the pulsing logo, the product name and a spinner for 4 seconds, then the login
// screen in its place.
#include <QWidget>
#include <chrono>

class QVariantAnimation;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

    static constexpr std::chrono::milliseconds kDuracion{4000};
    static constexpr int kCicloLogo = 1500; // ms to grow, as many to shrink

    // Test-only: how long the splash stays (0 restores the product's 4 seconds).
    static void setDuracionParaPruebas(std::chrono::milliseconds duracion);

    double escalaLogo() const;

private:
    void _irALogin();

    QVariantAnimation* _controller;
    QWidget* logo_ = nullptr;
};
