/*
 * Tracks which side of a width threshold the observed widget's top-level window is on. It does
 * this by filtering the widget's parent-change and show events and its window's resizes. Each such
 * event re-reads the side, calls alCruzar only when the side changed, and then emits
 * redimensionada every time.
 */
#include "ui/superficies/vigia_ancho.h"

#include "ui/superficies/navigator.h"

#include <QEvent>

namespace ui::kit {

VigiaAncho::VigiaAncho(QWidget* observado, int umbral, std::function<void()> alCruzar)
    : QObject(observado), observado_(observado), umbral_(umbral), ancho_(esAncho(observado, umbral)),
      alCruzar_(std::move(alCruzar))
{
    observado_->installEventFilter(this);
    seguirVentana();
}

bool VigiaAncho::esAncho(const QWidget* w, int umbral)
{
    const int ancho = ui::anchoVentana(w);
    // A width of 0 or less cannot be measured and counts as wide.
    return ancho <= 0 || ancho >= umbral;
}

void VigiaAncho::seguirVentana()
{
    QWidget* v = observado_->window();
    // When the window changes, the filter moves from the old window to the new one. It is not
    // installed a second time when the widget is its own window.
    if (v == ventana_)
        return;
    if (ventana_)
        ventana_->removeEventFilter(this);
    ventana_ = v;
    if (ventana_ && ventana_ != observado_)
        ventana_->installEventFilter(this);
}

bool VigiaAncho::revisar()
{
    seguirVentana();
    const bool ahora = esAncho(observado_, umbral_);
    if (ahora == ancho_)
        return false;
    ancho_ = ahora;
    return true;
}

bool VigiaAncho::eventFilter(QObject* o, QEvent* e)
{
    const bool propio = o == observado_;
    const bool releer = propio && (e->type() == QEvent::ParentChange || e->type() == QEvent::Show);
    const bool ventanaCambio = o == ventana_ && e->type() == QEvent::Resize;
    if (releer || ventanaCambio) {
        if (revisar() && alCruzar_)
            alCruzar_();
        emit redimensionada();
    }
    // Events are only observed and always passed on.
    return false;
}

} // namespace ui::kit
