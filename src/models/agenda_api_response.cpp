#include "models/agenda_api_response.h"

#include "net/fechas.h"

using namespace net;

AgendaApiResponse AgendaApiResponse::fromJson(const Json& j)
{
    objeto(j, "agenda");
    AgendaApiResponse a;
    // Absent, null or "" gives ""; any other text must read as a date-time.
    a.fechaProgramado = fechaLocal(j, "fecha_programado").value_or(QString());
    a.produccionId = texto(j, "produccion_id");
    a.modelo = texto(j, "modelo");
    a.cliente = texto(j, "cliente");
    a.etapa = texto(j, "etapa");
    a.estado = texto(j, "estado", QStringLiteral("PE"));
    return a;
}
