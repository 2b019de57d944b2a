/*
 * Builds the shared Respuesta from a reply map. desdeRegistro and desdeAccion only choose the
 * success rule, and respuestaDe reads the message whichever way it goes.
 */
#include "services/resultado.h"

namespace servicios {

std::optional<QString> mensajeDe(const Json& mapa)
{
    if (!mapa.is_object())
        return std::nullopt;
    const auto it = mapa.find("mensaje");
    if (it == mapa.end() || it->is_null())
        return std::nullopt;
    return net::textoDe(mapa, "mensaje");
}

Respuesta respuestaDe(Json mapa, bool exito)
{
    Respuesta r{exito, mensajeDe(mapa), {}};
    // On failure datos stays empty, so a refused reply never reaches the screen as data.
    if (exito)
        r.datos = std::move(mapa);
    return r;
}

Respuesta desdeRegistro(Json mapa)
{
    const bool exito = !net::esError(mapa);
    return respuestaDe(std::move(mapa), exito);
}

Respuesta desdeAccion(Json mapa)
{
    const bool exito = net::esUno(mapa, "resultado");
    return respuestaDe(std::move(mapa), exito);
}

} // namespace servicios
