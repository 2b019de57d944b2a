#include "net/json.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace net {

QString aQString(const std::string& s) { return QString::fromStdString(s); }
std::string aStd(const QString& s) { return s.toStdString(); }

Json parsear(const QByteArray& utf8)
{
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
}

Json parsear(const QString& texto) { return parsear(texto.toUtf8()); }

QByteArray serializar(const Json& j)
{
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
    if (!o.is_object())
        throw JsonError("se esperaba un objeto");
    auto it = o.find(clave);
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
    return aQString(v->get<std::string>());
}

std::optional<QString> textoOpt(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        tipoErroneo(clave, "texto");
    return aQString(v->get<std::string>());
}

std::optional<qint64> entero(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    // is_number_integer() is also true for unsigned values, which would wrap past 2^63.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            tipoErroneo(clave, "entero de 64 bits");
        return static_cast<qint64>(u);
    }
    if (v->is_number_integer())
        return v->get<qint64>();
    tipoErroneo(clave, "entero");
}

qint64 entero(const Json& o, const char* clave, qint64 porDefecto)
{
    return entero(o, clave).value_or(porDefecto);
}

std::optional<double> numero(const Json& o, const char* clave)
{
    const Json* v = campo(o, clave);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        tipoErroneo(clave, "número");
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

std::optional<FechaLocal> parsearFechaIso(const QString& textoIso)
{
    // yyyy-MM-dd[(T| )HH:mm[:ss[.ffffff]]][Z|±HH:mm]
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(textoIso);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    int h = 0, mi = 0, s = 0, micros = 0;
    if (m.capturedLength(4)) {
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        s = m.capturedLength(6) ? m.captured(6).toInt() : 0;
        if (m.capturedLength(7)) {
            QString frac = m.captured(7).left(6);
            while (frac.size() < 6)
                frac.append(QLatin1Char('0'));
            micros = frac.toInt();
        }
    }
    const QTime t(h, mi, s, micros / 1000);
    if (!t.isValid())
        return std::nullopt;
    QDateTime dt;
    const QString zona = m.captured(8);
    if (zona.isEmpty()) {
        dt = QDateTime(d, t, Qt::LocalTime);
    } else {
        int offset = 0;
        if (zona.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
            QString z = zona;
            z.remove(QLatin1Char(':'));
            const int sign = z.startsWith(QLatin1Char('-')) ? -1 : 1;
            const int hh = z.mid(1, 2).toInt();
            const int mm = z.size() > 3 ? z.mid(3, 2).toInt() : 0;
            offset = sign * (hh * 3600 + mm * 60);
        }
        dt = QDateTime(d, t, QTimeZone(offset)).toLocalTime();
    }
    if (!dt.isValid())
        return std::nullopt;
    return FechaLocal{dt, micros % 1000};
}

std::optional<FechaLocal> fecha(const Json& o, const char* clave)
{
    const auto t = textoOpt(o, clave);
    if (!t)
        return std::nullopt;
    auto f = parsearFechaIso(*t);
    if (!f)
        throw JsonError(std::string("fecha inválida en \"") + clave + "\"");
    return f;
}

bool tieneClave(const Json& m, const char* clave) { return m.is_object() && m.contains(clave); }

bool esUno(const Json& m, const char* clave)
{
    if (!m.is_object())
        return false;
    auto it = m.find(clave);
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
        return aQString(it->get<std::string>());
    return serializarTexto(*it);
}

} // namespace net
