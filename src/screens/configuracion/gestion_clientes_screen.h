#pragma once
// The clients: the active or inactive ones, searched by name or id, the detail of one and the
// new-client form. Opened by the settings hub in its pane or as a page.
#include "models/cliente_detalle_model.h"
#include "models/cliente_lista_model.h"
#include "ui/listas/pantalla_maestra.h"

class GestionClientesScreen : public ui::PantallaMaestraDe<ClienteLista, ClienteDetalle> {
    Q_OBJECT
public:
    explicit GestionClientesScreen(QWidget* parent = nullptr);
};
