/*
 * Builds the master-detail screen on a ListaMaestra and switches it between a wide layout (fixed
 * column, separator, detail pane) and a narrow one (title bar, full-width list, bottom sheet).
 * VigiaAncho calls _aplicarAncho whenever the width crosses kUmbral, and that method shows or
 * hides the parts for the current layout. Taps, tab switches, search edits, the proxy model's
 * signals and loads all end in _refrescarVacio and _redibujarPanel. Each pane request bumps
 * generacionPanel_, and _pedirPanel keeps an answer only if its generation is still the latest and
 * the layout is still wide.
 */
#include "ui/maestro_detalle.h"

#include "net/consola.h"
#include "ui/iconos.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/segmento_tab.h"
#include "ui/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace ui {

using namespace ui::kit;

namespace {

// kAnchoColumna is the column's fixed width in the wide layout. A selected wide row gives up
// kFlecha + 6 px of text width to its arrow, and a narrow row gives up kChevron + 8 px to its
// chevron.
constexpr int kAnchoColumna = 320;
constexpr int kFlecha = 16;
constexpr int kChevron = 22;

// Fonts and metrics for one layout. _altoFila and _pintarFila both read them, so a row's computed
// height always matches what is painted. The wide title is 14 px Bold and the narrow one 15 px
// DemiBold; the subtitle is 12 px in both.
struct Fuentes {
    QFont titulo, subtitulo;
    QFontMetrics mTitulo, mSubtitulo;
    explicit Fuentes(bool ancho)
        : titulo(fuente(ancho ? 14 : 15, ancho ? QFont::Bold : QFont::DemiBold)), subtitulo(fuente(12)),
          mTitulo(titulo), mSubtitulo(subtitulo)
    {}
    static const Fuentes& de(bool ancho)
    {
        // Both function-local statics are built on the first call, whichever layout it asks for,
        // and are shared from then on.
        static const Fuentes a(true), n(false);
        return ancho ? a : n;
    }
};

// Padding inside a row's card, as left, top, right, bottom; _altoFila adds the top and bottom
// values to the text height.
constexpr QMargins kRellenoAncho(14, 11, 12, 11);
constexpr QMargins kRellenoEstrecho(20, 14, 16, 14);

// The narrow detail: a white panel with the top corners rounded and the handle above the view.
class HojaDetalle : public QWidget {
public:
    // The sheet's height is fixed to alto. The 40×4 handle sits 12 px below the top, and the
    // content gets stretch 1 under an 8 px gap; the handle lets mouse events pass through to the
    // sheet.
    HojaDetalle(QWidget* contenido, int alto)
    {
        setObjectName(QStringLiteral("hojaDetalle"));
        setFixedHeight(alto);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 12, 0, 0);
        l->setSpacing(8);
        auto* asa = new QWidget(this);
        asa->setFixedSize(40, 4);
        asa->setAttribute(Qt::WA_TransparentForMouseEvents);
        conFondo(asa, ui::tema::color(ui::tema::gris300));
        l->addWidget(asa, 0, Qt::AlignHCenter);
        l->addWidget(contenido, 1);
    }

protected:
    // Traces the outline from the bottom-left corner upward. Each top corner is a quadratic curve
    // with the corner itself as control point, spanning 16 px on each side, while the bottom
    // corners stay square.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF r(rect());
        const double radio = 16;
        QPainterPath c;
        c.moveTo(r.left(), r.bottom());
        c.lineTo(r.left(), r.top() + radio);
        c.quadTo(r.topLeft(), QPointF(r.left() + radio, r.top()));
        c.lineTo(r.right() - radio, r.top());
        c.quadTo(r.topRight(), QPointF(r.right(), r.top() + radio));
        c.lineTo(r.right(), r.bottom());
        c.closeSubpath();
        p.drawPath(c);
    }
};

// Pushed as a page above another route (not inside the hub's pane, not the first page).
bool esPagina(const QWidget* w)
{
    // True only when the parent is named "rutaPagina" and the navigator holds more than one route,
    // so the only route never counts as a pushed page.
    const QWidget* p = w->parentWidget();
    const Navigator* nav = Navigator::of(w);
    return p && nav && p->objectName() == QLatin1String("rutaPagina") && nav->cantidadRutas() > 1;
}

} // namespace

MaestroDetalle::MaestroDetalle(Config config, QAbstractItemModel* modelo, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), modelo_(modelo)
{
    setObjectName(QStringLiteral("maestro") + config_.nombre);
    // VigiaAncho is built with the 800 threshold and calls _aplicarAncho when it fires; ancho_ is
    // read at once so the callbacks below see the starting layout.
    vigia_ = new VigiaAncho(this, kUmbral, [this] { _aplicarAncho(); });
    ancho_ = vigia_->ancho();

    ListaMaestra::Config c;
    c.rolId = RolId;
    c.filtro = config_.filtro;
    // Wide rows keep 4 px below each card. _altoFila adds those 4 px and _pintarFila trims them
    // off the painted background, which leaves a gap between cards.
    c.altoFila = [this](bool ancho) { return _altoFila(ancho); };
    c.margenFila = [](bool ancho) { return ancho ? QMargins(12, 0, 12, 4) : QMargins(0, 0, 0, 0); };
    c.margenLista = [](bool ancho) { return ancho ? QMargins(0, 4, 0, 8) : QMargins(0, 0, 0, 8); };
    c.radioFila = 10;
    c.pintar = [this](QPainter& p, const QRect& tarjeta, const QModelIndex& i, const ListaMaestra::EstadoFila& e) {
        _pintarFila(p, tarjeta, i, e);
    };
    c.nombreBusqueda = QStringLiteral("buscar") + config_.nombre;
    c.pistaBusqueda = config_.pistaAncha;
    c.nombreLista = QStringLiteral("lista") + config_.nombre;
    lista_ = new ListaMaestra(std::move(c), modelo_, this);

    // Wide title row: the title and the "+".
    titulo_ = new QWidget();
    auto* ft = new QHBoxLayout(titulo_);
    ft->setContentsMargins(0, 0, 0, 0);
    auto* t = etiqueta(config_.tituloAncho, 20, QFont::Bold, casiNegro(), titulo_);
    t->setObjectName(QStringLiteral("titulo") + config_.nombre);
    ft->addWidget(t, 1);
    agregarAncho_ = new BotonGlifo(QStringLiteral("add"), 24, marca(), config_.textoAgregar, titulo_);
    agregarAncho_->setObjectName(QStringLiteral("agregar") + config_.nombre);
    agregarAncho_->setLado(34);
    connect(agregarAncho_, &QAbstractButton::clicked, this, &MaestroDetalle::agregar);
    ft->addWidget(agregarAncho_);
    // This zero-width, 34-high widget keeps the title row 34 px tall even when the "+" is hidden
    // on the second tab.
    auto* alto = new QWidget(titulo_);
    alto->setFixedSize(0, 34);
    ft->addWidget(alto);
    lista_->setEncabezado(titulo_);

    auto* pista = new Tile();
    pista->setObjectName(QStringLiteral("tabs") + config_.nombre);
    pista->setAspecto(ui::tema::color(ui::tema::rellenoBusqueda), Qt::transparent, 10);
    auto* lt = new QHBoxLayout(pista);
    lt->setContentsMargins(3, 3, 3, 3);
    lt->setSpacing(2);
    // The tab names are fixed here. The "+" shows only on index 0 ("Activos"), and the tab
    // matching tab_ (0 at start) begins as the current one.
    const QString nombres[] = {QStringLiteral("Activos"), QStringLiteral("Inactivos")};
    for (int i = 0; i < 2; ++i) {
        auto* tab = new SegmentoTab(nombres[i], i == tab_, pista);
        tab->setObjectName(QStringLiteral("tab") + nombres[i]);
        connect(tab, &QAbstractButton::clicked, this, [this, i] { _cambiarTab(i); });
        lt->addWidget(tab);
        tabs_ << tab;
    }
    lista_->setPestanas(pista);

    // Narrow title bar.
    barra_ = conFondo(new QWidget(), Qt::white);
    barra_->setObjectName(QStringLiteral("barra") + config_.nombre);
    barra_->setFixedHeight(56);
    auto* fb = new QHBoxLayout(barra_);
    fb->setContentsMargins(8, 0, 8, 0);
    fb->setSpacing(4);
    // The back button pops the navigator; showEvent decides whether it is visible.
    auto* atras = new BotonGlifo(QStringLiteral("arrow_back"), 22, casiNegro(), QStringLiteral("Volver"), barra_);
    atras->setObjectName(QStringLiteral("volver") + config_.nombre);
    atras->setLado(40);
    connect(atras, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    atras_ = atras;
    fb->addWidget(atras);
    fb->addSpacing(8);
    tituloBarra_ = etiqueta(config_.tituloEstrecho, 18, QFont::Bold, casiNegro(), barra_);
    fb->addWidget(tituloBarra_, 1);
    agregarEstrecho_ = new BotonGlifo(QStringLiteral("add"), 24, marca(), config_.textoAgregar, barra_);
    agregarEstrecho_->setObjectName(QStringLiteral("agregar") + config_.nombre);
    agregarEstrecho_->setLado(40);
    connect(agregarEstrecho_, &QAbstractButton::clicked, this, &MaestroDetalle::agregar);
    fb->addWidget(agregarEstrecho_);

    // Lays out column, separator and pane, with the pane taking the stretch. The narrow layout
    // hides the separator and the pane, so the column fills the whole width.
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    columna_ = new QWidget(this);
    columna_->setObjectName(QStringLiteral("columna") + config_.nombre);
    columna_->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(columna_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    lc->addWidget(barra_);
    lc->addWidget(lista_, 1);
    fila->addWidget(columna_);
    separador_ = linea(Qt::Vertical, lineaClara(), this);
    fila->addWidget(separador_);
    panel_ = conFondo(new QWidget(this), Qt::white);
    panel_->setObjectName(QStringLiteral("panel") + config_.nombre);
    auto* lp = new QVBoxLayout(panel_);
    lp->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(panel_, 1);

    // The empty-list text is a child of the list's viewport. The event filter keeps it sized to
    // the viewport with 24 px trimmed from each side.
    vacioLista_ = etiqueta(config_.vacioLista, 14, QFont::Normal, gris(), lista_->vista()->viewport());
    vacioLista_->setObjectName(QStringLiteral("vacio") + config_.nombre);
    vacioLista_->setAlignment(Qt::AlignCenter);
    vacioLista_->setWordWrap(true);
    vacioLista_->hide();
    lista_->vista()->viewport()->installEventFilter(this);

    connect(lista_, &ListaMaestra::activada, this, &MaestroDetalle::_activar);
    // After the list's own search handler (connected first).
    connect(lista_->campoBusqueda(), &QLineEdit::textChanged, this, [this] {
        _refrescarVacio();
        _redibujarPanel();
    });
    QSortFilterProxyModel* px = lista_->proxy();
    // Each change in the proxy's rows re-checks whether the empty text should show.
    connect(px, &QAbstractItemModel::modelReset, this, &MaestroDetalle::_refrescarVacio);
    connect(px, &QAbstractItemModel::rowsInserted, this, &MaestroDetalle::_refrescarVacio);
    connect(px, &QAbstractItemModel::rowsRemoved, this, &MaestroDetalle::_refrescarVacio);
    connect(px, &QAbstractItemModel::layoutChanged, this, &MaestroDetalle::_refrescarVacio);
    // A resize that keeps the same layout only redraws the pane, which asks for the detail again.
    // A change of layout is left to _aplicarAncho.
    connect(vigia_, &VigiaAncho::redimensionada, this, [this] {
        if (vigia_->ancho() == ancho_)
            _redibujarPanel();
    });
    // Applies the starting layout once, since VigiaAncho calls back only on a change.
    _aplicarAncho();
}

MaestroDetalle::~MaestroDetalle() = default;

void MaestroDetalle::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The screen that holds the template is the route's widget.
    atras_->setVisible(esPagina(this) || (parentWidget() && esPagina(parentWidget())));
}

void MaestroDetalle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

bool MaestroDetalle::eventFilter(QObject* o, QEvent* e)
{
    if (o == lista_->vista()->viewport() && e->type() == QEvent::Resize)
        vacioLista_->setGeometry(lista_->vista()->viewport()->rect().adjusted(24, 0, -24, 0));
    return QWidget::eventFilter(o, e);
}

// Computes a row's height from padding and font heights. For example, with a 17 px title and a 15
// px subtitle, a one-line wide row is 11+17+3+15+11+4 = 61, and a narrow row is 14+17+2+15+14 =
// 62.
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
    // Uses ancho_ rather than a parameter, so rows are always painted for the current layout.
    const Fuentes& f = Fuentes::de(ancho_);
    const QString titulo = i.data(Qt::DisplayRole).toString();
    const QString subtitulo = i.data(RolSubtitulo).toString();
    const bool sub = config_.conSubtitulo;
    if (ancho_) {
        // A selected card is drawn as a white box. A hovered card gets black at alpha 7 and a
        // pressed one black at alpha 14, and pressed wins when both apply.
        const QRectF fondo = QRectF(tarjeta).adjusted(0, 0, 0, -4);
        if (e.seleccionada)
            pintarCaja(p, fondo, 10, Qt::white, Qt::transparent, 0, true);
        else if (e.encima || e.pulsada)
            pintarCaja(p, fondo, 10, QColor(0, 0, 0, e.pulsada ? 14 : 7), Qt::transparent, 0);
        const QRect in = fondo.toRect().marginsRemoved(kRellenoAncho);
        const int texto = in.width() - (e.seleccionada ? kFlecha + 6 : 0);
        const int lineas = config_.tituloEnvuelve ? 2 : 1;
        const int hTitulo = lineas * f.mTitulo.height();
        const int hTotal = hTitulo + (sub ? 3 + f.mSubtitulo.height() : 0);
        // Centres the title block, plus the subtitle if any, inside the padded card.
        int y = in.top() + (in.height() - hTotal) / 2;
        p.setFont(f.titulo);
        p.setPen(e.seleccionada && config_.tituloMarcaSeleccion ? marca() : casiNegro());
        // Wraps the title to two lines at most. If the first line fits whole, it is drawn alone.
        // Otherwise the prefix is shortened one character at a time until it fits, then cut back
        // to its last space if that space is past position 0. The trimmed rest becomes the second
        // line, which is elided. For example, if only "Pantalón de ves" fits, the lines become
        // "Pantalón de" and "vestir azul".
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
            const int usadas = static_cast<int>(partes.size());
            // Centres the lines actually used within the two-line slot, so a single line moves
            // down half a line height.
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
        // The arrow takes the right-most kFlecha px, which the text width already left free.
        if (e.seleccionada)
            pintarGlifo(p, QRectF(in.right() - kFlecha + 1, in.center().y() - kFlecha / 2.0, kFlecha, kFlecha),
                        QStringLiteral("arrow_forward_ios"), marca(), 14);
        return;
    }
    // Narrow rows only react to a press. They show no hover or selection, since _aplicarAncho
    // clears the list's selection in this layout.
    if (e.pulsada)
        p.fillRect(tarjeta, ui::tema::color(ui::tema::gris100));
    const QRect in = tarjeta.marginsRemoved(kRellenoEstrecho);
    // qMax keeps the text width from going negative on a very thin row.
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
    // A 1 px divider along the card's bottom edge, starting at the left padding and running to the
    // right edge.
    p.fillRect(
        QRect(tarjeta.left() + kRellenoEstrecho.left(), tarjeta.bottom(), tarjeta.width() - kRellenoEstrecho.left(), 1),
        ui::tema::color(ui::tema::gris200));
}

void MaestroDetalle::_aplicarAncho()
{
    // Re-measures the width before reading it, so every toggle below uses the current layout.
    vigia_->revisar();
    ancho_ = vigia_->ancho();
    barra_->setVisible(!ancho_);
    titulo_->setVisible(ancho_);
    separador_->setVisible(ancho_);
    panel_->setVisible(ancho_);
    if (ancho_) {
        columna_->setFixedWidth(kAnchoColumna);
    } else {
        // Undoes the fixed width, which had set both the minimum and the maximum, so the narrow
        // column can fill the row.
        columna_->setMinimumWidth(0);
        columna_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const QColor fondo = ancho_ ? fondoColumna() : QColor(Qt::white);
    conFondo(columna_, fondo);
    conFondo(lista_->cabecera(), fondo);
    lista_->setMargenCabecera(ancho_ ? QMargins(20, 22, 20, 12) : QMargins(16, 8, 16, 12));
    const QString pista = ancho_ ? config_.pistaAncha : config_.pistaEstrecha;
    lista_->campoBusqueda()->setPlaceholderText(pista);
    lista_->campoBusqueda()->setAccessibleName(pista);
    lista_->setAncho(ancho_);
    // The narrow layout never highlights a row; the selection comes back with the wide one.
    lista_->setSeleccion(ancho_ ? seleccion_ : QString());
    agregarAncho_->setVisible(tab_ == 0);
    agregarEstrecho_->setVisible(tab_ == 0);
    _refrescarVacio();
    // With detallePorSeleccion the generation is left alone, because a return to the wide layout
    // with the same id skips a new request and keeps the pane that is already there.
    if (ancho_)
        _redibujarPanel();
    else if (!config_.detallePorSeleccion)
        ++generacionPanel_; // an answer on its way belongs to the wide pane that went
}

void MaestroDetalle::_cambiarTab(int tab)
{
    // A tap on the current tab does nothing.
    if (tab == tab_)
        return;
    tab_ = tab;
    for (int i = 0; i < tabs_.size(); ++i)
        tabs_.at(i)->setActual(i == tab_);
    agregarAncho_->setVisible(tab_ == 0);
    agregarEstrecho_->setVisible(tab_ == 0);
    // The selection is cleared before the pane is redrawn, so the pane shows its empty state. The
    // signal is emitted last, once everything is already reset.
    seleccion_.clear();
    lista_->setSeleccion(QString());
    if (config_.limpiarAlCambiarTab)
        lista_->limpiarBusqueda();
    _redibujarPanel();
    _refrescarVacio();
    emit tabCambiada(tab_);
}

int MaestroDetalle::empezarCarga()
{
    // While the list is loading, _refrescarVacio hides the empty text, since it only shows when no
    // load is running.
    const int g = lista_->empezarCarga(true);
    _refrescarVacio();
    _redibujarPanel();
    return g;
}

bool MaestroDetalle::llenar(int generacion, const std::function<void()>& cambiar)
{
    // A stale generation is rejected by the list, and then nothing is refreshed.
    if (!lista_->llenar(generacion, cambiar))
        return false;
    _refrescarVacio();
    _redibujarPanel();
    return true;
}

void MaestroDetalle::reemplazar(const std::function<void()>& cambiar)
{
    // Skipped while loading, because starting a load here would make the running load's generation
    // no longer the latest.
    if (lista_->cargando())
        return;
    // Starts a load without a spinner and fills it at once with its own generation.
    lista_->llenar(lista_->empezarCarga(false), cambiar);
    _refrescarVacio();
}

void MaestroDetalle::_activar(const QModelIndex& fila)
{
    const QString id = fila.data(RolId).toString();
    // A narrow tap opens the sheet and leaves seleccion_ untouched. A wide tap stores the id and
    // redraws even when it is already selected.
    if (!ancho_) {
        _abrirHoja(id);
        return;
    }
    seleccion_ = id;
    lista_->setSeleccion(id);
    _redibujarPanel();
}

void MaestroDetalle::_refrescarVacio()
{
    // Shows the text only when nothing is loading, the filtered list is empty, the text is set,
    // and the layout is narrow or vacioListaAncho allows it in wide.
    const bool mostrar = !lista_->cargando() && lista_->proxy()->rowCount() == 0 &&
                         (!ancho_ || config_.vacioListaAncho) && !config_.vacioLista.isEmpty();
    vacioLista_->setGeometry(lista_->vista()->viewport()->rect().adjusted(24, 0, -24, 0));
    vacioLista_->setVisible(mostrar);
}

// Builds a new, parentless label; _ponerPanel or the sheet then takes it in.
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
    QLayout* l = panel_->layout();
    // Empties the pane's layout. Old widgets are hidden and deleted later, and contenidoPanel_
    // then tracks the new widget.
    while (QLayoutItem* it = l->takeAt(0)) {
        if (QWidget* viejo = it->widget()) {
            viejo->hide();
            viejo->deleteLater();
        }
        delete it;
    }
    contenidoPanel_ = w;
    l->addWidget(w);
    w->show();
}

void MaestroDetalle::_redibujarPanel()
{
    // Does nothing in the narrow layout, where details open in sheets.
    if (!ancho_)
        return;
    if (seleccion_.isEmpty()) {
        // Bumps the generation so that a pending answer for the previous selection is discarded.
        ++generacionPanel_;
        // Builds the empty state only if the pane is not already showing it, which is the case
        // when it has no content, still shows an id, or shows another widget.
        if (!contenidoPanel_ || !idPanel_.isEmpty() || contenidoPanel_->objectName() != QLatin1String("estadoVacio")) {
            auto* w = new QWidget();
            w->setObjectName(QStringLiteral("estadoVacio"));
            auto* l = new QVBoxLayout(w);
            l->addStretch();
            l->addWidget(new Glifo(config_.iconoVacio, 80, lineaClara(), w), 0, Qt::AlignHCenter);
            l->addSpacing(12);
            auto* t = etiqueta(config_.textoVacio, 16, QFont::Normal, gris(), w);
            t->setObjectName(QStringLiteral("textoVacio"));
            t->setAlignment(Qt::AlignCenter);
            t->setWordWrap(true);
            l->addWidget(t);
            l->addStretch();
            _ponerPanel(w);
        }
        idPanel_.clear();
        return;
    }
    // With detallePorSeleccion, the pane already built for this id (or its spinner) is kept
    // instead of asking again.
    if (config_.detallePorSeleccion && idPanel_ == seleccion_ && contenidoPanel_)
        return;
    // Each request gets a new generation and shows a spinner until its answer arrives.
    const int g = ++generacionPanel_;
    idPanel_ = seleccion_;
    auto* cargando = spinnerCentrado(nullptr, 32);
    cargando->setObjectName(QStringLiteral("cargandoDetalle"));
    _ponerPanel(cargando);
    _pedirPanel(seleccion_, g);
}

QCoro::Task<void> MaestroDetalle::_pedirPanel(QString id, int generacion)
{
    QPointer self(this);
    try {
        // Without a detail callback the spinner stays in the pane.
        if (!config_.detalle)
            co_return;
        auto t = config_.detalle(id);
        QWidget* w = co_await std::move(t);
        // Discards the answer if the widget is gone, a newer request was made, or the layout
        // turned narrow.
        if (!self || generacion != generacionPanel_ || !ancho_) {
            delete w;
            co_return;
        }
        // A nullptr answer is shown as the configured error text.
        _ponerPanel(w ? w : _textoCentrado(config_.errorDetalle));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando detalle: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> MaestroDetalle::_abrirHoja(QString id)
{
    QPointer self(this);
    try {
        auto* nav = Navigator::of(this);
        if (!nav || !config_.detalle)
            co_return;
        auto t = config_.detalle(id);
        QWidget* w = co_await std::move(t);
        if (!self) {
            delete w;
            co_return;
        }
        const QWidget* v = window();
        // Gives the sheet a share of the window height: for example 900 × 0.7 = 630 px, with 600
        // used when no window is found.
        const int alto = static_cast<int>((v ? v->height() : 600) * config_.fraccionHoja);
        // Unlike the pane, a sheet has no generation check, so every tap opens its own sheet once
        // the detail arrives.
        auto* hoja = new HojaDetalle(w ? w : _textoCentrado(config_.errorDetalle), alto);
        OpcionesRuta op;
        auto abierta = nav->showBottomSheet(hoja, op);
        co_await std::move(abierta);
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo detalle: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace ui
