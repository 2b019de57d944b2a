/*
 * Downloads the cutting-sheet PDF of a production order and opens it through the shared PDF
 * procedure.
 */
#include "services/produccion_corte_pdf_service.h"

#include "services/api_config_service.h"

ProduccionCortePdfService::ProduccionCortePdfService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
// Uses the given base address instead of the configured one.
ProduccionCortePdfService::ProduccionCortePdfService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Resultado<QString>> ProduccionCortePdfService::descargarPdfCorte(QString produccionId)
{
    // Saved as Corte_<safe id>.pdf, or with a _1, _2… suffix while that name is held open.
    return descargarYAbrirPdf({.direccion = baseUrl_ + QStringLiteral("produccion/corte/pdf/"),
                               .clave = QStringLiteral("produccion_id"),
                               .id = std::move(produccionId),
                               .prefijo = QStringLiteral("Corte_"),
                               .mensajeExito = QStringLiteral("PDF abierto correctamente.")});
}
