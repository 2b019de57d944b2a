#pragma once
// Sums and differences of the back end's 64-bit figures. A result that does not fit is no
// figure at all: the caller shows what it shows for a missing one.
#include <QtGlobal>
#include <optional>

namespace net {

inline std::optional<qint64> sumar(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

inline std::optional<qint64> restar(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

} // namespace net
