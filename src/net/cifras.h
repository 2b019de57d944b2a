#pragma once
// Differences of the back end's 64-bit figures (sums go through ui::SumaEntera). A result that does not fit is no
// figure at all: the caller shows what it shows for a missing one.
#include <QtGlobal>
#include <optional>

namespace net {

inline std::optional<qint64> restar(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

} // namespace net
