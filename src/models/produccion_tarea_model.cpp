#include "models/produccion_tarea_model.h"

using namespace net;

ProduccionTareaModel ProduccionTareaModel::fromJson(const Json& j)
{
    objeto(j, "tarea");
    ProduccionTareaModel t;
    entero(j, "item"); // read for its type only
    t.id = texto(j, "id");
    t.titulo = texto(j, "titulo");
    t.notaAdicional = textoOpt(j, "nota_adicional");
    t.prioridad = entero(j, "prioridad", 3);
    t.completada = texto(j, "completada", QStringLiteral("N"));
    // An unreadable due date leaves the task without one.
    if (const auto v = textoOpt(j, "fecha_vencimiento")) {
        if (const auto f = parsearFechaIso(*v))
            t.fechaVencimiento = f->fecha;
    }
    textoOpt(j, "fecha_completada");
    textoOpt(j, "fecha_creacion");
    return t;
}
