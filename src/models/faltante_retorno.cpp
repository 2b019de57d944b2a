/*
 * Reads one colour-and-size line still due back from sewing; cantidad falls back to 0.
 */
#include "models/faltante_retorno.h"

using namespace net;

FaltanteRetorno FaltanteRetorno::fromJson(const Json& j)
{
    objeto(j, "faltante");
    FaltanteRetorno f;
    f.colorId = texto(j, "color_id");
    f.tallaId = texto(j, "talla_id");
    f.cantidad = entero(j, "cantidad", 0);
    return f;
}
