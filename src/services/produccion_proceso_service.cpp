/*
 * Reads and registers the stage route of one order, reading the base address at each call.
 * Registration nests the stages under "etapas", not under "json_data" as the line documents do,
 * and passes only the two error prefixes to servicios::accion.
 */
#include "services/produccion_proceso_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Listado<ProduccionProgresoDetalle>>
ProduccionProcesoService::obtenerSecuenciaEtapas(QString produccionId)
{
    return servicios::listar<ProduccionProgresoDetalle>(
        ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/progreso/"),
        servicios::cuerpoCon("produccion_id", produccionId), QStringLiteral("Error obteniendo secuencia: "));
}

QCoro::Task<servicios::Respuesta> ProduccionProcesoService::registrarProceso(Json etapas, QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["etapas"] = std::move(etapas);
    // Only the two prefixes are set, and acepta201 keeps its default.
    servicios::Respuesta r = co_await servicios::accion(
        ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/proceso/registrar/"), std::move(cuerpo),
        {.prefijoServidor = QStringLiteral("Error del servidor: "),
         .prefijoFallo = QStringLiteral("Error de conexión: ")});
    // This call's empty message counts as none.
    if (r.mensaje && r.mensaje->isEmpty())
        r.mensaje.reset();
    co_return r;
}
