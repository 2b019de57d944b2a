/*
 * Registers a colour through the shared catalogue form. The anonymous configuracion fills in the
 * form's texts, icon, length limit and flags. The constructor hands that configuration to
 * FormularioCatalogo, and the _registrar override sends the entered description to the colours
 * service.
 */
#include "widgets/sheets/nuevo_color_sheet.h"

#include "services/colores_service.h"

namespace {

ui::FormularioCatalogo::Config configuracion()
{
    ui::FormularioCatalogo::Config c;
    c.nombre = QStringLiteral("nuevoColorSheet");
    c.titulo = QStringLiteral("Registrar color");
    c.etiqueta = QStringLiteral("Nombre del color");
    c.pista = QStringLiteral("Ej: Azul marino, Rojo...");
    c.icono = QStringLiteral("palette");
    c.maximo = 50;
    c.mayusculas = false;
    c.campoGrande = false;
    c.etiquetaGuardar = QStringLiteral("Guardar color");
    c.cerrarEnCirculo = true;
    c.textoVacio = QStringLiteral("Por favor, ingrese el nombre del color");
    c.textoError = QStringLiteral("Campo obligatorio");
    c.textoExito = QStringLiteral("Color registrado correctamente");
    return c;
}

} // namespace

NuevoColorSheet::NuevoColorSheet(QWidget* parent) : FormularioCatalogo(configuracion(), parent) {}

// The description is moved into the singleton's request, and that request's task is returned
// unchanged.
QCoro::Task<servicios::Respuesta> NuevoColorSheet::_registrar(QString descripcion)
{
    return ColoresService::instance().registrarColor(std::move(descripcion));
}
