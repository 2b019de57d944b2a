#include "ui/acceso/foco.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace ui::kit {

namespace {

// The keys that move the focus or walk a control's parts: after one of them the focus is the
// keyboard's.
bool esTeclaDeMovimiento(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Menu: return true;
    case Qt::Key_F10: return k->modifiers().testFlag(Qt::ShiftModifier);
    default: return false;
    }
}

// Whether the keyboard or the mouse moved the focus last, for the whole application (one
// keyboard, one pointer). Watches every event once; the kit's controls ask it when they paint.
class Modalidad : public QObject {
public:
    static Modalidad& instancia()
    {
        static auto* m = new Modalidad;
        return *m;
    }
    bool teclado() const { return teclado_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: poner(false); break;
        case QEvent::KeyPress:
            if (esTeclaDeMovimiento(static_cast<QKeyEvent*>(e)))
                poner(true);
            break;
        case QEvent::FocusIn: {
            // Seen before the widget takes it, so that it paints with the right look. A Tab
            // reason alone is no sign of the keyboard: a control disabled under the pointer
            // hands its focus on with it.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r == Qt::ShortcutFocusReason)
                teclado_ = true;
            else if (r == Qt::MouseFocusReason)
                teclado_ = false;
            break;
        }
        default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    Modalidad() : QObject(qApp) { qApp->installEventFilter(this); }

    void poner(bool teclado)
    {
        if (teclado == teclado_)
            return;
        teclado_ = teclado;
        // The focused control and whatever paints its mark for it show the change.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            w->update();
            if (auto* a = qobject_cast<QAbstractScrollArea*>(w))
                a->viewport()->update();
            if (w->isWindow())
                break;
        }
    }

    bool teclado_ = false;
};

// Paints the ring over a widget after the widget has painted itself.
class Anillo : public QObject {
public:
    Anillo(QWidget* caja, double radio, QWidget* campo) : QObject(caja), caja_(caja), campo_(campo), radio_(radio)
    {
        caja->installEventFilter(this);
        if (campo != caja)
            campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == caja_ && e->type() == QEvent::Paint && conMarca(campo_)) {
            // The widget's own painting first, then the ring over it.
            static_cast<QObject*>(caja_)->event(e);
            QPainter p(caja_);
            pintarFoco(p, QRectF(caja_->rect()), radio_);
            return true;
        }
        if (o == campo_ && o != caja_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
            caja_->update();
        return false;
    }

private:
    QWidget* caja_;
    QPointer<QWidget> campo_;
    double radio_;
};

// Enter and Return press the button like Space.
class EnterPulsa : public QObject {
public:
    explicit EnterPulsa(QAbstractButton* b) : QObject(b), b_(b) { b->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return o == b_ && e->type() == QEvent::KeyPress && activarConEnter(b_, static_cast<QKeyEvent*>(e));
    }

private:
    QAbstractButton* b_;
};

bool sinModificadores(const QKeyEvent* e)
{
    return !e->isAutoRepeat() && !(e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
}

} // namespace

bool conMarca(const QWidget* w) { return w && w->hasFocus() && Modalidad::instancia().teclado(); }

void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), qMax(0.0, radio - 1), qMax(0.0, radio - 1));
    p.restore();
}

void marcarFoco(QWidget* caja, double radio, QWidget* campo)
{
    Modalidad::instancia();
    new Anillo(caja, radio, campo ? campo : caja);
}

bool esTeclaActivar(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && sinModificadores(e);
}

bool esTeclaPulsar(const QKeyEvent* e)
{
    return esTeclaActivar(e) || (e->key() == Qt::Key_Space && sinModificadores(e));
}

bool activarConEnter(QAbstractButton* b, const QKeyEvent* e)
{
    if (!esTeclaActivar(e))
        return false;
    b->click();
    return true;
}

void adoptarTeclado(QAbstractButton* b, double radio)
{
    marcarFoco(b, radio);
    new EnterPulsa(b);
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

// Splits ps at the widest gaps that no control spans: bands top to bottom (vertical) or columns
// left to right. Only the widest: a month grid beside a list is one column before the list, and
// its own rows are cut next, not its day columns.
QList<QList<Parada>> cortes(QList<Parada> ps, bool vertical)
{
    const auto desde = [vertical](const QRect& r) { return vertical ? r.top() : r.left(); };
    const auto hasta = [vertical](const QRect& r) { return vertical ? r.bottom() : r.right(); };
    std::stable_sort(ps.begin(), ps.end(),
                     [&](const Parada& a, const Parada& b) { return desde(a.caja) < desde(b.caja); });
    // The runs of overlapping controls, each with the gap that precedes it.
    QList<QList<Parada>> tramos;
    QList<int> huecos;
    int fin = 0;
    for (const Parada& p : std::as_const(ps)) {
        if (tramos.isEmpty() || desde(p.caja) > fin) {
            huecos.append(tramos.isEmpty() ? 0 : desde(p.caja) - fin);
            tramos.append(QList<Parada>());
            fin = hasta(p.caja);
        }
        fin = qMax(fin, hasta(p.caja));
        tramos.last().append(p);
    }
    const int mayor = *std::max_element(huecos.begin(), huecos.end());
    QList<QList<Parada>> partes;
    for (qsizetype i = 0; i < tramos.size(); ++i) {
        if (partes.isEmpty() || huecos[i] == mayor)
            partes.append(QList<Parada>());
        partes.last().append(tramos[i]);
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
    Modalidad::instancia();
    if (!superficie->findChild<QObject*>(QStringLiteral("ordenLectura"), Qt::FindDirectChildrenOnly))
        new OrdenLectura(superficie);
}

} // namespace ui::kit
