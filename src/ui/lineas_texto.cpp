#include "ui/lineas_texto.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace ui {

QStringList lineasRecortadas(const QString& texto, const QFont& f, int ancho, int lineas)
{
    QStringList out;
    if (ancho <= 0 || texto.isEmpty())
        return out;
    // A plain text that fits is its one line, without laying it out (long lists measure many).
    const QFontMetrics fm(f);
    if (lineas > 1 && !texto.contains(QLatin1Char('\n')) && !texto.contains(QChar::LineSeparator) &&
        fm.horizontalAdvance(texto) <= ancho) {
        out.append(texto.trimmed());
        return out;
    }
    QTextLayout layout(texto, f);
    QTextOption op;
    op.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(op);
    layout.beginLayout();
    while (true) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(ancho);
        if (out.size() == lineas - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString resto = texto.mid(l.textStart()).simplified();
            out.append(fm.elidedText(resto, Qt::ElideRight, ancho));
            break;
        }
        out.append(texto.mid(l.textStart(), l.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

} // namespace ui
