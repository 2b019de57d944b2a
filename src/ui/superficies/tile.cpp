/*
 * Paints and builds the kit's surfaces. pintarTile draws a tile that is either fully rounded or
 * rounded only at the top, with an optional faint stepped shadow; Tile and TileBoton call it from
 * their paint events with the look stored by setAspecto. pintarCaja is a separate hand-painted box
 * with its own shadow steps. The remaining functions build plain widgets: a palette-filled
 * background, a frameless vertical scroll area, a centred spinner and a 1-px line. Both painting
 * functions save and restore the painter, so the caller's pen, brush and hints come back
 * unchanged.
 */
#include "ui/superficies/tile.h"

#include "ui/acceso/foco.h"
#include "ui/botones/spinner.h"
#include "ui/tema/colores.h"
#include "ui/tema/pintura.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui::kit {

void pintarTile(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde, bool sombra,
                bool soloArriba)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // With soloArriba the outline rounds only the two top corners, using quadratic curves through
    // each corner point, and runs straight down to a square bottom edge; otherwise it is a plain
    // rounded rectangle.
    auto camino = [&](const QRectF& r, double rad) {
        QPainterPath path;
        if (soloArriba) {
            path.moveTo(r.left(), r.bottom());
            path.lineTo(r.left(), r.top() + rad);
            path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
            path.lineTo(r.right() - rad, r.top());
            path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
            path.lineTo(r.right(), r.bottom());
            path.closeSubpath();
        } else {
            path.addRoundedRect(r, rad, rad);
        }
        return path;
    };
    if (sombra) {
        // Three shadow layers, widest first. Each layer spreads i*0.5 px to each side and i*0.8 px
        // below, and its alpha goes 6, 8, 10 as i goes 3, 2, 1, so narrower and darker layers
        // stack on the wider ones. The top edge never moves, so the shadow shows only at the sides
        // and below.
        for (int i = 3; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 6 + 2 * (3 - i)));
            p.drawPath(camino(rect.adjusted(-i * 0.5, 0, i * 0.5, i * 0.8), radio + i * 0.5));
        }
    }
    // With a visible border, the outline is inset by half a pixel so the 1-px pen falls on whole
    // pixels inside rect. A border with zero alpha gets no pen and no inset.
    const QRectF r = borde.alpha() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
    p.setPen(borde.alpha() ? QPen(borde, 1) : QPen(Qt::NoPen));
    p.setBrush(relleno);
    p.drawPath(camino(r, radio));
    p.restore();
}

void pintarCaja(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                double anchoBorde, bool sombra)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (sombra) {
        // A faint shadow: a few translucent outlines stepping out below the box.
        for (int i = 1; i <= 3; ++i) {
            p.setPen(Qt::NoPen);
            // Alpha falls 8, 6, 4 as the layers grow, and each layer is shifted 1 px down. The top
            // edge ends 0.75 to 0.25 px below the box's top, and the bottom edge 1.75 to 3.25 px
            // below its bottom.
            p.setBrush(QColor(0, 0, 0, 10 - 2 * i));
            p.drawRoundedRect(rect.adjusted(-i * 0.5, -i * 0.25 + 1, i * 0.5, i * 0.75 + 1), radio + i * 0.5,
                              radio + i * 0.5);
        }
    }
    // The pen is centred on the outline, so insetting by half its width keeps the whole stroke
    // inside rect (for example, a width of 2 gives a 1-px inset). A width of 0 draws no border,
    // and an invalid relleno leaves the box unfilled.
    const double m = anchoBorde / 2.0;
    p.setPen(anchoBorde > 0 ? QPen(borde, anchoBorde) : QPen(Qt::NoPen));
    p.setBrush(relleno.isValid() ? QBrush(relleno) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(rect.adjusted(m, m, -m, -m), radio, radio);
    p.restore();
}

QWidget* conFondo(QWidget* w, const QColor& c)
{
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    return w;
}

// ---- Tile

Tile::Tile(QWidget* parent) : QWidget(parent) {}

void Tile::setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra)
{
    relleno_ = relleno;
    borde_ = borde;
    radio_ = radio;
    sombra_ = sombra;
    update();
}

Franja::Franja(Qt::Edge borde, const QColor& linea, QWidget* parent) : QWidget(parent), borde_(borde), linea_(linea) {}

void Franja::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Any edge other than Qt::TopEdge puts the line on the last pixel row.
    p.fillRect(QRect(0, borde_ == Qt::TopEdge ? 0 : height() - 1, width(), 1), linea_);
}

void Tile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With a shadow the tile is inset 2 px at the sides, 1 px at the top and 3 px at the bottom.
    // This leaves room inside the widget for the widest shadow layer, which reaches 1.5 px
    // sideways and 2.4 px below.
    const QRectF r = sombra_ ? QRectF(rect()).adjusted(2, 1, -2, -3) : QRectF(rect());
    pintarTile(p, r, radio_, relleno_, borde_, sombra_);
}

// ---- TileBoton

TileBoton::TileBoton(QWidget* parent) : QAbstractButton(parent)
{
    // A tile takes the width it is given: long texts elide instead of widening the list.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TileBoton::setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra)
{
    relleno_ = relleno;
    borde_ = borde;
    radio_ = radio;
    sombra_ = sombra;
    update();
}

// With a layout the hints come from it, so the tile fits its content; without one they fall back
// to 100×40 and 40×40.
QSize TileBoton::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(100, 40); }
QSize TileBoton::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(40, 40); }

void TileBoton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = sombra_ ? QRectF(rect()).adjusted(2, 1, -2, -3) : QRectF(rect());
    QColor relleno = relleno_;
    // While pressed, and only while enabled, the fill darkens by 4%.
    if (isEnabled() && isDown())
        relleno = relleno.darker(104);
    pintarTile(p, r, radio_, relleno, borde_, sombra_);
    // The focus mark uses the same inset rectangle and radius as the tile.
    if (conMarca(this) && isEnabled())
        pintarFoco(p, r, radio_);
}

void TileBoton::keyPressEvent(QKeyEvent* e)
{
    // Keys that activarConEnter does not take fall through to the button's own handling.
    if (!activarConEnter(this, e))
        QAbstractButton::keyPressEvent(e);
}

QScrollArea* desplazable(QWidget* contenido, const QString& nombre, QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setObjectName(nombre);
    // Not a Tab stop of its own: the controls inside are, and the area follows them.
    s->setFocusPolicy(Qt::NoFocus);
    s->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width, and with the horizontal bar off, content
    // only ever scrolls vertically.
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(contenido);
    // Both backgrounds are left unfilled, so the parent's background shows through.
    s->viewport()->setAutoFillBackground(false);
    contenido->setAutoFillBackground(false);
    return s;
}

QWidget* spinnerCentrado(QWidget* parent, int lado)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("cargando"));
    auto* l = new QVBoxLayout(w);
    // The stretches above and below centre the spinner vertically, and AlignCenter centres it
    // horizontally.
    l->addStretch();
    l->addWidget(new ui::Spinner(lado, marca(), w), 0, Qt::AlignCenter);
    l->addStretch();
    return w;
}

QWidget* linea(Qt::Orientation o, const QColor& color, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Only one dimension is fixed at 1 px; the other stays free to stretch along the layout.
    if (o == Qt::Horizontal)
        w->setFixedHeight(1);
    else
        w->setFixedWidth(1);
    return w;
}

} // namespace ui::kit
