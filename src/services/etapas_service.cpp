/*
 * Reads, creates and reorders the catalogue's production stages through one shared instance.
 * Listing and creation use the common request frames, and listed stages are then sorted locally by
 * position. Reordering builds its own request, pairing each stage's id with its place in the given
 * list.
 */
#include "services/etapas_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"
#include "services/tallas_orden.h"

EtapasService& EtapasService::instance()
{
    static EtapasService s;
    return s;
}

QCoro::Task<servicios::Listado<Etapa>> EtapasService::getEtapas(QString estado)
{
    servicios::Listado<Etapa> etapas = co_await servicios::listar<Etapa>(
        ApiConfigService::instance().baseUrl() + QStringLiteral("etapas/"), servicios::cuerpoCon("estado", estado),
        QStringLiteral("Error obteniendo etapas: "));
    // A stage without a position goes after every stage placed below 999.
    ordenarSeguro(etapas.datos, [](const Etapa& a, const Etapa& b) {
        // A missing position counts as 999: a stage with orden 3 sorts before an unplaced one, and
        // an unplaced stage ties with one at exactly 999.
        const qint64 x = a.orden.value_or(999);
        const qint64 y = b.orden.value_or(999);
        return x < y ? -1 : (y < x ? 1 : 0);
    });
    co_return etapas;
}

QCoro::Task<servicios::Respuesta> EtapasService::registrarEtapa(QString descripcion)
{
    // On a status other than 200 or 201 the message is "Error servidor (N)" and the reply goes
    // unread; a caught error is logged with this prefix and becomes "Error de conexión".
    return servicios::registrar(ApiConfigService::instance().baseUrl() + QStringLiteral("etapas/registrar/"),
                                servicios::cuerpoCon("descripcion", descripcion),
                                {.desconocido = QStringLiteral("Error desconocido al registrar etapa"),
                                 .otroEstado = servicios::OtroEstado::servidor,
                                 .lineaError = QStringLiteral("Error al registrar etapa: ")});
}

QCoro::Task<servicios::Respuesta> EtapasService::ordenarEtapas(QList<Etapa> etapas)
{
    const QString direccion = ApiConfigService::instance().baseUrl() + QStringLiteral("etapas/ordenar/");
    // Offline, nothing is sent and an empty Respuesta is returned.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return servicios::Respuesta{};
    try {
        Json pares = Json::array();
        for (qsizetype i = 0; i < etapas.size(); ++i) {
            Json par = Json::object();
            par["id"] = net::aStd(etapas.at(i).id);
            // Positions are 1-based and follow the list order: stages [B, A, C] are sent as B→1,
            // A→2, C→3.
            par["orden"] = static_cast<qint64>(i + 1);
            pares.push_back(std::move(par));
        }
        Json cuerpo = Json::object();
        cuerpo["json_data"] = std::move(pares);
        const net::RespuestaHttp r = co_await servicios::enviarPost(direccion, std::move(cuerpo));
        // A status other than 200, including 201, returns an empty Respuesta without reading the
        // reply.
        if (r.status != 200)
            co_return servicios::Respuesta{};
        // Any object reply is a success, whatever it says.
        co_return servicios::respuestaDe(net::objeto(r.json(), "respuesta"), true);
    } catch (const std::exception& e) {
        // Any exception from sending or reading the reply is logged here and yields an empty
        // Respuesta.
        net::consola(QStringLiteral("Error al ordenar etapas: ") + net::textoDeError(e));
        co_return servicios::Respuesta{};
    }
}
