#pragma once
// The detail of one production order: header, counters, stage route and the doors to the
// order, cut and dispatch sheets, the movement histories, the notes and the stage plan. Opened
// with a map whose "id" it loads; "nombre", "cliente" and "estado" stand in while the detail
// record is missing. The widgets of a layout (wide or narrow) are built once and updated in place
// when the data or a busy flag changes.
#include "models/produccion_detalle_model.h"
#include "models/produccion_progreso_model.h"
#include "models/produccion_resumen_model.h"
#include "screens/produccion_abierta.h"
#include "services/avanzar_etapa_service.h"
#include "services/produccion_detalle_service.h"
#include "services/produccion_proceso_service.h"
#include "services/produccion_resumen_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace ui::kit {
class VigiaAncho;
}
class DetalleProduccionCabecera;
class DetalleProduccionResumen;
class DetalleProduccionRuta;

class DetalleProduccionScreen : public QWidget {
    Q_OBJECT
public:
    explicit DetalleProduccionScreen(ProduccionAbierta produccion, QWidget* parent = nullptr);
    ~DetalleProduccionScreen() override;

    const ProduccionAbierta& produccion() const { return produccion_; }
    // The order's id as the opening map gives it (every load, action and document door uses it).
    QString produccionId() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Loads
    QCoro::Task<void> _cargarDatosCompletos();

    // Builds the layout the window asks for when it is not the one shown, then shows the data.
    void _redibujar();
    void _mostrarDatos();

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

    // Layout, built once per side of the width threshold
    QWidget* _buildResponsiveHeader(bool estrecho);
    QWidget* _buildWideBody();
    QWidget* _buildMobileBody();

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

    // The busy flags, shown at once on the controls that carry them.
    void _setAvanzando(bool avanzando);
    void _setGenerandoPdf(bool generando);

    ProduccionAbierta produccion_;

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

    // The shown tree: the spinner while loading, then one layout's widgets.
    QPointer<QWidget> contenido_;
    std::optional<bool> construidoEstrecho_;
    DetalleProduccionCabecera* cabecera_ = nullptr;
    DetalleProduccionResumen* resumenVista_ = nullptr;
    DetalleProduccionRuta* ruta_ = nullptr;
    ui::kit::VigiaAncho* vigia_;
};
