#pragma once
// The theme's brand colour and page background, and the fixed colours the screens name (roles of
// ui::tema under the names the screens use).
#include "ui/tema/tema.h"

#include <QColor>

namespace ui::kit {

inline QColor marca() { return ui::tema::color(ui::tema::marca); }
inline QColor marca(double opacidad) { return ui::tema::color(ui::tema::marca, opacidad); }
inline QColor fondoPagina() { return ui::tema::color(ui::tema::fondoPagina); }
inline QColor fondoColumna() { return ui::tema::color(ui::tema::fondoColumna); }
inline QColor lineaClara() { return ui::tema::color(ui::tema::gris300); }
inline QColor lineaSuave() { return ui::tema::color(ui::tema::gris200); }
inline QColor gris() { return ui::tema::color(ui::tema::gris500); }
inline QColor grisMedio() { return ui::tema::color(ui::tema::gris600); }
inline QColor grisOscuro() { return ui::tema::color(ui::tema::gris700); }
inline QColor grisTexto() { return ui::tema::color(ui::tema::gris800); }
inline QColor grisClaro() { return ui::tema::color(ui::tema::gris400); }
inline QColor casiNegro() { return ui::tema::color(ui::tema::gris900); }

} // namespace ui::kit
