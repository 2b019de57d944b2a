/*
 * Shows one production order's detail, switching between a spinner, a wide two-column layout and a
 * narrow single-page layout. The constructor builds the spinner through _redibujar and starts
 * _cargarDatosCompletos. That load fetches stages, summary and detail together and, unless a newer
 * load has started, stores them and redraws. _redibujar rebuilds the tree only when the wanted
 * layout (spinner, wide or narrow) differs from the built one, and wires the header, summary and
 * route signals to the door coroutines; otherwise it only pushes the data through _mostrarDatos.
 * The document, history and stage-plan doors reload once closed, the comment door only after a
 * successful save, and the notes door reloads nothing.
 */
#include "screens/detalle_produccion_screen.h"

#include "net/consola.h"
#include "net/json.h"
#include "screens/detalle_produccion_partes.h"
#include "screens/etapas_timeline.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "services/produccion_comentario_service.h"
#include "services/produccion_fechas_service.h"
#include "services/produccion_reporte_pdf_service.h"
#include "ui/formularios/formulario.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/colores.h"
#include "widgets/dialogs/comentario_etapa_dialog.h"
#include "widgets/sheets/movimientos_list_sheet.h"
#include "widgets/sheets/nuevo_corte_sheet.h"
#include "widgets/sheets/nuevo_despacho_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

using detalle::kCorte;
using detalle::kDespacho;
using detalle::kPedido;

} // namespace

DetalleProduccionScreen::DetalleProduccionScreen(ProduccionAbierta produccion, QWidget* parent)
    : QWidget(parent), produccion_(std::move(produccion))
{
    setObjectName(QStringLiteral("detalleProduccion"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    // The watcher holds the 800 threshold and calls _redibujar when the width crosses it. It is
    // created before the first _redibujar, which reads it.
    vigia_ = new VigiaAncho(this, 800, [this] { _redibujar(); });
    _redibujar();
    // Not awaited: the coroutine runs until its first suspension, and the spinner stays up until
    // it finishes.
    _cargarDatosCompletos();
}

DetalleProduccionScreen::~DetalleProduccionScreen() = default;

QString DetalleProduccionScreen::produccionId() const { return produccion_.id; }

void DetalleProduccionScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the whole screen white, so the gaps between child widgets show white.
    p.fillRect(rect(), Qt::white);
}

// ---------------------------------------------------------------------------------------------
// Loading

QCoro::Task<void> DetalleProduccionScreen::_cargarDatosCompletos()
{
    // Checked after every suspension: if the screen is destroyed while a request is pending, self
    // becomes null and no member is touched.
    QPointer self(this);
    try {
        // Each call takes a new generation. For example, a reload started while the first load is
        // pending sets generacion_ to 2, so the first load, holding 1, drops its results when it
        // resumes.
        const int generacion = ++generacion_;
        const QString id = produccionId();
        // The three requests run together; each task starts when it is made.
        auto tEtapas = procesoService_.obtenerSecuenciaEtapas(id);
        auto tResumen = resumenService_.obtenerResumen(id);
        auto tDetalle = detalleService_.obtenerDetalle(id);
        auto etapas = (co_await tEtapas).datos;
        auto resumen = (co_await tResumen).datosSiExito();
        auto detalle = (co_await tDetalle).datosSiExito();
        // The check comes after all three awaits, because any of them can outlast the screen or be
        // overtaken by a newer load.
        if (!self || generacion != generacion_)
            co_return;
        etapas_ = std::move(etapas);
        // resumen_ and detalle_ are optional; the derived-value methods fall back to the opening
        // data while detalle_ is empty.
        resumen_ = std::move(resumen);
        detalle_ = std::move(detalle);
        // Cleared before _redibujar, so it builds the real layout instead of the spinner and then
        // fills it.
        cargando_ = false;
        _redibujar();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando detalle de producción: ") + QString::fromUtf8(e.what()));
        // Not a spinner for ever: the screen shows what it holds, as after a failed load.
        if (self && cargando_) {
            cargando_ = false;
            _redibujar();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Derived values

QString DetalleProduccionScreen::_nombreMostrado() const
{
    // Once loaded, the detail record wins over the opening data.
    if (detalle_)
        return detalle_->modelo;
    return produccion_.nombre;
}

QString DetalleProduccionScreen::_clienteMostrado() const
{
    if (detalle_)
        return detalle_->cliente;
    // A client missing from the opening data shows as two dashes.
    return produccion_.cliente.value_or(QStringLiteral("--"));
}

QString DetalleProduccionScreen::_idMostrado() const
{
    if (detalle_)
        return detalle_->id;
    return produccion_.id;
}

// Empty until the detail record loads, since the opening data carries no month.
QString DetalleProduccionScreen::_mes() const { return detalle_ ? detalle_->mesProduccion : QString(); }

QString DetalleProduccionScreen::_estadoProduccion() const
{
    if (detalle_)
        return detalle_->estado;
    return produccion_.estado.value_or(QStringLiteral("PE"));
}

QString DetalleProduccionScreen::_idPuertas() const
{
    if (detalle_ && !detalle_->id.isEmpty())
        return detalle_->id;
    return produccionId();
}

bool DetalleProduccionScreen::_verificarEstadoEtapa(const QString& codigo) const
{
    for (const auto& e : etapas_) {
        // A stage counts as reached when its verifica code matches and it is current (AC) or
        // completed (CO). For example, a D stage that is still pending leaves despachoOn false in
        // _mostrarDatos.
        if (e.verifica == codigo && (e.estado == QLatin1String("AC") || e.estado == QLatin1String("CO")))
            return true;
    }
    return false;
}

bool DetalleProduccionScreen::_esPrivilegiado() const
{
    const auto& u = AuthService::instance().usuarioActual();
    // Privileged means the current user's role is one of two fixed role ids; with no user the
    // result is false.
    return u && (u->rolId == QLatin1String("0001") || u->rolId == QLatin1String("0002"));
}

bool DetalleProduccionScreen::_puedeVolver()
{
    // Whether the route that holds the screen lies above the navigator's lowest one: true when it
    // was pushed or opened in a dialog, false in the list's pane. Only readable while that route
    // is the top one; kept once read.
    if (puedeVolver_)
        return *puedeVolver_;
    auto* nav = ui::Navigator::of(this);
    // While another route is on top the answer cannot be read, so false is returned without
    // caching it and a later call tries again.
    if (!nav || nav->hayRutaEncima(this))
        return false;
    // For example, a navigator holding the list route plus this pushed route counts 2, so the
    // header offers a back button.
    puedeVolver_ = nav->cantidadRutas() > 1;
    return *puedeVolver_;
}

QString DetalleProduccionScreen::_formatDateShort(const std::optional<QString>& texto)
{
    return formatoFechaCorta(texto);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DetalleProduccionScreen::_redibujar()
{
    vigia_->revisar();
    // The spinner while loading, then the layout of the window's side of the threshold.
    const std::optional<bool> estrecho = cargando_ ? std::nullopt : std::optional(!vigia_->ancho());
    // A rebuild happens on the first call, when loading ends and when the window crosses the
    // threshold; data-only changes reuse the built tree.
    if (!contenido_ || estrecho != construidoEstrecho_) {
        if (contenido_) {
            // The old tree may hold the control whose event led here: delete it later, out of sight.
            layout()->removeWidget(contenido_);
            contenido_->hide();
            contenido_->deleteLater();
        }
        // Cleared before building, since only the layout builders set them. The spinner tree
        // leaves them null, which _setAvanzando, _setGenerandoPdf and the check before
        // _mostrarDatos rely on.
        cabecera_ = nullptr;
        resumenVista_ = nullptr;
        ruta_ = nullptr;
        auto* nuevo = new QWidget(this);
        nuevo->setObjectName(QStringLiteral("contenidoDetalle"));
        auto* l = new QVBoxLayout(nuevo);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        // !estrecho tests whether the optional is empty, so this is the loading case, not the wide
        // one.
        if (!estrecho) {
            l->addWidget(spinnerCentrado(nuevo));
        } else {
            l->addWidget(_buildResponsiveHeader(*estrecho));
            // The body builders set resumenVista_ and ruta_, which the connects below dereference,
            // so they must run first.
            l->addWidget(*estrecho ? _buildMobileBody() : _buildWideBody(), 1);
            connect(resumenVista_, &DetalleProduccionResumen::documentoPulsado, this,
                    [this](const QString& titulo) { _showDetalleModal(titulo); });
            connect(resumenVista_, &DetalleProduccionResumen::movimientosPulsado, this,
                    [this] { _showHistorialMovimientos(); });
            connect(resumenVista_, &DetalleProduccionResumen::movimientosExternosPulsado, this,
                    [this] { _showHistorialMovimientosExternos(); });
            // Each layout has its own stage-plan door.
            connect(ruta_, &DetalleProduccionRuta::definirPulsado, this, [this, narrow = *estrecho] {
                if (narrow)
                    _abrirSecuenciaMobile(_idMostrado());
                else
                    _abrirSecuencia();
            });
            connect(ruta_, &DetalleProduccionRuta::finalizarPulsado, this, [this] { _procesarAvanceEtapa(); });
            connect(ruta_, &DetalleProduccionRuta::fechaPulsada, this,
                    [this](const ProduccionProgresoDetalle& etapa) { _updateDate(etapa); });
            connect(ruta_, &DetalleProduccionRuta::comentarioPulsado, this,
                    [this](const ProduccionProgresoDetalle& etapa) {
                        _showComentarioDialog(etapa.orden, etapa.observacion);
                    });
        }
        layout()->addWidget(nuevo);
        // Shown now rather than on the layout's next pass, so a new layout never leaves a blank frame.
        nuevo->show();
        contenido_ = nuevo;
        // Stored even for the spinner (nullopt), so the first call after loading sees a mismatch
        // and builds a layout.
        construidoEstrecho_ = estrecho;
    }
    // While loading, the spinner tree has no header, summary or route to fill.
    if (!cargando_)
        _mostrarDatos();
}

void DetalleProduccionScreen::_mostrarDatos()
{
    // The cut counter needs totalPedido of at least 1 and a reached C stage. With no summary the
    // counts read as 0, so cut stays off whatever the stages say.
    const bool corteOn = (resumen_ ? resumen_->totalPedido : 0) >= 1 && _verificarEstadoEtapa(QStringLiteral("C"));
    const bool despachoOn = _verificarEstadoEtapa(QStringLiteral("D"));
    const bool movOn = (resumen_ ? resumen_->totalCorte : 0) > 0;
    DetalleProduccionCabecera::Datos d;
    d.nombre = _nombreMostrado();
    d.cliente = _clienteMostrado();
    d.id = _idMostrado();
    d.mes = _mes();
    // Dates show two dashes until the detail loads; formatoFechaCorta also gives dashes for an
    // empty date.
    d.inicio = detalle_ ? _formatDateShort(detalle_->fechaInicio) : QStringLiteral("--");
    d.entrega = detalle_ ? _formatDateShort(detalle_->fechaEntrega) : QStringLiteral("--");
    cabecera_->mostrar(d);
    // Reapplied on every fill, so a header rebuilt while a PDF is being generated still shows the
    // busy state.
    cabecera_->setGenerandoPdf(generandoPdf_);
    resumenVista_->mostrar(resumen_, {true, corteOn, despachoOn}, movOn);
    // The route reconciles its rows, so repeated calls with unchanged stages only refresh the busy
    // flag.
    ruta_->mostrar(etapas_, _esPrivilegiado(), avanzando_);
}

void DetalleProduccionScreen::_setAvanzando(bool avanzando)
{
    // Stored so a later rebuild or fill passes the current value to new rows. The route is absent
    // while the spinner shows.
    avanzando_ = avanzando;
    if (ruta_)
        ruta_->setAvanzando(avanzando);
}

void DetalleProduccionScreen::_setGenerandoPdf(bool generando)
{
    generandoPdf_ = generando;
    if (cabecera_)
        cabecera_->setGenerandoPdf(generando);
}

QWidget* DetalleProduccionScreen::_buildResponsiveHeader(bool estrecho)
{
    // Remembered for _abrirNotas, which chooses a bottom sheet or a side sheet by it.
    cabeceraEstrecha_ = estrecho;
    // _puedeVolver can read the navigator only while this screen's route is on top; until then the
    // header gets no back button.
    auto* c = new DetalleProduccionCabecera(estrecho, _puedeVolver());
    connect(c, &DetalleProduccionCabecera::volverPulsado, this, [this] { ui::Navigator::pop(this); });
    connect(c, &DetalleProduccionCabecera::pdfPulsado, this, [this] { _descargarReportePdf(); });
    connect(c, &DetalleProduccionCabecera::notasPulsado, this, [this] { _abrirNotas(); });
    cabecera_ = c;
    return c;
}

QWidget* DetalleProduccionScreen::_buildWideBody()
{
    auto* cuerpo = new QWidget();
    auto* fila = new QHBoxLayout(cuerpo);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    // Left: the stage route; right: the counters, scrolling on the column's grey.
    ruta_ = new DetalleProduccionRuta(false, cuerpo);
    fila->addWidget(ruta_, 60);
    fila->addWidget(linea(Qt::Vertical, lineaClara(), cuerpo));
    resumenVista_ = new DetalleProduccionResumen(false);
    auto* derecha = ui::kit::desplazable(resumenVista_, QStringLiteral("desplazamientoResumen"), cuerpo);
    fila->addWidget(detalle::conFondo(derecha, fondoColumna()), 40);
    return cuerpo;
}

QWidget* DetalleProduccionScreen::_buildMobileBody()
{
    // One scrolling page: the counters on grey, then the route laid out in full on white.
    auto* pagina = new QWidget();
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    resumenVista_ = new DetalleProduccionResumen(true, pagina);
    l->addWidget(detalle::conFondo(resumenVista_, fondoColumna()));
    ruta_ = new DetalleProduccionRuta(true, pagina);
    l->addWidget(ruta_, 1);
    // Returned without a parent; the caller's layout adopts it.
    return detalle::conFondo(ui::kit::desplazable(pagina, QStringLiteral("desplazamientoMovil"), nullptr), Qt::white);
}

// ---------------------------------------------------------------------------------------------
// Doors

QCoro::Task<void> DetalleProduccionScreen::_showDetalleModal(QString titulo)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        const QString id = produccionId();
        // Chooses the sheet by the pressed title. The order and cut sheets get a figure from the
        // summary, or 0 with no summary; any other title opens the dispatch sheet with the current
        // state. Each sheet is passed !dialogo.
        const auto crear = [this, id, titulo](bool dialogo) -> QWidget* {
            if (titulo == kPedido)
                return new NuevoPedidoSheet(id, !dialogo, resumen_ ? resumen_->totalCorte : 0);
            if (titulo == kCorte)
                return new NuevoCorteSheet(id, !dialogo, resumen_ ? resumen_->entregado : 0);
            return new NuevoDespachoSheet(id, !dialogo, _estadoProduccion());
        };
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 1000;
        // The task first, awaited apart: g++ 12 destroys a temporary std::function twice when it
        // is built inside a co_await expression.
        auto abierto = ui::abrirFormulario(this, std::move(crear), 800, op);
        co_await std::move(abierto);
        if (!self)
            co_return;
        // Reloads after the form closes whatever its result, so the counters reflect anything
        // saved there.
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo documento: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_showHistorialMovimientos()
{
    // Both histories go through _abrirHistorial and differ only in the type string handed to the
    // sheet.
    return _abrirHistorial(QStringLiteral("INTERNO"));
}

QCoro::Task<void> DetalleProduccionScreen::_showHistorialMovimientosExternos()
{
    return _abrirHistorial(QStringLiteral("EXTERNO"));
}

QCoro::Task<void> DetalleProduccionScreen::_abrirHistorial(QString tipo)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        const QString estado = _estadoProduccion();
        const QString id = produccionId();
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 1250;
        // Captures copies of id, state and type, so the factory reads nothing from the screen when
        // it runs.
        std::function<QWidget*(bool)> crear = [id, estado, tipo](bool dialogo) {
            return new MovimientosListSheet(id, estado, !dialogo, tipo);
        };
        auto abierto = ui::abrirFormulario(this, std::move(crear), 800, op); // see _showDetalleModal
        co_await std::move(abierto);
        if (!self)
            co_return;
        // Reloads only if the screen outlived the sheet.
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo movimientos: ") + QString::fromUtf8(e.what()));
    }
}

namespace {

// A sheet 85 % of the window high on the navigator's surface, its top corners of radius 16.
ui::OpcionesRuta opcionesSuperficie()
{
    ui::OpcionesRuta op;
    op.fraccionAlto = 0.85;
    op.superficie = true;
    op.radioSuperficie = 16;
    return op;
}

// The content 8 below the surface's top edge.
QWidget* superficieInferior(QWidget* contenido)
{
    auto* s = new QWidget;
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 8, 0, 0);
    l->addWidget(contenido);
    return s;
}

} // namespace

QCoro::Task<void> DetalleProduccionScreen::_abrirNotas()
{
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        // Any state but "Vigente" opens the notes read-only; this includes the fallback state used
        // before the detail loads.
        const bool soloLectura = _estadoProduccion() != QLatin1String("Vigente");
        auto* sheet = new TareasSideSheet(_idPuertas(), soloLectura);
        // Follows the header's layout as last built rather than the live width.
        if (cabeceraEstrecha_) {
            co_await nav->showBottomSheet(superficieInferior(sheet), opcionesSuperficie());
        } else {
            ui::OpcionesRuta op;
            op.duracionEntrada = 300;
            // No self guard is needed, because nothing touches the screen after this await.
            co_await nav->showSideSheet(sheet, op);
        }
        // Closing the notes reloads nothing.
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo notas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_abrirSecuencia()
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        ui::OpcionesRuta op;
        op.fondoTransparente = true;
        co_await nav->showDialog(new RegistrarProcesoSheet(_idPuertas()), op);
        if (!self)
            co_return;
        // Reloads only if the screen outlived the dialog, so the route shows any stages just
        // defined.
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo etapas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_abrirSecuenciaMobile(QString id)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        // The narrow plan door passes _idMostrado, which can be empty when the detail record
        // carries an empty id; the opening id is used then.
        if (id.isEmpty())
            id = produccionId();
        co_await nav->showBottomSheet(superficieInferior(new RegistrarProcesoSheet(id)), opcionesSuperficie());
        if (!self)
            co_return;
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo etapas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_showComentarioDialog(std::optional<qint64> orden,
                                                                 std::optional<QString> actual)
{
    QPointer self(this);
    try {
        // A stage without an orden cannot be passed to the comment service, so no dialog opens.
        if (!orden)
            co_return;
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        ui::OpcionesRuta op;
        op.fondoTransparente = true;
        // The width is the window width less 40, clamped between 180 and the card width. For
        // example, a 150-wide window gives 180, and a wide window gives the card width.
        op.anchoDialogo = qMin(ComentarioEtapaDialog::kAnchoTarjeta, qMax(180, ui::anchoVentana(this) - 40));
        const auto r = co_await nav->showDialog(new ComentarioEtapaDialog(actual), op);
        // A null or invalid result means the dialog was dismissed without text.
        if (!self || !r || !r->isValid())
            co_return;
        const QString texto = r->toString();
        auto& toasts = NotificationService::instance();
        toasts.showInfo(this, QStringLiteral("Registrando comentario..."));
        // Built on each call from the configured base URL; as a coroutine local it stays alive
        // across the await.
        ProduccionComentarioService servicio(ApiConfigService::instance().baseUrl());
        const auto res = co_await servicio.registrarComentario(texto, *orden, produccionId());
        if (!self)
            co_return;
        // On success the screen reloads so the row shows the new comment; on failure it only shows
        // the reply's message or the fallback.
        if (res.exito) {
            toasts.showSuccess(this, res.mensajeO(QStringLiteral("Comentario registrado")));
            _cargarDatosCompletos();
        } else {
            toasts.showError(this, res.mensajeO(QStringLiteral("Error")));
        }
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error registrando comentario: ") + QString::fromUtf8(e.what()));
    }
}
