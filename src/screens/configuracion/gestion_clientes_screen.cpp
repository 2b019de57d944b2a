/*
 * Sets up the shared master-detail screen for clients through one Config: titles for each width,
 * search hints, empty-list texts, and the calls that list clients, fetch one client's detail, show
 * it in a detail dialog and open the new-client sheet.
 */
#include "screens/configuracion/gestion_clientes_screen.h"

#include "services/clientes_service.h"
#include "widgets/dialogs/detalle_cliente_dialog.h"
#include "widgets/sheets/nuevo_cliente_sheet.h"

namespace {

GestionClientesScreen::Config configuracion()
{
    GestionClientesScreen::Config c;
    c.nombre = QStringLiteral("Clientes");
    c.tituloAncho = QStringLiteral("Clientes");
    c.tituloEstrecho = QStringLiteral("Gestión de Clientes");
    c.pistaAncha = c.pistaEstrecha = QStringLiteral("Buscar cliente");
    c.textoAgregar = QStringLiteral("Nuevo cliente");
    c.vacioLista = QStringLiteral("No se encontraron clientes");
    c.iconoVacio = QStringLiteral("people");
    c.textoVacio = QStringLiteral("Selecciona un cliente para ver su detalle");
    c.errorDetalle = QStringLiteral("Error al cargar detalle");
    c.tituloMarcaSeleccion = true;
    // Found by the name or the id; not the document number.
    c.filasPorDescripcion();
    // The state filter goes on to the service as given; none of these lambdas captures anything,
    // so the Config can be copied freely.
    c.listar = [](QString estado) { return ClientesService::instance().getClientes(std::move(estado)); };
    c.pedirDetalle = [](QString id) { return ClientesService::instance().getDetalleCliente(std::move(id)); };
    c.vistaDetalle = [](ClienteDetalle d) -> QWidget* { return new DetalleClienteDialog(std::move(d)); };
    c.formulario = [] { return new NuevoClienteSheet; };
    return c;
}

} // namespace

GestionClientesScreen::GestionClientesScreen(QWidget* parent) : PantallaMaestraDe(configuracion(), parent) {}
