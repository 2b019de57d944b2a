#pragma once
// The users: every user in one request per load, split into "Activos" and "Inactivos" here,
// searched by full name or user name, the detail panel of one (with the password reset) and the
// new-user form. Offered by the settings hub to the roles "0001" and "0002".
#include "models/usuario_gestion_model.h"
#include "ui/lista_maestra.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

namespace ui {
class MaestroDetalle;
}

class GestionUsuariosScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionUsuariosScreen(QWidget* parent = nullptr);

    ui::MaestroDetalle* maestro() const { return maestro_; }

private:
    QCoro::Task<void> _cargarUsuarios();
    // The users of the current tab, in the order of the load.
    QList<UsuarioGestion> _filtrarPorEstado() const;
    QCoro::Task<QWidget*> _detalle(QString id);
    QCoro::Task<void> _agregar();

    QList<UsuarioGestion> usuarios_;
    ui::ModeloLista<UsuarioGestion>* modelo_ = nullptr;
    ui::MaestroDetalle* maestro_ = nullptr;
};
