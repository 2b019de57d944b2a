#pragma once
#include "services/resultado.h"
#include "models/modelo_detalle_model.h"
#include "models/modelo_model.h"
#include "net/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The garment models of the catalogue. One shared instance; no call ever throws.
class ModelosService {
public:
    static ModelosService& instance();

    // The models in a state ("AC" or "DE"); empty on any failure.
    QCoro::Task<servicios::Listado<Modelo>> getModelos(QString estado);
    // Sends the code upper-cased. The back end's reply, or {"error": true, "mensaje"}.
    QCoro::Task<servicios::Respuesta> registrarModelo(QString clienteId, QString codigo, QString descripcion, QString tipoPrendaId);
    QCoro::Task<std::optional<ModeloDetalle>> getDetalleModelo(QString modeloId);

private:
    ModelosService() = default;
};
