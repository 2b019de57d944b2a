#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// The detail of one client. fechaRegistro is already formatted for display.
struct ClienteDetalle {
    QString tipoDocumento;
    QString numDoc;
    QString descripcion;
    QString telefono;
    QString correo;
    QString direccion;
    QString fechaRegistro;
    QString usuarioRegistra;

    // Throws net::JsonError on a value of the wrong JSON type.
    static ClienteDetalle fromJson(const Json& j);
};
