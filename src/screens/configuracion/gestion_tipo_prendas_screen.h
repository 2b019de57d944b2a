#pragma once
// "Tipos de prendas": the active or inactive garment types, and the form that registers one.
#include "models/tipo_prenda_model.h"
#include "ui/pantalla_catalogo.h"

#include <QList>

class GestionTipoPrendasScreen : public ui::PantallaCatalogo {
    Q_OBJECT
public:
    explicit GestionTipoPrendasScreen(QWidget* parent = nullptr);
    const QList<TipoPrenda>& tiposPrenda() const { return _tiposPrenda; }

protected:
    void _cargar() override { _cargarDatos(); }
    QWidget* _crearFormulario() override;

private:
    void _cargarDatos();
    QList<TipoPrenda> _tiposPrenda;
};
