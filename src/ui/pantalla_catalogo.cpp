/*
 * Builds a catalogue screen with two tabs over a list of names, using a wide desktop bar or a
 * narrow title bar with tabs, depending on the width that kit::VigiaAncho watches. Each change of
 * layout rebuilds the whole body, so build resets and recreates the pointers to the bar, list,
 * tabs and create button. A stacked area shows a spinner, an empty state or the list, picked by
 * _actualizarCuerpo from isLoading_ and cantidad_. Loads start in _empezarCarga and end in
 * _terminarCarga, and the create button opens a form dialog that reloads the list only on a true
 * result.
 */
#include "ui/pantalla_catalogo.h"

#include "net/consola.h"
#include "ui/app_theme.h"
#include "ui/barra_titulo.h"
#include "ui/etiquetas.h"
#include "ui/formulario.h"
#include "ui/iconos.h"
#include "ui/kit.h"
#include "ui/lista_maestra.h"
#include "ui/navigator.h"
#include "ui/pintura.h"
#include "ui/segmento_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr QRgb kFondoSwitch = tema::fondoInterruptor;
constexpr QRgb kTabInactivo = tema::gris600;
constexpr QRgb kIconoVacio = tema::gris100;
constexpr QRgb kTextoVacio = tema::gris500;
constexpr QRgb kBordeCirculo = tema::divisor;
// Fixed width of the desktop tab switch; the two tabs share it equally.
constexpr int kAnchoSwitch = 200;

// The wide tool bar's ground: white with a hairline under it.
class Franja : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // One-pixel divider on the bar's last row.
        p.fillRect(QRect(0, height() - 1, width(), 1), tema::color(tema::gris200));
    }
};

// This screen's tab colours: the default set with a white active tab, the title colour for its
// text and a grey text for inactive tabs.
SegmentoTab::Colores coloresTab()
{
    SegmentoTab::Colores c = SegmentoTab::coloresPorDefecto();
    c.fondoActual = Qt::white;
    c.textoActual = tema::color(tema::tituloBarra);
    c.texto = tema::color(kTabInactivo);
    return c;
}

} // namespace

// ---- The plain list: one painted row per record (tile and name), thin dividers after the tiles,
// a hover highlight and a pressed tint; a tap does nothing else.

class PantallaCatalogo::ListaPlana : public QListView {
public:
    // config_ is a reference to the screen's Config, so the list must not outlive the screen that
    // owns it.
    ListaPlana(const Config& config, bool ancho, QWidget* parent)
        : QListView(parent), config_(config), ancho_(ancho),
          modelo_(new ModeloLista<QString>(
              [](const QString& d, int rol) -> QVariant {
                  // A row's string serves as both its display text and its accessible text.
                  if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
                      return d;
                  return {};
              },
              this))
    {
        setObjectName(QStringLiteral("listaCatalogo"));
        setAccessibleName(config_.titulo);
        setModel(modelo_);
        setItemDelegate(new Delegado(this));
        setFrameShape(QFrame::NoFrame);
        setMouseTracking(true);
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }

    void poner(const QStringList& filas) { modelo_->poner(filas); }
    // The wide layout uses tighter rows: 60 against 68 px rows, 36 against 40 px tiles and 24
    // against 16 px side margins.
    int altoFila() const { return ancho_ ? 60 : 68; }
    int ladoTile() const { return ancho_ ? 36 : 40; }
    int margen() const { return ancho_ ? 24 : 16; }
    int pulsada() const { return pulsada_; }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Row under the press, used for the pressed tint; -1 on empty space, so no row is tinted.
        pulsada_ = indexAt(e->position().toPoint()).row();
        viewport()->update();
        QListView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Any release, or leaving the view, clears the pressed tint.
        pulsada_ = -1;
        viewport()->update();
        QListView::mouseReleaseEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        pulsada_ = -1;
        viewport()->update();
        QListView::leaveEvent(e);
    }

private:
    class Delegado : public QStyledItemDelegate {
    public:
        explicit Delegado(ListaPlana* lista) : QStyledItemDelegate(lista), lista_(lista) {}

        QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
        {
            // Only the height comes from the layout; the width is given as 1.
            return {1, lista_->altoFila()};
        }

        void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
        {
            const Config& c = lista_->config_;
            const QString texto = i.data(Qt::DisplayRole).toString();
            const QRect r = o.rect;
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            // The pressed tint takes precedence over the hover tint, with alpha 20 against 10.
            if (lista_->pulsada() == i.row())
                p->fillRect(r, QColor(0, 0, 0, 20));
            else if (o.state & QStyle::State_MouseOver)
                p->fillRect(r, QColor(0, 0, 0, 10));

            const int lado = lista_->ladoTile();
            const QRectF tile(r.left() + lista_->margen(), r.top() + (r.height() - lado) / 2.0, lado, lado);
            // With colorCirculo set, each row shows a bordered circle in a colour taken from its
            // text; otherwise a tinted tile with the configured glyph.
            if (c.colorCirculo) {
                p->setPen(QPen(tema::color(kBordeCirculo), 1));
                p->setBrush(c.colorCirculo(texto));
                p->drawEllipse(tile.adjusted(0.5, 0.5, -0.5, -0.5));
            } else {
                kit::pintarTile(*p, tile, 8, tema::color(c.colorFila, 0.08), Qt::transparent, false);
                pintarGlifo(*p, tile, c.iconoFila, tema::color(c.colorFila), lista_->ancho_ ? 20 : 22);
            }

            // Text starts 16 px right of the tile and stops at the side margin; long names are cut
            // with an ellipsis on the right.
            const int x = static_cast<int>(tile.right()) + 16;
            const QRect caja(x, r.top(), r.right() - x - lista_->margen(), r.height());
            const QFont f = tema::fuente(c.pixelesNombre, c.pesoNombre);
            p->setFont(f);
            p->setPen(tema::color(tema::textoPrincipal));
            p->drawText(caja, Qt::AlignVCenter | Qt::AlignLeft,
                        QFontMetrics(f).elidedText(texto, Qt::ElideRight, caja.width()));
            // A divider under every row except the last, starting at the text column so it does
            // not run under the tile.
            if (i.row() < i.model()->rowCount() - 1)
                p->fillRect(QRect(x, r.bottom(), r.right() - x + 1, 1), tema::color(tema::gris200));
            // The focus ring is drawn only on the current item, and only while the list itself has
            // focus.
            if ((o.state & QStyle::State_HasFocus) && lista_->hasFocus())
                kit::pintarFoco(*p, QRectF(r).adjusted(3, 3, -3, -3), 8);
            p->restore();
        }

    private:
        ListaPlana* lista_;
    };

    const Config& config_;
    bool ancho_;
    ModeloLista<QString>* modelo_;
    int pulsada_ = -1;
};

// ---- PantallaCatalogo

PantallaCatalogo::PantallaCatalogo(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config))
{
    setObjectName(config_.nombre);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Calls _revisarAncho when the width crosses kUmbral; the starting wide or narrow state is
    // read here, before anything is built.
    vigia_ = new kit::VigiaAncho(this, kUmbral, [this] { _revisarAncho(); });
    ancho_ = vigia_->ancho();
}

void PantallaCatalogo::_iniciar()
{
    // Builds first, so the stacked area exists when loading changes what it shows.
    build();
    _cargar();
}

QString PantallaCatalogo::estado() const { return tabIndex_ == 0 ? QStringLiteral("AC") : QStringLiteral("DE"); }

void PantallaCatalogo::cambiarTab(int indice)
{
    // Only tabs 0 and 1 exist, and selecting the current tab again does not reload.
    if (indice == tabIndex_ || indice < 0 || indice > 1)
        return;
    tabIndex_ = indice;
    // The spinner is shown before the load starts, so the old tab's rows never appear under the
    // new tab.
    isLoading_ = true;
    _actualizarTabs();
    _actualizarCuerpo();
    _cargar();
}

int PantallaCatalogo::_empezarCarga()
{
    isLoading_ = true;
    _actualizarCuerpo();
    // Returns the incremented counter, one higher than the number the previous load got.
    return ++generacion_;
}

void PantallaCatalogo::_terminarCarga(const QStringList& descripciones)
{
    // Kept so that a rebuild after a width change fills the new list from it.
    descripciones_ = descripciones;
    cantidad_ = static_cast<int>(descripciones.size());
    isLoading_ = false;
    // The rows go in before _actualizarCuerpo, so the list already holds them when it becomes the
    // visible page.
    _mostrar(descripciones);
    _actualizarCuerpo();
}

void PantallaCatalogo::_avisarFallo(const std::exception& e)
{
    // A failed load is only written to the console; isLoading_ is left as it was.
    net::consola(QStringLiteral("Error cargando el catálogo: ") + QString::fromUtf8(e.what()));
}

void PantallaCatalogo::_mostrar(const QStringList& descripciones)
{
    // The rows are also kept in descripciones_, so a null lista_ loses nothing.
    if (lista_)
        lista_->poner(descripciones);
}

QWidget* PantallaCatalogo::_buildGridContent(bool ancho)
{
    // No parent here; the stacked area takes it when build adds it.
    lista_ = new ListaPlana(config_, ancho, nullptr);
    lista_->poner(descripciones_);
    return lista_;
}

QList<QWidget*> PantallaCatalogo::_accionesExtra(bool) { return {}; }

void PantallaCatalogo::_actualizarCuerpo()
{
    // Page 0 is the spinner, 1 the empty state and 2 the list, in the order build adds them.
    // Example: a finished load with 0 rows shows page 1.
    if (area_)
        area_->setCurrentIndex(isLoading_ ? 0 : cantidad_ == 0 ? 1 : 2);
}

void PantallaCatalogo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Pushed as a page of its own (not in the hub's pane): a back control in both layouts, also
    // after the window widens.
    if (!volverLeido_) {
        // Read only on the first show, when the screen already sits where abiertaComoPagina can
        // check it; later rebuilds reuse puedeVolver_.
        volverLeido_ = true;
        puedeVolver_ = abiertaComoPagina(this);
        if (barra_)
            barra_->setVolver(puedeVolver_);
        if (volver_)
            volver_->setVisible(puedeVolver_);
    }
}

void PantallaCatalogo::_revisarAncho()
{
    const bool ancho = vigia_->ancho();
    // Rebuilds only when the wide or narrow state actually changes.
    if (ancho != ancho_) {
        ancho_ = ancho;
        build();
    }
}

void PantallaCatalogo::build()
{
    if (cuerpo_) {
        // The old body leaves the layout and is hidden at once but deleted later, since build may
        // run from a signal sent by a widget inside it.
        layout()->removeWidget(cuerpo_);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    // Every pointer into the old body is cleared; the layout built next sets only the ones it
    // uses, so the rest stay null.
    lista_ = nullptr;
    barra_ = nullptr;
    crear_ = nullptr;
    volver_ = nullptr;
    tabs_.clear();

    cuerpo_ = kit::conFondo(new QWidget, Qt::white);
    cuerpo_->setObjectName(ancho_ ? QStringLiteral("catalogoAncho") : QStringLiteral("catalogoAngosto"));
    auto* v = new QVBoxLayout(cuerpo_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (ancho_) {
        v->addWidget(_buildDesktopToolBar());
    } else {
        BarraTitulo::Aspecto a;
        barra_ = new BarraTitulo(config_.titulo, a);
        barra_->setObjectName(QStringLiteral("barraCatalogo"));
        barra_->setVolver(puedeVolver_);
        // Extra actions are added before the create button, so that button stays last.
        for (QWidget* w : _accionesExtra(false))
            barra_->agregarAccion(w);
        auto* crear = new kit::BotonGlifo(QStringLiteral("add"), 24, tema::color(tema::marca), config_.etiquetaCrear);
        crear->setObjectName(QStringLiteral("crearCatalogo"));
        crear->setLado(48);
        connect(crear, &QAbstractButton::clicked, this, [this] { _abrirNuevo(); });
        crear_ = crear;
        barra_->agregarAccion(crear);
        v->addWidget(barra_);

        auto* caja = kit::conFondo(new QWidget, tema::color(tema::gris100));
        caja->setObjectName(QStringLiteral("tabsCatalogo"));
        auto* h = new QHBoxLayout(caja);
        h->setContentsMargins(8, 6, 8, 6);
        h->setSpacing(4);
        h->addWidget(_buildTabItem(config_.tab0, 0), 1);
        h->addWidget(_buildTabItem(config_.tab1, 1), 1);
        v->addWidget(caja);
    }

    area_ = new QStackedWidget;
    area_->setObjectName(QStringLiteral("areaCatalogo"));
    area_->addWidget(kit::spinnerCentrado());
    area_->addWidget(_buildEmptyState());
    area_->addWidget(_buildGridContent(ancho_));
    v->addWidget(area_, 1);

    // Applies the current tab, the create button's visibility and the loading, empty or list page
    // to the new widgets, so a rebuild keeps the screen's state.
    _actualizarTabs();
    _actualizarCuerpo();
    layout()->addWidget(cuerpo_);
    cuerpo_->show();
    // Called last, once the new body is in the layout and shown.
    _disposicionCambiada();
}

QWidget* PantallaCatalogo::_buildDesktopToolBar()
{
    auto* barra = new Franja;
    barra->setObjectName(QStringLiteral("barraCatalogo"));
    barra->setFixedHeight(80);
    auto* h = new QHBoxLayout(barra);
    // The bottom margin of 1 keeps child widgets off the hairline that Franja paints.
    h->setContentsMargins(24, 0, 24, 1);
    h->setSpacing(16);
    auto* volver = new kit::BotonGlifo(QStringLiteral("arrow_back"), 24, tema::color(tema::textoPrincipal),
                                       QStringLiteral("Volver"));
    volver->setObjectName(QStringLiteral("botonVolver"));
    volver->setLado(40);
    volver->setVisible(puedeVolver_);
    // Back pops the route that contains this screen.
    connect(volver, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    volver_ = volver;
    h->addWidget(volver);
    auto* titulo = etiqueta(config_.titulo, AppTheme::appBarTitle.fuente(24), AppTheme::appBarTitle.color());
    titulo->setObjectName(QStringLiteral("tituloCatalogo"));
    h->addWidget(titulo);
    h->addSpacing(8);
    h->addWidget(_buildDesktopSwitch());
    h->addStretch(1);
    for (QWidget* w : _accionesExtra(true))
        h->addWidget(w);
    auto* crear = new kit::Boton(config_.etiquetaCrear, config_.iconoCrear, kit::Boton::Tipo::Relleno);
    crear->setObjectName(QStringLiteral("crearCatalogo"));
    crear->setAlto(40);
    connect(crear, &QAbstractButton::clicked, this, [this] { _abrirNuevo(); });
    crear_ = crear;
    h->addWidget(crear);
    return barra;
}

QWidget* PantallaCatalogo::_buildDesktopSwitch()
{
    auto* caja = new kit::Tile;
    caja->setObjectName(QStringLiteral("tabsCatalogo"));
    caja->setAspecto(tema::color(kFondoSwitch), Qt::transparent, 10);
    caja->setFixedSize(kAnchoSwitch, 38);
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(3, 3, 3, 3);
    h->setSpacing(2);
    h->addWidget(_buildTabItem(config_.tab0, 0), 1);
    h->addWidget(_buildTabItem(config_.tab1, 1), 1);
    return caja;
}

QWidget* PantallaCatalogo::_buildTabItem(const QString& titulo, int indice)
{
    // The tab starts active when it matches tabIndex_ at build time; later changes go through
    // _actualizarTabs.
    auto* tab = new SegmentoTab(titulo, indice == tabIndex_, nullptr, coloresTab());
    tab->setObjectName(QStringLiteral("tabCatalogo%1").arg(indice));
    tab->setMinimumWidth(0);
    // An ignored horizontal policy with a minimum width of 0 lets the two tabs split the width by
    // their stretch, whatever their titles.
    tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(tab, &QAbstractButton::clicked, this, [this, indice] { cambiarTab(indice); });
    // Both layouts add tab 0 before tab 1, so a tab's position in tabs_ is its index.
    tabs_.append(tab);
    return tab;
}

QWidget* PantallaCatalogo::_buildEmptyState()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("vacioCatalogo"));
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    auto* icono = new kit::Glifo(config_.iconoVacio, 64, tema::color(kIconoVacio));
    v->addWidget(icono, 0, Qt::AlignHCenter);
    v->addSpacing(12);
    auto* texto = etiqueta(config_.textoVacio, tema::fuente(15), tema::color(kTextoVacio));
    texto->setObjectName(QStringLiteral("textoVacio"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    v->addWidget(texto);
    v->addStretch(1);
    return w;
}

void PantallaCatalogo::_actualizarTabs()
{
    for (int i = 0; i < tabs_.size(); ++i)
        tabs_[i]->setActual(i == tabIndex_);
    // Records are created on the active tab only.
    if (crear_)
        crear_->setVisible(tabIndex_ == 0);
}

QCoro::Task<void> PantallaCatalogo::_abrirNuevo()
{
    // abriendo_ stops a second click from opening another form while one is still open.
    if (tabIndex_ != 0 || abriendo_)
        co_return;
    // The QPointer tells whether the screen still exists after the await.
    QPointer self(this);
    abriendo_ = true;
    try {
        OpcionesFormulario op;
        op.dialogo.anchoDialogo = config_.anchoDialogo;
        op.dialogo.fondoTransparente = true;
        auto tarea = abrirFormulario(this, _crearFormulario(), kUmbral, op);
        const ResultadoRuta r = co_await std::move(tarea);
        // If the screen was deleted while the form was open, the coroutine returns without
        // touching any member.
        if (!self)
            co_return;
        abriendo_ = false;
        // Only a registration reloads, keeping the tab.
        if (r && r->typeId() == QMetaType::Bool && r->toBool())
            _cargar();
    } catch (const std::exception& e) {
        // The error path also clears the flag while the screen exists, so the button works again.
        if (self)
            abriendo_ = false;
        net::consola(QStringLiteral("Error abriendo el formulario: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace ui
