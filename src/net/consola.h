#pragma once
#include <QString>

namespace net {

// The client's only log: one plain line on standard error. Never pass a token, a password or a
// request header here.
void consola(const QString& linea);

} // namespace net
