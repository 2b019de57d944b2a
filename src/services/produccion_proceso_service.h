#pragma once
#include "models/produccion_progreso_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The stage route of one production order. Reads the base address at each call; never throws.
class ProduccionProcesoService {
public:
    // The route in the back end's order; empty and failed on any failure.
    QCoro::Task<servicios::Listado<ProduccionProgresoDetalle>> obtenerSecuenciaEtapas(QString produccionId);
    // etapas: one {"etapa_id", "orden", "fecha_programado"} per planned stage. A success only when the reply says
    // "resultado" 1.
    QCoro::Task<servicios::Respuesta> registrarProceso(Json etapas, QString produccionId);
};
