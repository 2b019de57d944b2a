#pragma once
#include "models/linea_color_talla.h"

// One colour-and-size line of the pieces still to be sent to sewing.
struct FaltanteCostura : LineaColorTalla<FaltanteCostura> {
    static constexpr const char* kContexto = "faltante";
};
