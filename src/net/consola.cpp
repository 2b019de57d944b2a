#include "net/consola.h"

#include <cstdio>

namespace net {
namespace {
std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> s;
    return s;
}
} // namespace

void consola(const QString& linea)
{
    if (sink()) {
        sink()(linea);
        return;
    }
    const QByteArray bytes = linea.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void setConsolaSink(std::function<void(const QString&)> s) { sink() = std::move(s); }

} // namespace net
