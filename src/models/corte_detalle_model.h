#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// One line of a registered cut: colour and size names as the back end writes them.
struct CorteDetalle {
    QString color;
    QString talla;
    qint64 cantidad = 0;

    // Throws net::JsonError on a value of the wrong JSON type ("item" must be an integer too).
    static CorteDetalle fromJson(const Json& j);
};
