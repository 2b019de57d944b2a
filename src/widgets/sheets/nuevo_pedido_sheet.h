/*
 * Declares the order sheet on DocumentoSheetBase. It keeps the fetched order lines in _detalles
 * and the cut total given at construction. The read-only view is built from those lines, and
 * registering again is allowed only while nothing has been cut.
 */
#pragma once
#include "models/pedido_detalle_model.h"
#include "services/produccion_pedido_service.h"
#include "widgets/sheets/documento_sheet_base.h"

#include <QCoro/QCoroTask>
#include <QString>

// The order of a production: shown read-only once registered, otherwise a form to register it.
class NuevoPedidoSheet : public DocumentoSheetBase {
    Q_OBJECT
public:
    NuevoPedidoSheet(QString produccionId, bool isMobile, qint64 totalCorte, QWidget* parent = nullptr);

    qint64 totalCorte() const { return totalCorte_; }
    const QList<PedidoDetalle>& detalles() const { return _detalles; }

protected:
    // Answers from the stored lines, so it stays false until the callback from pedirDocumento has
    // set them.
    bool tieneDetalles() const override { return !_detalles.isEmpty(); }
    QList<LineaLectura> lineasLectura() const override { return aLineasLectura(_detalles); }
    // A cut total of 12 blocks re-registering; a total of 0 allows it.
    bool permiteVolverARegistrar() const override { return totalCorte_ == 0; }

    QCoro::Task<Documento> pedirDocumento() override;
    // One blank group; nothing to ask.
    QCoro::Task<Aplicar> pedirRelleno(bool deNuevo) override;
    // Only the local lines are cleared; no request is made.
    void vaciarDocumento() override { _detalles.clear(); }
    bool validarGuardado() override { return validarFormulario(true, false); }
    // _guardarPedido's request.
    QCoro::Task<servicios::Respuesta> enviarRegistro(Json lineas) override;
    QCoro::Task<servicios::Resultado<QString>> pedirPdf() override;

private:
    ProduccionPedidoService _service;
    qint64 totalCorte_;
    QList<PedidoDetalle> _detalles;
};
