/*
 * Lists one production's movements in a master-detail view with "Activos" and "Anulados" tabs,
 * where the narrow layout opens a full detail page and the wide one shows the detail beside the
 * list. A load fetches every movement, and `_aplicarFiltro` keeps those whose state matches the
 * tab and whose letter the sheet's type shows, then hands them to the model. `_isLoading` joins
 * two flags, `cargando_` for a load and `anulando_` for an annulment, and `redibujar` starts or
 * ends the list's spinner from it. An annulment starts from the row menu, opened by a secondary
 * press, the keyboard or a held press on mobile; it then passes through a confirmation dialog and
 * the service call, and ends in a reload. The registration bar opens the registration form and
 * reloads the list once that form closes.
 */
#include "widgets/sheets/movimientos_list_sheet.h"

#include "models/tipo_movimiento.h"
#include "net/consola.h"
#include "net/error_actual.h"
#include "screens/movimiento_detalle_screen.h"
#include "screens/registrar_movimiento_screen.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/superficies/menu_emergente.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace ui::kit;

namespace {

constexpr int kAnchoColumna = 300;
// Desktop width from `sizeHint`, used whatever the window's width.
constexpr int kAnchoDialogo = 1250;
// Every row is this tall; `altoFila` ignores its flag.
constexpr int kAltoFila = 64;
// Milliseconds for the selection tint to go from 0 to 1.
constexpr int kDuracionTinte = 200;

// Shared by every sheet and read only in the constructor, so `setPulsacionLarga` affects sheets
// built after the call.
int gPulsacionLargaMs = 500;

// Matches the master-detail's id role so the model can answer it with the movement id.
enum Rol { RolId = ui::MaestroDetalle::RolId };

QColor textoFila() { return ui::tema::color(ui::tema::tituloBarra); }
QColor divisorFila() { return ui::tema::color(ui::tema::divisorSuave); }
QColor rojoAcento() { return ui::tema::color(ui::tema::rojoError); }

// `pintarFila` draws the colour at 10% for the icon's box and at full strength for the glyph.
struct IconoLetra {
    QString icono;
    QRgb color;
};

// The row icon by the movement's letter.
IconoLetra iconoDe(const QString& letra)
{
    // Exact, case-sensitive match on the letter; any other value, empty included, falls through to
    // `help_outline` in the brand colour.
    if (letra == QLatin1String("I"))
        return {QStringLiteral("arrow_downward"), ui::tema::verde600};
    if (letra == QLatin1String("S"))
        return {QStringLiteral("arrow_upward"), ui::tema::azul600};
    if (letra == QLatin1String("P"))
        return {QStringLiteral("add"), ui::tema::azul600};
    if (letra == QLatin1String("M"))
        return {QStringLiteral("remove"), ui::tema::gris600};
    if (letra == QLatin1String("E"))
        return {QStringLiteral("error_outline"), ui::tema::rojo600};
    if (letra == QLatin1String("X"))
        return {QStringLiteral("logout"), ui::tema::naranja600};
    if (letra == QLatin1String("R"))
        return {QStringLiteral("login"), ui::tema::turquesa600};
    return {QStringLiteral("help_outline"), ui::tema::marca};
}

// The wide pane's detail loads itself: it is ready at once.
QCoro::Task<QWidget*> detalleDe(QString id) { co_return new MovimientoDetalleScreen(std::move(id)); }

// The registration bar: a light line on its top edge.
class Barra : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Only the top pixel row is painted.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), 1), lineaSuave());
    }
};

// "¿Anular movimiento?": a white card 350 wide; "Sí, anular" closes it with true.
class ConfirmacionAnulacion : public QWidget {
public:
    // Margin kept on every side for the shadow; the card is 350 wide, so the widget is 374, and
    // `_confirmarAnulacion` sizes its dialog the same way.
    static constexpr int kSombra = 12;

    explicit ConfirmacionAnulacion(const QString& movimientoId, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("confirmarAnulacion"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedWidth(350 + 2 * kSombra);
        auto* col = new QVBoxLayout(this);
        // Each margin adds the shadow to the card's own padding, so the left margin is 12 + 24 =
        // 36.
        col->setContentsMargins(kSombra + 24, kSombra + 24, kSombra + 20, kSombra + 16);
        col->setSpacing(0);
        col->addWidget(
            new Glifo(QStringLiteral("warning_amber_rounded"), 48, ui::tema::color(ui::tema::naranjaAtencion), this), 0,
            Qt::AlignHCenter);
        col->addSpacing(12);
        auto* titulo = etiqueta(QStringLiteral("¿Anular movimiento?"), 18, QFont::Bold, casiNegro(), this);
        titulo->setAlignment(Qt::AlignCenter);
        col->addWidget(titulo);
        col->addSpacing(10);
        auto* texto = etiqueta(QStringLiteral("Se anulará el movimiento ") + movimientoId +
                                   QStringLiteral(". Esta acción no se puede deshacer."),
                               14, QFont::Normal, grisMedio(), this);
        texto->setObjectName(QStringLiteral("textoConfirmacion"));
        texto->setAlignment(Qt::AlignCenter);
        texto->setWordWrap(true);
        col->addWidget(texto);
        col->addSpacing(24);
        auto* botones = new QHBoxLayout;
        botones->setSpacing(8);
        botones->addStretch(1);
        auto* cancelar = new Boton(QStringLiteral("Cancelar"), QString(), Boton::Tipo::Texto, this);
        cancelar->setColor(grisMedio());
        cancelar->setObjectName(QStringLiteral("cancelarAnulacion"));
        auto a = Boton::aspecto(Boton::Tipo::Relleno, rojoAcento(), 14, 40);
        a.peso = QFont::Bold;
        auto* si = new Boton(QStringLiteral("Sí, anular"), QString(), a, this);
        si->setObjectName(QStringLiteral("confirmarAnular"));
        botones->addWidget(cancelar);
        botones->addWidget(si);
        col->addLayout(botones);
        // A pop with no value, which `_confirmarAnulacion` reads as "no".
        connect(cancelar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
        connect(si, &QAbstractButton::clicked, this, [this, si] {
            // One answer, however often it is pressed.
            si->setEnabled(false);
            ui::Navigator::pop(this, QVariant(true));
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card is the widget less the shadow margin on each side.
        const QRectF carta = QRectF(rect()).adjusted(kSombra, kSombra, -kSombra, -kSombra);
        // Eight faint layers, each i larger and shifted 3 down; alpha 5 stacks where they overlap,
        // so the shadow darkens towards the card. At i = 8 the layer reaches 5 above and 11 below
        // the card, still inside the 12-px margin.
        for (int i = 1; i <= 8; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 5));
            p.drawRoundedRect(carta.adjusted(-i, -i + 3, i, i + 3), 16 + i, 16 + i);
        }
        p.setBrush(Qt::white);
        p.drawRoundedRect(carta, 16, 16);
    }
};

} // namespace

// Any type besides "INTERNO" and "EXTERNO" gets "Historial"; both the list title and the sheet's
// own header use it.
QString MovimientosListSheet::tituloPara(const QString& tipo)
{
    if (tipo == QLatin1String("INTERNO"))
        return QStringLiteral("Movimientos Internos");
    if (tipo == QLatin1String("EXTERNO"))
        return QStringLiteral("Movimientos Externos");
    return QStringLiteral("Historial");
}

MovimientosListSheet::MovimientosListSheet(QString produccionId, QString estadoProduccion, bool isMobile, QString tipo,
                                           QWidget* parent)
    : QWidget(parent), produccionId_(std::move(produccionId)), estadoProduccion_(std::move(estadoProduccion)),
      isMobile_(isMobile), tipo_(std::move(tipo))
{
    setObjectName(QStringLiteral("movimientosListSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel's height follows the window's.
    auto* vigia = new VigiaAncho(this, 0);
    // `updateGeometry` makes the layout ask `sizeHint` again, and `sizeHint` reads the window's
    // current size.
    connect(vigia, &VigiaAncho::redimensionada, this, [this] { updateGeometry(); });

    // Only the id, display and accessible roles answer. A row with total 12 reads "costurero,
    // motivo, 12 unid." to accessibility tools. Painting reads the row itself, not these roles.
    modelo_ = new ui::ModeloLista<MovimientoResumen>(
        [](const MovimientoResumen& m, int rol) -> QVariant {
            switch (rol) {
            case RolId: return m.id;
            case Qt::DisplayRole: return m.costurero;
            case Qt::AccessibleTextRole:
                return QString(m.costurero + QStringLiteral(", ") + m.motivo + QStringLiteral(", ") +
                               QString::number(m.total) + QStringLiteral(" unid."));
            default: return {};
            }
        },
        this);

    // Each animation step repaints the viewport so `pintarFila` can blend the tints. `maestro_` is
    // built after the animation, so the guard covers any step before it exists.
    tinte_ = new QVariantAnimation(this);
    tinte_->setStartValue(0.0);
    tinte_->setEndValue(1.0);
    tinte_->setDuration(kDuracionTinte);
    connect(tinte_, &QVariantAnimation::valueChanged, this, [this] {
        if (maestro_)
            lista()->vista()->viewport()->update();
    });

    // When the hold ends, the row is found again by id in `_filtrados`, and the menu opens only if
    // the row is still listed and still offers it. `pulsacionHecha_` then makes the event filter
    // swallow the release.
    pulsacion_.setSingleShot(true);
    pulsacion_.setInterval(gPulsacionLargaMs);
    connect(&pulsacion_, &QTimer::timeout, this, [this] {
        for (const auto& f : std::as_const(_filtrados)) {
            if (f.id == filaPulsada_ && ofreceMenu(f)) {
                pulsacionHecha_ = true;
                _showMenuContextual(inicioPulsacion_, f);
                return;
            }
        }
    });

    ui::MaestroDetalle::Config c;
    c.nombre = QStringLiteral("Movimientos");
    c.vacioLista = QStringLiteral("Sin movimientos");
    c.vacioListaAncho = true;
    c.iconoVacio = QStringLiteral("touch_app");
    c.ladoIconoVacio = 48;
    c.letraVacio = 14;
    c.vaciosEnvuelven = false;
    c.textoVacio = QStringLiteral("Selecciona un movimiento");
    // Narrow on mobile and wide otherwise; the narrow layout opens `pagina`, the wide one shows
    // `detalle` in the pane.
    c.disposicion =
        isMobile_ ? ui::MaestroDetalle::Config::Disposicion::Estrecha : ui::MaestroDetalle::Config::Disposicion::Ancha;
    // The column's last pixel is its border.
    c.anchoColumna = kAnchoColumna - 1;
    // Index 0 is "Activos"; `_aplicarFiltro` and `ofreceRegistro` depend on this order.
    c.tabs = {QStringLiteral("Activos"), QStringLiteral("Anulados")};
    // A switch keeps a listed selection (see _aplicarFiltro).
    c.limpiarSeleccionAlCambiarTab = false;
    c.conBusqueda = false;
    c.marcaEstrecha = true;
    c.tituloLista = tituloPara(tipo_);
    c.altoFila = [](bool) { return kAltoFila; };
    // No rounding, because rows are painted flat and split by 1-px dividers.
    c.radioFila = 0;
    c.pintar = [this](QPainter& p, const QRect& r, const QModelIndex& i, const ui::ListaMaestra::EstadoFila& e) {
        pintarFila(p, r, i, e);
    };
    // The list opens it on a secondary press and from the keyboard; a held press opens it below.
    c.conMenu = [this](const QModelIndex& f) { return ofreceMenu(modelo_->fila(f.row())); };
    c.menu = [this](const QModelIndex& f, const QPoint& global, bool porTeclado) {
        _showMenuContextual(global, modelo_->fila(f.row()), porTeclado);
    };
    // The sheet draws its own header above the list: the title, the close control and the tabs.
    c.encabezado = _buildHeaderLeft();
    // On mobile the top margin is 8 because the handle (`asa`) sits above the header; desktop uses
    // 20.
    c.margenCabecera = [this](bool) { return QMargins(20, isMobile_ ? 8 : 20, 12, 15); };
    c.lineaCabecera = lineaSuave();
    c.asa = isMobile_;
    // Kept so `redibujar` can show or hide it.
    barra_ = construirBarraRegistro();
    c.pie = barra_;
    // The sheet paints its own rounded surface.
    c.fondos.ancho = c.fondos.estrecho = c.fondos.columna = c.fondos.panel = Qt::transparent;
    c.fondos.separador = lineaSuave();
    // A few pixels inside the card so the pane's content stays clear of its round corners.
    c.margenPanel = QMargins(0, 6, 6, 6);
    // A new view only for another movement: the same id keeps the view as it was.
    c.detallePorSeleccion = true;
    c.detalle = detalleDe;
    // The narrow layout's full page, with its own back and PDF buttons.
    c.pagina = [](const QString& id) { return new MobileMovimientoDetalleScaffold(id); };
    maestro_ = new ui::MaestroDetalle(std::move(c), modelo_, this);
    maestro_->lista()->cabecera()->setObjectName(QStringLiteral("cabeceraMovimientos"));
    // The filter watches presses on the viewport for the held-press menu on mobile.
    maestro_->lista()->vista()->viewport()->installEventFilter(this);
    // The registration bar depends on the tab, so a switch both refilters and redraws.
    connect(maestro_, &ui::MaestroDetalle::tabCambiada, this, [this] {
        _aplicarFiltro();
        redibujar();
    });
    // The previous selection fades out while the new one fades in. Restarting sends the tint back
    // to 0 even mid-animation.
    connect(maestro_, &ui::MaestroDetalle::seleccionCambiada, this, [this](const QString& anterior) {
        anterior_ = anterior.isEmpty() ? std::nullopt : std::optional<QString>(anterior);
        tinte_->stop();
        tinte_->start();
    });

    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(maestro_);
    redibujar();
    // Fire-and-forget; the task handles its own errors.
    _cargarMovimientos();
}

MovimientosListSheet::~MovimientosListSheet() = default;

void MovimientosListSheet::setPulsacionLarga(int ms) { gPulsacionLargaMs = ms; }

bool MovimientosListSheet::ofreceRegistro() const
{
    // Registration is offered only while the production is "Vigente" and the "Activos" tab is
    // shown.
    return estadoProduccion_ == QLatin1String("Vigente") && maestro_->tab() == 0;
}

MovimientoDetalleScreen* MovimientosListSheet::detalle() const
{
    // Null when the pane holds no `MovimientoDetalleScreen`.
    return qobject_cast<MovimientoDetalleScreen*>(maestro_->contenidoPanel());
}

bool MovimientosListSheet::ofreceMenu(const MovimientoResumen& fila) const
{
    // Whether a row can be annulled depends on its own state and on the production's state.
    return TipoMovimiento::puedeAnularse(fila.estado, estadoProduccion_);
}

QSize MovimientosListSheet::sizeHint() const
{
    // With no separate window to measure, the hint falls back to 1280×800. The height is 85% of
    // the window's, so 900 gives 765. Mobile takes the full width; desktop keeps 1250.
    const QWidget* v = window();
    const bool medible = v && v != this;
    const int alto = medible ? v->height() : 800;
    const int ancho = medible ? v->width() : 1280;
    const int altoPanel = static_cast<int>(alto * 0.85);
    if (isMobile_)
        return {ancho, altoPanel};
    return {kAnchoDialogo, altoPanel};
}

QWidget* MovimientosListSheet::_buildHeaderLeft()
{
    auto* w = new QWidget();
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    auto* titulo = etiqueta(tituloPara(tipo_), 18, QFont::Bold, casiNegro(), w);
    titulo->setObjectName(QStringLiteral("tituloSheet"));
    // Stretch 1 pushes the close button to the right edge.
    fila->addWidget(titulo, 1);
    auto* cerrar = ui::form::botonCerrar({gris(), 22}, w);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    fila->addWidget(cerrar);
    return w;
}

QWidget* MovimientosListSheet::construirBarraRegistro()
{
    auto* barra = new Barra();
    barra->setObjectName(QStringLiteral("barraRegistro"));
    auto* l = new QVBoxLayout(barra);
    l->setContentsMargins(16, 12, 16, 16);
    auto a = Boton::aspecto(Boton::Tipo::Relleno, marca(), 14, 44);
    a.radio = a.radioPulsado = 10;
    a.peso = QFont::Bold;
    auto* boton = new Boton(QStringLiteral("Registrar Movimiento"), QStringLiteral("add"), a, barra);
    boton->setObjectName(QStringLiteral("registrarMovimiento"));
    l->addWidget(boton);
    // The returned task is dropped; `_irARegistrar` catches its own errors.
    connect(boton, &QAbstractButton::clicked, this, [this] { _irARegistrar(); });
    return barra;
}

void MovimientosListSheet::pintarFila(QPainter& p, const QRect& r, const QModelIndex& i,
                                      const ui::ListaMaestra::EstadoFila& e) const
{
    const MovimientoResumen& m = modelo_->fila(i.row());
    p.setRenderHint(QPainter::Antialiasing);
    // The tint: in for the selected row, out for the one before it.
    const double t = tinte_->state() == QAbstractAnimation::Running ? tinte_->currentValue().toDouble() : 1.0;
    double fuerza = 0;
    const QString seleccion = maestro_->seleccion();
    // An empty selection never matches, so no row gets the selected tint then.
    if (!seleccion.isEmpty() && m.id == seleccion)
        fuerza = t;
    else if (anterior_ && m.id == *anterior_)
        fuerza = 1.0 - t;
    // The selection tint wins over hover and press shading, which are alpha 8 and 14.
    if (fuerza > 0)
        p.fillRect(r, marca(0.08 * fuerza));
    else if (e.encima || e.pulsada)
        p.fillRect(r, QColor(0, 0, 0, e.pulsada ? 14 : 8));
    // A divider above every row but the first.
    if (i.row() > 0)
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), divisorFila());

    const bool seleccionada = e.seleccionada;
    const IconoLetra icono = iconoDe(m.ingSal);
    // A 32-px icon box, 16 px from the left, centred vertically.
    const QRectF caja(r.left() + 16, r.center().y() - 15, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::tema::color(icono.color, 0.10));
    p.drawRoundedRect(caja, 8, 8);
    ui::pintarGlifo(p, caja, icono.icono, ui::tema::color(icono.color), 16);

    // The selected row's title and total take the brand colour.
    const QColor tinta = seleccionada ? marca() : textoFila();
    // The total and "unid." at the right, as wide as they need.
    const QFont fTotal = ui::tema::fuente(14, seleccionada ? QFont::Black : QFont::ExtraBold);
    const QFont fUnid = ui::tema::fuente(10);
    const QString total = QString::number(m.total);
    // The zone is as wide as the wider of the total and "unid.", so both align right, 16 px from
    // the edge.
    const int anchoTotal = std::max(QFontMetrics(fTotal).horizontalAdvance(total),
                                    QFontMetrics(fUnid).horizontalAdvance(QStringLiteral("unid.")));
    const QRect zonaTotal(r.right() - 16 - anchoTotal, r.top(), anchoTotal, r.height());
    p.setFont(fTotal);
    p.setPen(tinta);
    // In a 64-px row the total ends at y = 34 from the row's top, and "unid." below starts at y =
    // 35.
    p.drawText(zonaTotal.adjusted(0, 0, 0, -r.height() / 2 + 2), Qt::AlignRight | Qt::AlignBottom, total);
    p.setFont(fUnid);
    p.setPen(gris());
    p.drawText(zonaTotal.adjusted(0, r.height() / 2 + 3, 0, 0), Qt::AlignRight | Qt::AlignTop, QStringLiteral("unid."));

    const int izq = static_cast<int>(caja.right()) + 12;
    // Text runs from 12 px after the icon box to 12 px before the total, and both lines are elided
    // to that width.
    const QRect textos(izq, r.top(), zonaTotal.left() - 12 - izq, r.height());
    const QFont fTitulo = ui::tema::fuente(13, seleccionada ? QFont::Bold : QFont::DemiBold);
    p.setFont(fTitulo);
    p.setPen(tinta);
    // Title ends at y = 31 and motivo starts at y = 34 in a 64-px row.
    p.drawText(textos.adjusted(0, 0, 0, -r.height() / 2 - 1), Qt::AlignLeft | Qt::AlignBottom,
               QFontMetrics(fTitulo).elidedText(m.costurero, Qt::ElideRight, textos.width()));
    const QFont fMotivo = ui::tema::fuente(11);
    p.setFont(fMotivo);
    p.setPen(gris());
    p.drawText(textos.adjusted(0, r.height() / 2 + 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(fMotivo).elidedText(m.motivo, Qt::ElideRight, textos.width()));
}

void MovimientosListSheet::redibujar()
{
    // The list's spinner stands for a load or an annulment; the rows come in when both ended.
    ui::ListaMaestra* l = maestro_->lista();
    // `cargaLista_` ties the spinner's start to its end. `llenar` puts in `_filtrados` as it
    // stands when the spinner ends, so rows wait for both the load and the annulment.
    if (_isLoading && !l->cargando())
        cargaLista_ = maestro_->empezarCarga();
    else if (!_isLoading && l->cargando())
        maestro_->llenar(cargaLista_, [this] { modelo_->poner(_filtrados); });
    // Recomputed on every redraw because the tab and the production state both count.
    barra_->setVisible(ofreceRegistro());
}

void MovimientosListSheet::seleccionar(const std::optional<QString>& id)
{
    // `nullopt` becomes an empty id, which clears the selection.
    maestro_->setSeleccion(id.value_or(QString()));
}

void MovimientosListSheet::_aplicarFiltro()
{
    // Tab 0 keeps active movements; any other tab keeps annulled ones.
    const QString estado = maestro_->tab() == 0 ? TipoMovimiento::estadoActivo : TipoMovimiento::estadoAnulado;
    QList<MovimientoResumen> filas;
    for (const auto& m : std::as_const(_movimientos))
        if (m.estado == estado && TipoMovimiento::muestraLetra(tipo_, m.ingSal))
            filas.append(m);
    _filtrados = std::move(filas);
    // While the spinner shows, the rows wait for its end (redibujar).
    maestro_->reemplazar([this] { modelo_->poner(_filtrados); });
    // A selection still listed stays; otherwise the first row is selected, or none when the list
    // is empty.
    const QString actual = maestro_->seleccion();
    if (actual.isEmpty())
        return;
    for (const auto& m : std::as_const(_filtrados))
        if (m.id == actual)
            return;
    seleccionar(_filtrados.isEmpty() ? std::nullopt : std::optional<QString>(_filtrados.first().id));
}

void MovimientosListSheet::cambiarTab(int indice)
{
    // Only the two tabs exist; other indices are ignored.
    if (indice != 0 && indice != 1)
        return;
    maestro_->setTab(indice);
}

QCoro::Task<> MovimientosListSheet::_cargarMovimientos()
{
    QPointer self(this);
    // Each load takes a new generation, so a slower earlier answer finds a higher counter and is
    // dropped.
    const int generacion = ++generacion_;
    cargando_ = true;
    _isLoading = true;
    redibujar();
    try {
        auto tarea = _service.listarMovimientos(produccionId_);
        QList<MovimientoResumen> filas = (co_await std::move(tarea)).datos;
        // Only the latest load's answer counts; the spinner stays until it arrives.
        if (!self || generacion != generacion_)
            co_return;
        _movimientos = std::move(filas);
        _aplicarFiltro();
        cargando_ = false;
        // While an annulment is pending, `_isLoading` stays true and the spinner stays up.
        _isLoading = anulando_;
        // The first row is selected only when nothing is selected, so a reload keeps the user's
        // choice.
        if (!_filtrados.isEmpty() && maestro_->seleccion().isEmpty())
            seleccionar(_filtrados.first().id);
        redibujar();
    } catch (...) {
        net::consola(QStringLiteral("Error cargando movimientos: ") + net::textoDeErrorActual());
        if (self && generacion == generacion_) {
            cargando_ = false;
            _isLoading = anulando_;
            redibujar();
        }
    }
}

QCoro::Task<> MovimientosListSheet::_ejecutarAnulacion(QString movimientoId)
{
    QPointer self(this);
    try {
        // Set before the request so the spinner covers the whole call.
        anulando_ = true;
        _isLoading = true;
        redibujar();
        auto tarea = _service.anularMovimiento(movimientoId);
        const auto r = co_await std::move(tarea);
        if (!self)
            co_return;
        anulando_ = false;
        // On success the reload's end clears `_isLoading`, since `anulando_` is already false.
        if (r.exito) {
            NotificationService::instance().showSuccess(this, r.mensajeO(QStringLiteral("Movimiento anulado")));
            _cargarMovimientos();
            co_return;
        }
        // After a failure the spinner stays only if a load is still running.
        _isLoading = cargando_;
        redibujar();
        NotificationService::instance().showError(this, r.mensajeO(QStringLiteral("Error al anular")));
    } catch (...) {
        net::consola(QStringLiteral("Error anulando movimiento: ") + net::textoDeErrorActual());
        if (self) {
            anulando_ = false;
            _isLoading = cargando_;
            redibujar();
            NotificationService::instance().showError(this, QStringLiteral("Error al anular"));
        }
    }
}

QCoro::Task<> MovimientosListSheet::_confirmarAnulacion(MovimientoResumen fila)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        // With no navigator there is nowhere to show the dialog, so nothing happens.
        if (!nav)
            co_return;
        ui::OpcionesRuta op;
        // Same width as the card plus its shadow margins.
        op.anchoDialogo = 350 + 2 * ConfirmacionAnulacion::kSombra;
        auto abierto = nav->showDialog(new ConfirmacionAnulacion(fila.id), op);
        const ui::ResultadoRuta r = co_await std::move(abierto);
        // Only an explicit true goes on; Cancel and a dismissal give no value.
        if (!self || !r || !r->toBool())
            co_return;
        _ejecutarAnulacion(fila.id);
    } catch (...) {
        net::consola(QStringLiteral("Error confirmando anulación: ") + net::textoDeErrorActual());
    }
}

void MovimientosListSheet::_showMenuContextual(QPoint posGlobal, const MovimientoResumen& fila, bool porTeclado)
{
    // A copy, since the reference may point into rows that a reload replaces before the menu's
    // choice arrives.
    const MovimientoResumen copia = fila;
    // The list is the opener: the keyboard comes back to its current row.
    ui::MenuEmergente::abrir(
        lista()->vista(), posGlobal, {{QStringLiteral("block"), QStringLiteral("Anular movimiento"), rojoAcento()}},
        [this, copia](int) {
            // After the menu has gone, on the next turn of the loop.
            QTimer::singleShot(0, this, [this, copia] { _confirmarAnulacion(copia); });
        },
        porTeclado ? ui::MenuEmergente::Apertura::Teclado : ui::MenuEmergente::Apertura::Puntero);
}

// Mobile pushes the form as a page; desktop shows it as a dialog 1000 wide. Either way the list
// reloads once it closes.
QCoro::Task<> MovimientosListSheet::_irARegistrar()
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        auto* form = new RegistrarMovimientoScreen(produccionId_, tipo_);
        if (isMobile_) {
            auto abierto = nav->push(form);
            co_await std::move(abierto);
        } else {
            ui::OpcionesRuta op;
            op.anchoDialogo = 1000;
            auto abierto = nav->showDialog(form, op);
            co_await std::move(abierto);
        }
        if (!self)
            co_return;
        // Saved, cancelled or dismissed: the list is asked again.
        _cargarMovimientos();
    } catch (...) {
        net::consola(QStringLiteral("Error abriendo registro de movimiento: ") + net::textoDeErrorActual());
    }
}

const MovimientoResumen* MovimientosListSheet::filaEn(QPoint enVista) const
{
    // Maps the view's index through the proxy to the model row. The pointer is read at once,
    // before the model can change.
    const QModelIndex i = lista()->vista()->indexAt(enVista);
    if (!i.isValid())
        return nullptr;
    const QModelIndex fuente = lista()->proxy()->mapToSource(i);
    if (!fuente.isValid() || fuente.row() >= modelo_->rowCount())
        return nullptr;
    return &modelo_->fila(fuente.row());
}

bool MovimientosListSheet::eventFilter(QObject* o, QEvent* e)
{
    // Only the list's viewport is handled here; every event still goes on to the base filter.
    if (o != lista()->vista()->viewport())
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        // Only a left press on mobile arms the hold. It records the row id and start point, clears
        // the last hold's flag, and starts the timer only for rows that offer the menu. A double
        // click arms it too.
        if (m->button() == Qt::LeftButton && isMobile_) {
            pulsacionHecha_ = false;
            const auto* f = filaEn(p);
            filaPulsada_ = f ? f->id : QString();
            inicioPulsacion_ = m->globalPosition().toPoint();
            if (f && ofreceMenu(*f))
                pulsacion_.start();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Moving more than 10 px (Manhattan) cancels the hold; dx 6 and dy 5 give 11, which
        // cancels.
        if (pulsacion_.isActive() && (m->globalPosition().toPoint() - inicioPulsacion_).manhattanLength() > 10)
            pulsacion_.stop();
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Right-button releases are left to the list, which opens the menu on a secondary press.
        if (m->button() == Qt::RightButton)
            break;
        // A release before the interval stops the timer, so it counts as a plain tap.
        pulsacion_.stop();
        // A held press that opened the menu is no tap.
        if (std::exchange(pulsacionHecha_, false))
            return true;
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

void MovimientosListSheet::showEvent(QShowEvent* e)
{
    // A sheet lies on the navigator's surface; the dialog paints its own card.
    ui::Navigator::setSuperficie(this, isMobile_);
    QWidget::showEvent(e);
}

void MovimientosListSheet::paintEvent(QPaintEvent*)
{
    // Mobile draws nothing, lying on the navigator's surface. Desktop fills a white card with
    // 16-px corners, and the translucent background leaves the corners clear.
    if (isMobile_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(forma, Qt::white);
}

// ---------------------------------------------------------------------------------------------

MobileMovimientoDetalleScaffold::MobileMovimientoDetalleScaffold(QString movimientoId, QWidget* parent)
    : QWidget(parent), movimientoId_(movimientoId), pdf_(new DescargaPdfMovimiento(std::move(movimientoId), this))
{
    setObjectName(QStringLiteral("detalleMovimientoPagina"));
    // A white page behind the bar and the detail.
    conFondo(this, Qt::white);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* barra = new QWidget(this);
    barra->setFixedHeight(56);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(4, 0, 8, 0);
    lb->setSpacing(8);
    auto* volver = new BotonGlifo(QStringLiteral("arrow_back"), 24, Qt::black, QStringLiteral("Volver"), barra);
    volver->setObjectName(QStringLiteral("volverDetalle"));
    volver->setLado(44);
    // Back pops this page with no result.
    connect(volver, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    lb->addWidget(volver);
    auto* titulo = etiqueta(QStringLiteral("Detalle Movimiento"), 18, QFont::Bold, marca(), barra);
    titulo->setObjectName(QStringLiteral("tituloDetalle"));
    lb->addWidget(titulo, 1);
    // A 16-px spinner stands in the icon while a download runs.
    botonPdf_ = new BotonGlifo(QStringLiteral("picture_as_pdf"), 20, ui::tema::color(ui::tema::textoPrincipal),
                               QStringLiteral("Descargar PDF"), barra);
    botonPdf_->setObjectName(QStringLiteral("pdfDetalle"));
    botonPdf_->setLado(44);
    connect(botonPdf_, &QAbstractButton::clicked, this, [this] { _descargarPdf(); });
    // While a download runs the button shows busy and is disabled, so a second download cannot
    // start over it.
    connect(pdf_, &DescargaPdfMovimiento::cambiado, this, [this](bool generando) {
        botonPdf_->setOcupado(generando);
        botonPdf_->setEnabled(!generando);
    });
    lb->addWidget(botonPdf_);
    col->addWidget(barra);
    // The detail loads itself and takes the height below the 56-px bar.
    col->addWidget(new MovimientoDetalleScreen(movimientoId_, this), 1);
}

// Hands the download to the shared downloader and returns its task.
QCoro::Task<> MobileMovimientoDetalleScaffold::_descargarPdf() { return pdf_->_descargarPdf(); }
