/*
 * Kit keyboard helpers: a 2-px focus ring drawn inset in a rect, and Enter or Return clicking a
 * focused button.
 */
#include "ui/foco.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

namespace ui::kit {

void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    // Inset by 1 px so the 2-px pen stays inside r; the radius shrinks to match, never below 0.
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

} // namespace ui::kit
