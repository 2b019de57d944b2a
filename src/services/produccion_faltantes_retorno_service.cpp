/*
 * Lists the pieces still to come back from sewing for one order id, reading the base address at
 * each call and sending the id as "produccion_id".
 */
#include "services/produccion_faltantes_retorno_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Listado<FaltanteRetorno>>
ProduccionFaltantesRetornoService::obtenerFaltantesRetorno(QString produccionId)
{
    return servicios::listar<FaltanteRetorno>(
        ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/faltantes-retorno/"),
        servicios::cuerpoCon("produccion_id", produccionId), QStringLiteral("Error obteniendo faltantes retorno: "));
}
