#pragma once
// Completing a task from its row's circle (the agenda and the tasks sheet): once per task at a
// time, the task marked busy in `enCurso` while its call runs.
#include "services/produccion_tarea_service.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace ui {

// `mostrar` repaints the busy marks after each change. The reply; nullopt when the task's call was
// already running, when the owner went away meanwhile (nothing of it is touched then) or when the
// call threw (after a console line).
QCoro::Task<std::optional<servicios::Respuesta>> completarTarea(QObject* dueno, ProduccionTareaService& servicio,
                                                                QSet<QString>& enCurso, QString tareaId,
                                                                std::function<void()> mostrar);

} // namespace ui
