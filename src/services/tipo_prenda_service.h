#pragma once
#include "models/tipo_prenda_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The garment types of the catalogue. One shared instance; no call ever throws.
class TipoPrendaService {
public:
    static TipoPrendaService& instance();

    // The garment types in a state ("AC" or "DE"); empty and failed on any failure.
    QCoro::Task<servicios::Listado<TipoPrenda>> getTipoPrendas(QString estado);
    // A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarTipoPrenda(QString descripcion);

private:
    TipoPrendaService() = default;
};
