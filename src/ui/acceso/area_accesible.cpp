#include "ui/acceso/area_accesible.h"

#include "ui/acceso/accesible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QScrollBar>

namespace ui {

namespace {

class AreaAccesible : public QAccessibleWidget {
public:
    explicit AreaAccesible(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(hijos().size()); }
    QAccessibleInterface* child(int indice) const override
    {
        const QWidgetList h = hijos();
        return indice >= 0 && indice < h.size() ? QAccessible::queryAccessibleInterface(h.at(indice)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* hijo) const override
    {
        if (!hijo || !hijo->object() || !hijo->object()->isWidgetType())
            return -1;
        return static_cast<int>(hijos().indexOf(static_cast<QWidget*>(hijo->object())));
    }

private:
    // As Qt lists them: the viewport, the containers of the bars shown, the corner widget.
    QWidgetList hijos() const
    {
        QWidgetList h;
        auto* area = static_cast<QAbstractScrollArea*>(widget());
        if (!area)
            return h;
        if (QWidget* v = area->viewport())
            h << v;
        for (QScrollBar* barra : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (barra && barra->isVisible() && barra->parentWidget())
                h << barra->parentWidget();
        if (QWidget* esquina = area->cornerWidget(); esquina && esquina->isVisible())
            h << esquina;
        return h;
    }
};

// Answers for the two classes Qt maps to its scroll-area interface; subclasses Qt maps to an
// interface of their own (lists, text edits) reach their own class name first.
QAccessibleInterface* fabrica(const QString& clase, QObject* o)
{
    if (clase != QLatin1String("QScrollArea") && clase != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(o);
    return area ? new AreaAccesible(area) : nullptr;
}

} // namespace

void instalarAreaAccesible() { instalarFabricaAccesible(fabrica); }

} // namespace ui
