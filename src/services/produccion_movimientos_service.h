#pragma once
#include "models/movimiento_detalle_item.h"
#include "models/movimiento_resumen.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The movements of a production order: history, detail, annulment and registration. A plain
// object that a screen makes; it copies the base address when made. No call ever throws.
class ProduccionMovimientosService {
public:
    ProduccionMovimientosService();

    QCoro::Task<servicios::Listado<MovimientoResumen>> listarMovimientos(QString produccionId);
    QCoro::Task<servicios::Listado<MovimientoDetalleItem>> obtenerDetalleMovimiento(QString movimientoId);
    // A success only when the reply says "resultado" 1; only status 200 is accepted.
    QCoro::Task<servicios::Respuesta> anularMovimiento(QString movimientoId);
    // Sends the form's body as it stands; a ResultadoAccion, status 200 or 201 accepted.
    QCoro::Task<servicios::Respuesta> registrarMovimiento(Json cuerpo);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
