/*
 * Reads one row of the seamstress list; descripcion falls back to "Sin Nombre", the field's
 * initial value.
 */
#include "models/costurero_lista_model.h"

CostureroLista CostureroLista::fromJson(const Json& j)
{
    net::objeto(j, "CostureroLista");
    CostureroLista c;
    c.descripcion = net::texto(j, "descripcion", QStringLiteral("Sin Nombre"));
    c.id = net::texto(j, "id");
    return c;
}
