/*
 * Reads the stage-advance answer; "falta" falls back to "error", as the field starts.
 */
#include "models/avanzar_etapa_model.h"

AvanzarEtapaResponse AvanzarEtapaResponse::fromJson(const Json& j)
{
    net::objeto(j, "AvanzarEtapaResponse");
    return AvanzarEtapaResponse{net::texto(j, "falta", QStringLiteral("error"))};
}
