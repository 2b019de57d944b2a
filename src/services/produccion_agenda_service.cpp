/*
 * Fetches one month's scheduled production events by posting the month and year, and traces each
 * step to the console.
 */
#include "services/produccion_agenda_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

QCoro::Task<servicios::Listado<AgendaApiResponse>> ProduccionAgendaService::obtenerAgenda(int mes, int anio)
{
    // Offline, nothing is sent or printed and a default Listado is returned, as on every other
    // failure path here.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return {};
    try {
        const QString direccion = ApiConfigService::instance().baseUrl() + QStringLiteral("produccion/agenda/");
        net::consola(QStringLiteral("📡 Consultando Agenda: ") + direccion);
        net::consola(QStringLiteral("📤 Enviando cuerpo: { mes: ") + QString::number(mes) + QStringLiteral(", anio: ") +
                     QString::number(anio) + QStringLiteral(" }"));
        Json cuerpo = Json::object();
        // Month and year go as JSON numbers, not as text like the id fields of the other services.
        cuerpo["mes"] = mes;
        cuerpo["anio"] = anio;
        const auto r = co_await servicios::enviarPost(direccion, std::move(cuerpo));
        net::consola(QStringLiteral("📥 Respuesta Status: ") + QString::number(r.status));
        if (r.status != 200) {
            net::consola(QStringLiteral("❌ Error en servidor: ") + QString::number(r.status));
            co_return {};
        }
        // Any exception while reading the reply lands in the catch below, which logs it and
        // returns the empty default.
        auto lista = net::lista<AgendaApiResponse>(r.json());
        net::consola(QStringLiteral("✅ ") + QString::number(lista.size()) +
                     QStringLiteral(" eventos parseados correctamente"));
        co_return servicios::listado(std::move(lista));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("❌ Error conexión agenda: ") + net::textoDeError(e));
        co_return {};
    }
}
