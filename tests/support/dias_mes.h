#pragma once
// A month grid's days as the user and a screen reader reach them: each a painted button in the
// days area ("diasMes"), named by its date as it is read out ("viernes, 14 de marzo de 2025"),
// checked while it is the selected day, with the dots it paints for what the day holds.
#include <QDate>

class QAbstractButton;
class QWidget;

namespace ui {
class CuadriculaMes;
}

// The shown month's button for that day; nullptr when the month shown has no such day.
QAbstractButton* botonDia(const QWidget* cuadricula, QDate dia);
// The marker dots the day's button paints (0 for a day not shown).
int marcadoresPintados(const QWidget* cuadricula, QDate dia);
// The rows of weeks the shown month's days take.
int semanasMostradas(const QWidget* cuadricula);
// The day of the shown month that reads as checked; invalid when none does.
QDate diaSeleccionado(const ui::CuadriculaMes* cuadricula);
