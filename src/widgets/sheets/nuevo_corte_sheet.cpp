#include "widgets/sheets/nuevo_corte_sheet.h"

#include "services/colores_service.h"
#include "ui/notification_service.h"
#include "services/produccion_corte_pdf_service.h"
#include "services/produccion_pedido_service.h"
#include "services/tallas_orden.h"
#include "services/tallas_service.h"

#include <QHash>
#include <QPointer>

namespace {

DocumentoSheetBase::Textos textosCorte()
{
    DocumentoSheetBase::Textos t;
    t.tituloLectura = QStringLiteral("Corte");
    t.tituloRegistro = QStringLiteral("Registrar corte");
    t.tituloLecturaAngosto = QStringLiteral("Detalle del Corte");
    t.tituloRegistroAngosto = QStringLiteral("Nuevo Corte");
    t.subtitulo = QStringLiteral("Registre o consulte el detalle del corte. \n"
                                 "(Puedes modificarlo si todavía no registraste movimientos)");
    t.subtituloAngosto = QStringLiteral("Registre o consulte el detalle del corte. \n"
                                        "(Puedes modificarlo si no hay movimientos)");
    t.iconoTotal = QStringLiteral("content_cut");
    t.etiquetaGuardar = QStringLiteral("Guardar corte");
    t.etiquetaAgregar = QStringLiteral("Agrega color");
    t.estadoVacio = true;
    t.editor = ui::EditorColorTallaConfig::corte();
    return t;
}

// The first entry whose id equals the text or whose description equals it ignoring case.
template <typename T> const T* buscarPorIdODescripcion(const QList<T>& lista, const QString& texto)
{
    const QString bajo = texto.toLower();
    for (const auto& x : lista)
        if (x.id == texto || x.descripcion.toLower() == bajo)
            return &x;
    return nullptr;
}

} // namespace

NuevoCorteSheet::NuevoCorteSheet(QString produccionId, bool isMobile, qint64 entregado, QWidget* parent)
    : DocumentoSheetBase(std::move(produccionId), isMobile, textosCorte(), parent), entregado_(entregado)
{
    setObjectName(QStringLiteral("nuevoCorteSheet"));
    redibujar();
    _cargarDatos();
}

QList<ui::GrupoColorForm> NuevoCorteSheet::gruposDesdePedido(const QList<PedidoDetalle>& lineas,
                                                             const QList<ColorPrenda>& colores,
                                                             const QList<Talla>& tallas)
{
    QStringList orden;
    QHash<QString, QList<PedidoDetalle>> porColor;
    for (const auto& l : lineas) {
        if (!porColor.contains(l.color))
            orden.append(l.color);
        porColor[l.color].append(l);
    }
    QList<ui::GrupoColorForm> grupos;
    for (const auto& texto : std::as_const(orden)) {
        ui::GrupoColorForm grupo;
        // An empty id means "not found": the colour stays unset.
        const ColorPrenda* color = buscarPorIdODescripcion(colores, texto);
        if (color && !color->id.isEmpty()) {
            grupo.colorId = color->id;
            grupo.colorTexto = grupo.colorElegido = color->descripcion;
        }
        for (const auto& l : porColor.value(texto)) {
            ui::TallaCantidadForm celda;
            const Talla* talla = buscarPorIdODescripcion(tallas, l.talla);
            if (talla && !talla->id.isEmpty()) {
                celda.tallaId = talla->id;
                celda.tallaTexto = celda.tallaElegida = talla->descripcion;
            }
            celda.cantidadTexto = QString::number(l.cantidad);
            grupo.tallas.append(celda);
        }
        ordenarSeguro(grupo.tallas, [](const ui::TallaCantidadForm& a, const ui::TallaCantidadForm& b) {
            return compararTallas(a.tallaTexto, b.tallaTexto);
        });
        grupos.append(grupo);
    }
    return grupos;
}

void NuevoCorteSheet::_llenarFormularioDesdePedido(const QList<PedidoDetalle>& lineas)
{
    _grupos.agregarGrupos(gruposDesdePedido(lineas, _colores, _tallas));
}

QCoro::Task<> NuevoCorteSheet::_cargarDatos()
{
    QPointer self(this);
    try {
        const QString id = produccionId();
        ProduccionCorteService servicio = _service;
        QList<CorteDetalle> lineas = co_await servicio.obtenerDetalle(id);
        if (!self)
            co_return;
        if (!lineas.isEmpty()) {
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
        ProduccionPedidoService pedido;
        QList<PedidoDetalle> lineasPedido = co_await pedido.obtenerDetalle(id);
        if (!self)
            co_return;
        _detalles.clear();
        fijarCatalogos(std::move(colores), std::move(tallas));
        // Without order lines the cut starts on its empty state.
        if (!lineasPedido.isEmpty())
            _llenarFormularioDesdePedido(lineasPedido);
        _isLoading = false;
        redibujar();
    } catch (...) {
        if (self) {
            _isLoading = false;
            redibujar();
        }
    }
}

QCoro::Task<> NuevoCorteSheet::_volverARegistro()
{
    QPointer self(this);
    try {
        const QString id = produccionId();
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
        ProduccionPedidoService pedido;
        QList<PedidoDetalle> lineasPedido = co_await pedido.obtenerDetalle(id);
        if (!self)
            co_return;
        fijarCatalogos(std::move(colores), std::move(tallas));
        if (!lineasPedido.isEmpty())
            _llenarFormularioDesdePedido(lineasPedido);
        _isLoading = false;
        redibujar();
    } catch (...) {
        if (self) {
            _isLoading = false;
            redibujar();
        }
    }
}

QCoro::Task<> NuevoCorteSheet::_guardarCorte()
{
    if (!puedeGuardar())
        co_return;
    if (!validarFormulario(true, true))
        co_return;
    fijarGuardando(true);
    ProduccionCorteService servicio = _service;
    co_await terminarRegistro(servicio.registrarCorte(lineasRegistro(), produccionId()),
                              [](const Json& r) { return net::esUno(r, "resultado"); },
                              QStringLiteral("¡Corte registrado exitosamente!"));
}

QCoro::Task<> NuevoCorteSheet::_descargarPdf()
{
    if (!empezarPdf())
        co_return;
    ProduccionCortePdfService servicio;
    co_await terminarPdfDe(servicio.descargarPdfCorte(produccionId()));
}
