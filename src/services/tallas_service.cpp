/*
 * Serves the catalogue sizes through one function-local static instance. The filtered listing and
 * the registration both read the base address at each call and leave status and error handling to
 * the shared helpers.
 */
#include "services/tallas_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

TallasService& TallasService::instance()
{
    // The language builds this static on first use and initializes it once, even across threads.
    static TallasService s;
    return s;
}

QCoro::Task<servicios::Listado<Talla>> TallasService::getTallas(QString estado)
{
    // The state goes in the body as "estado", so both "AC" and "DE" use the same address.
    return servicios::listar<Talla>(ApiConfigService::instance().baseUrl() + QStringLiteral("tallas/"),
                                    servicios::cuerpoCon("estado", estado),
                                    QStringLiteral("Error al obtener tallas: "));
}

QCoro::Task<servicios::Respuesta> TallasService::registrarTalla(QString descripcion)
{
    // Sizes are kept upper-case; nothing is trimmed here.
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("tallas/registrar/"),
                                servicios::cuerpoCon("descripcion", descripcion.toUpper()),
                                {.desconocido = QStringLiteral("Error desconocido al registrar talla"),
                                 .otroEstado = servicios::OtroEstado::servidor,
                                 .lineaError = QStringLiteral("Error al registrar talla: ")});
}
