#pragma once
// The one answer of every back-end call: whether it did what was asked, the message to show and
// the data. Which reply key means success, and which texts stand for offline, refused and failed
// calls, is each call's own business and stays inside its service.
#include "net/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace servicios {

template <typename T> struct Resultado {
    bool exito = false;
    // The back end's message (or the client's own for offline, refused and failed calls); none
    // when the reply held none, so that the screen shows its own text.
    std::optional<QString> mensaje;
    // The reply of a write call, the record of a read, the records of a listing, the saved file
    // of a download; left as constructed after a failure.
    T datos{};

    QString mensajeO(const QString& siFalta = QString()) const { return mensaje.value_or(siFalta); }
    // The data of a success; none after a failure.
    std::optional<T> datosSiExito() && { return exito ? std::optional<T>(std::move(datos)) : std::nullopt; }
};

// A write call's answer: the back end's reply as data.
using Respuesta = Resultado<Json>;
// A listing: a failure (offline, refused status, unreadable reply) tells itself from an empty
// answer by exito.
template <typename T> using Listado = Resultado<QList<T>>;

// A read that answers data and no message of its own: the screen shows its own texts.
template <typename T> Resultado<T> logrado(T datos) { return {true, std::nullopt, std::move(datos)}; }
template <typename T> Resultado<T> fallido() { return {}; }
template <typename T> Listado<T> listado(QList<T> filas) { return logrado(std::move(filas)); }
template <typename T> Listado<T> listadoFallido() { return fallido<QList<T>>(); }

// The display text of a reply map's "mensaje": a string as it is, any other value as its JSON
// text; none when absent or null.
std::optional<QString> mensajeDe(const Json& mapa);
// A result map read under the call's success rule; the map is the data on success only.
Respuesta respuestaDe(Json mapa, bool exito);
// The calls that answer the reply or {"error": true, "mensaje"}: any map without "error" true
// is a success.
Respuesta desdeRegistro(Json mapa);
// The calls that answer the reply or {"resultado": 0, "mensaje"}: success is "resultado" 1.
Respuesta desdeAccion(Json mapa);

} // namespace servicios
