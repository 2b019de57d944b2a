/*
 * Fetches a movement's PDF through descargarYAbrirPdf. Unlike the order PDFs, the body key is
 * "movimiento_id", and the success text is "PDF generado correctamente.".
 */
#include "services/produccion_movimientos_pdf_service.h"

#include "services/api_config_service.h"

// The base address is copied here, so a later change of configuration is not seen by this object.
ProduccionMovimientosPdfService::ProduccionMovimientosPdfService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

QCoro::Task<servicios::Resultado<QString>> ProduccionMovimientosPdfService::descargarPdfMovimiento(QString movimientoId)
{
    return descargarYAbrirPdf({.direccion = baseUrl_ + QStringLiteral("produccion/movimientos/pdf/"),
                               .clave = QStringLiteral("movimiento_id"),
                               .id = std::move(movimientoId),
                               .prefijo = QStringLiteral("Movimiento_"),
                               .mensajeExito = QStringLiteral("PDF generado correctamente.")});
}
