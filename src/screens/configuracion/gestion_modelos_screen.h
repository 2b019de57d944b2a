#pragma once
// The garment models: the active or inactive ones, searched by name or code, the detail of one
// and the new-model form. Opened by the settings hub in its pane or as a page.
#include "models/modelo_detalle_model.h"
#include "models/modelo_model.h"
#include "ui/listas/pantalla_maestra.h"

class GestionModelosScreen : public ui::PantallaMaestraDe<Modelo, ModeloDetalle> {
    Q_OBJECT
public:
    explicit GestionModelosScreen(QWidget* parent = nullptr);
};
