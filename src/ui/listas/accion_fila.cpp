/*
 * Gives each row of a ListaMaestra's list a clickable zone with its own action. The constructor
 * registers itself as the list's accion_ and filters the viewport's mouse events. From them it
 * keeps where the pointer last was (raton_) and which row's zone is held down (pulsada_). The
 * list's activada signal becomes ejecutada, but a click only counts when its release fell inside
 * the zone; keyboard activations pass unchecked. The row painter asks encima, pulsada, activa and
 * angulo for each row, and setAnimando drives one timer that advances angulo and repaints the
 * viewport.
 */
#include "ui/listas/accion_fila.h"

#include "ui/listas/lista_maestra.h"

#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace ui {

AccionFila::AccionFila(ListaMaestra* lista, Zona zona, std::function<bool(const QModelIndex&)> activa)
    : QObject(lista), lista_(lista), vista_(lista->vista()), zona_(std::move(zona)), activa_(std::move(activa))
{
    // The viewport starts on the arrow; mouse moves switch it to the pointing hand only over the
    // zone of a row whose action can run.
    vista_->viewport()->setCursor(Qt::ArrowCursor);
    vista_->viewport()->installEventFilter(this);
    // ListaMaestra reads accion_ to tell assistive technology whether a row's toggle is offered.
    lista_->accion_ = this;
    connect(lista_, &ListaMaestra::activada, this, &AccionFila::_activada);
}

bool AccionFila::enZona(const QModelIndex& filaProxy, const QPoint& punto) const
{
    // The zone is computed from the row's current visual rect on every call, so it follows
    // scrolling and resizing; an invalid index (empty space below the rows) is never in a zone.
    return filaProxy.isValid() && zona_(filaProxy, vista_->visualRect(filaProxy)).contains(punto);
}

bool AccionFila::encima(const QModelIndex& filaProxy) const
{
    // Leave moves raton_ to (-1, -1), and underMouse adds a second check, so no row shows a hover
    // layer once the pointer has left the viewport.
    return vista_->viewport()->underMouse() && enZona(filaProxy, raton_);
}

// The validity check keeps an invalid row index from matching when nothing is pressed; a
// persistent index also goes invalid when its row is removed.
bool AccionFila::pulsada(const QModelIndex& filaProxy) const { return pulsada_.isValid() && pulsada_ == filaProxy; }

void AccionFila::_activada(const QModelIndex& filaFuente)
{
    // A click counts inside the zone only (the release that made it is at raton_).
    if (lista_->porClic_ && !enZona(lista_->proxy()->mapFromSource(filaFuente), raton_))
        return;
    emit ejecutada(filaFuente);
}

bool AccionFila::eventFilter(QObject* o, QEvent* e)
{
    // Only the viewport is watched.
    Q_UNUSED(o);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A double-click's second press is treated like a press, so the zone shows pressed for it
        // too.
        raton_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        const QModelIndex i = vista_->indexAt(raton_);
        // Only a press that lands inside a zone marks the row pressed; a press elsewhere clears
        // any earlier mark.
        pulsada_ = enZona(i, raton_) ? QPersistentModelIndex(i) : QPersistentModelIndex();
        vista_->viewport()->update();
        break;
    }
    case QEvent::MouseButtonRelease:
        raton_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        pulsada_ = QPersistentModelIndex();
        vista_->viewport()->update();
        break;
    case QEvent::MouseMove: {
        const QPoint antes = raton_;
        raton_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        const QModelIndex i = vista_->indexAt(raton_);
        const bool dentro = enZona(i, raton_);
        // Repaints only when the pointer enters or leaves a zone or changes row; moving within one
        // row outside its zone repaints nothing.
        if (dentro != enZona(vista_->indexAt(antes), antes) || vista_->indexAt(antes) != i)
            vista_->viewport()->update();
        // With no activa predicate every row's zone counts as active.
        vista_->viewport()->setCursor(dentro && (!activa_ || activa_(i)) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        break;
    }
    case QEvent::Leave:
        raton_ = QPoint(-1, -1);
        vista_->viewport()->update();
        break;
    default: break;
    }
    // Every event goes on to the view, so normal clicks, hover and activation still happen.
    return false;
}

void AccionFila::setAnimando(bool animando)
{
    // A timer not yet created counts as stopped, so setAnimando(false) before any animation
    // returns here.
    if (animando == (giro_ && giro_->isActive()))
        return;
    if (!giro_) {
        // Created on first use; a 16 ms interval gives about 60 ticks a second.
        giro_ = new QTimer(this);
        giro_->setInterval(16);
        connect(giro_, &QTimer::timeout, this, [this] {
            // Steps of 6 wrap at 1440, so the value returns to 0 every 240 ticks, about 3.8 s.
            angulo_ = (angulo_ + 6) % 1440;
            vista_->viewport()->update();
        });
    }
    if (animando)
        giro_->start();
    else
        giro_->stop();
    // Also repaints on stop so the arc disappears at once.
    vista_->viewport()->update();
}

void AccionFila::pintarCapa(QPainter& p, const QRectF& zona, bool encima, bool pulsada)
{
    if (!encima && !pulsada)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Pressed doubles the hover's alpha, 24 against 12.
    p.setBrush(QColor(0, 0, 0, pulsada ? 24 : 12));
    p.drawEllipse(zona);
    p.restore();
}

// Reads the current row's id under rolId before cambiar runs, then scans the new top-level rows of
// column 0 and makes the first with an equal id current without touching the selection. With no
// current row, no id or no model, nothing is restored; if the id is gone, the current row is left
// as cambiar left it.
void conservarActual(QListView* vista, int rolId, const std::function<void()>& cambiar)
{
    const QModelIndex actual = vista->currentIndex();
    const QVariant id = actual.isValid() ? actual.data(rolId) : QVariant();
    cambiar();
    if (!id.isValid() || !vista->model())
        return;
    QAbstractItemModel* m = vista->model();
    for (int r = 0, n = m->rowCount(); r < n; ++r) {
        const QModelIndex i = m->index(r, 0);
        if (i.data(rolId) == id) {
            vista->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

} // namespace ui
