#pragma once
// The "Ajustes" destination: the settings hub. Its menu, filtered by the signed-in user's role,
// opens the maintenance screens, the profile and the business views; it also opens the support
// chat and signs out. From a window 700 wide the menu is a sidebar with the chosen screen beside
// it; below that the menu is a page of its own and each entry pushes its screen as a page.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace ui::kit {
class VigiaAncho;
}

class ConfiguracionScreen : public QWidget {
    Q_OBJECT
public:
    explicit ConfiguracionScreen(QWidget* parent = nullptr);

    static constexpr int kUmbral = 700;

    // The support chat's address with its prefilled message.
    static QString enlaceSoporte();

private:
    class ItemMenu;
    enum class Tipo { Seccion, Entrada, Soporte };
    enum class Regla { Todos, Privilegiados, Administrador };
    struct Fila {
        Tipo tipo;
        QString etiqueta;
        QString icono;
        Regla regla;
        std::function<QWidget*()> crear;
    };
    static const QList<Fila>& tabla();
    static bool _permitida(Regla regla);

    void build();
    QWidget* _buildMenuItems(bool narrow);
    QWidget* _sidebarLabel(const QString& label);
    QWidget* _sidebarItem(const Fila& fila, bool narrow);
    QWidget* _supportWhatsAppItem();
    QWidget* _logoutButton();
    QWidget* _buildWelcomePlaceholder();
    void _elegir(const Fila& fila);
    void _ponerPanel(QWidget* panel);
    void _marcarSeleccion();
    void _abrirSoporte();
    QCoro::Task<void> _abrirPagina(QWidget* pagina);
    QCoro::Task<void> _cerrarSesion();
    void _revisarAncho();

    // The wide pane's screen and the label of its highlighted entry; the factory builds the
    // screen again after the window narrowed and widened.
    QPointer<QWidget> _contenidoSeleccionado;
    QString _etiquetaSeleccionada;
    std::function<QWidget*()> fabricaSeleccionada_;

    bool ancho_ = true;
    QWidget* cuerpo_ = nullptr;
    QVBoxLayout* panelLayout_ = nullptr;
    QPointer<QWidget> panel_;
    QList<ItemMenu*> items_;
    ui::kit::VigiaAncho* vigia_ = nullptr;
};
