#pragma once
// Waiting on conditions rather than on the wall clock: animations that have ended, and an
// animation clock that a busy machine slows down instead of making it jump.
#include <QAbstractAnimation>
#include <QBasicTimer>

class FakeBackend;
class QObject;
class QWidget;

// Runs the event loop until a precise timer of ms started now has fired. Timers fire in the order
// of their deadlines, so a timer the client started before, with a shorter interval, has fired by
// then. For a gesture that lasts a given time (a hold), never for waiting on a result.
bool esperarPlazo(int ms, int timeoutMs = 10000);

// Runs the event loop until no animation under raiz is running, then once more for what their
// end posted. False when they still run after timeoutMs.
bool esperarAnimaciones(const QObject* raiz, int timeoutMs = 5000);

// Runs the event loop until the client has no request in flight (every reply it was sent is
// read and handed on), then once more for what the replies posted. Pair it with
// FakeBackend::esperarEntregas() before asserting that a late reply changed nothing.
bool esperarClienteLibre(int timeoutMs = 5000);
// Whether the client has no request in flight now (for a condition polled elsewhere).
bool clienteLibre();

// Whether a spinner shows under raiz, as the user sees it: a load (a list, a picker, a page) or a
// press under way.
bool seCarga(const QWidget* raiz);
// Runs the event loop until no spinner shows under raiz (what it loads has been drawn). False when
// one still shows after timeoutMs.
bool esperarCargado(const QWidget* raiz, int timeoutMs = 5000);

// Runs the event loop until every request the client has in flight is one that the back end holds
// (the others answered and read): whatever a press sent has arrived. Before asserting that a
// press while a held request runs sent nothing more.
bool esperarSoloRetenidas(const FakeBackend& backend, int timeoutMs = 5000);

// While alive, animations advance one 16 ms frame per tick of the animation timer, however late
// the tick comes: an animation takes a number of frames, not a stretch of wall-clock time.
class RelojAnimaciones : public QAnimationDriver {
public:
    RelojAnimaciones();
    ~RelojAnimaciones() override;

    qint64 elapsed() const override { return ahora_ - inicio_; }
    // Animation time since construction.
    qint64 ahora() const { return ahora_; }
    // Runs the event loop until ms of animation time have passed, or until the animations that ran
    // meanwhile have all ended. False when neither comes within timeoutMs of wall-clock time.
    bool esperar(int ms, int timeoutMs = 10000);
    // Runs ms of animation time even while nothing else animates (a paused countdown): what would
    // run meanwhile, had it not stopped, has had its frames. False when that takes timeoutMs.
    bool dejarCorrer(int ms, int timeoutMs = 10000);

    static constexpr int kFotograma = 16;

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* e) override;

private:
    QBasicTimer timer_;
    qint64 ahora_ = 0;
    qint64 inicio_ = 0;
    int arranques_ = 0;
};

// Animation time read the way QElapsedTimer reads the wall clock.
class Cronometro {
public:
    explicit Cronometro(const RelojAnimaciones& reloj) : reloj_(reloj) {}
    void start() { desde_ = reloj_.ahora(); }
    qint64 elapsed() const { return reloj_.ahora() - desde_; }

private:
    const RelojAnimaciones& reloj_;
    qint64 desde_ = 0;
};
