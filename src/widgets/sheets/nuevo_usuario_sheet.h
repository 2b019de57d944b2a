#pragma once
// "Registrar usuario": registers a user of the system (names, user name, password, role,
// telephone, e-mail; all required). Closes with true after a registration, without a result
// otherwise. Compact below 700, a 500-wide card from there.
#include "models/rol_model.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class QBoxLayout;

namespace ui {
class CampoTexto;
namespace form {
class Desplegable;
}
} // namespace ui

class NuevoUsuarioSheet : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbral = 700;
    explicit NuevoUsuarioSheet(QWidget* parent = nullptr);

private:
    void _construir();
    void _aplicarDisposicion();
    void _redibujar();
    QCoro::Task<void> _cargarRoles();
    QCoro::Task<void> _guardarUsuario();

    QList<Rol> _roles;
    std::optional<QString> _selectedRolId;
    bool _isSaving = false;
    bool _isLoadingRoles = true;
    std::optional<QString> _nombresError, _apellidosError, _usuarioError, _passwordError, _rolError, _correoError,
        _telefonoError;

    ui::CampoTexto* nombres_ = nullptr;
    ui::CampoTexto* apellidos_ = nullptr;
    ui::CampoTexto* usuario_ = nullptr;
    ui::CampoTexto* password_ = nullptr;
    ui::form::Desplegable* rol_ = nullptr;
    ui::CampoTexto* telefono_ = nullptr;
    ui::CampoTexto* correo_ = nullptr;
    QList<QBoxLayout*> filas_;
};
