#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A role a user can be given.
struct Rol {
    QString id;
    QString descripcion;

    // Throws net::JsonError on a value of the wrong JSON type.
    static Rol fromJson(const Json& j);
};
