#pragma once
// The own action of a painted row of a ListaMaestra (a task's completion circle): a click inside
// the row's zone runs it and a click elsewhere on the row does nothing; Space or Enter on the
// current row runs it too (the list's activation), and so do the row's press and toggle for
// assistive technology (the toggle only where the action can run). Rows whose action is under way
// show a turning arc in the zone while animar is on.
//
//   auto* accion = new ui::AccionFila(lista, [](const QModelIndex&, const QRect& fila) { return circulo(fila); });
//   connect(accion, &ui::AccionFila::ejecutada, this, [this](const QModelIndex& fuente) { ... });
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QRect>
#include <functional>

class QListView;
class QPainter;
class QRectF;
class QTimer;

namespace ui {

class ListaMaestra;

class AccionFila : public QObject {
    Q_OBJECT
public:
    using Zona = std::function<QRect(const QModelIndex& filaProxy, const QRect& rectFila)>;
    // activa: the row's action can run now (its zone shows the pointing hand; others the arrow).
    AccionFila(ListaMaestra* lista, Zona zona, std::function<bool(const QModelIndex& filaProxy)> activa = {});

    // The zone of this row is under the mouse, or pressed (for the painter's state layers).
    bool encima(const QModelIndex& filaProxy) const;
    bool pulsada(const QModelIndex& filaProxy) const;
    // The row's action can run now.
    bool activa(const QModelIndex& filaProxy) const { return !activa_ || activa_(filaProxy); }
    // Turns the busy rows' arc (and repaints the list) while on.
    void setAnimando(bool animando);
    int angulo() const { return angulo_; }
    // The zone's state layer, as the kit's grey icon button has it: a faint disc under the mouse,
    // a darker one while pressed.
    static void pintarCapa(QPainter& p, const QRectF& zona, bool encima, bool pulsada);

signals:
    void ejecutada(const QModelIndex& filaFuente);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool enZona(const QModelIndex& filaProxy, const QPoint& punto) const;
    void _activada(const QModelIndex& filaFuente);

    ListaMaestra* lista_;
    QListView* vista_;
    Zona zona_;
    std::function<bool(const QModelIndex&)> activa_;
    QPoint raton_{-1, -1}; // where the last press or release was
    QPersistentModelIndex pulsada_;
    QTimer* giro_ = nullptr;
    int angulo_ = 0;
};

// Runs cambiar (which replaces the view's rows) and puts the keyboard's current row back on the
// row with the same id, when it is still there.
void conservarActual(QListView* vista, int rolId, const std::function<void()>& cambiar);

} // namespace ui
