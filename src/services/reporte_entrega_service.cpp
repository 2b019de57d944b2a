/*
 * Fetches the delivery and audit reports as a listing. It checks connectivity first, then sends a
 * GET. Every failure becomes an empty, failed Listado with a console line, so no exception reaches
 * the caller.
 */
#include "services/reporte_entrega_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Listado<ReporteEntregaModel>> ReporteEntregaService::obtenerReportes()
{
    // Offline answers the default result, exito false, without calling out.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return {};
    try {
        const auto r = co_await servicios::enviarGet(ApiConfigService::instance().baseUrl() +
                                                     QStringLiteral("reportes/entrega-auditoria/"));
        if (r.status != 200) {
            net::consola(QStringLiteral("Error reportes: ") + QString::number(r.status));
            co_return {};
        }
        co_return servicios::listado(net::lista<ReporteEntregaModel>(r.json()));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error conexión reportes: ") + net::textoDeError(e));
        co_return {};
    }
}
