#pragma once
#include "models/produccion_resumen_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// The counters of one production order. Reads the base address at each call; never throws.
class ProduccionResumenService {
public:
    // The first element of the reply list; a failure for any other shape (an empty list too).
    QCoro::Task<servicios::Resultado<ProduccionResumen>> obtenerResumen(QString produccionId);
};
