#pragma once
// The one label factory. Its labels show their text as plain text, so a name from the back end
// or the user ("<b>Rojo</b>") reads as typed and is never rendered as markup.
//   auto* l = ui::etiqueta(nombre, ui::tema::fuente(14, QFont::Bold), color, this);
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

QLabel* etiqueta(const QString& texto, const QFont& fuente, const QColor& color, QWidget* parent = nullptr);
// The same in Roboto at a pixel size.
QLabel* etiqueta(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color, QWidget* parent = nullptr);
// Sets a label's text colour (also inside a button, which lends it ButtonText).
void colorear(QLabel* l, const QColor& color);
// A value shown under a caption: the value is read as its own text (also while empty: the caption
// is never read in its place) and the caption is its label (a Label relation, and the caption's
// buddy when it is a label). A value of a grid takes the caption of its row and that of its column.
// A buddy label reads "&" as a mnemonic: a caption from the back end goes through the list form.
void rotular(QWidget* caption, QWidget* valor);
void rotular(const QList<QWidget*>& captions, QWidget* valor);

} // namespace ui
