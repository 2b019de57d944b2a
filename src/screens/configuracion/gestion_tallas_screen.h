#pragma once
// "Gestión de tallas": the active or inactive sizes, and the form that registers one.
#include "models/talla_model.h"
#include "ui/listas/pantalla_maestra.h"

class GestionTallasScreen : public ui::PantallaMaestraDe<Talla> {
    Q_OBJECT
public:
    explicit GestionTallasScreen(QWidget* parent = nullptr);
};
