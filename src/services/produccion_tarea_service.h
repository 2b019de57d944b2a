#pragma once
#include "models/agenda_tarea_model.h"
#include "models/produccion_tarea_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class ApiConfigService;

// Notes and tasks of the production orders. A plain object that a screen makes; it keeps the
// shared address holder and reads the base address at each call. No call ever throws.
class ProduccionTareaService {
public:
    ProduccionTareaService();

    // mes 1 to 12. Empty and failed on any failure.
    QCoro::Task<servicios::Listado<AgendaTareaModel>> obtenerAgendaTareas(int mes, int anio);
    QCoro::Task<servicios::Listado<ProduccionTareaModel>> obtenerTareas(QString produccionId);
    // A success only when the reply says "resultado" 1; status 200 or 201 accepted. titulo is sent as given (the caller
    // trims).
    QCoro::Task<servicios::Respuesta> registrarTarea(QString produccionId, QString titulo,
                                                     std::optional<QString> notaAdicional, int prioridad,
                                                     std::optional<QDate> fechaVencimiento);
    // A success only when the reply says "resultado" 1; only status 200 is accepted.
    QCoro::Task<servicios::Respuesta> completarTarea(QString tareaId);

private:
    ApiConfigService* config_;
};
