#pragma once
// The users: every user in one request per load, split into "Activos" and "Inactivos" here,
// searched by full name or user name, the detail panel of one (with the password reset) and the
// new-user form. Offered by the settings hub to the roles "0001" and "0002".
#include "models/usuario_gestion_model.h"
#include "ui/listas/pantalla_maestra.h"

class GestionUsuariosScreen : public ui::PantallaMaestraDe<UsuarioGestion> {
    Q_OBJECT
public:
    explicit GestionUsuariosScreen(QWidget* parent = nullptr);
};
