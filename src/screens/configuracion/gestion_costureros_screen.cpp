/*
 * Configures the seamstress master-detail screen: titles and search hints for wide and narrow
 * layouts, a loader that asks CosturerosService for a state, and the new-seamstress sheet.
 */
#include "screens/configuracion/gestion_costureros_screen.h"

#include "services/costureros_service.h"
#include "widgets/dialogs/detalle_costurero_dialog.h"
#include "widgets/sheets/nuevo_costurero_sheet.h"

namespace {

GestionCosturerosScreen::Config configuracion()
{
    GestionCosturerosScreen::Config c;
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
    c.filasPorDescripcion();
    c.listar = [](QString estado) { return CosturerosService::instance().getCostureros(std::move(estado)); };
    // The detail is requested by id only when needed, and the record is moved into a
    // DetalleCostureroDialog, returned as a plain QWidget.
    c.pedirDetalle = [](QString id) { return CosturerosService::instance().getDetalleCosturero(std::move(id)); };
    c.vistaDetalle = [](CostureroDetalle d) -> QWidget* { return new DetalleCostureroDialog(std::move(d)); };
    c.formulario = [] { return new NuevoCostureroSheet; };
    return c;
}

} // namespace

GestionCosturerosScreen::GestionCosturerosScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}
