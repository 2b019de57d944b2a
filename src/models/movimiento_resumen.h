#pragma once
#include "net/json.h"

#include <QString>

// One movement of a production order's history.
struct MovimientoResumen {
    QString id;
    QString costurero = QStringLiteral("---");
    QString motivo;
    qint64 total = 0;
    QString ingSal = QStringLiteral("S");
    QString estado;

    // Throws net::JsonError on a value of the wrong JSON type.
    static MovimientoResumen fromJson(const Json& j);
};
