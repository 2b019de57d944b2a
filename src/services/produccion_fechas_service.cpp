#include "services/produccion_fechas_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ProduccionFechasService::ProduccionFechasService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
ProduccionFechasService::ProduccionFechasService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Respuesta> ProduccionFechasService::actualizarFechaEtapa(QString nuevaFecha, qint64 orden,
                                                                                QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["orden"] = orden;
    cuerpo["nueva_fecha_programada"] = net::aStd(nuevaFecha);
    return servicios::accion(baseUrl_ + QStringLiteral("produccion/actualizar-fecha-etapa/"), std::move(cuerpo),
                             {.acepta201 = false});
}
