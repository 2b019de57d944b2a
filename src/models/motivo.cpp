/*
 * Reads movement reasons and answers, by reason code alone, which reasons a movement kind offers,
 * which name no responsible and which prefill the quantity matrix.
 */
#include "models/motivo.h"

#include "models/tipo_movimiento.h"

#include <QStringList>

using namespace net;

Motivo Motivo::fromJson(const Json& j)
{
    objeto(j, "motivo");
    return Motivo{texto(j, "id"), texto(j, "descripcion")};
}

bool Motivo::ofrecidoPara(const QString& codigo, const QString& tipo)
{
    // Built once, on the first call; "0008" with kind INTERNO gives false, and with any kind other
    // than the two gives true.
    static const QStringList internos{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"),
                                      QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006"),
                                      QStringLiteral("0007")};
    static const QStringList externos{QStringLiteral("0008"), QStringLiteral("0009")};
    if (tipo == TipoMovimiento::interno)
        return internos.contains(codigo);
    if (tipo == TipoMovimiento::externo)
        return externos.contains(codigo);
    return true;
}

bool Motivo::sinResponsable(const QString& codigo)
{
    return codigo == QLatin1String("0005") || codigo == QLatin1String("0006") || codigo == QLatin1String("0007");
}

Motivo::Prellenado Motivo::prellenadoDe(const QString& codigo)
{
    // Only "0001" and "0002" prefill; "0003", for one, gives Ninguno.
    if (codigo == QLatin1String("0001"))
        return Prellenado::FaltantesCostura;
    if (codigo == QLatin1String("0002"))
        return Prellenado::FaltantesRetorno;
    return Prellenado::Ninguno;
}
