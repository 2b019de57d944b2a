#pragma once
// How a clipped text breaks into lines, for the kit's TextoRecortado and for delegates that paint
// the same text by hand.
#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// texto in lines of ancho pixels in font f (at word boundaries, else anywhere), at most lineas of
// them: the last allowed line takes the rest of the text, elided.
QStringList lineasRecortadas(const QString& texto, const QFont& f, int ancho, int lineas);

} // namespace ui
