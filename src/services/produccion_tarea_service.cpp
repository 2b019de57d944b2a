/*
 * Reads and writes production tasks: the month agenda, the tasks of one order, creating a task and
 * completing one. The object keeps a pointer to the shared ApiConfigService, so, unlike the
 * services that copy the base address, a change of configured address reaches later calls. The two
 * reads make their own request: they check connectivity, accept status 200 only and parse the
 * reply as a list, and every failure gives a default Listado.
 */
#include "services/produccion_tarea_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

// Every call reads the object before its first suspension: the screen that owns it may be gone
// when the reply comes.

ProduccionTareaService::ProduccionTareaService() : config_(&ApiConfigService::instance()) {}

QCoro::Task<servicios::Listado<AgendaTareaModel>> ProduccionTareaService::obtenerAgendaTareas(int mes, int anio)
{
    const QString direccion = config_->baseUrl() + QStringLiteral("produccion/tareas/agenda/");
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return {};
    try {
        Json cuerpo = Json::object();
        // mes and anio are sent as JSON numbers, not as text.
        cuerpo["mes"] = mes;
        cuerpo["anio"] = anio;
        const auto r = co_await servicios::enviarPost(direccion, std::move(cuerpo));
        if (r.status != 200) {
            net::consola(QStringLiteral("Error fetching agenda tasks: ") + QString::number(r.status));
            co_return {};
        }
        co_return servicios::listado(net::lista<AgendaTareaModel>(r.json()));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Exception fetching agenda tasks: ") + net::textoDeError(e));
        co_return {};
    }
}

QCoro::Task<servicios::Listado<ProduccionTareaModel>> ProduccionTareaService::obtenerTareas(QString produccionId)
{
    const QString direccion = config_->baseUrl() + QStringLiteral("produccion/tareas/listado/");
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return {};
    try {
        // Same path as the agenda, with the order id in the body instead.
        const auto r = co_await servicios::enviarPost(direccion, servicios::cuerpoCon("produccion_id", produccionId));
        if (r.status != 200) {
            net::consola(QStringLiteral("Error fetching tasks: ") + QString::number(r.status));
            co_return {};
        }
        co_return servicios::listado(net::lista<ProduccionTareaModel>(r.json()));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Exception fetching tasks: ") + net::textoDeError(e));
        co_return {};
    }
}

QCoro::Task<servicios::Respuesta> ProduccionTareaService::registrarTarea(QString produccionId, QString titulo,
                                                                         std::optional<QString> notaAdicional,
                                                                         int prioridad,
                                                                         std::optional<QDate> fechaVencimiento)
{
    Json cuerpo = Json::object();
    cuerpo["produccion_id"] = net::aStd(produccionId);
    cuerpo["titulo"] = net::aStd(titulo);
    // A missing note is sent as an empty string, while a missing due date below becomes JSON null,
    // so the two absences reach the back end in different forms.
    cuerpo["nota_adicional"] = net::aStd(notaAdicional.value_or(QString()));
    // prioridad is sent as the given int, with no range check here.
    cuerpo["prioridad"] = prioridad;
    cuerpo["fecha_vencimiento"] =
        fechaVencimiento ? Json(net::aStd(fechaVencimiento->toString(QStringLiteral("yyyy-MM-dd")))) : Json(nullptr);
    return servicios::accion(config_->baseUrl() + QStringLiteral("produccion/tareas/registrar/"), std::move(cuerpo),
                             {.acepta201 = true,
                              .prefijoServidor = QStringLiteral("Error del servidor: "),
                              .prefijoFallo = QStringLiteral("Error de conexión: ")});
}

QCoro::Task<servicios::Respuesta> ProduccionTareaService::completarTarea(QString tareaId)
{
    // Completion sends only "tarea_id" and, unlike registration, accepts status 200 only.
    return servicios::accion(config_->baseUrl() + QStringLiteral("produccion/tareas/completar/"),
                             servicios::cuerpoCon("tarea_id", tareaId),
                             {.acepta201 = false,
                              .prefijoServidor = QStringLiteral("Error del servidor: "),
                              .prefijoFallo = QStringLiteral("Error de conexión: ")});
}
