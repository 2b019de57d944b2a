/*
 * Converts Empresa and Usuario between their records and the structs. Each fromJson first checks
 * that it has an object and then reads every field strictly. Each toJson writes every field back
 * under the same keys. So a Usuario written by toJson reads back through fromJson with the same
 * values.
 */
#include "models/usuario.h"

using namespace net;

Empresa Empresa::fromJson(const Json& j)
{
    objeto(j, "empresa");
    return Empresa{texto(j, "codigo"), texto(j, "descripcion"), texto(j, "estado")};
}

Json Empresa::toJson() const
{
    Json j = Json::object();
    j["codigo"] = aStd(codigo);
    j["descripcion"] = aStd(descripcion);
    j["estado"] = aStd(estado);
    return j;
}

Usuario Usuario::fromJson(const Json& j)
{
    objeto(j, "usuario");
    Usuario u;
    u.id = texto(j, "id");
    u.rolId = texto(j, "rol_id");
    u.rolDescripcion = texto(j, "rol_descripcion");
    u.usuario = texto(j, "usuario");
    u.nombres = texto(j, "nombres");
    u.apellidos = texto(j, "apellidos");
    u.correo = texto(j, "correo");
    u.telefono = texto(j, "telefono");
    u.estado = texto(j, "estado");
    u.userId = entero(j, "user_id");
    // A null or absent empresa leaves the optional empty. A value of any other non-object type
    // throws here, with the key named in the message.
    if (auto it = j.find("empresa"); it != j.end() && !it->is_null()) {
        if (!it->is_object())
            throw JsonError("tipo inválido en \"empresa\": se esperaba un objeto");
        u.empresa = Empresa::fromJson(*it);
    }
    u.token = textoOpt(j, "token");
    return u;
}

Json Usuario::toJson() const
{
    Json j = Json::object();
    j["id"] = aStd(id);
    j["rol_id"] = aStd(rolId);
    j["rol_descripcion"] = aStd(rolDescripcion);
    j["usuario"] = aStd(usuario);
    j["nombres"] = aStd(nombres);
    j["apellidos"] = aStd(apellidos);
    j["correo"] = aStd(correo);
    j["telefono"] = aStd(telefono);
    j["estado"] = aStd(estado);
    // Absent optionals are written as null, which fromJson reads back as absent. This keeps the
    // round trip exact.
    j["user_id"] = userId ? Json(*userId) : Json(nullptr);
    j["empresa"] = empresa ? empresa->toJson() : Json(nullptr);
    j["token"] = token ? Json(aStd(*token)) : Json(nullptr);
    return j;
}
