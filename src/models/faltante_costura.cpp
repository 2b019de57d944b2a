/*
 * Reads one colour-and-size line still due for sewing; cantidad falls back to 0.
 */
#include "models/faltante_costura.h"

using namespace net;

FaltanteCostura FaltanteCostura::fromJson(const Json& j)
{
    objeto(j, "faltante");
    FaltanteCostura f;
    f.colorId = texto(j, "color_id");
    f.tallaId = texto(j, "talla_id");
    f.cantidad = entero(j, "cantidad", 0);
    return f;
}
