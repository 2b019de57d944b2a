#pragma once
// The keyboard side of the kit's controls: when the focus mark shows and the 2-px ring it
// draws, Enter and Return pressing a focused control like Space does, and Tab following the
// reading order of a page, form, dialog or sheet.
#include "ui/tema/colores.h"

#include <QColor>
#include <QRectF>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class QWidget;

namespace ui::kit {

// Whether w shows its focus mark: it holds the focus and the keyboard brought it there (Tab,
// Shift+Tab, a shortcut, an arrow key) since the last mouse press. A click leaves no mark behind;
// a focus set by the program (a form's first input, the opener a closed dialog hands back to)
// shows one while the keyboard is in use.
bool conMarca(const QWidget* w);

// The 2-px focus ring of the kit's painted controls.
void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color = marca());

// For a control the kit does not paint (a stock Qt button, a line edit in a search box): draws
// the ring over caja, inside its edge with corners of radio, while campo (caja itself when null)
// shows its mark.
void marcarFoco(QWidget* caja, double radio, QWidget* campo = nullptr);

// Enter or Return, not held down, with no modifier but the keypad's: the keys that press a
// focused button like Space.
bool esTeclaActivar(const QKeyEvent* e);

// Enter, Return or Space, as above: the keys that press a focused control that is not a
// button (a row, a menu entry, a field that opens a chooser).
bool esTeclaPulsar(const QKeyEvent* e);

// For a button's keyPressEvent: clicks b on Enter or Return and says whether it did (the event
// is then taken).
bool activarConEnter(QAbstractButton* b, const QKeyEvent* e);

// A stock Qt button (QPushButton, QToolButton) with the kit's keyboard side: its ring drawn
// over its own look, and Enter and Return pressing it like Space.
void adoptarTeclado(QAbstractButton* b, double radio = 8);

// The property that marks a surface's close button (set by ui::form::botonCerrar): it leads the
// Tab order of its surface.
inline constexpr char kPropiedadCerrar[] = "cierraSuperficie";

// Puts the Tab stops inside superficie in reading order: bands of controls whose heights overlap,
// top to bottom, each band's columns left to right (cut again within), the close button first
// (a field that hands its focus on goes just before the
// control that takes it).
void ordenarFoco(QWidget* superficie);

// Keeps superficie's (a page's, form's, dialog's or sheet's) Tab order in reading order: when it
// is shown and before every Tab or Shift+Tab inside it, since controls move between the wide and
// narrow looks and rows come and go after loads. Once per surface; further calls do nothing.
void seguirOrdenLectura(QWidget* superficie);

} // namespace ui::kit
