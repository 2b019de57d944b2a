#pragma once
// A scripted back end on 127.0.0.1 and a free port. Each test sets the reply per relative path
// ("produccion/" etc.) and afterwards reads what the client sent.
#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

struct PeticionRecibida {
    QString metodo; // "GET", "POST", ...
    QString ruta;   // relative to the base, e.g. "login/"
    QList<QPair<QByteArray, QByteArray>> cabeceras;
    QByteArray cuerpo; // raw body bytes

    QByteArray cabecera(const QByteArray& nombre) const; // case-insensitive; empty when absent
    bool tieneCabecera(const QByteArray& nombre) const;
};

// How a scripted reply misbehaves on the wire.
enum class Falla {
    ninguna,
    cerrarSinResponder, // reads the request, then closes the connection without a byte
    cortarCuerpo,       // status line, headers and half the body, then closes
    nuncaResponder,     // reads the request and keeps the connection open, silent
};

struct RespuestaGuionada {
    int status = 200;
    QByteArray contentType = "application/json"; // empty: no Content-Type header at all
    QByteArray cuerpo = "{}";
    Falla falla = Falla::ninguna;
};

class FakeBackend : public QAbstractHttpServer {
public:
    FakeBackend();

    // The base address to hand to ApiConfigService, ending in "/api/".
    QString baseUrl() const;

    void responder(const QString& ruta, RespuestaGuionada r);
    void responderJson(const QString& ruta, const QByteArray& json, int status = 200);
    // Replies given once each, in order, before falling back to the fixed reply of the path.
    void encolar(const QString& ruta, RespuestaGuionada r);
    // Holds replies to this path until liberar() (to test overlapping or late answers).
    void retener(const QString& ruta);
    void liberar(const QString& ruta);
    // Releases only the held request to this path at that position (0: the oldest still held),
    // so that later requests may be answered before earlier ones; the path stays held.
    void liberarUna(const QString& ruta, int posicion);
    // Sends only the latest held reply of this path; the path stays held.
    void liberarUltima(const QString& ruta);
    // Answers later requests to this path at once while the held ones stay held until liberar()
    // (a late answer that arrives after a newer one).
    void dejarDeRetener(const QString& ruta) { retenidas_.remove(ruta); }

    const QList<PeticionRecibida>& peticiones() const { return peticiones_; }
    QList<PeticionRecibida> peticionesA(const QString& ruta) const;
    void limpiar() { peticiones_.clear(); }

    // Requests received and held, not yet answered (any path).
    int retenidas() const { return static_cast<int>(pendientes_.size()); }
    // Replies to this path written out to the client so far (held ones count once released).
    int entregadas(const QString& ruta) const { return entregadas_.value(ruta); }
    // Waits until every request to this path received so far has had its reply written out: a
    // test that asserts a late reply changed nothing first waits for that reply to be sent.
    bool esperarEntregas(const QString& ruta, int timeoutMs = 5000) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void enviar(QTcpSocket* socket, const RespuestaGuionada& r);

    quint16 puerto_ = 0;
    QHash<QString, RespuestaGuionada> fijas_;
    QHash<QString, QList<RespuestaGuionada>> colas_;
    QHash<QString, bool> retenidas_;
    QList<PeticionRecibida> peticiones_;
    QList<std::pair<QString, std::function<void()>>> pendientes_;

    void anotarEntrega(QTcpSocket* socket, const QString& ruta);
    QHash<QString, int> entregadas_;
};
