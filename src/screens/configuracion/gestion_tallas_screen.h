#pragma once
// "Gestión de tallas": the active or inactive sizes, and the form that registers one.
#include "models/talla_model.h"
#include "ui/pantalla_catalogo.h"

#include <QList>

class GestionTallasScreen : public ui::PantallaCatalogo {
    Q_OBJECT
public:
    explicit GestionTallasScreen(QWidget* parent = nullptr);
    const QList<Talla>& tallas() const { return _tallas; }

protected:
    void _cargar() override { _cargarTallas(); }
    QWidget* _crearFormulario() override;

private:
    void _cargarTallas();
    QList<Talla> _tallas;
};
