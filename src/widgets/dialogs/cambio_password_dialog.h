#pragma once
// "Cambiar contraseña": asks the new password twice and sends it for one user. Closes with true
// when the back end accepts it; "Cancelar" and the close button close it without a result, also
// while it saves (a tap outside or Esc does not close it then). Always a card in the form frame.
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace ui {
class BotonPrimario;
class CampoTexto;
} // namespace ui

class CambioPasswordDialog : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kAncho = 400;

    explicit CambioPasswordDialog(QString usuarioId, QWidget* parent = nullptr);

private:
    QCoro::Task<void> _actualizar();

    QString usuarioId_;
    bool guardando_ = false;
    ui::CampoTexto* nueva_ = nullptr;
    ui::CampoTexto* confirmacion_ = nullptr;
    ui::BotonPrimario* actualizar_ = nullptr;
};
