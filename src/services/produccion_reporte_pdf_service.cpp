/*
 * Fetches the production report PDF through descargarYAbrirPdf, with the body key "produccion_id",
 * the file prefix "Produccion_" and the text "PDF generado correctamente." on success.
 */
#include "services/produccion_reporte_pdf_service.h"

#include "services/api_config_service.h"

ProduccionReportePdfService::ProduccionReportePdfService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
// Takes the base address from the caller instead of from the configuration.
ProduccionReportePdfService::ProduccionReportePdfService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Resultado<QString>> ProduccionReportePdfService::descargarReportePdf(QString produccionId)
{
    return descargarYAbrirPdf({.direccion = baseUrl_ + QStringLiteral("produccion/reporte/pdf/"),
                               .clave = QStringLiteral("produccion_id"),
                               .id = std::move(produccionId),
                               .prefijo = QStringLiteral("Produccion_"),
                               .mensajeExito = QStringLiteral("PDF generado correctamente.")});
}
