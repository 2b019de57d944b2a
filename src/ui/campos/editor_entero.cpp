/*
 * Reads the text of a quantity field as a signed 64-bit whole number, or gives no value for blanks
 * only, a lone sign, any non-digit or a value out of range; SumaEntera::valor clamps its wide
 * running sum to the 64-bit bounds when read.
 */
#include "ui/campos/editor_entero.h"

#include <limits>

namespace ui {

std::optional<qint64> leerEntero(QStringView texto)
{
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negativo = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negativo = t[0] == u'-';
        i = 1;
    }
    if (i == t.size())
        return std::nullopt;
    // Accumulate towards the negative side, which holds one value more than the positive one.
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    qint64 acumulado = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digito = c - u'0';
        // Refuses the digit before multiplying would pass the minimum: with acumulado at
        // -922337203685477580, digit 8 gives exactly the minimum and is kept, while digit 9 fails.
        if (acumulado < (minimo + digito) / 10)
            return std::nullopt;
        acumulado = acumulado * 10 - digito;
    }
    if (negativo)
        return acumulado;
    // The minimum has no positive counterpart, so "9223372036854775808" is no number while
    // "-9223372036854775808" is.
    if (acumulado == minimo)
        return std::nullopt;
    return -acumulado;
}

qint64 SumaEntera::valor() const
{
    if (suma_ > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (suma_ < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(suma_);
}

} // namespace ui
