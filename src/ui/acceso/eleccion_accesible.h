#pragma once
// What assistive technology sees of a painted button that is one choice of a set (a segment of a
// tab pill, a report category, a day of the month): the given role, checked while it is the
// current choice, and a press that clicks it. Qt's own button interface offers a toggle that
// flips the check without a click, which the screens never hear of.
// A control installs, from its constructor, a factory that returns one for its own widgets:
//   QAccessibleInterface* fabrica(const QString&, QObject* o)
//   {
//       if (auto* s = qobject_cast<SegmentoTab*>(o))
//           return new ui::EleccionAccesible(s, QAccessible::PageTab, [s] { return s->actual(); });
//       return nullptr;
//   }
//   ui::instalarFabricaAccesible(fabrica);
#include "ui/acceso/accesible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <functional>

class QAbstractButton;

namespace ui {

class EleccionAccesible : public QAccessibleWidget {
public:
    EleccionAccesible(QAbstractButton* boton, QAccessible::Role rol, std::function<bool()> elegida);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& accion) override;

    // Tells assistive technology that w's choice changed.
    static void avisarCambio(QWidget* w);

private:
    QAbstractButton* boton() const;
    std::function<bool()> elegida_;
};

} // namespace ui
