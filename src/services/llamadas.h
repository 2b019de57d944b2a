#pragma once
// The request frame's common steps for the service classes: connectivity first, headers at send
// time, one request, strict reading, every error caught. Internal to src/services.
#include "net/api_client.h"
#include "net/consola.h"
#include "net/json.h"
#include "net/resultados.h"
#include "services/auth_service.h"
#include "services/connectivity_service.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace servicios {

inline QCoro::Task<net::RespuestaHttp> enviarPost(QString direccion, Json cuerpo)
{
    co_return co_await net::ApiClient::instance().post(std::move(direccion), std::move(cuerpo),
                                                       AuthService::instance().headers());
}

inline QCoro::Task<net::RespuestaHttp> enviarGet(QString direccion)
{
    co_return co_await net::ApiClient::instance().get(std::move(direccion), AuthService::instance().headers());
}

inline Json cuerpoCon(const char* clave, const QString& valor)
{
    Json j = Json::object();
    j[clave] = net::aStd(valor);
    return j;
}

// A listing: failed offline, on any status but 200 and on any caught error (after the console
// line, when one is given). cuerpo nullopt sends a GET without a body.
template <typename T> QCoro::Task<Listado<T>> listar(QString direccion, std::optional<Json> cuerpo, QString lineaError)
{
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return listadoFallido<T>();
    try {
        net::RespuestaHttp r;
        if (cuerpo)
            r = co_await enviarPost(direccion, std::move(*cuerpo));
        else
            r = co_await enviarGet(direccion);
        if (r.status != 200)
            co_return listadoFallido<T>();
        co_return listado(net::lista<T>(r.json()));
    } catch (const std::exception& e) {
        if (!lineaError.isEmpty())
            net::consola(lineaError + net::textoDeError(e));
        co_return listadoFallido<T>();
    }
}

// One record from an object reply: failed offline, on any status but 200 and on any caught error.
template <typename T> QCoro::Task<Resultado<T>> uno(QString direccion, Json cuerpo, QString lineaError)
{
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return fallido<T>();
    try {
        const net::RespuestaHttp r = co_await enviarPost(direccion, std::move(cuerpo));
        if (r.status != 200)
            co_return fallido<T>();
        co_return logrado(T::fromJson(net::objeto(r.json(), "respuesta")));
    } catch (const std::exception& e) {
        if (!lineaError.isEmpty())
            net::consola(lineaError + net::textoDeError(e));
        co_return fallido<T>();
    }
}

// How a create call that answers a ResultadoError reads a status other than 200 or 201.
enum class OtroEstado {
    servidor,          // "Error servidor (N)", the reply unread
    mensajeOServidor,  // the reply's "mensaje" when it is an object holding one, else "Error servidor (N)"
    mensajeODosPuntos, // an object reply: its "mensaje", else "Error servidor: N"; another reply fails
};

struct ReglasRegistro {
    QString desconocido = {}; // "mensaje" for "resultado" 0 without one
    OtroEstado otroEstado = OtroEstado::servidor;
    QString lineaError = {};    // console prefix of a caught error; empty: no line
    bool falloConTexto = false; // false: "Error de conexión"; true: "Error conexión: " + the error
};

// The "mensaje" of a reply map, unchanged, or the fallback when absent or null.
inline Json mensajeO(const Json& m, const QString& siFalta)
{
    if (m.is_object()) {
        auto it = m.find("mensaje");
        if (it != m.end() && !it->is_null())
            return *it;
    }
    return Json(net::aStd(siFalta));
}

inline Json errorCon(Json mensaje)
{
    Json j = Json::object();
    j["error"] = true;
    j["mensaje"] = std::move(mensaje);
    return j;
}

// The create calls that answer the reply or a ResultadoError.
inline QCoro::Task<Json> mapaDeRegistro(QString direccion, Json cuerpo, ReglasRegistro reglas)
{
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return net::resultadoError(net::kOfflineTexto);
    try {
        const net::RespuestaHttp r = co_await enviarPost(direccion, std::move(cuerpo));
        if (r.status == 200 || r.status == 201) {
            Json j = r.json();
            net::objeto(j, "respuesta");
            if (net::esCero(j, "resultado"))
                co_return errorCon(mensajeO(j, reglas.desconocido));
            co_return j;
        }
        const QString servidor = QStringLiteral("Error servidor (") + QString::number(r.status) + QLatin1Char(')');
        switch (reglas.otroEstado) {
        case OtroEstado::servidor: co_return net::resultadoError(servidor);
        case OtroEstado::mensajeOServidor: {
            Json j;
            try {
                j = r.json();
            } catch (const net::JsonError&) {
                co_return net::resultadoError(servidor);
            }
            co_return errorCon(mensajeO(j, servidor));
        }
        case OtroEstado::mensajeODosPuntos: {
            const Json j = r.json();
            net::objeto(j, "respuesta");
            co_return errorCon(mensajeO(j, QStringLiteral("Error servidor: ") + QString::number(r.status)));
        }
        }
        co_return net::resultadoError(servidor);
    } catch (const std::exception& e) {
        if (!reglas.lineaError.isEmpty())
            net::consola(reglas.lineaError + net::textoDeError(e));
        co_return net::resultadoError(reglas.falloConTexto ? QStringLiteral("Error conexión: ") + net::textoDeError(e)
                                                           : QStringLiteral("Error de conexión"));
    }
}

inline QCoro::Task<Respuesta> registrar(QString direccion, Json cuerpo, ReglasRegistro reglas)
{
    co_return desdeRegistro(co_await mapaDeRegistro(std::move(direccion), std::move(cuerpo), std::move(reglas)));
}

// The state-changing calls that answer the reply object or a ResultadoAccion with "resultado" 0.
struct ReglasAccion {
    bool acepta201 = true;
    QString prefijoServidor = QStringLiteral("Error servidor: "); // + the status
    bool mensajeEnOtroEstado = false;                          // another status: the reply's "mensaje" when it has one
    QString prefijoFallo = QStringLiteral("Error conexión: "); // + the error
};

inline QCoro::Task<Json> mapaDeAccion(QString direccion, Json cuerpo, ReglasAccion reglas)
{
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return net::resultadoAccion(0, net::kOfflineTexto);
    try {
        const net::RespuestaHttp r = co_await enviarPost(direccion, std::move(cuerpo));
        if (r.status == 200 || (reglas.acepta201 && r.status == 201)) {
            Json j = r.json();
            net::objeto(j, "respuesta");
            co_return j;
        }
        const QString servidor = reglas.prefijoServidor + QString::number(r.status);
        if (!reglas.mensajeEnOtroEstado)
            co_return net::resultadoAccion(0, servidor);
        Json j;
        try {
            j = r.json();
        } catch (const net::JsonError&) {
            co_return net::resultadoAccion(0, servidor);
        }
        Json fallo = Json::object();
        fallo["resultado"] = 0;
        fallo["mensaje"] = mensajeO(j, servidor);
        co_return fallo;
    } catch (const std::exception& e) {
        co_return net::resultadoAccion(0, reglas.prefijoFallo + net::textoDeError(e));
    }
}

inline QCoro::Task<Respuesta> accion(QString direccion, Json cuerpo, ReglasAccion reglas)
{
    co_return desdeAccion(co_await mapaDeAccion(std::move(direccion), std::move(cuerpo), std::move(reglas)));
}

} // namespace servicios
