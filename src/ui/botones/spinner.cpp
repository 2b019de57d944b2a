/*
 * Animates an arc. A 16-ms timer runs only while the widget is shown; each tick advances angulo_
 * by 6 and repaints. Painting goes through the static pintar, so painted rows can draw the same
 * arc from an angle they keep themselves.
 */
#include "ui/botones/spinner.h"

#include <QPainter>
#include <QTimerEvent>

namespace ui {

Spinner::Spinner(int diametro, const QColor& color, QWidget* parent)
    : QWidget(parent), diametro_(diametro), trazo_(qMax(2.0, diametro / 9.0)), color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(diametro, diametro);
    setAccessibleName(QStringLiteral("Cargando"));
}

void Spinner::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void Spinner::setTrazo(double trazo)
{
    trazo_ = trazo;
    update();
}

QSize Spinner::sizeHint() const { return {diametro_, diametro_}; }

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, QRectF(rect()), color_, trazo_, angulo_);
}

void Spinner::pintar(QPainter& p, const QRectF& caja, const QColor& color, double trazo, int angulo)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half the stroke plus half a pixel, so the round-capped stroke stays inside
    // caja.
    const double m = trazo / 2.0 + 0.5;
    const QRectF r = caja.adjusted(m, m, -m, -m);
    QPen pen(color, trazo);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The arc grows and shrinks as it turns, like the platform's indeterminate indicator.
    const int fase = angulo % 720;
    // The arc length swings between 40 and 270 degrees over each 720 degrees of turn. For example,
    // fase 0 gives 40, fase 360 gives 270, and fase 540 gives 155.
    const int largo = 40 + (fase < 360 ? fase : 720 - fase) * 230 / 360;
    // Qt takes arc angles in sixteenths of a degree. The negative start makes the arc turn
    // clockwise as angulo grows.
    p.drawArc(r, -angulo * 16, largo * 16);
    p.restore();
}

void Spinner::showEvent(QShowEvent*)
{
    if (!temporizador_)
        temporizador_ = startTimer(16);
}

void Spinner::hideEvent(QHideEvent*)
{
    if (temporizador_) {
        killTimer(temporizador_);
        temporizador_ = 0;
    }
}

void Spinner::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != temporizador_)
        return QWidget::timerEvent(e);
    // The angle wraps at 1440, a multiple of 720, so both the start angle and the length phase
    // continue without a jump across the wrap.
    angulo_ = (angulo_ + 6) % 1440;
    update();
}

} // namespace ui
