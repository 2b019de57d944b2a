/*
 * Shows a calendar screen with three views over a day picked in a month grid: that day's agenda
 * events, that day's tasks, and delivery or audit reports filtered by category. The constructor
 * builds a wide or narrow layout and starts three asynchronous loads; a width watcher rebuilds the
 * whole body when the width crosses kUmbral. Choices and loads change the screen's fields and then
 * call _redibujar, which syncs the built widgets to them and builds the current view's page the
 * first time it shows. The _llenar* methods then push the selected day's or category's rows into
 * the list models. Widget pointers are cleared on every build, so the sync and fill steps check
 * them before use.
 */
#include "screens/calendario_screen.h"

#include "net/consola.h"
#include "net/fechas.h"
#include "platform/plataforma.h"
#include "screens/agenda_filas.h"
#include "ui/acceso/eleccion_accesible.h"
#include "ui/acceso/foco.h"
#include "ui/botones/chip.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/campos/segmento_tab.h"
#include "ui/listas/accion_fila.h"
#include "ui/listas/completar_tarea.h"
#include "ui/listas/cuadricula_mes.h"
#include "ui/superficies/hoja_arrastrable.h"
#include "ui/superficies/snack_bar.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

// Fixed width of the wide layout's side column; in the narrow layout the column fills the width.
constexpr int kAnchoLateral = 320;
// Height of the view bar's content; the bar itself is one pixel taller to hold its bottom line.
constexpr int kAltoBarra = 60;

// Day and month names come from this Spanish (Spain) locale, whatever the system locale is.
QLocale espanol() { return QLocale(QLocale::Spanish, QLocale::Spain); }

// Maps a view index to its label: 1 is Tareas, 2 is Reportes, and 0 or any other value is Agenda.
QString nombreVista(int vista)
{
    switch (vista) {
    case 1: return QStringLiteral("Tareas");
    case 2: return QStringLiteral("Reportes");
    default: return QStringLiteral("Agenda");
    }
}

// Category 0 is Entregas; every other value reads Auditoría.
QString nombreCategoria(int categoria)
{
    return categoria == 0 ? QStringLiteral("Entregas") : QStringLiteral("Auditoría");
}

// A report category: an item of the wide side menu or a chip of the narrow layout; its checked
// state is the selection. Assistive technology sees one radio button of two, chosen as by a click.
class OpcionCategoria : public TileBoton {
public:
    // Menu paints an item of the wide side menu, Chip a rounded pill of the narrow layout.
    enum class Estilo { Menu, Chip };
    OpcionCategoria(const QString& texto, const QString& icono, Estilo estilo, QWidget* parent = nullptr)
        : TileBoton(parent), icono_(icono), estilo_(estilo)
    {
        ui::instalarFabricaAccesible(fabricaAccesible);
        setText(texto);
        setAccessibleName(texto);
        setCheckable(true);
        // Exclusivity is not left to Qt: _redibujar checks only the option matching
        // _categoriaReporte, which also re-checks an option that a click on it had just unchecked.
        setAutoExclusive(false);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // A fixed hint, 140 wide and 44 high for menu items or 40 for chips; the expanding horizontal
    // policy lets layouts stretch it.
    QSize sizeHint() const override { return {140, estilo_ == Estilo::Menu ? 44 : 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset one pixel on each side and two at the bottom, so antialiased edges and the focus
        // ring stay inside the widget.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
        const bool sel = isChecked();
        QColor tinta = grisTexto();
        QColor colorIcono = gris();
        if (estilo_ == Estilo::Menu) {
            if (sel) {
                pintarCaja(p, r, 10, Qt::white, Qt::transparent, 0, true);
                colorIcono = marca();
                tinta = casiNegro();
            }
        } else {
            pintarCaja(p, r, 20, sel ? marca() : QColor(Qt::white), sel ? QColor(Qt::transparent) : lineaClara(), 1);
            tinta = sel ? QColor(Qt::white) : casiNegro();
            colorIcono = tinta;
        }
        const QFont f = fuente(14, sel ? QFont::DemiBold : QFont::Normal);
        const QFontMetrics fm(f);
        const int anchoTexto = fm.horizontalAdvance(text());
        // Menu items start the icon 14 from the left; a chip centres icon (20), gap (8) and text
        // together, e.g. width 140 and text 60 wide give x0 = (140 - 88) / 2 = 26.
        const double x0 = estilo_ == Estilo::Menu ? 14 : (width() - (20 + 8 + anchoTexto)) / 2.0;
        ui::pintarGlifo(p, QRectF(x0, (height() - 20) / 2.0, 20, 20), icono_, colorIcono, 20);
        p.setFont(f);
        p.setPen(tinta);
        // The text starts after the icon and gap (x0 + 28) and is elided to the width left minus 4
        // more pixels, never below zero.
        p.drawText(QRectF(x0 + 28, 0, width() - x0 - 28, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(text(), Qt::ElideRight, qMax(0, width() - qRound(x0) - 32)));
        // The focus ring follows the box's corner radius: 10 for menu items, 20 for chips.
        if (ui::kit::conMarca(this))
            pintarFoco(p, r, estilo_ == Estilo::Menu ? 10 : 20);
    }

private:
    // Answers only for OpcionCategoria objects, exposing each as a radio button whose checked
    // state is read live; it returns nullptr for every other object.
    static QAccessibleInterface* fabricaAccesible(const QString&, QObject* o)
    {
        if (auto* b = dynamic_cast<OpcionCategoria*>(o))
            return new ui::EleccionAccesible(b, QAccessible::RadioButton, [b] { return b->isChecked(); });
        return nullptr;
    }

    QString icono_;
    Estilo estilo_;
};

// A large grey icon above a grey text, centred (the lists' empty states).
QWidget* vacio(const QString& icono, const QString& texto)
{
    // The stretches above and below keep icon and text centred vertically whatever the page
    // height.
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("vacio"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(16, 32, 16, 32);
    v->setSpacing(12);
    v->addStretch();
    v->addWidget(new Glifo(icono, 64, lineaClara(), w), 0, Qt::AlignHCenter);
    auto* l = etiqueta(texto, fuente(15), gris(), w);
    l->setObjectName(QStringLiteral("textoVacio"));
    l->setAlignment(Qt::AlignCenter);
    v->addWidget(l, 0, Qt::AlignHCenter);
    v->addStretch();
    return w;
}

// The header of the day views: a caption above the date, a thin line below.
QWidget* cabeceraDia(QWidget* arriba, QLabel*& fecha, bool isMobile)
{
    // fecha is an out parameter: the caller keeps the date label so _redibujar can write it later.
    // Margins and font size shrink in the narrow layout.
    auto* w = new QWidget();
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(isMobile ? 20 : 32, isMobile ? 8 : 28, isMobile ? 20 : 32, 0);
    v->setSpacing(4);
    v->addWidget(arriba);
    fecha = etiqueta(QString(), fuente(isMobile ? 22 : 28, QFont::ExtraBold), casiNegro(), w);
    fecha->setObjectName(QStringLiteral("fechaDia"));
    v->addWidget(fecha);
    v->addSpacing(isMobile ? 12 : 20);
    v->addWidget(linea(Qt::Horizontal, lineaSuave(), w));
    return w;
}

// A page of the main area on white: what it holds fills it.
QWidget* paginaBlanca(QVBoxLayout*& v)
{
    // v is an out parameter receiving the page's zero-margin layout, to which the caller adds its
    // header and stacks.
    auto* w = new QWidget();
    conFondo(w, Qt::white);
    v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    return w;
}

} // namespace

CalendarioScreen::CalendarioScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calendarioScreen"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    // Today, kept within the calendar's range.
    const QDate hoy = plataforma::Plataforma::clock().ahora().date();
    // Clamps today into the grid's range, so a clock outside primerDia..ultimoDia opens the grid
    // on the nearest allowed day.
    _diaEnfocado = qBound(primerDia(), hoy, ultimoDia());
    _diaSeleccionado = _diaEnfocado;
    modeloEventos_ = agenda::modeloEventos(this);
    modeloTareas_ = agenda::modeloTareas(this);
    modeloReportes_ = agenda::modeloReportes(this);

    raiz_ = new QVBoxLayout(this);
    raiz_->setContentsMargins(0, 0, 0, 0);
    raiz_->setSpacing(0);
    // When the width crosses kUmbral the whole body is rebuilt for the other layout and then
    // synced with the current state.
    vigia_ = new VigiaAncho(this, kUmbral, [this] {
        build();
        _redibujar();
    });
    // The first build runs before any load, so the lists exist when the loads fill them.
    build();
    _redibujar();

    // The three loads run concurrently; each coroutine redraws and fills its own list when its
    // answer arrives.
    _cargarAgendaDelMes(_diaEnfocado);
    _cargarReportes();
    _cargarTareasDelMes(_diaEnfocado);
}

CalendarioScreen::~CalendarioScreen() = default;

// Reports the layout chosen at the last build, read from the width watcher then, not the current
// width.
bool CalendarioScreen::esAncho() const { return ancho_; }

// Classifies a stage by case-insensitive substring, with "entrega" tested before "corte": "Corte y
// entrega" gives entrega, "Corte de tela" gives inicio, anything else proceso.
EventType CalendarioScreen::tipoDeEtapa(const QString& etapa)
{
    const QString e = etapa.toLower();
    if (e.contains(QLatin1String("entrega")))
        return EventType::entrega;
    if (e.contains(QLatin1String("corte")))
        return EventType::inicio;
    return EventType::proceso;
}

qsizetype CalendarioScreen::_getEventsForDay(QDate dia) const
{
    // Feeds the grid's day markers: in Tareas it counts that day's tasks, in every other view
    // (Reportes included) that day's events; a day with nothing gives 0.
    return _vistaActual == 1 ? _tareasPorDia.value(dia).size() : _eventosPorDia.value(dia).size();
}

// --- loads ------------------------------------------------------------------------------------

QCoro::Task<void> CalendarioScreen::_cargarAgendaDelMes(QDate dia)
{
    // self turns null if the screen is destroyed while the request is pending, so nothing after
    // the await touches a dead object.
    QPointer self(this);
    // Each call bumps the counter; an answer whose number is no longer the latest belongs to a
    // month already left, and is dropped.
    const int generacion = ++generacionAgenda_;
    try {
        auto t = _agendaService.obtenerAgenda(dia.month(), dia.year());
        const QList<AgendaApiResponse> lista = (co_await std::move(t)).datos;
        if (!self || generacion != generacionAgenda_)
            co_return;
        QMap<QDate, QList<EventoAgenda>> mapa;
        for (const AgendaApiResponse& r : lista) {
            // Items without a scheduled date are skipped silently; unreadable dates are logged and
            // skipped.
            if (r.fechaProgramado.isEmpty())
                continue;
            const auto fecha = net::leerFechaLocal(r.fechaProgramado);
            if (!fecha) {
                net::consola(QStringLiteral("Fecha no válida en la agenda: ") + r.fechaProgramado);
                continue;
            }
            EventoAgenda e;
            e.id = r.produccionId;
            e.etapa = r.etapa;
            e.nombre = r.modelo;
            e.cliente = r.cliente;
            e.tipo = tipoDeEtapa(r.etapa);
            // Only state "CO" counts as completed, and progress is all or nothing: 1.0 or 0.0.
            e.completado = r.estado == QLatin1String("CO");
            e.progreso = e.completado ? 1.0 : 0.0;
            // Events are grouped by the local calendar date of their scheduled time.
            mapa[fecha->date()].append(e);
        }
        // The whole map is replaced, so the previous month's days disappear; the redraw updates
        // grid markers and the fill keeps the current row (nuevo is false).
        _eventosPorDia = std::move(mapa);
        _redibujar();
        _llenarEventos(false);
    } catch (const std::exception& e) {
        // A failing request only logs, leaving the previous events on screen.
        net::consola(QStringLiteral("Error cargando agenda: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> CalendarioScreen::_cargarTareasDelMes(QDate dia)
{
    QPointer self(this);
    const int generacion = ++generacionTareas_;
    // The spinner shows before the request goes out, through the redraw and fill below.
    _cargandoTareas = true;
    _redibujar();
    _llenarTareas(false);
    // Stays empty when the request throws, which tells a failure apart from a month with no tasks.
    std::optional<QList<AgendaTareaModel>> lista;
    try {
        auto t = _tareaService.obtenerAgendaTareas(dia.month(), dia.year());
        lista = (co_await std::move(t)).datos;
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando tareas: ") + QString::fromUtf8(e.what()));
    }
    // The staleness check also covers failures, so an older failed request cannot clear the
    // spinner of a newer one still pending.
    if (!self || generacion != generacionTareas_)
        co_return;
    // A call that threw keeps what was shown, but the spinner never stays.
    if (lista) {
        QMap<QDate, QList<AgendaTareaModel>> mapa;
        // Tasks are grouped by the date part of fechaMostrar; the flat list and the per-day map
        // are replaced together.
        for (const AgendaTareaModel& tarea : std::as_const(*lista))
            mapa[tarea.fechaMostrar.date()].append(tarea);
        _tareasDelMes = std::move(*lista);
        _tareasPorDia = std::move(mapa);
    }
    _cargandoTareas = false;
    _redibujar();
    _llenarTareas(false);
}

QCoro::Task<void> CalendarioScreen::_cargarReportes()
{
    // No generation counter here: in this screen the reports load is started only from the
    // constructor, not per month.
    QPointer self(this);
    std::optional<QList<ReporteEntregaModel>> lista;
    try {
        auto t = _reporteService.obtenerReportes();
        lista = (co_await std::move(t)).datos;
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando reportes: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    // As with the tasks: a call that threw leaves no spinner behind.
    if (lista)
        _reportes = std::move(*lista);
    // Cleared whether the request succeeded or threw, so the reports page leaves its spinner
    // either way.
    _cargandoReportes = false;
    _redibujar();
    _llenarReportes(false);
}

QCoro::Task<void> CalendarioScreen::_completarTareaCalendario(QString tareaId)
{
    // ui::completarTarea gets the set of pending ids and a callback that updates the circle's arc;
    // an empty result ends here without any message.
    const auto r =
        co_await ui::completarTarea(this, _tareaService, completando_, tareaId, [this] { _mostrarCompletando(); });
    if (!r)
        co_return;
    // On success the focused month's tasks are reloaded, which shows the spinner and then the
    // refreshed rows.
    if (r->exito) {
        _cargarTareasDelMes(_diaEnfocado);
        co_return;
    }
    // On failure the returned message, or the default text, shows in a red snack bar.
    ui::SnackBar::mostrar(this, r->mensajeO(QStringLiteral("Error al completar tarea")),
                          ui::tema::color(ui::tema::rojoAviso));
}

// --- choices ----------------------------------------------------------------------------------

void CalendarioScreen::_seleccionarVista(int vista)
{
    // Choosing the current view again does nothing.
    if (vista == _vistaActual)
        return;
    _vistaActual = vista;
    _redibujar();
}

void CalendarioScreen::_seleccionarCategoria(int categoria)
{
    // Unlike the view, the same category still refills; otra only decides whether the list jumps
    // to the top without a current row.
    const bool otra = categoria != _categoriaReporte;
    _categoriaReporte = categoria;
    _redibujar();
    _llenarReportes(otra);
}

void CalendarioScreen::_seleccionarDia(QDate dia)
{
    // Both days follow the pick; the fills reset scroll and current row only when the day really
    // changed.
    const bool otro = dia != _diaSeleccionado;
    _diaSeleccionado = dia;
    _diaEnfocado = dia;
    _redibujar();
    _llenarEventos(otro);
    _llenarTareas(otro);
}

void CalendarioScreen::_cambiarMes(QDate primeroDelMes)
{
    // Only the focused day moves, to the month's first day within range; the selected day stays,
    // and the task load redraws at once to show its spinner.
    _diaEnfocado = qBound(primerDia(), primeroDelMes, ultimoDia());
    _cargarAgendaDelMes(_diaEnfocado);
    _cargarTareasDelMes(_diaEnfocado);
}

// --- building ---------------------------------------------------------------------------------

void CalendarioScreen::build()
{
    // Reads the watcher's width class; every widget built below is made for it.
    ancho_ = vigia_->ancho();
    // The old body is hidden at once and deleted later by the event loop rather than immediately.
    if (cuerpo_) {
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    // All references into the old body are cleared, so _redibujar and the fills skip widgets this
    // layout does not build, such as the view title absent in the narrow one.
    segmentos_.clear();
    categorias_.clear();
    tituloVista_ = nullptr;
    pista_ = nullptr;
    pilaLateral_ = nullptr;
    calendario_ = nullptr;
    hoja_ = nullptr;
    contenedorPrincipal_ = nullptr;
    pilaPrincipal_ = nullptr;
    semana_ = fechaAgenda_ = fechaTareas_ = tituloReportes_ = nullptr;
    pilaEventos_ = pilaTareas_ = pilaReportes_ = contenidoReportes_ = nullptr;
    listaEventos_ = listaTareas_ = listaReportes_ = nullptr;
    paginaTareas_ = cargandoTareasW_ = nullptr;

    auto* cuerpo = new QWidget(this);
    cuerpo->setObjectName(ancho_ ? QStringLiteral("agendaAncha") : QStringLiteral("agendaEstrecha"));
    cuerpo_ = cuerpo;
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(_buildGlobalTopBar());
    // Wide: the fixed-width side column sits beside a main area that takes the rest of the row.
    if (ancho_) {
        auto* fila = new QHBoxLayout();
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        fila->addWidget(_buildSidebar(false));
        auto* area = new QWidget(cuerpo);
        area->setObjectName(QStringLiteral("areaPrincipal"));
        contenedorPrincipal_ = new QVBoxLayout(area);
        contenedorPrincipal_->setContentsMargins(0, 0, 0, 0);
        fila->addWidget(area, 1);
        v->addLayout(fila, 1);
    } else {
        // Narrow: the side column fills the body and the main area rides in a draggable sheet
        // raised above it.
        v->addWidget(_buildSidebar(true), 1);
        hoja_ = new ui::HojaArrastrable(cuerpo, 0.4, 0.3, 0.9);
        hoja_->raise();
    }
    // The main area: one page per view, built the first time it shows in this layout and then
    // updated in place.
    pilaPrincipal_ = new QStackedWidget();
    // The page cache is emptied along with the old body, so each view's page is rebuilt the first
    // time it shows in this layout.
    paginas_ = {};
    if (hoja_)
        hoja_->setContenido(pilaPrincipal_);
    else
        contenedorPrincipal_->addWidget(pilaPrincipal_);
    raiz_->addWidget(cuerpo);
    // Builds only the current view's page; the others wait until chosen.
    _construirVista(_vistaActual);
}

void CalendarioScreen::_construirVista(int vista)
{
    // The category selector becomes the side stack's second page on the first visit to Reportes;
    // the count check keeps it from being added twice.
    if (vista == 2 && pilaLateral_ && pilaLateral_->count() < 2)
        pilaLateral_->addWidget(_buildSidebarCategorias(!ancho_));
    // A reference into the cache, so the page built below is stored in place.
    QWidget*& pagina = paginas_[static_cast<std::size_t>(vista)];
    if (pagina)
        return;
    const bool isMobile = !ancho_;
    switch (vista) {
    case 1:
        pagina = _buildTareasMainArea(isMobile);
        pilaPrincipal_->addWidget(pagina);
        // A fresh page is filled as new: no current row, scrolled to the top.
        _llenarTareas(true);
        break;
    case 2:
        pagina = _buildReportesMainArea(isMobile);
        pilaPrincipal_->addWidget(pagina);
        _llenarReportes(true);
        break;
    default:
        pagina = _buildAgendaMainArea(isMobile);
        pilaPrincipal_->addWidget(pagina);
        _llenarEventos(true);
        break;
    }
}

QWidget* CalendarioScreen::_buildGlobalTopBar()
{
    auto* barra = new QWidget();
    barra->setObjectName(QStringLiteral("barraAgenda"));
    conFondo(barra, Qt::white);
    barra->setFixedHeight(kAltoBarra + 1);
    auto* v = new QVBoxLayout(barra);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* h = new QHBoxLayout();
    h->setContentsMargins(16, 0, 16, 0);
    auto* pista = new Tile(barra);
    pista->setObjectName(QStringLiteral("selectorVista"));
    pista->setAspecto(ui::tema::color(ui::tema::gris200), Qt::transparent, 10);
    pista->setFixedSize(240, 36);
    auto* segmentos = new QHBoxLayout(pista);
    segmentos->setContentsMargins(3, 3, 3, 3);
    segmentos->setSpacing(0);
    // The three segments share the track equally, each with stretch 1.
    for (int vista = 0; vista < 3; ++vista)
        segmentos->addWidget(_viewSwitchButton(nombreVista(vista), vista), 1);
    h->addStretch();
    h->addWidget(pista);
    h->addStretch();
    v->addLayout(h, 1);
    v->addWidget(linea(Qt::Horizontal, lineaSuave(), barra));
    return barra;
}

QWidget* CalendarioScreen::_viewSwitchButton(const QString& etiqueta, int vista)
{
    auto colores = ui::SegmentoTab::coloresPorDefecto();
    colores.textoActual = ui::tema::color(ui::tema::negro);
    // Starts highlighted only for the view current at build time; later changes come through
    // _redibujar's setActual.
    auto* s = new ui::SegmentoTab(etiqueta, vista == _vistaActual, nullptr, colores);
    s->setObjectName(QString(QStringLiteral("vista") + etiqueta));
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(s, &QAbstractButton::clicked, this, [this, vista] { _seleccionarVista(vista); });
    // Appended in view order 0, 1, 2, so index i of segmentos_ is view i for _redibujar.
    segmentos_.append(s);
    return s;
}

QWidget* CalendarioScreen::_buildSidebar(bool isMobile)
{
    auto* lateral = new QWidget();
    lateral->setObjectName(QStringLiteral("barraLateral"));
    conFondo(lateral, ui::tema::color(ui::tema::fondoAgenda));
    // Only the wide column has a fixed width and a title naming the current view.
    if (!isMobile)
        lateral->setFixedWidth(kAnchoLateral);
    auto* v = new QVBoxLayout(lateral);
    v->setContentsMargins(isMobile ? 12 : 24, isMobile ? 8 : 28, isMobile ? 12 : 24, isMobile ? 8 : 20);
    v->setSpacing(16);
    if (!isMobile) {
        tituloVista_ = etiqueta(nombreVista(_vistaActual), fuente(26, QFont::Bold), casiNegro(), lateral);
        tituloVista_->setObjectName(QStringLiteral("tituloVista"));
        v->addWidget(tituloVista_);
    }
    // The categories join the calendar when "Reportes" first shows.
    pilaLateral_ = new QStackedWidget(lateral);
    // Page 0 is the calendar; page 1, the categories, is added by _construirVista, and _redibujar
    // shows it only in Reportes.
    pilaLateral_->addWidget(_buildSidebarCalendar());
    v->addWidget(pilaLateral_, 1);
    return lateral;
}

QWidget* CalendarioScreen::_buildSidebarCategorias(bool isMobile)
{
    // Wide: a titled vertical menu; narrow: two chips side by side.
    if (!isMobile)
        return _buildSidebarReportMenu();
    auto* chips = new QWidget();
    chips->setObjectName(QStringLiteral("chipsCategoria"));
    auto* h = new QHBoxLayout(chips);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(12);
    h->addWidget(_buildSidebarMenuItemMobile(nombreCategoria(0), QStringLiteral("local_shipping"), 0), 1);
    h->addWidget(_buildSidebarMenuItemMobile(nombreCategoria(1), QStringLiteral("checklist"), 1), 1);
    auto* col = new QWidget();
    auto* cv = new QVBoxLayout(col);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(chips);
    // The stretch keeps the chips at the top of the side stack's page.
    cv->addStretch();
    return col;
}

QWidget* CalendarioScreen::_buildSidebarCalendar()
{
    auto* col = new QWidget();
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The grid offers only days between primerDia and ultimoDia, the same range the constructor
    // and _cambiarMes clamp to.
    calendario_ = new ui::CuadriculaMes(primerDia(), ultimoDia(), col);
    calendario_->setDiaEnfocado(_diaEnfocado);
    calendario_->setDiaSeleccionado(_diaSeleccionado);
    // The first function counts a day's markers through _getEventsForDay; the second labels them,
    // e.g. 1 gives "1 tarea" and 3 "3 tareas" in Tareas, "1 evento" and "3 eventos" elsewhere.
    calendario_->setFuenteMarcadores(
        [this](QDate d) { return static_cast<int>(_getEventsForDay(d)); },
        [this](int n) {
            if (_vistaActual == 1)
                return n == 1 ? QStringLiteral("1 tarea") : QStringLiteral("%1 tareas").arg(n);
            return n == 1 ? QStringLiteral("1 evento") : QStringLiteral("%1 eventos").arg(n);
        });
    // A picked day selects and refills; a month change reloads that month's events and tasks.
    connect(calendario_, &ui::CuadriculaMes::diaElegido, this, &CalendarioScreen::_seleccionarDia);
    connect(calendario_, &ui::CuadriculaMes::mesCambiado, this, &CalendarioScreen::_cambiarMes);
    v->addWidget(calendario_);
    v->addStretch(1);
    auto* fila = new QHBoxLayout();
    fila->setSpacing(8);
    fila->addWidget(new Glifo(QStringLiteral("info_outline"), 18, gris(), col), 0, Qt::AlignTop);
    pista_ = etiqueta(QString(), fuente(13), gris(), col);
    pista_->setObjectName(QStringLiteral("pistaCalendario"));
    pista_->setWordWrap(true);
    fila->addWidget(pista_, 1);
    v->addLayout(fila);
    return col;
}

QWidget* CalendarioScreen::_buildSidebarReportMenu()
{
    auto* menu = new QWidget();
    auto* v = new QVBoxLayout(menu);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* titulo = etiqueta(QStringLiteral("Categorías"), fuente(12, QFont::Bold), gris(), menu);
    v->addWidget(titulo);
    v->addSpacing(4);
    v->addWidget(_buildSidebarMenuItem(nombreCategoria(0), QStringLiteral("local_shipping"), 0));
    v->addWidget(_buildSidebarMenuItem(nombreCategoria(1), QStringLiteral("checklist"), 1));
    v->addStretch();
    return menu;
}

QWidget* CalendarioScreen::_buildSidebarMenuItem(const QString& etiqueta, const QString& icono, int categoria)
{
    auto* b = new OpcionCategoria(etiqueta, icono, OpcionCategoria::Estilo::Menu);
    b->setObjectName(categoria == 0 ? QStringLiteral("menuEntregas") : QStringLiteral("menuAuditoria"));
    connect(b, &QAbstractButton::clicked, this, [this, categoria] { _seleccionarCategoria(categoria); });
    // Menu items and chips are appended in category order 0, 1, so index parity gives the category
    // in _redibujar.
    categorias_.append(b);
    return b;
}

QWidget* CalendarioScreen::_buildSidebarMenuItemMobile(const QString& etiqueta, const QString& icono, int categoria)
{
    auto* b = new OpcionCategoria(etiqueta, icono, OpcionCategoria::Estilo::Chip);
    b->setObjectName(categoria == 0 ? QStringLiteral("chipEntregas") : QStringLiteral("chipAuditoria"));
    connect(b, &QAbstractButton::clicked, this, [this, categoria] { _seleccionarCategoria(categoria); });
    categorias_.append(b);
    return b;
}

QWidget* CalendarioScreen::_buildAgendaMainArea(bool isMobile)
{
    QVBoxLayout* v = nullptr;
    auto* col = paginaBlanca(v);
    // Weekday caption, letter-spaced by 1.5 pixels; _redibujar writes the day name into it.
    semana_ = etiqueta(QString(), fuente(12, QFont::Bold), gris(), nullptr);
    semana_->setObjectName(QStringLiteral("diaSemana"));
    QFont f = semana_->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    semana_->setFont(f);
    v->addWidget(cabeceraDia(semana_, fechaAgenda_, isMobile));
    // Page 0 is the list and page 1 the empty state; _llenarEventos chooses between them.
    pilaEventos_ = new QStackedWidget(col);
    listaEventos_ =
        agenda::listaEventos(modeloEventos_, isMobile ? agenda::Aspecto::Tarjeta : agenda::Aspecto::Fila, pilaEventos_);
    pilaEventos_->addWidget(listaEventos_);
    pilaEventos_->addWidget(vacio(QStringLiteral("event_note"), QStringLiteral("No hay eventos para este día")));
    v->addWidget(pilaEventos_, 1);
    return col;
}

QWidget* CalendarioScreen::_buildTareasMainArea(bool isMobile)
{
    QVBoxLayout* v = nullptr;
    auto* col = paginaBlanca(v);
    paginaTareas_ = col;
    auto* arriba = new QWidget();
    auto* h = new QHBoxLayout(arriba);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new Glifo(QStringLiteral("task_alt"), 16, marca(), arriba));
    h->addWidget(etiqueta(QStringLiteral("Tareas"), fuente(13, QFont::Bold), marca(), arriba));
    h->addStretch();
    v->addWidget(cabeceraDia(arriba, fechaTareas_, isMobile));
    pilaTareas_ = new QStackedWidget(col);
    auto* s = spinnerCentrado(nullptr, 32);
    s->setObjectName(QStringLiteral("cargandoTareas"));
    s->setMinimumHeight(160);
    cargandoTareasW_ = s;
    // A task's circle turns while its id is in completando_; a click on it starts the completion
    // coroutine without waiting for it.
    listaTareas_ = agenda::listaTareas(
        modeloTareas_, isMobile ? agenda::Aspecto::Tarjeta : agenda::Aspecto::Fila,
        [this](const QString& id) { return completando_.contains(id); },
        [this](const QString& id) { _completarTareaCalendario(id); }, pilaTareas_);
    pilaTareas_->addWidget(listaTareas_);
    pilaTareas_->addWidget(vacio(QStringLiteral("done_all"), QStringLiteral("Sin tareas para hoy")));
    // Page 2, the spinner, replaces the list while _cargandoTareas is set.
    pilaTareas_->addWidget(s);
    v->addWidget(pilaTareas_, 1);
    return col;
}

QWidget* CalendarioScreen::_buildReportesMainArea(bool isMobile)
{
    // Two levels: this outer stack swaps the whole content page (0) for the spinner (1); inside,
    // contenidoReportes_ swaps the list (0) for the empty state (1) while the title stays.
    pilaReportes_ = new QStackedWidget();
    conFondo(pilaReportes_, Qt::white);
    auto* s = spinnerCentrado(nullptr, 32);
    s->setObjectName(QStringLiteral("cargandoReportes"));
    s->setMinimumHeight(160);
    conFondo(s, Qt::white);
    QVBoxLayout* v = nullptr;
    auto* col = paginaBlanca(v);
    contenidoReportes_ = new QStackedWidget(col);
    tituloReportes_ = etiqueta(QString(), fuente(isMobile ? 20 : 24, QFont::Bold), casiNegro());
    tituloReportes_->setObjectName(QStringLiteral("tituloReportes"));
    tituloReportes_->setContentsMargins(isMobile ? 20 : 32, isMobile ? 8 : 28, isMobile ? 20 : 32, 12);
    v->addWidget(tituloReportes_);
    listaReportes_ = agenda::listaReportes(modeloReportes_, isMobile ? agenda::Aspecto::Tarjeta : agenda::Aspecto::Fila,
                                           contenidoReportes_);
    contenidoReportes_->addWidget(listaReportes_);
    contenidoReportes_->addWidget(vacio(QStringLiteral("folder_open"), QStringLiteral("No se encontraron registros")));
    v->addWidget(contenidoReportes_, 1);
    pilaReportes_->addWidget(col);
    pilaReportes_->addWidget(s);
    // The outer stack itself is the page placed in the main stack.
    return pilaReportes_;
}

void CalendarioScreen::_llenar(ui::ListaMaestra* lista, bool nuevo, const std::function<void()>& cambiar)
{
    QListView* vista = lista->vista();
    // The new rows go in through lista->llenar, and the model swap runs inside ui::conservarActual
    // with the id role RolId.
    lista->llenar(lista->empezarCarga(false), [&] { ui::conservarActual(vista, agenda::RolId, cambiar); });
    if (nuevo) {
        // Other rows (another day or category) start at the top, without a current row.
        vista->selectionModel()->clearCurrentIndex();
        vista->scrollToTop();
    }
}

void CalendarioScreen::_llenarEventos(bool nuevo)
{
    if (!listaEventos_)
        return;
    // A copy of the selected day's events, empty for a day without any; hay is read before the
    // list is moved into the model.
    QList<EventoAgenda> eventos = _eventosPorDia.value(_diaSeleccionado);
    const bool hay = !eventos.isEmpty();
    _llenar(listaEventos_, nuevo, [&] { modeloEventos_->poner(std::move(eventos)); });
    // Page 0 shows the list, page 1 the empty state.
    pilaEventos_->setCurrentIndex(hay ? 0 : 1);
}

void CalendarioScreen::_llenarTareas(bool nuevo)
{
    if (!listaTareas_)
        return;
    QListView* vista = listaTareas_->vista();
    if (_cargandoTareas) {
        // The list gives way to the spinner; the keyboard waits on the page and comes back.
        if (vista->hasFocus()) {
            focoEnTareas_ = true;
            paginaTareas_->setFocus(Qt::OtherFocusReason);
        }
        pilaTareas_->setCurrentWidget(cargandoTareasW_);
        return;
    }
    QList<AgendaTareaModel> tareas = _tareasPorDia.value(_diaSeleccionado);
    const bool hay = !tareas.isEmpty();
    // The list page is made current before the fill and before the focus returns below, since a
    // hidden widget cannot take the focus.
    pilaTareas_->setCurrentIndex(hay ? 0 : 1);
    _llenar(listaTareas_, nuevo, [&] { modeloTareas_->poner(std::move(tareas)); });
    // The focus goes back only if the list had it, there are rows, and the page still holds it, so
    // a user who moved on keeps their place.
    if (focoEnTareas_ && hay && paginaTareas_->hasFocus())
        vista->setFocus(Qt::OtherFocusReason);
    // Cleared either way, so an old loss of focus is not restored on a later fill.
    focoEnTareas_ = false;
}

void CalendarioScreen::_llenarReportes(bool nuevo)
{
    if (!listaReportes_)
        return;
    // Page 1, the spinner, shows while _cargandoReportes is set; page 0 holds the content.
    pilaReportes_->setCurrentIndex(_cargandoReportes ? 1 : 0);
    QList<ReporteEntregaModel> filas;
    for (const ReporteEntregaModel& r : std::as_const(_reportes)) {
        // Case-insensitive substring test on the type: one containing "entrega" goes to Entregas
        // (0), any other to Auditoría (1); e.g. "Entrega parcial" shows only under Entregas.
        const bool entrega = r.tipo.toLower().contains(QLatin1String("entrega"));
        if (entrega == (_categoriaReporte == 0))
            filas.append(r);
    }
    const bool hay = !filas.isEmpty();
    _llenar(listaReportes_, nuevo, [&] { modeloReportes_->poner(std::move(filas)); });
    // The list or the empty state, chosen after the fill.
    contenidoReportes_->setCurrentIndex(hay ? 0 : 1);
}

void CalendarioScreen::_mostrarCompletando()
{
    // The arc turns while completando_ holds any id and stops once it is empty; without an arc
    // nothing happens.
    if (auto* accion = agenda::accionDe(listaTareas_))
        accion->setAnimando(!completando_.isEmpty());
}

void CalendarioScreen::_redibujar()
{
    // Before the first build there is nothing to sync.
    if (!cuerpo_)
        return;
    for (int i = 0; i < segmentos_.size(); ++i)
        segmentos_.at(i)->setActual(i == _vistaActual);
    if (tituloVista_)
        tituloVista_->setText(nombreVista(_vistaActual));
    if (pista_)
        pista_->setText(_vistaActual == 1 ? QStringLiteral("Selecciona un día para ver las tareas.")
                                          : QStringLiteral("Selecciona un día para ver detalles."));
    if (pilaPrincipal_)
        _construirVista(_vistaActual);
    if (pilaLateral_)
        pilaLateral_->setCurrentIndex(_vistaActual == 2 ? 1 : 0);
    for (int i = 0; i < categorias_.size(); ++i)
        categorias_.at(i)->setChecked((i % 2) == _categoriaReporte);
    if (calendario_) {
        calendario_->setDiaSeleccionado(_diaSeleccionado);
        // The grid is re-pointed only when it shows another month than the focused day's, e.g. the
        // grid on one month with _diaEnfocado in the next; within the same month only selection
        // and markers change.
        if (QDate(calendario_->mes()) != QDate(_diaEnfocado.year(), _diaEnfocado.month(), 1))
            calendario_->setDiaEnfocado(_diaEnfocado);
        // Markers are recounted each time, since the current view decides between task and event
        // counts.
        calendario_->refrescarMarcadores();
    }
    if (!pilaPrincipal_)
        return;
    // Day, full Spanish month name and year, shared by the agenda and task headers.
    const QString fecha = espanol().toString(_diaSeleccionado, QStringLiteral("d MMMM yyyy"));
    if (semana_) {
        // semana_ and fechaAgenda_ are built together, so checking one covers both.
        semana_->setText(espanol().dayName(_diaSeleccionado.dayOfWeek(), QLocale::LongFormat));
        fechaAgenda_->setText(fecha);
    }
    if (fechaTareas_)
        fechaTareas_->setText(fecha);
    if (tituloReportes_)
        tituloReportes_->setText(nombreCategoria(_categoriaReporte));
    // The page exists, since _construirVista ran above for this view.
    pilaPrincipal_->setCurrentWidget(paginas_[static_cast<std::size_t>(_vistaActual)]);
    if (hoja_) {
        ui::ListaMaestra* actual = _vistaActual == 0   ? listaEventos_
                                   : _vistaActual == 1 ? listaTareas_
                                                       : listaReportes_;
        // The draggable sheet is tied to the current view's list view, which the build step above
        // made sure exists.
        hoja_->vincular(actual->vista());
    }
}
