#include "models/pedido_detalle_model.h"

PedidoDetalle PedidoDetalle::fromJson(const Json& j)
{
    net::objeto(j, "PedidoDetalle");
    net::entero(j, "item"); // not kept, but it must be an integer
    PedidoDetalle d;
    d.color = net::texto(j, "color");
    d.talla = net::texto(j, "talla");
    d.cantidad = net::entero(j, "cantidad", 0);
    return d;
}
