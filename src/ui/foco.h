#pragma once
// The keyboard side of the kit's controls: the focus ring they paint, and Enter and Return
// pressing a button like Space does.
#include "ui/colores.h"

#include <QColor>
#include <QRectF>

class QAbstractButton;
class QKeyEvent;
class QPainter;

namespace ui::kit {

// The 2-px focus ring of the kit's painted controls.
void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color = marca());

// Enter or Return, not held down: the keys that press a focused button like Space.
bool esTeclaActivar(const QKeyEvent* e);

// For a button's keyPressEvent: clicks b on Enter or Return and says whether it did (the event
// is then taken).
bool activarConEnter(QAbstractButton* b, const QKeyEvent* e);

} // namespace ui::kit
