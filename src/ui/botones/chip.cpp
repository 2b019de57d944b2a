/*
 * Chips are sized and painted with one bold font at pixeles_. The widget's sizeHint and paintEvent
 * both go through anchoChip and textoChip, so the width a chip asks for is exactly the width at
 * which its text stops being elided. pintarChip does the drawing, and code that paints chips into
 * its own rows can call it directly.
 */
#include "ui/botones/chip.h"

#include "ui/tema/tema.h"
#include "ui/textos/texto_recortado.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

namespace ui::kit {

Chip::Chip(const QString& texto, const QColor& color, QWidget* parent) : QWidget(parent), texto_(texto), color_(color)
{
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Chip::setTexto(const QString& t) { cambiarTexto(this, texto_, t); }

namespace {
constexpr int kRelleno = 8; // on each side of the text
} // namespace

int anchoChip(const QString& texto, const QFont& fuente)
{
    return qCeil(QFontMetricsF(fuente).horizontalAdvance(texto)) + 2 * kRelleno;
}

QString textoChip(const QString& texto, const QFont& fuente, int ancho)
{
    // Example: a text advance of 40.3 px gives ceil 41 plus 16 = 57. At 57 px or wider the text
    // comes back whole; at 50 px it is elided into 34 px.
    if (ancho >= anchoChip(texto, fuente))
        return texto;
    // qMax keeps the elision width at zero or more when the chip is narrower than its own padding.
    return QFontMetrics(fuente).elidedText(texto, Qt::ElideRight, qMax(0, ancho - 2 * kRelleno));
}

QSize Chip::sizeHint() const
{
    const QFont f = fuente(pixeles_, QFont::Bold);
    // The height is the font's line height plus 4 px above and 4 px below.
    return {anchoChip(texto_, f), QFontMetrics(f).height() + 8};
}

QSize Chip::minimumSizeHint() const
{
    const QFontMetrics fm(fuente(pixeles_, QFont::Bold));
    // The minimum is three ellipsis widths plus padding, capped at the full width, so a chip whose
    // whole text is shorter than that cannot be shrunk at all.
    return {qMin(fm.horizontalAdvance(QStringLiteral("…")) * 3 + 2 * kRelleno, sizeHint().width()),
            sizeHint().height()};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont f = fuente(pixeles_, QFont::Bold);
    pintarChip(p, QRectF(rect()), textoChip(texto_, f, width()), f, color_, fondo_, borde_);
}

void pintarChip(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color,
                double opacidadFondo, double opacidadBorde)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor f = color;
    f.setAlphaF(static_cast<float>(opacidadFondo));
    QColor b = color;
    b.setAlphaF(static_cast<float>(opacidadBorde));
    p.setPen(opacidadBorde > 0 ? QPen(b, 1) : QPen(Qt::NoPen));
    p.setBrush(f);
    // The box is inset by half a pixel so the 1-px outline falls inside caja and is not clipped at
    // its edges.
    p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setFont(fuente);
    p.setPen(color);
    p.drawText(caja, Qt::AlignCenter, texto);
    p.restore();
}

} // namespace ui::kit
