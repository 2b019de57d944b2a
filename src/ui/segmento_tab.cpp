/*
 * Paints one segment of a tab pill by hand. The current segment gets a faint shadow band, a
 * rounded raised fill and a bold label; the others get only a plain label. Which segment is
 * current lives in the "actual" dynamic property, and setActual and setColores repaint at once.
 * Enter or Return clicks the segment, as Space does for any button.
 */
#include "ui/segmento_tab.h"

#include "ui/kit.h"
#include "ui/tema.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {

SegmentoTab::Colores SegmentoTab::coloresPorDefecto()
{
    // Order follows Colores: white raised fill, gris900 current label, gris600 other labels, black
    // at alpha 14 of 255 for the shadow, brand colour for the focus ring.
    return {Qt::white, tema::color(tema::gris900), tema::color(tema::gris600), QColor(0, 0, 0, 14),
            tema::color(tema::marca)};
}

SegmentoTab::SegmentoTab(const QString& texto, bool actual, QWidget* parent, const Colores& colores)
    : QAbstractButton(parent), colores_(colores)
{
    setText(texto);
    setAccessibleName(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(30);
    // actual() reads this property back; a segment whose property was never set would read as not
    // current.
    setProperty("actual", actual);
}

void SegmentoTab::setActual(bool actual)
{
    setProperty("actual", actual);
    update();
}

bool SegmentoTab::actual() const { return property("actual").toBool(); }

void SegmentoTab::setColores(const Colores& c)
{
    colores_ = c;
    update();
}

void SegmentoTab::keyPressEvent(QKeyEvent* e)
{
    // Auto-repeat is skipped so that holding the key gives one click, not a run of tab switches.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void SegmentoTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool esActual = actual();
    // The half-pixel inset keeps the antialiased one-pixel edges inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (esActual) {
        p.setPen(Qt::NoPen);
        p.setBrush(colores_.sombra);
        // The shadow is the same shape moved 1 px down and painted first, so only a 1 px band
        // shows under the raised fill.
        p.drawRoundedRect(r.translated(0, 1), 8, 8);
        p.setBrush(colores_.fondoActual);
        p.drawRoundedRect(r, 8, 8);
    }
    if (hasFocus())
        kit::pintarFoco(p, r, 8, colores_.foco);
    p.setFont(tema::fuente(12, esActual ? QFont::Bold : QFont::Normal));
    p.setPen(esActual ? colores_.textoActual : colores_.texto);
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace ui
