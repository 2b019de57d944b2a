#include "services/produccion_proceso_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<QList<ProduccionProgresoDetalle>> ProduccionProcesoService::obtenerSecuenciaEtapas(QString produccionId)
{
    return servicios::listar<ProduccionProgresoDetalle>(
        ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/progreso/"),
        servicios::cuerpoCon("produccion_id", produccionId), QStringLiteral("Error obteniendo secuencia: "));
}

QCoro::Task<Json> ProduccionProcesoService::registrarProceso(Json etapas, QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["etapas"] = std::move(etapas);
    return servicios::accion(ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/proceso/registrar/"),
                             std::move(cuerpo),
                             {.prefijoServidor = QStringLiteral("Error del servidor: "),
                              .prefijoFallo = QStringLiteral("Error de conexión: ")});
}
