/*
 * Fetches the counters of one production order and logs the whole exchange: address, body, status
 * and raw reply. The reply must be a non-empty JSON array, and its first element becomes the
 * summary.
 */
#include "services/produccion_resumen_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Resultado<ProduccionResumen>> ProduccionResumenService::obtenerResumen(QString produccionId)
{
    const QString direccion = ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/resumen-detalle/");
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return servicios::fallido<ProduccionResumen>();
    try {
        Json cuerpo = servicios::cuerpoCon("produccion_id", produccionId);
        // The trace of this call: address and body only, never the headers.
        net::consola(QStringLiteral("📡 REQUEST RESUMEN: ") + direccion);
        net::consola(QStringLiteral("BODY: ") + net::serializarTexto(cuerpo));
        const net::RespuestaHttp r = co_await servicios::enviarPost(direccion, std::move(cuerpo));
        net::consola(QStringLiteral("📥 RESPONSE STATUS: ") + QString::number(r.status));
        // The raw body is logged before the status test, so a refused reply's text also shows.
        net::consola(QStringLiteral("📥 RESPONSE BODY: ") + r.texto());
        if (r.status != 200) {
            net::consola(QStringLiteral("Error al obtener resumen: ") + QString::number(r.status));
            co_return servicios::fallido<ProduccionResumen>();
        }
        const Json j = r.json();
        // For example, "[]" fails here, and a reply that is the JSON string "x" is logged as x
        // without quotes; an object fails too.
        if (!j.is_array() || j.empty()) {
            net::consola(QStringLiteral("⚠️ Formato inesperado de respuesta: ") +
                         (j.is_string() ? net::aQString(j.get<std::string>()) : net::serializarTexto(j)));
            co_return servicios::fallido<ProduccionResumen>();
        }
        // Any later elements of the array are ignored.
        co_return servicios::logrado(ProduccionResumen::fromJson(net::objeto(j.front(), "resumen")));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error conexión resumen: ") + net::textoDeError(e));
        co_return servicios::fallido<ProduccionResumen>();
    }
}
