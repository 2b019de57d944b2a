#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// The answer to finishing the current stage: "nada" done, "corte" or "despacho" still missing.
struct AvanzarEtapaResponse {
    QString falta = QStringLiteral("error");

    // Throws net::JsonError on a value of the wrong JSON type.
    static AvanzarEtapaResponse fromJson(const Json& j);
};
