#pragma once
// The request frame's transport: one long-lived QNetworkAccessManager, at most one request on
// the wire per call (never re-sent), a reply that is whole or a failure, and an end to a call
// that hears nothing for kTiempoEspera. Services do the connectivity check, status test and
// reading; this only sends and decodes.
#include "net/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace net {

using Cabeceras = QList<QPair<QString, QString>>;

// Cabeceras with "Content-Type": "application/json" alone (login and sign-up).
Cabeceras cabecerasJson();

// Raised for a request that got no whole HTTP reply (refused connection, TLS failure, a
// connection lost before or during the reply, a transfer that stalled).
class ErrorConexion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RespuestaHttp {
    int status = 0;
    QByteArray cuerpo;
    QByteArray contentType; // the raw header, may be empty

    // Body decoded by the charset the content type names, UTF-8 for application/json without
    // one, Latin-1 otherwise.
    QString texto() const;
    // texto() parsed as JSON; throws JsonError.
    Json json() const;
};

QString decodificar(const QByteArray& cuerpo, const QByteArray& contentType);

class ApiClient : public QObject {
    Q_OBJECT
public:
    static ApiClient& instance();

    // direccion is the whole address (base + relative path). Throws ErrorConexion.
    QCoro::Task<RespuestaHttp> post(QString direccion, Json cuerpo, Cabeceras cabeceras);
    QCoro::Task<RespuestaHttp> get(QString direccion, Cabeceras cabeceras);

    // A call ends as a connection failure after this long without a byte either way.
    static constexpr std::chrono::milliseconds kTiempoEspera{30000};
    // The client's one injection seam: another limit (tests use a short one); zero or less
    // restores kTiempoEspera.
    void setTiempoEspera(std::chrono::milliseconds t) { tiempoEspera_ = t.count() > 0 ? t : kTiempoEspera; }

private:
    ApiClient();
    QCoro::Task<RespuestaHttp> enviar(QByteArray metodo, QString direccion, std::optional<QByteArray> cuerpo,
                                      Cabeceras cabeceras);
    QNetworkAccessManager* nam_;
    std::chrono::milliseconds tiempoEspera_ = kTiempoEspera;
};

} // namespace net
