#pragma once
// The page a signed-in user works in: the destinations "Agenda", "Producción" and "Ajustes" in a
// collapsible side menu (from 800 wide) or a bottom navigation bar, the chosen destination's page
// beside or above it, and the inactivity watch while the frame exists.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class QVariantAnimation;

namespace ui::kit {
class BotonGlifo;
}

class MainNavigation : public QWidget {
    Q_OBJECT
public:
    explicit MainNavigation(QWidget* parent = nullptr);
    ~MainNavigation() override;

    static constexpr int kUmbral = 800;
    static constexpr int kAnchoExpandido = 200;
    static constexpr int kAnchoColapsado = 80;
    static constexpr int kDuracionMenu = 200;

    int indiceSeleccionado() const { return indice_; }
    bool menuColapsado() const { return colapsado_; }
    bool disposicionAncha() const { return ancho_; }

    // A side-menu entry or a bar destination was chosen; the current one changes nothing.
    void seleccionar(int indice);
    void alternarMenu();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void _showInactivityWarning();
    QCoro::Task<void> _handleInactivityLogout();
    QWidget* _buildMenuItem(int index, const QString& icon, const QString& label);

    QWidget* _crearPagina(int indice);
    void _aplicarDisposicion();
    void _redibujarMenu();
    bool _esActividad(QObject* o, QEvent* e) const;

    int indice_ = 0;
    bool colapsado_ = true;
    bool ancho_ = true;

    QWidget* menu_ = nullptr;
    QWidget* lineaMenu_ = nullptr;
    ui::kit::BotonGlifo* alternar_ = nullptr;
    QLabel* version_ = nullptr;
    QList<QWidget*> entradasMenu_;
    QWidget* barra_ = nullptr;
    QList<QWidget*> destinosBarra_;
    QWidget* cuerpo_ = nullptr;
    QPointer<QWidget> pagina_;
    QVariantAnimation* animacion_ = nullptr;
};
