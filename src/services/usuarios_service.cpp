#include "services/usuarios_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

UsuariosService::UsuariosService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
UsuariosService::UsuariosService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Listado<UsuarioGestion>> UsuariosService::getUsuarios()
{
    return servicios::listar<UsuarioGestion>(baseUrl_ + QStringLiteral("usuarios/listado/"), std::nullopt,
                                             QStringLiteral("Error obteniendo listado de usuarios: "));
}

QCoro::Task<servicios::Respuesta> UsuariosService::registrarUsuario(Json datos)
{
    // The form adds who registers; the back end takes that from the session, so it never goes out.
    if (datos.is_object())
        datos.erase("usuario_registra");
    // Nothing of this call reaches the console: the body holds a password.
    return servicios::registrar(baseUrl_ + QStringLiteral("usuarios/registrar/"), std::move(datos),
                                {.desconocido = QStringLiteral("Error desconocido al registrar"),
                                 .otroEstado = servicios::OtroEstado::mensajeODosPuntos,
                                 .falloConTexto = true});
}

QCoro::Task<servicios::Respuesta> UsuariosService::actualizarPassword(QString nuevaPassword, Json usuarioId)
{
    // Copied before the first suspension: the owner may be gone when the reply comes.
    const QString direccion = baseUrl_ + QStringLiteral("usuarios/actualizar-password/");
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return servicios::desdeAccion(net::resultadoAccion(0, net::kOfflineTexto));
    // No console line at all here: the body carries the password.
    try {
        Json cuerpo = Json::object();
        cuerpo["usuario_id"] = std::move(usuarioId);
        cuerpo["new_password"] = net::aStd(nuevaPassword);
        const net::RespuestaHttp r = co_await servicios::enviarPost(direccion, std::move(cuerpo));
        Json j = r.json();
        net::objeto(j, "respuesta");
        if (r.status == 200)
            co_return servicios::desdeAccion(std::move(j));
        Json fallo = Json::object();
        fallo["resultado"] = 0;
        fallo["mensaje"] = servicios::mensajeO(j, QStringLiteral("Error servidor: ") + QString::number(r.status));
        co_return servicios::desdeAccion(std::move(fallo));
    } catch (const std::exception& e) {
        co_return servicios::desdeAccion(
            net::resultadoAccion(0, QStringLiteral("Error conexión: ") + net::textoDeError(e)));
    }
}
