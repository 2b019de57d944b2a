/*
 * Reads the detail of one seamstress or external workshop from a JSON object, with the
 * registration date formatted by net::fechaRegistro.
 */
#include "models/costurero_detalle_model.h"

#include "net/fechas.h"

CostureroDetalle CostureroDetalle::fromJson(const Json& j)
{
    net::objeto(j, "CostureroDetalle");
    CostureroDetalle c;
    c.tipoDocumento = net::texto(j, "tipo_documento");
    c.numDoc = net::texto(j, "num_doc");
    c.descripcion = net::texto(j, "descripcion");
    // The contact fields stay optional here, unlike in ClienteDetalle.
    c.telefono = net::textoOpt(j, "telefono");
    c.correo = net::textoOpt(j, "correo");
    c.direccion = net::textoOpt(j, "direccion");
    c.fechaRegistro = net::fechaRegistro(j, "fecha_registro");
    c.usuarioRegistra = net::texto(j, "usuario_registra");
    return c;
}
