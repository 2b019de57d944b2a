/*
 * Reads one catalogue colour, id and description, from a JSON object.
 */
#include "models/color_model.h"

ColorPrenda ColorPrenda::fromJson(const Json& j)
{
    net::objeto(j, "ColorPrenda");
    return ColorPrenda{net::texto(j, "id"), net::texto(j, "descripcion")};
}
