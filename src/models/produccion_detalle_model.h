#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// The header of one production order; every text as sent (dates not converted). estado is
// "Vigente" for an open order.
struct ProduccionDetalleModel {
    QString id;
    QString modelo;
    QString cliente;
    QString mesProduccion;
    QString fechaInicio;
    QString fechaEntrega;
    QString estado;

    // Throws net::JsonError on a value of the wrong JSON type.
    static ProduccionDetalleModel fromJson(const Json& j);
};
