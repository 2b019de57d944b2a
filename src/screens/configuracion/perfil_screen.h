#pragma once
// "Mi Perfil": the signed-in user's name, role, user name, e-mail, telephone and account state,
// read afresh at each build, and the "Cambiar contraseña" row.
#include "ui/superficies/vista_cuenta.h"

#include <QCoro/QCoroTask>

class PerfilScreen : public ui::VistaCuenta {
    Q_OBJECT
public:
    explicit PerfilScreen(QWidget* parent = nullptr);

protected:
    QWidget* _contenido(bool ancho) override;

private:
    QCoro::Task<void> _cambiarPassword();
    bool abierto_ = false;
};
