#pragma once
#include "models/talla_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The sizes of the catalogue. One shared instance; no call ever throws.
class TallasService {
public:
    static TallasService& instance();

    // The sizes in a state ("AC" or "DE"); empty and failed on any failure.
    QCoro::Task<servicios::Listado<Talla>> getTallas(QString estado);
    // Sends the description upper-cased. A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarTalla(QString descripcion);

private:
    TallasService() = default;
};
