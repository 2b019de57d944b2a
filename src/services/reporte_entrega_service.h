#pragma once
#include "models/reporte_entrega_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>

// The delivery and audit reports. A plain object without state; the base address is read at
// each call.
class ReporteEntregaService {
public:
    // GET "reportes/entrega-auditoria/": every report the back end returns; empty and failed on any failure.
    QCoro::Task<servicios::Listado<ReporteEntregaModel>> obtenerReportes();
};
