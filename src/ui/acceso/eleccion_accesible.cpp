/*
 * Presents a painted choice button to assistive technology. The state asks the given callback
 * whether the button is the current choice, the press action goes through click so the screens
 * hear of it, and avisarCambio sends the matching state-change event.
 */
#include "ui/acceso/eleccion_accesible.h"

#include <QAbstractButton>

namespace ui {

EleccionAccesible::EleccionAccesible(QAbstractButton* boton, QAccessible::Role rol, std::function<bool()> elegida)
    : QAccessibleWidget(boton, rol), elegida_(std::move(elegida))
{}

QAbstractButton* EleccionAccesible::boton() const { return static_cast<QAbstractButton*>(widget()); }

QString EleccionAccesible::text(QAccessible::Text t) const
{
    QString s = QAccessibleWidget::text(t);
    // When the base gives no name, the button's own text is used.
    if (s.isEmpty() && t == QAccessible::Name)
        s = boton()->text();
    return s;
}

QAccessible::State EleccionAccesible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    // With no callback, the button always reads as unchecked.
    s.checked = elegida_ && elegida_();
    // Page tabs also report selection, mirroring the check.
    if (role() == QAccessible::PageTab) {
        s.selectable = true;
        s.selected = s.checked;
    }
    return s;
}

QStringList EleccionAccesible::actionNames() const
{
    QStringList nombres;
    // A disabled button offers no press, only the base actions.
    if (widget()->isEnabled())
        nombres << pressAction();
    return nombres + QAccessibleWidget::actionNames();
}

void EleccionAccesible::doAction(const QString& accion)
{
    if (accion == pressAction())
        boton()->click();
    else
        QAccessibleWidget::doAction(accion);
}

void EleccionAccesible::avisarCambio(QWidget* w)
{
    QAccessible::State cambio;
    cambio.checked = true;
    // Only page tabs flag selected as changed, matching what state() reports for them.
    if (auto* i = QAccessible::queryAccessibleInterface(w); i && i->role() == QAccessible::PageTab)
        cambio.selected = true;
    QAccessibleStateChangeEvent e(w, cambio);
    QAccessible::updateAccessibility(&e);
}

} // namespace ui
