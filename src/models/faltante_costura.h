#pragma once
#include "models/faltante_linea.h"

// One colour-and-size line of the pieces still to be sent to sewing.
struct FaltanteCostura : FaltanteLinea<FaltanteCostura> {};
