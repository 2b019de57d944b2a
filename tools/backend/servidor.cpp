/*
 * Serves the in-memory Api over HTTP on loopback. Each request becomes a Peticion holding the
 * method, the route below /api/, the Authorization header and the body. Api::atender answers it,
 * and the Respuesta's status, content type and body are written back. reiniciar, which the
 * constructor also runs, rebuilds the seeded Estado and the Api over it.
 */
#include "backend/servidor.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTextStream>

namespace backend {

Servidor::Servidor(QObject* parent) : QAbstractHttpServer(parent) { reiniciar(); }

Servidor::~Servidor() = default;

void Servidor::reiniciar(const QDate& hoy)
{
    // Api is built over *estado_, so it is dropped before the state it was given is replaced, and
    // is rebuilt after.
    api_.reset();
    estado_ = std::make_unique<Estado>(Estado::semilla(hoy));
    api_ = std::make_unique<Api>(*estado_);
}

quint16 Servidor::escuchar(quint16 puerto)
{
    puerto_ = listen(QHostAddress::LocalHost, puerto);
    return puerto_;
}

QString Servidor::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(puerto_); }

bool Servidor::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    Peticion p;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: p.metodo = "GET"; break;
    case QHttpServerRequest::Method::Post: p.metodo = "POST"; break;
    default: p.metodo = "OTHER"; break;
    }
    const QString ruta = request.url().path();
    const QString prefijo = QStringLiteral("/api/");
    // "/api/reportes/" gives the route "reportes/". Paths outside /api/ get a fixed non-route
    // value instead.
    p.ruta = ruta.startsWith(prefijo) ? ruta.mid(prefijo.size()) : QStringLiteral("\x01");
    // Header names are matched without regard to case; if the header repeats, the last one wins.
    for (const auto& [k, v] : request.headers())
        if (k.compare("Authorization", Qt::CaseInsensitive) == 0)
            p.autorizacion = v;
    p.cuerpo = request.body();

    const Respuesta r = api_->atender(p);
    if (registro_)
        QTextStream(stderr) << p.metodo << ' ' << ruta << ' ' << r.status << Qt::endl;
    auto responder = makeResponder(request, socket);
    responder.write(r.cuerpo, {{"Content-Type", r.contentType}},
                    static_cast<QHttpServerResponder::StatusCode>(r.status));
    // Returning true marks every request as handled here, so missingHandler is not reached from
    // this path.
    return true;
}

void Servidor::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    auto responder = makeResponder(request, socket);
    responder.write(Respuesta::fallo(404, QStringLiteral("Ruta no encontrada")).cuerpo,
                    {{"Content-Type", "application/json"}}, QHttpServerResponder::StatusCode::NotFound);
}

} // namespace backend
