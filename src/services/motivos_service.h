#pragma once
#include "models/motivo.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The catalogue of movement reasons. A plain object; copies the base address when made.
class MotivosService {
public:
    MotivosService();

    // GET "motivos/"; the reasons in the reply's order, empty and failed on any failure (no console line).
    QCoro::Task<servicios::Listado<Motivo>> getMotivos();

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
