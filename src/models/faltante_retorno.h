#pragma once
#include "models/faltante_linea.h"

// One colour-and-size line of the pieces still to come back from sewing.
struct FaltanteRetorno : FaltanteLinea<FaltanteRetorno> {};
