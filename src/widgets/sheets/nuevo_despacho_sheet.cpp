/*
 * Loads, shows and registers the dispatch of one production on top of DocumentoSheetBase.
 * pedirDocumento fetches the registered lines and the production summary. pedirRelleno fetches the
 * dispatchable quantities and builds colour groups with gruposDesdeCantidades. validarGuardado
 * adds a pending-pieces check that prendasEnMaquina computes from the stored summary. Fetched data
 * travel inside actions that write _detalles, _resumen or the form only when run, and the
 * production state passed in decides re-registration.
 */
#include "widgets/sheets/nuevo_despacho_sheet.h"

#include "services/produccion_despacho_pdf_service.h"
#include "services/produccion_resumen_service.h"
#include "services/tallas_orden.h"
#include "ui/campos/editor_entero.h"
#include "ui/superficies/notification_service.h"

#include <QHash>
#include <QPointer>

namespace {

DocumentoSheetBase::Textos textosDespacho()
{
    DocumentoSheetBase::Textos t;
    t.tituloLectura = QStringLiteral("Despacho");
    t.tituloRegistro = QStringLiteral("Registrar despacho");
    t.tituloLecturaAngosto = QStringLiteral("Detalle del Despacho");
    t.tituloRegistroAngosto = QStringLiteral("Nuevo Despacho");
    t.subtitulo = QStringLiteral("Registre o consulte el detalle del despacho.\n"
                                 "Los datos se obtienen a partir de los movimientos.");
    // The narrow subtitle reuses the wide one, and unlike the cut's texts no empty state is set.
    t.subtituloAngosto = t.subtitulo;
    t.iconoTotal = QStringLiteral("layers");
    t.etiquetaGuardar = QStringLiteral("Guardar despacho");
    t.textoExito = QStringLiteral("¡Despacho registrado exitosamente!");
    t.editor = ui::EditorColorTallaConfig::despacho();
    return t;
}

// Matches the exact id only and returns the first hit; a null result leaves the colour or size
// unset.
template <typename T> const T* buscarPorId(const QList<T>& lista, const QString& id)
{
    for (const auto& x : lista)
        if (x.id == id)
            return &x;
    return nullptr;
}

} // namespace

NuevoDespachoSheet::NuevoDespachoSheet(QString produccionId, bool isMobile, QString estadoProduccion, QWidget* parent)
    : DocumentoSheetBase(std::move(produccionId), isMobile, textosDespacho(), parent),
      estadoProduccion_(std::move(estadoProduccion))
{
    // estadoProduccion_ is stored before redibujar and _cargarDatos, and permiteVolverARegistrar
    // later compares it with "Vigente".
    setObjectName(QStringLiteral("nuevoDespachoSheet"));
    redibujar();
    _cargarDatos();
}

QList<ui::GrupoColorForm> NuevoDespachoSheet::gruposDesdeCantidades(const QList<DespachoCantidadModel>& cantidades,
                                                                    const QList<ColorPrenda>& colores,
                                                                    const QList<Talla>& tallas)
{
    // Example: quantities (c1,S,4), (c2,M,2), (c1,M,3) give group c1 with S and M, then group c2.
    // An id missing from colores still yields a group with its cells but with no colour set.
    QStringList orden;
    QHash<QString, QList<DespachoCantidadModel>> porColor;
    for (const auto& c : cantidades) {
        if (!porColor.contains(c.colorId))
            orden.append(c.colorId);
        porColor[c.colorId].append(c);
    }
    QList<ui::GrupoColorForm> grupos;
    for (const auto& colorId : std::as_const(orden)) {
        ui::GrupoColorForm grupo;
        if (const ColorPrenda* color = buscarPorId(colores, colorId)) {
            grupo.colorId = color->id;
            grupo.colorTexto = grupo.colorElegido = color->descripcion;
        }
        for (const auto& c : porColor.value(colorId)) {
            ui::TallaCantidadForm celda;
            if (const Talla* talla = buscarPorId(tallas, c.tallaId)) {
                celda.tallaId = talla->id;
                celda.tallaTexto = celda.tallaElegida = talla->descripcion;
            }
            celda.cantidadTexto = QString::number(c.cantidad);
            grupo.tallas.append(celda);
        }
        // Cells are reordered by compararTallas on their size texts. A cell whose size id was not
        // found keeps an empty text.
        ordenarSeguro(grupo.tallas, [](const ui::TallaCantidadForm& a, const ui::TallaCantidadForm& b) {
            return compararTallas(a.tallaTexto, b.tallaTexto);
        });
        grupos.append(grupo);
    }
    return grupos;
}

qint64 NuevoDespachoSheet::prendasEnMaquina(const std::optional<ProduccionResumen>& resumen)
{
    // Without a summary, nothing counts as pending.
    if (!resumen)
        return 0;
    // Example: entregado 120 and recibido 100 give 20, which the guard in validarGuardado refuses,
    // since it refuses anything from 1 up.
    ui::SumaEntera pendientes;
    pendientes.sumar(resumen->entregado);
    pendientes.restar(resumen->recibido);
    return pendientes.valor();
}

void NuevoDespachoSheet::_llenarFormularioDesdeApi(const QList<DespachoCantidadModel>& cantidades)
{
    _grupos.agregarGrupos(gruposDesdeCantidades(cantidades, _colores, _tallas));
}

QCoro::Task<DocumentoSheetBase::Documento> NuevoDespachoSheet::pedirDocumento()
{
    // The QPointer is checked once the lines arrive. If the sheet is gone, the summary is not
    // requested and an empty Documento is returned.
    QPointer self(this);
    const QString id = produccionId();
    ProduccionDespachoService servicio = _service;
    QList<DespachoDetalle> lineas = (co_await servicio.obtenerDetalle(id)).datos;
    if (!self)
        co_return Documento{};
    ProduccionResumenService resumenes;
    // datosSiExito leaves the summary empty when the request fails, and prendasEnMaquina then
    // counts 0.
    std::optional<ProduccionResumen> resumen = (co_await resumenes.obtenerResumen(id)).datosSiExito();
    // Lines and summary are held in the action and stored only when it is run.
    co_return Documento{!lineas.isEmpty(), [this, lineas, resumen] {
                            _detalles = lineas;
                            _resumen = resumen;
                        }};
}

QCoro::Task<DocumentoSheetBase::Aplicar> NuevoDespachoSheet::pedirRelleno(bool deNuevo)
{
    QPointer self(this);
    const QString id = produccionId();
    ProduccionDespachoCantidadService cantidadesServicio = _cantidadService;
    QList<DespachoCantidadModel> cantidades = (co_await cantidadesServicio.obtenerCantidades(id)).datos;
    std::optional<ProduccionResumen> resumen;
    // The summary is fetched again only on a re-registration, and only while the sheet still
    // exists.
    if (deNuevo && self) {
        ProduccionResumenService resumenes;
        resumen = (co_await resumenes.obtenerResumen(id)).datosSiExito();
    }
    co_return [this, deNuevo, cantidades, resumen] {
        // On a first fill, _resumen keeps what pedirDocumento's action stored.
        if (deNuevo)
            _resumen = resumen;
        if (!cantidades.isEmpty())
            _llenarFormularioDesdeApi(cantidades);
        else
            _agregarGrupoColor();
    };
}

bool NuevoDespachoSheet::validarGuardado()
{
    // A group without a colour refuses the save, but dispatch groups carry no mark.
    if (!validarFormulario(false, true))
        return false;
    // Uses the summary as it was loaded with the sheet.
    const qint64 enMaquina = prendasEnMaquina(_resumen);
    // Example: with 20 pending, the warning reads "Aún hay 20 prendas en máquina. No se puede
    // registrar el despacho." and the save stops.
    if (enMaquina >= 1) {
        NotificationService::instance().showWarning(
            this, QStringLiteral("Aún hay ") + QString::number(enMaquina) +
                      QStringLiteral(" prendas en máquina. No se puede registrar el despacho."));
        return false;
    }
    return true;
}

QCoro::Task<servicios::Respuesta> NuevoDespachoSheet::enviarRegistro(Json lineas)
{
    // The production id goes along with the lines, on a local copy of the service.
    ProduccionDespachoService servicio = _service;
    co_return co_await servicio.registrarDespacho(std::move(lineas), produccionId());
}

QCoro::Task<servicios::Resultado<QString>> NuevoDespachoSheet::pedirPdf()
{
    // The PDF request carries only the production id.
    ProduccionDespachoPdfService servicio;
    co_return co_await servicio.descargarPdfDespacho(produccionId());
}
