#pragma once
// "Registrar color": registers a colour; closes with true after a registration.
#include "ui/formularios/formulario_catalogo.h"

class NuevoColorSheet : public ui::FormularioCatalogo {
    Q_OBJECT
public:
    explicit NuevoColorSheet(QWidget* parent = nullptr);

protected:
    QCoro::Task<servicios::Respuesta> _registrar(QString descripcion) override;
};
