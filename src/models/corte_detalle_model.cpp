#include "models/corte_detalle_model.h"

CorteDetalle CorteDetalle::fromJson(const Json& j)
{
    net::objeto(j, "CorteDetalle");
    net::entero(j, "item"); // not kept, but it must be an integer
    CorteDetalle d;
    d.color = net::texto(j, "color");
    d.talla = net::texto(j, "talla");
    d.cantidad = net::entero(j, "cantidad", 0);
    return d;
}
