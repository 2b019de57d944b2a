#pragma once
// "Registrar etapa": registers a production stage; closes with true after a registration.
#include "ui/formularios/formulario_catalogo.h"

class NuevaEtapaSheet : public ui::FormularioCatalogo {
    Q_OBJECT
public:
    explicit NuevaEtapaSheet(QWidget* parent = nullptr);

protected:
    QCoro::Task<servicios::Respuesta> _registrar(QString descripcion) override;
};
