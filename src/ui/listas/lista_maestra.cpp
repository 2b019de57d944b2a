/*
 * Builds a searchable list widget around the caller's model. ListaMaestra owns a header (search
 * field plus optional header and tab widgets), a Filtro proxy over the model, a Vista list view
 * painted by a Delegado, and a spinner, both in a stacked layout. The Config supplies the painter,
 * row heights, margins, the filter predicate, the menu and the id role. Clicks, keys and assistive
 * presses all reach _activar, which emits activada with the source row. Loads go through
 * empezarCarga's generation number and llenar, which keeps the scroll position. The selection is
 * an id string compared under rolId.
 */
#include "ui/listas/lista_maestra.h"

#include "ui/acceso/filas_accesibles.h"
#include "ui/acceso/foco.h"
#include "ui/botones/glifo.h"
#include "ui/listas/accion_fila.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/texto_recortado.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace ui {

using namespace ui::kit;

// ---- Filtro: the search as a proxy; the predicate sees source rows and the lower-cased text.

class ListaMaestra::Filtro : public QSortFilterProxyModel {
public:
    // Holds the list's Config by reference, so it always reads the list's own configuration.
    Filtro(const Config& c, QObject* parent) : QSortFilterProxyModel(parent), config_(c) {}
    void setTexto(const QString& minusculas)
    {
        // Re-filtering happens only when the text really changes.
        if (minusculas == texto_)
            return;
        texto_ = minusculas;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override
    {
        // An empty text or no predicate shows every row.
        if (texto_.isEmpty() || !config_.filtro)
            return true;
        // The predicate gets the source row's column-0 index under the given parent.
        return config_.filtro(sourceModel()->index(fila, 0, padre), texto_);
    }

private:
    const Config& config_;
    QString texto_;
};

// ---- Vista: a flat list; Enter and Space activate the current row like a click, the menu key and
// Shift+F10 open its menu.

class ListaMaestra::Vista : public QListView {
public:
    explicit Vista(ListaMaestra* lista) : QListView(lista), lista_(lista)
    {
        // Assistive press and toggle both tap the row; the toggle is offered only while an
        // AccionFila is attached and reports the row as active.
        new FilasAccesibles(
            this,
            {
                .pulsar = [lista](const QModelIndex& i) { lista->_tocar(i); },
                .alternar = [lista](const QModelIndex& i) { lista->_tocar(i); },
                .puedeAlternar = [lista](const QModelIndex& i) { return lista->accion_ && lista->accion_->activa(i); },
                .menu =
                    [lista](const QModelIndex& i) {
                        // The view takes focus first only if its policy accepts click focus.
                        if (lista->vista_->focusPolicy() & Qt::ClickFocus)
                            lista->vista_->setFocus(Qt::OtherFocusReason);
                        lista->_menuEnFila(i);
                    },
                .conMenu = [lista](const QModelIndex& i) { return lista->_conMenu(i); },
                .seleccionada = [lista](const QModelIndex& i) { return lista->_esSeleccion(i); },
            });
        setFrameShape(QFrame::NoFrame);
        setUniformItemSizes(true);
        // The view's own selection stays empty: the selected row is drawn from seleccion_, and the
        // current index serves only the keyboard.
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tracking and WA_Hover give the delegate the State_MouseOver state for hover layers.
        setMouseTracking(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        verticalScrollBar()->setSingleStep(24);
    }
    // Runs the pending layout now, so the scroll range is correct before llenar restores the
    // position.
    void disponer() { executeDelayedItemsLayout(); }
    void setMargenes(const QMargins& m) { setViewportMargins(m); }
    QModelIndex pulsada() const { return pulsada_; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Cleared on every key, so only a menu opened by the latest key suppresses the follow-up
        // context-menu event.
        menuPorTecla_ = false;
        // The menu key without modifiers, or Shift+F10.
        const bool teclaMenu = (e->key() == Qt::Key_Menu && e->modifiers() == Qt::NoModifier) ||
                               (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
        if (teclaMenu && lista_->config_.menu) {
            menuPorTecla_ = lista_->_menuEnFila(currentIndex());
            e->accept();
            return;
        }
        // Keyboard activation passes no click flag, so an attached AccionFila skips its zone
        // check.
        if (kit::esTeclaPulsar(e) && currentIndex().isValid()) {
            lista_->_activar(currentIndex());
            e->accept();
            return;
        }
        QListView::keyPressEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (!lista_->config_.menu) {
            QListView::contextMenuEvent(e);
            return;
        }
        // A secondary press has opened it already; where the platform follows the menu key (or
        // Shift+F10) with its own event, the key has.
        if (e->reason() == QContextMenuEvent::Keyboard && !std::exchange(menuPorTecla_, false))
            lista_->_menuEnFila(currentIndex());
        e->accept();
    }
    bool menuConRaton(QMouseEvent* e)
    {
        menuPorTecla_ = false;
        if (e->button() != Qt::RightButton || !lista_->config_.menu)
            return false;
        // The menu opens on press or double-click at the row under the pointer; the release is
        // only swallowed. An empty spot gives an invalid index, and _conMenu then opens nothing.
        if (e->type() != QEvent::MouseButtonRelease)
            lista_->_abrirMenu(indexAt(e->position().toPoint()), e->globalPosition().toPoint(), false);
        e->accept();
        return true;
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!menuConRaton(e))
            QListView::mouseDoubleClickEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The row menu under the pointer: the current row and the selection stay.
        if (menuConRaton(e))
            return;
        QListView::mousePressEvent(e);
        // Recorded after the base handling, for the delegate's pressed state; cleared on release.
        pulsada_ = indexAt(e->position().toPoint());
        viewport()->update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (menuConRaton(e))
            return;
        QListView::mouseReleaseEvent(e);
        pulsada_ = QPersistentModelIndex();
        viewport()->update();
    }
    void focusInEvent(QFocusEvent* e) override
    {
        // The keyboard starts on the selected row, else on the first.
        if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
            selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
        QListView::focusInEvent(e);
    }

private:
    ListaMaestra* lista_;
    QPersistentModelIndex pulsada_;
    bool menuPorTecla_ = false; // the last key opened a menu
};

// ---- Delegado: the configuration's painter and the focus mark.

class ListaMaestra::Delegado : public QAbstractItemDelegate {
public:
    explicit Delegado(ListaMaestra* lista) : QAbstractItemDelegate(lista), lista_(lista) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const Config& c = lista_->config_;
        // The card is the row rect minus the configured margins, which may depend on ancho_.
        const QRect tarjeta = o.rect.marginsRemoved(c.margenFila ? c.margenFila(lista_->ancho_) : QMargins());
        EstadoFila e;
        e.seleccionada = lista_->_esSeleccion(i);
        // The focus mark needs the view's focus state and conMarca, so a mouse click alone does
        // not draw it.
        e.actual = (o.state & QStyle::State_HasFocus) && conMarca(lista_->vista_);
        e.encima = (o.state & QStyle::State_MouseOver) != 0;
        e.pulsada = lista_->vista_->pulsada() == i;
        p->save();
        // The painter is clipped to its row; the focus ring is drawn after restore, so it is not
        // clipped.
        p->setClipRect(o.rect);
        if (c.pintar)
            c.pintar(*p, tarjeta, i, e);
        p->restore();
        if (e.actual)
            pintarFoco(*p, QRectF(tarjeta), c.radioFila, c.colorFoco.isValid() ? c.colorFoco : marca(0.5));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override
    {
        // Width 1: rows take the viewport's width and never scroll sideways.
        const Config& c = lista_->config_;
        if (c.altoDe)
            return {1, c.altoDe(i, lista_->vista_->viewport()->width(), lista_->ancho_)};
        return {1, c.altoFila ? c.altoFila(lista_->ancho_) : 40};
    }

private:
    ListaMaestra* lista_;
};

// ---- ListaMaestra

ListaMaestra::ListaMaestra(Config config, QAbstractItemModel* modelo, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), fuente_(modelo)
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    cabecera_ = new QWidget(this);
    cabecera_->setObjectName(QStringLiteral("cabeceraLista"));
    capasCabecera_ = new QVBoxLayout(cabecera_);
    capasCabecera_->setContentsMargins(20, 22, 20, 12);
    capasCabecera_->setSpacing(12);

    if (config_.conBusqueda) {
        auto* caja = new Tile(cabecera_);
        caja->setAspecto(tema::color(tema::rellenoBusqueda), Qt::transparent, 10);
        caja->setFixedHeight(36);
        auto* lb = new QHBoxLayout(caja);
        lb->setContentsMargins(10, 0, 10, 0);
        lb->setSpacing(6);
        lb->addWidget(new Glifo(QStringLiteral("search"), 16, gris(), caja), 0, Qt::AlignVCenter);
        campo_ = new QLineEdit(caja);
        campo_->setObjectName(config_.nombreBusqueda);
        campo_->setPlaceholderText(config_.pistaBusqueda);
        campo_->setAccessibleName(config_.pistaBusqueda);
        campo_->setFrame(false);
        campo_->setFont(fuente(13));
        {
            QPalette p = campo_->palette();
            p.setColor(QPalette::Base, Qt::transparent);
            p.setColor(QPalette::Text, casiNegro());
            p.setColor(QPalette::PlaceholderText, gris());
            campo_->setPalette(p);
        }
        connect(campo_, &QLineEdit::textChanged, this, &ListaMaestra::filtrar);
        lb->addWidget(campo_, 1);
        // Beside the caret, the box shows the keyboard's ring.
        kit::marcarFoco(caja, 10, campo_);
        capasCabecera_->addWidget(caja);
    } else {
        // The header stays hidden without search until setEncabezado or setPestanas adds a widget.
        cabecera_->hide();
    }
    raiz->addWidget(cabecera_);

    proxy_ = new Filtro(config_, this);
    proxy_->setSourceModel(fuente_);

    auto* area = new QWidget(this);
    pila_ = new QStackedLayout(area);
    vista_ = new Vista(this);
    vista_->setObjectName(config_.nombreLista);
    vista_->setAccessibleName(config_.titulo);
    vista_->setItemDelegate(new Delegado(this));
    vista_->setModel(proxy_);
    if (config_.altoDe) {
        // Heights follow the width: the rows are measured again on every resize, in batches, so
        // that a long list shows its first screen while the rest is measured.
        vista_->setUniformItemSizes(false);
        vista_->setResizeMode(QListView::Adjust);
        vista_->setLayoutMode(QListView::Batched);
        vista_->setBatchSize(50);
        // A reload's scroll position lies past the first batch: it is reached once measured,
        // unless the user scrolls first.
        QScrollBar* barra = vista_->verticalScrollBar();
        // While batches are measured the range grows: with 3000 pending and a maximum of 1200, the
        // bar is set to its 1200 maximum and the target kept; once the maximum reaches 3500 it is
        // set to 3000 and cleared.
        connect(barra, &QScrollBar::rangeChanged, this, [this, barra](int, int maximo) {
            if (posicionPendiente_ < 0)
                return;
            barra->setValue(posicionPendiente_);
            if (maximo >= posicionPendiente_)
                posicionPendiente_ = -1;
        });
        // Any scroll action by the user drops the pending position.
        connect(barra, &QScrollBar::actionTriggered, this, [this] { posicionPendiente_ = -1; });
    }
    if (config_.margenLista)
        vista_->setMargenes(config_.margenLista(ancho_));
    cargandoW_ = spinnerCentrado(area);
    pila_->addWidget(vista_);
    pila_->addWidget(cargandoW_);
    pila_->setCurrentWidget(vista_);
    raiz->addWidget(area, 1);

    // Only mouse clicks pass clic = true.
    connect(vista_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { _activar(i, true); });
}

ListaMaestra::~ListaMaestra() = default;

ListaMaestra::Config ListaMaestra::buscador(const QString& nombreLista, const QString& titulo, int rolOtro, int alto,
                                            Pintor pintar)
{
    // The focus ring uses the row inset by 2 px, while the painter gets that inset added back, so
    // it fills the whole row.
    static constexpr QMargins kMargen(2, 2, 2, 2);
    Config c;
    c.conBusqueda = false;
    c.nombreLista = nombreLista;
    c.titulo = titulo;
    c.altoFila = [alto](bool) { return alto; };
    c.margenFila = [](bool) { return kMargen; };
    c.radioFila = 8;
    c.colorFoco = marca();
    // Matches a substring of the display text or of the rolOtro text, both lower-cased; the search
    // text already is.
    c.filtro = [rolOtro](const QModelIndex& fila, const QString& minusculas) {
        return fila.data(Qt::DisplayRole).toString().toLower().contains(minusculas) ||
               fila.data(rolOtro).toString().toLower().contains(minusculas);
    };
    c.pintar = [pintar = std::move(pintar)](QPainter& p, const QRect& tarjeta, const QModelIndex& i,
                                            const EstadoFila& e) { pintar(p, tarjeta.marginsAdded(kMargen), i, e); };
    return c;
}

QListView* ListaMaestra::vista() const { return vista_; }
QSortFilterProxyModel* ListaMaestra::proxy() const { return proxy_; }

void ListaMaestra::setEncabezado(QWidget* w)
{
    // The previous header widget is deleted; a new one goes first in the header and shows it.
    delete encabezado_;
    encabezado_ = w;
    if (w) {
        capasCabecera_->insertWidget(0, w);
        cabecera_->show();
    }
}

void ListaMaestra::setPestanas(QWidget* w)
{
    // Tabs go last in the header, after the search box.
    delete pestanas_;
    pestanas_ = w;
    if (w) {
        capasCabecera_->addWidget(w);
        cabecera_->show();
    }
}

void ListaMaestra::setMargenCabecera(const QMargins& m) { capasCabecera_->setContentsMargins(m); }

void ListaMaestra::setAncho(bool ancho)
{
    if (ancho == ancho_)
        return;
    ancho_ = ancho;
    if (config_.margenLista)
        vista_->setMargenes(config_.margenLista(ancho_));
    // The row height changed: the view measures its rows again.
    vista_->reset();
    _marcarSeleccion();
}

int ListaMaestra::empezarCarga(bool mostrarCargando)
{
    if (mostrarCargando) {
        // The spinner shows only when asked; each call raises the generation, so if loads 5 and 6
        // have started, llenar(5) is refused.
        cargando_ = true;
        pila_->setCurrentWidget(cargandoW_);
    }
    return ++generacion_;
}

bool ListaMaestra::llenar(int generacion, const std::function<void()>& cambiar)
{
    if (!vigente(generacion))
        return false;
    // Read before cambiar, which may shrink the range and clamp the bar.
    const int posicion = vista_->verticalScrollBar()->value();
    cambiar();
    cargando_ = false;
    pila_->setCurrentWidget(vista_);
    vista_->disponer();
    QScrollBar* barra = vista_->verticalScrollBar();
    barra->setValue(posicion);
    // The position stays pending only with variable heights and when it lies past what the first
    // batch measured.
    posicionPendiente_ = config_.altoDe && posicion > barra->maximum() ? posicion : -1;
    _marcarSeleccion();
    return true;
}

void ListaMaestra::limpiarBusqueda()
{
    if (campo_) {
        // Blocking textChanged keeps filtrar from running; the proxy is cleared directly instead.
        const QSignalBlocker bloqueo(campo_);
        campo_->clear();
    }
    proxy_->setTexto(QString());
}

void ListaMaestra::filtrar(const QString& texto)
{
    // Lower-cased as typed; blanks count.
    proxy_->setTexto(texto.toLower());
}

void ListaMaestra::setSeleccion(const QString& id)
{
    // The same id causes no repaint.
    if (id == seleccion_)
        return;
    seleccion_ = id;
    _marcarSeleccion();
    // The selection is painted by the delegate, so the viewport must repaint.
    vista_->viewport()->update();
}

void ListaMaestra::_activar(const QModelIndex& filaProxy, bool clic)
{
    if (!filaProxy.isValid())
        return;
    // The current row moves while the view's selection stays empty.
    vista_->selectionModel()->setCurrentIndex(filaProxy, QItemSelectionModel::NoUpdate);
    // AccionFila::_activada reads porClic_ during the emission; it is restored afterwards unless a
    // slot destroyed the list.
    const bool antes = std::exchange(porClic_, clic);
    QPointer self(this);
    emit activada(proxy_->mapToSource(filaProxy));
    if (self)
        porClic_ = antes;
}

void ListaMaestra::_tocar(const QModelIndex& filaProxy)
{
    // The view takes focus before activation when it accepts click focus.
    if (vista_->focusPolicy() & Qt::ClickFocus)
        vista_->setFocus(Qt::OtherFocusReason);
    _activar(filaProxy);
}

bool ListaMaestra::_conMenu(const QModelIndex& filaProxy) const
{
    // Without a conMenu predicate, every valid row has a menu whenever a menu is configured.
    return config_.menu && filaProxy.isValid() && (!config_.conMenu || config_.conMenu(proxy_->mapToSource(filaProxy)));
}

void ListaMaestra::_abrirMenu(const QModelIndex& filaProxy, const QPoint& global, bool porTeclado)
{
    if (_conMenu(filaProxy))
        config_.menu(proxy_->mapToSource(filaProxy), global, porTeclado);
}

bool ListaMaestra::_menuEnFila(const QModelIndex& filaProxy)
{
    if (!_conMenu(filaProxy))
        return false;
    // Scrolled into view first, so the menu anchors at the centre of a visible row.
    vista_->scrollTo(filaProxy);
    _abrirMenu(filaProxy, vista_->viewport()->mapToGlobal(vista_->visualRect(filaProxy).center()), true);
    return true;
}

bool ListaMaestra::_esSeleccion(const QModelIndex& fila) const
{
    // An empty selection matches no row, even rows whose id is empty.
    return !seleccion_.isEmpty() && fila.data(config_.rolId).toString() == seleccion_;
}

void ListaMaestra::_marcarSeleccion()
{
    // The keyboard's current row follows the selection when there is one in the list.
    if (seleccion_.isEmpty())
        return;
    const QModelIndex actual = vista_->currentIndex();
    if (actual.isValid() && actual.data(config_.rolId).toString() == seleccion_)
        return;
    const int n = proxy_->rowCount();
    // A linear scan of the proxy rows; if the selected row is filtered out, the current row stays.
    for (int r = 0; r < n; ++r) {
        const QModelIndex i = proxy_->index(r, 0);
        if (i.data(config_.rolId).toString() == seleccion_) {
            vista_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

} // namespace ui
