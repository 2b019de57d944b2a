#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// An identity-document type.
struct TipoDocumento {
    QString id;
    QString descripcion;

    // Throws net::JsonError on a value of the wrong JSON type.
    static TipoDocumento fromJson(const Json& j);
};
