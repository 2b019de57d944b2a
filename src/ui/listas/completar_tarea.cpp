/*
 * Completes one task as a coroutine. It marks the id busy in enCurso and calls mostrar, awaits the
 * service's call, then clears the mark and calls mostrar again. A QPointer on the owner is checked
 * after the await, so enCurso and mostrar are not touched once the owner has been destroyed.
 */
#include "ui/listas/completar_tarea.h"

#include "net/consola.h"

#include <QPointer>
#include <exception>
#include <utility>

namespace ui {

QCoro::Task<std::optional<servicios::Respuesta>> completarTarea(QObject* dueno, ProduccionTareaService& servicio,
                                                                QSet<QString>& enCurso, QString tareaId,
                                                                std::function<void()> mostrar)
{
    QPointer<QObject> self(dueno);
    // A second tap on a task whose call is still running returns at once without calling the
    // service.
    if (enCurso.contains(tareaId))
        co_return std::nullopt;
    try {
        enCurso.insert(tareaId);
        mostrar();
        auto t = servicio.completarTarea(tareaId);
        auto r = co_await std::move(t);
        if (!self)
            co_return std::nullopt;
        enCurso.remove(tareaId);
        mostrar();
        co_return r;
    } catch (const std::exception& e) {
        if (self) {
            enCurso.remove(tareaId);
            mostrar();
        }
        // The console line is written even when the owner has gone.
        net::consola(QStringLiteral("Error completando tarea: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

} // namespace ui
