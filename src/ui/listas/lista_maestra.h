#pragma once
// The kit's one list control (the list column of a master-detail screen, a finder's results, a
// picker's choices): an optional header row, a search field, an optional tab pill and a painted
// list (QListView over a source model and a filter proxy). Rows are painted by the
// configuration's painter, never one widget per row.
//
//   ui::ListaMaestra::Config c;
//   c.rolId = RolId;                         // the role that answers a row's id (text)
//   c.filtro = [](const QModelIndex& fila, const QString& minusculas) { ... };
//   c.altoFila = [](bool) { return 77; };
//   c.pintar = [](QPainter& p, const QRect& tarjeta, const QModelIndex& fila, const EstadoFila& e) { ... };
//   auto* lista = new ui::ListaMaestra(c, modelo, this);
//   const int g = lista->empezarCarga(true);
//   ... co_await ...
//   lista->llenar(g, [&] { modelo->poner(filas); });   // false: a newer load came first
//
// The selection is an id: it survives reloads and filtering, and a row counts as selected when its
// id equals it. Reloads keep the scroll position.
//
// Assistive technology sees the rows as list items named by their Qt::AccessibleTextRole: their
// press does what a click does, a row action (AccionFila) adds a toggle and a row menu a showMenu.
#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>
#include <utility>

class QLineEdit;
class QListView;
class QPainter;
class QStackedLayout;
class QVBoxLayout;

namespace ui {

class AccionFila;

class ListaMaestra : public QWidget {
    Q_OBJECT
public:
    struct EstadoFila {
        bool seleccionada = false;
        bool actual = false; // the keyboard's current row while the list has focus
        bool encima = false; // under the mouse
        bool pulsada = false;
    };
    using Pintor = std::function<void(QPainter&, const QRect& tarjeta, const QModelIndex& fila, const EstadoFila&)>;

    struct Config {
        int rolId = Qt::UserRole;
        // Keeps a row for the lower-cased search text (never called with an empty text).
        std::function<bool(const QModelIndex& filaFuente, const QString& minusculas)> filtro;
        // Row height (card plus gap) and the card's inset in it; the focus mark follows the card.
        std::function<int(bool ancho)> altoFila;
        std::function<QMargins(bool ancho)> margenFila;
        // Rows of varying height (altoFila is then unused): a row's height for the view's width.
        // The view measures them in batches; a row's height should be cached per row and width.
        std::function<int(const QModelIndex& fila, int anchoVista, bool ancho)> altoDe;
        // Space around the rows (the top and bottom of the list).
        std::function<QMargins(bool ancho)> margenLista;
        double radioFila = 10;
        QColor colorFoco; // the focus mark's colour; invalid: the brand at half strength
        Pintor pintar;
        bool conBusqueda = true; // without it the list has no search field (nor header until one is set)
        QString nombreBusqueda;
        QString pistaBusqueda;
        QString nombreLista;
        QString titulo; // the list's name for assistive technology: what its heading says
        // A row menu: menu opens it for a row at a global point, the pointer's on a secondary
        // press, the row's middle from the menu key or Shift+F10 on the current row; conMenu tells
        // the rows that have one (unset: all). A secondary press then never moves the current row.
        // porTeclado: opened by a key or by assistive technology (the menu then highlights its first entry).
        std::function<void(const QModelIndex& filaFuente, const QPoint& global, bool porTeclado)> menu;
        std::function<bool(const QModelIndex& filaFuente)> conMenu;
    };

    // A finder's results under a search field of the finder's own: rows alto high, found by
    // their shown text or the text of rolOtro in any letter case, the focus mark just inside the
    // row. pintar paints the whole row.
    static Config buscador(const QString& nombreLista, const QString& titulo, int rolOtro, int alto, Pintor pintar);

    ListaMaestra(Config config, QAbstractItemModel* modelo, QWidget* parent = nullptr);
    ~ListaMaestra() override;

    // Header: a row above the search field (title, actions) and the tab pill below it; either
    // may be any widget (the list takes ownership) or none.
    void setEncabezado(QWidget* w);
    void setPestanas(QWidget* w);
    void setMargenCabecera(const QMargins& m);
    // The layout the rows are painted for (the painter gets it through altoFila/margenFila and
    // the view re-lays out).
    void setAncho(bool ancho);
    bool ancho() const { return ancho_; }

    // Loads: each call makes the earlier ones stale. With mostrarCargando the list gives way to a
    // spinner until llenar.
    int empezarCarga(bool mostrarCargando);
    bool vigente(int generacion) const { return generacion == generacion_; }
    // Runs cambiar (which replaces the source model's rows) only for the latest load, then
    // re-applies the search, the selection and the scroll position. False when stale.
    bool llenar(int generacion, const std::function<void()>& cambiar);
    bool cargando() const { return cargando_; }

    // Runs the search for a text typed elsewhere (a list without a field of its own), as typing
    // in its field does.
    void filtrar(const QString& texto);
    // Empties the field without running the search (a tab change).
    void limpiarBusqueda();

    QString seleccion() const { return seleccion_; }
    void setSeleccion(const QString& id);

    QWidget* cabecera() const { return cabecera_; }
    QLineEdit* campoBusqueda() const { return campo_; } // nullptr without conBusqueda
    QListView* vista() const;
    QSortFilterProxyModel* proxy() const;

signals:
    // A click, Enter or Space on a row, or its press from assistive technology (its source model
    // index).
    void activada(const QModelIndex& filaFuente);

private:
    friend class AccionFila;
    class Vista;
    class Delegado;
    class Filtro;
    // clic: a mouse click (a row action runs only inside its zone), else the keyboard or assistive
    // technology (the row's activation).
    void _activar(const QModelIndex& filaProxy, bool clic = false);
    // A press from assistive technology: the list takes the focus, as under a click, then acts.
    void _tocar(const QModelIndex& filaProxy);
    bool _conMenu(const QModelIndex& filaProxy) const;
    void _abrirMenu(const QModelIndex& filaProxy, const QPoint& global, bool porTeclado);
    // The row's menu at its middle, scrolled into sight; false when it has none.
    bool _menuEnFila(const QModelIndex& filaProxy);
    bool _esSeleccion(const QModelIndex& fila) const;
    void _marcarSeleccion();

    Config config_;
    QAbstractItemModel* fuente_;
    Filtro* proxy_;
    Vista* vista_;
    QLineEdit* campo_ = nullptr;
    QWidget* cabecera_ = nullptr;
    QVBoxLayout* capasCabecera_ = nullptr;
    QPointer<QWidget> encabezado_;
    QPointer<QWidget> pestanas_;
    QWidget* cargandoW_ = nullptr;
    QStackedLayout* pila_ = nullptr;
    QString seleccion_;
    int generacion_ = 0;
    bool cargando_ = false;
    bool ancho_ = true;
    bool porClic_ = false;       // the activation under way comes from a click
    int posicionPendiente_ = -1; // a reload's scroll position, until its rows are measured
    QPointer<AccionFila> accion_;
};

// A read-only list model over a list of records; data() answers through one function.
template <typename T> class ModeloLista : public QAbstractListModel {
public:
    using Datos = std::function<QVariant(const T&, int rol)>;
    explicit ModeloLista(Datos datos, QObject* parent = nullptr) : QAbstractListModel(parent), datos_(std::move(datos))
    {}

    void poner(QList<T> filas)
    {
        beginResetModel();
        filas_ = std::move(filas);
        endResetModel();
    }
    const QList<T>& filas() const { return filas_; }
    const T& fila(int i) const { return filas_.at(i); }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid() || i.row() >= filas_.size())
            return {};
        return datos_(filas_.at(i.row()), rol);
    }

private:
    Datos datos_;
    QList<T> filas_;
};

} // namespace ui
