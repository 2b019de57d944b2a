/*
 * Reads one garment model's detail from a JSON object; the registration date comes formatted by
 * net::fechaRegistro.
 */
#include "models/modelo_detalle_model.h"

#include "net/fechas.h"

ModeloDetalle ModeloDetalle::fromJson(const Json& j)
{
    net::objeto(j, "ModeloDetalle");
    ModeloDetalle m;
    m.tipoPrenda = net::texto(j, "tipo_prenda");
    m.descripcion = net::texto(j, "descripcion");
    m.codigo = net::texto(j, "codigo");
    // Falls back to "No asignado", the field's initial value.
    m.cliente = net::texto(j, "cliente", QStringLiteral("No asignado"));
    m.usuarioRegistra = net::texto(j, "usuario_registra");
    m.fechaRegistro = net::fechaRegistro(j, "fecha_registro");
    return m;
}
