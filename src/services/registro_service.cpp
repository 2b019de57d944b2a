/*
 * Registers a new company with its first administrator. RegistroService is a process-wide object
 * whose base address is copied on first use. registrarEmpresa checks connectivity, posts the form
 * through ApiClient with JSON headers and returns a Respuesta with a message on every failure
 * path: refused statuses, "resultado" other than 1, and exceptions.
 */
#include "services/registro_service.h"

#include "net/api_client.h"
#include "net/consola.h"
#include "services/api_config_service.h"
#include "services/connectivity_service.h"

namespace {
// Builds a failed Respuesta with the given text and empty data.
servicios::Respuesta fallo(const QString& mensaje) { return {false, mensaje, {}}; }

// Message of a refused status: the body's "mensaje", else its "error", else the generic
// server text; a body that is not such JSON gives the status and the raw body.
QString mensajeDeRechazo(const net::RespuestaHttp& r)
{
    const QString crudo = r.texto();
    try {
        const Json cuerpo = net::parsear(crudo);
        net::objeto(cuerpo, "respuesta");
        if (const auto m = net::textoOpt(cuerpo, "mensaje"))
            return *m;
        if (const auto e = net::textoOpt(cuerpo, "error"))
            return *e;
        // For example, status 500 with body {"ok":1} has neither key and gives "Error del
        // servidor: 500".
        return QStringLiteral("Error del servidor: ") + QString::number(r.status);
    } catch (const std::exception&) {
        return QStringLiteral("Error ") + QString::number(r.status) + QStringLiteral(": ") + crudo;
    }
}
} // namespace

RegistroService& RegistroService::instance()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // construction thread-safe.
    static RegistroService s;
    return s;
}

RegistroService::RegistroService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

// Re-reads the configured base address, since the constructor runs only once.
void RegistroService::reiniciarParaPruebas() { baseUrl_ = ApiConfigService::instance().baseUrl(); }

QCoro::Task<servicios::Respuesta> RegistroService::registrarEmpresa(QString empresaNombre, QString empresaRuc,
                                                                    QString adminNroDoc, QString adminNombres,
                                                                    QString adminApellidos, QString adminEmail,
                                                                    QString adminTelefono, QString adminPassword)
{
    const QString direccion = baseUrl_ + QStringLiteral("registro/");
    // Without a connection no request is sent, and the failure carries a text asking to retry.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return fallo(QStringLiteral("Sin conexión a internet. Verifica tu conexión y vuelve a intentar."));
    try {
        Json cuerpo = Json::object();
        cuerpo["empresa_nombre"] = net::aStd(empresaNombre);
        cuerpo["empresa_ruc"] = net::aStd(empresaRuc);
        cuerpo["admin_nro_doc"] = net::aStd(adminNroDoc);
        cuerpo["admin_nombres"] = net::aStd(adminNombres);
        cuerpo["admin_apellidos"] = net::aStd(adminApellidos);
        cuerpo["admin_email"] = net::aStd(adminEmail);
        cuerpo["admin_telefono"] = net::aStd(adminTelefono);
        cuerpo["admin_password"] = net::aStd(adminPassword);
        const auto r = co_await net::ApiClient::instance().post(direccion, std::move(cuerpo), net::cabecerasJson());
        if (r.status != 200 && r.status != 201)
            co_return fallo(mensajeDeRechazo(r));
        const Json respuesta = r.json();
        net::objeto(respuesta, "respuesta");
        // On success, the reply's message (if any) and the whole reply are returned; otherwise the
        // failure carries the reply's message or "Error al registrar empresa".
        if (net::esUno(respuesta, "resultado"))
            co_return servicios::Respuesta{true, servicios::mensajeDe(respuesta), respuesta};
        co_return fallo(servicios::mensajeDe(respuesta).value_or(QStringLiteral("Error al registrar empresa")));
    } catch (const std::exception& e) {
        // The exception text is decoded as UTF-8, logged, and returned after "Error de conexión:
        // ", so non-network errors carry that prefix too.
        const QString error = QString::fromUtf8(e.what());
        net::consola(QStringLiteral("🔍 DEBUG REGISTRO - Exception: ") + error);
        co_return fallo(QStringLiteral("Error de conexión: ") + error);
    }
}
