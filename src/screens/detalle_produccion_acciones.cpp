// The detail's actions that hold a busy flag or re-date a stage: the report PDF, finishing the
// current stage and moving a stage's programmed date. Every catch path clears the flag it set.
#include "screens/detalle_produccion_screen.h"

#include "net/consola.h"
#include "net/json.h"
#include "platform/plataforma.h"
#include "screens/etapas_timeline.h"
#include "services/api_config_service.h"
#include "services/produccion_fechas_service.h"
#include "services/produccion_reporte_pdf_service.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/notification_service.h"

// A click while the PDF is being generated returns without any notice. The header shows the busy
// state through `_setGenerandoPdf`.
QCoro::Task<void> DetalleProduccionScreen::_descargarReportePdf()
{
    QPointer self(this);
    try {
        if (generandoPdf_)
            co_return;
        _setGenerandoPdf(true);
        NotificationService::instance().showInfo(this, QStringLiteral("Generando PDF..."));
        ProduccionReportePdfService servicio(ApiConfigService::instance().baseUrl());
        const auto r = co_await servicio.descargarReportePdf(produccionId());
        // If the screen was destroyed during the download, the coroutine ends without touching the
        // flag or showing toasts.
        if (!self)
            co_return;
        _setGenerandoPdf(false);
        if (r.exito)
            NotificationService::instance().showSuccess(this, r.mensajeO());
        else
            NotificationService::instance().showError(this, r.mensajeO());
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error generando PDF: ") + QString::fromUtf8(e.what()));
        if (self)
            _setGenerandoPdf(false);
    }
}

// While `avanzando_` is set, further requests to finish the stage are ignored.
QCoro::Task<void> DetalleProduccionScreen::_procesarAvanceEtapa()
{
    QPointer self(this);
    try {
        if (avanzando_)
            co_return;
        _setAvanzando(true);
        const auto r = co_await etapaService_.avanzarEtapa(produccionId());
        if (!self)
            co_return;
        _setAvanzando(false);
        auto& toasts = NotificationService::instance();
        const QString& falta = r.datos.falta;
        // A failed request is reported as a connection error whatever `falta` holds. Only "nada"
        // means the stage was completed, and only then is the whole detail reloaded. "corte" and
        // "despacho" name the quantities that are still missing.
        if (!r.exito) {
            toasts.showError(this, QStringLiteral("Error de conexión"));
        } else if (falta == QLatin1String("nada")) {
            toasts.showSuccess(this, QStringLiteral("¡Etapa completada correctamente!"));
            _cargarDatosCompletos();
        } else if (falta == QLatin1String("corte")) {
            toasts.showWarning(this, QStringLiteral("Falta registrar cantidades de Corte."));
        } else if (falta == QLatin1String("despacho")) {
            toasts.showWarning(this, QStringLiteral("Falta registrar cantidades de Despacho."));
        } else {
            toasts.showInfo(this, QStringLiteral("Respuesta desconocida: ") + falta);
        }
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error avanzando etapa: ") + QString::fromUtf8(e.what()));
        if (self)
            _setAvanzando(false);
    }
}

// The stage is taken by value, so the coroutine frame keeps its own copy across both awaits.
QCoro::Task<void> DetalleProduccionScreen::_updateDate(ProduccionProgresoDetalle etapa)
{
    QPointer self(this);
    try {
        // Without an `orden` the service cannot be told which stage to re-date, so no calendar
        // opens.
        if (!etapa.orden)
            co_return;
        const QDate primero(2025, 1, 1);
        const QDate ultimo(2030, 1, 1);
        // An unreadable or empty programmed date opens the calendar on today's date from the
        // platform clock.
        QDate inicial = fechaDeTexto(etapa.fechaProgramado);
        if (!inicial.isValid())
            inicial = plataforma::Plataforma::clock().ahora().date();
        // A date outside the range opens the calendar on the nearest end.
        inicial = qBound(primero, inicial, ultimo);
        const auto elegida =
            co_await ui::dialogoFecha(this, QStringLiteral("Actualizar fecha"), primero, ultimo, inicial);
        // A dismissed calendar yields no date and leaves everything unchanged.
        if (!self || !elegida)
            co_return;
        // Builds a year-month-day string with zero-padded month and day. For example, 7 March 2026
        // gives "2026-03-07".
        const QString texto = QString::number(elegida->year()) + QLatin1Char('-') +
                              QStringLiteral("%1").arg(elegida->month(), 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
                              QStringLiteral("%1").arg(elegida->day(), 2, 10, QLatin1Char('0'));
        auto& toasts = NotificationService::instance();
        toasts.showInfo(this, QStringLiteral("Actualizando fecha..."));
        ProduccionFechasService servicio(ApiConfigService::instance().baseUrl());
        const auto r = co_await servicio.actualizarFechaEtapa(texto, *etapa.orden, produccionId());
        if (!self)
            co_return;
        // The server's message is shown when it sends one, and otherwise the given default. A
        // successful change reloads the detail so the route shows the new date.
        if (r.exito) {
            toasts.showSuccess(this, r.mensajeO(QStringLiteral("Fecha actualizada")));
            _cargarDatosCompletos();
        } else {
            toasts.showError(this, r.mensajeO(QStringLiteral("Error al actualizar")));
        }
    } catch (const std::exception& e) {
        // This catch has no busy flag to clear, because re-dating sets none.
        net::consola(QStringLiteral("Error actualizando fecha: ") + QString::fromUtf8(e.what()));
    }
}
