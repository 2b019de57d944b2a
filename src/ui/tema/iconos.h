#pragma once
// Material Icons by ligature name ("error_outline", "close", "calendar_today").
//   boton->setIcon(ui::icono(QStringLiteral("close"), 20, Qt::black));
//   etiqueta->setPixmap(ui::pixmapIcono(QStringLiteral("info_outline"), 24, color));
// Names of the newer variant sets ("warning_amber_rounded", "edit_outlined") fall back to the
// nearest ligature the installed font has. For painting by hand, use pintarGlifo().
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace ui {

// The icon font at a pixel size (the font file is loaded once, on first use).
QFont fuenteIconos(int pixeles);
// The ligature the font really has for a name (the name itself when known).
QString ligadura(const QString& nombre);
// Whether the font draws the name as a single glyph.
bool existeIcono(const QString& nombre);

// Draws the glyph centred in r (the kit's glyphs and buttons paint through this).
void pintarGlifo(QPainter& p, const QRectF& r, const QString& nombre, const QColor& color, int pixeles);

QPixmap pixmapIcono(const QString& nombre, int tamano, const QColor& color);
// Normal and disabled states (the disabled one at 38 % opacity).
QIcon icono(const QString& nombre, int tamano, const QColor& color);

} // namespace ui
