#pragma once
#include "models/produccion_lista_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The production orders: the list by state and creating one. A plain object that keeps the base
// address it was made with; no call ever throws.
class ProduccionService {
public:
    ProduccionService();
    explicit ProduccionService(QString baseUrl);

    // "PE" open orders, "CO" closed ones; empty and failed on any failure.
    QCoro::Task<servicios::Listado<ProduccionLista>> getProducciones(QString estado);
    // A success when the back end answers "resultado" 1; never a message.
    QCoro::Task<servicios::Respuesta> registrarProduccion(QString modeloId, QString fechaInicio, QString fechaEntrega,
                                                          QString mesProduccion);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
