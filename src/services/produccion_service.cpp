/*
 * Lists production orders by state and creates new ones. Listing goes through servicios::listar
 * with the body {"estado": ...}. Creation makes its own request; it fails with no message and
 * returns the whole reply as data on success.
 */
#include "services/produccion_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ProduccionService::ProduccionService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
ProduccionService::ProduccionService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Listado<ProduccionLista>> ProduccionService::getProducciones(QString estado)
{
    return servicios::listar<ProduccionLista>(baseUrl_ + QStringLiteral("produccion/"),
                                              servicios::cuerpoCon("estado", estado),
                                              QStringLiteral("Error obteniendo producciones: "));
}

QCoro::Task<servicios::Respuesta> ProduccionService::registrarProduccion(QString modeloId, QString fechaInicio,
                                                                         QString fechaEntrega, QString mesProduccion)
{
    // Copied before the first suspension: the owner may be gone when the reply comes.
    const QString direccion = baseUrl_ + QStringLiteral("produccion/registrar/");
    // Its messages are never shown: the form has its own text for every failure.
    const servicios::Respuesta fallo{false, std::nullopt, {}};
    // Without a connection the call fails before sending anything.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return fallo;
    try {
        Json cuerpo = Json::object();
        cuerpo["modelo_id"] = net::aStd(modeloId);
        cuerpo["fecha_inicio"] = net::aStd(fechaInicio);
        cuerpo["fecha_entrega"] = net::aStd(fechaEntrega);
        cuerpo["mes_produccion"] = net::aStd(mesProduccion);
        const net::RespuestaHttp r = co_await servicios::enviarPost(direccion, std::move(cuerpo));
        // Both 200 and 201 count as answered; any other status fails without a log line, unlike an
        // exception.
        if (r.status != 200 && r.status != 201)
            co_return fallo;
        Json j = r.json();
        net::objeto(j, "respuesta");
        const bool exito = net::esUno(j, "resultado");
        // The data is the whole reply only on success. When "resultado" is not 1 the data is an
        // empty Json, so the back end's reason does not reach the caller.
        co_return servicios::Respuesta{exito, std::nullopt, exito ? std::move(j) : Json()};
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error en registrarProduccion: ") + net::textoDeError(e));
        co_return fallo;
    }
}
