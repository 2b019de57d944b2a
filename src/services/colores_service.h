#pragma once
#include "models/color_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The colours of the catalogue. One shared instance; no call ever throws.
class ColoresService {
public:
    static ColoresService& instance();

    // The colours in a state ("AC" or "DE"); empty and failed on any failure.
    QCoro::Task<servicios::Listado<ColorPrenda>> getColores(QString estado);
    // A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarColor(QString descripcion);

private:
    ColoresService() = default;
};
