#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// The detail of one seamstress or external workshop; the contact fields may be missing.
struct CostureroDetalle {
    QString tipoDocumento;
    QString numDoc;
    QString descripcion;
    std::optional<QString> telefono;
    std::optional<QString> correo;
    std::optional<QString> direccion;
    QString fechaRegistro;
    QString usuarioRegistra;

    // Throws net::JsonError on a value of the wrong JSON type.
    static CostureroDetalle fromJson(const Json& j);
};
