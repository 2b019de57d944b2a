#include "screens/configuracion/gestion_modelos_screen.h"

#include "net/consola.h"
#include "services/modelos_service.h"
#include "ui/formulario.h"
#include "ui/maestro_detalle.h"
#include "widgets/dialogs/detalle_modelo_dialog.h"
#include "widgets/sheets/nuevo_modelo_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

GestionModelosScreen::GestionModelosScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionModelosScreen"));
    modelo_ = new ui::ModeloLista<Modelo>(
        [](const Modelo& m, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole: return m.descripcion;
            case Qt::AccessibleTextRole: return QString(m.descripcion + QStringLiteral(", Código: ") + m.codigo);
            case ui::MaestroDetalle::RolId: return m.id;
            case ui::MaestroDetalle::RolSubtitulo: return QString(QStringLiteral("Código: ") + m.codigo);
            default: return {};
            }
        },
        this);
    ui::MaestroDetalle::Config c;
    c.nombre = QStringLiteral("Modelos");
    c.tituloAncho = QStringLiteral("Modelos");
    c.tituloEstrecho = QStringLiteral("Gestión de Modelos");
    c.pistaAncha = c.pistaEstrecha = QStringLiteral("Buscar por nombre o código");
    c.textoAgregar = QStringLiteral("Nuevo modelo");
    c.vacioLista = QStringLiteral("No se encontraron modelos");
    c.iconoVacio = QStringLiteral("checkroom");
    c.textoVacio = QStringLiteral("Selecciona un modelo para ver su detalle");
    c.errorDetalle = QStringLiteral("No se pudo cargar la información");
    c.conSubtitulo = true;
    c.filtro = [this](const QModelIndex& i, const QString& q) {
        const Modelo& m = modelo_->fila(i.row());
        return m.descripcion.toLower().contains(q) || m.codigo.toLower().contains(q);
    };
    c.detalle = [this](QString id) { return _detalle(std::move(id)); };
    maestro_ = new ui::MaestroDetalle(std::move(c), modelo_, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(maestro_);
    connect(maestro_, &ui::MaestroDetalle::tabCambiada, this, [this] { _cargarModelos(); });
    connect(maestro_, &ui::MaestroDetalle::agregar, this, [this] { _agregar(); });
    _cargarModelos();
}

QCoro::Task<void> GestionModelosScreen::_cargarModelos()
{
    QPointer self(this);
    try {
        const int g = maestro_->empezarCarga();
        auto t =
            ModelosService::instance().getModelos(maestro_->tab() == 1 ? QStringLiteral("DE") : QStringLiteral("AC"));
        QList<Modelo> lista = (co_await std::move(t)).datos;
        if (!self)
            co_return;
        maestro_->llenar(
            g, [&] { ui::ponerOrdenado(modelo_, std::move(lista), [](const Modelo& m) { return m.descripcion; }); });
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando modelos: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QWidget*> GestionModelosScreen::_detalle(QString id)
{
    QPointer self(this);
    auto t = ModelosService::instance().getDetalleModelo(std::move(id));
    std::optional<ModeloDetalle> d = co_await std::move(t);
    if (!self || !d)
        co_return nullptr;
    co_return new DetalleModeloDialog(std::move(*d));
}

QCoro::Task<void> GestionModelosScreen::_agregar()
{
    QPointer self(this);
    try {
        const bool dialogo = ui::formularioComoDialogo(this, ui::MaestroDetalle::kUmbral);
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        auto abierto = ui::abrirFormulario(this, new NuevoModeloSheet(), ui::MaestroDetalle::kUmbral, op);
        const ui::ResultadoRuta r = co_await std::move(abierto);
        if (!self)
            co_return;
        // The dialog reloads after a registration only; the sheet whichever way it closed.
        if (!dialogo || (r && r->toBool()))
            _cargarModelos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo nuevo modelo: ") + QString::fromUtf8(e.what()));
    }
}
