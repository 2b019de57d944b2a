#include "services/produccion_comentario_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ProduccionComentarioService::ProduccionComentarioService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
ProduccionComentarioService::ProduccionComentarioService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Respuesta> ProduccionComentarioService::registrarComentario(QString comentario, qint64 orden,
                                                                                   QString produccionId)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["orden"] = orden;
    cuerpo["observacion_ing"] = net::aStd(comentario);
    return servicios::accion(baseUrl_ + QStringLiteral("produccion/comentario/registrar/"), std::move(cuerpo),
                             {.mensajeEnOtroEstado = true});
}
