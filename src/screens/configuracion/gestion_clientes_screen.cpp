#include "screens/configuracion/gestion_clientes_screen.h"

#include "net/consola.h"
#include "services/clientes_service.h"
#include "ui/formulario.h"
#include "ui/maestro_detalle.h"
#include "widgets/dialogs/detalle_cliente_dialog.h"
#include "widgets/sheets/nuevo_cliente_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

GestionClientesScreen::GestionClientesScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionClientesScreen"));
    modelo_ = new ui::ModeloLista<ClienteLista>(
        [](const ClienteLista& m, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return m.descripcion;
            case ui::MaestroDetalle::RolId: return m.id;
            default: return {};
            }
        },
        this);
    ui::MaestroDetalle::Config c;
    c.nombre = QStringLiteral("Clientes");
    c.tituloAncho = QStringLiteral("Clientes");
    c.tituloEstrecho = QStringLiteral("Gestión de Clientes");
    c.pistaAncha = c.pistaEstrecha = QStringLiteral("Buscar cliente");
    c.textoAgregar = QStringLiteral("Nuevo cliente");
    c.vacioLista = QStringLiteral("No se encontraron clientes");
    c.iconoVacio = QStringLiteral("people");
    c.textoVacio = QStringLiteral("Selecciona un cliente para ver su detalle");
    c.errorDetalle = QStringLiteral("Error al cargar detalle");
    c.tituloMarcaSeleccion = true;
    // The name or the id; not the document number.
    c.filtro = [this](const QModelIndex& i, const QString& q) {
        const ClienteLista& m = modelo_->fila(i.row());
        return m.descripcion.toLower().contains(q) || m.id.toLower().contains(q);
    };
    c.detalle = [this](QString id) { return _detalle(std::move(id)); };
    maestro_ = new ui::MaestroDetalle(std::move(c), modelo_, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(maestro_);
    connect(maestro_, &ui::MaestroDetalle::tabCambiada, this, [this] { _cargarClientes(); });
    connect(maestro_, &ui::MaestroDetalle::agregar, this, [this] { _agregar(); });
    _cargarClientes();
}

QCoro::Task<void> GestionClientesScreen::_cargarClientes()
{
    QPointer self(this);
    try {
        const int g = maestro_->empezarCarga();
        auto t =
            ClientesService::instance().getClientes(maestro_->tab() == 1 ? QStringLiteral("DE") : QStringLiteral("AC"));
        QList<ClienteLista> lista = (co_await std::move(t)).datos;
        if (!self)
            co_return;
        maestro_->llenar(g, [&] {
            ui::ponerOrdenado(modelo_, std::move(lista), [](const ClienteLista& m) { return m.descripcion; });
        });
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando clientes: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QWidget*> GestionClientesScreen::_detalle(QString id)
{
    QPointer self(this);
    auto t = ClientesService::instance().getDetalleCliente(std::move(id));
    std::optional<ClienteDetalle> d = co_await std::move(t);
    if (!self || !d)
        co_return nullptr;
    co_return new DetalleClienteDialog(std::move(*d));
}

QCoro::Task<void> GestionClientesScreen::_agregar()
{
    QPointer self(this);
    try {
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        auto abierto = ui::abrirFormulario(this, new NuevoClienteSheet(), ui::MaestroDetalle::kUmbral, op);
        co_await std::move(abierto);
        if (!self)
            co_return;
        // Whichever way the form closed.
        _cargarClientes();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo nuevo cliente: ") + QString::fromUtf8(e.what()));
    }
}
