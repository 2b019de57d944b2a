#include "services/inactivity_service.h"

namespace {
// A timer may be dropped from inside its own timeout (a callback that stops or re-arms the
// watch): stop it at once and delete it later, never under its own signal.
void soltar(std::unique_ptr<QTimer>& t)
{
    if (!t)
        return;
    t->stop();
    t.release()->deleteLater();
}
} // namespace

InactivityService& InactivityService::instance()
{
    static InactivityService s;
    return s;
}

void InactivityService::start(std::function<void()> onTimeout, std::function<void()> onWarning)
{
    onTimeout_ = std::move(onTimeout);
    onWarning_ = std::move(onWarning);
    activo_ = true;
    _resetTimer();
}

void InactivityService::resetTimer()
{
    if (activo_)
        _resetTimer();
}

void InactivityService::stop()
{
    activo_ = false;
    soltar(logoutTimer_);
    soltar(warningTimer_);
}

void InactivityService::_resetTimer()
{
    soltar(logoutTimer_);
    soltar(warningTimer_);

    // The callbacks are copied before running: they may stop or restart the watch.
    // Precise: a coarse timer may fire up to 5 % early, a minute and a half on 30 minutes.
    warningTimer_ = std::make_unique<QTimer>();
    warningTimer_->setSingleShot(true);
    warningTimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(warningTimer_.get(), &QTimer::timeout, [this] {
        if (!activo_ || !onWarning_)
            return;
        auto cb = onWarning_;
        cb();
    });
    logoutTimer_ = std::make_unique<QTimer>();
    logoutTimer_->setSingleShot(true);
    logoutTimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(logoutTimer_.get(), &QTimer::timeout, [this] {
        if (!activo_ || !onTimeout_)
            return;
        auto cb = onTimeout_;
        cb();
    });
    warningTimer_->start(warning_);
    logoutTimer_->start(timeout_);
}

void InactivityService::setDuracionesParaPruebas(std::chrono::milliseconds warning, std::chrono::milliseconds timeout)
{
    warning_ = warning;
    timeout_ = timeout;
}

void InactivityService::restaurarDuraciones()
{
    warning_ = kWarning;
    timeout_ = kTimeout;
}
