#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// One row of the production list. fechaInicio is a local-date text ("" when not sent).
struct ProduccionLista {
    QString id;
    QString modelo;
    QString cliente;
    QString mesProduccion;
    QString fechaInicio;
    QString etapaActual = QStringLiteral("Desconocido");

    // Throws net::JsonError on a value of the wrong JSON type or a date that does not parse.
    static ProduccionLista fromJson(const Json& j);
};
