#include "ui/superficies/sombra.h"

#include <QCache>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace ui {

namespace {

// The card as the cards paint themselves: an antialiased rounded rectangle.
void pintarMuestra(QPainter& p, const QRectF& r, double radio)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, radio, radio);
}

class Muestra : public QWidget {
public:
    explicit Muestra(double radio) : radio_(radio) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        pintarMuestra(p, QRectF(rect()), radio_);
    }

private:
    double radio_;
};

// How far the drop-shadow effect reaches beyond a card.
QMargins alcance(const Sombra& s)
{
    QGraphicsDropShadowEffect e;
    e.setBlurRadius(s.difuminado);
    e.setOffset(s.bajada);
    const QRect t = e.boundingRectFor(QRectF(0, 0, 100, 100)).toAlignedRect();
    return {-t.left(), -t.top(), t.right() - 99, t.bottom() - 99};
}

// The sample's side along one axis: long enough that the blur of one corner does not reach the
// middle, of the card's parity (the effect halves its picture before the blur), and never longer
// than the card itself.
int ladoMuestra(int tramo, int tarjeta)
{
    const int lado = 2 * tramo + 1;
    if (tarjeta <= lado + 1)
        return tarjeta;
    return lado + ((tarjeta - lado) & 1);
}

SombraCortada hacer(const Sombra& s, QSize muestra)
{
    SombraCortada c;
    c.borde = alcance(s);
    // Made by the toolkit's own effect on a widget off screen, as a card shows it.
    const QRect total = QRect(QPoint(), muestra).marginsAdded(c.borde);
    QWidget lienzo;
    lienzo.setAttribute(Qt::WA_DontShowOnScreen);
    lienzo.resize(total.size());
    auto* tarjeta = new Muestra(s.radio);
    tarjeta->setParent(&lienzo);
    tarjeta->setGeometry(QRect(QPoint(c.borde.left(), c.borde.top()), muestra));
    auto* efecto = new QGraphicsDropShadowEffect;
    efecto->setBlurRadius(s.difuminado);
    efecto->setOffset(s.bajada);
    efecto->setColor(s.color);
    tarjeta->setGraphicsEffect(efecto);
    QPixmap imagen(total.size());
    imagen.fill(Qt::transparent);
    lienzo.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    // Only the shadow: the sample card is taken out again, so that the real card lies over the
    // shadow alone, its antialiased rim as well.
    QImage conTarjeta = imagen.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage sola(conTarjeta.size(), QImage::Format_ARGB32_Premultiplied);
    sola.fill(Qt::transparent);
    {
        QPainter p(&sola);
        pintarMuestra(p, QRectF(QPointF(c.borde.left(), c.borde.top()), QSizeF(muestra)), s.radio);
    }
    for (int y = 0; y < conTarjeta.height(); ++y) {
        auto* a = reinterpret_cast<QRgb*>(conTarjeta.scanLine(y));
        const auto* t = reinterpret_cast<const QRgb*>(sola.constScanLine(y));
        for (int x = 0; x < conTarjeta.width(); ++x) {
            const int alfa = qAlpha(t[x]);
            if (alfa == 0)
                continue;
            if (alfa == 255) {
                a[x] = 0;
                continue;
            }
            // a = t + sombra × (1 − alfa), premultiplied.
            const auto quitar = [&](int va, int vt) {
                return qBound(0, ((va - vt) * 255 + (255 - alfa) / 2) / (255 - alfa), 255);
            };
            a[x] = qRgba(quitar(qRed(a[x]), qRed(t[x])), quitar(qGreen(a[x]), qGreen(t[x])),
                         quitar(qBlue(a[x]), qBlue(t[x])), quitar(qAlpha(a[x]), alfa));
        }
    }
    c.imagen = QPixmap::fromImage(conTarjeta);
    // The middle to stretch: one pixel, or two on a side of even length.
    const int x = (muestra.width() - 1) / 2;
    const int y = (muestra.height() - 1) / 2;
    c.cortes = c.borde + QMargins(x, y, x, y);
    return c;
}

} // namespace

SombraCortada sombraCortada(const Sombra& s, QSize tarjeta)
{
    const int tramo = int(s.radio) + int(3 * s.difuminado) + 8;
    const QSize muestra(ladoMuestra(tramo, tarjeta.width()), ladoMuestra(tramo, tarjeta.height()));
    const QString clave = QStringLiteral("%1/%2,%3/%4/%5/%6x%7")
                              .arg(s.difuminado)
                              .arg(s.bajada.x())
                              .arg(s.bajada.y())
                              .arg(s.color.rgba())
                              .arg(s.radio)
                              .arg(muestra.width())
                              .arg(muestra.height());
    // A few looks are alive at a time; a lift animation walks through many blurs once. The cost
    // is in kB.
    static QCache<QString, SombraCortada> cache(4096);
    if (const SombraCortada* c = cache.object(clave))
        return *c;
    auto* c = new SombraCortada(hacer(s, muestra));
    const SombraCortada copia = *c;
    const qsizetype kb = qsizetype(c->imagen.width()) * c->imagen.height() * 4 / 1024;
    cache.insert(clave, c, qMax<qsizetype>(1, kb));
    return copia;
}

void pintarSombra(QPainter& p, const QRect& tarjeta, const Sombra& s)
{
    if (s.difuminado <= 0 && s.bajada.isNull())
        return;
    const SombraCortada c = sombraCortada(s, tarjeta.size());
    p.save();
    // Made at one pixel per point: on a denser display the soft shadow is scaled smoothly.
    if (p.device() && p.device()->devicePixelRatio() != 1)
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&p, tarjeta.marginsAdded(c.borde), c.cortes, c.imagen, c.imagen.rect(), c.cortes);
    p.restore();
}

EfectoSombra::EfectoSombra(const Sombra& sombra, QObject* parent)
    : QGraphicsEffect(parent), sombra_(sombra), borde_(alcance(sombra))
{}

void EfectoSombra::setDifuminado(double difuminado)
{
    if (qFuzzyCompare(difuminado, sombra_.difuminado))
        return;
    sombra_.difuminado = difuminado;
    borde_ = alcance(sombra_);
    updateBoundingRect();
}

QRectF EfectoSombra::boundingRectFor(const QRectF& rect) const { return rect.marginsAdded(QMarginsF(borde_)); }

void EfectoSombra::draw(QPainter* painter)
{
    const QRect tarjeta = sourceBoundingRect(Qt::LogicalCoordinates).toAlignedRect();
    pintarSombra(*painter, tarjeta, sombra_);
    drawSource(painter);
}

} // namespace ui
