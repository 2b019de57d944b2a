/*
 * Reads one movement of an order's history; costurero and ing_sal fall back to "---" and "S",
 * matching the fields' initial values.
 */
#include "models/movimiento_resumen.h"

using namespace net;

MovimientoResumen MovimientoResumen::fromJson(const Json& j)
{
    objeto(j, "movimiento");
    MovimientoResumen m;
    m.id = texto(j, "id");
    m.costurero = texto(j, "costurero", QStringLiteral("---"));
    m.motivo = texto(j, "motivo");
    m.total = entero(j, "total", 0);
    m.ingSal = texto(j, "ing_sal", QStringLiteral("S"));
    m.estado = texto(j, "estado");
    return m;
}
