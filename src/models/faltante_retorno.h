#pragma once
#include "models/linea_color_talla.h"

// One colour-and-size line of the pieces still to come back from sewing.
struct FaltanteRetorno : LineaColorTalla<FaltanteRetorno> {
    static constexpr const char* kContexto = "faltante";
};
