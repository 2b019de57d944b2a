#pragma once
// Date texts: the stored local date-time of the records and the two display forms.
#include "net/json.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace net {

// The fields of an ISO-8601 text as written, checked (a real day, a real time), not converted.
struct PartesFecha {
    QDate dia;
    int hora = 0, minuto = 0, segundo = 0, micros = 0;
    bool conZona = false;
    int desfase = 0; // seconds east of UTC when conZona
};
std::optional<PartesFecha> leerPartesIso(QStringView texto);

// "yyyy-MM-dd HH:mm:ss.zzz", three more digits when the microseconds are not zero, no zone.
// QDateTime keeps milliseconds only, so the microseconds travel beside it.
QString textoFechaLocal(const FechaLocal& f);

// Parses a text made by textoFechaLocal (or any ISO-8601 text) back to local time.
std::optional<QDateTime> leerFechaLocal(const QString& texto);

// A local-date field of a record. Absent or null gives nullopt; an empty text gives nullopt when
// vacioEsNada, otherwise it fails like any text that does not parse. A value that is not a
// string, or a text that does not parse, throws JsonError.
std::optional<QString> fechaLocal(const Json& o, const char* clave, bool vacioEsNada = true);

// The registration date of the detail records: the ISO text in local time as
// "dd/MM/yyyy h:mm AM" with English (United States) markers; "" stays ""; a text that does not
// parse is kept unchanged.
QString fechaRegistroTexto(const QString& iso);
// The same, read from a record's key: absent or null is ""; a value that is not a string throws.
QString fechaRegistro(const Json& o, const char* clave);

// The es_ES "dd MMMM yyyy" display (07 marzo 2025).
QString fechaLarga(const QDate& fecha);
QString fechaLarga(const QDateTime& fecha);

} // namespace net
