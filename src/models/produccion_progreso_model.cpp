/*
 * Reads one stage of an order's route with its progress from a JSON object.
 */
#include "models/produccion_progreso_model.h"

#include "net/fechas.h"

ProduccionProgresoDetalle ProduccionProgresoDetalle::fromJson(const Json& j)
{
    net::objeto(j, "ProduccionProgresoDetalle");
    ProduccionProgresoDetalle p;
    p.etapa = net::texto(j, "etapa");
    // The scheduled date becomes "" when fechaLocal gives nothing, while the finish date below
    // keeps that absence as an empty optional.
    p.fechaProgramado = net::fechaLocal(j, "fecha_programado").value_or(QString());
    p.fechaFinaliza = net::fechaLocal(j, "fecha_finaliza");
    p.estado = net::texto(j, "estado", QStringLiteral("PE"));
    p.observacion = net::textoOpt(j, "observacion");
    p.verifica = net::textoOpt(j, "verifica");
    p.orden = net::entero(j, "orden");
    return p;
}
