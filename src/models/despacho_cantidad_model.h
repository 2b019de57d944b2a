#pragma once
#include "models/linea_color_talla.h"

// One dispatchable quantity: catalogue colour and size ids.
struct DespachoCantidadModel : LineaColorTalla<DespachoCantidadModel> {
    static constexpr const char* kContexto = "DespachoCantidadModel";
};
