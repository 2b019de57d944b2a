/*
 * Moves one stage's programmed date; the address base and the body come from AccionEtapa, and the
 * body carries the order id, the stage orden and the date under "nueva_fecha_programada".
 */
#include "services/produccion_fechas_service.h"

#include "services/llamadas.h"

QCoro::Task<servicios::Respuesta> ProduccionFechasService::actualizarFechaEtapa(QString nuevaFecha, qint64 orden,
                                                                                QString produccionId)
{
    return servicios::accion(baseUrl() + QStringLiteral("produccion/actualizar-fecha-etapa/"),
                             cuerpoDeEtapa(produccionId, orden, "nueva_fecha_programada", nuevaFecha),
                             {.acepta201 = false});
}
