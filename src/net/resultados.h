#pragma once
// The two result maps that state-changing calls answer, and the offline texts shared by every
// service.
#include "net/json.h"

#include <QString>
#include <exception>

namespace net {

// Offline text of the state-changing calls, the login and the sign-up.
inline const QString kOfflineTexto =
    QStringLiteral("Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
// Offline text of the PDF downloads.
inline const QString kOfflinePdf = QStringLiteral("Sin conexión a internet.");

// {"resultado": resultado, "mensaje": mensaje}
Json resultadoAccion(int resultado, const QString& mensaje);
// {"error": true, "mensaje": mensaje}
Json resultadoError(const QString& mensaje);

// The text form of a caught error, for messages and console lines.
QString textoDeError(const std::exception& e);

} // namespace net
