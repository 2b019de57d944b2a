/*
 * Posts the order id to "produccion/avanzar-etapa/" through servicios::uno, with a prefix for its
 * error text; the base address is read at every call.
 */
#include "services/avanzar_etapa_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Resultado<AvanzarEtapaResponse>> ProduccionEtapaService::avanzarEtapa(QString produccionId)
{
    return servicios::uno<AvanzarEtapaResponse>(
        ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/avanzar-etapa/"),
        servicios::cuerpoCon("produccion_id", produccionId), QStringLiteral("Error avanzando etapa: "));
}
