#pragma once
#include "net/json.h"

#include <QString>

// A colour-and-size line with its number of pieces, the shape of several replies (the shortfalls
// to and from sewing, a dispatchable quantity). Linea names the record and, in kContexto, what a
// reply that is not an object is reported as.
template <typename Linea> struct LineaColorTalla {
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;

    // Throws net::JsonError on a value of the wrong JSON type.
    static Linea fromJson(const Json& j)
    {
        net::objeto(j, Linea::kContexto);
        Linea f;
        f.colorId = net::texto(j, "color_id");
        f.tallaId = net::texto(j, "talla_id");
        f.cantidad = net::entero(j, "cantidad", 0);
        return f;
    }
};
