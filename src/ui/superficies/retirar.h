#pragma once
// Deletes a widget that a screen replaces at once, so that lookups and layouts no longer see it.
// Call it only from outside the widget (a load's end, a width change, another control's signal).
#include <QWidget>

namespace ui {

inline void retirar(QWidget* w) { delete w; }

} // namespace ui
