/*
 * Posts one stage's comment through the common action frame, using the shared stage-action body
 * with the comment under "observacion_ing".
 */
#include "services/produccion_comentario_service.h"

#include "services/llamadas.h"

QCoro::Task<servicios::Respuesta> ProduccionComentarioService::registrarComentario(QString comentario, qint64 orden,
                                                                                   QString produccionId)
{
    // On another status, the reply's "mensaje" is shown when present, else "Error servidor: N".
    return servicios::accion(baseUrl() + QStringLiteral("produccion/comentario/registrar/"),
                             cuerpoDeEtapa(produccionId, orden, "observacion_ing", comentario),
                             {.mensajeEnOtroEstado = true});
}
