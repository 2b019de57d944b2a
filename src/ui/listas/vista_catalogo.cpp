/*
 * Shows a catalogue list page whose whole body is rebuilt when the width crosses kUmbral, as
 * reported by VigiaAncho. The wide body is a bar with back, title, a tab switch, actions and a
 * create button; the narrow body is a BarraTitulo with a row of tabs under it. Below the bar, a
 * QStackedWidget shows a spinner, an empty state or the list, chosen from cargando_ and the
 * model's row count. Loads are matched by a generation counter: empezarCarga increments it and
 * llenar applies only the latest. tab_ and puedeVolver_ outlive rebuilds and are pushed into each
 * new set of widgets.
 */
#include "ui/listas/vista_catalogo.h"

#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/campos/segmento_tab.h"
#include "ui/listas/lista_maestra.h"
#include "ui/superficies/barra_titulo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/app_theme.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/tema/pintura.h"
#include "ui/textos/etiquetas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr QRgb kFondoSwitch = tema::fondoInterruptor;
constexpr QRgb kTabInactivo = tema::gris600;
constexpr QRgb kIconoVacio = tema::gris100;
constexpr QRgb kTextoVacio = tema::gris500;
constexpr QRgb kBordeCirculo = tema::divisor;
constexpr int kAnchoSwitch = 200;
// The focus mark sits this far inside the row.
constexpr int kMargenFoco = 3;

SegmentoTab::Colores coloresTab()
{
    SegmentoTab::Colores c = SegmentoTab::coloresPorDefecto();
    c.fondoActual = Qt::white;
    c.textoActual = tema::color(tema::tituloBarra);
    c.texto = tema::color(kTabInactivo);
    return c;
}

} // namespace

VistaCatalogo::VistaCatalogo(const MaestroDetalle::Config& textos, Aspecto aspecto, QAbstractItemModel* modelo,
                             QWidget* parent)
    : VistaListado(parent), titulo_(textos.tituloAncho), etiquetaCrear_(textos.textoAgregar),
      iconoVacio_(textos.iconoVacio), textoVacio_(textos.textoVacio), textosTabs_(textos.tabs),
      aspecto_(std::move(aspecto)), modelo_(modelo)
{
    setObjectName(QStringLiteral("catalogo") + textos.nombre);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    vigia_ = new kit::VigiaAncho(this, kUmbral, [this] { _revisarAncho(); });
    // Read before _construir so the first build uses the current layout.
    ancho_ = vigia_->ancho();
    _construir();
}

VistaCatalogo::~VistaCatalogo() = default;

void VistaCatalogo::setTab(int indice)
{
    // Repeats and out-of-range indices are ignored, so tabCambiada fires only on a real change.
    if (indice == tab_ || indice < 0 || indice >= textosTabs_.size())
        return;
    tab_ = indice;
    _actualizarTabs();
    emit tabCambiada(tab_);
}

// Returns the new generation for the caller to pass to llenar. Example: two calls return 1 and 2,
// then llenar(1, …) returns false and changes nothing.
int VistaCatalogo::empezarCarga(bool)
{
    if (aspecto_.alCargar)
        aspecto_.alCargar();
    cargando_ = true;
    _actualizarCuerpo();
    return ++generacion_;
}

bool VistaCatalogo::llenar(int generacion, const std::function<void()>& cambiar)
{
    if (generacion != generacion_)
        return false;
    // cargando_ is cleared first so that _actualizarCuerpo picks the empty or list page from the
    // changed model.
    cargando_ = false;
    cambiar();
    if (aspecto_.alMostrar)
        aspecto_.alMostrar();
    _actualizarCuerpo();
    return true;
}

void VistaCatalogo::reemplazar(const std::function<void()>& cambiar)
{
    // While a load is pending, the change is dropped, not queued.
    if (cargando_)
        return;
    cambiar();
    if (aspecto_.alMostrar)
        aspecto_.alMostrar();
    _actualizarCuerpo();
}

void VistaCatalogo::_crear()
{
    // Records are created on the first tab only.
    if (tab_ == 0)
        emit agregar();
}

// ---- The plain list: one painted row per record (tile and name), thin dividers after the tiles,
// a hover highlight and a pressed tint; a tap does nothing else.

QWidget* VistaCatalogo::_lista()
{
    // A custom area, when given, replaces the whole default list and receives the layout flag.
    if (aspecto_.area)
        return aspecto_.area(ancho_);
    ListaMaestra::Config c;
    c.conBusqueda = false;
    c.nombreLista = QStringLiteral("listaCatalogo");
    c.altoFila = [](bool ancho) { return ancho ? 60 : 68; };
    // The row is the card; the focus mark goes inside it.
    c.margenFila = [](bool) { return QMargins(kMargenFoco, kMargenFoco, kMargenFoco, kMargenFoco); };
    c.radioFila = 8;
    c.colorFoco = kit::marca();
    c.pintar = [this](QPainter& p, const QRect& tarjeta, const QModelIndex& i, const ListaMaestra::EstadoFila& e) {
        // Adds the focus margins back so the hover and pressed tints fill the full row; pressed
        // wins over hover.
        const QRect fila = tarjeta.marginsAdded(QMargins(kMargenFoco, kMargenFoco, kMargenFoco, kMargenFoco));
        if (e.pulsada)
            p.fillRect(fila, QColor(0, 0, 0, 20));
        else if (e.encima)
            p.fillRect(fila, QColor(0, 0, 0, 10));
        // Every row but the last gets a divider.
        _pintarFila(p, fila, i.data(Qt::DisplayRole).toString(), i.row() < i.model()->rowCount() - 1);
    };
    auto* lista = new ListaMaestra(std::move(c), modelo_);
    lista->setAncho(ancho_);
    QListView* vista = lista->vista();
    vista->setAccessibleName(titulo_);
    // A tap selects nothing and opens nothing: no hand; the wheel moves a row at a step, as a
    // plain view does.
    vista->unsetCursor();
    // Matches altoFila so one wheel step moves exactly one row.
    vista->verticalScrollBar()->setSingleStep(ancho_ ? 60 : 68);
    return lista;
}

void VistaCatalogo::_pintarFila(QPainter& p, const QRect& r, const QString& texto, bool divisor) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const int lado = ancho_ ? 36 : 40;
    const int margen = ancho_ ? 24 : 16;
    // The tile is centred vertically: a 60 row with a 36 tile puts it 12 below the row top.
    const QRectF tile(r.left() + margen, r.top() + (r.height() - lado) / 2.0, lado, lado);
    if (aspecto_.colorCirculo) {
        p.setPen(QPen(tema::color(kBordeCirculo), 1));
        p.setBrush(aspecto_.colorCirculo(texto));
        p.drawEllipse(tile.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        kit::pintarTile(p, tile, 8, tema::color(aspecto_.colorFila, 0.08), Qt::transparent, false);
        pintarGlifo(p, tile, aspecto_.iconoFila, tema::color(aspecto_.colorFila), ancho_ ? 20 : 22);
    }
    const int x = static_cast<int>(tile.right()) + 16;
    // The text box starts 16 after the tile and stops margen short of the right edge; the divider
    // starts at the same x, so it runs under the text, not the tile.
    const QRect caja(x, r.top(), r.right() - x - margen, r.height());
    const QFont f = tema::fuente(aspecto_.pixelesNombre, aspecto_.pesoNombre);
    p.setFont(f);
    p.setPen(tema::color(tema::textoPrincipal));
    p.drawText(caja, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(f).elidedText(texto, Qt::ElideRight, caja.width()));
    if (divisor)
        p.fillRect(QRect(x, r.bottom(), r.right() - x + 1, 1), tema::color(tema::gris200));
}

void VistaCatalogo::_actualizarCuerpo()
{
    if (area_)
        area_->setCurrentIndex(cargando_ ? 0 : modelo_->rowCount() == 0 ? 1 : 2);
}
void VistaCatalogo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Pushed as a page of its own (not in the hub's pane): a back control in both layouts, also
    // after the window widens.
    if (!volverLeido_) {
        volverLeido_ = true;
        // Checked once, on the first show; the result stays in puedeVolver_ so later rebuilds
        // apply it to whichever back control their layout has.
        puedeVolver_ = abiertaComoPagina(parentWidget() ? parentWidget() : this);
        if (barra_)
            barra_->setVolver(puedeVolver_);
        if (volver_)
            volver_->setVisible(puedeVolver_);
    }
}

void VistaCatalogo::_revisarAncho()
{
    const bool ancho = vigia_->ancho();
    // The body is rebuilt only when the layout flag flips, not on every resize.
    if (ancho != ancho_) {
        ancho_ = ancho;
        _construir();
    }
}

void VistaCatalogo::_construir()
{
    if (cuerpo_) {
        // The old body leaves the layout and hides at once; deleteLater defers its deletion to the
        // event loop.
        layout()->removeWidget(cuerpo_);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    // These pointers pointed into the old body. Each branch refills its own: narrow sets barra_
    // and crear_, wide sets volver_ and crear_, and _pestana refills tabs_.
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
        v->addWidget(_barraAncha());
    } else {
        BarraTitulo::Aspecto a;
        barra_ = new BarraTitulo(titulo_, a);
        barra_->setObjectName(QStringLiteral("barraCatalogo"));
        barra_->setVolver(puedeVolver_);
        if (aspecto_.acciones)
            for (QWidget* w : aspecto_.acciones(false))
                barra_->agregarAccion(w);
        auto* crear = new kit::BotonGlifo(QStringLiteral("add"), 24, tema::color(tema::marca), etiquetaCrear_);
        crear->setObjectName(QStringLiteral("crearCatalogo"));
        crear->setLado(48);
        connect(crear, &QAbstractButton::clicked, this, &VistaCatalogo::_crear);
        crear_ = crear;
        barra_->agregarAccion(crear);
        v->addWidget(barra_);

        auto* caja = kit::conFondo(new QWidget, tema::color(tema::gris100));
        caja->setObjectName(QStringLiteral("tabsCatalogo"));
        auto* h = new QHBoxLayout(caja);
        h->setContentsMargins(8, 6, 8, 6);
        h->setSpacing(4);
        for (int i = 0; i < textosTabs_.size(); ++i)
            h->addWidget(_pestana(i), 1);
        v->addWidget(caja);
    }

    area_ = new QStackedWidget;
    area_->setObjectName(QStringLiteral("areaCatalogo"));
    // Added in this order because _actualizarCuerpo selects pages by these indices.
    area_->addWidget(kit::spinnerCentrado());
    area_->addWidget(_vacio());
    area_->addWidget(_lista());
    v->addWidget(area_, 1);

    // Reapplies the kept tab and load state to the new widgets.
    _actualizarTabs();
    _actualizarCuerpo();
    layout()->addWidget(cuerpo_);
    cuerpo_->show();
}

QWidget* VistaCatalogo::_barraAncha()
{
    // White with a hairline under it.
    auto* barra = new kit::Franja(Qt::BottomEdge, tema::color(tema::gris200));
    barra->setObjectName(QStringLiteral("barraCatalogo"));
    barra->setFixedHeight(80);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(24, 0, 24, 1);
    h->setSpacing(16);
    auto* volver = new kit::BotonGlifo(QStringLiteral("arrow_back"), 24, tema::color(tema::textoPrincipal),
                                       QStringLiteral("Volver"));
    volver->setObjectName(QStringLiteral("botonVolver"));
    volver->setLado(40);
    volver->setVisible(puedeVolver_);
    // Back goes through Navigator::pop.
    connect(volver, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    volver_ = volver;
    h->addWidget(volver);
    auto* titulo = etiqueta(titulo_, AppTheme::appBarTitle.fuente(24), AppTheme::appBarTitle.color());
    titulo->setObjectName(QStringLiteral("tituloCatalogo"));
    h->addWidget(titulo);
    h->addSpacing(8);
    h->addWidget(_interruptor());
    h->addStretch(1);
    if (aspecto_.acciones)
        for (QWidget* w : aspecto_.acciones(true))
            h->addWidget(w);
    auto* crear = new kit::Boton(etiquetaCrear_, aspecto_.iconoCrear, kit::Boton::Tipo::Relleno);
    crear->setObjectName(QStringLiteral("crearCatalogo"));
    crear->setAlto(40);
    connect(crear, &QAbstractButton::clicked, this, &VistaCatalogo::_crear);
    crear_ = crear;
    h->addWidget(crear);
    return barra;
}

QWidget* VistaCatalogo::_interruptor()
{
    auto* caja = new kit::Tile;
    caja->setObjectName(QStringLiteral("tabsCatalogo"));
    caja->setAspecto(tema::color(kFondoSwitch), Qt::transparent, 10);
    // Fixed at 200 × 38. With margins of 3 and spacing of 2, two tabs get (200 − 6 − 2) / 2 = 96
    // each.
    caja->setFixedSize(kAnchoSwitch, 38);
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(3, 3, 3, 3);
    h->setSpacing(2);
    for (int i = 0; i < textosTabs_.size(); ++i)
        h->addWidget(_pestana(i), 1);
    return caja;
}

QWidget* VistaCatalogo::_pestana(int indice)
{
    // The current tab_ is marked active at creation, so a rebuild keeps the selection.
    auto* tab = new SegmentoTab(textosTabs_.at(indice), indice == tab_, nullptr, coloresTab());
    tab->setObjectName(QStringLiteral("tabCatalogo%1").arg(indice));
    tab->setMinimumWidth(0);
    // The ignored horizontal policy lets the equal stretch split the width regardless of label
    // length.
    tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The click goes through setTab, which ignores a click on the tab already active.
    connect(tab, &QAbstractButton::clicked, this, [this, indice] { setTab(indice); });
    tabs_.append(tab);
    return tab;
}

QWidget* VistaCatalogo::_vacio()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("vacioCatalogo"));
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    auto* icono = new kit::Glifo(iconoVacio_, 64, tema::color(kIconoVacio));
    v->addWidget(icono, 0, Qt::AlignHCenter);
    v->addSpacing(12);
    auto* texto = etiqueta(textoVacio_, tema::fuente(15), tema::color(kTextoVacio));
    texto->setObjectName(QStringLiteral("textoVacio"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    v->addWidget(texto);
    v->addStretch(1);
    return w;
}

void VistaCatalogo::_actualizarTabs()
{
    for (int i = 0; i < tabs_.size(); ++i)
        tabs_[i]->setActual(i == tab_);
    // Records are created on the active tab only.
    if (crear_)
        crear_->setVisible(tab_ == 0);
}

} // namespace ui
