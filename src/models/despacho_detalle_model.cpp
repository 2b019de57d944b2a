#include "models/despacho_detalle_model.h"

DespachoDetalle DespachoDetalle::fromJson(const Json& j)
{
    net::objeto(j, "DespachoDetalle");
    net::entero(j, "item"); // not kept, but it must be an integer
    DespachoDetalle d;
    d.color = net::texto(j, "color");
    d.talla = net::texto(j, "talla");
    d.cantidad = net::entero(j, "cantidad", 0);
    return d;
}
