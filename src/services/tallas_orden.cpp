#include "services/tallas_orden.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <optional>

namespace {

const std::array<QLatin1String, 11> kSecuencia = {QLatin1String("XXXS"), QLatin1String("XXS"), QLatin1String("XS"),
                                                  QLatin1String("S"),    QLatin1String("M"),   QLatin1String("L"),
                                                  QLatin1String("XL"),   QLatin1String("XXL"), QLatin1String("XXXL"),
                                                  QLatin1String("U"),    QLatin1String("EST")};

std::optional<int> posicion(const QString& normal)
{
    for (int i = 0; i < static_cast<int>(kSecuencia.size()); ++i) {
        if (normal == kSecuencia[static_cast<std::size_t>(i)])
            return i;
    }
    return std::nullopt;
}

// Decimal digits with an optional sign, point and exponent, and nothing else.
std::optional<double> comoNumero(const QString& s)
{
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!re.match(s).hasMatch())
        return std::nullopt;
    // Past the range of a double the conversion answers infinity or 0, which still order
    // sensibly; its "ok" is false then, so it is not consulted.
    return QLocale::c().toDouble(s);
}

} // namespace

int compararTallas(const QString& a, const QString& b)
{
    const QString na = a.toUpper().trimmed();
    const QString nb = b.toUpper().trimmed();
    const auto ia = posicion(na);
    const auto ib = posicion(nb);
    if (ia && ib)
        return *ia - *ib;
    if (ia)
        return -1;
    if (ib)
        return 1;
    const auto xa = comoNumero(na);
    const auto xb = comoNumero(nb);
    if (xa && xb)
        return *xa < *xb ? -1 : (*xb < *xa ? 1 : 0);
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
