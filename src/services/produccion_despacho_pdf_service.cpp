/*
 * Fetches the dispatch PDF of a production order through the shared descargarYAbrirPdf, passing it
 * the address, the body key "produccion_id", the id, the file prefix "Despacho_" and the success
 * text.
 */
#include "services/produccion_despacho_pdf_service.h"

#include "services/api_config_service.h"

ProduccionDespachoPdfService::ProduccionDespachoPdfService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
// Takes the base address from the caller instead of from the configuration.
ProduccionDespachoPdfService::ProduccionDespachoPdfService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Resultado<QString>> ProduccionDespachoPdfService::descargarPdfDespacho(QString produccionId)
{
    return descargarYAbrirPdf({.direccion = baseUrl_ + QStringLiteral("produccion/despacho/pdf/"),
                               .clave = QStringLiteral("produccion_id"),
                               .id = std::move(produccionId),
                               .prefijo = QStringLiteral("Despacho_"),
                               .mensajeExito = QStringLiteral("PDF abierto correctamente.")});
}
