/*
 * Fetches the header of one production order. Each call reads the base address anew and checks
 * connectivity before any request, and every failure ends as servicios::fallido.
 */
#include "services/produccion_detalle_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Resultado<ProduccionDetalleModel>> ProduccionDetalleService::obtenerDetalle(QString produccionId)
{
    const QString direccion = ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/detalle/");
    // Without a connection no request is made and the call fails at once.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return servicios::fallido<ProduccionDetalleModel>();
    try {
        const net::RespuestaHttp r =
            co_await servicios::enviarPost(direccion, servicios::cuerpoCon("produccion_id", produccionId));
        if (r.status != 200) {
            net::consola(QStringLiteral("Error detalle: ") + QString::number(r.status));
            co_return servicios::fallido<ProduccionDetalleModel>();
        }
        co_return servicios::logrado(ProduccionDetalleModel::fromJson(net::objeto(r.json(), "respuesta")));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error conexión detalle: ") + net::textoDeError(e));
        co_return servicios::fallido<ProduccionDetalleModel>();
    }
}
