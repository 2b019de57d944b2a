// Sign-in, business sign-up, users, roles and passwords.
#include "backend/api_util.h"

#include <algorithm>

namespace backend {

namespace {

// Minimum length shared by sign-up, user creation and password change; the messages hard-code 8,
// so they must change with it.
constexpr int kMinPassword = 8;

// Returns JSON null for an unknown business code, otherwise its code, name and state.
Json empresaJson(const Estado& e, const QString& codigo)
{
    const Empresa* emp = e.empresa(codigo);
    if (!emp)
        return nullptr;
    Json j = Json::object();
    j["codigo"] = s(emp->codigo);
    j["descripcion"] = s(emp->descripcion);
    j["estado"] = s(emp->estado);
    return j;
}

QString nombreRol(const Estado& e, const QString& rolId)
{
    const Rol* r = e.rol(rolId);
    return r ? r->descripcion : QString();
}

// Unknown names and wrong passwords get the same 401; a right password for an inactive user or
// business gets "resultado" 0 under "data"; success records the login time, opens a session and
// returns user, business and token, flat or wrapped in "data" depending on the user's loginEnData.
Respuesta login(Contexto& c)
{
    const QString nombre = texto(c.cuerpo, "usuario");
    const QString password = texto(c.cuerpo, "password");
    Usuario* u = c.estado.usuarioPorNombre(nombre);
    if (!u) {
        // Same work as a real check, so that the answer time does not tell which names exist.
        Usuario ficticio;
        Estado::fijarPassword(ficticio, QStringLiteral("-"));
        // The check's result is ignored; only the time it takes matters.
        Estado::passwordCorrecta(ficticio, password);
        return Respuesta::fallo(401, QStringLiteral("Usuario y/o contraseña incorrectos."));
    }
    if (!Estado::passwordCorrecta(*u, password))
        return Respuesta::fallo(401, QStringLiteral("Usuario y/o contraseña incorrectos."));

    const Empresa* emp = c.estado.empresa(u->empresa);
    // Checked only after the password matched, so the inactive notice reaches only someone who
    // knows it.
    if (u->estado != QLatin1String("AC") || !emp || emp->estado != QLatin1String("AC")) {
        Json j = Json::object();
        Json data = Json::object();
        data["resultado"] = 0;
        data["mensaje"] = "Usuario inactivo";
        j["data"] = data;
        return Respuesta::json(j);
    }

    u->ultimoLogin = c.ahora;
    const QByteArray token = c.estado.abrirSesion(*u);
    Json r = Json::object();
    r["resultado"] = 1;
    r["mensaje"] = "Inicio de sesión correcto";
    r["id"] = s(u->id);
    r["rol_id"] = s(u->rolId);
    r["rol_descripcion"] = s(nombreRol(c.estado, u->rolId));
    r["usuario"] = s(u->usuario);
    r["nombres"] = s(u->nombres);
    r["apellidos"] = s(u->apellidos);
    r["correo"] = s(u->correo);
    r["telefono"] = s(u->telefono);
    r["estado"] = s(u->estado);
    r["user_id"] = u->userId;
    r["empresa"] = empresaJson(c.estado, u->empresa);
    r["token"] = token.toStdString();
    if (!u->loginEnData)
        return Respuesta::json(r);
    Json j = Json::object();
    j["mensaje"] = "Inicio de sesión correcto";
    j["data"] = r;
    return Respuesta::json(j);
}

// Public sign-up: creates a business keyed by its RUC, a workshop from Estado::tallerInicial and
// the first user, whose login name is the admin's document number.
Respuesta registro(Contexto& c)
{
    const char* claves[] = {"empresa_nombre",  "empresa_ruc", "admin_nro_doc",  "admin_nombres",
                            "admin_apellidos", "admin_email", "admin_telefono", "admin_password"};
    QHash<QString, QString> v;
    // Each of the eight fields is required after trimming; the first missing one in this order is
    // named in the 400.
    for (const char* k : claves) {
        const QString t = texto(c.cuerpo, k).trimmed();
        if (t.isEmpty())
            return Respuesta::fallo(400, QStringLiteral("El campo ") + QString::fromUtf8(k) +
                                             QStringLiteral(" es obligatorio"));
        v.insert(QString::fromUtf8(k), t);
    }
    if (!v[QStringLiteral("admin_email")].contains(QLatin1Char('@')))
        return Respuesta::fallo(400, QStringLiteral("Email inválido"));
    if (v[QStringLiteral("admin_password")].size() < kMinPassword)
        return Respuesta::fallo(400, QStringLiteral("La contraseña debe tener al menos 8 caracteres"));
    const QString ruc = v[QStringLiteral("empresa_ruc")];
    // Malformed fields answer 400, while duplicates are refused through negado.
    if (c.estado.empresa(ruc))
        return negado(QStringLiteral("Ya existe una empresa registrada con ese RUC / DNI"));
    const QString doc = v[QStringLiteral("admin_nro_doc")];
    // User names are looked up across all businesses, so a document number can belong to only one
    // user anywhere.
    if (c.estado.usuarioPorNombre(doc))
        return negado(QStringLiteral("Ya existe un usuario con ese número de documento"));

    c.estado.empresas.append(Empresa{ruc, v[QStringLiteral("empresa_nombre")], QStringLiteral("AC")});
    // The workshop is keyed by the same code stored in the new user's empresa field.
    c.estado.talleres.insert(ruc, Estado::tallerInicial());
    Usuario u;
    u.empresa = ruc;
    u.rolId = QStringLiteral("0001");
    u.usuario = doc;
    u.nombres = v[QStringLiteral("admin_nombres")];
    u.apellidos = v[QStringLiteral("admin_apellidos")];
    u.correo = v[QStringLiteral("admin_email")];
    u.telefono = v[QStringLiteral("admin_telefono")];
    u.fechaRegistro = c.ahora;
    // Marks self-registered admins, which have no creating user.
    u.usuarioRegistra = QStringLiteral("registro");
    c.estado.agregarUsuario(u, v[QStringLiteral("admin_password")]);

    Json extra = Json::object();
    extra["empresa"] = empresaJson(c.estado, ruc);
    extra["usuario"] = s(doc);
    return exito(QStringLiteral("Empresa registrada correctamente. Inicie sesión con su número de documento."), extra,
                 201);
}

// Needs privilege; lists only users of the caller's business in stored order, with empty mail,
// phone or creator sent as null.
Respuesta usuariosListado(Contexto& c)
{
    exigirPrivilegio(c);
    QList<const Usuario*> lista;
    for (const auto& u : c.estado.usuarios)
        if (u.empresa == c.usuario->empresa)
            lista.append(&u);
    Json out = Json::array();
    for (const auto* u : lista) {
        Json j = Json::object();
        j["id"] = s(u->id);
        j["rol_descripcion"] = s(nombreRol(c.estado, u->rolId));
        j["usuario"] = s(u->usuario);
        j["nombres"] = s(u->nombres);
        j["apellidos"] = s(u->apellidos);
        j["correo"] = u->correo.isEmpty() ? Json(nullptr) : Json(s(u->correo));
        j["telefono"] = u->telefono.isEmpty() ? Json(nullptr) : Json(s(u->telefono));
        j["ultimo_login"] = isoMomento(u->ultimoLogin);
        j["estado"] = s(u->estado);
        j["fecha_registro"] = isoMomento(u->fechaRegistro);
        j["usuario_registra"] = u->usuarioRegistra.isEmpty() ? Json(nullptr) : Json(s(u->usuarioRegistra));
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Needs privilege; the new user joins the caller's business with a role from the shared list.
Respuesta usuariosRegistrar(Contexto& c)
{
    exigirPrivilegio(c);
    const QString rolId = texto(c.cuerpo, "rol_id");
    const QString nombre = texto(c.cuerpo, "usuario").trimmed();
    // The password is trimmed before the length check, so surrounding spaces neither count nor get
    // stored.
    const QString password = texto(c.cuerpo, "password").trimmed();
    Usuario u;
    u.nombres = texto(c.cuerpo, "nombres").trimmed();
    u.apellidos = texto(c.cuerpo, "apellidos").trimmed();
    u.correo = textoOpcional(c.cuerpo, "correo").trimmed();
    u.telefono = textoOpcional(c.cuerpo, "telefono").trimmed();
    // These checks run after every field was read, so a missing or mistyped field is a 400 first.
    if (!c.estado.rol(rolId))
        return Respuesta::fallo(400, QStringLiteral("Rol no encontrado"));
    if (nombre.isEmpty() || u.nombres.isEmpty() || u.apellidos.isEmpty())
        return negado(QStringLiteral("Complete usuario, nombres y apellidos"));
    if (password.size() < kMinPassword)
        return negado(QStringLiteral("La contraseña debe tener al menos 8 caracteres"));
    // Uniqueness is checked across all businesses, the same scope login uses to find a user by
    // name.
    if (c.estado.usuarioPorNombre(nombre))
        return negado(QStringLiteral("Ya existe un usuario con ese número de documento"));
    u.empresa = c.usuario->empresa;
    u.rolId = rolId;
    u.usuario = nombre;
    u.fechaRegistro = c.ahora;
    u.usuarioRegistra = c.usuario->usuario;
    const Usuario& nuevo = c.estado.agregarUsuario(u, password);
    Json extra = Json::object();
    extra["id"] = s(nuevo.id);
    return exito(QStringLiteral("Usuario registrado correctamente"), extra, 201);
}

Respuesta actualizarPassword(Contexto& c)
{
    // "usuario_id" may be the numeric userId or the text id; any other type, or its absence, is a
    // 400.
    const Json* id = nullptr;
    if (auto it = c.cuerpo.find("usuario_id"); it != c.cuerpo.end())
        id = &*it;
    Usuario* objetivo = nullptr;
    if (id && id->is_number_integer())
        objetivo = c.estado.usuarioPorUserId(id->get<std::int64_t>());
    else if (id && id->is_string())
        objetivo = c.estado.usuarioPorId(q(id->get<std::string>()));
    else
        return Respuesta::fallo(400, QStringLiteral("El campo usuario_id debe ser texto o número entero"));
    // Read before the target is looked up, so a missing "new_password" is a 400 whatever the
    // target; unlike in usuariosRegistrar it is not trimmed.
    const QString password = texto(c.cuerpo, "new_password");
    // Users of another business are as unknown as absent ones.
    if (!objetivo || objetivo->empresa != c.usuario->empresa)
        return Respuesta::fallo(400, QStringLiteral("Usuario no encontrado"));
    // Changing one's own password needs no privilege and another user's does; that check comes
    // after the lookup, so an unknown or foreign target gives "not found" even to unprivileged
    // callers.
    const bool propio = objetivo->id == c.usuario->id;
    if (!propio)
        exigirPrivilegio(c);
    if (password.size() < kMinPassword)
        return negado(QStringLiteral("La contraseña debe tener al menos 8 caracteres"));
    Estado::fijarPassword(*objetivo, password);
    // A changed password ends the user's other sessions.
    c.estado.cerrarSesionesDe(objetivo->id, propio ? c.token : QByteArray());
    return exito(QStringLiteral("Contraseña actualizada correctamente"));
}

// Roles are shared by all businesses.
Respuesta roles(Contexto& c)
{
    Json out = Json::array();
    for (const auto& r : c.estado.roles) {
        Json j = Json::object();
        j["id"] = s(r.id);
        j["descripcion"] = s(r.descripcion);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

} // namespace

void rutasSesion(Api& api)
{
    // Login and sign-up pass the extra true argument, unlike the other routes.
    api.registrar("login/", "POST", login, true);
    api.registrar("registro/", "POST", registro, true);
    api.registrar("usuarios/listado/", "GET", usuariosListado);
    api.registrar("usuarios/registrar/", "POST", usuariosRegistrar);
    api.registrar("usuarios/actualizar-password/", "POST", actualizarPassword);
    api.registrar("roles/", "GET", roles);
}

} // namespace backend
