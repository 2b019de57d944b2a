#pragma once
// The detail of one user as the loaded list holds it (no request of its own), with the
// administrator's password reset to the build's reset password. A panel lives while its user
// stays selected: a redraw of the screen keeps it, and with it a reset under way.
#include "models/usuario_gestion_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

namespace ui::kit {
class Boton;
}

class DetalleUsuarioPanel : public QWidget {
    Q_OBJECT
public:
    explicit DetalleUsuarioPanel(UsuarioGestion usuario, QWidget* parent = nullptr);

    const UsuarioGestion usuario;

    // "05/03/2024 09:07" from a local date-time text; a text that does not parse comes back as is.
    static QString _formatDate(const QString& texto);

private:
    QWidget* _buildRolBadge();
    QCoro::Task<void> _handleReset();

    bool _isResetting = false;
    ui::kit::Boton* reset_ = nullptr;
};

// The reset confirmation: closes with true on "Confirmar Cambio", false on "Cancelar" or its cross.
class ConfirmarResetDialog : public QWidget {
    Q_OBJECT
public:
    ConfirmarResetDialog(const QString& nombreCompleto, const QString& password, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
