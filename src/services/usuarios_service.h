#pragma once
#include "models/usuario_gestion_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The users of the business. A plain object that keeps the base address it was made with; no
// call ever throws, and none writes a password to the console.
class UsuariosService {
public:
    UsuariosService();
    explicit UsuariosService(QString baseUrl);

    // GET "usuarios/listado/".
    QCoro::Task<servicios::Listado<UsuarioGestion>> getUsuarios();
    // Never sends "usuario_registra". A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarUsuario(Json datos);
    // usuarioId goes out unchanged (an integer or a text). A success only when the reply says "resultado" 1.
    QCoro::Task<servicios::Respuesta> actualizarPassword(QString nuevaPassword, Json usuarioId);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
