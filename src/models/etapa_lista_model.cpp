/*
 * Reads one catalogue stage; orden is read without a fallback into an optional.
 */
#include "models/etapa_lista_model.h"

Etapa Etapa::fromJson(const Json& j)
{
    net::objeto(j, "Etapa");
    Etapa e;
    e.id = net::texto(j, "id");
    e.descripcion = net::texto(j, "descripcion");
    e.orden = net::entero(j, "orden");
    e.verifica = net::texto(j, "verifica");
    return e;
}
