#include "screens/configuracion/gestion_tallas_screen.h"

#include "services/tallas_service.h"
#include "widgets/sheets/nueva_talla_sheet.h"

namespace {

GestionTallasScreen::Config configuracion()
{
    GestionTallasScreen::Config c;
    c.nombre = QStringLiteral("gestionTallasScreen");
    c.titulo = QStringLiteral("Gestión de tallas");
    c.tab0 = QStringLiteral("Activas");
    c.tab1 = QStringLiteral("Inactivas");
    c.etiquetaCrear = QStringLiteral("Nueva talla");
    c.iconoVacio = QStringLiteral("format_size");
    c.textoVacio = QStringLiteral("No hay tallas definidas");
    c.anchoDialogo = 400;
    c.iconoFila = QStringLiteral("format_size");
    c.colorFila = ui::tema::azulGris500; // blue grey
    c.pixelesNombre = 15;
    c.pesoNombre = QFont::Bold;
    c.listar = [](QString estado) { return TallasService::instance().getTallas(std::move(estado)); };
    c.formulario = [] { return new NuevaTallaSheet; };
    return c;
}

} // namespace

GestionTallasScreen::GestionTallasScreen(QWidget* parent) : PantallaCatalogoDe(configuracion(), parent) { _iniciar(); }
