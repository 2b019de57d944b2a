/*
 * Keeps a stack of routes (pages, centred dialogs, bottom sheets and side sheets), each held by a
 * Contenedor that covers the navigator and places the route's content inside it. Opening a route
 * returns a QCoro task that completes with the value given to pop, or with nothing, once the route
 * is removed and its container destroyed. Removal goes through Privado::quitar or terminar, which
 * fill the shared Espera and defer the resume to the event loop. Every container below the topmost
 * page is hidden.
 */
#include "ui/navigator.h"

#include "ui/tema.h"

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <coroutine>
#include <memory>
#include <vector>

namespace ui {

namespace {

// The navigator registered through setRaiz; QPointer clears itself if that navigator is deleted,
// and the destructor clears it as well.
QPointer<Navigator> gRaiz;

enum class Tipo { Pagina, Dialogo, HojaInferior, HojaLateral };

// What an awaiting task waits on: set when the route is removed, resumed from the event loop once
// the route's widgets are gone, so that a screen never sees its own route half torn down.
struct Espera {
    // Set once the route has ended; while no handle is stored, await_ready uses it to skip
    // suspending.
    bool hecho = false;
    ResultadoRuta resultado;
    // Handle of the suspended waiter; reanudar takes it out with std::exchange, so it is resumed
    // at most once.
    std::coroutine_handle<> h;
};

struct EsperaAwaiter {
    std::shared_ptr<Espera> e;
    // Ready only when the route has already ended and nothing is waiting yet, as with a null
    // content, which agregar marks done at once.
    bool await_ready() const noexcept { return e->hecho && !e->h; }
    void await_suspend(std::coroutine_handle<> h) noexcept { e->h = h; }
    ResultadoRuta await_resume() { return std::move(e->resultado); }
};

QCoro::Task<ResultadoRuta> aguardar(std::shared_ptr<Espera> e)
{
    // A named awaiter: g++ 12 destroys a temporary in a co_await expression twice, which would
    // release the shared wait state twice.
    EsperaAwaiter espera{std::move(e)};
    co_return co_await espera;
}

// Resumes on a later turn of the event loop through a queued call on the application object, so
// the awaiting code runs only after the caller of reanudar has returned; with no application
// object nothing is resumed.
void reanudar(const std::shared_ptr<Espera>& e)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [e] {
            // The handle is cleared before resuming, so a second queued call for the same Espera
            // does nothing.
            if (auto h = std::exchange(e->h, {}))
                h.resume();
        },
        Qt::QueuedConnection);
}

// A dialog stays 16 px from each edge, a bottom sheet is at most 640 wide, and a dialog sized from
// its content is at least 280 wide.
constexpr int kMargenDialogo = 16;
constexpr int kAnchoMaxHoja = 640;
constexpr int kAnchoMinDialogo = 280;

// The white card of a dialog whose content does not draw its own.
class Tarjeta : public QWidget {
public:
    explicit Tarjeta(QWidget* contenido)
    {
        // Zero margins make the content fill the card exactly.
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(contenido);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::color(tema::blanco));
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// One route: covers the whole navigator; pages are painted on the page background, the others
// dim what lies below and place their box (the content, or its card) inside.
class Contenedor : public QWidget {
public:
    Contenedor(Navigator* nav, Tipo tipo, QWidget* contenido, const OpcionesRuta& op)
        : QWidget(nav), tipo_(tipo), op_(op), descartable_(op.descartable), contenido_(contenido)
    {
        setObjectName(tipo == Tipo::Pagina         ? QStringLiteral("rutaPagina")
                      : tipo == Tipo::Dialogo      ? QStringLiteral("rutaDialogo")
                      : tipo == Tipo::HojaInferior ? QStringLiteral("rutaHojaInferior")
                                                   : QStringLiteral("rutaHojaLateral"));
        setFocusPolicy(Qt::ClickFocus);
        // With fondoTransparente the content is placed directly and draws its own card; sheets
        // always place the content directly.
        if (tipo == Tipo::Dialogo && !op.fondoTransparente)
            caja_ = new Tarjeta(contenido);
        else
            caja_ = contenido;
        caja_->setParent(this);
        // Watched for LayoutRequest so the box is placed again when the content's size hints
        // change.
        contenido->installEventFilter(this);
        if (tipo == Tipo::Pagina) {
            setAutoFillBackground(true);
            QPalette p = palette();
            p.setColor(QPalette::Window, tema::color(tema::fondoPagina));
            setPalette(p);
            // Pages have no entry animation and appear fully in place at once.
            progreso_ = 1.0;
        } else {
            entrada_ = new QVariantAnimation(this);
            entrada_->setStartValue(0.0);
            entrada_->setEndValue(1.0);
            // Entry duration: the route's own value when it is positive, otherwise 150 ms for
            // dialogs, 200 ms for side sheets and 250 ms for bottom sheets.
            entrada_->setDuration(op.duracionEntrada > 0                ? op.duracionEntrada
                                  : tipo == Tipo::Dialogo        ? 150
                                  : tipo == Tipo::HojaLateral    ? 200
                                                                 : 250);
            entrada_->setEasingCurve(QEasingCurve::OutCubic);
            connect(entrada_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                progreso_ = v.toDouble();
                colocar();
                update();
            });
        }
        caja_->show();
    }

    // agregar sets the container's geometry before calling this, so the first placement uses the
    // real size.
    void arrancar()
    {
        colocar();
        if (entrada_)
            entrada_->start();
    }

    Tipo tipo() const { return tipo_; }
    QWidget* contenido() const { return contenido_; }
    bool descartable() const { return descartable_; }
    void setDescartable(bool d) { descartable_ = d; }

    // Computes the box rectangle for the route kind from the container size, progreso_ (0 to 1
    // over the entry animation) and the current drag offset.
    void colocar()
    {
        if (!caja_)
            return;
        const int W = width();
        const int H = height();
        QRect g;
        switch (tipo_) {
        case Tipo::Pagina:
            g = rect();
            break;
        case Tipo::Dialogo: {
            int w = op_.anchoDialogo;
            if (w <= 0)
                w = qMax(kAnchoMinDialogo, qMax(caja_->sizeHint().width(), caja_->minimumSizeHint().width()));
            w = qBound(caja_->minimumWidth(), w, caja_->maximumWidth());
            // After the content's minimum and maximum are applied, the width is cut to leave 16 px
            // on each side, never below 1. Example: a window 300 wide and content asking for 320
            // give 268.
            w = qMax(1, qMin(w, W - 2 * kMargenDialogo));
            int h = caja_->hasHeightForWidth() ? caja_->heightForWidth(w) : caja_->sizeHint().height();
            h = qMax(h, caja_->minimumSizeHint().height());
            h = qBound(caja_->minimumHeight(), h, caja_->maximumHeight());
            h = qMax(1, qMin(h, H - 2 * kMargenDialogo));
            g = QRect((W - w) / 2, (H - h) / 2, w, h);
            break;
        }
        case Tipo::HojaInferior: {
            const int w = qMin(W, kAnchoMaxHoja);
            int h = 0;
            // A positive fraccionAlto gives the height as a share of the container, capped at 1;
            // for example 0.5 of 800 gives 400.
            if (op_.fraccionAlto > 0)
                h = qRound(H * qMin(op_.fraccionAlto, 1.0));
            else
                h = qBound(caja_->minimumHeight(),
                           caja_->hasHeightForWidth() ? caja_->heightForWidth(w) : caja_->sizeHint().height(),
                           caja_->maximumHeight());
            h = qMax(1, qMin(h, H));
            // The sheet slides up during entry and down with a drag. Example: H 800, h 400,
            // progreso 0.5 and no drag give y = 400 + 200 = 600.
            const int y = H - h + qRound((1.0 - progreso_) * h) + arrastre_;
            g = QRect((W - w) / 2, y, w, h);
            break;
        }
        case Tipo::HojaLateral: {
            int w = op_.anchoLateral > 0 ? op_.anchoLateral
                                         : qMax(caja_->sizeHint().width(), caja_->minimumSizeHint().width());
            w = qBound(caja_->minimumWidth(), w, caja_->maximumWidth());
            w = qMax(1, qMin(w, W));
            // Slides in from the right: at progreso 0 the box starts at x = W, fully outside the
            // container.
            g = QRect(W - w + qRound((1.0 - progreso_) * w), 0, w, H);
            break;
        }
        }
        // colocando_ is true only while the geometry is being set; eventFilter ignores any
        // LayoutRequest it sees during that call.
        colocando_ = true;
        caja_->setGeometry(g);
        colocando_ = false;
    }

    std::function<void()> alDescartar;

protected:
    void resizeEvent(QResizeEvent*) override { colocar(); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == contenido_ && e->type() == QEvent::LayoutRequest && !colocando_)
            QMetaObject::invokeMethod(this, [this] { colocar(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(o, e);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (tipo_ == Tipo::Pagina)
            return;
        QPainter p(this);
        // The scrim follows the entry progress and fades as a bottom sheet is dragged down; a drag
        // of half the sheet's height halves it.
        p.fillRect(rect(), tema::color(tema::scrim, progreso_ * (1.0 - arrastreRelativo())));
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (tipo_ == Tipo::Pagina)
            return QWidget::mousePressEvent(e);
        // Modal routes accept every press so nothing below them reacts.
        e->accept();
        if (e->button() != Qt::LeftButton)
            return;
        const bool dentro = caja_ && caja_->geometry().contains(e->position().toPoint());
        // Remembered so that only a press and a release both outside the box dismiss the route; a
        // drag that starts inside and ends outside does not.
        pulsadoFuera_ = !dentro;
        // Only dismissable bottom sheets start a drag, from anywhere in their box; a running
        // snap-back animation is stopped so it does not move the sheet during the drag.
        if (dentro && tipo_ == Tipo::HojaInferior && descartable_) {
            arrastrando_ = true;
            inicioArrastre_ = e->globalPosition();
            if (vuelta_)
                vuelta_->stop();
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (tipo_ == Tipo::Pagina)
            return QWidget::mouseMoveEvent(e);
        e->accept();
        if (arrastrando_) {
            // Only downward movement counts; moving above the starting point keeps the sheet at
            // rest.
            arrastre_ = qMax(0, qRound(e->globalPosition().y() - inicioArrastre_.y()));
            colocar();
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (tipo_ == Tipo::Pagina)
            return QWidget::mouseReleaseEvent(e);
        e->accept();
        if (e->button() != Qt::LeftButton)
            return;
        if (arrastrando_) {
            arrastrando_ = false;
            // A release past 30 % of the sheet's height dismisses it (more than 120 px on a 400 px
            // sheet); otherwise the sheet animates back.
            if (caja_ && arrastre_ > caja_->height() * 0.3) {
                descartar();
                return;
            }
            volver();
            return;
        }
        const bool dentro = caja_ && caja_->geometry().contains(e->position().toPoint());
        if (pulsadoFuera_ && !dentro && descartable_)
            descartar();
        pulsadoFuera_ = false;
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Escape is consumed on any modal route, dismissable or not, so it never reaches widgets
        // below.
        if (tipo_ != Tipo::Pagina && e->key() == Qt::Key_Escape) {
            e->accept();
            if (descartable_)
                descartar();
            return;
        }
        QWidget::keyPressEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override
    {
        if (tipo_ == Tipo::Pagina)
            return QWidget::wheelEvent(e);
        e->accept(); // nothing below a modal route scrolls
    }

private:
    double arrastreRelativo() const
    {
        // 0 for anything but a bottom sheet and for a box of zero height, which also avoids
        // dividing by zero.
        if (!caja_ || tipo_ != Tipo::HojaInferior || caja_->height() <= 0)
            return 0.0;
        return qBound(0.0, static_cast<double>(arrastre_) / caja_->height(), 1.0);
    }

    void volver()
    {
        // Nothing to animate when the sheet is already at rest.
        if (arrastre_ == 0)
            return;
        if (!vuelta_) {
            vuelta_ = new QVariantAnimation(this);
            vuelta_->setDuration(150);
            vuelta_->setEasingCurve(QEasingCurve::OutCubic);
            connect(vuelta_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                arrastre_ = v.toInt();
                colocar();
                update();
            });
        }
        // Animates from the current drag offset back to 0; each step places the box again and
        // repaints the scrim.
        vuelta_->setStartValue(arrastre_);
        vuelta_->setEndValue(0);
        vuelta_->start();
    }

    void descartar()
    {
        // agregar sets alDescartar to remove this route with no result; terminar clears it, so
        // dismissing during closing does nothing.
        if (alDescartar)
            alDescartar();
    }

    Tipo tipo_;
    OpcionesRuta op_;
    bool descartable_;
    QPointer<QWidget> contenido_;
    // caja_ is checked before each use because the content may be deleted elsewhere.
    QPointer<QWidget> caja_;
    QVariantAnimation* entrada_ = nullptr;
    QVariantAnimation* vuelta_ = nullptr;
    double progreso_ = 0.0;
    int arrastre_ = 0;
    bool arrastrando_ = false;
    bool pulsadoFuera_ = false;
    bool colocando_ = false;
    QPointF inicioArrastre_;
};

} // namespace

struct Navigator::Privado {
    // One stack entry: the container, the wait state shared with the route's task, and the widget
    // that had focus before the route opened, which gets focus back on removal.
    struct Ruta {
        QPointer<Contenedor> cont;
        std::shared_ptr<Espera> espera;
        QPointer<QWidget> focoPrevio;
    };

    Navigator* q;
    std::vector<Ruta> rutas;

    // Searches from the top, so a widget belongs to the highest route that contains it; the
    // container itself also matches.
    int indiceDe(const QWidget* w) const
    {
        if (!w)
            return -1;
        for (int i = static_cast<int>(rutas.size()) - 1; i >= 0; --i) {
            const Contenedor* c = rutas[static_cast<size_t>(i)].cont;
            if (c && (c == w || c->isAncestorOf(w)))
                return i;
        }
        return -1;
    }

    int indiceDeContenedor(const Contenedor* c) const
    {
        for (size_t i = 0; i < rutas.size(); ++i)
            if (rutas[i].cont == c)
                return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<Espera> agregar(Tipo tipo, QWidget* contenido, const OpcionesRuta& op)
    {
        auto espera = std::make_shared<Espera>();
        // A null content makes no route, and the returned wait completes at once with no value.
        if (!contenido) {
            espera->hecho = true;
            return espera;
        }
        // Taken before the new container takes focus, so quitar can give focus back to it.
        QPointer<QWidget> foco = QApplication::focusWidget();
        auto* cont = new Contenedor(q, tipo, contenido, op);
        cont->setGeometry(q->rect());
        // Captures the container rather than an index, because indexes shift as other routes are
        // removed.
        cont->alDescartar = [this, cont] {
            const int i = indiceDeContenedor(cont);
            if (i >= 0)
                quitar(i, std::nullopt);
        };
        // A content deleted by someone else ends its route.
        QObject::connect(contenido, &QObject::destroyed, cont, [this, cont] {
            const int i = indiceDeContenedor(cont);
            if (i >= 0)
                quitar(i, std::nullopt);
        });
        rutas.push_back({cont, espera, foco});
        cont->show();
        cont->raise();
        cont->arrancar();
        // A page pushed while the navigator is hidden does not take focus; modal routes always do.
        if (tipo != Tipo::Pagina || q->isVisible())
            cont->setFocus(Qt::OtherFocusReason);
        actualizarVisibles();
        emit q->rutasCambiadas();
        return espera;
    }

    void quitar(int i, ResultadoRuta resultado)
    {
        // Copied before erasing, so its handles outlive its place in the vector.
        Ruta ruta = rutas[static_cast<size_t>(i)];
        rutas.erase(rutas.begin() + i);
        terminar(ruta, std::move(resultado));
        // Runs after erasing, so a page that lay under the removed route is shown again.
        actualizarVisibles();
        // Focus goes back only if that widget still exists and is visible.
        if (ruta.focoPrevio && ruta.focoPrevio->isVisible())
            ruta.focoPrevio->setFocus(Qt::OtherFocusReason);
        emit q->rutasCambiadas();
    }

    // Static because it touches only the given route, so it also serves routes already taken off
    // the stack.
    static void terminar(Ruta& ruta, ResultadoRuta resultado)
    {
        // The result is stored at once, but the waiting task resumes only after the container is
        // destroyed, through the destroyed connection and a queued reanudar.
        ruta.espera->hecho = true;
        ruta.espera->resultado = std::move(resultado);
        if (Contenedor* c = ruta.cont) {
            c->alDescartar = nullptr;
            c->hide();
            auto e = ruta.espera;
            QObject::connect(c, &QObject::destroyed, [e] { reanudar(e); });
            c->deleteLater();
        } else {
            reanudar(ruta.espera);
        }
    }

    void quitarTodas()
    {
        // Works from the top down, so routes end in the reverse of their opening order.
        while (!rutas.empty()) {
            Ruta ruta = rutas.back();
            rutas.pop_back();
            terminar(ruta, std::nullopt);
        }
    }

    // Everything below the top page stays hidden.
    void actualizarVisibles()
    {
        // pagina starts at 0, so with no page on the stack every route stays visible. Example:
        // [page, dialog, page, sheet] gives pagina 2 and hides the first two.
        int pagina = 0;
        for (int i = static_cast<int>(rutas.size()) - 1; i >= 0; --i) {
            const Contenedor* c = rutas[static_cast<size_t>(i)].cont;
            if (c && c->tipo() == Tipo::Pagina) {
                pagina = i;
                break;
            }
        }
        for (size_t i = 0; i < rutas.size(); ++i)
            if (Contenedor* c = rutas[i].cont)
                c->setVisible(static_cast<int>(i) >= pagina);
    }

    void descartarSuperior()
    {
        // Only the topmost visible route is considered; if it is a page or is not dismissable,
        // Escape does nothing.
        for (int i = static_cast<int>(rutas.size()) - 1; i >= 0; --i) {
            Contenedor* c = rutas[static_cast<size_t>(i)].cont;
            if (!c || !c->isVisible())
                continue;
            // Esc closes modal routes only; a page leaves by its own back button.
            if (c->tipo() != Tipo::Pagina && c->descartable())
                quitar(i, std::nullopt);
            return;
        }
    }
};

Navigator::Navigator(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    d->q = this;
    setObjectName(QStringLiteral("navegador"));
    // Window-wide shortcut: Escape anywhere in the window dismisses the top modal route.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { d->descartarSuperior(); });
}

Navigator::~Navigator()
{
    if (gRaiz == this)
        gRaiz = nullptr;
    // The routes go first, while this navigator is still whole; their awaiting tasks then
    // complete with nothing.
    std::vector<Privado::Ruta> rutas;
    // Swapped out first, so the destroyed handlers set up in agregar, which fire while containers
    // are deleted, find an empty stack and get -1 from indiceDeContenedor.
    rutas.swap(d->rutas);
    for (auto& ruta : rutas) {
        ruta.espera->hecho = true;
        ruta.espera->resultado = std::nullopt;
        if (Contenedor* c = ruta.cont) {
            c->alDescartar = nullptr;
            auto e = ruta.espera;
            QObject::connect(c, &QObject::destroyed, [e] { reanudar(e); });
            // Deleted now rather than later, because the navigator that parents them is going
            // away.
            delete c;
        } else {
            reanudar(ruta.espera);
        }
    }
    // Routes already removed may still be closing; their contents must go while the private part
    // their destroyed handlers look into is alive.
    // (Contenedor has no meta-object of its own, so findChildren cannot tell it apart.)
    const QObjectList hijos = children();
    for (QObject* o : hijos)
        if (auto* c = dynamic_cast<Contenedor*>(o))
            delete c;
}

Navigator* Navigator::of(const QWidget* w)
{
    // Walks up the parents starting with w itself and returns the nearest navigator, or nullptr
    // when there is none.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* n = qobject_cast<Navigator*>(const_cast<QWidget*>(p)))
            return n;
    return nullptr;
}

Navigator* Navigator::raiz() { return gRaiz; }
void Navigator::setRaiz(Navigator* n) { gRaiz = n; }

QCoro::Task<ResultadoRuta> Navigator::push(QWidget* pagina)
{
    // Returns at once; the task yields the result passed to pop, or nothing when the route is
    // dismissed, replaced or cleared.
    return aguardar(d->agregar(Tipo::Pagina, pagina, {}));
}

QCoro::Task<ResultadoRuta> Navigator::showDialog(QWidget* contenido, OpcionesRuta opciones)
{
    return aguardar(d->agregar(Tipo::Dialogo, contenido, opciones));
}

QCoro::Task<ResultadoRuta> Navigator::showBottomSheet(QWidget* contenido, OpcionesRuta opciones)
{
    return aguardar(d->agregar(Tipo::HojaInferior, contenido, opciones));
}

QCoro::Task<ResultadoRuta> Navigator::showSideSheet(QWidget* contenido, OpcionesRuta opciones)
{
    return aguardar(d->agregar(Tipo::HojaLateral, contenido, opciones));
}

void Navigator::pushAndRemoveAll(QWidget* pagina)
{
    // Ends every route with no result, then pushes the page; with a null page agregar emits no
    // signal, so the change is signalled here.
    d->quitarTodas();
    d->agregar(Tipo::Pagina, pagina, {});
    if (!pagina)
        emit rutasCambiadas();
}

void Navigator::pushReplacement(QWidget* pagina)
{
    // The top route is ended with no result whatever its kind; with a null page no signal follows
    // the removal.
    if (!d->rutas.empty()) {
        Privado::Ruta ruta = d->rutas.back();
        d->rutas.pop_back();
        Privado::terminar(ruta, std::nullopt);
    }
    d->agregar(Tipo::Pagina, pagina, {});
}

void Navigator::pop(const QWidget* w, ResultadoRuta resultado)
{
    Navigator* n = of(w);
    if (!n)
        return;
    // Removes only the highest route containing w, and any routes above it stay in place.
    const int i = n->d->indiceDe(w);
    if (i >= 0)
        n->d->quitar(i, std::move(resultado));
}

void Navigator::setDescartable(const QWidget* w, bool descartable)
{
    Navigator* n = of(w);
    if (!n)
        return;
    const int i = n->d->indiceDe(w);
    if (i >= 0)
        if (Contenedor* c = n->d->rutas[static_cast<size_t>(i)].cont)
            c->setDescartable(descartable);
}

int Navigator::cantidadRutas() const { return static_cast<int>(d->rutas.size()); }

QWidget* Navigator::rutaSuperior() const
{
    if (d->rutas.empty())
        return nullptr;
    const Contenedor* c = d->rutas.back().cont;
    return c ? c->contenido() : nullptr;
}

bool Navigator::hayRutaEncima(const QWidget* w) const
{
    const int i = d->indiceDe(w);
    // True when w lies in a route that has at least one other route above it.
    return i >= 0 && i < cantidadRutas() - 1;
}

void Navigator::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Containers always cover the whole navigator; their own resizeEvent then places each box
    // again.
    for (auto& ruta : d->rutas)
        if (Contenedor* c = ruta.cont)
            c->setGeometry(rect());
}

int anchoVentana(const QWidget* w)
{
    const QWidget* ventana = w ? w->window() : nullptr;
    // A widget built before it is placed (a sheet's constructor) measures the main window.
    if ((!ventana || (!ventana->isVisible() && !ventana->testAttribute(Qt::WA_Resized))) && Navigator::raiz())
        ventana = Navigator::raiz()->window();
    // 0 when there is neither a window nor a root navigator.
    return ventana ? ventana->width() : 0;
}

} // namespace ui
