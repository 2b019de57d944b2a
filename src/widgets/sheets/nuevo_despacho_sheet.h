#pragma once
#include "models/despacho_cantidad_model.h"
#include "models/despacho_detalle_model.h"
#include "models/produccion_resumen_model.h"
#include "services/despacho_cantidad_service.h"
#include "services/produccion_despacho_service.h"
#include "widgets/sheets/documento_sheet_base.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The dispatch of a production: shown read-only once registered, otherwise the dispatchable
// quantities in read-only cards, registered as shown.
class NuevoDespachoSheet : public DocumentoSheetBase {
    Q_OBJECT
public:
    NuevoDespachoSheet(QString produccionId, bool isMobile, QString estadoProduccion, QWidget* parent = nullptr);

    const QString& estadoProduccion() const { return estadoProduccion_; }
    const QList<DespachoDetalle>& detalles() const { return _detalles; }
    const std::optional<ProduccionResumen>& resumen() const { return _resumen; }

    // The groups of the prefill: quantities gathered by colour id (first occurrence first); colour
    // and size found by exact id only, else left unset; each group's cells in the size order.
    static QList<ui::GrupoColorForm> gruposDesdeCantidades(const QList<DespachoCantidadModel>& cantidades,
                                                           const QList<ColorPrenda>& colores,
                                                           const QList<Talla>& tallas);
    // Pieces still with the seamstresses: delivered minus received, 0 without a summary.
    static qint64 prendasEnMaquina(const std::optional<ProduccionResumen>& resumen);

protected:
    bool tieneDetalles() const override { return !_detalles.isEmpty(); }
    QList<LineaLectura> lineasLectura() const override { return aLineasLectura(_detalles); }
    bool permiteVolverARegistrar() const override { return estadoProduccion_ == QLatin1String("Vigente"); }

    // The lines, then the production summary (in both modes).
    QCoro::Task<Documento> pedirDocumento() override;
    // The dispatchable quantities (without any, one blank group); on a re-registration then the
    // summary again.
    QCoro::Task<Aplicar> pedirRelleno(bool deNuevo) override;
    void vaciarDocumento() override { _detalles.clear(); }
    // The form check, then the pending-pieces guard on the summary loaded with the sheet.
    bool validarGuardado() override;
    // _guardarDespacho's request.
    QCoro::Task<servicios::Respuesta> enviarRegistro(Json lineas) override;
    QCoro::Task<servicios::Resultado<QString>> pedirPdf() override;

private:
    void _llenarFormularioDesdeApi(const QList<DespachoCantidadModel>& cantidades);

    ProduccionDespachoService _service;
    ProduccionDespachoCantidadService _cantidadService;
    QString estadoProduccion_;
    QList<DespachoDetalle> _detalles;
    std::optional<ProduccionResumen> _resumen;
};
