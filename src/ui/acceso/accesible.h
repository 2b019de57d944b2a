#pragma once
// Custom interfaces for assistive technology: a control installs, from its constructor, a factory
// that answers for its own widgets.
//   ui::usarAccesible<MiInterfaz>(fabrica, this);
#include <QAccessible>
#include <QAccessibleInterface>

namespace ui {

// Installs an interface factory the first time it is asked to, so each control may call this
// from its constructor.
void instalarFabricaAccesible(QAccessible::InterfaceFactory fabrica);

// Installs fabrica and drops an interface the toolkit made for o before it was there (Qt makes and
// keeps one as soon as a text or an event is sent while o is built), so the next ask makes Propia.
template <typename Propia> void usarAccesible(QAccessible::InterfaceFactory fabrica, QObject* o)
{
    instalarFabricaAccesible(fabrica);
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o); i && !dynamic_cast<Propia*>(i))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

} // namespace ui
