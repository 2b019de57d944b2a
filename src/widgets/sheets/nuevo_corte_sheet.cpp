/*
 * Loads, shows and registers the cut of one production on top of DocumentoSheetBase. The
 * constructor sets the texts and stores entregado_, which decides whether a registered cut may be
 * registered again. pedirDocumento fetches the registered cut lines. pedirRelleno fetches the
 * order's lines and turns them into colour groups through gruposDesdePedido, and enviarRegistro
 * and pedirPdf send the form and request the PDF. Fetched data come back inside actions that
 * change _detalles or the form only when they are run.
 */
#include "widgets/sheets/nuevo_corte_sheet.h"

#include "services/produccion_corte_pdf_service.h"
#include "services/produccion_pedido_service.h"
#include "services/tallas_orden.h"

#include <QHash>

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
    t.textoExito = QStringLiteral("¡Corte registrado exitosamente!");
    t.etiquetaAgregar = QStringLiteral("Agrega color");
    // The dispatch texts leave this unset, and an order with no lines leaves the cut on this empty
    // state.
    t.estadoVacio = true;
    t.editor = ui::EditorColorTallaConfig::corte();
    return t;
}

// The first entry whose id equals the text or whose description equals it ignoring case.
template <typename T> const T* buscarPorIdODescripcion(const QList<T>& lista, const QString& texto)
{
    // The text is lowered once, before the loop. With text "azul", a colour described as "Azul"
    // matches, but an earlier entry whose id is "azul" is returned first. The pointer points into
    // the list and stays valid only while the list is unchanged.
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
    // Texts and entregado_ are in place before the first redibujar, and loading starts last.
    setObjectName(QStringLiteral("nuevoCorteSheet"));
    redibujar();
    _cargarDatos();
}

QList<ui::GrupoColorForm> NuevoCorteSheet::gruposDesdePedido(const QList<PedidoDetalle>& lineas,
                                                             const QList<ColorPrenda>& colores,
                                                             const QList<Talla>& tallas)
{
    // Example: lines (Rojo,S,5), (Azul,M,3), (rojo,M,2) give three groups in that order. Grouping
    // uses the exact text, so "Rojo" and "rojo" stay apart even if both resolve to the same
    // colour.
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
            // The quantity becomes the cell's text, so 5 becomes "5". The cell is filled even when
            // its size was not found.
            celda.cantidadTexto = QString::number(l.cantidad);
            grupo.tallas.append(celda);
        }
        // Cells are reordered by compararTallas on their size texts. A cell whose size was not
        // found keeps an empty text.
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

QCoro::Task<DocumentoSheetBase::Documento> NuevoCorteSheet::pedirDocumento()
{
    // The request runs on a local copy of the service, not on the member.
    ProduccionCorteService servicio = _service;
    QList<CorteDetalle> lineas = (co_await servicio.obtenerDetalle(produccionId())).datos;
    // The flag says whether a cut exists. The lines are held in the action and reach _detalles
    // only when it is run.
    co_return Documento{!lineas.isEmpty(), [this, lineas] { _detalles = lineas; }};
}

QCoro::Task<DocumentoSheetBase::Aplicar> NuevoCorteSheet::pedirRelleno(bool)
{
    ProduccionPedidoService pedido;
    QList<PedidoDetalle> lineas = (co_await pedido.obtenerDetalle(produccionId())).datos;
    co_return [this, lineas] {
        // With no order lines, the action leaves the form untouched.
        if (!lineas.isEmpty())
            _llenarFormularioDesdePedido(lineas);
    };
}

QCoro::Task<servicios::Respuesta> NuevoCorteSheet::enviarRegistro(Json lineas)
{
    // The production id goes along with the lines, on a local copy of the service.
    ProduccionCorteService servicio = _service;
    co_return co_await servicio.registrarCorte(std::move(lineas), produccionId());
}

QCoro::Task<servicios::Resultado<QString>> NuevoCorteSheet::pedirPdf()
{
    ProduccionCortePdfService servicio;
    co_return co_await servicio.descargarPdfCorte(produccionId());
}
