/*
 * Reads one report record into a ReporteEntregaModel; a record that is not an object, a mistyped
 * field or an unreadable date throws.
 */
#include "models/reporte_entrega_model.h"

#include "net/fechas.h"

using namespace net;

ReporteEntregaModel ReporteEntregaModel::fromJson(const Json& j)
{
    objeto(j, "reporte");
    ReporteEntregaModel r;
    r.id = texto(j, "id");
    r.modelo = texto(j, "modelo");
    r.cliente = texto(j, "cliente");
    r.mesProduccion = texto(j, "mes_produccion");
    // Absent, null or empty dates all become "", because fechaLocal by default treats an empty
    // text as no date.
    r.fechaEntrega = fechaLocal(j, "fecha_entrega").value_or(QString());
    r.tipo = texto(j, "tipo", QStringLiteral("entrega"));
    return r;
}
