#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A garment model of the catalogue.
struct Modelo {
    QString id;
    QString codigo;
    QString descripcion;

    // Throws net::JsonError on a value of the wrong JSON type.
    static Modelo fromJson(const Json& j);
};
