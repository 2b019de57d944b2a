#pragma once
// The one list-screen template: the records of one resource under two tabs, loaded anew on each
// switch, and the create form; a configuration of PantallaMaestraDe<T, D> by the record type T,
// the detail's type D and the calls that give them. It shows them in the master-detail (the
// maintenance screens: models, clients, seamstresses, users):
//   c.nombre = QStringLiteral("Clientes");          // and the other texts of MaestroDetalle::Config
//   c.datos = [](const ClienteLista& m, int rol) -> QVariant { ... };   // RolId, DisplayRole, ...
//   c.buscar = [](const ClienteLista& m, const QString& q) { ... };     // q is lower-cased
//   c.orden = [](const ClienteLista& m) { return m.descripcion; };
//   c.listar = [](QString estado) { return ClientesService::instance().getClientes(estado); };
//   c.pedirDetalle = [](QString id) { return ClientesService::instance().getDetalleCliente(id); };
//   c.vistaDetalle = [](ClienteDetalle d) -> QWidget* { return new DetalleClienteDialog(std::move(d)); };
//   c.formulario = [] { return new NuevoClienteSheet; };
// or, given c.catalogo, in the catalogues' one list across the width, no detail (garment types,
// sizes, colours, stages; see VistaCatalogo):
//   c.comoCatalogo();                               // rows by descripcion, the back end's order
//   c.catalogo->iconoFila = QStringLiteral("format_size");               // and VistaCatalogo's looks
// Each tab is its own request ("AC", "DE") unless enTab is given: then one request brings every
// record and the tabs split them here. Without orden the rows keep the back end's order. Without
// pedirDetalle the detail shows the loaded record. Each load makes the earlier ones stale: only the
// latest request's answer is kept. The screen's objectName is "gestion" + nombre + "Screen".
#include "services/resultado.h"
#include "ui/listas/maestro_detalle.h"
#include "ui/listas/vista_catalogo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace ui {

// The part that does not depend on the record type: the look and the create form.
class PantallaMaestra : public QWidget {
    Q_OBJECT
public:
    // When a closed create form reloads the list.
    enum class Recarga { Siempre, TrasRegistro, TrasRegistroEnDialogo };

    VistaListado* vista() const { return vista_; }

protected:
    struct Formulario {
        std::function<QWidget*()> crear;
        int anchoDialogo = 500;
        Recarga recarga = Recarga::Siempre;
    };
    PantallaMaestra(const MaestroDetalle::Config& config, QWidget* parent);
    // Shows vista (the master-detail or the catalogue over the rows); recargar is run after the
    // create form by its rule.
    void _montar(VistaListado* vista, Formulario formulario, std::function<void()> recargar);
    void _avisarFallo(const std::exception& e) const;

private:
    QCoro::Task<void> _agregar();

    VistaListado* vista_ = nullptr;
    Formulario formulario_;
    bool abriendo_ = false;
    std::function<void()> recargar_;
    QString nuevo_; // the create form's name in console lines
    QString registros_;
};

template <typename T, typename D = T> class PantallaMaestraDe : public PantallaMaestra {
public:
    // MaestroDetalle's texts and looks; its filtro and detalle come from the fields below.
    struct Config : MaestroDetalle::Config {
        typename ModeloLista<T>::Datos datos;
        std::function<bool(const T&, const QString& minusculas)> buscar;
        std::function<QString(const T&)> orden; // the sort key (code units); none: the back end's order
        std::function<QCoro::Task<servicios::Listado<T>>(QString estado)> listar;
        std::function<bool(const T&, int tab)> enTab;
        std::function<QCoro::Task<servicios::Resultado<D>>(QString id)> pedirDetalle;
        std::function<QWidget*(D)> vistaDetalle;
        std::function<QWidget*()> formulario;
        int anchoFormulario = 500;
        Recarga recarga = Recarga::Siempre;             // by default whichever way the form closed
        std::optional<VistaCatalogo::Aspecto> catalogo; // the catalogue's look instead of the master-detail

        // Rows of records known by their descripcion: shown and read by it, the id in RolId,
        // found by the name or the id, sorted by the name.
        void filasPorDescripcion()
        {
            datos = [](const T& r, int rol) -> QVariant {
                if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
                    return r.descripcion;
                return rol == MaestroDetalle::RolId ? QVariant(r.id) : QVariant();
            };
            buscar = [](const T& r, const QString& q) {
                return r.descripcion.toLower().contains(q) || r.id.toLower().contains(q);
            };
            orden = [](const T& r) { return r.descripcion; };
        }

        // A catalogue of records known by their descripcion: rows shown and read by it in the back
        // end's order, reloaded after a registration only, in the catalogues' look (set its
        // details on catalogo).
        void comoCatalogo()
        {
            filasPorDescripcion();
            orden = nullptr;
            recarga = Recarga::TrasRegistro;
            catalogo.emplace();
        }
    };

    PantallaMaestraDe(Config config, QWidget* parent) : PantallaMaestraDe(std::move(config), parent, Diferido{})
    {
        _iniciar();
    }

    // The records of the latest finished load, in the shown order (none after a failure).
    const QList<T>& registros() const { return todos_; }

protected:
    struct Diferido {};
    // For a screen whose configuration calls into it: it runs _iniciar() last in its constructor.
    PantallaMaestraDe(Config config, QWidget* parent, Diferido)
        : PantallaMaestra(config, parent), config_(std::move(config))
    {}
    // Builds the look and runs the first load.
    void _iniciar()
    {
        modelo_ = new ModeloLista<T>(config_.datos, this);
        VistaListado* vista = nullptr;
        if (config_.catalogo) {
            vista = new VistaCatalogo(config_, *config_.catalogo, modelo_, this);
        } else {
            MaestroDetalle::Config c = config_;
            c.filtro = [this](const QModelIndex& i, const QString& q) {
                return config_.buscar(modelo_->fila(i.row()), q);
            };
            c.detalle = [this](QString id) { return _detalle(std::move(id)); };
            vista = new MaestroDetalle(std::move(c), modelo_, this);
        }
        _montar(vista, {config_.formulario, config_.anchoFormulario, config_.recarga}, [this] { _cargar(); });
        // With the split made here a tab switch sends no request.
        connect(vista, &VistaListado::tabCambiada, this, [this] {
            if (config_.enTab)
                this->vista()->reemplazar([this] { modelo_->poner(_deLaTab()); });
            else
                _cargar();
        });
        _cargar();
    }
    QList<T>& _registros() { return todos_; }

private:
    QList<T> _deLaTab() const
    {
        if (!config_.enTab)
            return todos_;
        QList<T> out;
        for (const T& r : todos_)
            if (config_.enTab(r, vista()->tab()))
                out.append(r);
        return out;
    }

    QCoro::Task<void> _cargar()
    {
        QPointer self(this);
        try {
            const int g = vista()->empezarCarga();
            auto t = config_.listar(vista()->tab() == 1 ? QStringLiteral("DE") : QStringLiteral("AC"));
            servicios::Listado<T> respuesta = co_await std::move(t);
            QList<T> lista = std::move(respuesta.datos);
            if (!self || !vista()->vigente(g))
                co_return;
            if (config_.orden)
                std::sort(lista.begin(), lista.end(),
                          [this](const T& a, const T& b) { return config_.orden(a) < config_.orden(b); });
            todos_ = std::move(lista);
            vista()->llenar(g, [this] { modelo_->poner(_deLaTab()); });
        } catch (const std::exception& e) {
            _avisarFallo(e);
        }
    }

    QCoro::Task<QWidget*> _detalle(QString id)
    {
        if (!config_.pedirDetalle) {
            // The record as the list holds it now.
            if constexpr (std::is_same_v<T, D>) {
                for (const T& r : todos_)
                    if (r.id == id)
                        co_return config_.vistaDetalle(r);
            }
            co_return nullptr;
        }
        QPointer self(this);
        auto t = config_.pedirDetalle(std::move(id));
        servicios::Resultado<D> d = co_await std::move(t);
        if (!self || !d.exito)
            co_return nullptr;
        co_return config_.vistaDetalle(std::move(d.datos));
    }

    Config config_;
    ModeloLista<T>* modelo_ = nullptr;
    QList<T> todos_; // the latest load, sorted by orden
};

} // namespace ui
