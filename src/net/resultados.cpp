/*
 * Builds the two result maps as ordered JSON objects, so "resultado" or "error" precedes
 * "mensaje", and turns caught exceptions into text.
 */
#include "net/resultados.h"

namespace net {

Json resultadoAccion(int resultado, const QString& mensaje)
{
    Json j = Json::object();
    j["resultado"] = resultado;
    j["mensaje"] = aStd(mensaje);
    return j;
}

Json resultadoError(const QString& mensaje)
{
    Json j = Json::object();
    j["error"] = true;
    j["mensaje"] = aStd(mensaje);
    return j;
}

QString textoDeError(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace net
