#pragma once
#include "net/json.h"

#include <QString>

// One colour-and-size line of the pieces still to be sent to sewing.
struct FaltanteCostura {
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;

    static FaltanteCostura fromJson(const Json& j);
};
