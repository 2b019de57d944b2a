#pragma once
// "Registrar modelo": registers a garment model for a client (chosen in the form's own client
// finder), a garment type (picked in an autocomplete field), an optional external code and a
// description. Closes with true after a registration, without a result otherwise. Its look
// follows the window (800): a 500-wide card, or a sheet panel below.
#include "models/cliente_lista_model.h"
#include "models/tipo_prenda_model.h"
#include "ui/formularios/formulario_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class BotonPrimario;
class CampoSeleccion;
class CampoTexto;
class ListaMaestra;
template <typename T> class ModeloLista;
} // namespace ui

// The small outlined key-cap "ESC" of the finder's header.
class EscKeyHint : public QWidget {
    Q_OBJECT
public:
    explicit EscKeyHint(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// The client finder: a search over the clients it was given (by name or document number), one
// row per shown client; a tap closes it with that client, Esc or a tap outside with none.
class BuscadorClientesScreen : public QWidget {
    Q_OBJECT
public:
    explicit BuscadorClientesScreen(QList<ClienteLista> clientes, QWidget* parent = nullptr);
    static QCoro::Task<std::optional<ClienteLista>> abrir(QWidget* contexto, QList<ClienteLista> clientes);

    // The clients shown now, in the given order.
    // The tile letter of a client: the first character of its name upper-cased, "?" when empty.
    static QString inicial(const QString& nombre);
    QSize sizeHint() const override { return {450, 500}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void _filtrar(const QString& texto);

    ui::ModeloLista<ClienteLista>* clientes_;
    QLineEdit* busqueda_ = nullptr;
    ui::ListaMaestra* lista_ = nullptr;
    QWidget* vacio_ = nullptr;
    QLabel* pie_ = nullptr;
};

class NuevoModeloSheet : public ui::form::MarcoFormulario {
    Q_OBJECT
public:
    static constexpr int kUmbral = 800;
    explicit NuevoModeloSheet(QWidget* parent = nullptr);

private:
    void _construir();
    void _redibujar();
    QCoro::Task<void> _cargarCatalogos();
    QCoro::Task<void> _abrirBuscadorClientes();
    QCoro::Task<void> _guardar();

    std::optional<QString> _clienteId;
    std::optional<QString> _tipoPrendaId;
    QString tipoPrendaTexto_; // the description of the type last picked
    QList<ClienteLista> _clientes;
    QList<TipoPrenda> _tiposPrenda;
    bool _isLoading = true;
    bool _isSaving = false;
    bool eligiendo_ = false;
    std::optional<QString> _descripcionError, _clienteError, _tipoPrendaError;

    QWidget* cargandoW_ = nullptr;
    QWidget* formulario_ = nullptr;
    QWidget* asa_ = nullptr;
    QLabel* titulo_ = nullptr;
    QToolButton* cerrar_ = nullptr;
    ui::CampoTexto* cliente_ = nullptr;
    ui::CampoSeleccion* tipo_ = nullptr;
    QLabel* errorTipo_ = nullptr;
    ui::CampoTexto* codigo_ = nullptr;
    ui::CampoTexto* descripcion_ = nullptr;
    ui::BotonPrimario* guardar_ = nullptr;
};
