#pragma once
// "Registrar talla": registers a size (the service sends it upper-cased); closes with true after a registration.
#include "ui/formularios/formulario_catalogo.h"

class NuevaTallaSheet : public ui::FormularioCatalogo {
    Q_OBJECT
public:
    explicit NuevaTallaSheet(QWidget* parent = nullptr);

protected:
    QCoro::Task<servicios::Respuesta> _registrar(QString descripcion) override;
};
