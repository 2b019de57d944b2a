/*
 * Server side of a JSON HTTP API. It builds replies in a resultado/mensaje envelope, reads request
 * fields strictly and reports bad input through invalida, formats dates as ISO text, and guards
 * handlers by privilege and workshop. Api registers each handler under a path with a method and a
 * public flag. atender then runs a request through authentication, route and method checks, body
 * parsing and workshop lookup before calling the handler. Thrown Rechazo, JSON and other standard
 * exceptions become failure replies with matching statuses.
 */
#include "backend/api.h"
#include "backend/api_util.h"

#include <limits>

namespace backend {

// ---- replies

Respuesta Respuesta::json(const Json& j, int status)
{
    Respuesta r;
    r.status = status;
    r.contentType = "application/json";
    // Compact output; the replace handler swaps invalid UTF-8 for a replacement character instead
    // of throwing during the dump.
    const std::string t = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    r.cuerpo = QByteArray(t.data(), static_cast<qsizetype>(t.size()));
    return r;
}

Respuesta Respuesta::pdf(QByteArray bytes)
{
    Respuesta r;
    r.contentType = "application/pdf";
    r.cuerpo = std::move(bytes);
    return r;
}

Respuesta Respuesta::fallo(int status, const QString& mensaje)
{
    Json j = Json::object();
    j["resultado"] = 0;
    j["mensaje"] = s(mensaje);
    return json(j, status);
}

Respuesta exito(const QString& mensaje, Json extra, int status)
{
    Json j = Json::object();
    j["resultado"] = 1;
    j["mensaje"] = s(mensaje);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        j[it.key()] = it.value();
    return Respuesta::json(j, status);
}

Respuesta negado(const QString& mensaje) { return Respuesta::fallo(200, mensaje); }

// ---- readers

std::string s(const QString& t) { return t.toStdString(); }
QString q(const std::string& t) { return QString::fromStdString(t); }

namespace {

// Rejects a non-object body, and treats an absent key and a JSON null alike by returning nullptr.
const Json* valor(const Json& o, const char* clave)
{
    if (!o.is_object())
        invalida(QStringLiteral("El cuerpo debe ser un objeto JSON"));
    auto it = o.find(clave);
    if (it == o.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString nombre(const char* clave) { return QString::fromUtf8(clave); }

} // namespace

QString texto(const Json& o, const char* clave)
{
    const Json* v = valor(o, clave);
    if (!v)
        invalida(QStringLiteral("Falta el campo ") + nombre(clave));
    if (!v->is_string())
        invalida(QStringLiteral("El campo ") + nombre(clave) + QStringLiteral(" debe ser texto"));
    return q(v->get<std::string>());
}

// siFalta is returned for an absent or null key, but a present value that is not a string is still
// invalid.
QString textoOpcional(const Json& o, const char* clave, const QString& siFalta)
{
    const Json* v = valor(o, clave);
    if (!v)
        return siFalta;
    if (!v->is_string())
        invalida(QStringLiteral("El campo ") + nombre(clave) + QStringLiteral(" debe ser texto"));
    return q(v->get<std::string>());
}

qint64 entero(const Json& o, const char* clave)
{
    const Json* v = valor(o, clave);
    if (!v)
        invalida(QStringLiteral("Falta el campo ") + nombre(clave));
    // Decimals such as 1.0 fail here.
    if (!v->is_number_integer())
        invalida(QStringLiteral("El campo ") + nombre(clave) + QStringLiteral(" debe ser un número entero"));
    // nlohmann stores non-negative parsed integers as unsigned, so values from 2^63 up are
    // rejected as out of range instead of wrapping negative.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            invalida(QStringLiteral("El campo ") + nombre(clave) + QStringLiteral(" está fuera de rango"));
        return static_cast<qint64>(u);
    }
    return v->get<std::int64_t>();
}

const Json& lista(const Json& o, const char* clave)
{
    const Json* v = valor(o, clave);
    if (!v)
        invalida(QStringLiteral("Falta el campo ") + nombre(clave));
    if (!v->is_array())
        invalida(QStringLiteral("El campo ") + nombre(clave) + QStringLiteral(" debe ser una lista"));
    return *v;
}

QDate fecha(const Json& o, const char* clave)
{
    const auto f = fechaOpcional(o, clave);
    if (!f)
        invalida(QStringLiteral("Falta el campo ") + nombre(clave));
    return *f;
}

std::optional<QDate> fechaOpcional(const Json& o, const char* clave)
{
    // An empty string counts as no date, just like an absent key.
    const QString t = textoOpcional(o, clave);
    if (t.isEmpty())
        return std::nullopt;
    // Only the strict yyyy-MM-dd form parses; "10/03/2025" is invalid.
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        invalida(QStringLiteral("El campo ") + nombre(clave) + QStringLiteral(" debe ser una fecha yyyy-MM-dd"));
    return d;
}

const Json& objeto(const Json& j, const char* que)
{
    if (!j.is_object())
        invalida(QStringLiteral("Cada elemento de ") + nombre(que) + QStringLiteral(" debe ser un objeto"));
    return j;
}

Json isoFecha(const QDate& d) { return d.isValid() ? Json(s(d.toString(Qt::ISODate))) : Json(nullptr); }

Json isoMomento(const QDateTime& t)
{
    // Instants always go out in UTC with milliseconds; an invalid one becomes JSON null.
    return t.isValid() ? Json(s(t.toUTC().toString(Qt::ISODateWithMs))) : Json(nullptr);
}

Json isoMomento(const std::optional<QDateTime>& t) { return t ? isoMomento(*t) : Json(nullptr); }

void exigirPrivilegio(const Contexto& c)
{
    if (!c.usuario || !c.usuario->privilegiado())
        throw Rechazo(403, QStringLiteral("No tiene permisos para esta operación"));
}

Taller& taller(Contexto& c)
{
    if (!c.taller)
        throw Rechazo(401, QStringLiteral("No autorizado"));
    return *c.taller;
}

QList<Linea> leerLineas(const Taller& t, const Json& lineas)
{
    QList<Linea> out;
    for (const auto& e : lineas) {
        const Json& o = objeto(e, "las líneas");
        // item may be absent or null, but when present it must be an integer.
        if (auto item = o.find("item"); item != o.end() && !item->is_null() && !item->is_number_integer())
            invalida(QStringLiteral("El campo item debe ser un número entero"));
        Linea l{texto(o, "color_id"), texto(o, "talla_id"), entero(o, "cantidad")};
        if (!t.color(l.colorId))
            invalida(QStringLiteral("Color no encontrado: ") + l.colorId);
        if (!t.talla(l.tallaId))
            invalida(QStringLiteral("Talla no encontrada: ") + l.tallaId);
        // Quantities from 0 to 1000000 inclusive pass.
        if (l.cantidad < 0 || l.cantidad > 1000000)
            invalida(QStringLiteral("Cantidad fuera de rango"));
        out.append(l);
    }
    return out;
}

// ---- dispatch

Api::Api(Estado& estado) : estado_(estado)
{
    rutasSesion(*this);
    rutasMaestros(*this);
    rutasProduccion(*this);
    rutasDocumentos(*this);
    rutasMovimientos(*this);
    rutasAgenda(*this);
}

void Api::registrar(const char* ruta, const char* metodo, Manejador m, bool publica)
{
    rutas_.insert(QString::fromUtf8(ruta), Ruta{QByteArray(metodo), publica, std::move(m)});
}

Respuesta Api::atender(const Peticion& p)
{
    try {
        const auto it = rutas_.constFind(p.ruta);
        // An unknown path is never public, so without a valid token it gets 401 before the 404
        // check.
        const bool publica = it != rutas_.constEnd() && it->publica;

        Usuario* usuario = nullptr;
        QByteArray token;
        if (!publica) {
            // The scheme is matched case-insensitively and must be followed by something: "Token
            // abc" yields "abc", while "Token " trims to "Token" and yields no token.
            const QByteArray esquema = "token ";
            const QByteArray a = p.autorizacion.trimmed();
            if (a.size() > esquema.size() && a.left(esquema.size()).toLower() == esquema)
                token = a.mid(esquema.size()).trimmed();
            usuario = token.isEmpty() ? nullptr : estado_.usuarioDeToken(token);
            if (!usuario)
                return Respuesta::fallo(401, QStringLiteral("No autorizado"));
        }
        if (it == rutas_.constEnd())
            return Respuesta::fallo(404, QStringLiteral("Ruta no encontrada"));
        if (p.metodo != it->metodo)
            return Respuesta::fallo(405, QStringLiteral("Método no permitido"));

        Json cuerpo;
        // Only POST bodies are parsed, and they must be a JSON object; other methods leave cuerpo
        // null.
        if (p.metodo == "POST") {
            cuerpo = Json::parse(p.cuerpo.constBegin(), p.cuerpo.constEnd(), nullptr, false);
            if (cuerpo.is_discarded() || !cuerpo.is_object())
                return Respuesta::fallo(400, QStringLiteral("El cuerpo debe ser un objeto JSON"));
        }
        Taller* t = nullptr;
        // Users are bound to the workshop of their empresa; if it is missing, the request is
        // refused as unauthorised. Public routes get no user and no workshop.
        if (usuario) {
            auto tit = estado_.talleres.find(usuario->empresa);
            if (tit == estado_.talleres.end())
                return Respuesta::fallo(401, QStringLiteral("No autorizado"));
            t = &tit.value();
        }
        Contexto c{estado_, usuario, t, cuerpo, token, QDateTime::currentDateTime()};
        return it->manejador(c);
    } catch (const Rechazo& r) {
        return Respuesta::fallo(r.status(), r.mensaje());
    } catch (const Json::exception&) {
        return Respuesta::fallo(400, QStringLiteral("Solicitud inválida"));
    } catch (const std::exception&) {
        return Respuesta::fallo(500, QStringLiteral("Error interno del servidor"));
    }
}

} // namespace backend
