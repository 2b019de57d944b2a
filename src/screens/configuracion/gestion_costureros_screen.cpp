#include "screens/configuracion/gestion_costureros_screen.h"

#include "net/consola.h"
#include "services/costureros_service.h"
#include "ui/formulario.h"
#include "ui/maestro_detalle.h"
#include "widgets/dialogs/detalle_costurero_dialog.h"
#include "widgets/sheets/nuevo_costurero_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

GestionCosturerosScreen::GestionCosturerosScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionCosturerosScreen"));
    modelo_ = new ui::ModeloLista<CostureroLista>(
        [](const CostureroLista& m, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return m.descripcion;
            case ui::MaestroDetalle::RolId: return m.id;
            default: return {};
            }
        },
        this);
    ui::MaestroDetalle::Config c;
    c.nombre = QStringLiteral("Costureros");
    c.tituloAncho = QStringLiteral("Costureros / externos");
    c.tituloEstrecho = QStringLiteral("Gestión de Costureros / externos");
    c.pistaAncha = QStringLiteral("Buscar costurero");
    c.pistaEstrecha = QStringLiteral("Buscar costurero / externo");
    c.textoAgregar = QStringLiteral("Nuevo costurero");
    c.vacioLista = QStringLiteral("No se encontraron costureros");
    c.iconoVacio = QStringLiteral("content_cut");
    c.textoVacio = QStringLiteral("Selecciona un costurero para ver su detalle");
    c.errorDetalle = QStringLiteral("Error al cargar detalle");
    c.tituloEnvuelve = true;
    // The name or the id; not the document number.
    c.filtro = [this](const QModelIndex& i, const QString& q) {
        const CostureroLista& m = modelo_->fila(i.row());
        return m.descripcion.toLower().contains(q) || m.id.toLower().contains(q);
    };
    c.detalle = [this](QString id) { return _detalle(std::move(id)); };
    maestro_ = new ui::MaestroDetalle(std::move(c), modelo_, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(maestro_);
    connect(maestro_, &ui::MaestroDetalle::tabCambiada, this, [this] { _cargarCostureros(); });
    connect(maestro_, &ui::MaestroDetalle::agregar, this, [this] { _agregar(); });
    _cargarCostureros();
}

QCoro::Task<void> GestionCosturerosScreen::_cargarCostureros()
{
    QPointer self(this);
    try {
        const int g = maestro_->empezarCarga();
        auto t = CosturerosService::instance().getCostureros(maestro_->tab() == 1 ? QStringLiteral("DE")
                                                                                  : QStringLiteral("AC"));
        QList<CostureroLista> lista = (co_await std::move(t)).datos;
        if (!self)
            co_return;
        maestro_->llenar(g, [&] {
            ui::ponerOrdenado(modelo_, std::move(lista), [](const CostureroLista& m) { return m.descripcion; });
        });
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando costureros: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QWidget*> GestionCosturerosScreen::_detalle(QString id)
{
    QPointer self(this);
    auto t = CosturerosService::instance().getDetalleCosturero(std::move(id));
    std::optional<CostureroDetalle> d = co_await std::move(t);
    if (!self || !d)
        co_return nullptr;
    co_return new DetalleCostureroDialog(std::move(*d));
}

QCoro::Task<void> GestionCosturerosScreen::_agregar()
{
    QPointer self(this);
    try {
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        auto abierto = ui::abrirFormulario(this, new NuevoCostureroSheet(), ui::MaestroDetalle::kUmbral, op);
        co_await std::move(abierto);
        if (!self)
            co_return;
        // Whichever way the form closed.
        _cargarCostureros();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo nuevo costurero: ") + QString::fromUtf8(e.what()));
    }
}
