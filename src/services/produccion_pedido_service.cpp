/*
 * Lists and registers the order lines of a production order. Listing asks by "produccion_id";
 * registering nests the lines under "json_data" beside that id, but goes through
 * servicios::registrar rather than servicios::accion.
 */
#include "services/produccion_pedido_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ProduccionPedidoService::ProduccionPedidoService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

QCoro::Task<servicios::Listado<PedidoDetalle>> ProduccionPedidoService::obtenerDetalle(QString produccionId)
{
    return servicios::listar<PedidoDetalle>(baseUrl_ + QStringLiteral("produccion/pedido/detalle/"),
                                            servicios::cuerpoCon("produccion_id", produccionId),
                                            QStringLiteral("Error obtenerDetalle: "));
}

// The options passed are "Error desconocido" as desconocido and falloConTexto set to true; the cut
// and dispatch calls pass none.
QCoro::Task<servicios::Respuesta> ProduccionPedidoService::registrarPedido(Json lineas, QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["json_data"] = std::move(lineas);
    // The order answers a ResultadoError; the cut and the dispatch a ResultadoAccion.
    return servicios::registrar(baseUrl_ + QStringLiteral("produccion/pedido/registrar/"), std::move(cuerpo),
                                {.desconocido = QStringLiteral("Error desconocido"), .falloConTexto = true});
}
