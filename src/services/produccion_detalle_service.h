#pragma once
#include "models/produccion_detalle_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// The header of one production order. Reads the base address at each call; never throws.
class ProduccionDetalleService {
public:
    QCoro::Task<servicios::Resultado<ProduccionDetalleModel>> obtenerDetalle(QString produccionId);
};
