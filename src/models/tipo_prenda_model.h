#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A garment type of the catalogue.
struct TipoPrenda {
    QString id;
    QString descripcion;

    // Throws net::JsonError on a value of the wrong JSON type.
    static TipoPrenda fromJson(const Json& j);
};
