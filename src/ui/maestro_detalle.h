#pragma once
// The master-detail screen of the maintenance lists (models, clients, seamstresses, users), on
// ListaMaestra. From 800 (or a window that cannot be measured): a 320-wide sidebar (title, "+"
// on "Activos" only, search, "Activos"/"Inactivos" pill, rows) beside the detail pane. Below 800:
// a title bar with "+", the search, the pill and rows with chevrons whose tap opens the detail in
// a bottom sheet. One search text serves both layouts and the selection outlives a narrowing.
//
// The screen owns the source model (ids in RolId, titles in DisplayRole, subtitles in
// RolSubtitulo), loads it through empezarCarga()/llenar(), and answers the detail of an id through
// Config::detalle (a widget, or nullptr for the error text). In the wide layout the detail is asked
// anew on a tap (also of the selected row), each search change, the start and the end of a load
// and each resize; only the latest answer fills the pane.
#include "ui/lista_maestra.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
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

class MaestroDetalle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUmbral = 800;
    enum Rol { RolId = Qt::UserRole + 1, RolSubtitulo };

    struct Config {
        QString nombre; // objectName suffix of the parts ("Modelos": "listaModelos", "agregarModelos")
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
    };

    MaestroDetalle(Config config, QAbstractItemModel* modelo, QWidget* parent = nullptr);
    ~MaestroDetalle() override;

    int tab() const { return tab_; }
    bool esAncho() const { return ancho_; }
    QString seleccion() const { return seleccion_; }
    ListaMaestra* lista() const { return lista_; }

    // A load: the list shows its spinner until llenar (for the latest load only).
    int empezarCarga();
    bool llenar(int generacion, const std::function<void()>& cambiar);
    // Replaces the rows at once, outside a load (a local filter); nothing while a load runs.
    void reemplazar(const std::function<void()>& cambiar);

signals:
    // After a switch: the selection (and, by the config, the search) are already cleared.
    void tabCambiada(int tab);
    void agregar();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void _construir();
    void _aplicarAncho();
    void _cambiarTab(int tab);
    void _activar(const QModelIndex& fila);
    void _refrescarVacio();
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
    QWidget* barra_ = nullptr;  // narrow title bar
    QWidget* titulo_ = nullptr; // wide title row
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
    QLabel* vacioLista_ = nullptr;
    QString seleccion_;
    int tab_ = 0;
    int generacionPanel_ = 0;
    bool ancho_ = true;
};

// Sorts the rows by a text key comparing code units (capitals before small letters, accented
// letters last), then puts them in the model.
template <typename T, typename Clave> void ponerOrdenado(ModeloLista<T>* modelo, QList<T> filas, Clave clave)
{
    std::sort(filas.begin(), filas.end(), [&clave](const T& a, const T& b) { return clave(a) < clave(b); });
    modelo->poner(std::move(filas));
}

} // namespace ui
