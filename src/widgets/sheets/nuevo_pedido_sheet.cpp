#include "widgets/sheets/nuevo_pedido_sheet.h"

#include "services/colores_service.h"
#include "ui/notification_service.h"
#include "services/produccion_pedido_pdf_service.h"
#include "services/tallas_service.h"

#include <QPointer>

namespace {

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

QCoro::Task<> NuevoPedidoSheet::_cargarDatos()
{
    QPointer self(this);
    try {
        const QString id = produccionId();
        ProduccionPedidoService servicio = _service;
        QList<PedidoDetalle> lineas = co_await servicio.obtenerDetalle(id);
        if (!self)
            co_return;
        if (!lineas.isEmpty()) {
            // A registered order: read mode, no catalogue needed.
            _detalles = std::move(lineas);
            _isLoading = false;
            redibujar();
            co_return;
        }
        QList<ColorPrenda> colores = co_await ColoresService::instance().getColores(QStringLiteral("AC"));
        if (!self)
            co_return;
        QList<Talla> tallas = co_await TallasService::instance().getTallas(QStringLiteral("AC"));
        if (!self)
            co_return;
        _detalles.clear();
        fijarCatalogos(std::move(colores), std::move(tallas));
        _agregarGrupoColor();
        _isLoading = false;
        redibujar();
    } catch (...) {
        if (self) {
            _isLoading = false;
            redibujar();
        }
    }
}

QCoro::Task<> NuevoPedidoSheet::_volverARegistro()
{
    QPointer self(this);
    try {
        _detalles.clear();
        _grupos.vaciar();
        _isLoading = true;
        redibujar();
        QList<ColorPrenda> colores = co_await ColoresService::instance().getColores(QStringLiteral("AC"));
        if (!self)
            co_return;
        QList<Talla> tallas = co_await TallasService::instance().getTallas(QStringLiteral("AC"));
        if (!self)
            co_return;
        fijarCatalogos(std::move(colores), std::move(tallas));
        _agregarGrupoColor();
        _isLoading = false;
        redibujar();
    } catch (...) {
        if (self) {
            _isLoading = false;
            redibujar();
        }
    }
}

QCoro::Task<> NuevoPedidoSheet::_guardarPedido()
{
    if (!puedeGuardar())
        co_return;
    if (!validarFormulario(true, false))
        co_return;
    fijarGuardando(true);
    ProduccionPedidoService servicio = _service;
    co_await terminarRegistro(servicio.registrarPedido(lineasRegistro(), produccionId()),
                              [](const Json& r) { return !net::esError(r); },
                              QStringLiteral("¡Pedido registrado exitosamente!"));
}

QCoro::Task<> NuevoPedidoSheet::_descargarPdf()
{
    if (!empezarPdf())
        co_return;
    ProduccionPedidoPdfService servicio;
    co_await terminarPdfDe(servicio.descargarPdfPedido(produccionId()));
}
