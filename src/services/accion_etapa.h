#pragma once
#include "net/json.h"

#include <QString>

// What the calls on one stage of an order share: the base address the service was made with, and
// a body naming the order and the stage's "orden" beside the one value the call changes.
class AccionEtapa {
public:
    AccionEtapa();
    explicit AccionEtapa(QString baseUrl);

    const QString& baseUrl() const { return baseUrl_; }

protected:
    static Json cuerpoDeEtapa(const QString& produccionId, qint64 orden, const char* clave, const QString& valor);

private:
    QString baseUrl_;
};
