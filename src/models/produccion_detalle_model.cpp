/*
 * Reads one production order's header; every field, dates included, goes through net::texto, so
 * dates keep the text they arrive with.
 */
#include "models/produccion_detalle_model.h"

ProduccionDetalleModel ProduccionDetalleModel::fromJson(const Json& j)
{
    net::objeto(j, "ProduccionDetalleModel");
    ProduccionDetalleModel p;
    p.id = net::texto(j, "id");
    p.modelo = net::texto(j, "modelo");
    p.cliente = net::texto(j, "cliente");
    p.mesProduccion = net::texto(j, "mes_produccion");
    p.fechaInicio = net::texto(j, "fecha_inicio");
    p.fechaEntrega = net::texto(j, "fecha_entrega");
    p.estado = net::texto(j, "estado");
    return p;
}
