/*
 * Reads one row of the clients list; descripcion falls back to "Sin Nombre", the field's initial
 * value.
 */
#include "models/cliente_lista_model.h"

ClienteLista ClienteLista::fromJson(const Json& j)
{
    net::objeto(j, "ClienteLista");
    ClienteLista c;
    c.descripcion = net::texto(j, "descripcion", QStringLiteral("Sin Nombre"));
    c.id = net::texto(j, "id");
    c.numDoc = net::texto(j, "num_doc");
    return c;
}
