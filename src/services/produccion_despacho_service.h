#pragma once
#include "models/despacho_detalle_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The dispatch document of a production order. A plain object that copies the base address when made;
// no call ever throws.
class ProduccionDespachoService {
public:
    ProduccionDespachoService();

    // The registered lines in the back end's order; empty when none or on any failure.
    QCoro::Task<servicios::Listado<DespachoDetalle>> obtenerDetalle(QString produccionId);
    // lineas: {"item", "color_id", "talla_id", "cantidad"} per line, sent in the given order.
    // A success only when the reply says "resultado" 1.
    QCoro::Task<servicios::Respuesta> registrarDespacho(Json lineas, QString produccionId);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
