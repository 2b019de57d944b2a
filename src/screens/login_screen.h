#pragma once
// The sign-in screen. It first checks the stored login and goes straight on to the main frame
// while it is valid; otherwise it shows the form, prefilled with the last user name.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace ui {
class BotonPrimario;
class CampoTexto;
} // namespace ui

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

private:
    QCoro::Task<void> _initApp();
    QCoro::Task<void> _handleLogin();
    void _showError(const QString& mensaje);
    ui::CampoTexto* _macInputDecoration(const QString& pista, const QString& icono);

    void _construirFormulario(QWidget* pagina);
    void _abrirRegistro();
    void _abrirSoporte();
    void _ajustarTarjeta();
    void _setCargando(bool cargando);

    QStackedWidget* pilas_;
    QScrollArea* desplazable_ = nullptr;
    QWidget* tarjeta_ = nullptr;
    QLineEdit* usuario_ = nullptr;
    QLineEdit* password_ = nullptr;
    ui::BotonPrimario* botonLogin_ = nullptr;

    bool cargando_ = false;
};

// The route builder of the sign-out road: a new login screen.
QWidget* buildLoginScreen();
