#pragma once
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

// The inactivity watch of the main frame: a warning after 29 minutes and the sign-out after 30
// without pointer activity. One shared instance; the frame starts it and stops it.
class InactivityService {
public:
    static InactivityService& instance();

    void start(std::function<void()> onTimeout, std::function<void()> onWarning);
    // Re-arms both timers while the watch is active; does nothing otherwise.
    void resetTimer();
    // Cancels and drops both timers; the callbacks stay stored.
    void stop();

    static constexpr std::chrono::milliseconds kTimeout{std::chrono::seconds(1800)};
    static constexpr std::chrono::milliseconds kWarning{std::chrono::seconds(1740)};

    // The service's one injection seam: other durations (tests use short ones);
    // restaurarDuraciones() brings back the product's values.
    void setDuracionesParaPruebas(std::chrono::milliseconds warning, std::chrono::milliseconds timeout);
    void restaurarDuraciones();

private:
    InactivityService() = default;
    void _resetTimer();

    std::unique_ptr<QTimer> logoutTimer_;
    std::unique_ptr<QTimer> warningTimer_;
    std::function<void()> onTimeout_;
    std::function<void()> onWarning_;
    std::chrono::milliseconds timeout_ = kTimeout;
    std::chrono::milliseconds warning_ = kWarning;
    bool activo_ = false;
};
