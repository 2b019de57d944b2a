#pragma once
#include "services/accion_etapa.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// Moves the programmed date of one stage. A plain object that keeps the base address it was made
// with; no call ever throws.
class ProduccionFechasService : public AccionEtapa {
public:
    using AccionEtapa::AccionEtapa;

    // A success only when the reply says "resultado" 1; only status 200 is accepted.
    QCoro::Task<servicios::Respuesta> actualizarFechaEtapa(QString nuevaFecha, qint64 orden, QString produccionId);
};
