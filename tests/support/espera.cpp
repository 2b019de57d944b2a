#include "espera.h"

#include "net/api_client.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTest>
#include <QTimerEvent>

bool esperarAnimaciones(const QObject* raiz, int timeoutMs)
{
    const auto quietas = [raiz] {
        for (const QAbstractAnimation* a : raiz->findChildren<QAbstractAnimation*>())
            if (a->state() == QAbstractAnimation::Running)
                return false;
        return true;
    };
    if (!QTest::qWaitFor(quietas, timeoutMs))
        return false;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool esperarClienteLibre(int timeoutMs)
{
    const auto libre = [] {
        for (const QNetworkReply* r : net::ApiClient::instance().findChildren<QNetworkReply*>())
            if (!r->isFinished())
                return false;
        return true;
    };
    const bool ok = QTest::qWaitFor(libre, timeoutMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

RelojAnimaciones::RelojAnimaciones() { install(); }

RelojAnimaciones::~RelojAnimaciones() { uninstall(); }

bool RelojAnimaciones::esperar(int ms, int timeoutMs)
{
    const qint64 meta = ahora_ + ms;
    const int arranques = arranques_;
    const bool corria = isRunning();
    return QTest::qWaitFor([&] { return ahora_ >= meta || (!isRunning() && (corria || arranques_ != arranques)); },
                           timeoutMs);
}

void RelojAnimaciones::start()
{
    inicio_ = ahora_;
    ++arranques_;
    timer_.start(kFotograma, Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void RelojAnimaciones::stop()
{
    timer_.stop();
    QAnimationDriver::stop();
}

void RelojAnimaciones::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != timer_.timerId()) {
        QAnimationDriver::timerEvent(e);
        return;
    }
    ahora_ += kFotograma;
    advance();
}
