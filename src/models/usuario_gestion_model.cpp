#include "models/usuario_gestion_model.h"

#include "net/fechas.h"

UsuarioGestion UsuarioGestion::fromJson(const Json& j)
{
    net::objeto(j, "UsuarioGestion");
    UsuarioGestion u;
    u.id = net::texto(j, "id");
    // "rol_descripcion" when it holds a value, else "rol"; both are read strictly.
    const auto rolDescripcion = net::textoOpt(j, "rol_descripcion");
    u.rol = rolDescripcion ? *rolDescripcion : net::texto(j, "rol");
    u.usuario = net::texto(j, "usuario");
    u.nombres = net::texto(j, "nombres");
    u.apellidos = net::texto(j, "apellidos");
    u.correo = net::textoOpt(j, "correo");
    u.telefono = net::textoOpt(j, "telefono");
    // An empty date text is as unreadable as any other text that does not parse.
    u.ultimoLogin = net::fechaLocal(j, "ultimo_login", false);
    u.estado = net::texto(j, "estado", QStringLiteral("AC"));
    u.fechaRegistro = net::fechaLocal(j, "fecha_registro", false);
    u.usuarioRegistra = net::textoOpt(j, "usuario_registra");
    return u;
}
