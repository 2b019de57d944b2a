/*
 * Reads a garment type's id and description; a non-object or non-string value throws.
 */
#include "models/tipo_prenda_model.h"

TipoPrenda TipoPrenda::fromJson(const Json& j)
{
    net::objeto(j, "TipoPrenda");
    return TipoPrenda{net::texto(j, "id"), net::texto(j, "descripcion")};
}
