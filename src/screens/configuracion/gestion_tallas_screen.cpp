/*
 * Configures the size catalogue: Activas and Inactivas tabs, a loader that passes the tab's state
 * to TallasService, and the new-size sheet at 400 wide.
 */
#include "screens/configuracion/gestion_tallas_screen.h"

#include "services/tallas_service.h"
#include "widgets/sheets/nueva_talla_sheet.h"

namespace {

GestionTallasScreen::Config configuracion()
{
    GestionTallasScreen::Config c;
    c.nombre = QStringLiteral("Tallas");
    c.tituloAncho = QStringLiteral("Gestión de tallas");
    c.tabs = {QStringLiteral("Activas"), QStringLiteral("Inactivas")};
    c.textoAgregar = QStringLiteral("Nueva talla");
    c.iconoVacio = QStringLiteral("format_size");
    c.textoVacio = QStringLiteral("No hay tallas definidas");
    c.comoCatalogo();
    c.listar = [](QString estado) { return TallasService::instance().getTallas(std::move(estado)); };
    c.formulario = [] { return new NuevaTallaSheet; };
    c.anchoFormulario = 400;
    // Every row gets the same size icon and blue-grey colour, with its name bold at 15 pixels.
    c.catalogo->iconoFila = QStringLiteral("format_size");
    c.catalogo->colorFila = ui::tema::azulGris500; // blue grey
    c.catalogo->pixelesNombre = 15;
    c.catalogo->pesoNombre = QFont::Bold;
    return c;
}

} // namespace

GestionTallasScreen::GestionTallasScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}
