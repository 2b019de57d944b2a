/*
 * A fixed square widget that paints one named glyph through pintarGlifo. The setters repaint it,
 * and mouse events pass through to whatever lies beneath.
 */
#include "ui/botones/glifo.h"

#include "ui/tema/iconos.h"

#include <QPainter>

namespace ui::kit {

Glifo::Glifo(const QString& nombre, int pixeles, const QColor& color, QWidget* parent)
    : QWidget(parent), nombre_(nombre), pixeles_(pixeles), color_(color)
{
    setFixedSize(pixeles, pixeles);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Glifo::setNombre(const QString& nombre)
{
    // An unchanged name skips the repaint, while setColor always repaints.
    if (nombre_ == nombre)
        return;
    nombre_ = nombre;
    update();
}

void Glifo::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void Glifo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintarGlifo(p, rect(), nombre_, color_, pixeles_);
}

} // namespace ui::kit
