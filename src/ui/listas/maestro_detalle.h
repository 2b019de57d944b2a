#pragma once
// The one master-detail screen, on ListaMaestra. By default the maintenance lists' (models,
// clients, seamstresses, users): from 800 (or a window that cannot be measured) a 320-wide
// sidebar (title, "+" on "Activos" only, search, "Activos"/"Inactivos" pill, rows) beside the
// detail pane; below 800 a title bar with "+", the search, the pill and rows with chevrons whose
// tap opens the detail in a bottom sheet. One search text serves both layouts and the selection
// outlives a narrowing.
//
// The screen owns the source model (ids in RolId, titles in DisplayRole, subtitles in
// RolSubtitulo), loads it through empezarCarga()/llenar(), and answers the detail of an id through
// Config::detalle (a widget, or nullptr for the error text). In the wide layout the detail is asked
// anew on a tap (also of the selected row), each search change, the start and the end of a load
// and each resize; only the latest answer fills the pane. A detail that is ready at once shows no
// spinner.
//
// The other screens (the production list, the movement history) change parts through the
// Config: a fixed layout (a dialog or a sheet), rows of their own, a title row of their own, a bar
// under the list, colours, names, and a pushed page instead of the narrow sheet. A second tap
// while a narrow detail is on its way or shown opens nothing more.
#include "ui/listas/lista_maestra.h"
#include "ui/listas/vista_listado.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>

class QLabel;

namespace ui {
class SegmentoTab;
namespace kit {
class BotonGlifo;
class VigiaAncho;
} // namespace kit

class MaestroDetalle : public VistaListado {
    Q_OBJECT
public:
    static constexpr int kUmbral = 800;
    enum Rol { RolId = Qt::UserRole + 1, RolSubtitulo };

    struct Config {
        // objectName suffix of the parts ("Modelos": "listaModelos", "columnaModelos", "panelModelos",
        // "vacioModelos", "agregarModelos"); the pane without a selection is "estadoVacio".
        QString nombre;
        QString tituloAncho, tituloEstrecho;
        QString pistaAncha, pistaEstrecha;
        QString textoAgregar; // the "+" button's accessible name
        QString vacioLista;   // the empty list's text
        bool vacioListaAncho = false;
        QString iconoVacio, textoVacio; // the pane without a selection
        QString errorDetalle;
        bool conSubtitulo = false;            // rows carry RolSubtitulo
        bool tituloEnvuelve = false;          // the wide title wraps (two lines) instead of eliding
        bool tituloMarcaSeleccion = false;    // the selected wide title in the brand colour
        bool subtituloMarcaSeleccion = false; // the selected wide subtitle in the brand colour
        bool limpiarAlCambiarTab = true;      // a tab switch empties the search field
        bool detallePorSeleccion = false;     // the pane is built once per selected id, not per redraw
        double fraccionHoja = 0.7;            // the narrow detail sheet's share of the window height
        std::function<bool(const QModelIndex& filaFuente, const QString& minusculas)> filtro;
        std::function<QCoro::Task<QWidget*>(QString id)> detalle;

        // Ancha or Estrecha: that layout whatever the window's width (a dialog, a bottom sheet).
        enum class Disposicion { PorAncho, Ancha, Estrecha };
        Disposicion disposicion = Disposicion::PorAncho;
        int anchoColumna = 320;
        QString tituloLista; // the list's accessible name (empty: the wide title, else the narrow one)
        QStringList tabs = {QStringLiteral("Activos"), QStringLiteral("Inactivos")}; // "tab" + text each
        bool limpiarSeleccionAlCambiarTab = true;
        bool conBusqueda = true;
        bool marcaEstrecha = false; // the narrow list highlights the selection too
        // Rows of the screen's own; unset, the template's title (and subtitle) rows.
        ListaMaestra::Pintor pintar;
        std::function<int(bool ancho)> altoFila;
        std::function<QMargins(bool ancho)> margenFila, margenLista;
        double radioFila = 10;
        // The rows' menu (see ListaMaestra::Config).
        std::function<void(const QModelIndex& filaFuente, const QPoint& global, bool porTeclado)> menu;
        std::function<bool(const QModelIndex& filaFuente)> conMenu;
        std::function<QMargins(bool ancho)> margenCabecera; // around the list's header
        // A title row of the screen's own above the search in both layouts, in place of the
        // template's title row and narrow bar (the template takes ownership).
        QWidget* encabezado = nullptr;
        QColor lineaCabecera;   // a 1-px line under the list's header; invalid: none
        bool asa = false;       // a drag handle above the list (the narrow layout of a bottom sheet)
        QWidget* pie = nullptr; // a bar under the list
        // The pane without a selection: iconoVacio over textoVacio.
        int ladoIconoVacio = 80, letraVacio = 16;
        bool vaciosEnvuelven = true; // false: the empty texts keep their own size, centred, on one line
        QMargins margenPanel;
        // Narrow: the tapped row's detail as a pushed page instead of the bottom sheet.
        std::function<QWidget*(const QString& id)> pagina;
        // Colours; invalid: white, except the wide column (fondoColumna) and the separator
        // (lineaClara); the narrow header follows the narrow background. Transparent paints nothing.
        struct Fondos {
            QColor ancho, estrecho, columna, cabeceraEstrecha, panel, separador;
        } fondos;
    };

    MaestroDetalle(Config config, QAbstractItemModel* modelo, QWidget* parent = nullptr);
    ~MaestroDetalle() override;

    int tab() const override { return tab_; }
    int umbral() const override { return kUmbral; }
    bool esAncho() const { return ancho_; }
    QString seleccion() const { return seleccion_; }
    ListaMaestra* lista() const { return lista_; }

    // The wide pane's widget (the detail, a spinner, the error or the empty state).
    QWidget* contenidoPanel() const { return contenidoPanel_; }
    void setSeleccion(const QString& id);
    // As a tap on a tab.
    void setTab(int tab) { _cambiarTab(tab); }

    int empezarCarga(bool mostrarCargando = true) override;
    bool vigente(int generacion) const override { return lista_->vigente(generacion); }
    bool llenar(int generacion, const std::function<void()>& cambiar) override;
    void reemplazar(const std::function<void()>& cambiar) override;

signals:
    // Whenever the selection changes (a tap, setSeleccion, a tab switch).
    void seleccionCambiada(const QString& anterior);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    kit::BotonGlifo* _botonAgregar(QWidget* padre, int lado);
    void _aplicarAncho();
    void _ponerSeleccion(const QString& id);
    QWidget* _panelVacio() const;
    void _cambiarTab(int tab);
    void _activar(const QModelIndex& fila);
    void _refrescarVacio();
    void _ponerVacioLista();
    void _redibujarPanel();
    void _ponerPanel(QWidget* w);
    QWidget* _textoCentrado(const QString& texto);
    QCoro::Task<void> _pedirPanel(QString id, int generacion);
    QCoro::Task<void> _abrirHoja(QString id);
    void _pintarFila(QPainter& p, const QRect& tarjeta, const QModelIndex& i, const ListaMaestra::EstadoFila& e) const;
    int _altoFila(bool ancho) const;

    Config config_;
    QAbstractItemModel* modelo_;
    ListaMaestra* lista_ = nullptr;
    kit::VigiaAncho* vigia_ = nullptr;
    QWidget* barra_ = nullptr;  // narrow title bar (none with Config::encabezado)
    QWidget* titulo_ = nullptr; // wide title row, or Config::encabezado in both layouts
    QLabel* tituloBarra_ = nullptr;
    QWidget* atras_ = nullptr;
    kit::BotonGlifo* agregarAncho_ = nullptr;
    kit::BotonGlifo* agregarEstrecho_ = nullptr;
    QList<SegmentoTab*> tabs_;
    QWidget* columna_ = nullptr;
    QWidget* separador_ = nullptr;
    QWidget* panel_ = nullptr;
    QPointer<QWidget> contenidoPanel_;
    QString idPanel_; // the id the pane's widget shows (detallePorSeleccion)
    bool vacioPuesto_ = false;
    QLabel* vacioLista_ = nullptr;
    QString seleccion_;
    int tab_ = 0;
    int generacionPanel_ = 0;
    bool ancho_ = true;
    bool abriendo_ = false; // a narrow detail on its way, before its route shows
};

// Sorts the rows by a text key comparing code units (capitals before small letters, accented
// letters last), then puts them in the model.
template <typename T, typename Clave> void ponerOrdenado(ModeloLista<T>* modelo, QList<T> filas, Clave clave)
{
    std::sort(filas.begin(), filas.end(), [&clave](const T& a, const T& b) { return clave(a) < clave(b); });
    modelo->poner(std::move(filas));
}

} // namespace ui
