/*
 * Lists the cut pieces still to go to sewing for one order id, reading the base address at each
 * call and sending the id as "produccion_id".
 */
#include "services/produccion_faltantes_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Listado<FaltanteCostura>> ProduccionFaltantesService::obtenerFaltantes(QString produccionId)
{
    return servicios::listar<FaltanteCostura>(
        ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/faltantes-costura/"),
        servicios::cuerpoCon("produccion_id", produccionId), QStringLiteral("Error obteniendo faltantes costura: "));
}
