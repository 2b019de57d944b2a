#include "screens/configuracion/gestion_usuarios_screen.h"

#include "net/consola.h"
#include "services/api_config_service.h"
#include "services/usuarios_service.h"
#include "ui/formulario.h"
#include "ui/maestro_detalle.h"
#include "widgets/panels/detalle_usuario_panel.h"
#include "widgets/sheets/nuevo_usuario_sheet.h"

#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

GestionUsuariosScreen::GestionUsuariosScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionUsuariosScreen"));
    modelo_ = new ui::ModeloLista<UsuarioGestion>(
        [](const UsuarioGestion& u, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole: return u.nombreCompleto();
            case Qt::AccessibleTextRole: return QString(u.nombreCompleto() + QStringLiteral(", @") + u.usuario);
            case ui::MaestroDetalle::RolId: return u.id;
            case ui::MaestroDetalle::RolSubtitulo: return QString(QStringLiteral("@") + u.usuario);
            default: return {};
            }
        },
        this);
    ui::MaestroDetalle::Config c;
    c.nombre = QStringLiteral("Usuarios");
    c.tituloAncho = c.tituloEstrecho = QStringLiteral("Usuarios");
    c.pistaAncha = c.pistaEstrecha = QStringLiteral("Buscar usuario");
    c.textoAgregar = QStringLiteral("Nuevo usuario");
    c.vacioLista = QStringLiteral("No se encontraron usuarios");
    c.vacioListaAncho = true;
    c.iconoVacio = QStringLiteral("person");
    c.textoVacio = QStringLiteral("Selecciona un usuario para ver su detalle");
    c.conSubtitulo = true;
    c.subtituloMarcaSeleccion = true;
    c.limpiarAlCambiarTab = false;
    c.detallePorSeleccion = true;
    c.fraccionHoja = 0.75;
    c.filtro = [this](const QModelIndex& i, const QString& q) {
        const UsuarioGestion& u = modelo_->fila(i.row());
        return u.nombreCompleto().toLower().contains(q) || u.usuario.toLower().contains(q);
    };
    c.detalle = [this](QString id) { return _detalle(std::move(id)); };
    maestro_ = new ui::MaestroDetalle(std::move(c), modelo_, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(maestro_);
    // The tabs split the loaded list here: no request.
    connect(maestro_, &ui::MaestroDetalle::tabCambiada, this,
            [this] { maestro_->reemplazar([this] { modelo_->poner(_filtrarPorEstado()); }); });
    connect(maestro_, &ui::MaestroDetalle::agregar, this, [this] { _agregar(); });
    _cargarUsuarios();
}

QList<UsuarioGestion> GestionUsuariosScreen::_filtrarPorEstado() const
{
    const QString estado = maestro_->tab() != 0 ? QStringLiteral("IN") : QStringLiteral("AC");
    QList<UsuarioGestion> out;
    for (const UsuarioGestion& u : usuarios_)
        if (u.estado == estado)
            out.append(u);
    return out;
}

QCoro::Task<void> GestionUsuariosScreen::_cargarUsuarios()
{
    QPointer self(this);
    try {
        const int g = maestro_->empezarCarga();
        UsuariosService servicio(ApiConfigService::instance().baseUrl());
        auto t = servicio.getUsuarios();
        QList<UsuarioGestion> lista = (co_await std::move(t)).datos;
        if (!self || !maestro_->lista()->vigente(g))
            co_return;
        std::sort(lista.begin(), lista.end(),
                  [](const UsuarioGestion& a, const UsuarioGestion& b) { return a.nombres < b.nombres; });
        usuarios_ = std::move(lista);
        maestro_->llenar(g, [this] { modelo_->poner(_filtrarPorEstado()); });
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando usuarios: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QWidget*> GestionUsuariosScreen::_detalle(QString id)
{
    // The record as the list holds it now; the panel keeps it while its user stays selected.
    for (const UsuarioGestion& u : usuarios_)
        if (u.id == id)
            co_return new DetalleUsuarioPanel(u);
    co_return nullptr;
}

QCoro::Task<void> GestionUsuariosScreen::_agregar()
{
    QPointer self(this);
    try {
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        auto abierto = ui::abrirFormulario(this, new NuevoUsuarioSheet(), ui::MaestroDetalle::kUmbral, op);
        const ui::ResultadoRuta r = co_await std::move(abierto);
        if (!self)
            co_return;
        if (r && r->toBool())
            _cargarUsuarios();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo nuevo usuario: ") + QString::fromUtf8(e.what()));
    }
}
