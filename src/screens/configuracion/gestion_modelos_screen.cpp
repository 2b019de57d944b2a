/*
 * Configures the garment-model master-detail screen. Rows show the description with a "Código:"
 * subtitle, and search and sorting work on the text fields. Loads ask ModelosService by state. The
 * detail of a selected id comes from getDetalleModelo and is shown in a DetalleModeloDialog.
 */
#include "screens/configuracion/gestion_modelos_screen.h"

#include "services/modelos_service.h"
#include "widgets/dialogs/detalle_modelo_dialog.h"
#include "widgets/sheets/nuevo_modelo_sheet.h"

namespace {

GestionModelosScreen::Config configuracion()
{
    GestionModelosScreen::Config c;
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
    // Roles not listed return an empty QVariant. The accessible text joins name and code, for
    // example a description, then ", Código: " and the code.
    c.datos = [](const Modelo& m, int rol) -> QVariant {
        switch (rol) {
        case Qt::DisplayRole: return m.descripcion;
        case Qt::AccessibleTextRole: return QString(m.descripcion + QStringLiteral(", Código: ") + m.codigo);
        case ui::MaestroDetalle::RolId: return m.id;
        case ui::MaestroDetalle::RolSubtitulo: return QString(QStringLiteral("Código: ") + m.codigo);
        default: return {};
        }
    };
    // Both fields are lowercased but q is not, so a match needs q already in lowercase; a hit in
    // either field keeps the row.
    c.buscar = [](const Modelo& m, const QString& q) {
        return m.descripcion.toLower().contains(q) || m.codigo.toLower().contains(q);
    };
    // The sort key is the description alone.
    c.orden = [](const Modelo& m) { return m.descripcion; };
    c.listar = [](QString estado) { return ModelosService::instance().getModelos(std::move(estado)); };
    c.pedirDetalle = [](QString id) { return ModelosService::instance().getDetalleModelo(std::move(id)); };
    c.vistaDetalle = [](ModeloDetalle d) -> QWidget* { return new DetalleModeloDialog(std::move(d)); };
    c.formulario = [] { return new NuevoModeloSheet; };
    // The dialog reloads after a registration only; the sheet whichever way it closed.
    c.recarga = GestionModelosScreen::Recarga::TrasRegistroEnDialogo;
    return c;
}

} // namespace

GestionModelosScreen::GestionModelosScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}
