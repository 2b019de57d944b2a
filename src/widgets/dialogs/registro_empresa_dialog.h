#pragma once
// The business sign-up form. The login screen shows it as a centred dialog from a window width of
// 700 and as a bottom sheet below; the form lays itself out by the same threshold. Signing up
// signs nobody in: on success the form closes and a toast asks to sign in.
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace ui {
class BotonPrimario;
class CampoTexto;
} // namespace ui

class RegistroEmpresaDialog : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    explicit RegistroEmpresaDialog(QWidget* parent = nullptr);
    ~RegistroEmpresaDialog() override;

    static constexpr int kUmbral = 700;
    static constexpr int kAnchoTarjeta = 600;
    // Room around the wide card for its shadow.
    static constexpr int kMargenLado = 24;
    static constexpr int kMargenArriba = 12;
    static constexpr int kMargenAbajo = 40;
    static constexpr int kAnchoDialogo = kAnchoTarjeta + 2 * kMargenLado;

    bool angosto() const { return !esAncho(); }

    // A field's validator: the message to show under it, or an empty text.
    using Validador = std::function<QString(const QString&)>;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct CampoValidado {
        ui::CampoTexto* campo;
        Validador validar;
    };

    void build();
    QWidget* _buildHeader(bool narrow);
    QLabel* _buildSectionTitle(const QString& texto);
    // Builds the field and points controller at its text.
    ui::CampoTexto* _buildTextField(QLineEdit*& controller, const QString& hint, const QString& icon,
                                    const QString& label, int maxLength, Validador validator, bool obscureText = false);
    QWidget* _buildTermsAndConditions();
    QWidget* _buildCheckboxItem(const QString& leadIn, const QString& linkText, std::function<void(bool)> onChanged,
                                const QString& url, bool value);
    void _launchUrl(const QString& url);
    QWidget* _buildFooter();
    QCoro::Task<void> _handleRegistro();

    void _aplicarDisposicion();
    void _actualizarBotones();

    // The nine text controllers, in the order of the form.
    QLineEdit* empresaNombre_ = nullptr;
    QLineEdit* empresaRuc_ = nullptr;
    QLineEdit* adminNroDoc_ = nullptr;
    QLineEdit* adminNombres_ = nullptr;
    QLineEdit* adminApellidos_ = nullptr;
    QLineEdit* adminEmail_ = nullptr;
    QLineEdit* adminTelefono_ = nullptr;
    QLineEdit* adminPassword_ = nullptr;
    QLineEdit* confirmacion_ = nullptr;

    bool guardando_ = false;
    bool terminosAceptados_ = false;
    bool privacidadAceptada_ = false;

    QList<CampoValidado> campos_;
    ui::CampoTexto* campoNroDoc_ = nullptr;
    QWidget* asa_ = nullptr;
    QLabel* titulo_ = nullptr;
    QToolButton* cerrar_ = nullptr;
    QScrollArea* desplazable_ = nullptr;
    QWidget* formulario_ = nullptr;
    QVBoxLayout* capaFormulario_ = nullptr;
    QBoxLayout* filaDocCorreo_ = nullptr;
    QBoxLayout* filaNombres_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    ui::BotonPrimario* registrar_ = nullptr;
};
