/*
 * A singleton for the catalogue's colours; each call reads the base address afresh and wraps its
 * body in cuerpoCon.
 */
#include "services/colores_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

ColoresService& ColoresService::instance()
{
    static ColoresService s;
    return s;
}

QCoro::Task<servicios::Listado<ColorPrenda>> ColoresService::getColores(QString estado)
{
    return servicios::listar<ColorPrenda>(ApiConfigService::instance().baseUrl() + QStringLiteral("colores/"),
                                          servicios::cuerpoCon("estado", estado),
                                          QStringLiteral("Error al obtener colores: "));
}

QCoro::Task<servicios::Respuesta> ColoresService::registrarColor(QString descripcion)
{
    // Gives all three options: a fallback text, OtroEstado::servidor for other statuses, and a
    // prefix for the error line.
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("colores/registrar/"),
                                servicios::cuerpoCon("descripcion", descripcion),
                                {.desconocido = QStringLiteral("Error desconocido al registrar color"),
                                 .otroEstado = servicios::OtroEstado::servidor,
                                 .lineaError = QStringLiteral("Error al registrar color: ")});
}
