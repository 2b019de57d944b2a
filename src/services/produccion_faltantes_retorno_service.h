#pragma once
#include "models/faltante_retorno.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The pieces of an order out at sewing and still to come back, by colour and size.
// A plain object without state; the base address is read at each call.
class ProduccionFaltantesRetornoService {
public:
    // Empty and failed on any failure.
    QCoro::Task<servicios::Listado<FaltanteRetorno>> obtenerFaltantesRetorno(QString produccionId);
};
