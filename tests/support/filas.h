#pragma once
// List rows reached the way a user and a screen reader reach them: texts and actions through the
// view's accessible interface, clicks at the row's place on the viewport (so the view's
// hit-testing and its clicked signal run). Rows are the view's own (after any filter proxy),
// counted from 0.
#include <QAccessible>
#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemView;
class QListView;
class QWidget;

// The accessible texts of every row, in order (the name unless told otherwise).
QStringList textosFilas(QAbstractItemView* vista, QAccessible::Text tipo = QAccessible::Name);
QString textoFila(QAbstractItemView* vista, int fila, QAccessible::Text tipo = QAccessible::Name);
QAccessible::State estadoFila(QAbstractItemView* vista, int fila);

// The first row whose accessible name is texto, or has it as one of its ", "-separated parts
// ("Casaca Denim" finds "Casaca Denim, Polo Norte SAC, Corte"); -1 when none.
int buscarFila(QAbstractItemView* vista, const QString& texto);

// The row's rectangle on the viewport, scrolled into sight first; empty when there is no such row.
QRect rectFila(QAbstractItemView* vista, int fila);

// A left click at the row's centre on the viewport. False when there is no such row.
bool pulsarFila(QAbstractItemView* vista, int fila);
// The row found by buscarFila, clicked; false when none has that text.
bool pulsarFila(QAbstractItemView* vista, const QString& texto);

// Performs the row's accessible action of that name (QAccessibleActionInterface::pressAction() ...);
// false when the row has no such action.
bool accionFila(QAbstractItemView* vista, int fila, const QString& accion);

// A reorderable list's rows, as the user sees them: one drag handle ("manijaArrastre") each.
int cantidadFilas(const QWidget* lista);
// Those rows from the top down, each the whole row (its content, its handle and the ground a
// swipe uncovers): the list's child that holds the handle. A removed row is hidden at once and
// left out.
QList<QWidget*> filasReordenables(const QWidget* lista);
// One of them, counted from the top; nullptr when there is no such row.
QWidget* filaReordenable(const QWidget* lista, int fila);
// That row's drag handle; nullptr when there is no such row.
QWidget* manijaFila(const QWidget* lista, int fila);

// A stage's row as it shows in a reorderable list (a plan, the stage catalogue): the stage named
// by the row ("filaEtapa_<id>"), its description and the date it shows (none without one).
struct EtapaMostrada {
    QString id;
    QString descripcion;
    std::optional<QDate> fecha;
};
QList<EtapaMostrada> planMostrado(const QWidget* lista);

// A picker's open list of choices, as it shows in the picker's window: the panel named
// "listaOpciones" and the view in it; nullptr while the list is closed.
QWidget* panelOpciones(const QWidget* campo);
QListView* vistaOpciones(const QWidget* campo);
// The texts the open list offers, in order (its rows' display text); empty while it is closed.
QStringList textosOpciones(const QWidget* campo);
// The open list's highlighted row (the one it reports selected); -1 while it is closed.
int opcionResaltada(const QWidget* campo);
