#pragma once
// The simple catalogue screens (garment types, sizes, colours, stages): the active or inactive
// records of one catalogue under two tabs, a create action on the first tab, and the record list.
// From 700 wide: a tool bar (title, tab switch, actions) over the list; below: a title bar with the
// actions, the tabs across the width, the list.
//
// A screen is a configuration of PantallaCatalogoDe<T>: its texts and looks, the load of a tab's
// records, the create form and, where it has them, its own list area and actions:
//   GestionTallasScreen::GestionTallasScreen(QWidget* p) : PantallaCatalogoDe(configuracion(), p) { _iniciar(); }
//   c.listar = [](QString estado) { return TallasService::instance().getTallas(estado); };
//   c.formulario = [] { return new NuevaTallaSheet; };
// _iniciar() builds the layout and runs the first load (last in the screen's constructor, so that
// the configuration may call into the screen). Each load makes the earlier ones stale: only the
// latest request's answer is kept.
#include "services/resultado.h"
#include "ui/tema/tema.h"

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
class ListaMaestra;
class SegmentoTab;
template <typename T> class ModeloLista;
namespace kit {
class VigiaAncho;
}

// The part that does not depend on the record type (a QObject cannot be a template).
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

        // A new create form (it lays itself out by the same threshold).
        std::function<QWidget*()> formulario;
        // The list area of a layout in place of the plain list.
        std::function<QWidget*(bool ancho)> area;
        // Controls put before the create action of a layout (the screen keeps them up to date).
        std::function<QList<QWidget*>(bool ancho)> acciones;
        // A load starts; a finished load's records are in place (for a screen's own list area).
        std::function<void()> alCargar;
        std::function<void()> alMostrar;
    };

    ~PantallaCatalogo() override;

    const Config& config() const { return config_; }
    int tabIndex() const { return tabIndex_; }
    bool isLoading() const { return isLoading_; }
    bool disposicionAncha() const { return ancho_; }
    // "AC" on the first tab, "DE" on the second.
    QString estado() const;
    // A tap on a tab: the current one does nothing; the other one switches and loads.
    void cambiarTab(int indice);

protected:
    PantallaCatalogo(Config config, QWidget* parent);
    // Builds the layout for the window's width and runs the first load.
    void _iniciar();

    // Marks a load under way and shows the spinner; the generation the answer must match.
    int _empezarCarga();
    bool _vigente(int generacion) const { return generacion == generacion_; }
    // Shows the records of the latest load (none after a failure).
    void _terminarCarga(const QStringList& descripciones);
    static void _avisarFallo(const std::exception& e);

    void showEvent(QShowEvent* e) override;

private:
    // The load of the current tab's records: after the layout is first built, after a tab switch
    // and after a registration.
    virtual void _cargar() = 0;
    void _cargarTab();

    void build();
    QWidget* _buildGridContent();
    QWidget* _buildDesktopToolBar();
    QWidget* _buildDesktopSwitch();
    QWidget* _buildTabItem(const QString& titulo, int indice);
    QWidget* _buildEmptyState();
    void _pintarFila(QPainter& p, const QRect& fila, const QString& texto, bool divisor) const;
    void _actualizarTabs();
    void _actualizarCuerpo();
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

    bool ancho_ = true;
    kit::VigiaAncho* vigia_ = nullptr;
    QWidget* cuerpo_ = nullptr;
    QStackedWidget* area_ = nullptr;
    ModeloLista<QString>* filas_ = nullptr;
    BarraTitulo* barra_ = nullptr;
    QList<SegmentoTab*> tabs_;
    QAbstractButton* crear_ = nullptr;
    QAbstractButton* volver_ = nullptr;
};

// A catalogue of records of type T (each with a descripcion): the screen's configuration adds the
// call that lists a tab's records.
template <typename T> class PantallaCatalogoDe : public PantallaCatalogo {
public:
    struct Config : PantallaCatalogo::Config {
        std::function<QCoro::Task<servicios::Listado<T>>(QString estado)> listar;
    };

    // The records of the latest finished load (none after a failure).
    const QList<T>& registros() const { return registros_; }

protected:
    PantallaCatalogoDe(Config config, QWidget* parent)
        : PantallaCatalogo(config, parent), listar_(std::move(config.listar))
    {}
    QList<T>& _registros() { return registros_; }

private:
    void _cargar() final { _cargarCon(listar_(estado())); }
    QCoro::Task<void> _cargarCon(QCoro::Task<servicios::Listado<T>> pedido);

    std::function<QCoro::Task<servicios::Listado<T>>(QString estado)> listar_;
    QList<T> registros_;
};

template <typename T> QCoro::Task<void> PantallaCatalogoDe<T>::_cargarCon(QCoro::Task<servicios::Listado<T>> pedido)
{
    QPointer<PantallaCatalogo> self(this);
    const int generacion = _empezarCarga();
    try {
        servicios::Listado<T> respuesta = co_await std::move(pedido);
        QList<T> lista = std::move(respuesta.datos);
        if (!self || !_vigente(generacion))
            co_return;
        registros_ = std::move(lista);
        QStringList descripciones;
        for (const T& r : registros_)
            descripciones << r.descripcion;
        _terminarCarga(descripciones);
    } catch (const std::exception& e) {
        _avisarFallo(e);
        if (!self || !_vigente(generacion))
            co_return;
        registros_.clear();
        _terminarCarga({});
    }
}

} // namespace ui
