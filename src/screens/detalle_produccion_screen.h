#pragma once
// The detail of one production order: header, counters, stage route and the doors to the
// order, cut and dispatch sheets, the movement histories, the notes and the stage plan. Opened
// with a map whose "id" it loads; "nombre", "cliente" and "estado" stand in while the detail
// record is missing.
#include "models/produccion_detalle_model.h"
#include "models/produccion_progreso_model.h"
#include "models/produccion_resumen_model.h"
#include "services/avanzar_etapa_service.h"
#include "services/produccion_detalle_service.h"
#include "services/produccion_proceso_service.h"
#include "services/produccion_resumen_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui::kit {
class VigiaAncho;
}

class DetalleProduccionScreen : public QWidget {
    Q_OBJECT
public:
    explicit DetalleProduccionScreen(QVariantMap produccion, QWidget* parent = nullptr);
    ~DetalleProduccionScreen() override;

    const QVariantMap& produccion() const { return produccion_; }
    // The order's id as the opening map gives it (every load, action and document door uses it).
    QString produccionId() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Loads
    QCoro::Task<void> _cargarDatosCompletos();
    void _redibujar();

    // Derived values
    QString _nombreMostrado() const;
    QString _clienteMostrado() const;
    QString _idMostrado() const;
    QString _mes() const;
    QString _estadoProduccion() const;
    // The id for the notes sheet and the stage plan: the shown id, or the opening map's when the
    // detail record carries an empty one.
    QString _idPuertas() const;
    bool _verificarEstadoEtapa(const QString& codigo) const;
    bool _esPrivilegiado() const;
    bool _puedeVolver();
    static QString _formatDateShort(const std::optional<QString>& texto);

    // Layout
    QWidget* _buildResponsiveHeader(const QString& nombre, const QString& cliente, const QString& id,
                                    const QString& mes, const QString& estado, const QString& inicio,
                                    const QString& entrega, bool estrecho);
    QWidget* _buildWideBody(bool corteOn, bool movOn, bool despachoOn);
    QWidget* _buildMobileBody(const QString& id, bool corteOn, bool movOn, bool despachoOn);
    QWidget* _buildInspectorCard(const QString& label, std::optional<qint64> valor, const QString& icono,
                                 const QColor& color, bool habilitado, std::function<void()> alTocar,
                                 bool isCompact = false);
    QWidget* _buildTallerInspectorCard(bool movOn, bool isMobile = false);
    QWidget* _buildExternosInspectorCard(bool movOn, bool isMobile = false);
    QWidget* _miniMetric(const QString& label, std::optional<qint64> valor, const QColor& color);
    QWidget* _buildEmptyTimeline();
    QWidget* _buildMiniDate(const QString& label, const QString& texto);
    QWidget* _buildHeaderChip(const QString& texto, const QColor& color);
    QWidget* _buildConnectedTimelineItem(const ProduccionProgresoDetalle& etapa, bool ultimo);
    QWidget* _buildTimeline(bool desplazable);

    // Doors
    QCoro::Task<void> _showDetalleModal(QString titulo);
    QCoro::Task<void> _showHistorialMovimientos();
    QCoro::Task<void> _showHistorialMovimientosExternos();
    QCoro::Task<void> _abrirHistorial(QString tipo);
    QCoro::Task<void> _abrirNotas();
    QCoro::Task<void> _abrirSecuencia();
    QCoro::Task<void> _abrirSecuenciaMobile(QString id);
    QCoro::Task<void> _descargarReportePdf();

    // Stage actions
    QCoro::Task<void> _procesarAvanceEtapa();
    QCoro::Task<void> _updateDate(ProduccionProgresoDetalle etapa);
    QCoro::Task<void> _showComentarioDialog(std::optional<qint64> orden, std::optional<QString> actual);

    QVariantMap produccion_;

    ProduccionProcesoService procesoService_;
    ProduccionResumenService resumenService_;
    ProduccionDetalleService detalleService_;
    ProduccionEtapaService etapaService_;

    QList<ProduccionProgresoDetalle> etapas_;
    std::optional<ProduccionResumen> resumen_;
    std::optional<ProduccionDetalleModel> detalle_;
    bool cargando_ = true;
    bool avanzando_ = false;
    bool generandoPdf_ = false;

    // A newer load makes older ones stale.
    int generacion_ = 0;
    // The notes door follows the header as last drawn.
    bool cabeceraEstrecha_ = false;
    std::optional<bool> puedeVolver_;

    QPointer<QWidget> contenido_;
    ui::kit::VigiaAncho* vigia_;
};
