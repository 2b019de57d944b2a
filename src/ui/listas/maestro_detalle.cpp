/*
 * Shows a master-detail screen: a ListaMaestra column of rows and, in the wide layout, a detail
 * pane beside it; in the narrow layout, activating a row pushes a page or opens a bottom sheet
 * instead. A VigiaAncho picks the layout unless the config fixes it, and _aplicarAncho then resets
 * visibility, backgrounds, header margins and the row highlight. Selection, tab, search and load
 * changes all end in _refrescarVacio (the list's empty label) and _redibujarPanel (the pane). The
 * pane's widget comes from the config's asynchronous detalle callback, and generacionPanel_ is
 * raised whenever the pane is asked for something new, so an answer for an older generation is
 * deleted instead of shown.
 */
#include "ui/listas/maestro_detalle.h"

#include "net/consola.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/campos/segmento_tab.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/texto_recortado.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

using namespace ui::kit;

namespace {

// Side of the arrow painted on the selected wide row; the text width gives up this plus 6 pixels
// while the row is selected.
constexpr int kFlecha = 16;
// Side of the chevron at the end of every narrow row; the narrow text width gives up this plus 8
// pixels for it.
constexpr int kChevron = 22;

// Title and subtitle fonts with their metrics, one set per layout: the wide title is 14 bold, the
// narrow one 15 demibold, and the subtitle is 12 in both.
struct Fuentes {
    QFont titulo, subtitulo;
    QFontMetrics mTitulo, mSubtitulo;
    explicit Fuentes(bool ancho)
        : titulo(fuente(ancho ? 14 : 15, ancho ? QFont::Bold : QFont::DemiBold)), subtitulo(fuente(12)),
          mTitulo(titulo), mSubtitulo(subtitulo)
    {}
    // Each set is a function-local static built once on first use, so _altoFila and _pintarFila
    // measure with the very same metrics.
    static const Fuentes& de(bool ancho)
    {
        static const Fuentes a(true), n(false);
        return ancho ? a : n;
    }
};

// Padding inside a row's card for each layout; _altoFila and _pintarFila both use it, so the
// computed height matches what is painted.
constexpr QMargins kRellenoAncho(14, 11, 12, 11);
constexpr QMargins kRellenoEstrecho(20, 14, 16, 14);

// The narrow detail, on the navigator's sheet surface: the handle above the view.
class HojaDetalle : public QWidget {
public:
    // The sheet keeps the fixed height alto; the content takes all the room below a 12-pixel top
    // margin, the 4-pixel handle and an 8-pixel gap.
    HojaDetalle(QWidget* contenido, int alto)
    {
        setObjectName(QStringLiteral("hojaDetalle"));
        setFixedHeight(alto);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 12, 0, 0);
        l->setSpacing(8);
        auto* asa = new QWidget(this);
        asa->setFixedSize(40, 4);
        // The handle is decoration only: mouse events pass through it to the sheet beneath.
        asa->setAttribute(Qt::WA_TransparentForMouseEvents);
        conFondo(asa, ui::tema::color(ui::tema::gris300));
        l->addWidget(asa, 0, Qt::AlignHCenter);
        l->addWidget(contenido, 1);
    }
};

// Pushed as a page above another route (not inside the hub's pane, not the first page).
bool esPagina(const QWidget* w)
{
    // True only when the direct parent is named "rutaPagina" and the navigator holds more than one
    // route, so there is a route underneath to go back to.
    const QWidget* p = w->parentWidget();
    const Navigator* nav = Navigator::of(w);
    return p && nav && p->objectName() == QLatin1String("rutaPagina") && nav->cantidadRutas() > 1;
}

// An invalid QColor, as a default-constructed one is, counts as unset and takes the default.
QColor oDefecto(const QColor& c, const QColor& porDefecto) { return c.isValid() ? c : porDefecto; }

// A transparent colour leaves the parent's painting in sight.
void ponerFondo(QWidget* w, const QColor& c)
{
    // With auto-fill off the widget paints no background, so whatever is behind it shows through.
    if (c.alpha() == 0)
        w->setAutoFillBackground(false);
    else
        conFondo(w, c);
}

} // namespace

MaestroDetalle::MaestroDetalle(Config config, QAbstractItemModel* modelo, QWidget* parent)
    : VistaListado(parent), config_(std::move(config)), modelo_(modelo)
{
    setObjectName(QStringLiteral("maestro") + config_.nombre);
    Config::Fondos& f = config_.fondos;
    f.ancho = oDefecto(f.ancho, Qt::white);
    f.estrecho = oDefecto(f.estrecho, Qt::white);
    f.columna = oDefecto(f.columna, fondoColumna());
    // Must follow the line before it: an unset narrow header colour takes the narrow background
    // after that one has already received its own default.
    f.cabeceraEstrecha = oDefecto(f.cabeceraEstrecha, f.estrecho);
    f.panel = oDefecto(f.panel, Qt::white);
    f.separador = oDefecto(f.separador, lineaClara());
    // The watcher calls _aplicarAncho whenever the width crosses kUmbral; ancho_ is only seeded
    // here, and the _aplicarAncho call at the constructor's end sets the final value, which a
    // fixed disposicion can override.
    vigia_ = new VigiaAncho(this, kUmbral, [this] { _aplicarAncho(); });
    ancho_ = vigia_->ancho();

    ListaMaestra::Config c;
    c.rolId = RolId;
    c.filtro = config_.filtro;
    // A screen's own row height wins; otherwise _altoFila supplies it, which matches the built-in
    // painter.
    if (config_.altoFila)
        c.altoFila = config_.altoFila;
    else
        c.altoFila = [this](bool ancho) { return _altoFila(ancho); };
    // Default wide rows get 12-pixel side insets and 4 pixels below; narrow rows get none and run
    // edge to edge.
    if (config_.margenFila || config_.pintar)
        c.margenFila = config_.margenFila;
    else
        c.margenFila = [](bool ancho) { return ancho ? QMargins(12, 0, 12, 4) : QMargins(0, 0, 0, 0); };
    // Rows of the screen's own have no insets unless it gives them.
    if (config_.margenLista || config_.pintar)
        c.margenLista = config_.margenLista;
    else
        c.margenLista = [](bool ancho) { return ancho ? QMargins(0, 4, 0, 8) : QMargins(0, 0, 0, 8); };
    c.radioFila = config_.radioFila;
    if (config_.pintar)
        c.pintar = config_.pintar;
    else
        c.pintar = [this](QPainter& p, const QRect& tarjeta, const QModelIndex& i, const ListaMaestra::EstadoFila& e) {
            _pintarFila(p, tarjeta, i, e);
        };
    c.conBusqueda = config_.conBusqueda;
    c.menu = config_.menu;
    c.conMenu = config_.conMenu;
    c.nombreBusqueda = QStringLiteral("buscar") + config_.nombre;
    c.pistaBusqueda = config_.pistaAncha;
    c.nombreLista = QStringLiteral("lista") + config_.nombre;
    // The first non-empty of tituloLista, tituloAncho and tituloEstrecho, checked in that order.
    c.titulo = !config_.tituloLista.isEmpty()   ? config_.tituloLista
               : !config_.tituloAncho.isEmpty() ? config_.tituloAncho
                                                : config_.tituloEstrecho;
    lista_ = new ListaMaestra(std::move(c), modelo_, this);
    // eventFilter draws the valid lineaCabecera on the header's paint events, so the filter is
    // installed only when there is one.
    if (config_.lineaCabecera.isValid())
        lista_->cabecera()->installEventFilter(this);

    // A screen-supplied title row is taken out of the config; agregarAncho_ then stays null, which
    // also skips building the narrow bar further down.
    if (config_.encabezado) {
        titulo_ = config_.encabezado;
        config_.encabezado = nullptr;
    } else {
        // Wide title row: the title and the "+".
        titulo_ = new QWidget();
        auto* ft = new QHBoxLayout(titulo_);
        ft->setContentsMargins(0, 0, 0, 0);
        auto* t = etiqueta(config_.tituloAncho, 20, QFont::Bold, casiNegro(), titulo_);
        t->setObjectName(QStringLiteral("titulo") + config_.nombre);
        ft->addWidget(t, 1);
        agregarAncho_ = _botonAgregar(titulo_, 34);
        ft->addWidget(agregarAncho_);
        // A zero-width, 34-pixel-high spacer holds the row's height when the "+" is hidden on tabs
        // other than the first.
        auto* alto = new QWidget(titulo_);
        alto->setFixedSize(0, 34);
        ft->addWidget(alto);
    }
    lista_->setEncabezado(titulo_);

    auto* pista = new Tile();
    pista->setObjectName(QStringLiteral("tabs") + config_.nombre);
    pista->setAspecto(ui::tema::color(ui::tema::rellenoBusqueda), Qt::transparent, 10);
    auto* lt = new QHBoxLayout(pista);
    lt->setContentsMargins(3, 3, 3, 3);
    lt->setSpacing(2);
    // One SegmentoTab per label; the one at tab_ starts as current, and each click hands its
    // captured index to _cambiarTab.
    for (int i = 0; i < config_.tabs.size(); ++i) {
        auto* tab = new SegmentoTab(config_.tabs.at(i), i == tab_, pista);
        tab->setObjectName(QStringLiteral("tab") + config_.tabs.at(i));
        connect(tab, &QAbstractButton::clicked, this, [this, i] { _cambiarTab(i); });
        lt->addWidget(tab);
        tabs_ << tab;
    }
    lista_->setPestanas(pista);

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    columna_ = new QWidget(this);
    columna_->setObjectName(QStringLiteral("columna") + config_.nombre);
    columna_->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(columna_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    if (config_.asa) {
        lc->addSpacing(12);
        lc->addWidget(new form::Asa(columna_, tema::gris300), 0, Qt::AlignHCenter);
        lc->addSpacing(4);
    }
    // Narrow title bar; a title row of the screen's own serves both layouts instead.
    if (agregarAncho_) {
        // The narrow bar holds a back button that pops the navigator, the narrow title and a
        // second "+"; showEvent decides whether the back button is shown.
        barra_ = conFondo(new QWidget(), Qt::white);
        barra_->setObjectName(QStringLiteral("barra") + config_.nombre);
        barra_->setFixedHeight(56);
        auto* fb = new QHBoxLayout(barra_);
        fb->setContentsMargins(8, 0, 8, 0);
        fb->setSpacing(4);
        auto* atras = new BotonGlifo(QStringLiteral("arrow_back"), 22, casiNegro(), QStringLiteral("Volver"), barra_);
        atras->setObjectName(QStringLiteral("volver") + config_.nombre);
        atras->setLado(40);
        connect(atras, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
        atras_ = atras;
        fb->addWidget(atras);
        fb->addSpacing(8);
        tituloBarra_ = etiqueta(config_.tituloEstrecho, 18, QFont::Bold, casiNegro(), barra_);
        fb->addWidget(tituloBarra_, 1);
        agregarEstrecho_ = _botonAgregar(barra_, 40);
        fb->addWidget(agregarEstrecho_);
        lc->addWidget(barra_);
    }
    lc->addWidget(lista_, 1);
    // The footer is taken out of the config the same way, below the list.
    if (config_.pie) {
        lc->addWidget(config_.pie);
        config_.pie = nullptr;
    }
    fila->addWidget(columna_);
    // The separator and the pane sit to the right of the column; _aplicarAncho shows them only in
    // the wide layout.
    separador_ = linea(Qt::Vertical, f.separador, this);
    fila->addWidget(separador_);
    panel_ = new QWidget(this);
    ponerFondo(panel_, f.panel);
    panel_->setObjectName(QStringLiteral("panel") + config_.nombre);
    auto* lp = new QVBoxLayout(panel_);
    lp->setContentsMargins(config_.margenPanel);
    fila->addWidget(panel_, 1);

    // The empty-list label is a loose child of the list's viewport, not in any layout;
    // _ponerVacioLista places it, and the filter installed below re-places it on each viewport
    // resize.
    vacioLista_ = etiqueta(config_.vacioLista, 14, QFont::Normal, gris(), lista_->vista()->viewport());
    vacioLista_->setObjectName(QStringLiteral("vacio") + config_.nombre);
    if (config_.vaciosEnvuelven)
        vacioLista_->setAlignment(Qt::AlignCenter);
    vacioLista_->setWordWrap(config_.vaciosEnvuelven);
    vacioLista_->hide();
    lista_->vista()->viewport()->installEventFilter(this);

    connect(lista_, &ListaMaestra::activada, this, &MaestroDetalle::_activar);
    // After the list's own search handler (connected first).
    if (QLineEdit* campo = lista_->campoBusqueda())
        connect(campo, &QLineEdit::textChanged, this, [this] {
            _refrescarVacio();
            _redibujarPanel();
        });
    // Any change of the proxy's rows, including filtering, re-evaluates the empty label.
    QSortFilterProxyModel* px = lista_->proxy();
    connect(px, &QAbstractItemModel::modelReset, this, &MaestroDetalle::_refrescarVacio);
    connect(px, &QAbstractItemModel::rowsInserted, this, &MaestroDetalle::_refrescarVacio);
    connect(px, &QAbstractItemModel::rowsRemoved, this, &MaestroDetalle::_refrescarVacio);
    connect(px, &QAbstractItemModel::layoutChanged, this, &MaestroDetalle::_refrescarVacio);
    // Resizes that leave the watcher's side matching ancho_ only redraw the pane; _redibujarPanel
    // returns at once in the narrow layout.
    connect(vigia_, &VigiaAncho::redimensionada, this, [this] {
        if (vigia_->ancho() == ancho_)
            _redibujarPanel();
    });
    _aplicarAncho();
}

MaestroDetalle::~MaestroDetalle() = default;

// The "+" button, used in both bars with the same object name; a click goes to agregar.
BotonGlifo* MaestroDetalle::_botonAgregar(QWidget* padre, int lado)
{
    auto* b = new BotonGlifo(QStringLiteral("add"), 24, marca(), config_.textoAgregar, padre);
    b->setObjectName(QStringLiteral("agregar") + config_.nombre);
    b->setLado(lado);
    connect(b, &QAbstractButton::clicked, this, &MaestroDetalle::agregar);
    return b;
}

// Re-checked on each show because the route stack can change between shows.
void MaestroDetalle::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The screen that holds the template is the route's widget.
    if (atras_)
        atras_->setVisible(esPagina(this) || (parentWidget() && esPagina(parentWidget())));
}

// Fills with the current layout's background; children whose colour is transparent (see
// ponerFondo) leave it visible.
void MaestroDetalle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ancho_ ? config_.fondos.ancho : config_.fondos.estrecho);
}

// Two jobs: keep the empty label fitted to the viewport, and draw the header line; it never
// consumes an event, so both widgets still handle theirs.
bool MaestroDetalle::eventFilter(QObject* o, QEvent* e)
{
    if (o == lista_->vista()->viewport() && e->type() == QEvent::Resize)
        _ponerVacioLista();
    if (o == lista_->cabecera() && e->type() == QEvent::Paint) {
        // Under the header's own background, in its last pixel row (its margin keeps it clear).
        QWidget* w = lista_->cabecera();
        QPainter p(w);
        p.fillRect(QRect(0, w->height() - 1, w->width(), 1), config_.lineaCabecera);
    }
    return QWidget::eventFilter(o, e);
}

int MaestroDetalle::_altoFila(bool ancho) const
{
    const Fuentes& f = Fuentes::de(ancho);
    const bool sub = config_.conSubtitulo;
    if (ancho) {
        const int lineas = config_.tituloEnvuelve ? 2 : 1;
        return kRellenoAncho.top() + lineas * f.mTitulo.height() + (sub ? 3 + f.mSubtitulo.height() : 0) +
               kRellenoAncho.bottom() + 4;
    }
    return kRellenoEstrecho.top() + f.mTitulo.height() + (sub ? 2 + f.mSubtitulo.height() : 0) +
           kRellenoEstrecho.bottom();
}

void MaestroDetalle::_pintarFila(QPainter& p, const QRect& tarjeta, const QModelIndex& i,
                                 const ListaMaestra::EstadoFila& e) const
{
    const Fuentes& f = Fuentes::de(ancho_);
    const QString titulo = i.data(Qt::DisplayRole).toString();
    const QString subtitulo = i.data(RolSubtitulo).toString();
    const bool sub = config_.conSubtitulo;
    if (ancho_) {
        // The bottom 4 pixels stay unpainted as the gap between wide rows.
        const QRectF fondo = QRectF(tarjeta).adjusted(0, 0, 0, -4);
        // Selected rows get a white card; pressed rows a darker tint (alpha 14) than hovered ones
        // (alpha 7).
        if (e.seleccionada)
            pintarCaja(p, fondo, 10, Qt::white, Qt::transparent, 0, true);
        else if (e.encima || e.pulsada)
            pintarCaja(p, fondo, 10, QColor(0, 0, 0, e.pulsada ? 14 : 7), Qt::transparent, 0);
        const QRect in = fondo.toRect().marginsRemoved(kRellenoAncho);
        const int texto = in.width() - (e.seleccionada ? kFlecha + 6 : 0);
        const int lineas = config_.tituloEnvuelve ? 2 : 1;
        const int hTitulo = lineas * f.mTitulo.height();
        const int hTotal = hTitulo + (sub ? 3 + f.mSubtitulo.height() : 0);
        // Centres the text block vertically: with in.height() 43 and hTotal 39, y starts 2 pixels
        // below in.top().
        int y = in.top() + (in.height() - hTotal) / 2;
        p.setFont(f.titulo);
        p.setPen(e.seleccionada && config_.tituloMarcaSeleccion ? marca() : casiNegro());
        if (config_.tituloEnvuelve) {
            // Two lines at most, the second elided.
            QString resto = titulo;
            QStringList partes;
            for (int l = 0; l < lineas && !resto.isEmpty(); ++l) {
                if (l == lineas - 1 || f.mTitulo.horizontalAdvance(resto) <= texto) {
                    partes << f.mTitulo.elidedText(resto, Qt::ElideRight, texto);
                    break;
                }
                int corte = resto.size();
                while (corte > 1 && f.mTitulo.horizontalAdvance(resto.left(corte)) > texto)
                    --corte;
                const int blanco = resto.left(corte).lastIndexOf(QLatin1Char(' '));
                if (blanco > 0)
                    corte = blanco;
                partes << resto.left(corte);
                resto = resto.mid(corte).trimmed();
            }
            // With a single line used, y moves down half a title line, so that line sits centred
            // in the two-line slot.
            const int usadas = static_cast<int>(partes.size());
            y += (hTitulo - usadas * f.mTitulo.height()) / 2;
            for (const QString& parte : partes) {
                p.drawText(QRect(in.left(), y, texto, f.mTitulo.height()), Qt::AlignLeft | Qt::AlignVCenter, parte);
                y += f.mTitulo.height();
            }
        } else {
            p.drawText(QRect(in.left(), y, texto, f.mTitulo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       f.mTitulo.elidedText(titulo, Qt::ElideRight, texto));
            y += f.mTitulo.height();
        }
        if (sub) {
            y += 3;
            p.setFont(f.subtitulo);
            p.setPen(e.seleccionada && config_.subtituloMarcaSeleccion ? marca() : gris());
            p.drawText(QRect(in.left(), y, texto, f.mSubtitulo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       f.mSubtitulo.elidedText(subtitulo, Qt::ElideRight, texto));
        }
        // The arrow sits in the space the text gave up, centred on the row.
        if (e.seleccionada)
            pintarGlifo(p, QRectF(in.right() - kFlecha + 1, in.center().y() - kFlecha / 2.0, kFlecha, kFlecha),
                        QStringLiteral("arrow_forward_ios"), marca(), 14);
        return;
    }
    // The narrow layout has a pressed look only: no hover or selection fill.
    if (e.pulsada)
        p.fillRect(tarjeta, ui::tema::color(ui::tema::gris100));
    const QRect in = tarjeta.marginsRemoved(kRellenoEstrecho);
    // qMax keeps the text width at zero or more on rows too narrow for the chevron and its gap.
    const int texto = qMax(0, in.width() - kChevron - 8);
    const int hTotal = f.mTitulo.height() + (sub ? 2 + f.mSubtitulo.height() : 0);
    int y = in.top() + (in.height() - hTotal) / 2;
    p.setFont(f.titulo);
    p.setPen(casiNegro());
    p.drawText(QRect(in.left(), y, texto, f.mTitulo.height()), Qt::AlignLeft | Qt::AlignVCenter,
               f.mTitulo.elidedText(titulo, Qt::ElideRight, texto));
    if (sub) {
        y += f.mTitulo.height() + 2;
        p.setFont(f.subtitulo);
        p.setPen(gris());
        p.drawText(QRect(in.left(), y, texto, f.mSubtitulo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   f.mSubtitulo.elidedText(subtitulo, Qt::ElideRight, texto));
    }
    pintarGlifo(p, QRectF(in.right() - kChevron + 1, in.center().y() - kChevron / 2.0, kChevron, kChevron),
                QStringLiteral("chevron_right"), grisClaro(), kChevron);
    // A 1-pixel rule on the card's bottom pixel row, starting at the left padding (20 pixels in)
    // and running to the right edge.
    p.fillRect(
        QRect(tarjeta.left() + kRellenoEstrecho.left(), tarjeta.bottom(), tarjeta.width() - kRellenoEstrecho.left(), 1),
        ui::tema::color(ui::tema::gris200));
}

void MaestroDetalle::_aplicarAncho()
{
    vigia_->revisar();
    using D = Config::Disposicion;
    // PorAncho follows the watcher; otherwise the layout is wide only for Ancha.
    ancho_ = config_.disposicion == D::PorAncho ? vigia_->ancho() : config_.disposicion == D::Ancha;
    // With the built-in title, the narrow bar and the wide title row take turns; a screen's own
    // title row stays visible in both layouts.
    if (barra_) {
        barra_->setVisible(!ancho_);
        titulo_->setVisible(ancho_);
    }
    separador_->setVisible(ancho_);
    panel_->setVisible(ancho_);
    // The wide column has the fixed width anchoColumna; the narrow one clears both limits so it
    // fills the row while the pane is hidden.
    if (ancho_) {
        columna_->setFixedWidth(config_.anchoColumna);
    } else {
        columna_->setMinimumWidth(0);
        columna_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const Config::Fondos& f = config_.fondos;
    ponerFondo(columna_, ancho_ ? f.columna : f.estrecho);
    ponerFondo(lista_->cabecera(), ancho_ ? f.columna : f.cabeceraEstrecha);
    if (config_.margenCabecera)
        lista_->setMargenCabecera(config_.margenCabecera(ancho_));
    else
        lista_->setMargenCabecera(ancho_ ? QMargins(20, 22, 20, 12) : QMargins(16, 8, 16, 12));
    if (config_.conBusqueda) {
        const QString pista = ancho_ ? config_.pistaAncha : config_.pistaEstrecha;
        lista_->campoBusqueda()->setPlaceholderText(pista);
        lista_->campoBusqueda()->setAccessibleName(pista);
    }
    lista_->setAncho(ancho_);
    // The narrow layout highlights no row unless the config says so; the selection comes back
    // with the wide one.
    lista_->setSeleccion(ancho_ || config_.marcaEstrecha ? seleccion_ : QString());
    // The "+" appears only on the first tab, in both bars.
    if (agregarAncho_) {
        agregarAncho_->setVisible(tab_ == 0);
        agregarEstrecho_->setVisible(tab_ == 0);
    }
    _refrescarVacio();
    update();
    // Switching to wide asks again for the detail of the kept selection.
    if (ancho_)
        _redibujarPanel();
    else if (!config_.detallePorSeleccion)
        ++generacionPanel_; // an answer on its way belongs to the wide pane that went
}

void MaestroDetalle::_cambiarTab(int tab)
{
    // Choosing the current tab again does nothing and emits nothing.
    if (tab == tab_)
        return;
    tab_ = tab;
    for (int i = 0; i < tabs_.size(); ++i)
        tabs_.at(i)->setActual(i == tab_);
    if (agregarAncho_) {
        agregarAncho_->setVisible(tab_ == 0);
        agregarEstrecho_->setVisible(tab_ == 0);
    }
    // The selection is cleared before _redibujarPanel, so the pane then shows its empty state;
    // tabCambiada is emitted last, after the pane and empty label are updated.
    if (config_.limpiarSeleccionAlCambiarTab)
        _ponerSeleccion(QString());
    if (config_.limpiarAlCambiarTab)
        lista_->limpiarBusqueda();
    _redibujarPanel();
    _refrescarVacio();
    emit tabCambiada(tab_);
}

// Returns the list's load generation, which the caller passes back to llenar.
int MaestroDetalle::empezarCarga(bool mostrarCargando)
{
    const int g = lista_->empezarCarga(mostrarCargando);
    _refrescarVacio();
    _redibujarPanel();
    return g;
}

bool MaestroDetalle::llenar(int generacion, const std::function<void()>& cambiar)
{
    // When the list's llenar declines the generation, nothing here is refreshed and false is
    // returned.
    if (!lista_->llenar(generacion, cambiar))
        return false;
    _refrescarVacio();
    _redibujarPanel();
    return true;
}

// Ignored while a load is under way; otherwise runs a whole load at once without the loading
// state, and leaves the pane as it is.
void MaestroDetalle::reemplazar(const std::function<void()>& cambiar)
{
    if (lista_->cargando())
        return;
    lista_->llenar(lista_->empezarCarga(false), cambiar);
    _refrescarVacio();
}

void MaestroDetalle::_activar(const QModelIndex& fila)
{
    const QString id = fila.data(RolId).toString();
    // Narrow: the row opens its detail as a page or sheet and the selection is left unchanged.
    if (!ancho_) {
        _abrirHoja(id);
        return;
    }
    // Tapping the already selected row re-requests its detail, since setSeleccion would ignore an
    // unchanged id.
    if (id == seleccion_)
        _redibujarPanel();
    else
        setSeleccion(id);
}

// Unlike _ponerSeleccion, also redraws the pane.
void MaestroDetalle::setSeleccion(const QString& id)
{
    if (id == seleccion_)
        return;
    _ponerSeleccion(id);
    _redibujarPanel();
}

void MaestroDetalle::_ponerSeleccion(const QString& id)
{
    if (id == seleccion_)
        return;
    // seleccion_ is kept even when the narrow list shows no highlight, so the wide layout can
    // bring it back; the signal carries the previous id.
    const QString anterior = std::exchange(seleccion_, id);
    lista_->setSeleccion(ancho_ || config_.marcaEstrecha ? id : QString());
    emit seleccionCambiada(anterior);
}

void MaestroDetalle::_refrescarVacio()
{
    // Shown only when no load is under way, the proxy has no rows (a search with no match counts),
    // the layout is narrow or vacioListaAncho is set, and there is text to show.
    const bool mostrar = !lista_->cargando() && lista_->proxy()->rowCount() == 0 &&
                         (!ancho_ || config_.vacioListaAncho) && !config_.vacioLista.isEmpty();
    _ponerVacioLista();
    vacioLista_->setVisible(mostrar);
}

void MaestroDetalle::_ponerVacioLista()
{
    const QRect r = lista_->vista()->viewport()->rect();
    if (config_.vaciosEnvuelven)
        vacioLista_->setGeometry(r.adjusted(24, 0, -24, 0));
    else
        vacioLista_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, vacioLista_->sizeHint(), r));
}

QWidget* MaestroDetalle::_textoCentrado(const QString& texto)
{
    auto* l = etiqueta(texto, 14, QFont::Normal, gris());
    l->setObjectName(QStringLiteral("errorDetalle"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

void MaestroDetalle::_ponerPanel(QWidget* w)
{
    // Old widgets are hidden at once and deleted with deleteLater, so one still handling an event
    // is not destroyed under it.
    QLayout* l = panel_->layout();
    while (QLayoutItem* it = l->takeAt(0)) {
        if (QWidget* viejo = it->widget()) {
            viejo->hide();
            viejo->deleteLater();
        }
        delete it;
    }
    contenidoPanel_ = w;
    // Cleared here; _redibujarPanel sets it again right after placing the empty state.
    vacioPuesto_ = false;
    l->addWidget(w);
    w->show();
}

void MaestroDetalle::_redibujarPanel()
{
    if (!ancho_)
        return;
    // With no selection the generation is raised so a pending answer is dropped, and the empty
    // state is built only if it is not already there.
    if (seleccion_.isEmpty()) {
        ++generacionPanel_;
        if (!contenidoPanel_ || !vacioPuesto_) {
            _ponerPanel(_panelVacio());
            vacioPuesto_ = true;
        }
        idPanel_.clear();
        return;
    }
    // With detallePorSeleccion, an id whose detail is already in the pane is not requested again.
    if (config_.detallePorSeleccion && idPanel_ == seleccion_ && contenidoPanel_)
        return;
    const int g = ++generacionPanel_;
    idPanel_ = seleccion_;
    _pedirPanel(seleccion_, g);
}

QWidget* MaestroDetalle::_panelVacio() const
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("estadoVacio"));
    auto* l = new QVBoxLayout(w);
    l->addStretch();
    l->addWidget(new Glifo(config_.iconoVacio, config_.ladoIconoVacio, lineaClara(), w), 0, Qt::AlignHCenter);
    l->addSpacing(12);
    auto* t = etiqueta(config_.textoVacio, config_.letraVacio, QFont::Normal, gris(), w);
    t->setObjectName(QStringLiteral("textoVacio"));
    if (config_.vaciosEnvuelven) {
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        l->addWidget(t);
    } else {
        l->addWidget(t, 0, Qt::AlignHCenter);
    }
    l->addStretch();
    return w;
}

QCoro::Task<void> MaestroDetalle::_pedirPanel(QString id, int generacion)
{
    QPointer self(this);
    try {
        // The code before the first co_await runs right away, inside the caller's call.
        if (!config_.detalle)
            co_return;
        auto t = config_.detalle(id);
        // The spinner appears only if the detail is not ready immediately, which avoids a flicker
        // for synchronous answers.
        if (!t.isReady()) {
            auto* cargando = spinnerCentrado(nullptr, 32);
            cargando->setObjectName(QStringLiteral("cargandoDetalle"));
            _ponerPanel(cargando);
        }
        QWidget* w = co_await std::move(t);
        // The widget is dropped if this view is gone, a newer request has started or the layout
        // turned narrow; a null widget shows errorDetalle instead.
        if (!self || generacion != generacionPanel_ || !ancho_) {
            delete w;
            co_return;
        }
        _ponerPanel(w ? w : _textoCentrado(config_.errorDetalle));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando detalle: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> MaestroDetalle::_abrirHoja(QString id)
{
    // A second tap while the first one's detail is on its way, or already shown above, opens
    // nothing.
    auto* nav = Navigator::of(this);
    // The navigator's route above this view guards once it is open, abriendo_ guards until then.
    if (abriendo_ || !nav || nav->hayRutaEncima(this))
        co_return;
    QPointer self(this);
    abriendo_ = true;
    try {
        std::optional<QCoro::Task<ResultadoRuta>> abierta;
        // A page callback takes precedence over a sheet; a null page opens nothing.
        if (config_.pagina) {
            if (QWidget* pagina = config_.pagina(id))
                abierta.emplace(nav->push(pagina));
        } else if (config_.detalle) {
            auto t = config_.detalle(id);
            QWidget* w = co_await std::move(t);
            // After the await this view may be gone; self is checked before anything touches it,
            // and the navigator is looked up again.
            nav = self ? Navigator::of(this) : nullptr;
            if (!nav) {
                delete w;
                if (self)
                    abriendo_ = false;
                co_return;
            }
            const QWidget* v = window();
            // The sheet's height is a fraction of the window's: a window 800 high with
            // fraccionHoja 0.6 gives 480.
            const int alto = static_cast<int>((v ? v->height() : 600) * config_.fraccionHoja);
            auto* hoja = new HojaDetalle(w ? w : _textoCentrado(config_.errorDetalle), alto);
            OpcionesRuta op;
            op.superficie = true;
            op.radioSuperficie = 16;
            abierta.emplace(nav->showBottomSheet(hoja, op));
        }
        // From here the route above guards.
        abriendo_ = false;
        // Waits for the opened route to finish; its result is not used.
        if (abierta)
            co_await std::move(*abierta);
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo detalle: ") + QString::fromUtf8(e.what()));
        if (self)
            abriendo_ = false;
    }
}

} // namespace ui
