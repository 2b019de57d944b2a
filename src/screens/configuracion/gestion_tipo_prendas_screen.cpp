#include "screens/configuracion/gestion_tipo_prendas_screen.h"

#include "services/tipo_prenda_service.h"
#include "widgets/sheets/nuevo_tipo_prenda_sheet.h"

namespace {

GestionTipoPrendasScreen::Config configuracion()
{
    GestionTipoPrendasScreen::Config c;
    c.nombre = QStringLiteral("gestionTipoPrendasScreen");
    c.titulo = QStringLiteral("Tipos de prendas");
    c.tab0 = QStringLiteral("Activas");
    c.tab1 = QStringLiteral("Inactivas");
    c.etiquetaCrear = QStringLiteral("Nueva prenda");
    c.iconoVacio = QStringLiteral("checkroom");
    c.textoVacio = QStringLiteral("No hay tipos registrados");
    c.anchoDialogo = 450;
    c.iconoFila = QStringLiteral("checkroom");
    c.colorFila = ui::tema::indigo500; // indigo
    c.listar = [](QString estado) { return TipoPrendaService::instance().getTipoPrendas(std::move(estado)); };
    c.formulario = [] { return new NuevoTipoPrendaSheet; };
    return c;
}

} // namespace

GestionTipoPrendasScreen::GestionTipoPrendasScreen(QWidget* parent) : PantallaCatalogoDe(configuracion(), parent)
{
    _iniciar();
}
