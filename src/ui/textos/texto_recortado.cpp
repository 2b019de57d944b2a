/*
 * Paints its text through a Parrafo laid out for the widget's width and kept in a mutable cache.
 * The cache is dropped when the text or font changes and rebuilt when a different width is asked.
 * heightForWidth and paintEvent both read it through parrafo(), so the height reported is the
 * height of what is painted.
 */
#include "ui/textos/texto_recortado.h"

#include "ui/tema/colores.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace ui::kit {

TextoRecortado::TextoRecortado(const QString& texto, int lineas, QWidget* parent)
    : QWidget(parent), texto_(texto), lineas_(qMax(1, lineas)), color_(casiNegro())
{
    setAccessibleName(texto);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A single line keeps one height at any width, so only several lines ask the layout for
    // height-for-width.
    sp.setHeightForWidth(lineas_ > 1);
    sp.setHorizontalStretch(1);
    setSizePolicy(sp);
}

void cambiarTexto(QWidget* w, QString& actual, const QString& nuevo)
{
    if (nuevo == actual)
        return;
    actual = nuevo;
    w->setAccessibleName(nuevo);
    w->updateGeometry();
    w->update();
}

void TextoRecortado::setTexto(const QString& t)
{
    // The cache is dropped before cambiarTexto calls updateGeometry, so the next heightForWidth
    // lays out the new text.
    if (t != texto_)
        parrafo_.reset();
    cambiarTexto(this, texto_, t);
}

void TextoRecortado::setColor(const QColor& c)
{
    color_ = c;
    update();
}

const Parrafo& TextoRecortado::parrafo(int ancho) const
{
    // The cache is keyed by width alone: 300 then 300 reuses it, 300 then 280 lays the text out
    // again.
    if (!parrafo_ || parrafo_->ancho() != ancho)
        parrafo_ = Parrafo(texto_, font(), ancho, lineas_);
    return *parrafo_;
}

QSize TextoRecortado::sizeHint() const
{
    const QFontMetrics fm(font());
    // The whole text on one line plus 2 pixels, capped at 600: a 30-pixel text asks for 32.
    const int ancho = qMin(fm.horizontalAdvance(texto_) + 2, 600);
    return {ancho, Parrafo(texto_, font(), ancho, 1).alto()};
}

QSize TextoRecortado::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {qMin(fm.horizontalAdvance(QStringLiteral("…")) * 3, sizeHint().width()), fm.height()};
}

int TextoRecortado::heightForWidth(int ancho) const
{
    const int alto = parrafo(ancho).alto();
    // A width of zero or less lays out nothing (alto 0), and one font line is still claimed.
    return alto > 0 ? alto : QFontMetrics(font()).height();
}

void TextoRecortado::changeEvent(QEvent* e)
{
    // The cache ignores the font, so a font change must drop it.
    if (e->type() == QEvent::FontChange)
        parrafo_.reset();
    QWidget::changeEvent(e);
}

void TextoRecortado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(color_);
    parrafo(width()).pintar(p, QPointF(0, 0));
}

} // namespace ui::kit
