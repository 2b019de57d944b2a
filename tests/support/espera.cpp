/*
 * Waits that run the event loop until a condition holds instead of sleeping. Requests in flight
 * are the client's QNetworkReply children that have not finished. esperarHasta processes events
 * before and after each wait, so work posted by the last action, or by the replies themselves, has
 * run. RelojAnimaciones replaces Qt's animation driver: its own precise timer adds one fixed frame
 * to animation time per tick. start() counts restarts so that esperar can tell when the animations
 * have ended.
 */
#include "espera.h"

#include "fake_backend.h"

#include "net/api_client.h"
#include "ui/botones/spinner.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QVariantAnimation>
#include <functional>

bool esperarPlazo(int ms, int timeoutMs)
{
    QTimer plazo;
    plazo.setSingleShot(true);
    plazo.setTimerType(Qt::PreciseTimer);
    bool vencido = false;
    QObject::connect(&plazo, &QTimer::timeout, [&vencido] { vencido = true; });
    plazo.start(ms);
    return QTest::qWaitFor([&vencido] { return vencido; }, timeoutMs);
}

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
    // Deferred deletions are flushed explicitly, so objects an ended animation deleted later are
    // gone before the test looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

namespace {

// Requests the client has sent whose replies it has not read yet.
int enCurso()
{
    int n = 0;
    // A reply that has finished but is not yet deleted is not counted.
    for (const QNetworkReply* r : net::ApiClient::instance().findChildren<QNetworkReply*>())
        if (!r->isFinished())
            ++n;
    return n;
}

bool esperarHasta(const std::function<bool()>& listo, int timeoutMs)
{
    // What the last action posted runs first: a request it starts counts.
    QCoreApplication::processEvents();
    const bool ok = QTest::qWaitFor(listo, timeoutMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

} // namespace

bool esperarClienteLibre(int timeoutMs)
{
    return esperarHasta([] { return enCurso() == 0; }, timeoutMs);
}

bool clienteLibre() { return enCurso() == 0; }

bool seCarga(const QWidget* raiz)
{
    if (!raiz)
        return false;
    for (const ui::Spinner* s : raiz->findChildren<ui::Spinner*>())
        if (s->isVisibleTo(raiz))
            return true;
    return false;
}

bool esperarCargado(const QWidget* raiz, int timeoutMs)
{
    return QTest::qWaitFor([raiz] { return !seCarga(raiz); }, timeoutMs);
}

bool esperarSoloRetenidas(const FakeBackend& backend, int timeoutMs)
{
    // Equal counts mean every request that is not held has been answered; with 3 in flight and 2
    // held the wait goes on until one more reply is read.
    return esperarHasta([&backend] { return enCurso() == backend.retenidas(); }, timeoutMs);
}

RelojAnimaciones::RelojAnimaciones() { install(); }

RelojAnimaciones::~RelojAnimaciones() { uninstall(); }

bool RelojAnimaciones::esperar(int ms, int timeoutMs)
{
    const qint64 meta = ahora_ + ms;
    const int arranques = arranques_;
    const bool corria = isRunning();
    // Ends when animation time reaches meta, or when the driver has stopped after running at the
    // start or being started since (arranques_ changed), so that a 200 ms fade awaited with ms 500
    // ends once it stops.
    return QTest::qWaitFor([&] { return ahora_ >= meta || (!isRunning() && (corria || arranques_ != arranques)); },
                           timeoutMs);
}

bool RelojAnimaciones::dejarCorrer(int ms, int timeoutMs)
{
    // An animation of its own keeps the clock ticking.
    QVariantAnimation marcapasos;
    marcapasos.setStartValue(0.0);
    marcapasos.setEndValue(1.0);
    // Ten frames past ms keep the driver running until meta is reached; for ms 100 the animation
    // lasts 260 ms.
    marcapasos.setDuration(ms + 10 * kFotograma);
    marcapasos.start();
    const qint64 meta = ahora_ + ms;
    return QTest::qWaitFor([&] { return ahora_ >= meta; }, timeoutMs);
}

void RelojAnimaciones::start()
{
    // elapsed() restarts from zero at each start while ahora_ keeps growing, so Cronometro
    // readings stay continuous.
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
        // Timers other than the frame timer belong to the base driver.
        QAnimationDriver::timerEvent(e);
        return;
    }
    // Exactly one frame per tick, however late the tick arrives.
    ahora_ += kFotograma;
    advance();
}
