/*
 * Keeps a widget pinned to the bottom of its parent at a height that is a fraction of the parent's
 * height, clamped between a minimum and a maximum. Mouse drags, wheel turns over the sheet, and
 * wheel turns over a bound scroll area's viewport all change that fraction through setFraccion,
 * which repositions the sheet with colocar and emits fraccionCambiada. An event filter on the
 * parent re-runs colocar on each resize. The same filter on the bound viewport decides whether a
 * wheel turn moves the sheet or is left for the list to scroll.
 */
#include "ui/superficies/hoja_arrastrable.h"

#include "ui/tema/tema.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ui {

namespace {
// Pixels the sheet moves for one wheel notch.
constexpr double kPasoRueda = 40.0;

double pixelesRueda(const QWheelEvent* e)
{
    // Devices that report pixel deltas are used as they are; otherwise each 120 units of angle,
    // one notch, become kPasoRueda pixels, so angleDelta -120 gives -40.
    if (!e->pixelDelta().isNull())
        return e->pixelDelta().y();
    return e->angleDelta().y() / 120.0 * kPasoRueda;
}
} // namespace

HojaArrastrable::HojaArrastrable(QWidget* capa, double inicial, double minimo, double maximo)
    : QWidget(capa), fraccion_(inicial), minimo_(qMin(minimo, maximo)), maximo_(qMax(minimo, maximo))
{
    setObjectName(QStringLiteral("hojaArrastrable"));
    // Bounds are ordered first, so a reversed pair such as 0.9, 0.3 still clamps correctly.
    fraccion_ = qBound(minimo_, inicial, maximo_);
    layout_ = new QVBoxLayout(this);
    // The top margin leaves the handle strip free of content.
    layout_->setContentsMargins(0, kAltoAsa, 0, 0);
    layout_->setSpacing(0);
    if (capa)
        capa->installEventFilter(this);
    colocar();
}

void HojaArrastrable::setFraccion(double f)
{
    f = qBound(minimo_, f, maximo_);
    // An unchanged value neither repositions the sheet nor emits the signal.
    if (qFuzzyCompare(f, fraccion_))
        return;
    fraccion_ = f;
    colocar();
    emit fraccionCambiada(fraccion_);
}

void HojaArrastrable::setContenido(QWidget* contenido)
{
    if (contenido_)
        contenido_->deleteLater();
    contenido_ = contenido;
    if (contenido)
        layout_->addWidget(contenido);
}

void HojaArrastrable::vincular(QAbstractScrollArea* area)
{
    // Only one viewport at a time feeds wheel turns into the sheet.
    if (vinculada_)
        vinculada_->viewport()->removeEventFilter(this);
    vinculada_ = area;
    if (area)
        area->viewport()->installEventFilter(this);
}

void HojaArrastrable::colocar()
{
    QWidget* capa = parentWidget();
    if (!capa)
        return;
    // With a parent 800 high and fraction 0.4, the sheet is 320 high and starts at y 480.
    const int alto = qRound(capa->height() * fraccion_);
    setGeometry(0, capa->height() - alto, capa->width(), alto);
}

int HojaArrastrable::mover(double pixeles)
{
    QWidget* capa = parentWidget();
    if (!capa || capa->height() <= 0)
        return 0;
    const double antes = fraccion_;
    // Returns the pixels actually moved after clamping. At 800 high and 0.4, a request of 40 gives
    // 0.45 and returns 40; with maximo 0.42 it returns only 16.
    setFraccion(fraccion_ + pixeles / capa->height());
    return qRound((fraccion_ - antes) * capa->height());
}

void HojaArrastrable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint shadow above the top edge, then the white sheet.
    for (int i = 1; i <= 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 8 - 2 * i));
        // Three layers with alpha 6, 4 and 2 are offset 1 to 3 pixels down. The bottom is extended
        // by kRadio past the widget, so only the top corners show rounded.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, i, 0, kRadio), kRadio, kRadio);
    }
    p.setBrush(tema::color(tema::blanco));
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, kRadio), kRadio, kRadio);
    p.setBrush(tema::color(tema::asa));
    p.drawRoundedRect(QRectF(width() / 2.0 - 20, 10, 40, 4), 2, 2);
}

void HojaArrastrable::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    arrastrando_ = true;
    inicioY_ = e->globalPosition().y();
    inicioFraccion_ = fraccion_;
    e->accept();
}

void HojaArrastrable::mouseMoveEvent(QMouseEvent* e)
{
    if (!arrastrando_ || !parentWidget() || parentWidget()->height() <= 0)
        return QWidget::mouseMoveEvent(e);
    // Pointer travel is measured from the press: moving 80 pixels up on an 800-high parent adds
    // 0.1.
    setFraccion(inicioFraccion_ + (inicioY_ - e->globalPosition().y()) / parentWidget()->height());
    e->accept();
}

void HojaArrastrable::mouseReleaseEvent(QMouseEvent* e)
{
    // Any button release ends the drag.
    arrastrando_ = false;
    e->accept();
}

void HojaArrastrable::wheelEvent(QWheelEvent* e)
{
    // Over the handle or an empty part: the wheel only drags.
    mover(-pixelesRueda(e));
    e->accept();
}

bool HojaArrastrable::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize) {
        colocar();
        // Returning false lets the parent handle its own resize as well.
        return false;
    }
    if (vinculada_ && o == vinculada_->viewport() && e->type() == QEvent::Wheel) {
        const double dy = pixelesRueda(static_cast<QWheelEvent*>(e));
        const QScrollBar* barra = vinculada_->verticalScrollBar();
        // With no vertical bar, the list counts as being at its top.
        const bool arriba = !barra || barra->value() <= barra->minimum();
        // Scrolling the list on (dy < 0) first opens the sheet; scrolling back at the list's top
        // first closes it.
        if ((dy < 0 && fraccion_ < maximo_) || (dy > 0 && arriba && fraccion_ > minimo_)) {
            mover(-dy);
            // The wheel event is consumed only when the sheet moved; otherwise the list scrolls.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace ui
