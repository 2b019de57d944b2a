/*
 * Gives an item view's top-level rows their own accessible interfaces. The factory answers only
 * for views that carry a FilasAccesibles child. Lista makes one Fila per row on demand, registers
 * it and caches its id by row number, and drops the whole cache whenever the model's rows change.
 * Each Fila re-reads its model index at every call and routes press, toggle and menu to the
 * callbacks that FilasAccesibles holds.
 */
#include "ui/acceso/filas_accesibles.h"

#include "ui/acceso/accesible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>
#include <memory>

namespace ui {

namespace {

// Returns the root's row at column 0, or an invalid index for a null view or model or an
// out-of-range row. Callers therefore test isValid alone.
QModelIndex filaDe(const QAbstractItemView* v, int fila)
{
    const QAbstractItemModel* m = v ? v->model() : nullptr;
    if (!m || fila < 0 || fila >= m->rowCount(v->rootIndex()))
        return {};
    return m->index(fila, 0, v->rootIndex());
}

// One row. It holds a row number, not an index: the list drops its rows whenever the model's
// rows move, so the number stays right for as long as the row is handed out.
class Fila : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // vista_ is a QPointer, so once the view is destroyed it reads null and indice() turns
    // invalid.
    Fila(QAbstractItemView* vista, int fila) : vista_(vista), fila_(fila) {}

    QAbstractItemView* vista() const { return vista_; }
    int fila() const { return fila_; }
    QModelIndex indice() const { return filaDe(vista_, fila_); }

    bool isValid() const override { return indice().isValid(); }
    // A row has no QObject of its own; Lista keeps it reachable through the id it registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return vista_ ? vista_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(vista_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        const QModelIndex i = indice();
        if (!i.isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // The accessible text role comes first, falling back to the display text when that is
            // empty.
            const QString nombre = i.data(Qt::AccessibleTextRole).toString();
            return nombre.isEmpty() ? i.data(Qt::DisplayRole).toString() : nombre;
        }
        case QAccessible::Description: return i.data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }

    QRect rect() const override
    {
        const QModelIndex i = indice();
        if (!i.isValid())
            return {};
        const QRect r = vista_->visualRect(i);
        // visualRect is in viewport coordinates; mapping its corner to global gives a screen
        // rectangle.
        return {vista_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex i = indice();
        if (!i.isValid()) {
            s.invalid = true;
            return s;
        }
        const FilasAccesibles* f = FilasAccesibles::de(vista_);
        s.focusable = true;
        // Focused only while the view holds focus and this row is its current index.
        s.focused = vista_->hasFocus() && vista_->currentIndex() == i;
        s.selectable = true;
        // The owner's seleccionada callback decides when set; otherwise the selection model
        // decides, and without one the row reads as unselected.
        if (f && f->acciones().seleccionada)
            s.selected = f->acciones().seleccionada(i);
        else
            s.selected = vista_->selectionModel() && vista_->selectionModel()->isSelected(i);
        // Offscreen when the view is hidden or the row is scrolled out of the viewport.
        s.offscreen = !vista_->isVisible() || !vista_->viewport()->rect().intersects(vista_->visualRect(i));
        s.disabled = !vista_->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        const QModelIndex i = indice();
        const FilasAccesibles* f = FilasAccesibles::de(vista_);
        if (!i.isValid() || !f)
            return {};
        const FilasAccesibles::Acciones& a = f->acciones();
        QStringList nombres;
        if (a.pulsar)
            nombres << pressAction();
        // An absent puedeAlternar or conMenu check allows every row; a present one can hide the
        // action for this row.
        if (a.alternar && (!a.puedeAlternar || a.puedeAlternar(i)))
            nombres << toggleAction();
        if (a.menu && (!a.conMenu || a.conMenu(i)))
            nombres << showMenuAction();
        return nombres;
    }

    void doAction(const QString& nombre) override
    {
        // Recomputing the names applies the same rules here, so a hidden action cannot be run. It
        // also guarantees that de(vista_) below is not null.
        if (!actionNames().contains(nombre))
            return;
        const FilasAccesibles::Acciones& a = FilasAccesibles::de(vista_)->acciones();
        // A copy: the action may drop this row (a reload) or the whole list (a closing dialog).
        const auto accion = nombre == pressAction() ? a.pulsar : nombre == toggleAction() ? a.alternar : a.menu;
        // The row becomes the current one first, as under the pointer.
        const QModelIndex i = indice();
        vista_->setCurrentIndex(i);
        // The callback gets the index read before any reload it may trigger.
        accion(i);
    }

    QStringList keyBindingsForAction(const QString& nombre) const override
    {
        if (nombre == pressAction())
            return {QStringLiteral("Return")};
        if (nombre == showMenuAction())
            return {QStringLiteral("Shift+F10")};
        return {};
    }

private:
    QPointer<QAbstractItemView> vista_;
    // Never updated, because Lista deletes its rows whenever the model's rows change and makes new
    // ones.
    int fila_;
};

// The view: its children are the rows (no scroll bars nor viewport), made on demand and kept
// until the model's rows change.
class Lista : public QAccessibleWidget {
public:
    // vigia_ is the context of every model connection, so those connections end with this
    // interface and no later signal reaches a dead list.
    explicit Lista(QAbstractItemView* v) : QAccessibleWidget(v, QAccessible::List), vigia_(new QObject) {}
    ~Lista() override { soltar(); }

    QAbstractItemView* vista() const { return static_cast<QAbstractItemView*>(widget()); }

    int childCount() const override
    {
        // Runs on every query, because the model may be set or replaced after this interface is
        // made.
        seguirModelo();
        const QAbstractItemModel* m = vista()->model();
        return m ? m->rowCount(vista()->rootIndex()) : 0;
    }

    QAccessibleInterface* child(int indice) const override
    {
        seguirModelo();
        if (!filaDe(vista(), indice).isValid())
            return nullptr;
        // If the cached id no longer resolves, a new Fila is made and cached under the same row;
        // otherwise repeated asks for row 3 answer one interface.
        if (const QAccessible::Id id = filas_.value(indice))
            if (QAccessibleInterface* f = QAccessible::accessibleInterface(id))
                return f;
        auto* f = new Fila(vista(), indice);
        filas_.insert(indice, QAccessible::registerAccessibleInterface(f));
        return f;
    }

    int indexOfChild(const QAccessibleInterface* c) const override
    {
        const auto* f = dynamic_cast<const Fila*>(c);
        // Only valid rows of this same view have an index; a stale Fila answers -1.
        return f && f->vista() == vista() && f->isValid() ? f->fila() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QWidget* vp = vista()->viewport();
        const QPoint p = vp->mapFromGlobal(QPoint(x, y));
        // A point outside the viewport, such as over a scroll bar, hits no row.
        if (!vp->rect().contains(p))
            return nullptr;
        const QModelIndex i = vista()->indexAt(p);
        return i.isValid() && i.parent() == vista()->rootIndex() ? child(i.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex i = vista()->currentIndex();
        if (!vista()->hasFocus() || !i.isValid() || i.parent() != vista()->rootIndex())
            return nullptr;
        return child(i.row());
    }

private:
    // Binds to the view's model (it may be set after the view is made) and drops the rows on
    // every change of their number or order.
    void seguirModelo() const
    {
        QAbstractItemModel* m = vista()->model();
        // The same model means nothing to do, which keeps the call cheap on every query.
        if (m == modelo_)
            return;
        soltar();
        // The old model's connections are cut, so its signals stop clearing the new cache.
        if (modelo_)
            QObject::disconnect(modelo_, nullptr, vigia_.get(), nullptr);
        modelo_ = m;
        if (!m)
            return;
        // Every signal that can renumber or reorder rows clears the whole cache; dataChanged is
        // not watched.
        const auto cambio = [this] { soltar(); };
        QObject::connect(m, &QAbstractItemModel::modelReset, vigia_.get(), cambio);
        QObject::connect(m, &QAbstractItemModel::rowsInserted, vigia_.get(), cambio);
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, vigia_.get(), cambio);
        QObject::connect(m, &QAbstractItemModel::rowsMoved, vigia_.get(), cambio);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, vigia_.get(), cambio);
    }

    void soltar() const
    {
        // filas_ is emptied first, so the cache never holds an id that is being freed.
        const QHash<int, QAccessible::Id> filas = std::exchange(filas_, {});
        for (const QAccessible::Id id : filas)
            QAccessible::deleteAccessibleInterface(id);
    }

    std::unique_ptr<QObject> vigia_; // the context of the model connections
    mutable QPointer<QAbstractItemModel> modelo_;
    mutable QHash<int, QAccessible::Id> filas_;
};

QAccessibleInterface* fabrica(const QString&, QObject* o)
{
    // The class name is ignored: only views holding a direct FilasAccesibles child are answered,
    // and everything else is left to other factories.
    if (!FilasAccesibles::de(o))
        return nullptr;
    return new Lista(static_cast<QAbstractItemView*>(o));
}

} // namespace

FilasAccesibles::FilasAccesibles(QAbstractItemView* vista, Acciones acciones)
    : QObject(vista), acciones_(std::move(acciones))
{
    // Parented to the view, so de finds it and it dies with the view. usarAccesible then replaces
    // any interface Qt built earlier.
    ui::usarAccesible<Lista>(fabrica, vista);
}

FilasAccesibles::FilasAccesibles(QAbstractItemView* vista, std::function<void(const QModelIndex& fila)> pulsar)
    : FilasAccesibles(vista, [&pulsar] {
          Acciones a;
          a.pulsar = std::move(pulsar);
          return a;
      }())
{}

FilasAccesibles* FilasAccesibles::de(const QObject* vista)
{
    const auto* v = qobject_cast<const QAbstractItemView*>(vista);
    // Only a direct child counts, so one attached to a nested widget does not claim an outer view.
    return v ? v->findChild<FilasAccesibles*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace ui
