/*
 * Keeps a list of every factory already installed, so each one is installed once only.
 */
#include "ui/acceso/accesible.h"

#include <QList>

namespace ui {

void instalarFabricaAccesible(QAccessible::InterfaceFactory fabrica)
{
    static QList<QAccessible::InterfaceFactory> instaladas;
    if (instaladas.contains(fabrica))
        return;
    instaladas << fabrica;
    QAccessible::installFactory(fabrica);
}

} // namespace ui
