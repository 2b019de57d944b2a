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
class QToolButton;

namespace ui {
class BotonPrimario;
}

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

    // The stored login is still being checked (only a spinner is shown).
    bool comprobandoSesion() const { return comprobandoSesion_; }
    bool cargando() const { return cargando_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCoro::Task<void> _initApp();
    QCoro::Task<void> _handleLogin();
    void _showError(const QString& mensaje);
    QWidget* _macInputDecoration(const QString& pista, const QString& icono, QLineEdit* edit,
                                 QToolButton* sufijo = nullptr);

    void _construirFormulario(QWidget* pagina);
    void _abrirRegistro();
    void _abrirSoporte();
    void _alternarPassword();
    void _aplicarVisibilidad();
    void _ajustarTarjeta();
    void _setCargando(bool cargando);

    QStackedWidget* pilas_;
    QScrollArea* desplazable_ = nullptr;
    QWidget* tarjeta_ = nullptr;
    QLineEdit* usuario_ = nullptr;
    QLineEdit* password_ = nullptr;
    QToolButton* ojo_ = nullptr;
    ui::BotonPrimario* botonLogin_ = nullptr;
    QPointer<QWidget> ventanaVigilada_;

    bool cargando_ = false;
    bool passwordOculto_ = true;
    bool comprobandoSesion_ = true;
};

// The route builder of the sign-out road: a new login screen.
QWidget* buildLoginScreen();
