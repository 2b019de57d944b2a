#pragma once
#include <QString>
#include <functional>

namespace net {

// The client's only log: one plain line on standard error. Never pass a token, a password or a
// request header here.
void consola(const QString& linea);

// Test hook: while set, lines go to the sink instead of standard error.
void setConsolaSink(std::function<void(const QString&)> sink);

} // namespace net
