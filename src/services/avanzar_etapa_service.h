#pragma once
#include "models/avanzar_etapa_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Finishes the current stage of a production order (the back end decides which). Reads the base
// address at each call; never throws.
class ProduccionEtapaService {
public:
    QCoro::Task<std::optional<AvanzarEtapaResponse>> avanzarEtapa(QString produccionId);
};
