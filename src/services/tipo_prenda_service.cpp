/*
 * Serves the garment types in the same shape as the sizes: a shared static instance, a listing
 * filtered by state, and a registration. The base address is read at each call, so a later change
 * to it applies to the next request.
 */
#include "services/tipo_prenda_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

TipoPrendaService& TipoPrendaService::instance()
{
    static TipoPrendaService s;
    return s;
}

QCoro::Task<servicios::Listado<TipoPrenda>> TipoPrendaService::getTipoPrendas(QString estado)
{
    // The state travels in the body under "estado", not in the address.
    return servicios::listar<TipoPrenda>(ApiConfigService::instance().baseUrl() + QStringLiteral("tipoprendas/"),
                                         servicios::cuerpoCon("estado", estado),
                                         QStringLiteral("Error al obtener tipos de prenda: "));
}

QCoro::Task<servicios::Respuesta> TipoPrendaService::registrarTipoPrenda(QString descripcion)
{
    // Unlike sizes, the description is sent exactly as given, with no case change.
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("tipoprendas/registrar/"),
                                servicios::cuerpoCon("descripcion", descripcion),
                                {.desconocido = QStringLiteral("Error desconocido al registrar"),
                                 .otroEstado = servicios::OtroEstado::servidor,
                                 .lineaError = QStringLiteral("Error al registrar: ")});
}
