/*
 * Configures the user screen. One request loads every user, and the tabs filter them locally by
 * estado. Selecting a user shows a DetalleUsuarioPanel built from that list record, with no
 * separate detail request. Rows show the full name with the user name after "@" as subtitle, and
 * search covers both.
 */
#include "screens/configuracion/gestion_usuarios_screen.h"

#include "services/api_config_service.h"
#include "services/usuarios_service.h"
#include "widgets/panels/detalle_usuario_panel.h"
#include "widgets/sheets/nuevo_usuario_sheet.h"

namespace {

GestionUsuariosScreen::Config configuracion()
{
    GestionUsuariosScreen::Config c;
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
    c.datos = [](const UsuarioGestion& u, int rol) -> QVariant {
        switch (rol) {
        case Qt::DisplayRole: return u.nombreCompleto();
        case Qt::AccessibleTextRole: return QString(u.nombreCompleto() + QStringLiteral(", @") + u.usuario);
        case ui::MaestroDetalle::RolId: return u.id;
        case ui::MaestroDetalle::RolSubtitulo: return QString(QStringLiteral("@") + u.usuario);
        default: return {};
        }
    };
    c.buscar = [](const UsuarioGestion& u, const QString& q) {
        return u.nombreCompleto().toLower().contains(q) || u.usuario.toLower().contains(q);
    };
    // Sorted by nombres, not by the full name that rows show.
    c.orden = [](const UsuarioGestion& u) { return u.nombres; };
    // Every user at once; the tabs split them by state, in the order of the load.
    c.listar = [](QString) { return UsuariosService(ApiConfigService::instance().baseUrl()).getUsuarios(); };
    c.enTab = [](const UsuarioGestion& u, int tab) {
        // Tab 0 keeps estado "AC" and any other tab keeps "IN", so a user with any other estado
        // appears in neither tab.
        return u.estado == (tab != 0 ? QStringLiteral("IN") : QStringLiteral("AC"));
    };
    // The record as the list holds it now; the panel keeps it while its user stays selected.
    c.vistaDetalle = [](UsuarioGestion u) -> QWidget* { return new DetalleUsuarioPanel(std::move(u)); };
    c.formulario = [] { return new NuevoUsuarioSheet; };
    // After a registration the list reloads, so the new user is included.
    c.recarga = GestionUsuariosScreen::Recarga::TrasRegistro;
    return c;
}

} // namespace

GestionUsuariosScreen::GestionUsuariosScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}
