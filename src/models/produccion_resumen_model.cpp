/*
 * Reads an order's nine counters from a JSON object, each through net::entero with 0 as fallback,
 * the same as the fields' initial values; a non-integer value throws.
 */
#include "models/produccion_resumen_model.h"

ProduccionResumen ProduccionResumen::fromJson(const Json& j)
{
    net::objeto(j, "ProduccionResumen");
    ProduccionResumen r;
    r.totalPedido = net::entero(j, "total_pedido", 0);
    r.totalCorte = net::entero(j, "total_corte", 0);
    r.totalDespacho = net::entero(j, "total_despacho", 0);
    r.entregado = net::entero(j, "entregado", 0);
    r.recibido = net::entero(j, "recibido", 0);
    r.merma = net::entero(j, "merma", 0);
    r.costurerosAsignados = net::entero(j, "costureros_asignados", 0);
    r.totalExtSalida = net::entero(j, "total_ext_salida", 0);
    r.totalExtRetorno = net::entero(j, "total_ext_retorno", 0);
    return r;
}
