#pragma once
// How a clipped or wrapped text breaks into lines, for the kit's TextoRecortado and for delegates
// that paint the same text by hand.
#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// texto in lines of ancho pixels in font f (at word boundaries, else anywhere), at most lineas of
// them: the last allowed line takes the rest of the text, elided.
QStringList lineasRecortadas(const QString& texto, const QFont& f, int ancho, int lineas);

// The height of texto word-wrapped in ancho pixels, as QFontMetrics::boundingRect with
// Qt::TextWordWrap gives it.
int altoEnvuelto(const QString& texto, const QFont& f, int ancho);

} // namespace ui
