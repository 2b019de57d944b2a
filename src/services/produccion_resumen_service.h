#pragma once
#include "models/produccion_resumen_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The counters of one production order. Reads the base address at each call; never throws.
class ProduccionResumenService {
public:
    // The first element of the reply list; none for any other shape or failure.
    QCoro::Task<std::optional<ProduccionResumen>> obtenerResumen(QString produccionId);
};
