/*
 * A singleton whose calls join the base address with a relative path, so the base must end in "/".
 * Each call hands the body and an error text, or options, to the servicios helpers.
 */
#include "services/clientes_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ClientesService& ClientesService::instance()
{
    static ClientesService s;
    return s;
}

QCoro::Task<servicios::Listado<ClienteLista>> ClientesService::getClientes(QString estado)
{
    return servicios::listar<ClienteLista>(ApiConfigService::instance().baseUrl() + QStringLiteral("clientes/"),
                                           servicios::cuerpoCon("estado", estado),
                                           QStringLiteral("Error obteniendo clientes: "));
}

QCoro::Task<servicios::Listado<TipoDocumento>> ClientesService::getTiposDocumento()
{
    return servicios::listar<TipoDocumento>(ApiConfigService::instance().baseUrl() + QStringLiteral("tipodocs/"),
                                            std::nullopt, QString());
}

QCoro::Task<servicios::Resultado<ClienteDetalle>> ClientesService::getDetalleCliente(QString id)
{
    return servicios::uno<ClienteDetalle>(ApiConfigService::instance().baseUrl() + QStringLiteral("clientes/detalle/"),
                                          servicios::cuerpoCon("id_cliente", id), QString());
}

QCoro::Task<servicios::Respuesta> ClientesService::registrarCliente(Json datos)
{
    // Unlike the colour registration, no lineaError is given, and other statuses use
    // OtroEstado::mensajeOServidor.
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("clientes/registrar/"),
                                std::move(datos),
                                {.desconocido = QStringLiteral("Error desconocido al registrar"),
                                 .otroEstado = servicios::OtroEstado::mensajeOServidor});
}
