#include "ui/textos/texto_recortado.h"

#include "ui/tema/colores.h"
#include "ui/textos/lineas_texto.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui::kit {

TextoRecortado::TextoRecortado(const QString& texto, int lineas, QWidget* parent)
    : QWidget(parent), texto_(texto), lineas_(qMax(1, lineas)), color_(casiNegro())
{
    setAccessibleName(texto);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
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

void TextoRecortado::setTexto(const QString& t) { cambiarTexto(this, texto_, t); }

void TextoRecortado::setColor(const QColor& c)
{
    color_ = c;
    update();
}

QStringList TextoRecortado::lineasPara(int ancho) const { return ui::lineasRecortadas(texto_, font(), ancho, lineas_); }

QSize TextoRecortado::sizeHint() const
{
    const QFontMetrics fm(font());
    return {qMin(fm.horizontalAdvance(texto_) + 2, 600), fm.height()};
}

QSize TextoRecortado::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {qMin(fm.horizontalAdvance(QStringLiteral("…")) * 3, sizeHint().width()), fm.height()};
}

int TextoRecortado::heightForWidth(int ancho) const
{
    const QFontMetrics fm(font());
    return fm.height() * qMax<qsizetype>(1, lineasPara(ancho).size());
}

void TextoRecortado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_);
    const QFontMetrics fm(font());
    int y = 0;
    for (const QString& l : lineasPara(width())) {
        p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, l);
        y += fm.height();
    }
}

} // namespace ui::kit
