/*
 * Prints one log line to standard error as UTF-8 and flushes after each line.
 */
#include "net/consola.h"

#include <cstdio>

namespace net {

void consola(const QString& linea)
{
    const QByteArray bytes = linea.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

} // namespace net
