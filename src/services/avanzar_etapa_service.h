#pragma once
#include "models/avanzar_etapa_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// Finishes the current stage of a production order (the back end decides which). Reads the base
// address at each call; never throws.
class ProduccionEtapaService {
public:
    QCoro::Task<servicios::Resultado<AvanzarEtapaResponse>> avanzarEtapa(QString produccionId);
};
