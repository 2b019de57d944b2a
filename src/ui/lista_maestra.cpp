/*
 * Builds a list panel from a Config of callbacks: an optional search field in a header, a filter
 * proxy over the caller's model, and a flat list view whose rows the configuration paints through
 * a delegate, stacked with a loading spinner. Typed text reaches the proxy lower-cased, and the
 * configuration's filtro predicate decides which rows show. A click on a row, or Enter or Space,
 * emits activada with the source-model index. empezarCarga numbers each load and llenar applies a
 * change only for a number vigente accepts, keeping the scroll position. The selected id, read
 * through rolId, decides which row paints as selected and where the keyboard's current row goes.
 */
#include "ui/lista_maestra.h"

#include "ui/colores.h"
#include "ui/foco.h"
#include "ui/glifo.h"
#include "ui/texto_recortado.h"
#include "ui/tile.h"

#include <QAbstractItemDelegate>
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
    // config_ refers to the owning list's Config; the proxy is that list's child, so the reference
    // lives as long as the list.
    Filtro(const Config& c, QObject* parent) : QSortFilterProxyModel(parent), config_(c) {}
    void setTexto(const QString& minusculas)
    {
        // An unchanged text returns early, so the rows are not filtered again.
        if (minusculas == texto_)
            return;
        texto_ = minusculas;
        // Makes the proxy run filterAcceptsRow again over every source row.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override
    {
        // With an empty search or no predicate, every row passes.
        if (texto_.isEmpty() || !config_.filtro)
            return true;
        // The predicate gets the row's column-0 index under padre and the already lower-cased
        // search text.
        return config_.filtro(sourceModel()->index(fila, 0, padre), texto_);
    }

private:
    const Config& config_;
    QString texto_;
};

// ---- Vista: a flat list; Enter and Space activate the current row like a click.

class ListaMaestra::Vista : public QListView {
public:
    explicit Vista(ListaMaestra* lista) : QListView(lista), lista_(lista)
    {
        setFrameShape(QFrame::NoFrame);
        setUniformItemSizes(true);
        // The view keeps no selection of its own: the delegate draws the selected row from the
        // list's id, and only the current index is used, for the keyboard.
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setMouseTracking(true);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        verticalScrollBar()->setSingleStep(24);
    }
    // Runs any pending item layout now, so the scroll bar's range is up to date before llenar
    // restores a position.
    void disponer() { executeDelayedItemsLayout(); }
    void setMargenes(const QMargins& m) { setViewportMargins(m); }
    QModelIndex pulsada() const { return pulsada_; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Only an unmodified key on a valid current row activates; any other combination goes
            // to QListView's own handling.
            if (currentIndex().isValid() && e->modifiers() == Qt::NoModifier) {
                lista_->_activar(currentIndex());
                e->accept();
                return;
            }
            break;
        default: break;
        }
        QListView::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        QListView::mousePressEvent(e);
        // Records the row under the press for the delegate's pressed look; on empty space indexAt
        // gives an invalid index, which matches no row.
        pulsada_ = indexAt(e->position().toPoint());
        viewport()->update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QListView::mouseReleaseEvent(e);
        // Releasing clears the pressed row and repaints, so the pressed look lasts only while the
        // button is held.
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
};

// ---- Delegado: the configuration's painter and the focus mark.

class ListaMaestra::Delegado : public QAbstractItemDelegate {
public:
    explicit Delegado(ListaMaestra* lista) : QAbstractItemDelegate(lista), lista_(lista) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const Config& c = lista_->config_;
        // The card is the row rectangle minus margenFila, which can differ between the wide and
        // narrow layouts.
        const QRect tarjeta = o.rect.marginsRemoved(c.margenFila ? c.margenFila(lista_->ancho_) : QMargins());
        EstadoFila e;
        // A row is selected when its rolId data equals the selected id; an empty id marks no row.
        e.seleccionada = !lista_->seleccion_.isEmpty() && i.data(c.rolId).toString() == lista_->seleccion_;
        e.actual = (o.state & QStyle::State_HasFocus) != 0;
        e.encima = (o.state & QStyle::State_MouseOver) != 0;
        e.pulsada = lista_->vista_->pulsada() == i;
        p->save();
        // The clip and save/restore keep the configuration's painting inside its row and stop its
        // painter state from reaching the focus ring.
        p->setClipRect(o.rect);
        if (c.pintar)
            c.pintar(*p, tarjeta, i, e);
        p->restore();
        // The focus ring is drawn after restore, around the card, in colorFoco or else the brand
        // colour at half opacity.
        if (e.actual)
            pintarFoco(*p, QRectF(tarjeta), c.radioFila, c.colorFoco.isValid() ? c.colorFoco : marca(0.5));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override
    {
        // Width 1: rows take the viewport's width and never scroll sideways.
        const Config& c = lista_->config_;
        // altoDe gets the row, the viewport's width and the wide flag; without it the height is
        // altoFila for the flag, else 40.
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

    // The search box is a tile holding a glyph and a frameless line edit; the edit's transparent
    // Base lets the tile's fill show through.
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
        connect(campo_, &QLineEdit::textChanged, this, &ListaMaestra::_filtrar);
        lb->addWidget(campo_, 1);
        capasCabecera_->addWidget(caja);
    } else {
        // With no search the header stays hidden until setEncabezado or setPestanas puts a widget
        // in it.
        cabecera_->hide();
    }
    raiz->addWidget(cabecera_);

    proxy_ = new Filtro(config_, this);
    proxy_->setSourceModel(fuente_);

    auto* area = new QWidget(this);
    pila_ = new QStackedLayout(area);
    vista_ = new Vista(this);
    vista_->setObjectName(config_.nombreLista);
    vista_->setItemDelegate(new Delegado(this));
    vista_->setModel(proxy_);
    // With uniform sizes the view measures one row only; a width-dependent height needs every row
    // measured, and Adjust lays them out again on resize.
    if (config_.altoDe) {
        // Heights follow the width: the rows are measured again on every resize.
        vista_->setUniformItemSizes(false);
        vista_->setResizeMode(QListView::Adjust);
    }
    if (config_.margenLista)
        vista_->setMargenes(config_.margenLista(ancho_));
    // The spinner and the view share a stacked layout: empezarCarga shows the spinner and llenar
    // brings the view back.
    cargandoW_ = spinnerCentrado(area);
    pila_->addWidget(vista_);
    pila_->addWidget(cargandoW_);
    pila_->setCurrentWidget(vista_);
    raiz->addWidget(area, 1);

    connect(vista_, &QAbstractItemView::clicked, this, &ListaMaestra::_activar);
}

ListaMaestra::~ListaMaestra() = default;

QListView* ListaMaestra::vista() const { return vista_; }
QSortFilterProxyModel* ListaMaestra::proxy() const { return proxy_; }

void ListaMaestra::setEncabezado(QWidget* w)
{
    // The previous widget is deleted before the new one takes its place; insertion at 0 puts it
    // above the search box.
    delete encabezado_;
    encabezado_ = w;
    if (w) {
        capasCabecera_->insertWidget(0, w);
        cabecera_->show();
    }
}

void ListaMaestra::setPestanas(QWidget* w)
{
    delete pestanas_;
    pestanas_ = w;
    if (w) {
        // Tabs go last in the header, below the search box.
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
    // Without mostrarCargando the old rows stay visible while the load runs; the number is raised
    // either way.
    if (mostrarCargando) {
        cargando_ = true;
        pila_->setCurrentWidget(cargandoW_);
    }
    return ++generacion_;
}

bool ListaMaestra::llenar(int generacion, const std::function<void()>& cambiar)
{
    if (!vigente(generacion))
        return false;
    // The position is read before cambiar and set again after disponer, because a model change can
    // move the scroll bar.
    const int posicion = vista_->verticalScrollBar()->value();
    cambiar();
    cargando_ = false;
    pila_->setCurrentWidget(vista_);
    vista_->disponer();
    vista_->verticalScrollBar()->setValue(posicion);
    _marcarSeleccion();
    return true;
}

void ListaMaestra::limpiarBusqueda()
{
    if (campo_) {
        // Blocking signals keeps clear from calling _filtrar, so the stored text and the proxy are
        // reset here directly.
        const QSignalBlocker bloqueo(campo_);
        campo_->clear();
    }
    busqueda_.clear();
    proxy_->setTexto(QString());
}

void ListaMaestra::_filtrar(const QString& texto)
{
    // busqueda_ keeps the text as typed: "  Ana" is stored as is and filters as "  ana", leading
    // blanks included.
    busqueda_ = texto;
    // Lower-cased as typed; blanks count.
    proxy_->setTexto(texto.toLower());
}

void ListaMaestra::setSeleccion(const QString& id)
{
    if (id == seleccion_)
        return;
    seleccion_ = id;
    _marcarSeleccion();
    // The delegate reads the selected id while painting, so a repaint is needed to show the
    // change.
    vista_->viewport()->update();
}

void ListaMaestra::_activar(const QModelIndex& filaProxy)
{
    if (!filaProxy.isValid())
        return;
    // Makes the row the keyboard's current one without selecting it; the signal carries the source
    // index, so listeners work with their own model.
    vista_->selectionModel()->setCurrentIndex(filaProxy, QItemSelectionModel::NoUpdate);
    emit activada(proxy_->mapToSource(filaProxy));
}

void ListaMaestra::_marcarSeleccion()
{
    // The keyboard's current row follows the selection when there is one in the list.
    if (seleccion_.isEmpty())
        return;
    // Nothing to do when the current row already holds the selected id.
    const QModelIndex actual = vista_->currentIndex();
    if (actual.isValid() && actual.data(config_.rolId).toString() == seleccion_)
        return;
    const int n = proxy_->rowCount();
    // A linear scan over the visible (proxy) rows; when the id is filtered out or absent, the
    // current row stays where it was.
    for (int r = 0; r < n; ++r) {
        const QModelIndex i = proxy_->index(r, 0);
        if (i.data(config_.rolId).toString() == seleccion_) {
            vista_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

} // namespace ui
