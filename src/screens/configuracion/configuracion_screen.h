#pragma once
// The "Ajustes" destination: the settings hub. From a window 700 wide its menu is a sidebar with
// the chosen screen beside it; below that the menu is a page of its own. "Cerrar sesión" signs
// out and puts the login screen in place of the whole navigation stack.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui::kit {
class VigiaAncho;
}

class ConfiguracionScreen : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracionScreen(QWidget* parent = nullptr);

    static constexpr int kUmbral = 700;
    bool disposicionAncha() const { return ancho_; }

private:
    void build();
    QWidget* _buildMenuItems(bool narrow);
    QWidget* _logoutButton();
    QWidget* _buildWelcomePlaceholder();
    QCoro::Task<void> _cerrarSesion();
    void _revisarAncho();

    // The wide pane's screen (built afresh when shown) and the label of its highlighted entry.
    std::function<QWidget*()> _contenidoSeleccionado;
    QString _etiquetaSeleccionada;

    bool ancho_ = true;
    QWidget* cuerpo_ = nullptr;
    ui::kit::VigiaAncho* vigia_ = nullptr;
};
