#include "ui/textos/parrafo.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace ui {

namespace {

std::shared_ptr<QTextLayout> disposicion(const QString& texto, const QFont& f, QTextOption::WrapMode modo)
{
    auto l = std::make_shared<QTextLayout>(texto, f);
    QTextOption op;
    op.setWrapMode(modo);
    l->setTextOption(op);
    // The lines are painted again on every repaint: their glyphs stay shaped.
    l->setCacheEnabled(true);
    return l;
}

} // namespace

Parrafo::Parrafo(const QString& texto, const QFont& f, int ancho, int lineas) : ancho_(ancho)
{
    if (ancho <= 0 || lineas <= 0)
        return;
    QString t = texto;
    // A new line ends a line, as in QPainter::drawText and QLabel.
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = disposicion(t, f, QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->beginLayout();
    qreal y = 0;
    QTextLine ultima;
    while (lineas_ < lineas) {
        QTextLine l = layout->createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(ancho);
        l.setPosition(QPointF(0, y));
        y += l.height();
        ultima = l;
        ++lineas_;
    }
    const bool sigue = ultima.isValid() && ultima.textStart() + ultima.textLength() < t.size();
    layout->endLayout();
    if (sigue) {
        // The last line takes the rest of the text, elided, on one line of its own layout.
        auto fin =
            disposicion(QFontMetrics(f).elidedText(t.mid(ultima.textStart()).simplified(), Qt::ElideRight, ancho), f,
                        QTextOption::NoWrap);
        fin->beginLayout();
        QTextLine l = fin->createLine();
        l.setLineWidth(ancho);
        l.setPosition(QPointF(0, ultima.y()));
        fin->endLayout();
        y = ultima.y() + l.height();
        final_ = std::move(fin);
    }
    alto_ = qCeil(y);
    texto_ = std::move(layout);
}

void Parrafo::pintar(QPainter& p, const QPointF& origen) const
{
    if (!texto_)
        return;
    const int enteras = final_ ? lineas_ - 1 : lineas_;
    for (int i = 0; i < enteras; ++i)
        texto_->lineAt(i).draw(&p, origen);
    if (final_)
        final_->draw(&p, origen);
}

} // namespace ui
