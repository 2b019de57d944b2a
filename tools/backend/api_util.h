#pragma once
// Shared pieces of the request handlers: guarded body readers that turn a missing key or a
// wrong type into a 400 reply, date texts, and the replies every handler gives.
#include "backend/api.h"

#include <stdexcept>

namespace backend {

// A request the back end cannot act on: answered with this status and {"resultado": 0, "mensaje"}.
class Rechazo : public std::runtime_error {
public:
    Rechazo(int status, const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), status_(status), mensaje_(mensaje)
    {}
    int status() const { return status_; }
    const QString& mensaje() const { return mensaje_; }

private:
    int status_;
    QString mensaje_;
};

[[noreturn]] inline void invalida(const QString& mensaje) { throw Rechazo(400, mensaje); }

std::string s(const QString& t);
QString q(const std::string& t);

// Body readers. Required keys must be present with the right JSON type; optional ones may be
// absent or null.
QString texto(const Json& o, const char* clave);
QString textoOpcional(const Json& o, const char* clave, const QString& siFalta = QString());
qint64 entero(const Json& o, const char* clave);
const Json& lista(const Json& o, const char* clave);
QDate fecha(const Json& o, const char* clave);
std::optional<QDate> fechaOpcional(const Json& o, const char* clave);
const Json& objeto(const Json& j, const char* que);

// Dates as the back end writes them: days as "yyyy-MM-dd", moments in UTC with "Z".
Json isoFecha(const QDate& d);
Json isoMomento(const QDateTime& t);
Json isoMomento(const std::optional<QDateTime>& t);

Respuesta exito(const QString& mensaje, Json extra = Json::object(), int status = 200);
// A refusal of a well-formed request: status 200 with "resultado" 0, as the client expects.
Respuesta negado(const QString& mensaje);

void exigirPrivilegio(const Contexto& c);
Taller& taller(Contexto& c);
// The order named by the body's "produccion_id" (400 when unknown).
Produccion& produccionDe(Contexto& c);
// Closed orders take no more changes.
void exigirAbierta(const Produccion& p);

// Document lines sent as "json_data" / "json_detalle": "item", "color_id", "talla_id",
// "cantidad", checked against the workshop's catalogue.
QList<Linea> leerLineas(const Taller& t, const Json& lineas);

void rutasSesion(Api& api);
void rutasMaestros(Api& api);
void rutasProduccion(Api& api);
void rutasDocumentos(Api& api);
void rutasMovimientos(Api& api);
void rutasAgenda(Api& api);

} // namespace backend
