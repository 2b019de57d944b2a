#pragma once
#include "models/produccion_detalle_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The header of one production order. Reads the base address at each call; never throws.
class ProduccionDetalleService {
public:
    QCoro::Task<std::optional<ProduccionDetalleModel>> obtenerDetalle(QString produccionId);
};
