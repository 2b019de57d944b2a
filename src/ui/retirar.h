#pragma once
// Takes a widget that a screen replaces out of the widget tree at once and deletes it later, so
// that lookups and layouts no longer see it while a press that it handles may still be running.
#include <QWidget>

namespace ui {

inline void retirar(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

} // namespace ui
