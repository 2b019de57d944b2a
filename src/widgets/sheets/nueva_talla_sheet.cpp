/*
 * Registers a size through the shared catalogue form. A free function fills the configuration, the
 * constructor passes it to the base, and the override sends the description to the sizes service,
 * returning its answer task unchanged.
 */
#include "widgets/sheets/nueva_talla_sheet.h"

#include "services/tallas_service.h"

namespace {

ui::FormularioCatalogo::Config configuracion()
{
    ui::FormularioCatalogo::Config c;
    c.nombre = QStringLiteral("nuevaTallaSheet");
    c.titulo = QStringLiteral("Registrar talla");
    c.etiqueta = QStringLiteral("Descripción de la talla");
    c.pista = QStringLiteral("Ej: XL");
    c.icono = QStringLiteral("format_size");
    c.maximo = 20;
    // Upper-casing, a 20-character cap, the large field and the circled close control set this
    // form apart from the stage form.
    c.mayusculas = true;
    c.campoGrande = true;
    c.etiquetaGuardar = QStringLiteral("Guardar talla");
    c.cerrarEnCirculo = true;
    c.textoVacio = QStringLiteral("Por favor, ingrese una talla");
    c.textoError = QStringLiteral("Campo obligatorio");
    c.textoExito = QStringLiteral("Talla registrada correctamente");
    return c;
}

} // namespace

NuevaTallaSheet::NuevaTallaSheet(QWidget* parent) : FormularioCatalogo(configuracion(), parent) {}

QCoro::Task<servicios::Respuesta> NuevaTallaSheet::_registrar(QString descripcion)
{
    return TallasService::instance().registrarTalla(std::move(descripcion));
}
