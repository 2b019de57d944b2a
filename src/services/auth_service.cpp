/*
 * Keeps the signed-in user and persists the login across runs. login checks connectivity, posts
 * the credentials, and accepts the record found at the top level or under "data". guardarLogin
 * then stores the token in the secure store and the rest, with a timestamp, in preferences.
 * verificarSesion restores a stored login younger than 8 days, and logout clears the user and
 * every stored key. headers reads the current user's token.
 */
#include "services/auth_service.h"

#include "net/consola.h"
#include "platform/plataforma.h"
#include "services/api_config_service.h"
#include "services/connectivity_service.h"

using plataforma::Plataforma;

namespace {
const QString kOffline = QStringLiteral("Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
const QString kSinServidor = QStringLiteral("No se pudo conectar con el servidor. Informe a soporte.");

// A failed reply that carries the text to show and no data.
servicios::Respuesta resultadoError(const QString& mensaje) { return {false, mensaje, {}}; }

// Thrown on storage failures; the catch blocks in login and verificarSesion turn it into their
// usual failure.
class ErrorAlmacen : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
} // namespace

AuthService& AuthService::instance()
{
    static AuthService s;
    return s;
}

net::Cabeceras AuthService::headers() const
{
    net::Cabeceras h = net::cabecerasJson();
    // The header is added only when a user is present and that user has a token.
    if (usuarioActual_ && usuarioActual_->token)
        h.append({QStringLiteral("Authorization"), QStringLiteral("Token ") + *usuarioActual_->token});
    return h;
}

QCoro::Task<servicios::Respuesta> AuthService::login(QString usuario, QString password)
{
    // When offline, no request is sent.
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return resultadoError(kOffline);
    try {
        Json cuerpo = Json::object();
        cuerpo["usuario"] = net::aStd(usuario);
        cuerpo["password"] = net::aStd(password);
        const auto r = co_await net::ApiClient::instance().post(
            ApiConfigService::instance().baseUrl() + QStringLiteral("login/"), std::move(cuerpo), net::cabecerasJson());
        // Any status other than 200 is reported as wrong credentials without reading the body.
        if (r.status != 200)
            co_return resultadoError(QStringLiteral("Usuario y/o contraseña incorrectos."));
        Json respuesta = r.json();
        net::objeto(respuesta, "respuesta");
        const Json* registro = nullptr;
        // A top-level "token" means the record is the reply itself; otherwise it is looked for
        // under "data". Either one counts only when its "resultado" passes net::esUno.
        if (respuesta.contains("token")) {
            if (net::esUno(respuesta, "resultado"))
                registro = &respuesta;
        } else if (respuesta.contains("data")) {
            const Json& data = respuesta["data"];
            if (!data.is_null() && net::esUno(data, "resultado"))
                registro = &data;
        }
        if (registro) {
            Usuario u = Usuario::fromJson(*registro);
            // Stored before the user is set, so if storing throws the user stays signed out and
            // the catch returns kSinServidor.
            co_await guardarLogin(u, *registro);
            usuarioActual_ = std::move(u);
        }
        // A reply that says "error" is refused with its own message, whatever else it holds.
        if (net::esError(respuesta))
            co_return resultadoError(net::textoDe(respuesta, "mensaje"));
        if (registro)
            co_return servicios::Respuesta{true, std::nullopt, std::move(respuesta)};
        // A refused record says so; a reply without one is refused without a word.
        if (respuesta.contains("data") && !respuesta["data"].is_null())
            co_return resultadoError(QStringLiteral("Credenciales incorrectas o usuario inactivo."));
        co_return servicios::Respuesta{false, std::nullopt, {}};
    } catch (const std::exception&) {
        co_return resultadoError(kSinServidor);
    }
}

QCoro::Task<void> AuthService::guardarLogin(Usuario usuario, Json registro)
{
    (void)registro;
    auto& prefs = Plataforma::preferences();
    if (usuario.token) {
        const QString err = co_await Plataforma::secureStore().escribir(kEntradaToken, *usuario.token);
        if (!err.isEmpty()) {
            // Without protected storage nothing is remembered: never the record without its token,
            // never the token in the clear. The sign-in still holds for this run.
            net::consola(QStringLiteral("No se pudo recordar el inicio de sesión: ") + err);
            co_return;
        }
    }
    Json sinToken = usuario.toJson();
    // The token is removed so that it lives only in the secure store.
    sinToken.erase("token");
    prefs.escribir(kSesion, net::serializarTexto(sinToken));
    // The milliseconds are kept, and verificarSesion measures the session's age from this value.
    prefs.escribir(kFecha, Plataforma::clock().ahora().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    const QString err = prefs.sincronizar();
    // If the preferences cannot be flushed, both keys and the token are removed so that no partial
    // login remains; the error then reaches login's catch.
    if (!err.isEmpty()) {
        prefs.borrar(kSesion);
        prefs.borrar(kFecha);
        prefs.sincronizar();
        co_await Plataforma::secureStore().borrar(kEntradaToken);
        throw ErrorAlmacen(err.toStdString());
    }
}

QCoro::Task<bool> AuthService::verificarSesion()
{
    try {
        auto& prefs = Plataforma::preferences();
        const auto sesion = prefs.leer(kSesion);
        // With no stored session it returns false and touches nothing.
        if (!sesion)
            co_return false;
        Json registro = net::parsear(*sesion);
        net::objeto(registro, "sesión guardada");
        const auto token = co_await Plataforma::secureStore().leer(kEntradaToken);
        // If the secure store cannot be read, the throw lands in the catch, which returns false
        // and leaves the stored data in place.
        if (!token.ok)
            throw ErrorAlmacen(token.error.toStdString());
        // With no stored token the user is restored without one, so headers sends no
        // Authorization.
        if (token.valor)
            registro["token"] = net::aStd(*token.valor);
        Usuario u = Usuario::fromJson(registro);
        const auto fechaTexto = prefs.leer(kFecha);
        // A session without a date is cleared.
        if (!fechaTexto) {
            co_await logout();
            co_return false;
        }
        const auto fecha = net::parsearFechaIso(*fechaTexto);
        if (!fecha)
            throw net::JsonError("fecha de último inicio ilegible");
        const QDateTime ahora = Plataforma::clock().ahora();
        // For example, signed in at 10:00 on day 1 and checked at 09:59 on day 9 gives 7 days
        // 23:59, so dias is 7 and the session holds; at 10:00 it becomes 8 and the session is
        // cleared.
        const qint64 micros = fecha->fecha.msecsTo(ahora) * 1000 - fecha->microsExtra;
        const qint64 dias = micros / 86'400'000'000LL; // truncated toward zero
        if (dias < 8) {
            usuarioActual_ = std::move(u);
            co_return true;
        }
        co_await logout();
        co_return false;
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error al verificar sesión: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<void> AuthService::logout()
{
    // The user is forgotten first, so headers stops sending the token even before the storage is
    // cleared.
    usuarioActual_.reset();
    auto& prefs = Plataforma::preferences();
    prefs.borrar(kSesion);
    prefs.borrar(kFecha);
    prefs.sincronizar();
    co_await Plataforma::secureStore().borrar(kEntradaToken);
}
