#pragma once
// The detail of one garment model, embedded by the models screen's pane and its narrow sheet.
#include "models/modelo_detalle_model.h"

#include <QWidget>

class DetalleModeloDialog : public QWidget {
    Q_OBJECT
public:
    explicit DetalleModeloDialog(ModeloDetalle detalle, QWidget* parent = nullptr);

private:
    ModeloDetalle detalle_;
};
