/*
 * Four calls on a production order's movements. The history is asked for by order id, the detail
 * and the annulment by movement id, and a registration sends the caller's body as it stands. Every
 * call builds its address from the base copied when the object was made.
 */
#include "services/produccion_movimientos_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

// The calls build their address and body before returning the task: nothing of the object is
// read after that, so the screen that owns it may be gone when the reply comes.

ProduccionMovimientosService::ProduccionMovimientosService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

QCoro::Task<servicios::Listado<MovimientoResumen>> ProduccionMovimientosService::listarMovimientos(QString produccionId)
{
    return servicios::listar<MovimientoResumen>(baseUrl_ + QStringLiteral("produccion/movimientos/listado/"),
                                                servicios::cuerpoCon("produccion_id", produccionId),
                                                QStringLiteral("Error listar movimientos: "));
}

// The detail is asked for by "movimiento_id" rather than by the order id.
QCoro::Task<servicios::Listado<MovimientoDetalleItem>>
ProduccionMovimientosService::obtenerDetalleMovimiento(QString movimientoId)
{
    return servicios::listar<MovimientoDetalleItem>(baseUrl_ + QStringLiteral("produccion/movimientos/detalle/"),
                                                    servicios::cuerpoCon("movimiento_id", movimientoId),
                                                    QStringLiteral("Error detalle movimiento: "));
}

QCoro::Task<servicios::Respuesta> ProduccionMovimientosService::anularMovimiento(QString movimientoId)
{
    // Annulment takes status 200 only, while registration also takes 201; both pass the same two
    // error prefixes.
    return servicios::accion(baseUrl_ + QStringLiteral("produccion/movimiento/anular/"),
                             servicios::cuerpoCon("movimiento_id", movimientoId),
                             {.acepta201 = false,
                              .prefijoServidor = QStringLiteral("Error servidor: "),
                              .prefijoFallo = QStringLiteral("Error conexión: ")});
}

QCoro::Task<servicios::Respuesta> ProduccionMovimientosService::registrarMovimiento(Json cuerpo)
{
    // The body is moved in unchanged and no "produccion_id" is added here, so every field must
    // already be in it.
    return servicios::accion(baseUrl_ + QStringLiteral("produccion/movimientos/registrar/"), std::move(cuerpo),
                             {.acepta201 = true,
                              .prefijoServidor = QStringLiteral("Error servidor: "),
                              .prefijoFallo = QStringLiteral("Error conexión: ")});
}
