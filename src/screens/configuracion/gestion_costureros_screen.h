#pragma once
// The seamstresses and external workshops: the active or inactive ones, searched by name or id,
// the detail of one and the new-seamstress form. Opened by the settings hub in its pane or as a
// page.
#include "models/costurero_detalle_model.h"
#include "models/costurero_lista_model.h"
#include "ui/listas/pantalla_maestra.h"

class GestionCosturerosScreen : public ui::PantallaMaestraDe<CostureroLista, CostureroDetalle> {
    Q_OBJECT
public:
    explicit GestionCosturerosScreen(QWidget* parent = nullptr);
};
