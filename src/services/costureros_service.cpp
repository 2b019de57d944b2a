/*
 * A singleton for the sewers, built like ClientesService: the base address plus a relative path, a
 * body from cuerpoCon or none, and empty error prefixes for the list and detail calls.
 */
#include "services/costureros_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

CosturerosService& CosturerosService::instance()
{
    static CosturerosService s;
    return s;
}

QCoro::Task<servicios::Listado<CostureroLista>> CosturerosService::getCostureros(QString estado)
{
    // Filters by the given state, which is sent as "estado"; an empty prefix is passed for errors.
    return servicios::listar<CostureroLista>(ApiConfigService::instance().baseUrl() + QStringLiteral("costureros/"),
                                             servicios::cuerpoCon("estado", estado), QString());
}

QCoro::Task<servicios::Listado<TipoDocumento>> CosturerosService::getTiposDocumento()
{
    return servicios::listar<TipoDocumento>(ApiConfigService::instance().baseUrl() + QStringLiteral("tipodocs/"),
                                            std::nullopt, QString());
}

QCoro::Task<servicios::Resultado<CostureroDetalle>> CosturerosService::getDetalleCosturero(QString id)
{
    // The id is sent under "id_costurero"; no error prefix is given.
    return servicios::uno<CostureroDetalle>(ApiConfigService::instance().baseUrl() +
                                                QStringLiteral("costureros/detalle/"),
                                            servicios::cuerpoCon("id_costurero", id), QString());
}

QCoro::Task<servicios::Respuesta> CosturerosService::registrarCosturero(Json datos)
{
    // The map is sent as given; other statuses use OtroEstado::mensajeOServidor and no lineaError
    // is set.
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("costureros/registrar/"),
                                std::move(datos),
                                {.desconocido = QStringLiteral("Error desconocido al registrar"),
                                 .otroEstado = servicios::OtroEstado::mensajeOServidor});
}
