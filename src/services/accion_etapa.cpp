/*
 * Builds the JSON body shared by the stage calls and holds the base address; the default
 * constructor reads that address once, when the object is made.
 */
#include "services/accion_etapa.h"

#include "services/api_config_service.h"

AccionEtapa::AccionEtapa() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
AccionEtapa::AccionEtapa(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

Json AccionEtapa::cuerpoDeEtapa(const QString& produccionId, qint64 orden, const char* clave, const QString& valor)
{
    // For example, with produccionId "P1", orden 2 and a key k, the body is {"produccion_id":
    // "P1", "orden": 2, k: valor}.
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["orden"] = orden;
    cuerpo[clave] = net::aStd(valor);
    return cuerpo;
}
