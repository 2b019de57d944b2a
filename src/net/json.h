#pragma once
// Strict JSON readers over nlohmann::ordered_json. A value of the wrong JSON type throws
// JsonError, so a record (and with it a whole list) fails to build; callers catch it.
#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace net {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString aQString(const std::string& s);
std::string aStd(const QString& s);

// Parses text as JSON; throws JsonError when it is not JSON.
Json parsear(const QString& texto);
Json parsear(const QByteArray& utf8);
// Compact JSON text (UTF-8, keys in insertion order).
QByteArray serializar(const Json& j);
QString serializarTexto(const Json& j);

// Object access. Absent or null gives the default / nullopt; another type throws.
const Json& objeto(const Json& j, const char* contexto = "objeto");
QString texto(const Json& o, const char* clave, const QString& porDefecto = QString());
std::optional<QString> textoOpt(const Json& o, const char* clave);
std::optional<qint64> entero(const Json& o, const char* clave);
qint64 entero(const Json& o, const char* clave, qint64 porDefecto);
std::optional<double> numero(const Json& o, const char* clave);
std::optional<bool> booleano(const Json& o, const char* clave);
// ISO-8601 text converted to local time ("Z" and offsets honoured, microseconds kept in micros).
struct FechaLocal {
    QDateTime fecha;     // local time, millisecond precision
    int microsExtra = 0; // the sub-millisecond microseconds (0..999)
};
std::optional<FechaLocal> parsearFechaIso(const QString& texto);
std::optional<FechaLocal> fecha(const Json& o, const char* clave);

// A list of records: requires an array and builds every element with T::fromJson.
template <typename T> QList<T> lista(const Json& j)
{
    if (!j.is_array())
        throw JsonError("se esperaba una lista");
    QList<T> out;
    out.reserve(static_cast<qsizetype>(j.size()));
    for (const auto& e : j)
        out.append(T::fromJson(e));
    return out;
}

// Result-map helpers: accept any JSON type without throwing.
bool tieneClave(const Json& m, const char* clave);
// True when m["clave"] is the number 1 (1 or 1.0).
bool esUno(const Json& m, const char* clave);
// True when m["clave"] is the number 0.
bool esCero(const Json& m, const char* clave);
// True when m["error"] is true.
bool esError(const Json& m);
// m["clave"] as display text: a string as it is, null/absent as the fallback, anything else as its
// JSON text.
QString textoDe(const Json& m, const char* clave, const QString& siFalta = QString());

} // namespace net
