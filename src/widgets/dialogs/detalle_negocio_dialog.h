#pragma once
// "Mi Negocio": the signed-in user's business (name, state, RUC or DNI), read afresh at each
// build. Shown as a screen, in spite of its name.
#include "ui/superficies/vista_cuenta.h"

class DetalleNegocioDialog : public ui::VistaCuenta {
    Q_OBJECT
public:
    explicit DetalleNegocioDialog(QWidget* parent = nullptr);

protected:
    QWidget* _contenido(bool ancho) override;
    QMargins _relleno(bool ancho) const override;
};
