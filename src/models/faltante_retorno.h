#pragma once
#include "net/json.h"

#include <QString>

// One colour-and-size line of the pieces still to come back from sewing.
struct FaltanteRetorno {
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;

    static FaltanteRetorno fromJson(const Json& j);
};
