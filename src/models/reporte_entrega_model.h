#pragma once
#include "net/json.h"

#include <QString>

// One delivery or audit report of a production order.
struct ReporteEntregaModel {
    QString id;
    QString modelo;
    QString cliente;
    QString mesProduccion;
    QString fechaEntrega; // local date text, "" when absent or empty
    QString tipo = QStringLiteral("entrega");

    // Exactly "entrega" is a delivery; any other kind is an audit.
    bool esEntrega() const { return tipo == QLatin1String("entrega"); }

    // Throws net::JsonError on a value of the wrong JSON type or an unreadable date.
    static ReporteEntregaModel fromJson(const Json& j);
};
