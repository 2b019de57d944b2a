#pragma once
#include "models/despacho_cantidad_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The quantities of a production order that can be dispatched. A plain object that copies the
// base address when made; no call ever throws.
class ProduccionDespachoCantidadService {
public:
    ProduccionDespachoCantidadService();

    QCoro::Task<servicios::Listado<DespachoCantidadModel>> obtenerCantidades(QString produccionId);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
