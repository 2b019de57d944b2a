/*
 * Reads a document type's id and description; a non-object or non-string value throws.
 */
#include "models/tipo_documento_model.h"

TipoDocumento TipoDocumento::fromJson(const Json& j)
{
    net::objeto(j, "TipoDocumento");
    return TipoDocumento{net::texto(j, "id"), net::texto(j, "descripcion")};
}
