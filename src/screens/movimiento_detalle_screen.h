#pragma once
// One movement: its short id, date, responsible, model, reason, who registered it, observation
// and total, the annulment when there is one, and its colour-by-size table; the wide arrangement
// also downloads its PDF. Arranges itself by the window's width (800), wherever it is shown.
#include "models/movimiento_detalle_item.h"
#include "net/json.h"
#include "services/produccion_movimientos_pdf_service.h"
#include "services/produccion_movimientos_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QStackedWidget;

namespace ui::kit {
class Boton;
class VigiaAncho;
} // namespace ui::kit

// The movement PDF action of the detail and of the narrow detail page, each with its own: one
// download at a time, "Generando PDF..." first, then the answer's toast.
class DescargaPdfMovimiento : public QObject {
    Q_OBJECT
public:
    DescargaPdfMovimiento(QString movimientoId, QWidget* dueno);
    bool isGeneratingPdf() const { return _isGeneratingPdf; }
    // Does nothing while a download runs.
    QCoro::Task<> _descargarPdf();

signals:
    void cambiado(bool generando);

private:
    QWidget* dueno_;
    QString movimientoId_;
    ProduccionMovimientosPdfService _pdfService;
    bool _isGeneratingPdf = false;
};

class MovimientoDetalleScreen : public QWidget {
    Q_OBJECT
public:
    explicit MovimientoDetalleScreen(QString movimientoId, QWidget* parent = nullptr);

    const QString& movimientoId() const { return movimientoId_; }
    const QList<MovimientoDetalleItem>& detalles() const { return _detalles; }
    bool angosto() const;

    // "--" for an empty text; a local date-time as "dd MMMM yyyy hh:mm a" in es_ES; any other
    // text unchanged.
    static QString _formatFecha(const QString& texto);
    // The badge: what follows the id's last "-" (the whole id without one), upper-cased.
    static QString idCorto(const QString& movimientoId);

private:
    QCoro::Task<> _descargarPdf() { return pdf_->_descargarPdf(); }
    QCoro::Task<> _cargarDetalle();
    void redibujar();
    QWidget* construirContenido();
    QWidget* _buildInfoRow(const QString& label, const QString& value, const QString& icon, QWidget* parent);

    QString movimientoId_;
    ProduccionMovimientosService _service;
    DescargaPdfMovimiento* pdf_;
    QList<MovimientoDetalleItem> _detalles;
    std::optional<MovimientoDetalleItem> _cabecera;
    bool _isLoading = true;
    int generacion_ = 0;

    ui::kit::VigiaAncho* vigia_ = nullptr;
    QStackedWidget* pila_ = nullptr;
    QWidget* carga_ = nullptr;
    QWidget* vacio_ = nullptr;
    QWidget* contenido_ = nullptr;
    ui::kit::Boton* botonPdf_ = nullptr;
};
