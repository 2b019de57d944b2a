/*
 * Reads a size's id and description; a non-object or non-string value throws.
 */
#include "models/talla_model.h"

Talla Talla::fromJson(const Json& j)
{
    net::objeto(j, "Talla");
    return Talla{net::texto(j, "id"), net::texto(j, "descripcion")};
}
