#include "models/movimiento_detalle_item.h"

#include "net/fechas.h"

using namespace net;

MovimientoDetalleItem MovimientoDetalleItem::fromJson(const Json& j)
{
    objeto(j, "detalle de movimiento");
    MovimientoDetalleItem m;
    texto(j, "id"); // read for its type only
    entero(j, "item");
    m.modelo = texto(j, "modelo");
    m.costurero = texto(j, "costurero");
    m.motivo = texto(j, "motivo");
    m.total = entero(j, "total", 0);
    // An empty text does not read as a date-time either.
    m.fechaRegistro = fechaLocal(j, "fecha_registro", false).value_or(QString());
    m.usuarioRegistra = texto(j, "usuario_registra").trimmed();
    m.observacion = texto(j, "observacion");
    m.cantidad = entero(j, "cantidad", 0);
    m.color = texto(j, "color");
    m.talla = texto(j, "talla");
    m.usuarioEdita = texto(j, "usuario_edita").trimmed();
    // An unreadable edit date only leaves the field empty.
    if (const auto t = textoOpt(j, "fecha_edita")) {
        if (const auto f = parsearFechaIso(*t))
            m.fechaEdita = textoFechaLocal(*f);
    }
    m.estado = texto(j, "estado");
    return m;
}
