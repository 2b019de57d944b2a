/*
 * Reads one agenda task from a JSON object, with the struct's own defaults for priority and
 * completion, and requires a readable "fecha_mostrar".
 */
#include "models/agenda_tarea_model.h"

using namespace net;

AgendaTareaModel AgendaTareaModel::fromJson(const Json& j)
{
    objeto(j, "tarea");
    AgendaTareaModel t;
    t.id = texto(j, "id");
    t.produccion = texto(j, "produccion");
    t.titulo = texto(j, "titulo");
    t.notaAdicional = textoOpt(j, "nota_adicional");
    t.prioridad = entero(j, "prioridad", 3);
    t.completada = texto(j, "completada", QStringLiteral("N"));
    const auto mostrar = fecha(j, "fecha_mostrar");
    // Without this date the agenda would have no day to file the task under.
    if (!mostrar)
        throw JsonError("falta \"fecha_mostrar\"");
    t.fechaMostrar = mostrar->fecha;
    // Read for their type only.
    entero(j, "item");
    textoOpt(j, "fecha_completada");
    return t;
}
