#pragma once
#include "services/resultado.h"
#include "models/color_model.h"
#include "net/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The colours of the catalogue. One shared instance; no call ever throws.
class ColoresService {
public:
    static ColoresService& instance();

    // The colours in a state ("AC" or "DE"); empty on any failure.
    QCoro::Task<servicios::Listado<ColorPrenda>> getColores(QString estado);
    // The back end's reply, or {"error": true, "mensaje"}.
    QCoro::Task<servicios::Respuesta> registrarColor(QString descripcion);

private:
    ColoresService() = default;
};
