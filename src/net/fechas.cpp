#include "net/fechas.h"

#include <QLocale>

namespace net {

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
    const auto f = parsearFechaIso(*t);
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
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(f->fecha, QStringLiteral("dd/MM/yyyy h:mm AP"));
}

QString fechaRegistro(const Json& o, const char* clave) { return fechaRegistroTexto(texto(o, clave)); }

QString fechaLarga(const QDate& fecha)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(fecha, QStringLiteral("dd MMMM yyyy"));
}

QString fechaLarga(const QDateTime& fecha) { return fechaLarga(fecha.date()); }

} // namespace net
