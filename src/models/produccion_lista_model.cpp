/*
 * Reads one production list row; etapaActual falls back to "Desconocido".
 */
#include "models/produccion_lista_model.h"

#include "net/fechas.h"

ProduccionLista ProduccionLista::fromJson(const Json& j)
{
    net::objeto(j, "ProduccionLista");
    ProduccionLista p;
    p.id = net::texto(j, "id");
    p.modelo = net::texto(j, "modelo");
    p.cliente = net::texto(j, "cliente");
    p.mesProduccion = net::texto(j, "mes_produccion");
    // When fechaLocal gives nothing, the start date is stored as "".
    p.fechaInicio = net::fechaLocal(j, "fecha_inicio").value_or(QString());
    p.etapaActual = net::texto(j, "etapa_actual", QStringLiteral("Desconocido"));
    return p;
}
