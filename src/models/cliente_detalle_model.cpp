/*
 * Reads one client's detail from a JSON object: every text goes through net::texto, while the
 * registration date goes through net::fechaRegistro, which gives the text shown on screen.
 */
#include "models/cliente_detalle_model.h"

#include "net/fechas.h"

ClienteDetalle ClienteDetalle::fromJson(const Json& j)
{
    net::objeto(j, "ClienteDetalle");
    ClienteDetalle c;
    c.tipoDocumento = net::texto(j, "tipo_documento");
    c.numDoc = net::texto(j, "num_doc");
    c.descripcion = net::texto(j, "descripcion");
    c.telefono = net::texto(j, "telefono");
    c.correo = net::texto(j, "correo");
    c.direccion = net::texto(j, "direccion");
    c.fechaRegistro = net::fechaRegistro(j, "fecha_registro");
    c.usuarioRegistra = net::texto(j, "usuario_registra");
    return c;
}
