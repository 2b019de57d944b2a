#pragma once
// The painted shapes behind the kit's Glifo and Tile, for delegates that paint rows by hand.
#include "ui/tema/iconos.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui::kit {

using ui::pintarGlifo;
void pintarTile(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde, bool sombra,
                bool soloArriba = false);

} // namespace ui::kit
