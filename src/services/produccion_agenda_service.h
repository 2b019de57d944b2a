#pragma once
#include "models/agenda_api_response.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>

// The production stages scheduled in one month. A plain object without state; the base
// address is read at each call.
class ProduccionAgendaService {
public:
    // mes 1 to 12. Empty and failed on any failure.
    QCoro::Task<servicios::Listado<AgendaApiResponse>> obtenerAgenda(int mes, int anio);
};
