#include "widgets/sheets/nuevo_pedido_sheet.h"

#include "services/colores_service.h"
#include "services/notification_service.h"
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
    QPointer self(this);
    try {
        fijarGuardando(true);
        const Json lineas = lineasRegistro();
        ProduccionPedidoService servicio = _service;
        const Json r = co_await servicio.registrarPedido(lineas, produccionId());
        if (!self)
            co_return;
        fijarGuardando(false);
        if (net::esError(r)) {
            NotificationService::instance().showError(this,
                                                      net::textoDe(r, "mensaje", QStringLiteral("Error al guardar")));
            co_return;
        }
        NotificationService::instance().showSuccess(this, QStringLiteral("¡Pedido registrado exitosamente!"));
        cerrar();
    } catch (...) {
        if (self) {
            fijarGuardando(false);
            NotificationService::instance().showError(this, QStringLiteral("Error al guardar"));
        }
    }
}

QCoro::Task<> NuevoPedidoSheet::_descargarPdf()
{
    if (!empezarPdf())
        co_return;
    QPointer self(this);
    Json r = Json::object();
    try {
        ProduccionPedidoPdfService servicio;
        r = co_await servicio.descargarPdfPedido(produccionId());
    } catch (...) {
        r = Json::object();
    }
    if (!self)
        co_return;
    terminarPdf(r);
}
