/*
 * Lists and registers the dispatch lines of a production order, in the same shape as the cut. The
 * list is asked for by "produccion_id", and new lines go nested under "json_data" beside that id,
 * using a base address copied when the object is made.
 */
#include "services/produccion_despacho_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ProduccionDespachoService::ProduccionDespachoService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

QCoro::Task<servicios::Listado<DespachoDetalle>> ProduccionDespachoService::obtenerDetalle(QString produccionId)
{
    return servicios::listar<DespachoDetalle>(baseUrl_ + QStringLiteral("produccion/despacho/detalle/"),
                                              servicios::cuerpoCon("produccion_id", produccionId),
                                              QStringLiteral("Error obtenerDetalleDespacho: "));
}

QCoro::Task<servicios::Respuesta> ProduccionDespachoService::registrarDespacho(Json lineas, QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["json_data"] = std::move(lineas);
    // {} leaves every option of servicios::accion at its default, while the movement and task
    // calls spell theirs out.
    return servicios::accion(baseUrl_ + QStringLiteral("produccion/despacho/registrar/"), std::move(cuerpo), {});
}
