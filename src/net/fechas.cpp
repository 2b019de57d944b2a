#include "net/fechas.h"

#include <QLocale>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace net {

namespace {

constexpr qint64 kDia = 86400;
constexpr qint64 kEpoca = 2440588; // Julian day of 1970-01-01

qint64 divAbajo(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The local offset over a whole local day, when it is one offset (no transition that day), so
// that a date of that day needs no C-library conversion. Learnt once per day and per TZ.
class DiasSinCambio {
public:
    std::optional<int> desfase(qint64 diaJuliano)
    {
        revisarZona();
        if (auto it = dias_.find(diaJuliano); it != dias_.end())
            return it->second;
        if (dias_.size() > 20000)
            dias_.clear();
        // Instants far enough either side to cover the local day for any offset up to 15 hours.
        const qint64 desde = ((diaJuliano - kEpoca) * kDia - 15 * 3600) * 1000;
        const qint64 hasta = ((diaJuliano + 1 - kEpoca) * kDia + 15 * 3600) * 1000;
        const int a = QDateTime::fromMSecsSinceEpoch(desde, Qt::LocalTime).offsetFromUtc();
        const int b = QDateTime::fromMSecsSinceEpoch(hasta, Qt::LocalTime).offsetFromUtc();
        std::optional<int> r;
        if (a == b)
            r = a;
        dias_.emplace(diaJuliano, r);
        return r;
    }

private:
    void revisarZona()
    {
        const char* tz = std::getenv("TZ");
        const std::string actual = tz ? tz : "\x01";
        if (actual != zona_) {
            zona_ = actual;
            dias_.clear();
        }
    }
    std::string zona_;
    std::unordered_map<qint64, std::optional<int>> dias_;
};

void cifras(QChar*& out, int v, int n)
{
    for (int k = n - 1; k >= 0; --k) {
        out[k] = QLatin1Char(static_cast<char>('0' + v % 10));
        v /= 10;
    }
    out += n;
}

QString textoDe(const QDate& d, int h, int mi, int s, int micros)
{
    const int extra = micros % 1000;
    QString t(extra ? 26 : 23, Qt::Uninitialized);
    QChar* o = t.data();
    cifras(o, d.year(), 4);
    *o++ = QLatin1Char('-');
    cifras(o, d.month(), 2);
    *o++ = QLatin1Char('-');
    cifras(o, d.day(), 2);
    *o++ = QLatin1Char(' ');
    cifras(o, h, 2);
    *o++ = QLatin1Char(':');
    cifras(o, mi, 2);
    *o++ = QLatin1Char(':');
    cifras(o, s, 2);
    *o++ = QLatin1Char('.');
    cifras(o, micros / 1000, 3);
    if (extra)
        cifras(o, extra, 3);
    return t;
}

// The stored local text of an ISO text without a QDateTime, on days with one local offset;
// nullopt sends the caller to the full conversion.
std::optional<QString> textoLocalRapido(const PartesFecha& p)
{
    if (p.dia.year() < 1 || p.dia.year() > 9999)
        return std::nullopt;
    thread_local DiasSinCambio dias;
    if (!p.conZona) {
        if (!dias.desfase(p.dia.toJulianDay()))
            return std::nullopt;
        return textoDe(p.dia, p.hora, p.minuto, p.segundo, p.micros);
    }
    const qint64 utc = (p.dia.toJulianDay() - kEpoca) * kDia + p.hora * 3600 + p.minuto * 60 + p.segundo - p.desfase;
    const auto primero = dias.desfase(divAbajo(utc, kDia) + kEpoca);
    if (!primero)
        return std::nullopt;
    const qint64 local = utc + *primero;
    const qint64 diaLocal = divAbajo(local, kDia);
    // The local day must itself keep that one offset.
    if (dias.desfase(diaLocal + kEpoca) != primero)
        return std::nullopt;
    const QDate d = QDate::fromJulianDay(diaLocal + kEpoca);
    if (d.year() < 1 || d.year() > 9999)
        return std::nullopt;
    const int seg = static_cast<int>(local - diaLocal * kDia);
    return textoDe(d, seg / 3600, seg / 60 % 60, seg % 60, p.micros);
}

} // namespace

QString textoFechaLocal(const FechaLocal& f)
{
    const QDate d = f.fecha.date();
    const QTime t = f.fecha.time();
    // Built by hand: the pattern letters do not pad years below 1000 the same on every version.
    QString s = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), t.hour(),
                                  t.minute(), t.second(), t.msec());
    if (f.microsExtra != 0)
        s += QString::asprintf("%03d", f.microsExtra);
    return s;
}

std::optional<QDateTime> leerFechaLocal(const QString& texto)
{
    const auto f = parsearFechaIso(texto);
    if (!f)
        return std::nullopt;
    return f->fecha;
}

std::optional<QString> fechaLocal(const Json& o, const char* clave, bool vacioEsNada)
{
    const auto t = textoOpt(o, clave);
    if (!t)
        return std::nullopt;
    if (t->isEmpty() && vacioEsNada)
        return std::nullopt;
    const auto partes = leerPartesIso(*t);
    if (partes)
        if (auto rapido = textoLocalRapido(*partes))
            return rapido;
    const auto f = partes ? parsearFechaIso(*t) : std::nullopt;
    if (!f)
        throw JsonError(std::string("fecha inválida en \"") + clave + "\"");
    return textoFechaLocal(*f);
}

QString fechaRegistroTexto(const QString& iso)
{
    if (iso.isEmpty())
        return iso;
    const auto f = parsearFechaIso(iso);
    if (!f)
        return iso;
    // "AP" is Qt's upper-case AM/PM marker; the hour is then 1 to 12.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(f->fecha, QStringLiteral("dd/MM/yyyy h:mm AP"));
}

QString fechaRegistro(const Json& o, const char* clave) { return fechaRegistroTexto(texto(o, clave)); }

QString fechaLarga(const QDate& fecha)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(fecha, QStringLiteral("dd MMMM yyyy"));
}

QString fechaLarga(const QDateTime& fecha) { return fechaLarga(fecha.date()); }

} // namespace net
