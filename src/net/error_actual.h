#pragma once
// The text of the exception being handled, for the console lines of catch-all handlers.
#include <QString>
#include <exception>

namespace net {

// Call only inside a catch block.
inline QString textoDeErrorActual()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("excepción desconocida");
    }
}

} // namespace net
