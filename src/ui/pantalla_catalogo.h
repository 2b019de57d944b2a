#pragma once
// The pattern of the simple catalogue screens (garment types, sizes, colours, stages): the active
// or inactive records of one catalogue under two tabs, a create action on the first tab, and the
// record list. From 700 wide: a tool bar (title, tab switch, actions) over the list; below: a
// title bar with the actions, the tabs across the width, the list.
//
// A screen derives from it, fills a Config and ends its constructor with _iniciar() (builds the
// layout, then runs the first load):
//   GestionTallasScreen::GestionTallasScreen(QWidget* p) : PantallaCatalogo(config(), p) { _iniciar(); }
//   void _cargar() override { _cargarCon(TallasService::instance().getTallas(estado()), &_tallas); }
// Each load makes the earlier ones stale: only the latest request's answer is kept.
#include "services/resultado.h"
#include "ui/tema.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>

class QAbstractButton;
class QStackedWidget;

namespace ui {

class BarraTitulo;
class SegmentoTab;
namespace kit {
class VigiaAncho;
}

class PantallaCatalogo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUmbral = 700;

    struct Config {
        QString nombre; // the screen's objectName
        QString titulo;
        QString tab0;
        QString tab1;
        QString etiquetaCrear; // the wide button's label, the narrow action's tooltip
        QString iconoCrear = QStringLiteral("add");
        QString iconoVacio;
        QString textoVacio;
        int anchoDialogo = 400; // the create dialog's box
        // The plain list's rows: a rounded square in the colour at 8 % holding the icon, or, with
        // colorCirculo, a circle of the colour it gives for the description.
        QString iconoFila;
        QRgb colorFila = tema::marca;
        std::function<QColor(const QString& descripcion)> colorCirculo;
        int pixelesNombre = 14;
        QFont::Weight pesoNombre = QFont::DemiBold;
    };

    const Config& config() const { return config_; }
    int tabIndex() const { return tabIndex_; }
    bool isLoading() const { return isLoading_; }
    bool disposicionAncha() const { return ancho_; }
    // "AC" on the first tab, "DE" on the second.
    QString estado() const;
    // A tap on a tab: the current one does nothing; the other one switches and loads.
    void cambiarTab(int indice);

protected:
    PantallaCatalogo(Config config, QWidget* parent = nullptr);
    // Builds the layout for the window's width and runs the first load.
    void _iniciar();

    // The load of the current tab's records: run by the subclass's constructor, after a tab switch
    // and after a registration.
    virtual void _cargar() = 0;
    // A new create form (it lays itself out by the same threshold).
    virtual QWidget* _crearFormulario() = 0;

    // Marks a load under way and shows the spinner; stores the list the request answers into
    // destino only while it is the latest load, then shows it.
    template <typename T> QCoro::Task<void> _cargarCon(QCoro::Task<servicios::Listado<T>> pedido, QList<T>* destino);

    // Shows the records of a finished load (by default in the plain list).
    virtual void _mostrar(const QStringList& descripciones);
    // The list area of a layout (by default the plain painted list).
    virtual QWidget* _buildGridContent(bool ancho);
    // Controls put before the create action of a layout (the subclass keeps them up to date).
    virtual QList<QWidget*> _accionesExtra(bool ancho);
    // The layout was built afresh (for the subclass's own widgets).
    virtual void _disposicionCambiada() {}

    // Spinner, empty state or list, by the state.
    void _actualizarCuerpo();
    bool _puedeVolver() const { return puedeVolver_; }
    int _cantidad() const { return cantidad_; }

    void showEvent(QShowEvent* e) override;

private:
    class ListaPlana;
    int _empezarCarga();
    bool _vigente(int generacion) const { return generacion == generacion_; }
    void _terminarCarga(const QStringList& descripciones);
    static void _avisarFallo(const std::exception& e);

    void build();
    QWidget* _buildDesktopToolBar();
    QWidget* _buildDesktopSwitch();
    QWidget* _buildTabItem(const QString& titulo, int indice);
    QWidget* _buildEmptyState();
    void _actualizarTabs();
    QCoro::Task<void> _abrirNuevo();
    void _revisarAncho();

    Config config_;
    int tabIndex_ = 0;
    bool isLoading_ = true;
    int generacion_ = 0;
    int cantidad_ = 0;
    bool abriendo_ = false;
    bool puedeVolver_ = false;
    bool volverLeido_ = false;
    QStringList descripciones_;

    bool ancho_ = true;
    kit::VigiaAncho* vigia_ = nullptr;
    QWidget* cuerpo_ = nullptr;
    QStackedWidget* area_ = nullptr;
    ListaPlana* lista_ = nullptr;
    BarraTitulo* barra_ = nullptr;
    QList<SegmentoTab*> tabs_;
    QAbstractButton* crear_ = nullptr;
    QAbstractButton* volver_ = nullptr;
};

template <typename T>
QCoro::Task<void> PantallaCatalogo::_cargarCon(QCoro::Task<servicios::Listado<T>> pedido, QList<T>* destino)
{
    QPointer<PantallaCatalogo> self(this);
    const int generacion = _empezarCarga();
    try {
        servicios::Listado<T> lista = co_await std::move(pedido);
        if (!self || !_vigente(generacion))
            co_return;
        *destino = std::move(lista.datos);
        QStringList descripciones;
        for (const T& r : *destino)
            descripciones << r.descripcion;
        _terminarCarga(descripciones);
    } catch (const std::exception& e) {
        _avisarFallo(e);
        if (!self || !_vigente(generacion))
            co_return;
        destino->clear();
        _terminarCarga({});
    }
}

} // namespace ui
