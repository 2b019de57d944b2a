#pragma once
#include "models/faltante_costura.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The pieces of an order's cut still to be sent to sewing, by colour and size.
// A plain object without state; the base address is read at each call.
class ProduccionFaltantesService {
public:
    // Empty and failed on any failure.
    QCoro::Task<servicios::Listado<FaltanteCostura>> obtenerFaltantes(QString produccionId);
};
