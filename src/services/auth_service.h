#pragma once
#include "models/usuario.h"
#include "net/api_client.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <optional>

// The one holder of the signed-in user and of the stored login.
class AuthService {
public:
    static AuthService& instance();

    // Sends the two texts unchanged. A success (the reply as data) when the sign-in accepted the
    // record; a refusal carries the text to show, or none when there is nothing to say.
    QCoro::Task<servicios::Respuesta> login(QString usuario, QString password);
    QCoro::Task<bool> verificarSesion();
    QCoro::Task<void> logout();

    // "Content-Type" always; "Authorization: Token …" while a user with a token is signed in.
    net::Cabeceras headers() const;

    const std::optional<Usuario>& usuarioActual() const { return usuarioActual_; }

    // Test-only: the signed-in user becomes u (none: forgotten) without touching the stored login.
    void resetParaPruebas(std::optional<Usuario> u = std::nullopt) { usuarioActual_ = std::move(u); }

    static inline const QString kSesion = QStringLiteral("user_session_data");
    static inline const QString kFecha = QStringLiteral("last_login_date");
    static inline const QString kUsuarioGuardado = QStringLiteral("saved_username");
    static inline const QString kEntradaToken = QStringLiteral("token");

private:
    AuthService() = default;
    QCoro::Task<void> guardarLogin(Usuario usuario, Json registro);
    std::optional<Usuario> usuarioActual_;
};
