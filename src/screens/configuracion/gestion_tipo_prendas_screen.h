#pragma once
// "Tipos de prendas": the active or inactive garment types, and the form that registers one.
#include "models/tipo_prenda_model.h"
#include "ui/listas/pantalla_maestra.h"

class GestionTipoPrendasScreen : public ui::PantallaMaestraDe<TipoPrenda> {
    Q_OBJECT
public:
    explicit GestionTipoPrendasScreen(QWidget* parent = nullptr);
};
