#include "ui/acceso/foco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace ui::kit {

void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), qMax(0.0, radio - 1), qMax(0.0, radio - 1));
    p.restore();
}

bool esTeclaActivar(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat();
}

bool activarConEnter(QAbstractButton* b, const QKeyEvent* e)
{
    if (!esTeclaActivar(e))
        return false;
    b->click();
    return true;
}

namespace {

bool esParada(const QWidget* s, const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(s) &&
           w->window() == s->window();
}

QWidget* proxyFinal(QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

struct Parada {
    QWidget* w;
    QRect caja;
};

// Splits ps where no control spans a gap across them: bands top to bottom (vertical) or
// columns left to right.
QList<QList<Parada>> cortes(QList<Parada> ps, bool vertical)
{
    const auto desde = [vertical](const QRect& r) { return vertical ? r.top() : r.left(); };
    const auto hasta = [vertical](const QRect& r) { return vertical ? r.bottom() : r.right(); };
    std::stable_sort(ps.begin(), ps.end(),
                     [&](const Parada& a, const Parada& b) { return desde(a.caja) < desde(b.caja); });
    QList<QList<Parada>> partes;
    int fin = 0;
    for (const Parada& p : std::as_const(ps)) {
        if (partes.isEmpty() || desde(p.caja) > fin) {
            partes.append(QList<Parada>());
            fin = hasta(p.caja);
        }
        fin = qMax(fin, hasta(p.caja));
        partes.last().append(p);
    }
    return partes;
}

// Reading order by cuts: the bands top to bottom, each band's columns left to right, each column
// cut again; a compound cell (a size over its quantity) is read whole before what stands beside it.
QList<QWidget*> enLectura(const QList<Parada>& ps)
{
    if (ps.size() <= 1)
        return ps.isEmpty() ? QList<QWidget*>() : QList<QWidget*>{ps.first().w};
    for (const bool vertical : {true, false}) {
        const auto partes = cortes(ps, vertical);
        if (partes.size() > 1) {
            QList<QWidget*> out;
            for (const auto& parte : partes)
                out << enLectura(parte);
            return out;
        }
    }
    // Boxes that overlap both ways: top first, then left.
    QList<Parada> resto = ps;
    std::stable_sort(resto.begin(), resto.end(), [](const Parada& a, const Parada& b) {
        return a.caja.top() != b.caja.top() ? a.caja.top() < b.caja.top() : a.caja.left() < b.caja.left();
    });
    QList<QWidget*> out;
    for (const Parada& p : std::as_const(resto))
        out << p.w;
    return out;
}

// Sorts before every Tab inside its surface and when the surface shows.
class OrdenLectura : public QObject {
public:
    explicit OrdenLectura(QWidget* superficie) : QObject(superficie), s_(superficie)
    {
        setObjectName(QStringLiteral("ordenLectura"));
        superficie->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == s_ && e->type() == QEvent::Show) {
            ordenarFoco(s_);
        } else if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                (o == s_ || s_->isAncestorOf(static_cast<QWidget*>(o))))
                ordenarFoco(s_);
        }
        return false;
    }

private:
    QWidget* s_;
};

// The stops in raiz in reading order. The stops inside a scroll area are read together where
// the area stands, in their own order within its content: what scrolls out of view below the
// footer is still read before it.
QList<QWidget*> ordenEn(QWidget* raiz, const QList<QWidget*>& paradas)
{
    QList<Parada> piezas;
    QHash<QWidget*, QList<QWidget*>> dentro;
    for (QWidget* w : paradas) {
        QScrollArea* area = nullptr;
        for (QWidget* x = w->parentWidget(); x && x != raiz; x = x->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(x); a && a->widget() && a->widget()->isAncestorOf(w))
                area = a;
        QWidget* pieza = area ? static_cast<QWidget*>(area) : w;
        if (!area || !dentro.contains(area))
            piezas.append({pieza, QRect(pieza->mapTo(raiz, QPoint(0, 0)), pieza->size())});
        if (area)
            dentro[area].append(w);
    }
    QList<QWidget*> orden;
    for (QWidget* w : enLectura(piezas)) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && dentro.contains(area))
            orden << ordenEn(area->widget(), dentro.value(area));
        else
            orden << w;
    }
    return orden;
}

} // namespace

void ordenarFoco(QWidget* superficie)
{
    QList<QWidget*> paradas;
    const auto hijos = superficie->findChildren<QWidget*>();
    for (QWidget* w : hijos)
        if (esParada(superficie, w))
            paradas.append(w);
    QList<QWidget*> orden;
    for (QWidget* w : ordenEn(superficie, paradas)) {
        // A compound field goes right before the control it hands its focus to; elsewhere Qt's
        // own walk would stop on it out of turn.
        QList<QWidget*> compuestos;
        for (QWidget* a = w->parentWidget(); a && a != superficie; a = a->parentWidget())
            if (a->focusProxy() && (a->focusPolicy() & Qt::TabFocus) && proxyFinal(a) == w)
                compuestos.prepend(a);
        orden << compuestos << w;
    }
    // The close button leads wherever it sits: Shift+Tab from the first field reaches it.
    std::stable_partition(orden.begin(), orden.end(),
                          [](const QWidget* w) { return w->property(kPropiedadCerrar).toBool(); });
    for (qsizetype i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void seguirOrdenLectura(QWidget* superficie)
{
    if (!superficie->findChild<QObject*>(QStringLiteral("ordenLectura"), Qt::FindDirectChildrenOnly))
        new OrdenLectura(superficie);
}

} // namespace ui::kit
