#pragma once
#include "models/corte_detalle_model.h"
#include "models/pedido_detalle_model.h"
#include "services/produccion_corte_service.h"
#include "widgets/sheets/documento_sheet_base.h"

#include <QCoro/QCoroTask>
#include <QString>

// The cut of a production: shown read-only once registered, otherwise a form prefilled from the
// order's lines.
class NuevoCorteSheet : public DocumentoSheetBase {
    Q_OBJECT
public:
    NuevoCorteSheet(QString produccionId, bool isMobile, qint64 entregado, QWidget* parent = nullptr);

    qint64 entregado() const { return entregado_; }
    const QList<CorteDetalle>& detalles() const { return _detalles; }

    // The groups of the prefill: order lines gathered by their exact colour text (first occurrence
    // first); colour and size found by id or by description ignoring case, else left unset; each
    // group's cells in the size order.
    static QList<ui::GrupoColorForm> gruposDesdePedido(const QList<PedidoDetalle>& lineas,
                                                       const QList<ColorPrenda>& colores, const QList<Talla>& tallas);

protected:
    bool tieneDetalles() const override { return !_detalles.isEmpty(); }
    QList<LineaLectura> lineasLectura() const override { return aLineasLectura(_detalles); }
    bool permiteVolverARegistrar() const override { return entregado_ == 0; }

    QCoro::Task<Documento> pedirDocumento() override;
    // The order's lines; without any the cut starts on its empty state.
    QCoro::Task<Aplicar> pedirRelleno(bool deNuevo) override;
    void vaciarDocumento() override { _detalles.clear(); }
    bool validarGuardado() override { return validarFormulario(true, true); }
    // _guardarCorte's request.
    QCoro::Task<servicios::Respuesta> enviarRegistro(Json lineas) override;
    QCoro::Task<servicios::Resultado<QString>> pedirPdf() override;

private:
    void _llenarFormularioDesdePedido(const QList<PedidoDetalle>& lineas);

    ProduccionCorteService _service;
    qint64 entregado_;
    QList<CorteDetalle> _detalles;
};
