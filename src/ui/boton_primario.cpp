/*
 * Paints a QPushButton as a filled rounded rectangle with centred text, or an icon followed by its
 * text, and while loading shows only the fill with a centred white spinner child over it.
 * setCargando disables the button and remembers its earlier enabled state so that ending the load
 * restores it. paintEvent reads cargando_ so that a loading button keeps its normal fill instead
 * of the disabled grey. resizeEvent keeps the spinner centred.
 */
#include "ui/boton_primario.h"

#include "ui/spinner.h"
#include "ui/tema.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

BotonPrimario::BotonPrimario(const QString& texto, QWidget* parent)
    : QPushButton(texto, parent), spinner_(new Spinner(20, Qt::white, this)), fondo_(tema::color(tema::marca))
{
    spinner_->setTrazo(2.5);
    spinner_->hide();
    setCursor(Qt::PointingHandCursor);
    setFont(tema::fuente(15, QFont::DemiBold));
    setAutoDefault(false);
}

void BotonPrimario::setCargando(bool cargando)
{
    if (cargando_ == cargando)
        return;
    cargando_ = cargando;
    if (cargando) {
        // The enabled state is saved before disabling, so a button its owner had disabled stays
        // disabled when loading ends.
        habilitadoAntes_ = isEnabled();
        setEnabled(false);
    } else {
        setEnabled(habilitadoAntes_);
    }
    spinner_->setVisible(cargando);
    setAccessibleDescription(cargando ? QStringLiteral("Cargando") : QString());
    update();
}

void BotonPrimario::setColorFondo(const QColor& color)
{
    fondo_ = color;
    update();
}

void BotonPrimario::setRadio(int radio)
{
    radio_ = radio;
    update();
}

QSize BotonPrimario::sizeHint() const
{
    // Text plus 24 px of padding each side, plus the icon and an 8 px gap: a 100 px text with a 24
    // px icon gives 100+48+32 = 180; a 30 px text with no icon gives 78, raised to the 88 minimum.
    const int ancho = fontMetrics().horizontalAdvance(text()) + 48 + (icon().isNull() ? 0 : iconSize().width() + 8);
    return {qMax(ancho, 88), 48};
}

QSize BotonPrimario::minimumSizeHint() const { return {64, 40}; }

void BotonPrimario::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor relleno = fondo_;
    QColor tinta = Qt::white;
    // A loading button is disabled too, but keeps its own fill; only a button disabled without
    // loading turns grey.
    if (!isEnabled() && !cargando_) {
        relleno = tema::color(tema::m3::onSurface, 0.12);
        tinta = tema::color(tema::m3::onSurface, 0.38);
    } else if (isDown()) {
        relleno = relleno.darker(120);
    } else if (underMouse() && isEnabled()) {
        relleno = relleno.lighter(112);
    }
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(relleno);
    p.drawRoundedRect(r, radio_, radio_);
    // The ring shows on any focus, whether it came from the mouse or the keyboard.
    if (hasFocus() && isEnabled()) {
        p.setPen(QPen(tema::color(tema::m3::onPrimaryContainer), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radio_ - 1, radio_ - 1);
    }
    // While loading only the fill and ring are painted; the spinner child draws over them.
    if (cargando_)
        return;
    p.setPen(tinta);
    p.setFont(font());
    QRect zona = rect();
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const int total = is.width() + 8 + fontMetrics().horizontalAdvance(text());
        // The icon, gap and text are centred as one block, and the text is then drawn left-aligned
        // just after the icon.
        const int x = (width() - total) / 2;
        icon().paint(&p, QRect(x, (height() - is.height()) / 2, is.width(), is.height()), Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        zona.setLeft(x + is.width() + 8);
        p.drawText(zona, Qt::AlignVCenter | Qt::AlignLeft, text());
    } else {
        p.drawText(zona, Qt::AlignCenter, text());
    }
}

void BotonPrimario::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void BotonPrimario::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        update();
}

} // namespace ui
