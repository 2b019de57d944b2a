/*
 * Reads one dispatchable colour-and-size quantity from a JSON object; cantidad falls back to 0, as
 * the field starts.
 */
#include "models/despacho_cantidad_model.h"

DespachoCantidadModel DespachoCantidadModel::fromJson(const Json& j)
{
    net::objeto(j, "DespachoCantidadModel");
    DespachoCantidadModel d;
    d.colorId = net::texto(j, "color_id");
    d.tallaId = net::texto(j, "talla_id");
    d.cantidad = net::entero(j, "cantidad", 0);
    return d;
}
