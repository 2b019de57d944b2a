#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// One dispatchable quantity: catalogue colour and size ids.
struct DespachoCantidadModel {
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;

    // Throws net::JsonError on a value of the wrong JSON type.
    static DespachoCantidadModel fromJson(const Json& j);
};
