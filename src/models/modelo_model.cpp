/*
 * Reads one catalogue garment model, its id, code and description, from a JSON object.
 */
#include "models/modelo_model.h"

Modelo Modelo::fromJson(const Json& j)
{
    net::objeto(j, "Modelo");
    Modelo m;
    m.id = net::texto(j, "id");
    m.codigo = net::texto(j, "codigo");
    m.descripcion = net::texto(j, "descripcion");
    return m;
}
