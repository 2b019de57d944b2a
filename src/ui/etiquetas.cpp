/*
 * Makes plain-text labels in a given font and colour. colorear sets that colour on each foreground
 * role a label may draw with, so the colour holds inside buttons too.
 */
#include "ui/etiquetas.h"

#include "ui/tema.h"

#include <QLabel>

namespace ui {

void colorear(QLabel* l, const QColor& color)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    // A label inside a button inherits its foreground role (ButtonText, the brand colour).
    p.setColor(QPalette::ButtonText, color);
    l->setPalette(p);
}

QLabel* etiqueta(const QString& texto, const QFont& fuente, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Markup in texto is shown as typed, not rendered.
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    l->setFont(fuente);
    colorear(l, color);
    return l;
}

QLabel* etiqueta(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color, QWidget* parent)
{
    return etiqueta(texto, tema::fuente(pixeles, peso), color, parent);
}

} // namespace ui
