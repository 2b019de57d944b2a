#include "screens/calendario_screen.h"

#include "net/consola.h"
#include "net/fechas.h"
#include "platform/plataforma.h"
#include "screens/agenda_filas.h"
#include "ui/cuadricula_mes.h"
#include "ui/hoja_arrastrable.h"
#include "ui/iconos.h"
#include "ui/kit.h"
#include "ui/segmento_tab.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

constexpr int kAnchoLateral = 320;
constexpr int kAltoBarra = 60;

QLocale espanol() { return QLocale(QLocale::Spanish, QLocale::Spain); }

QString nombreVista(int vista)
{
    switch (vista) {
    case 1: return QStringLiteral("Tareas");
    case 2: return QStringLiteral("Reportes");
    default: return QStringLiteral("Agenda");
    }
}

QString nombreCategoria(int categoria)
{
    return categoria == 0 ? QStringLiteral("Entregas") : QStringLiteral("Auditoría");
}

// A report category: an item of the wide side menu or a chip of the narrow layout; its checked
// state is the selection.
class OpcionCategoria : public TileBoton {
public:
    enum class Estilo { Menu, Chip };
    OpcionCategoria(const QString& texto, const QString& icono, Estilo estilo, QWidget* parent = nullptr)
        : TileBoton(parent), icono_(icono), estilo_(estilo)
    {
        setText(texto);
        setAccessibleName(texto);
        setCheckable(true);
        setAutoExclusive(false);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {140, estilo_ == Estilo::Menu ? 44 : 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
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
        const double x0 = estilo_ == Estilo::Menu ? 14 : (width() - (20 + 8 + anchoTexto)) / 2.0;
        ui::pintarGlifo(p, QRectF(x0, (height() - 20) / 2.0, 20, 20), icono_, colorIcono, 20);
        p.setFont(f);
        p.setPen(tinta);
        p.drawText(QRectF(x0 + 28, 0, width() - x0 - 28, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(text(), Qt::ElideRight, qMax(0, width() - qRound(x0) - 32)));
        if (hasFocus())
            pintarFoco(p, r, estilo_ == Estilo::Menu ? 10 : 20);
    }

private:
    QString icono_;
    Estilo estilo_;
};

// The kit's scroll area on a white page.
QScrollArea* desplazableBlanco(QWidget* contenido)
{
    auto* s = desplazable(contenido);
    conFondo(s->viewport(), Qt::white);
    conFondo(contenido, Qt::white);
    return s;
}

// A large grey icon above a grey text, centred (the lists' empty states).
QWidget* vacio(const QString& icono, const QString& texto)
{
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

// A list of rows: separated by hairlines indented 48 (wide) or by 12-pixel gaps (narrow cards).
void agregarFilas(QVBoxLayout* v, const QList<QWidget*>& filas, bool isMobile)
{
    for (int i = 0; i < filas.size(); ++i) {
        if (i > 0) {
            if (isMobile) {
                v->addSpacing(12);
            } else {
                auto* divisor = new QWidget();
                auto* h = new QHBoxLayout(divisor);
                h->setContentsMargins(48, 0, 0, 0);
                h->addWidget(linea(Qt::Horizontal, lineaSuave()));
                v->addWidget(divisor);
            }
        }
        v->addWidget(filas.at(i));
    }
}

// The header of the day views: a caption above the date, a thin line below.
QWidget* cabeceraDia(QWidget* arriba, QDate dia, bool isMobile)
{
    auto* w = new QWidget();
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(isMobile ? 20 : 32, isMobile ? 8 : 28, isMobile ? 20 : 32, 0);
    v->setSpacing(4);
    v->addWidget(arriba);
    auto* fecha = etiqueta(espanol().toString(dia, QStringLiteral("d MMMM yyyy")),
                           fuente(isMobile ? 22 : 28, QFont::ExtraBold), casiNegro(), w);
    fecha->setObjectName(QStringLiteral("fechaDia"));
    v->addWidget(fecha);
    v->addSpacing(isMobile ? 12 : 20);
    v->addWidget(linea(Qt::Horizontal, lineaSuave(), w));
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
    _diaEnfocado = qBound(primerDia(), hoy, ultimoDia());
    _diaSeleccionado = _diaEnfocado;

    raiz_ = new QVBoxLayout(this);
    raiz_->setContentsMargins(0, 0, 0, 0);
    raiz_->setSpacing(0);
    vigia_ = new VigiaAncho(this, kUmbral, [this] {
        build();
        _redibujar();
    });
    build();
    _redibujar();

    _cargarAgendaDelMes(_diaEnfocado);
    _cargarReportes();
    _cargarTareasDelMes(_diaEnfocado);
}

CalendarioScreen::~CalendarioScreen() = default;

bool CalendarioScreen::esAncho() const { return ancho_; }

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
    return _vistaActual == 1 ? _tareasPorDia.value(dia).size() : _eventosPorDia.value(dia).size();
}

// --- loads ------------------------------------------------------------------------------------

QCoro::Task<void> CalendarioScreen::_cargarAgendaDelMes(QDate dia)
{
    QPointer self(this);
    const int generacion = ++generacionAgenda_;
    try {
        auto t = _agendaService.obtenerAgenda(dia.month(), dia.year());
        const QList<AgendaApiResponse> lista = (co_await std::move(t)).datos;
        if (!self || generacion != generacionAgenda_)
            co_return;
        QMap<QDate, QList<EventoAgenda>> mapa;
        for (const AgendaApiResponse& r : lista) {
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
            e.completado = r.estado == QLatin1String("CO");
            e.progreso = e.completado ? 1.0 : 0.0;
            mapa[fecha->date()].append(e);
        }
        _eventosPorDia = std::move(mapa);
        _redibujar();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando agenda: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> CalendarioScreen::_cargarTareasDelMes(QDate dia)
{
    QPointer self(this);
    const int generacion = ++generacionTareas_;
    try {
        _cargandoTareas = true;
        _redibujar();
        auto t = _tareaService.obtenerAgendaTareas(dia.month(), dia.year());
        QList<AgendaTareaModel> lista = (co_await std::move(t)).datos;
        if (!self || generacion != generacionTareas_)
            co_return;
        QMap<QDate, QList<AgendaTareaModel>> mapa;
        for (const AgendaTareaModel& tarea : std::as_const(lista))
            mapa[tarea.fechaMostrar.date()].append(tarea);
        _tareasDelMes = std::move(lista);
        _tareasPorDia = std::move(mapa);
        _cargandoTareas = false;
        _redibujar();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando tareas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> CalendarioScreen::_cargarReportes()
{
    QPointer self(this);
    try {
        auto t = _reporteService.obtenerReportes();
        QList<ReporteEntregaModel> lista = (co_await std::move(t)).datos;
        if (!self)
            co_return;
        _reportes = std::move(lista);
        _cargandoReportes = false;
        _redibujar();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando reportes: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> CalendarioScreen::_completarTareaCalendario(QString tareaId)
{
    QPointer self(this);
    if (completando_.contains(tareaId))
        co_return;
    try {
        completando_.insert(tareaId);
        auto t = _tareaService.completarTarea(tareaId);
        const servicios::Respuesta r = co_await std::move(t);
        if (!self)
            co_return;
        completando_.remove(tareaId);
        if (r.exito) {
            _cargarTareasDelMes(_diaEnfocado);
            co_return;
        }
        ui::SnackBar::mostrar(this, r.mensajeO(QStringLiteral("Error al completar tarea")),
                              ui::tema::color(ui::tema::rojoAviso));
    } catch (const std::exception& e) {
        if (self)
            completando_.remove(tareaId);
        net::consola(QStringLiteral("Error completando tarea: ") + QString::fromUtf8(e.what()));
    }
}

// --- choices ----------------------------------------------------------------------------------

void CalendarioScreen::_seleccionarVista(int vista)
{
    if (vista == _vistaActual)
        return;
    _vistaActual = vista;
    _redibujar();
}

void CalendarioScreen::_seleccionarCategoria(int categoria)
{
    _categoriaReporte = categoria;
    _redibujar();
}

void CalendarioScreen::_seleccionarDia(QDate dia)
{
    _diaSeleccionado = dia;
    _diaEnfocado = dia;
    _redibujar();
}

void CalendarioScreen::_cambiarMes(QDate primeroDelMes)
{
    _diaEnfocado = qBound(primerDia(), primeroDelMes, ultimoDia());
    _cargarAgendaDelMes(_diaEnfocado);
    _cargarTareasDelMes(_diaEnfocado);
}

// --- building ---------------------------------------------------------------------------------

void CalendarioScreen::build()
{
    ancho_ = vigia_->ancho();
    if (cuerpo_) {
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    segmentos_.clear();
    categorias_.clear();
    tituloVista_ = nullptr;
    pista_ = nullptr;
    pilaLateral_ = nullptr;
    calendario_ = nullptr;
    hoja_ = nullptr;
    contenedorPrincipal_ = nullptr;
    principal_ = nullptr;
    desplazable_ = nullptr;

    auto* cuerpo = new QWidget(this);
    cuerpo->setObjectName(ancho_ ? QStringLiteral("agendaAncha") : QStringLiteral("agendaEstrecha"));
    cuerpo_ = cuerpo;
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(_buildGlobalTopBar());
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
        v->addWidget(_buildSidebar(true), 1);
        hoja_ = new ui::HojaArrastrable(cuerpo, 0.4, 0.3, 0.9);
        hoja_->raise();
    }
    raiz_->addWidget(cuerpo);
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
    auto* s = new ui::SegmentoTab(etiqueta, vista == _vistaActual, nullptr, colores);
    s->setObjectName(QString(QStringLiteral("vista") + etiqueta));
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(s, &QAbstractButton::clicked, this, [this, vista] { _seleccionarVista(vista); });
    segmentos_.append(s);
    return s;
}

QWidget* CalendarioScreen::_buildSidebar(bool isMobile)
{
    auto* lateral = new QWidget();
    lateral->setObjectName(QStringLiteral("barraLateral"));
    conFondo(lateral, ui::tema::color(ui::tema::fondoAgenda));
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
    pilaLateral_ = new QStackedWidget(lateral);
    pilaLateral_->addWidget(_buildSidebarCalendar());
    if (isMobile) {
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
        cv->addStretch();
        pilaLateral_->addWidget(col);
    } else {
        pilaLateral_->addWidget(_buildSidebarReportMenu());
    }
    v->addWidget(pilaLateral_, 1);
    return lateral;
}

QWidget* CalendarioScreen::_buildSidebarCalendar()
{
    auto* col = new QWidget();
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    calendario_ = new ui::CuadriculaMes(primerDia(), ultimoDia(), col);
    calendario_->setDiaEnfocado(_diaEnfocado);
    calendario_->setDiaSeleccionado(_diaSeleccionado);
    calendario_->setFuenteMarcadores([this](QDate d) { return static_cast<int>(_getEventsForDay(d)); });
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
    auto* col = new QWidget();
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* semana = etiqueta(espanol().dayName(_diaSeleccionado.dayOfWeek(), QLocale::LongFormat),
                            fuente(12, QFont::Bold), gris(), nullptr);
    semana->setObjectName(QStringLiteral("diaSemana"));
    QFont f = semana->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    semana->setFont(f);
    v->addWidget(cabeceraDia(semana, _diaSeleccionado, isMobile));
    const QList<EventoAgenda> eventos = _eventosPorDia.value(_diaSeleccionado);
    if (eventos.isEmpty()) {
        v->addWidget(vacio(QStringLiteral("event_note"), QStringLiteral("No hay eventos para este día")), 1);
        return desplazableBlanco(col);
    }
    auto* lista = new QVBoxLayout();
    lista->setContentsMargins(isMobile ? 16 : 20, isMobile ? 16 : 8, isMobile ? 16 : 20, 16);
    lista->setSpacing(0);
    QList<QWidget*> filas;
    for (const EventoAgenda& e : eventos)
        filas.append(isMobile ? static_cast<QWidget*>(new agenda::EventCardMobile(e))
                              : static_cast<QWidget*>(new agenda::EventRowDesktop(e)));
    agregarFilas(lista, filas, isMobile);
    v->addLayout(lista);
    v->addStretch(1);
    return desplazableBlanco(col);
}

QWidget* CalendarioScreen::_buildTareasMainArea(bool isMobile)
{
    auto* col = new QWidget();
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* arriba = new QWidget();
    auto* h = new QHBoxLayout(arriba);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new Glifo(QStringLiteral("task_alt"), 16, marca(), arriba));
    h->addWidget(etiqueta(QStringLiteral("Tareas"), fuente(13, QFont::Bold), marca(), arriba));
    h->addStretch();
    v->addWidget(cabeceraDia(arriba, _diaSeleccionado, isMobile));
    if (_cargandoTareas) {
        auto* s = spinnerCentrado(nullptr, 32);
        s->setObjectName(QStringLiteral("cargandoTareas"));
        s->setMinimumHeight(160);
        v->addWidget(s, 1);
        return desplazableBlanco(col);
    }
    const QList<AgendaTareaModel> tareas = _tareasPorDia.value(_diaSeleccionado);
    if (tareas.isEmpty()) {
        v->addWidget(vacio(QStringLiteral("done_all"), QStringLiteral("Sin tareas para hoy")), 1);
        return desplazableBlanco(col);
    }
    auto* lista = new QVBoxLayout();
    lista->setContentsMargins(isMobile ? 16 : 32, 16, isMobile ? 16 : 32, 16);
    lista->setSpacing(12);
    for (const AgendaTareaModel& t : tareas) {
        const QString id = t.id;
        auto* fila = new agenda::TaskRowDesktop(t, [this, id] { _completarTareaCalendario(id); });
        if (completando_.contains(id))
            if (auto* c = fila->findChild<BotonGlifo*>(QStringLiteral("completarTarea")))
                c->setOcupado(true);
        lista->addWidget(fila);
    }
    v->addLayout(lista);
    v->addStretch(1);
    return desplazableBlanco(col);
}

QWidget* CalendarioScreen::_buildReportesMainArea(bool isMobile)
{
    if (_cargandoReportes) {
        auto* s = spinnerCentrado(nullptr, 32);
        s->setObjectName(QStringLiteral("cargandoReportes"));
        s->setMinimumHeight(160);
        conFondo(s, Qt::white);
        return s;
    }
    auto* col = new QWidget();
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* titulo = etiqueta(nombreCategoria(_categoriaReporte), fuente(isMobile ? 20 : 24, QFont::Bold), casiNegro());
    titulo->setObjectName(QStringLiteral("tituloReportes"));
    titulo->setContentsMargins(isMobile ? 20 : 32, isMobile ? 8 : 28, isMobile ? 20 : 32, 12);
    v->addWidget(titulo);
    QList<QWidget*> filas;
    for (const ReporteEntregaModel& r : std::as_const(_reportes)) {
        const bool entrega = r.tipo.toLower().contains(QLatin1String("entrega"));
        if (entrega != (_categoriaReporte == 0))
            continue;
        filas.append(isMobile ? static_cast<QWidget*>(new agenda::ReportCardMobile(r))
                              : static_cast<QWidget*>(new agenda::ReportRowDesktop(r)));
    }
    if (filas.isEmpty()) {
        v->addWidget(vacio(QStringLiteral("folder_open"), QStringLiteral("No se encontraron registros")), 1);
        return desplazableBlanco(col);
    }
    auto* lista = new QVBoxLayout();
    lista->setContentsMargins(isMobile ? 16 : 20, 0, isMobile ? 16 : 20, 16);
    lista->setSpacing(0);
    agregarFilas(lista, filas, isMobile);
    v->addLayout(lista);
    v->addStretch(1);
    return desplazableBlanco(col);
}

void CalendarioScreen::_redibujar()
{
    if (!cuerpo_)
        return;
    for (int i = 0; i < segmentos_.size(); ++i)
        segmentos_.at(i)->setActual(i == _vistaActual);
    if (tituloVista_)
        tituloVista_->setText(nombreVista(_vistaActual));
    if (pista_)
        pista_->setText(_vistaActual == 1 ? QStringLiteral("Selecciona un día para ver las tareas.")
                                          : QStringLiteral("Selecciona un día para ver detalles."));
    if (pilaLateral_)
        pilaLateral_->setCurrentIndex(_vistaActual == 2 ? 1 : 0);
    for (int i = 0; i < categorias_.size(); ++i)
        categorias_.at(i)->setChecked((i % 2) == _categoriaReporte);
    if (calendario_) {
        calendario_->setDiaSeleccionado(_diaSeleccionado);
        if (QDate(calendario_->mes()) != QDate(_diaEnfocado.year(), _diaEnfocado.month(), 1))
            calendario_->setDiaEnfocado(_diaEnfocado);
        calendario_->refrescarMarcadores();
    }

    // The main area is built anew from the state.
    const bool isMobile = !ancho_;
    QWidget* nuevo = _vistaActual == 0   ? _buildAgendaMainArea(isMobile)
                     : _vistaActual == 1 ? _buildTareasMainArea(isMobile)
                                         : _buildReportesMainArea(isMobile);
    nuevo->setObjectName(QString(QStringLiteral("vista") + nombreVista(_vistaActual) + QStringLiteral("Principal")));
    if (principal_) {
        principal_->hide();
        principal_->deleteLater();
    }
    principal_ = nuevo;
    desplazable_ = qobject_cast<QAbstractScrollArea*>(nuevo);
    if (hoja_) {
        hoja_->setContenido(nuevo);
        hoja_->vincular(desplazable_);
    } else if (contenedorPrincipal_) {
        contenedorPrincipal_->addWidget(nuevo);
    }
    // A widget added to a shown layout only shows on the next turn of the event loop.
    nuevo->show();
}
