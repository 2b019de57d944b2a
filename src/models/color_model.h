#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A colour of the catalogue.
struct ColorPrenda {
    QString id;
    QString descripcion;

    // Throws net::JsonError on a value of the wrong JSON type.
    static ColorPrenda fromJson(const Json& j);
};
