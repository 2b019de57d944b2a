/*
 * Implements the scripted HTTP server. Each request is recorded with its path stripped of "/api/".
 * It is then answered from the path's queue first, then from its fixed reply, or else with an
 * empty JSON 404. Replies to held paths become closures in pendientes_ that the release methods
 * run. Responses are written as raw HTTP so that faulty ones can be staged. entregadas_ counts a
 * path's reply once its socket has nothing left to write, and esperarEntregas compares that count
 * with the recorded requests.
 */
#include "fake_backend.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <memory>

QByteArray PeticionRecibida::cabecera(const QByteArray& nombre) const
{
    // The first header matching without regard to case wins, so a repeated header yields its first
    // value.
    for (const auto& [k, v] : cabeceras)
        if (k.compare(nombre, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool PeticionRecibida::tieneCabecera(const QByteArray& nombre) const
{
    for (const auto& [k, v] : cabeceras)
        if (k.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Port 0 lets the system pick a free port; the one returned is what baseUrl() reports.
FakeBackend::FakeBackend() { puerto_ = listen(QHostAddress::LocalHost, 0); }

QString FakeBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(puerto_); }

void FakeBackend::responder(const QString& ruta, RespuestaGuionada r) { fijas_[ruta] = std::move(r); }

void FakeBackend::responderJson(const QString& ruta, const QByteArray& json, int status)
{
    responder(ruta, RespuestaGuionada{status, "application/json", json});
}

void FakeBackend::encolar(const QString& ruta, RespuestaGuionada r) { colas_[ruta].append(std::move(r)); }

void FakeBackend::retener(const QString& ruta) { retenidas_[ruta] = true; }

void FakeBackend::liberar(const QString& ruta)
{
    retenidas_.remove(ruta);
    auto pend = std::move(pendientes_);
    // After the move the list is emptied explicitly, then rebuilt: this path's closures run in
    // arrival order, the others go back in their original order.
    pendientes_.clear();
    for (auto& [r, fn] : pend) {
        if (r == ruta)
            fn();
        else
            pendientes_.append({r, std::move(fn)});
    }
}

void FakeBackend::liberarUna(const QString& ruta, int posicion)
{
    int n = 0;
    for (qsizetype i = 0; i < pendientes_.size(); ++i) {
        // n counts only entries of this path: with A, B, A held, posicion 1 of A picks index 2; an
        // out-of-range position releases nothing.
        if (pendientes_[i].first != ruta || n++ != posicion)
            continue;
        auto fn = std::move(pendientes_[i].second);
        pendientes_.removeAt(i);
        fn();
        return;
    }
}

void FakeBackend::liberarUltima(const QString& ruta)
{
    const auto retenidas =
        std::count_if(pendientes_.cbegin(), pendientes_.cend(), [&ruta](const auto& p) { return p.first == ruta; });
    // Nothing happens when no request to this path is held.
    if (retenidas > 0)
        liberarUna(ruta, int(retenidas - 1));
}

QList<PeticionRecibida> FakeBackend::peticionesA(const QString& ruta) const
{
    QList<PeticionRecibida> out;
    for (const auto& p : peticiones_)
        if (p.ruta == ruta)
            out.append(p);
    return out;
}

static QString nombreMetodo(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

bool FakeBackend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QString ruta = request.url().path();
    // "/api/login/" becomes "login/", the key tests script; paths outside "/api/" stay whole.
    if (ruta.startsWith(QLatin1String("/api/")))
        ruta = ruta.mid(5);
    PeticionRecibida p{nombreMetodo(request.method()), ruta, request.headers(), request.body()};
    // Recorded before a reply is chosen, so held and failing requests appear in peticiones() too.
    peticiones_.append(p);

    RespuestaGuionada r;
    // A queued reply is consumed; once the queue is empty the fixed reply repeats.
    if (auto it = colas_.find(ruta); it != colas_.end() && !it->isEmpty())
        r = it->takeFirst();
    else if (auto f = fijas_.find(ruta); f != fijas_.end())
        r = *f;
    else
        r = RespuestaGuionada{404, "application/json", "{}"};

    if (retenidas_.value(ruta)) {
        QPointer<QTcpSocket> sock(socket);
        // The reply is chosen now and captured by value, so scripting the path again before
        // release does not change it; the QPointer skips sending if the socket was destroyed
        // meanwhile.
        pendientes_.append({ruta, [this, sock, r, ruta]() {
                                if (sock) {
                                    enviar(sock, r);
                                    anotarEntrega(sock, ruta);
                                }
                            }});
        return true;
    }
    enviar(socket, r);
    anotarEntrega(socket, ruta);
    return true;
}

void FakeBackend::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    enviar(socket, RespuestaGuionada{404, "application/json", "{}"});
}

void FakeBackend::enviar(QTcpSocket* socket, const RespuestaGuionada& r)
{
    // Nothing is written and the connection stays open; with no bytes queued, the following
    // anotarEntrega counts it delivered at once.
    if (r.falla == Falla::nuncaResponder)
        return;
    if (r.falla == Falla::cerrarSinResponder) {
        socket->disconnectFromHost();
        return;
    }
    // Written by hand so that a test can send any status and leave the content type out.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " Scripted\r\n";
    if (!r.contentType.isEmpty())
        out += "Content-Type: " + r.contentType + "\r\n";
    // Content-Length states the full body even when it is cut, so a 10-byte body announced as 10
    // arrives as 5 and the client sees a short read.
    out += "Content-Length: " + QByteArray::number(r.cuerpo.size()) + "\r\n\r\n";
    if (r.falla == Falla::cortarCuerpo) {
        out += r.cuerpo.left(r.cuerpo.size() / 2);
        socket->write(out);
        // Flushed before disconnecting so the partial bytes leave before the close.
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    out += r.cuerpo;
    socket->write(out);
}

// --- Delivered replies ---

void FakeBackend::anotarEntrega(QTcpSocket* socket, const QString& ruta)
{
    // Written out once the socket's buffer has drained to the connection.
    if (socket->bytesToWrite() == 0) {
        ++entregadas_[ruta];
        return;
    }
    // Shared so the lambda can disconnect itself; bytesWritten may fire several times, and only
    // the one that empties the buffer counts.
    auto conexion = std::make_shared<QMetaObject::Connection>();
    *conexion = connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, ruta, conexion] {
        if (socket->bytesToWrite() > 0)
            return;
        ++entregadas_[ruta];
        disconnect(*conexion);
    });
}

bool FakeBackend::esperarEntregas(const QString& ruta, int timeoutMs) const
{
    // limpiar() clears the recorded requests but not entregadas_, so after it this condition can
    // hold at once.
    return QTest::qWaitFor([&] { return entregadas(ruta) >= peticionesA(ruta).size(); }, timeoutMs);
}
