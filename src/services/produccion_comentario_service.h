#pragma once
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// Stores the comment of one stage. A plain object that keeps the base address it was made with;
// no call ever throws.
class ProduccionComentarioService {
public:
    ProduccionComentarioService();
    explicit ProduccionComentarioService(QString baseUrl);

    // A success only when the reply says "resultado" 1; status 200 or 201 accepted.
    QCoro::Task<servicios::Respuesta> registrarComentario(QString comentario, qint64 orden, QString produccionId);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
