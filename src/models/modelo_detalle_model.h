#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// The detail of one garment model. fechaRegistro is already formatted for display.
struct ModeloDetalle {
    QString tipoPrenda;
    QString descripcion;
    QString codigo;
    QString cliente = QStringLiteral("No asignado");
    QString usuarioRegistra;
    QString fechaRegistro;

    // Throws net::JsonError on a value of the wrong JSON type.
    static ModeloDetalle fromJson(const Json& j);
};
