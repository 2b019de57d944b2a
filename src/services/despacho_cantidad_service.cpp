/*
 * Lists the dispatchable quantities of one production order by posting its id to the back end
 * through the shared listing frame.
 */
#include "services/despacho_cantidad_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

// The configured base address is copied once here, so later changes to it do not reach this
// object.
ProduccionDespachoCantidadService::ProduccionDespachoCantidadService()
    : baseUrl_(ApiConfigService::instance().baseUrl())
{}

QCoro::Task<servicios::Listado<DespachoCantidadModel>>
ProduccionDespachoCantidadService::obtenerCantidades(QString produccionId)
{
    return servicios::listar<DespachoCantidadModel>(baseUrl_ + QStringLiteral("produccion/cantidad-despacho/"),
                                                    servicios::cuerpoCon("produccion_id", produccionId),
                                                    QStringLiteral("Error obteniendo cantidades despacho: "));
}
