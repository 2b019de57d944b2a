/*
 * Reads a role's id and description; a non-object or non-string value throws.
 */
#include "models/rol_model.h"

Rol Rol::fromJson(const Json& j)
{
    net::objeto(j, "Rol");
    return Rol{net::texto(j, "id"), net::texto(j, "descripcion")};
}
