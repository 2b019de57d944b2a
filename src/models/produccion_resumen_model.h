#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// The counters of one production order, 0 when not sent.
struct ProduccionResumen {
    qint64 totalPedido = 0;
    qint64 totalCorte = 0;
    qint64 totalDespacho = 0;
    qint64 entregado = 0;
    qint64 recibido = 0;
    qint64 merma = 0;
    qint64 costurerosAsignados = 0;
    qint64 totalExtSalida = 0;
    qint64 totalExtRetorno = 0;

    // Throws net::JsonError on a value that is not a JSON integer (2.0 included).
    static ProduccionResumen fromJson(const Json& j);
};
