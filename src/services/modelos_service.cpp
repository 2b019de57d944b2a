/*
 * Lists garment models, creates them and fetches one model's detail through one shared instance,
 * each call handing the models endpoints to the common request frames.
 */
#include "services/modelos_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ModelosService& ModelosService::instance()
{
    static ModelosService s;
    return s;
}

QCoro::Task<servicios::Listado<Modelo>> ModelosService::getModelos(QString estado)
{
    return servicios::listar<Modelo>(ApiConfigService::instance().baseUrl() + QStringLiteral("modelos/"),
                                     servicios::cuerpoCon("estado", estado),
                                     QStringLiteral("Error al obtener modelos: "));
}

QCoro::Task<servicios::Respuesta> ModelosService::registrarModelo(QString clienteId, QString codigo,
                                                                  QString descripcion, QString tipoPrendaId)
{
    Json cuerpo = Json::object();
    cuerpo["tipo_prenda_id"] = net::aStd(tipoPrendaId);
    cuerpo["cliente_id"] = net::aStd(clienteId);
    // Only the code is upper-cased: "ab-12" is sent as "AB-12", and the other fields go as given.
    cuerpo["codigo"] = net::aStd(codigo.toUpper());
    cuerpo["descripcion"] = net::aStd(descripcion);
    // On a status other than 200 or 201, the reply's "mensaje" is shown when the reply is an
    // object holding one. Otherwise, including an unparseable reply, the message is "Error
    // servidor (N)".
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("modelos/registrar/"),
                                std::move(cuerpo),
                                {.desconocido = QStringLiteral("Error desconocido al registrar modelo"),
                                 .otroEstado = servicios::OtroEstado::mensajeOServidor,
                                 .lineaError = QStringLiteral("Error al registrar modelo: ")});
}

QCoro::Task<servicios::Resultado<ModeloDetalle>> ModelosService::getDetalleModelo(QString modeloId)
{
    // The detail is read from the reply through net::objeto under "respuesta"; offline, a non-200
    // status or a caught error gives a failed result.
    return servicios::uno<ModeloDetalle>(ApiConfigService::instance().baseUrl() + QStringLiteral("modelos/detalle/"),
                                         servicios::cuerpoCon("modelo_id", modeloId),
                                         QStringLiteral("Error obteniendo detalle modelo: "));
}
