#pragma once
// The back end's REST interface over an Estado, apart from sockets: one request in, one reply
// out. Every call but "login/" and "registro/" needs "Authorization: Token <token>".
#include "backend/estado.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

namespace backend {

using Json = nlohmann::ordered_json;

struct Peticion {
    QByteArray metodo;       // "GET", "POST"
    QString ruta;            // relative to "/api/", e.g. "produccion/"
    QByteArray autorizacion; // the "Authorization" header, as sent
    QByteArray cuerpo;
};

struct Respuesta {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray cuerpo;

    static Respuesta json(const Json& j, int status = 200);
    static Respuesta pdf(QByteArray bytes);
    // {"resultado": 0, "mensaje": mensaje}
    static Respuesta fallo(int status, const QString& mensaje);
};

// What a handler gets: the state, the signed-in user and that user's workshop (both null for
// the two open calls), and the decoded body (an object for POST, null for GET).
struct Contexto {
    Estado& estado;
    Usuario* usuario;
    Taller* taller;
    const Json& cuerpo;
    QByteArray token;
    QDateTime ahora;
};

class Api {
public:
    using Manejador = std::function<Respuesta(Contexto&)>;

    explicit Api(Estado& estado);
    Respuesta atender(const Peticion& peticion);

    // publica: answered without a signed-in user.
    void registrar(const char* ruta, const char* metodo, Manejador m, bool publica = false);

private:
    struct Ruta {
        QByteArray metodo;
        bool publica = false;
        Manejador manejador;
    };

    Estado& estado_;
    QHash<QString, Ruta> rutas_;
};

} // namespace backend
