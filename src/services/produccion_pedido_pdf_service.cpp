/*
 * Fetches the order document's PDF through descargarYAbrirPdf, with the body key "produccion_id",
 * the file prefix "Pedido_" and the text "PDF abierto correctamente." on success.
 */
#include "services/produccion_pedido_pdf_service.h"

#include "services/api_config_service.h"

ProduccionPedidoPdfService::ProduccionPedidoPdfService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
// Takes the base address from the caller instead of from the configuration.
ProduccionPedidoPdfService::ProduccionPedidoPdfService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Resultado<QString>> ProduccionPedidoPdfService::descargarPdfPedido(QString produccionId)
{
    return descargarYAbrirPdf({.direccion = baseUrl_ + QStringLiteral("produccion/pedido/pdf/"),
                               .clave = QStringLiteral("produccion_id"),
                               .id = std::move(produccionId),
                               .prefijo = QStringLiteral("Pedido_"),
                               .mensajeExito = QStringLiteral("PDF abierto correctamente.")});
}
