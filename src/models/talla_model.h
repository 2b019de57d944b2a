#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A size of the catalogue.
struct Talla {
    QString id;
    QString descripcion;

    // Throws net::JsonError on a value of the wrong JSON type.
    static Talla fromJson(const Json& j);
};
