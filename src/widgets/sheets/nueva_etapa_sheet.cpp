/*
 * Registers a production stage through the shared catalogue form. A free function fills the form's
 * configuration, the constructor hands it to the base, and the one override passes the typed
 * description to the stages service and returns that call's answer task.
 */
#include "widgets/sheets/nueva_etapa_sheet.h"

#include "services/etapas_service.h"

namespace {

ui::FormularioCatalogo::Config configuracion()
{
    ui::FormularioCatalogo::Config c;
    c.nombre = QStringLiteral("nuevaEtapaSheet");
    c.titulo = QStringLiteral("Registrar etapa");
    c.etiqueta = QStringLiteral("Nombre de la etapa");
    c.pista = QStringLiteral("Ej. Corte, Confección...");
    c.icono = QStringLiteral("layers");
    // The stage name is capped at 50 characters and kept as typed, not upper-cased.
    c.maximo = 50;
    c.mayusculas = false;
    c.campoGrande = false;
    c.etiquetaGuardar = QStringLiteral("Guardar etapa");
    c.cerrarEnCirculo = false;
    c.textoVacio = QStringLiteral("Por favor, ingrese el nombre de la etapa");
    c.textoError = QStringLiteral("El nombre es obligatorio");
    c.textoExito = QStringLiteral("Etapa registrada correctamente");
    return c;
}

} // namespace

NuevaEtapaSheet::NuevaEtapaSheet(QWidget* parent) : FormularioCatalogo(configuracion(), parent) {}

QCoro::Task<servicios::Respuesta> NuevaEtapaSheet::_registrar(QString descripcion)
{
    return EtapasService::instance().registrarEtapa(std::move(descripcion));
}
