/*
 * Paints a fixed-size chip: its text in the chip colour, bold at pixeles_, over a rounded box
 * filled with that colour at opacity fondo_ and, when borde_ is above zero, outlined with it at
 * opacity borde_.
 */
#include "ui/chip.h"

#include "ui/tema.h"
#include "ui/texto_recortado.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui::kit {

Chip::Chip(const QString& texto, const QColor& color, QWidget* parent) : QWidget(parent), texto_(texto), color_(color)
{
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Chip::setTexto(const QString& t) { cambiarTexto(this, texto_, t); }

QSize Chip::sizeHint() const
{
    const QFontMetrics fm(fuente(pixeles_, QFont::Bold));
    // The box is the bold text's width plus 8 px on each side, and its line height plus 4 px above
    // and below.
    return {fm.horizontalAdvance(texto_) + 16, fm.height() + 8};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor f = color_;
    f.setAlphaF(static_cast<float>(fondo_));
    QColor b = color_;
    b.setAlphaF(static_cast<float>(borde_));
    p.setPen(borde_ > 0 ? QPen(b, 1) : QPen(Qt::NoPen));
    p.setBrush(f);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setFont(fuente(pixeles_, QFont::Bold));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, texto_);
}

} // namespace ui::kit
