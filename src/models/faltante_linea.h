#pragma once
#include "net/json.h"

#include <QString>

// One colour-and-size line of pieces still outstanding; the sewing and return lists read the same
// record under two names.
template <typename Linea> struct FaltanteLinea {
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;

    static Linea fromJson(const Json& j)
    {
        net::objeto(j, "faltante");
        Linea f;
        f.colorId = net::texto(j, "color_id");
        f.tallaId = net::texto(j, "talla_id");
        f.cantidad = net::entero(j, "cantidad", 0);
        return f;
    }
};
