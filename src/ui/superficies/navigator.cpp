#include "ui/superficies/navigator.h"

#include "ui/acceso/area_accesible.h"
#include "ui/acceso/foco.h"
#include "ui/tema/pintura.h"
#include "ui/tema/tema.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <coroutine>
#include <memory>
#include <vector>

namespace ui {

namespace {

QPointer<Navigator> gRaiz;

enum class Tipo { Pagina, Dialogo, HojaInferior, HojaLateral };

// What an awaiting task waits on: set when the route is removed, resumed from the event loop once
// the route's widgets are gone, so that a screen never sees its own route half torn down.
struct Espera {
    bool hecho = false;
    ResultadoRuta resultado;
    std::coroutine_handle<> h;
};

struct EsperaAwaiter {
    std::shared_ptr<Espera> e;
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

void reanudar(const std::shared_ptr<Espera>& e)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [e] {
            if (auto h = std::exchange(e->h, {}))
                h.resume();
        },
        Qt::QueuedConnection);
}

constexpr int kAnchoMaxHoja = 640;
constexpr int kAnchoMinDialogo = 280;

bool dentro(const QWidget* c, const QWidget* w) { return c && w && (c == w || c->isAncestorOf(w)); }

// Whether Tab may stop on w inside c (what Qt's own tab walk asks, within c only). A widget that
// hands its focus to a proxy is skipped: the proxy is in the chain itself.
bool tomaTab(const QWidget* c, const QWidget* w)
{
    return w != c && c->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
           w->isEnabled() && w->isVisibleTo(c) && w->window() == c->window();
}

// The next (or previous) stop of the focus chain inside c after desde, wrapping round; from c
// itself when desde is outside it. nullptr when c has no other stop.
QWidget* siguienteDentro(QWidget* c, QWidget* desde, bool adelante)
{
    QWidget* inicio = dentro(c, desde) ? desde : c;
    for (QWidget* w = adelante ? inicio->nextInFocusChain() : inicio->previousInFocusChain(); w && w != inicio;
         w = adelante ? w->nextInFocusChain() : w->previousInFocusChain())
        if (tomaTab(c, w))
            return w;
    return nullptr;
}

// A control that takes typed input or a pick (not a button): where an opening route puts focus.
bool esEntrada(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return !l->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

QWidget* primeraEntrada(QWidget* c)
{
    for (QWidget* w = c->nextInFocusChain(); w && w != c; w = w->nextInFocusChain())
        if (tomaTab(c, w) && esEntrada(w))
            return w;
    return nullptr;
}

// The focused widget of ref's window, also while that window is not the active one.
QWidget* focoDe(const QWidget* ref)
{
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != ref->window())
        f = ref->window()->focusWidget();
    return f;
}

bool esTab(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
bool esTabAtras(const QKeyEvent* k) { return k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier); }

// The white card of a dialog whose content does not draw its own.
class Tarjeta : public QWidget {
public:
    explicit Tarjeta(QWidget* contenido)
    {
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
        : QWidget(nav), tipo_(tipo), op_(op), descartable_(op.descartable), superficie_(op.superficie),
          contenido_(contenido)
    {
        setObjectName(tipo == Tipo::Pagina         ? QStringLiteral("rutaPagina")
                      : tipo == Tipo::Dialogo      ? QStringLiteral("rutaDialogo")
                      : tipo == Tipo::HojaInferior ? QStringLiteral("rutaHojaInferior")
                                                   : QStringLiteral("rutaHojaLateral"));
        setFocusPolicy(Qt::ClickFocus);
        if (tipo == Tipo::Dialogo && !op.fondoTransparente)
            caja_ = new Tarjeta(contenido);
        else
            caja_ = contenido;
        caja_->setParent(this);
        contenido->installEventFilter(this);
        if (tipo == Tipo::Pagina) {
            setAutoFillBackground(true);
            QPalette p = palette();
            p.setColor(QPalette::Window, tema::color(tema::fondoPagina));
            setPalette(p);
            progreso_ = 1.0;
        } else {
            entrada_ = new QVariantAnimation(this);
            entrada_->setStartValue(0.0);
            entrada_->setEndValue(1.0);
            entrada_->setDuration(op.duracionEntrada > 0      ? op.duracionEntrada
                                  : tipo == Tipo::Dialogo     ? 150
                                  : tipo == Tipo::HojaLateral ? 200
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
    void setSuperficie(bool s)
    {
        if (s != superficie_) {
            superficie_ = s;
            update();
        }
    }

    void colocar()
    {
        if (!caja_)
            return;
        const int W = width();
        const int H = height();
        QRect g;
        switch (tipo_) {
        case Tipo::Pagina: g = rect(); break;
        case Tipo::Dialogo: {
            int w = op_.anchoDialogo;
            if (w <= 0)
                w = qMax(kAnchoMinDialogo, qMax(caja_->sizeHint().width(), caja_->minimumSizeHint().width()));
            w = qBound(caja_->minimumWidth(), w, caja_->maximumWidth());
            const int margen = qMax(0, op_.margenDialogo);
            w = qMax(1, qMin(w, W - 2 * margen));
            int h = 0;
            if (op_.fraccionAlto > 0) {
                h = qRound(H * qMin(op_.fraccionAlto, 1.0));
            } else {
                h = caja_->hasHeightForWidth() ? caja_->heightForWidth(w) : caja_->sizeHint().height();
                h = qMax(h, caja_->minimumSizeHint().height());
                h = qBound(caja_->minimumHeight(), h, caja_->maximumHeight());
            }
            h = qMax(1, qMin(h, H - 2 * margen));
            g = QRect((W - w) / 2, (H - h) / 2, w, h);
            break;
        }
        case Tipo::HojaInferior: {
            const int w = qMin(W, kAnchoMaxHoja);
            int h = 0;
            if (op_.fraccionAlto > 0)
                h = qRound(H * qMin(op_.fraccionAlto, 1.0));
            else
                h = qBound(caja_->minimumHeight(),
                           caja_->hasHeightForWidth() ? caja_->heightForWidth(w) : caja_->sizeHint().height(),
                           caja_->maximumHeight());
            h = qMax(1, qMin(h, H));
            const int y = H - h + qRound((1.0 - progreso_) * h) + arrastre_;
            g = QRect((W - w) / 2, y, w, h);
            break;
        }
        case Tipo::HojaLateral: {
            int w = op_.anchoLateral > 0 ? op_.anchoLateral
                                         : qMax(caja_->sizeHint().width(), caja_->minimumSizeHint().width());
            w = qBound(caja_->minimumWidth(), w, caja_->maximumWidth());
            w = qMax(1, qMin(w, W));
            g = QRect(W - w + qRound((1.0 - progreso_) * w), 0, w, H);
            break;
        }
        }
        if (conSuperficie() && g != caja_->geometry())
            update();
        colocando_ = true;
        caja_->setGeometry(g);
        colocando_ = false;
    }

    std::function<void()> alDescartar;

    bool modal() const { return tipo_ != Tipo::Pagina; }

protected:
    void resizeEvent(QResizeEvent*) override { colocar(); }

    // Tab and Shift+Tab stay inside a dialog or sheet: every Tab from within lands here, since
    // the default walks up the parents to the window.
    bool focusNextPrevChild(bool adelante) override
    {
        if (!modal() || isHidden())
            return QWidget::focusNextPrevChild(adelante);
        if (QWidget* w = siguienteDentro(this, focoDe(this), adelante))
            w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == contenido_ && e->type() == QEvent::LayoutRequest && !colocando_)
            QMetaObject::invokeMethod(
                this, [this] { colocar(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(o, e);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (tipo_ == Tipo::Pagina)
            return;
        QPainter p(this);
        p.fillRect(rect(), tema::color(tema::scrim, progreso_ * (1.0 - arrastreRelativo())));
        // The sheet surface: white, the top corners rounded, under the content as it moves.
        if (conSuperficie() && caja_)
            kit::pintarTile(p, QRectF(caja_->geometry()), op_.radioSuperficie, tema::color(tema::blanco),
                            Qt::transparent, false, true);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (tipo_ == Tipo::Pagina)
            return QWidget::mousePressEvent(e);
        e->accept();
        if (e->button() != Qt::LeftButton)
            return;
        const bool dentro = caja_ && caja_->geometry().contains(e->position().toPoint());
        pulsadoFuera_ = !dentro;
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
    bool conSuperficie() const { return tipo_ == Tipo::HojaInferior && superficie_; }

    double arrastreRelativo() const
    {
        if (!caja_ || tipo_ != Tipo::HojaInferior || caja_->height() <= 0)
            return 0.0;
        return qBound(0.0, static_cast<double>(arrastre_) / caja_->height(), 1.0);
    }

    void volver()
    {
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
        vuelta_->setStartValue(arrastre_);
        vuelta_->setEndValue(0);
        vuelta_->start();
    }

    void descartar()
    {
        if (alDescartar)
            alDescartar();
    }

    Tipo tipo_;
    OpcionesRuta op_;
    bool descartable_;
    bool superficie_;
    QPointer<QWidget> contenido_;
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

// The application-wide watch over keys, shortcuts and focus while a dialog or sheet is on top.
class Guardia : public QObject {
public:
    explicit Guardia(std::function<bool(QObject*, QEvent*)> filtro) : filtro_(std::move(filtro)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override { return filtro_(o, e); }

private:
    std::function<bool(QObject*, QEvent*)> filtro_;
};

} // namespace

struct Navigator::Privado {
    struct Ruta {
        QPointer<Contenedor> cont;
        std::shared_ptr<Espera> espera;
        QPointer<QWidget> focoPrevio; // the control that had the focus when the route opened
        QPointer<QWidget> ultimoFoco; // the last control focused inside the route
    };

    Navigator* q;
    std::vector<Ruta> rutas;
    bool quitando = false;
    std::unique_ptr<Guardia> guardia;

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

    Contenedor* contenedorDe(const QWidget* w) const
    {
        const int i = indiceDe(w);
        return i >= 0 ? rutas[static_cast<size_t>(i)].cont.data() : nullptr;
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
        if (!contenido) {
            espera->hecho = true;
            return espera;
        }
        QPointer<QWidget> foco = focoDe(q);
        auto* cont = new Contenedor(q, tipo, contenido, op);
        cont->setGeometry(q->rect());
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
        rutas.push_back({cont, espera, foco, {}});
        cont->show();
        cont->raise();
        cont->arrancar();
        // A dialog's or sheet's first input takes the focus; without one the route itself holds
        // it (Tab then goes to its first control).
        // Tab follows the reading order on every page, dialog and sheet, not only on framed forms.
        ui::kit::seguirOrdenLectura(contenido);
        QWidget* entrada = tipo != Tipo::Pagina ? primeraEntrada(cont) : nullptr;
        if (tipo != Tipo::Pagina || q->isVisible())
            (entrada ? entrada : cont)->setFocus(Qt::OtherFocusReason);
        actualizarVisibles();
        emit q->rutasCambiadas();
        return espera;
    }

    void quitar(int i, ResultadoRuta resultado)
    {
        Ruta ruta = rutas[static_cast<size_t>(i)];
        const bool superior = i == static_cast<int>(rutas.size()) - 1;
        rutas.erase(rutas.begin() + i);
        // A route closed under another one: the one above it returns, when it closes, to where
        // the closed one would have.
        if (!superior) {
            Ruta& encima = rutas[static_cast<size_t>(i)];
            if (!encima.focoPrevio || dentro(ruta.cont, encima.focoPrevio))
                encima.focoPrevio = ruta.focoPrevio;
        }
        {
            // Hiding the route moves the focus on its own; where it goes is decided below.
            const QScopedValueRollback<bool> quitandoAhora(quitando, true);
            terminar(ruta, std::move(resultado));
            actualizarVisibles();
        }
        if (superior)
            devolverFoco(ruta.focoPrevio);
        emit q->rutasCambiadas();
    }

    // Back to the control that opened the route; when it is gone, into the route now on top.
    void devolverFoco(QWidget* opener)
    {
        Contenedor* c = modalSuperior();
        if (opener && opener->isVisible() && opener->isEnabled() && (!c || dentro(c, opener))) {
            opener->setFocus(Qt::PopupFocusReason);
            return;
        }
        if (c)
            enfocarDentro(c, nullptr);
    }

    // The dialog or sheet on top, or nullptr when the top route is a page.
    Contenedor* modalSuperior() const
    {
        for (auto it = rutas.rbegin(); it != rutas.rend(); ++it)
            if (Contenedor* c = it->cont)
                return c->modal() ? c : nullptr;
        return nullptr;
    }

    Ruta* rutaDe(const Contenedor* c)
    {
        const int i = indiceDeContenedor(c);
        return i >= 0 ? &rutas[static_cast<size_t>(i)] : nullptr;
    }

    // Puts the focus back inside c: on where it last was there, else its first input, else c.
    void enfocarDentro(Contenedor* c, const QKeyEvent* tab)
    {
        QWidget* destino = nullptr;
        if (tab) {
            destino = siguienteDentro(c, nullptr, !esTabAtras(tab));
        } else if (Ruta* r = rutaDe(c); r && r->ultimoFoco && dentro(c, r->ultimoFoco) && r->ultimoFoco->isVisible() &&
                                        r->ultimoFoco->isEnabled()) {
            destino = r->ultimoFoco;
        } else {
            destino = primeraEntrada(c);
        }
        (destino ? destino : c)
            ->setFocus(tab ? (esTabAtras(tab) ? Qt::BacktabFocusReason : Qt::TabFocusReason) : Qt::OtherFocusReason);
    }

    // Focus that lands below the dialog or sheet on top (a screen focusing its own field when
    // its load ends, a widget hidden under the focus) goes back inside it.
    void focoCambiado(QWidget* ahora)
    {
        if (quitando || !ahora || ahora->window() != q->window())
            return;
        Contenedor* c = modalSuperior();
        if (!c || c->isHidden())
            return;
        if (dentro(c, ahora)) {
            if (Ruta* r = rutaDe(c))
                r->ultimoFoco = ahora;
            return;
        }
        enfocarDentro(c, nullptr);
    }

    // Keys and shortcuts meant for anything but the dialog or sheet on top never arrive: a key
    // sent below (or to the window, with no focus inside the route) is taken as the route's own
    // Esc or Tab and dropped otherwise.
    bool filtrar(QObject* o, QEvent* e)
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::Shortcut)
            return false;
        QWidget* w = qobject_cast<QWidget*>(o);
        if (!w)
            if (auto* atajo = qobject_cast<QShortcut*>(o))
                w = qobject_cast<QWidget*>(atajo->parent());
        if (!w || w->window() != q->window())
            return false;
        Contenedor* c = modalSuperior();
        if (!c || c->isHidden() || dentro(c, w))
            return false;
        if (t == QEvent::Shortcut)
            return !w->isAncestorOf(c); // the window's own shortcuts still work
        if (t == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape)
                descartarSuperior();
            else if (esTab(k))
                enfocarDentro(c, k);
        }
        return true;
    }

    static void terminar(Ruta& ruta, ResultadoRuta resultado)
    {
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
        const QScopedValueRollback<bool> quitandoAhora(quitando, true);
        while (!rutas.empty()) {
            Ruta ruta = rutas.back();
            rutas.pop_back();
            terminar(ruta, std::nullopt);
        }
    }

    // Everything below the top page stays hidden.
    void actualizarVisibles()
    {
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
    instalarAreaAccesible();
    // Esc travels as a plain key from the focused control up its parents, so that an open list
    // or pop-up takes it first; the route's container closes the route when nothing did. A
    // window-wide shortcut would fire before any of them.
    d->guardia = std::make_unique<Guardia>([this](QObject* o, QEvent* e) { return d->filtrar(o, e); });
    qApp->installEventFilter(d->guardia.get());
    QObject::connect(qApp, &QApplication::focusChanged, d->guardia.get(),
                     [this](QWidget*, QWidget* ahora) { d->focoCambiado(ahora); });
}

Navigator::~Navigator()
{
    if (gRaiz == this)
        gRaiz = nullptr;
    // Nothing may look into the routes while they go.
    d->guardia.reset();
    // The routes go first, while this navigator is still whole; their awaiting tasks then
    // complete with nothing.
    std::vector<Privado::Ruta> rutas;
    rutas.swap(d->rutas);
    for (auto& ruta : rutas) {
        ruta.espera->hecho = true;
        ruta.espera->resultado = std::nullopt;
        if (Contenedor* c = ruta.cont) {
            c->alDescartar = nullptr;
            auto e = ruta.espera;
            QObject::connect(c, &QObject::destroyed, [e] { reanudar(e); });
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
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* n = qobject_cast<Navigator*>(const_cast<QWidget*>(p)))
            return n;
    return nullptr;
}

Navigator* Navigator::raiz() { return gRaiz; }
void Navigator::setRaiz(Navigator* n) { gRaiz = n; }

QCoro::Task<ResultadoRuta> Navigator::push(QWidget* pagina) { return aguardar(d->agregar(Tipo::Pagina, pagina, {})); }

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
    d->quitarTodas();
    d->agregar(Tipo::Pagina, pagina, {});
    if (!pagina)
        emit rutasCambiadas();
}

void Navigator::pushReplacement(QWidget* pagina)
{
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
    const int i = n->d->indiceDe(w);
    if (i >= 0)
        n->d->quitar(i, std::move(resultado));
}

void Navigator::setDescartable(const QWidget* w, bool descartable)
{
    if (Navigator* n = of(w))
        if (Contenedor* c = n->d->contenedorDe(w))
            c->setDescartable(descartable);
}

void Navigator::setSuperficie(const QWidget* w, bool superficie)
{
    // Only for the sheet's own content: one nested in another surface has that one under it.
    if (Navigator* n = of(w))
        if (Contenedor* c = n->d->contenedorDe(w); c && c->contenido() == w)
            c->setSuperficie(superficie);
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
    return i >= 0 && i < cantidadRutas() - 1;
}

void Navigator::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    for (auto& ruta : d->rutas)
        if (Contenedor* c = ruta.cont)
            c->setGeometry(rect());
}

int anchoVentana(const QWidget* w)
{
    const QWidget* ventana = w ? w->window() : nullptr;
    // A widget built before it is placed (a sheet's constructor without a parent) has no window
    // to measure yet.
    if (!ventana || (!ventana->isVisible() && !ventana->testAttribute(Qt::WA_Resized)))
        return 0;
    return ventana->width();
}

} // namespace ui
