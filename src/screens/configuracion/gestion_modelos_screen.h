#pragma once
// The garment models: the active or inactive ones, searched by name or code, the detail of one
// and the new-model form. Opened by the settings hub in its pane or as a page.
#include "models/modelo_model.h"
#include "ui/lista_maestra.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace ui {
class MaestroDetalle;
}

class GestionModelosScreen : public QWidget {
    Q_OBJECT
public:
    explicit GestionModelosScreen(QWidget* parent = nullptr);

    ui::MaestroDetalle* maestro() const { return maestro_; }

private:
    QCoro::Task<void> _cargarModelos();
    QCoro::Task<QWidget*> _detalle(QString id);
    QCoro::Task<void> _agregar();

    ui::ModeloLista<Modelo>* modelo_ = nullptr;
    ui::MaestroDetalle* maestro_ = nullptr;
};
