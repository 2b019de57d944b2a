#pragma once
// The seamstresses and external workshops: the active or inactive ones, searched by name or id, the detail of one and
// the new-seamstress form. Opened by the settings hub in its pane or as a page.
#include "models/costurero_lista_model.h"
#include "ui/lista_maestra.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace ui {
class MaestroDetalle;
}

class GestionCosturerosScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionCosturerosScreen(QWidget* parent = nullptr);

    ui::MaestroDetalle* maestro() const { return maestro_; }

private:
    QCoro::Task<void> _cargarCostureros();
    QCoro::Task<QWidget*> _detalle(QString id);
    QCoro::Task<void> _agregar();

    ui::ModeloLista<CostureroLista>* modelo_ = nullptr;
    ui::MaestroDetalle* maestro_ = nullptr;
};
