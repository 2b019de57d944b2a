/*
 * Sets up the garment-type form as a catalog form. A fixed configuration gives its name, texts,
 * icon and length limit, and the single hook sends the typed description to the shared
 * garment-type service.
 */
#include "widgets/sheets/nuevo_tipo_prenda_sheet.h"

#include "services/tipo_prenda_service.h"

namespace {

ui::FormularioCatalogo::Config configuracion()
{
    ui::FormularioCatalogo::Config c;
    c.nombre = QStringLiteral("nuevoTipoPrendaSheet");
    c.titulo = QStringLiteral("Registrar tipo de prenda");
    c.etiqueta = QStringLiteral("Descripción");
    c.pista = QStringLiteral("Ej. Casaca, Pantalón...");
    c.icono = QStringLiteral("checkroom");
    // The description is capped at 50 characters.
    c.maximo = 50;
    c.mayusculas = false;
    c.campoGrande = false;
    c.etiquetaGuardar = QStringLiteral("Guardar");
    c.cerrarEnCirculo = true;
    c.textoVacio = QStringLiteral("Por favor, ingrese una descripcion");
    c.textoError = QStringLiteral("La descripción es obligatoria");
    c.textoExito = QStringLiteral("Tipo de prenda registrado");
    return c;
}

} // namespace

NuevoTipoPrendaSheet::NuevoTipoPrendaSheet(QWidget* parent) : FormularioCatalogo(configuracion(), parent) {}

QCoro::Task<servicios::Respuesta> NuevoTipoPrendaSheet::_registrar(QString descripcion)
{
    // The service's task is returned as is rather than awaited, so this is a plain function, not a
    // coroutine.
    return TipoPrendaService::instance().registrarTipoPrenda(std::move(descripcion));
}
