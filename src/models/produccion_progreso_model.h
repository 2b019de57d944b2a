#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// One stage of a production order's route with its progress. The two dates are local-date
// texts ("2025-03-07 09:05:00.000"); estado is "PE", "AC" or "CO"; verifica "C", "D" or "N".
struct ProduccionProgresoDetalle {
    QString etapa;
    QString fechaProgramado;
    std::optional<QString> fechaFinaliza;
    QString estado = QStringLiteral("PE");
    std::optional<QString> observacion;
    std::optional<QString> verifica;
    std::optional<qint64> orden;

    // Throws net::JsonError on a value of the wrong JSON type or a date that does not parse.
    static ProduccionProgresoDetalle fromJson(const Json& j);
};
