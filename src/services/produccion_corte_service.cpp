/*
 * Reads and registers the cut of a production order: obtenerDetalle lists the cut lines of an
 * order id, and registrarCorte sends new lines wrapped with that id. The base address is copied
 * once, when the object is made.
 */
#include "services/produccion_corte_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ProduccionCorteService::ProduccionCorteService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

QCoro::Task<servicios::Listado<CorteDetalle>> ProduccionCorteService::obtenerDetalle(QString produccionId)
{
    return servicios::listar<CorteDetalle>(baseUrl_ + QStringLiteral("produccion/corte/detalle/"),
                                           servicios::cuerpoCon("produccion_id", produccionId),
                                           QStringLiteral("Error obtenerDetalleCorte: "));
}

QCoro::Task<servicios::Respuesta> ProduccionCorteService::registrarCorte(Json lineas, QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    // The caller's line array is moved in whole and nested under "json_data" beside the id.
    cuerpo["json_data"] = std::move(lineas);
    return servicios::accion(baseUrl_ + QStringLiteral("produccion/corte/registrar/"), std::move(cuerpo), {});
}
