#pragma once
// The colours of a task's priority (1 "Alta", 2 "Media", 3 "Baja"): the bar of the agenda's and
// the notes sheet's task cards, and the flags of the priority menu.
#include "ui/tema/tema.h"

#include <QColor>
#include <optional>

namespace ui {

// The bar along a task card: red for 1, orange for 2, transparent below 1, none from 3 on.
inline std::optional<QColor> colorBarraPrioridad(qint64 prioridad)
{
    if (prioridad >= 3)
        return std::nullopt;
    if (prioridad == 1)
        return tema::color(tema::rojoAviso);
    if (prioridad == 2)
        return tema::color(tema::naranjaAtencion);
    return QColor(Qt::transparent);
}

} // namespace ui
