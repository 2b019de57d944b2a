#pragma once
// The local back end that stands in for the service: an HTTP server on 127.0.0.1 over the
// seeded sample workshop, kept in memory for the life of the object.
//
// In a test:
//     backend::Servidor servidor;                  // seeded from today
//     const quint16 puerto = servidor.escuchar();  // 0 = any free port
//     ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
//     ... sign in with one of backend::Servidor::usuariosDeMuestra() ...
//     servidor.reiniciar();                        // back to the seed, sessions dropped
// PDF paths need a QGuiApplication (QTEST_MAIN gives one).
#include "backend/api.h"
#include "backend/estado.h"

#include <QAbstractHttpServer>
#include <memory>

namespace backend {

class Servidor : public QAbstractHttpServer {
public:
    explicit Servidor(QObject* parent = nullptr);
    ~Servidor() override;

    // Listens on 127.0.0.1 only; answers the port, or 0 when it could not listen.
    quint16 escuchar(quint16 puerto = 0);
    quint16 puerto() const { return puerto_; }
    // "http://127.0.0.1:<port>/api/"
    QString baseUrl() const;

    Estado& estado() { return *estado_; }
    // Throws the state away (sessions included) and starts again from the seed, its dates placed
    // around the given day.
    void reiniciar(const QDate& hoy = QDate::currentDate());
    // One line per request (method, path, status) to standard error; never headers or bodies.
    void setRegistro(bool activo) { registro_ = activo; }

    static QList<UsuarioMuestra> usuariosDeMuestra() { return Estado::usuariosDeMuestra(); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    std::unique_ptr<Estado> estado_;
    std::unique_ptr<Api> api_;
    quint16 puerto_ = 0;
    bool registro_ = false;
};

} // namespace backend
