/*
 * Configures the garment-type catalogue: two tabs, a loader asking TipoPrendaService for a state,
 * the new-type sheet at 450 wide, and one garment icon in indigo for every row.
 */
#include "screens/configuracion/gestion_tipo_prendas_screen.h"

#include "services/tipo_prenda_service.h"
#include "widgets/sheets/nuevo_tipo_prenda_sheet.h"

namespace {

GestionTipoPrendasScreen::Config configuracion()
{
    GestionTipoPrendasScreen::Config c;
    c.nombre = QStringLiteral("TipoPrendas");
    c.tituloAncho = QStringLiteral("Tipos de prendas");
    c.tabs = {QStringLiteral("Activas"), QStringLiteral("Inactivas")};
    c.textoAgregar = QStringLiteral("Nueva prenda");
    c.iconoVacio = QStringLiteral("checkroom");
    c.textoVacio = QStringLiteral("No hay tipos registrados");
    c.comoCatalogo();
    c.listar = [](QString estado) { return TipoPrendaService::instance().getTipoPrendas(std::move(estado)); };
    c.formulario = [] { return new NuevoTipoPrendaSheet; };
    c.anchoFormulario = 450;
    c.catalogo->iconoFila = QStringLiteral("checkroom");
    c.catalogo->colorFila = ui::tema::indigo500; // indigo
    return c;
}

} // namespace

GestionTipoPrendasScreen::GestionTipoPrendasScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}
