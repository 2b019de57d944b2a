#pragma once
// The keyboard side of the kit's controls: the focus ring they paint, Enter and Return pressing a
// button like Space does, and Tab following the reading order of a form, dialog or sheet.
#include "ui/tema/colores.h"

#include <QColor>
#include <QRectF>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QWidget;

namespace ui::kit {

// The 2-px focus ring of the kit's painted controls.
void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color = marca());

// Enter or Return, not held down: the keys that press a focused button like Space.
bool esTeclaActivar(const QKeyEvent* e);

// For a button's keyPressEvent: clicks b on Enter or Return and says whether it did (the event
// is then taken).
bool activarConEnter(QAbstractButton* b, const QKeyEvent* e);

// The property that marks a surface's close button (set by ui::form::botonCerrar): it leads the
// Tab order of its surface.
inline constexpr char kPropiedadCerrar[] = "cierraSuperficie";

// Puts the Tab stops inside superficie in reading order: bands of controls whose heights overlap,
// top to bottom, each band's columns left to right (cut again within), the close button first
// (a field that hands its focus on goes just before the
// control that takes it).
void ordenarFoco(QWidget* superficie);

// Keeps superficie's Tab order in reading order: when it is shown and before every Tab or
// Shift+Tab inside it, since controls move between the wide and narrow looks and rows come and
// go after loads. Once per surface; further calls do nothing.
void seguirOrdenLectura(QWidget* superficie);

} // namespace ui::kit
