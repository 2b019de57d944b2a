#pragma once
// The clients: the active or inactive ones, searched by name or id, the detail of one and the new-client form. Opened
// by the settings hub in its pane or as a page.
#include "models/cliente_lista_model.h"
#include "ui/lista_maestra.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace ui {
class MaestroDetalle;
}

class GestionClientesScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionClientesScreen(QWidget* parent = nullptr);

    ui::MaestroDetalle* maestro() const { return maestro_; }

private:
    QCoro::Task<void> _cargarClientes();
    QCoro::Task<QWidget*> _detalle(QString id);
    QCoro::Task<void> _agregar();

    ui::ModeloLista<ClienteLista>* modelo_ = nullptr;
    ui::MaestroDetalle* maestro_ = nullptr;
};
