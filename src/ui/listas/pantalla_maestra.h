#pragma once
// A maintenance screen (models, clients, seamstresses, users): one MaestroDetalle over the records
// of one resource, a configuration of PantallaMaestraDe<T, D> by the record type T, the detail's
// type D and the calls that give them:
//   c.nombre = QStringLiteral("Clientes");          // and the other texts of MaestroDetalle::Config
//   c.datos = [](const ClienteLista& m, int rol) -> QVariant { ... };   // RolId, DisplayRole, ...
//   c.buscar = [](const ClienteLista& m, const QString& q) { ... };     // q is lower-cased
//   c.orden = [](const ClienteLista& m) { return m.descripcion; };
//   c.listar = [](QString estado) { return ClientesService::instance().getClientes(estado); };
//   c.pedirDetalle = [](QString id) { return ClientesService::instance().getDetalleCliente(id); };
//   c.vistaDetalle = [](ClienteDetalle d) -> QWidget* { return new DetalleClienteDialog(std::move(d)); };
//   c.formulario = [] { return new NuevoClienteSheet; };
// Each tab is its own request ("AC", "DE") unless enTab is given: then one request brings every
// record and the tabs split them here. Without pedirDetalle the detail shows the loaded record.
// The screen's objectName is "gestion" + nombre + "Screen".
#include "services/resultado.h"
#include "ui/listas/maestro_detalle.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <functional>
#include <type_traits>

namespace ui {

// The part that does not depend on the record type: the master-detail and the create form.
class PantallaMaestra : public QWidget {
    Q_OBJECT
public:
    // When a closed create form reloads the list.
    enum class Recarga { Siempre, TrasRegistro, TrasRegistroEnDialogo };

    MaestroDetalle* maestro() const { return maestro_; }

protected:
    struct Formulario {
        std::function<QWidget*()> crear;
        int anchoDialogo = 500;
        Recarga recarga = Recarga::Siempre;
    };
    PantallaMaestra(const MaestroDetalle::Config& config, QWidget* parent);
    // Builds the master-detail over modelo; recargar is run after the create form by its rule.
    void _montar(MaestroDetalle::Config config, QAbstractItemModel* modelo, Formulario formulario,
                 std::function<void()> recargar);
    void _avisarFallo(const std::exception& e) const;

private:
    QCoro::Task<void> _agregar();

    MaestroDetalle* maestro_ = nullptr;
    Formulario formulario_;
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
        std::function<QString(const T&)> orden; // the sort key (code units)
        std::function<QCoro::Task<servicios::Listado<T>>(QString estado)> listar;
        std::function<bool(const T&, int tab)> enTab;
        std::function<QCoro::Task<servicios::Resultado<D>>(QString id)> pedirDetalle;
        std::function<QWidget*(D)> vistaDetalle;
        std::function<QWidget*()> formulario;
        int anchoFormulario = 500;
        Recarga recarga = Recarga::Siempre; // by default whichever way the form closed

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
    };

    PantallaMaestraDe(Config config, QWidget* parent) : PantallaMaestra(config, parent), config_(std::move(config))
    {
        modelo_ = new ModeloLista<T>(config_.datos, this);
        MaestroDetalle::Config c = config_;
        c.filtro = [this](const QModelIndex& i, const QString& q) { return config_.buscar(modelo_->fila(i.row()), q); };
        c.detalle = [this](QString id) { return _detalle(std::move(id)); };
        _montar(std::move(c), modelo_, {config_.formulario, config_.anchoFormulario, config_.recarga},
                [this] { _cargar(); });
        // With the split made here a tab switch sends no request.
        connect(maestro(), &MaestroDetalle::tabCambiada, this, [this] {
            if (config_.enTab)
                maestro()->reemplazar([this] { modelo_->poner(_deLaTab()); });
            else
                _cargar();
        });
        _cargar();
    }

private:
    QList<T> _deLaTab() const
    {
        if (!config_.enTab)
            return todos_;
        QList<T> out;
        for (const T& r : todos_)
            if (config_.enTab(r, maestro()->tab()))
                out.append(r);
        return out;
    }

    QCoro::Task<void> _cargar()
    {
        QPointer self(this);
        try {
            const int g = maestro()->empezarCarga();
            auto t = config_.listar(maestro()->tab() == 1 ? QStringLiteral("DE") : QStringLiteral("AC"));
            servicios::Listado<T> respuesta = co_await std::move(t);
            QList<T> lista = std::move(respuesta.datos);
            if (!self || !maestro()->lista()->vigente(g))
                co_return;
            std::sort(lista.begin(), lista.end(),
                      [this](const T& a, const T& b) { return config_.orden(a) < config_.orden(b); });
            todos_ = std::move(lista);
            maestro()->llenar(g, [this] { modelo_->poner(_deLaTab()); });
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
    QList<T> todos_; // the latest load, sorted
};

} // namespace ui
