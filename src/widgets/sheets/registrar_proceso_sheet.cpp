/*
 * Runs the stage-planning sheet for one production. It loads the stage catalog into a reorderable
 * list whose rows can be swiped away, lets the user date each stage, and sends the ordered plan.
 * plan_ is the only state: each load, reorder, removal or date change edits it and then calls
 * _redibujar. _redibujar rebuilds every row from it and shows exactly one of the loading box, the
 * empty box or the list. Saving first marks the undated stages in red and stops; otherwise it
 * sends each stage's id, 1-based position and date to the process service.
 */
#include "widgets/sheets/registrar_proceso_sheet.h"

#include "net/consola.h"
#include "net/json.h"
#include "platform/plataforma.h"
#include "services/etapas_service.h"
#include "services/produccion_proceso_service.h"
#include "ui/botones/boton.h"
#include "ui/botones/boton_primario.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/formularios/guardado.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The card width; DesplazableLista also uses it as the layout width before its viewport has a
// size.
constexpr int kAnchoPanel = 600;
constexpr double kFraccionAltoAncho = 0.85;
// The loading box and the empty box both have this fixed height.
constexpr int kAltoCaja = 200;
// The last day the date dialog offers, unless today is already later.
const QDate kUltimoDia(2030, 1, 1);

constexpr QRgb kTextoOscuro = ui::tema::pizarra800;
constexpr QRgb kGris = ui::tema::pizarra500;
constexpr QRgb kGrisClaro = ui::tema::pizarra400;
constexpr QRgb kRegla = ui::tema::gris200;
constexpr QRgb kFondoBoton = ui::tema::pizarra100;
constexpr QRgb kFondoMarcado = ui::tema::fondoDescartar;
constexpr QRgb kRojo = ui::tema::rojo600;

// A one-pixel rule painted in the palette's window color. autoFillBackground is needed for that
// color to be drawn.
QWidget* regla()
{
    auto* r = new QWidget;
    r->setFixedHeight(1);
    r->setAutoFillBackground(true);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, ui::tema::color(kRegla));
    r->setPalette(p);
    return r;
}

// A 36-pixel icon button on a transparent ground that takes focus from Tab but not from clicks.
QToolButton* botonIcono(const QString& icono, const QString& texto, QRgb color)
{
    auto* b = new ui::kit::BotonGlifo(icono, 22, ui::tema::color(color), texto);
    b->setFondo(Qt::transparent, 8);
    b->setLado(36);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The white row ground.
class FondoFila : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The bottom pixel is left to the list, which draws the rule under the whole row.
        p.fillRect(rect().adjusted(0, 0, 0, -1), Qt::white);
    }
};

// A row's date button: a calendar icon, with "Asignar fecha" while the row has no date; light
// red with a red outline while the row is marked as missing its date.
ui::kit::Boton* botonFecha(bool conFecha, bool marcado)
{
    ui::kit::Boton::Aspecto a;
    a.alto = 34;
    a.pixeles = 12;
    a.glifo = 18;
    a.avance = conFecha ? 18 : 25;
    a.margen = 24;
    // Hover and pressed grounds are the base ground darkened by factors 103 and 106.
    a.fondo = ui::tema::color(marcado ? kFondoMarcado : kFondoBoton);
    a.fondoEncima = a.fondo.darker(103);
    a.fondoPulsado = a.fondo.darker(106);
    // Only a marked button gets a red outline; other buttons get no border.
    if (marcado)
        a.borde = ui::tema::color(kRojo);
    a.tinta = ui::tema::color(marcado ? kRojo : kGris);
    a.foco = ui::tema::color(ui::tema::marca);
    // With a date the button has no label, so the tooltip still names the action.
    auto* b =
        new ui::kit::Boton(conFecha ? QString() : QStringLiteral("Asignar fecha"), QStringLiteral("calendar_today"), a);
    b->setObjectName(QStringLiteral("botonFecha"));
    b->setToolTip(QStringLiteral("Asignar fecha"));
    return b;
}

// The list's scroll area: as tall as the rows need (the panel caps it).
class DesplazableLista : public QScrollArea {
public:
    DesplazableLista() { ui::form::ajustarDesplazable(this); }
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        // The height is computed for the viewport's width, or for 600 while the viewport has no
        // width yet, so wrapped rows report their real height.
        const int ancho = viewport()->width() > 0 ? viewport()->width() : kAnchoPanel;
        return {widget()->sizeHint().width(), widget()->heightForWidth(ancho)};
    }
    // The list may shrink to 60 pixels high at any width.
    QSize minimumSizeHint() const override { return {0, 60}; }
};

QString fechaLarga(QDate d)
{
    // Day and year in digits, with the full Spanish month name between them.
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(d, QStringLiteral("dd MMMM yyyy"));
}

// In the frame: no margins, no shadow, a card as high as a share of the window.
ui::form::MarcoFormulario::Opciones opcionesMarco()
{
    ui::form::MarcoFormulario::Opciones op;
    op.umbral = RegistrarProcesoSheet::kUmbralAncho;
    op.anchoTarjeta = kAnchoPanel;
    op.fraccionAltoAncho = kFraccionAltoAncho;
    op.sombraDifuminado = 0;
    op.margenAncho = op.margenEstrecho = op.margenArribaEstrecho = 0;
    return op;
}

} // namespace

RegistrarProcesoSheet::RegistrarProcesoSheet(QString produccionId, QWidget* parent)
    : ui::form::MarcoFormulario(opcionesMarco(), parent), produccionId_(std::move(produccionId))
{
    setObjectName(QStringLiteral("registrarProcesoSheet"));
    setAccessibleName(QStringLiteral("Definir etapas"));
    // _construir must come first, because _redibujar uses the list, boxes and save button it
    // creates. Loading starts only after the first draw.
    _construir();
    _redibujar();
    _cargarEtapasCatalogo();
}

RegistrarProcesoSheet::~RegistrarProcesoSheet() = default;

void RegistrarProcesoSheet::_construir()
{
    // Header, loading box, empty box, list and footer are stacked in that order in the frame's
    // root layout.
    QVBoxLayout* raiz = this->raiz();

    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(24, 20, 16, 16);
    cabecera->setSpacing(4);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    auto* titulo = ui::etiqueta(QStringLiteral("Definir etapas"), ui::tema::fuente(22, QFont::Bold),
                                ui::tema::color(kTextoOscuro));
    QFont f = titulo->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    titulo->setFont(f);
    titulo->setObjectName(QStringLiteral("tituloSheet"));
    textos->addWidget(titulo);
    auto* pista = ui::etiqueta(QStringLiteral("Arrastra para ordenar • Desliza para borrar"), ui::tema::fuente(13),
                               ui::tema::color(kGris));
    pista->setWordWrap(true);
    textos->addWidget(pista);
    cabecera->addLayout(textos, 1);
    restaurar_ = botonIcono(QStringLiteral("refresh"), QStringLiteral("Restaurar listado"), kGris);
    restaurar_->setObjectName(QStringLiteral("restaurarListado"));
    // Restoring discards the current plan and loads the catalog again.
    connect(restaurar_, &QToolButton::clicked, this, [this] { _recargarTodo(); });
    cabecera->addWidget(restaurar_, 0, Qt::AlignTop);
    auto* cerrar = ui::form::botonCerrar({ui::tema::color(kTextoOscuro), 22, 36, Qt::transparent, 8});
    cerrar->setFocusPolicy(Qt::TabFocus);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QToolButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabecera);
    raiz->addWidget(regla());

    // The loading box, the empty box and the list are switched by visibility in _redibujar, so
    // exactly one of them shows.
    cajaCarga_ = new QWidget;
    cajaCarga_->setObjectName(QStringLiteral("cargandoEtapas"));
    cajaCarga_->setFixedHeight(kAltoCaja);
    auto* c = new QVBoxLayout(cajaCarga_);
    c->addWidget(new ui::Spinner(36, ui::tema::color(ui::tema::marca)), 0, Qt::AlignCenter);
    raiz->addWidget(cajaCarga_);

    cajaVacia_ = new QWidget;
    cajaVacia_->setFixedHeight(kAltoCaja);
    auto* v = new QVBoxLayout(cajaVacia_);
    auto* vacio =
        ui::etiqueta(QStringLiteral("No hay etapas disponibles"), ui::tema::fuente(14), ui::tema::color(kGrisClaro));
    vacio->setObjectName(QStringLiteral("sinEtapas"));
    v->addWidget(vacio, 0, Qt::AlignCenter);
    raiz->addWidget(cajaVacia_);

    lista_ = new ui::ListaReordenable;
    lista_->setObjectName(QStringLiteral("listaEtapas"));
    lista_->setAccessibleName(QStringLiteral("Etapas"));
    lista_->setIconoManija(QStringLiteral("drag_indicator"));
    lista_->setColorManija(ui::tema::color(kGrisClaro));
    lista_->setColorSeparador(ui::tema::color(kRegla));
    // Both signals give row indices. These match plan_ indices because the rows are built in plan_
    // order.
    connect(lista_, &ui::ListaReordenable::reordenada, this, &RegistrarProcesoSheet::_onReorder);
    connect(lista_, &ui::ListaReordenable::descartada, this, &RegistrarProcesoSheet::_eliminarEtapa);
    desplazable_ = new DesplazableLista;
    desplazable_->setObjectName(QStringLiteral("desplazableEtapas"));
    desplazable_->setWidget(lista_);
    lista_->setAutoFillBackground(false); // setWidget() turned the page's background on
    // The list takes the spare height.
    raiz->addWidget(desplazable_, 1);

    raiz->addWidget(regla());
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(24, 14, 24, 16);
    pie->addStretch(1);
    guardar_ = new ui::BotonPrimario(QStringLiteral("Guardar etapas"));
    guardar_->setObjectName(QStringLiteral("guardarEtapas"));
    guardar_->setFont(ui::tema::fuente(15, QFont::Bold));
    guardar_->setMinimumWidth(170);
    connect(guardar_, &QPushButton::clicked, this, [this] { _guardarProceso(); });
    pie->addWidget(guardar_);
    raiz->addLayout(pie);
}

// Builds one row from plan_[indice]. The index only numbers the row; the date button keeps the
// stage id, because indices shift on reorder or removal.
QWidget* RegistrarProcesoSheet::_buildDismissibleRow(int indice)
{
    const EtapaProcesoItem& item = plan_[indice];
    auto* fila = new FondoFila;
    fila->setObjectName(QStringLiteral("filaEtapa_") + item.etapa.id);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(16, 12, 4, 12);
    h->setSpacing(8);

    // Positions are 1-based: index 0 shows "1.".
    auto* numero = ui::etiqueta(QString::number(indice + 1) + QLatin1Char('.'), ui::tema::fuente(13, QFont::Bold),
                                ui::tema::color(kGrisClaro));
    numero->setObjectName(QStringLiteral("posicion"));
    numero->setFixedWidth(30);
    h->addWidget(numero);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(3);
    auto* nombre =
        ui::etiqueta(item.etapa.descripcion, ui::tema::fuente(14, QFont::DemiBold), ui::tema::color(kTextoOscuro));
    nombre->setObjectName(QStringLiteral("descripcion"));
    textos->addWidget(nombre);
    // The date line appears only after a date is chosen.
    if (item.fecha) {
        auto* linea = new QHBoxLayout;
        linea->setSpacing(4);
        auto* icono = new ui::kit::Glifo(QStringLiteral("event"), 14, ui::kit::marca());
        linea->addWidget(icono);
        auto* fecha = ui::etiqueta(fechaLarga(*item.fecha), ui::tema::fuente(12, QFont::Medium),
                                   ui::tema::color(ui::tema::marca));
        fecha->setObjectName(QStringLiteral("fechaProgramada"));
        linea->addWidget(fecha);
        linea->addStretch(1);
        textos->addLayout(linea);
    }
    h->addLayout(textos, 1);

    // The button is red while the last save attempt found this stage undated.
    auto* boton = botonFecha(item.fecha.has_value(), item.sinFecha);
    // Every row has one: the name says whose.
    boton->setAccessibleName(QStringLiteral("Asignar fecha de ") + item.etapa.descripcion);
    const QString id = item.etapa.id;
    // The id is captured instead of the index, so a click after a reorder still reaches the right
    // stage.
    connect(boton, &QAbstractButton::clicked, this, [this, id] { _seleccionarFecha(id); });
    h->addWidget(boton, 0, Qt::AlignVCenter);
    // For example, the second undated stage reads as "2. " followed by its description.
    fila->setAccessibleName(QString::number(indice + 1) + QStringLiteral(". ") + item.etapa.descripcion +
                            (item.fecha ? QStringLiteral(", ") + fechaLarga(*item.fecha) : QString()));
    return fila;
}

void RegistrarProcesoSheet::_redibujar()
{
    // Every row is rebuilt on each redraw, so no row state is kept outside plan_.
    lista_->limpiar();
    for (int i = 0; i < plan_.size(); ++i)
        lista_->agregarFila(_buildDismissibleRow(i), plan_[i].etapa.verifica == QLatin1String("N"));
    cajaCarga_->setVisible(cargando_);
    cajaVacia_->setVisible(!cargando_ && plan_.isEmpty());
    desplazable_->setVisible(!cargando_ && !plan_.isEmpty());
    restaurar_->setEnabled(!cargando_);
    guardar_->setCargando(guardando_);
    // While saving, the enabled state is left as is. Otherwise saving needs a finished load and a
    // non-empty plan.
    if (!guardando_)
        guardar_->setEnabled(!cargando_ && !plan_.isEmpty());
    // Geometry is refreshed so that the card follows the new row count.
    desplazable_->updateGeometry();
    updateGeometry();
}

QCoro::Task<void> RegistrarProcesoSheet::_cargarEtapasCatalogo()
{
    QPointer self(this);
    try {
        const QList<Etapa> etapas = (co_await EtapasService::instance().getEtapas(QStringLiteral("AC"))).datos;
        if (!self)
            co_return;
        // The catalog fills the plan only when the plan is empty. Each stage starts with no date
        // and no mark.
        if (plan_.isEmpty() && !etapas.isEmpty()) {
            for (const Etapa& e : etapas)
                plan_.append({e, std::nullopt, false});
        }
        cargando_ = false;
        _redibujar();
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        // A failed load keeps the plan as it was. After a restore that plan is empty, so the empty
        // box shows.
        cargando_ = false;
        net::consola(QStringLiteral("Error obteniendo etapas: ") + QString::fromUtf8(e.what()));
        _redibujar();
    }
}

void RegistrarProcesoSheet::_recargarTodo()
{
    // Ignored while a load runs, so a second tap cannot start another load.
    if (cargando_)
        return;
    cargando_ = true;
    // Clearing first lets the load refill the plan, since it fills only an empty plan.
    plan_.clear();
    _redibujar();
    _cargarEtapasCatalogo();
}

void RegistrarProcesoSheet::_onReorder(int viejo, int nuevo)
{
    // Redraws only when moverElemento returns true.
    if (ui::moverElemento(plan_, viejo, nuevo))
        _redibujar();
}

void RegistrarProcesoSheet::_eliminarEtapa(int indice)
{
    // Indices outside the plan are ignored.
    if (indice < 0 || indice >= plan_.size())
        return;
    plan_.removeAt(indice);
    _redibujar();
}

QCoro::Task<void> RegistrarProcesoSheet::_seleccionarFecha(QString etapaId)
{
    // Only one date dialog at a time; a tap while it is open is ignored.
    if (eligiendo_)
        co_return;
    // Stages are found by id because the plan can change while the dialog is open.
    auto buscar = [this](const QString& id) {
        for (int i = 0; i < plan_.size(); ++i)
            if (plan_[i].etapa.id == id)
                return i;
        return -1;
    };
    int i = buscar(etapaId);
    if (i < 0)
        co_return;
    QPointer self(this);
    eligiendo_ = true;
    try {
        const QDate hoy = plataforma::Plataforma::clock().ahora().date();
        // Never a first day after the last: past the last day only today is offered.
        const QDate ultimo = qMax(kUltimoDia, hoy);
        // The dialog opens on the stage's date, or on today when it has none.
        const QDate inicial = plan_[i].fecha.value_or(hoy);
        const std::optional<QDate> dia =
            co_await ui::dialogoFecha(this, QStringLiteral("Seleccionar fecha"), hoy, ultimo, inicial);
        if (!self)
            co_return;
        eligiendo_ = false;
        // The index is looked up again, since a reorder or removal during the dialog may have
        // moved or dropped the stage.
        i = buscar(etapaId);
        // A cancelled dialog or a stage that is gone changes nothing.
        if (!dia || i < 0)
            co_return;
        plan_[i].fecha = *dia;
        // A chosen date clears the stage's red mark.
        plan_[i].sinFecha = false;
        _redibujar();
    } catch (const std::exception& e) {
        // The flag is reset only while the sheet still exists; the error is logged either way.
        if (self)
            eligiendo_ = false;
        net::consola(QStringLiteral("Error eligiendo fecha: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> RegistrarProcesoSheet::_guardarProceso()
{
    // Nothing is saved while saving, while loading, or with an empty plan.
    if (guardando_ || cargando_ || plan_.isEmpty())
        co_return;
    bool faltan = false;
    // Every mark is recomputed, so stages dated since the last attempt lose their red.
    for (EtapaProcesoItem& item : plan_) {
        item.sinFecha = !item.fecha.has_value();
        faltan = faltan || item.sinFecha;
    }
    if (faltan) {
        _redibujar();
        NotificationService::instance().showWarning(
            this, QStringLiteral("Asigne fecha a todas las etapas resaltadas en rojo."));
        co_return;
    }
    Json etapas = Json::array();
    for (int i = 0; i < plan_.size(); ++i) {
        Json e = Json::object();
        e["etapa_id"] = net::aStd(plan_[i].etapa.id);
        // The first row is sent as orden 1. The date below is present because the check above
        // returned if any date was missing.
        e["orden"] = i + 1;
        e["fecha_programado"] = net::aStd(plan_[i].fecha->toString(QStringLiteral("yyyy-MM-dd")));
        etapas.push_back(std::move(e));
    }
    // A 64-dash line frames the logged request.
    const QString separador(64, QLatin1Char('-'));
    net::consola(separador);
    net::consola(QStringLiteral("DEBUG: Guardando Proceso"));
    net::consola(QStringLiteral("Produccion ID: ") + produccionId_);
    net::consola(QStringLiteral("Datos enviados (JSON): ") + net::serializarTexto(etapas));
    net::consola(separador);

    // Until the answer is in, only the close button ends the form: the detail must not reload
    // before the plan is stored.
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            guardando_ = ocupado;
            _redibujar();
        },
        {.exito = QStringLiteral("Etapas registradas correctamente"),
         .exitoDelServicio = true,
         .error = QStringLiteral("Error al guardar"),
         .consola = QStringLiteral("Error guardando etapas: "),
         .fallo = QStringLiteral("Error al guardar")},
        [etapas, id = produccionId_] { return ProduccionProcesoService().registrarProceso(etapas, id); });
    co_await std::move(guardado);
}

// The minimum height is the preferred height capped at 240. A hint of 500 gives 240; a hint of 180
// gives 180.
QSize RegistrarProcesoSheet::minimumSizeHint() const { return {0, qMin(sizeHint().height(), 240)}; }
