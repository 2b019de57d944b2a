/*
 * Converts between Qt text and the JSON library, and turns parse failures into JsonError. It also
 * reads typed record fields: campo treats a missing or null key as absent, and every reader throws
 * on a value of the wrong type. leerPartesIso checks an ISO-8601 text by hand and splits it into
 * parts. parsearFechaIso turns those parts into a local QDateTime and keeps the sub-millisecond
 * remainder apart, and fecha applies this to a record key. The last helpers answer false or a
 * fallback on a non-object instead of throwing.
 */
#include "net/json.h"

#include "net/fechas.h"

#include <QTimeZone>

namespace net {

QString aQString(const std::string& s) { return QString::fromStdString(s); }
std::string aStd(const QString& s) { return s.toStdString(); }

Json parsear(const QByteArray& utf8)
{
    try {
        // Parsing the byte range reads the text as UTF-8. The library's parse errors are rethrown
        // as JsonError, so callers catch one type.
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
}

// Re-encodes the text to UTF-8 first, so text decoded from any charset parses the same way.
Json parsear(const QString& texto) { return parsear(texto.toUtf8()); }

QByteArray serializar(const Json& j)
{
    // Writes compact output (indent -1). Invalid UTF-8 inside strings is replaced instead of
    // raising an error.
    const std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QString serializarTexto(const Json& j) { return QString::fromUtf8(serializar(j)); }

const Json& objeto(const Json& j, const char* contexto)
{
    if (!j.is_object())
        throw JsonError(std::string("se esperaba un objeto: ") + contexto);
    return j;
}

namespace {
const Json* campo(const Json& o, const char* clave)
{
    // Every reader below goes through here, so calling one on a non-object throws even for an
    // optional key.
    if (!o.is_object())
        throw JsonError("se esperaba un objeto");
    auto it = o.find(clave);
    // A key set to null counts the same as a missing key, so the readers return their default or
    // nullopt for both.
    if (it == o.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void tipoErroneo(const char* clave, const char* esperado)
{
    throw JsonError(std::string("tipo inválido en \"") + clave + "\": se esperaba " + esperado);
}
} // namespace

QString texto(const Json& o, const char* clave, const QString& porDefecto)
{
    const Json* v = campo(o, clave);
    if (!v)
        return porDefecto;
    if (!v->is_string())
        tipoErroneo(clave, "texto");
    return aQString(v->get_ref<const std::string&>());
}

std::optional<QString> textoOpt(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        tipoErroneo(clave, "texto");
    return aQString(v->get_ref<const std::string&>());
}

std::optional<qint64> entero(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    // is_number_integer() is also true for unsigned values, which would wrap past 2^63.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        // For example, 9223372036854775808 (2^63) fails here instead of wrapping to a negative
        // number.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            tipoErroneo(clave, "entero de 64 bits");
        return static_cast<qint64>(u);
    }
    // A float such as 3.0 is not stored as an integer, so it falls through to the error.
    if (v->is_number_integer())
        return v->get<qint64>();
    tipoErroneo(clave, "entero");
}

// The default applies only to an absent or null key; a value of the wrong type still throws.
qint64 entero(const Json& o, const char* clave, qint64 porDefecto) { return entero(o, clave).value_or(porDefecto); }

std::optional<double> numero(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        tipoErroneo(clave, "número");
    // Integers are accepted too and converted to double, so values beyond 2^53 can lose precision.
    return v->get<double>();
}

std::optional<bool> booleano(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        tipoErroneo(clave, "booleano");
    return v->get<bool>();
}

std::optional<PartesFecha> leerPartesIso(QStringView t)
{
    // yyyy-MM-dd[(T| )HH:mm[:ss[(.|,)f+]]][Z|±HH[[:]mm]], blanks around; ASCII digits only.
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto blancos = [&] {
        while (i < n && t[i].isSpace())
            ++i;
    };
    // Only ASCII 0 to 9 count, so digits from other scripts are rejected.
    const auto esDigito = [&](qsizetype k) { return k < n && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9'); };
    // Reads exactly cifras digits and advances i. On failure i stays mid-number, which does no
    // harm because every caller then gives up or has already checked the digits.
    const auto numero = [&](int cifras, int& out) {
        int v = 0;
        for (int k = 0; k < cifras; ++k) {
            if (!esDigito(i))
                return false;
            v = v * 10 + (t[i].unicode() - '0');
            ++i;
        }
        out = v;
        return true;
    };
    const auto es = [&](qsizetype k, char c) { return k < n && t[k] == QLatin1Char(c); };
    blancos();
    int anio = 0, mes = 0, dia = 0;
    // The year needs exactly four digits, so "25-03-07" and "12025-03-07" both fail. The comma
    // operators step past each dash before reading the next number.
    if (!numero(4, anio) || !es(i, '-') || (++i, !numero(2, mes)) || !es(i, '-') || (++i, !numero(2, dia)))
        return std::nullopt;
    PartesFecha p;
    // The time is optional as a whole: "2025-03-07 " followed by a zone or blanks is a date.
    if (i < n && (t[i] == QLatin1Char('T') || t[i] == QLatin1Char('t') || t[i] == QLatin1Char(' ')) &&
        esDigito(i + 1) && esDigito(i + 2) && es(i + 3, ':') && esDigito(i + 4) && esDigito(i + 5)) {
        // The condition has already checked these digits, so these numero calls cannot fail and
        // their results go untested.
        ++i;
        numero(2, p.hora);
        ++i;
        numero(2, p.minuto);
        if (es(i, ':') && esDigito(i + 1) && esDigito(i + 2)) {
            ++i;
            numero(2, p.segundo);
            if ((es(i, '.') || es(i, ',')) && esDigito(i + 1)) {
                ++i;
                int cifras = 0;
                // Digits past the sixth are consumed but dropped, which truncates instead of
                // rounding. For example, ".1234567" gives 123456 microseconds.
                while (esDigito(i)) {
                    if (cifras < 6)
                        p.micros = p.micros * 10 + (t[i].unicode() - '0');
                    ++cifras;
                    ++i;
                }
                // Pads the fraction to microseconds, so ".5" gives 500000.
                for (; cifras < 6; ++cifras)
                    p.micros *= 10;
            }
        }
    }
    blancos();
    if (i < n && (t[i] == QLatin1Char('Z') || t[i] == QLatin1Char('z'))) {
        p.conZona = true;
        ++i;
    } else if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        const int signo = t[i] == QLatin1Char('-') ? -1 : 1;
        ++i;
        int hh = 0, mm = 0;
        if (!numero(2, hh))
            return std::nullopt;
        // marca lets a lone colon be given back when no two digits follow it. In "+05:" the colon
        // then fails the end check.
        const qsizetype marca = i;
        if (es(i, ':'))
            ++i;
        if (esDigito(i) && esDigito(i + 1))
            numero(2, mm);
        else
            i = marca;
        // Offsets run from -14:00 to +14:00; anything else is no offset at all.
        if (mm > 59 || hh * 3600 + mm * 60 > 14 * 3600)
            return std::nullopt;
        p.conZona = true;
        // For example, "-03:30" gives -12600 seconds.
        p.desfase = signo * (hh * 3600 + mm * 60);
    }
    blancos();
    // Anything left after the zone and trailing blanks, such as a second zone, rejects the whole
    // text.
    if (i != n)
        return std::nullopt;
    p.dia = QDate(anio, mes, dia);
    // The date and time are checked only after the whole text has been read, so "2025-02-30" or
    // hour 24 fails here.
    if (!p.dia.isValid() || !QTime::isValid(p.hora, p.minuto, p.segundo, p.micros / 1000))
        return std::nullopt;
    return p;
}

std::optional<FechaLocal> parsearFechaIso(const QString& textoIso)
{
    const auto p = leerPartesIso(textoIso);
    if (!p)
        return std::nullopt;
    const QTime t(p->hora, p->minuto, p->segundo, p->micros / 1000);
    const QDateTime dt =
        p->conZona ? QDateTime(p->dia, t, QTimeZone(p->desfase)).toLocalTime() : QDateTime(p->dia, t, Qt::LocalTime);
    if (!dt.isValid())
        return std::nullopt;
    // QTime keeps only milliseconds, so the last three microsecond digits travel beside it: 123456
    // microseconds gives 123 ms and 456 extra.
    return FechaLocal{dt, p->micros % 1000};
}

std::optional<FechaLocal> fecha(const Json& o, const char* clave)
{
    const auto t = textoOpt(o, clave);
    if (!t)
        return std::nullopt;
    auto f = parsearFechaIso(*t);
    // Unlike fechaLocal, an empty text is not treated as absent here; it fails to parse and
    // throws.
    if (!f)
        throw JsonError(std::string("fecha inválida en \"") + clave + "\"");
    return f;
}

// True even when the key holds null, unlike the readers above.
bool tieneClave(const Json& m, const char* clave) { return m.is_object() && m.contains(clave); }

bool esUno(const Json& m, const char* clave)
{
    if (!m.is_object())
        return false;
    auto it = m.find(clave);
    // Compares as double, so 1, 1.0 and an unsigned 1 all match, but the string "1" or true does
    // not.
    return it != m.end() && it->is_number() && it->get<double>() == 1.0;
}

bool esCero(const Json& m, const char* clave)
{
    if (!m.is_object())
        return false;
    auto it = m.find(clave);
    return it != m.end() && it->is_number() && it->get<double>() == 0.0;
}

bool esError(const Json& m)
{
    if (!m.is_object())
        return false;
    auto it = m.find("error");
    // Only a JSON true counts; "true" or 1 does not.
    return it != m.end() && it->is_boolean() && it->get<bool>();
}

QString textoDe(const Json& m, const char* clave, const QString& siFalta)
{
    if (!m.is_object())
        return siFalta;
    auto it = m.find(clave);
    if (it == m.end() || it->is_null())
        return siFalta;
    if (it->is_string())
        return aQString(it->get_ref<const std::string&>());
    // A value that is not a string comes back as its compact JSON text, so 42 gives "42".
    return serializarTexto(*it);
}

} // namespace net
