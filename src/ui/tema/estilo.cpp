/*
 * Customises the Fusion style for scroll bars, line-edit panels, tool tips, focus frames and the
 * password character, and passes every other case on to Fusion. For a scroll bar, subControlRect()
 * computes the handle and page rectangles from the range and page step. drawComplexControl()
 * paints a rounded handle into that same rectangle, so the two agree on geometry. estilo() hands
 * out one shared instance parented to the application.
 */
#include "ui/tema/estilo.h"

#include "ui/tema/tema.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace ui::tema {

namespace {
constexpr int kGrosorBarra = 10;
constexpr int kLargoMinimo = 32;
constexpr QRgb kBarra = 0x40000000;
constexpr QRgb kBarraEncima = 0x73000000;
} // namespace

Estilo::Estilo() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int Estilo::pixelMetric(PixelMetric metrica, const QStyleOption* opcion, const QWidget* widget) const
{
    switch (metrica) {
    // The 10 px thickness and 32 px minimum handle match the widths given in the application style
    // sheet.
    case PM_ScrollBarExtent: return kGrosorBarra;
    case PM_ScrollBarSliderMin: return kLargoMinimo;
    case PM_ToolTipLabelFrameWidth: return 4;
    default: return QProxyStyle::pixelMetric(metrica, opcion, widget);
    }
}

int Estilo::styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* widget,
                      QStyleHintReturn* retorno) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return 0x2022;
    return QProxyStyle::styleHint(hint, opcion, widget, retorno);
}

// A scroll bar is a transparent groove with a handle only: no arrows, no pages painted.
QRect Estilo::subControlRect(ComplexControl control, const QStyleOptionComplex* opcion, SubControl sub,
                             const QWidget* widget) const
{
    const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(opcion);
    if (control != CC_ScrollBar || !barra)
        return QProxyStyle::subControlRect(control, opcion, sub, widget);
    const QRect r = barra->rect;
    const bool horizontal = barra->orientation == Qt::Horizontal;
    const int largo = horizontal ? r.width() : r.height();
    // The range is taken in 64 bits because maximum minus minimum can overflow an int when both
    // ends are extreme.
    const qint64 rango = qint64(barra->maximum) - barra->minimum;
    int lado = largo;
    if (rango > 0)
        lado = int(qint64(barra->pageStep) * largo / (rango + barra->pageStep));
    // The lower bound is capped at largo so that a bar shorter than 32 px still gets a valid
    // bound, with the handle filling it.
    lado = qBound(qMin(kLargoMinimo, largo), lado, largo);
    const int pos =
        sliderPositionFromValue(barra->minimum, barra->maximum, barra->sliderPosition, largo - lado, barra->upsideDown);
    const auto tramo = [&](int desde, int hasta) {
        return horizontal ? QRect(r.x() + desde, r.y(), hasta - desde, r.height())
                          : QRect(r.x(), r.y() + desde, r.width(), hasta - desde);
    };
    QRect res;
    switch (sub) {
    case SC_ScrollBarGroove: res = r; break;
    case SC_ScrollBarSlider: res = tramo(pos, pos + lado); break;
    case SC_ScrollBarSubPage: res = tramo(0, pos); break;
    case SC_ScrollBarAddPage: res = tramo(pos + lado, largo); break;
    default: break;
    }
    // visualRect mirrors the result for right-to-left layouts. Sub-controls not listed, such as
    // the arrows, stay an empty rectangle and take no space.
    return visualRect(barra->direction, r, res);
}

void Estilo::drawComplexControl(ComplexControl control, const QStyleOptionComplex* opcion, QPainter* p,
                                const QWidget* widget) const
{
    const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(opcion);
    if (control != CC_ScrollBar || !barra) {
        QProxyStyle::drawComplexControl(control, opcion, p, widget);
        return;
    }
    // With nothing to scroll no handle is drawn, leaving only the transparent groove.
    if (barra->maximum <= barra->minimum)
        return;
    const QRect asa = subControlRect(CC_ScrollBar, opcion, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
    const bool encima =
        (barra->activeSubControls & SC_ScrollBarSlider) && (barra->state & (State_MouseOver | State_Sunken));
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(encima ? kBarraEncima : kBarra));
    p->drawRoundedRect(QRectF(asa), 4, 4);
    p->restore();
}

void Estilo::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* p,
                           const QWidget* widget) const
{
    switch (elemento) {
    case PE_PanelLineEdit:
        // A frameless edit sits inside a box that paints its own fill.
        if (const auto* marco = qstyleoption_cast<const QStyleOptionFrame*>(opcion); marco && marco->lineWidth == 0)
            return;
        break;
    case PE_PanelTipLabel: p->fillRect(opcion->rect, opcion->palette.toolTipBase()); return;
    // The kit draws the one focus mark (ui/acceso/foco.h); the style's own would sit beside it.
    case PE_FrameFocusRect: return;
    default: break;
    }
    QProxyStyle::drawPrimitive(elemento, opcion, p, widget);
}

Estilo* estilo()
{
    // A QPointer is used so that, once the application deletes its child instance, the next call
    // builds a new one instead of returning a dangling pointer.
    static QPointer<Estilo> unico;
    if (!unico) {
        unico = new Estilo;
        unico->setParent(qApp);
    }
    return unico;
}

} // namespace ui::tema
