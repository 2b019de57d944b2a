#pragma once
#include "models/modelo_detalle_model.h"
#include "models/modelo_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The garment models of the catalogue. One shared instance; no call ever throws.
class ModelosService {
public:
    static ModelosService& instance();

    // The models in a state ("AC" or "DE"); empty and failed on any failure.
    QCoro::Task<servicios::Listado<Modelo>> getModelos(QString estado);
    // Sends the code upper-cased. A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarModelo(QString clienteId, QString codigo, QString descripcion,
                                                      QString tipoPrendaId);
    QCoro::Task<servicios::Resultado<ModeloDetalle>> getDetalleModelo(QString modeloId);

private:
    ModelosService() = default;
};
