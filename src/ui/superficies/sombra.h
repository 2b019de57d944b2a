#pragma once
// A rounded card's soft shadow, exactly as the toolkit's drop-shadow effect draws it, but blurred
// once per look: the blur is made around a small card, cut in nine and kept, and each paint
// stretches the cached picture to the card (the middle of a straight edge is the same all along).
#include <QColor>
#include <QGraphicsEffect>
#include <QMargins>
#include <QPixmap>
#include <QPointF>

class QPainter;

namespace ui {

struct Sombra {
    double difuminado = 0; // the drop-shadow effect's blur radius
    QPointF bajada;        // its offset
    QColor color;
    double radio = 0; // the card's corner radius
};

// The shadow of a card of that size as a nine-patch: the picture, how far it reaches beyond the
// card on each side, and where it is cut.
struct SombraCortada {
    QPixmap imagen;
    QMargins borde;
    QMargins cortes;
};
SombraCortada sombraCortada(const Sombra& sombra, QSize tarjeta);

// Paints the shadow of a card that lies at tarjeta (the card itself is not painted).
void pintarSombra(QPainter& p, const QRect& tarjeta, const Sombra& sombra);

// The shadow as a widget's effect: the cached shadow, then the widget painted straight onto the
// screen (the drop-shadow effect paints it into a picture and blurs that on every update).
class EfectoSombra : public QGraphicsEffect {
public:
    explicit EfectoSombra(const Sombra& sombra, QObject* parent = nullptr);
    void setDifuminado(double difuminado);

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    Sombra sombra_;
    QMargins borde_;
};

} // namespace ui
