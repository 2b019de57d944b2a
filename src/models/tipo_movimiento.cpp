/*
 * Decides which movements a history lists by their letter code, and whether a movement can be
 * annulled, by comparing against the header's shared constants.
 */
#include "models/tipo_movimiento.h"

#include <QStringList>

namespace TipoMovimiento {

bool muestraLetra(const QString& tipo, const QString& ingSal)
{
    static const QStringList internas{QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("P"),
                                      QStringLiteral("M"), QStringLiteral("E")};
    static const QStringList externas{QStringLiteral("X"), QStringLiteral("R")};
    if (tipo == interno)
        return internas.contains(ingSal);
    if (tipo == externo)
        return externas.contains(ingSal);
    return true;
}

bool puedeAnularse(const QString& estadoMovimiento, const QString& estadoProduccion)
{
    // Both comparisons are exact and case-sensitive, so "ac" or "vigente" never qualify.
    return estadoMovimiento == estadoActivo && estadoProduccion == QLatin1String("Vigente");
}

} // namespace TipoMovimiento
