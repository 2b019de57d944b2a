#pragma once
#include "services/resultado.h"
#include "models/tipo_prenda_model.h"
#include "net/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The garment types of the catalogue. One shared instance; no call ever throws.
class TipoPrendaService {
public:
    static TipoPrendaService& instance();

    // The garment types in a state ("AC" or "DE"); empty on any failure.
    QCoro::Task<servicios::Listado<TipoPrenda>> getTipoPrendas(QString estado);
    // The back end's reply, or {"error": true, "mensaje"}.
    QCoro::Task<servicios::Respuesta> registrarTipoPrenda(QString descripcion);

private:
    TipoPrendaService() = default;
};
