#pragma once
// "Registrar tipo de prenda": registers a garment type; closes with true after a registration.
#include "ui/formularios/formulario_catalogo.h"

class NuevoTipoPrendaSheet : public ui::FormularioCatalogo {
    Q_OBJECT
public:
    explicit NuevoTipoPrendaSheet(QWidget* parent = nullptr);

protected:
    QCoro::Task<servicios::Respuesta> _registrar(QString descripcion) override;
};
