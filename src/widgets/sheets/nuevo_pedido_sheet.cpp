/*
 * Adapts the shared document sheet to a production's order. It supplies the order's titles and
 * editor settings, then implements the base's hooks: fetching the order lines, adding a blank
 * color group, registering the lines and downloading the PDF. Each hook is keyed by the production
 * id. pedirDocumento only reports whether lines exist and returns a callback, so _detalles changes
 * only when that callback runs.
 */
#include "widgets/sheets/nuevo_pedido_sheet.h"

#include "services/produccion_pedido_pdf_service.h"

namespace {

// Separate titles and subtitles are given for the narrow layout.
DocumentoSheetBase::Textos textosPedido()
{
    DocumentoSheetBase::Textos t;
    t.tituloLectura = QStringLiteral("Pedido");
    t.tituloRegistro = QStringLiteral("Registrar pedido");
    t.tituloLecturaAngosto = QStringLiteral("Detalle del Pedido");
    t.tituloRegistroAngosto = QStringLiteral("Nuevo Pedido");
    t.subtitulo = QStringLiteral("Registre o consulte el detalle del pedido. \n"
                                 "(Puedes modificarlo si todavía no registraste corte)");
    t.subtituloAngosto = QStringLiteral("Registre o consulte el detalle del pedido. \n"
                                        "(Puedes modificarlo si no registraste corte)");
    t.iconoTotal = QStringLiteral("layers");
    t.etiquetaGuardar = QStringLiteral("Guardar pedido");
    t.textoExito = QStringLiteral("¡Pedido registrado exitosamente!");
    t.etiquetaAgregar = QStringLiteral("Agregar color");
    t.columnasFlexibles = true;
    t.editor = ui::EditorColorTallaConfig::pedido();
    return t;
}

} // namespace

NuevoPedidoSheet::NuevoPedidoSheet(QString produccionId, bool isMobile, qint64 totalCorte, QWidget* parent)
    : DocumentoSheetBase(std::move(produccionId), isMobile, textosPedido(), parent), totalCorte_(totalCorte)
{
    setObjectName(QStringLiteral("nuevoPedidoSheet"));
    redibujar();
    _cargarDatos();
}

QCoro::Task<DocumentoSheetBase::Documento> NuevoPedidoSheet::pedirDocumento()
{
    // The request runs on a local copy of the member service, which lives in the coroutine frame
    // across the suspension.
    ProduccionPedidoService servicio = _service;
    QList<PedidoDetalle> lineas = (co_await servicio.obtenerDetalle(produccionId())).datos;
    // The flag is true when the order already has lines. The lines are captured by value and
    // written to _detalles only when the callback runs.
    co_return Documento{!lineas.isEmpty(), [this, lineas] { _detalles = lineas; }};
}

QCoro::Task<DocumentoSheetBase::Aplicar> NuevoPedidoSheet::pedirRelleno(bool)
{
    // deNuevo is ignored: a first or a repeated refill adds one blank color group.
    co_return [this] { _agregarGrupoColor(); };
}

QCoro::Task<servicios::Respuesta> NuevoPedidoSheet::enviarRegistro(Json lineas)
{
    ProduccionPedidoService servicio = _service;
    co_return co_await servicio.registrarPedido(std::move(lineas), produccionId());
}

QCoro::Task<servicios::Resultado<QString>> NuevoPedidoSheet::pedirPdf()
{
    ProduccionPedidoPdfService servicio;
    // A fresh PDF service is made for each call, and its result is passed through as is.
    co_return co_await servicio.descargarPdfPedido(produccionId());
}
