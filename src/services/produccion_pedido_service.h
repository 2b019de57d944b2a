#pragma once
#include "models/pedido_detalle_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The order document of a production order. A plain object that copies the base address when made;
// no call ever throws.
class ProduccionPedidoService {
public:
    ProduccionPedidoService();

    // The registered lines in the back end's order; empty when none or on any failure.
    QCoro::Task<servicios::Listado<PedidoDetalle>> obtenerDetalle(QString produccionId);
    // lineas: {"item", "color_id", "talla_id", "cantidad"} per line, sent in the given order.
    // A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarPedido(Json lineas, QString produccionId);

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
