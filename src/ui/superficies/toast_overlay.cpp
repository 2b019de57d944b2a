/*
 * Shows transient notices on a top-level window. The ToastOverlay that de() finds among the
 * window's direct children, or creates, filters the window's events and creates each Toast as a
 * child of the window. It keeps the toasts in a list and lays them out in two stacks, top right
 * and top centre, on each show, window resize, drag step or removal. Each Toast fades in and runs
 * a countdown that fills its bar and then closes it; the countdown pauses while the toast is
 * hovered or pressed, and a sideways drag can dismiss it. Closing fades the toast out and then
 * emits cerrado, on which the overlay drops, hides and deletes it.
 */
#include "ui/superficies/toast_overlay.h"

#include "ui/botones/boton.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace ui {

namespace {

// Shared by every overlay and read only when a toast is created, so a change leaves toasts already
// showing on their old countdown.
int gDuracion = 4000;
constexpr int kRadio = 12;

// The remaining-time bar under the texts: fills as the countdown runs out.
class BarraProgreso : public QWidget {
public:
    BarraProgreso(const QColor& color, QVariantAnimation* cuenta, QWidget* parent)
        : QWidget(parent), color_(color), cuenta_(cuenta)
    {
        setFixedHeight(4);
        // The bar ignores the mouse, so presses on it reach the toast and can start a drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor fondo = color_;
        // The track is the toast's colour at 18% alpha; the filled part is drawn on top of it in
        // full colour.
        fondo.setAlphaF(0.18f);
        p.setBrush(fondo);
        const QRectF r(rect());
        p.drawRoundedRect(r, 2, 2);
        // cuenta_ is a QPointer, so once the animation is gone the value reads 0 and only the
        // track is drawn. Otherwise the value runs linearly from 0 to 1; for example, 2000 ms into
        // a 4000 ms countdown on a 300-px bar, the fill is 150 px wide.
        const double v = cuenta_ ? cuenta_->currentValue().toDouble() : 0.0;
        if (v > 0) {
            p.setBrush(color_);
            p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * qBound(0.0, v, 1.0), r.height()), 2, 2);
        }
    }

private:
    QColor color_;
    QPointer<QVariantAnimation> cuenta_;
};

} // namespace

Toast::Toast(const DatosToast& datos, int duracionMs, QWidget* parent)
    : QWidget(parent), datos_(datos), titulo_(new QLabel(datos.titulo)), mensaje_(new QLabel(datos.mensaje)),
      cerrar_(form::botonCerrar({tema::color(tema::textoSecundario), 18})), cuenta_(new QVariantAnimation(this)),
      opacidad_(new QGraphicsOpacityEffect(this))
{
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_Hover);
    setAccessibleName(datos.titulo);
    setAccessibleDescription(datos.mensaje);

    cuenta_->setStartValue(0.0);
    cuenta_->setEndValue(1.0);
    // Keeps the countdown at least 1 ms long, whatever duration is passed.
    cuenta_->setDuration(qMax(1, duracionMs));
    barra_ = new BarraProgreso(datos.color, cuenta_, this);

    auto* icono = new QLabel;
    icono->setPixmap(pixmapIcono(datos.icono, 26, datos.color));
    icono->setFixedSize(26, 26);
    icono->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QColor negro = tema::color(tema::negro);
    titulo_->setFont(tema::fuente(15, QFont::Bold));
    mensaje_->setFont(tema::fuente(14));
    mensaje_->setWordWrap(true);
    // An empty message is hidden, so no blank line sits under the title.
    mensaje_->setVisible(!datos.mensaje.isEmpty());
    for (QLabel* l : {titulo_, mensaje_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, negro);
        l->setPalette(p);
        // Plain text format shows any markup in titles and messages literally.
        l->setTextFormat(Qt::PlainText);
    }
    titulo_->setWordWrap(true);

    cerrar_->setObjectName(QStringLiteral("cerrarToast"));
    // The close button takes no keyboard focus; it is reached with the mouse only.
    cerrar_->setFocusPolicy(Qt::NoFocus);
    cerrar_->setLado(28);

    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(0, 2, 0, 0);
    textos->setSpacing(2);
    textos->addWidget(titulo_);
    textos->addWidget(mensaje_);

    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    fila->addWidget(icono, 0, Qt::AlignTop);
    fila->addLayout(textos, 1);
    fila->addWidget(cerrar_, 0, Qt::AlignTop);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 10, 12);
    v->setSpacing(10);
    v->addLayout(fila);
    v->addWidget(barra_);

    // The toast starts invisible; the entry animation raises its opacity to 1 over 150 ms.
    opacidad_->setOpacity(0.0);
    setGraphicsEffect(opacidad_);
    auto* entrada = new QVariantAnimation(this);
    entrada->setStartValue(0.0);
    entrada->setEndValue(1.0);
    entrada->setDuration(150);
    connect(entrada, &QVariantAnimation::valueChanged, this, [this](const QVariant& val) {
        // Entry steps are skipped while a drag or the closing fade controls the opacity, so the
        // two never fight.
        if (!arrastrando_ && !cerrando_)
            opacidad_->setOpacity(val.toDouble());
    });
    entrada->start(QAbstractAnimation::DeleteWhenStopped);

    // Each countdown step repaints only the bar, and the end of the countdown closes the toast.
    connect(cuenta_, &QVariantAnimation::valueChanged, barra_, qOverload<>(&QWidget::update));
    connect(cuenta_, &QVariantAnimation::finished, this, &Toast::cerrar);
    connect(cerrar_, &QToolButton::clicked, this, &Toast::cerrar);
    cuenta_->start();
}

void Toast::cerrar()
{
    // This guard runs the close only once, although the countdown, the close button and a drag
    // dismissal can all call it.
    if (cerrando_)
        return;
    cerrando_ = true;
    cuenta_->stop();
    // During the fade-out, clicks pass through the toast to whatever lies below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* salida = new QVariantAnimation(this);
    // The fade starts from the current opacity (for example, 0.4 in the middle of a drag), so the
    // toast does not jump back to full opacity.
    salida->setStartValue(opacidad_->opacity());
    salida->setEndValue(0.0);
    salida->setDuration(150);
    connect(salida, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& val) { opacidad_->setOpacity(val.toDouble()); });
    // cerrado is emitted only after the fade ends; that is when the overlay removes the toast.
    connect(salida, &QVariantAnimation::finished, this, [this] { emit cerrado(this); });
    salida->start(QAbstractAnimation::DeleteWhenStopped);
}

void Toast::_actualizarPausa()
{
    if (cerrando_)
        return;
    // The countdown is paused while hovered or pressed. It is resumed only from the Paused state
    // and paused only while Running.
    const bool detener = encima_ || pulsado_;
    if (detener && cuenta_->state() == QAbstractAnimation::Running)
        cuenta_->pause();
    else if (!detener && cuenta_->state() == QAbstractAnimation::Paused)
        cuenta_->resume();
}

void Toast::_fijarDesplazamiento(int dx)
{
    desplazamiento_ = dx;
    // Opacity falls linearly with the drag distance and reaches 0 at 80% of the width. For
    // example, a toast 360 px wide dragged 144 px gets 1 − 144/288 = 0.5. The width check avoids
    // dividing by zero.
    if (width() > 0)
        opacidad_->setOpacity(qBound(0.0, 1.0 - std::abs(dx) / (width() * 0.8), 1.0));
    // The overlay is a direct child of the same window that parents the toast. Re-laying out
    // through it applies the new horizontal offset.
    if (auto* o =
            parentWidget() ? parentWidget()->findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        o->_colocar();
}

void Toast::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(datos_.color, 1.0));
    p.setBrush(tema::color(tema::blanco));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadio, kRadio);
}

void Toast::enterEvent(QEnterEvent* e)
{
    encima_ = true;
    _actualizarPausa();
    QWidget::enterEvent(e);
}

void Toast::leaveEvent(QEvent* e)
{
    encima_ = false;
    _actualizarPausa();
    QWidget::leaveEvent(e);
}

void Toast::mousePressEvent(QMouseEvent* e)
{
    // A plain click does nothing; a press may start a sideways drag.
    e->accept();
    // Presses are accepted even when ignored, so they do not reach the widgets behind the toast.
    if (e->button() != Qt::LeftButton || cerrando_)
        return;
    pulsado_ = true;
    arrastrando_ = false;
    // Global coordinates keep the drag distance steady while the toast itself moves under the
    // cursor.
    inicioArrastre_ = e->globalPosition();
    _actualizarPausa();
}

void Toast::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (!pulsado_)
        return;
    const int dx = qRound(e->globalPosition().x() - inicioArrastre_.x());
    // Movement must pass 6 px before a drag starts; once a drag has started, every move is
    // followed, even back toward 0.
    if (!arrastrando_ && std::abs(dx) < 6)
        return;
    arrastrando_ = true;
    _fijarDesplazamiento(dx);
}

void Toast::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton || !pulsado_)
        return;
    pulsado_ = false;
    if (arrastrando_) {
        arrastrando_ = false;
        // A release past 35% of the width dismisses the toast (more than 126 px for a 360-px
        // toast). A shorter drag snaps the toast back to its place at full opacity.
        if (std::abs(desplazamiento_) > width() * 0.35) {
            cerrar();
            return;
        }
        _fijarDesplazamiento(0);
        // Restores full opacity even when the width is 0 and _fijarDesplazamiento left the opacity
        // untouched.
        opacidad_->setOpacity(1.0);
    }
    // pulsado_ is already cleared, so the countdown resumes unless the cursor is still over the
    // toast.
    _actualizarPausa();
}

// --- overlay ---

ToastOverlay* ToastOverlay::de(const QWidget* w)
{
    if (!w)
        return nullptr;
    // The overlay is tied to the top-level window, so every widget in one window reaches the same
    // overlay.
    QWidget* ventana = const_cast<QWidget*>(w)->window();
    if (auto* o = ventana->findChild<ToastOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        return o;
    // The new overlay is parented to the window and is deleted with it.
    return new ToastOverlay(ventana);
}

ToastOverlay::ToastOverlay(QWidget* ventana) : QObject(ventana), ventana_(ventana)
{
    setObjectName(QStringLiteral("toastOverlay"));
    ventana->installEventFilter(this);
}

ToastOverlay::~ToastOverlay() = default;

void ToastOverlay::setDuracion(int ms) { gDuracion = ms > 0 ? ms : 4000; }
int ToastOverlay::duracion() { return gDuracion; }

Toast* ToastOverlay::mostrar(const DatosToast& datos)
{
    // ventana_ is a QPointer and reads null once the window is gone; no toast is made then.
    if (!ventana_)
        return nullptr;
    auto* t = new Toast(datos, gDuracion, ventana_);
    connect(t, &Toast::cerrado, this, &ToastOverlay::_quitar);
    toasts_.append(t);
    // Laying out before show puts the toast in its slot from its first frame.
    _colocar();
    t->show();
    t->raise();
    return t;
}

QList<Toast*> ToastOverlay::toasts() const
{
    QList<Toast*> r;
    for (const auto& t : toasts_)
        if (t && !t->cerrando())
            r.append(t);
    return r;
}

void ToastOverlay::_quitar(Toast* t)
{
    // The toast leaves the list first, then is hidden and deleted later; the signal comes from its
    // own animation's finished handler. Re-laying out closes the gap it leaves.
    toasts_.removeAll(QPointer<Toast>(t));
    t->hide();
    t->deleteLater();
    _colocar();
}

void ToastOverlay::_colocar()
{
    if (!ventana_)
        return;
    // Drops pointers to toasts that were deleted by other means.
    toasts_.removeAll(QPointer<Toast>());
    const int W = ventana_->width();
    // The width is kAncho capped to the window minus both margins, but never below 120. A 300-px
    // window gives 268 px; a 100-px window gives 120 px.
    const int ancho = qMax(120, qMin(kAncho, W - 2 * kMargen));
    int yDerecha = kMargen;
    int yCentro = kMargen;
    // The newest toast on top, older ones pushed down.
    for (auto it = toasts_.crbegin(); it != toasts_.crend(); ++it) {
        Toast* t = *it;
        // Wrapped labels make the height depend on the width, so it is asked for that width when
        // the layout supports it.
        const int alto = t->hasHeightForWidth() ? t->heightForWidth(ancho) : t->sizeHint().height();
        // Each corner keeps its own running y, so the right and centre stacks grow independently.
        int& y = t->datos().arribaDerecha ? yDerecha : yCentro;
        const int x = t->datos().arribaDerecha ? W - kMargen - ancho : (W - ancho) / 2;
        // A drag offset moves only x; the slot in the stack stays put.
        t->setGeometry(x + t->desplazamiento_, y, ancho, alto);
        y += alto + kSeparacion;
    }
}

bool ToastOverlay::eventFilter(QObject* o, QEvent* e)
{
    if (o == ventana_) {
        if (e->type() == QEvent::Resize) {
            _colocar();
        } else if (e->type() == QEvent::ChildAdded) {
            // Whatever the window gains later stays below the toasts.
            QTimer::singleShot(0, this, [this] {
                // Raising in a deferred pass runs after the new child has been added.
                for (const auto& t : std::as_const(toasts_))
                    if (t)
                        t->raise();
            });
        }
    }
    // The filter never consumes an event; the window still gets all of them.
    return QObject::eventFilter(o, e);
}

} // namespace ui
