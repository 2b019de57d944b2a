#pragma once
// The kit's rooms, for the files that have not yet named the ones they use.
#include "ui/boton.h"
#include "ui/chip.h"
#include "ui/colores.h"
#include "ui/foco.h"
#include "ui/glifo.h"
#include "ui/texto_recortado.h"
#include "ui/tile.h"
#include "ui/vigia_ancho.h"
