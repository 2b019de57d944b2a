#include "ui/kit.h"

namespace ui::kit {

BotonGlifo* botonCerrar(const QColor& color, int pixeles, QWidget* parent)
{
    auto* b = new BotonGlifo(QStringLiteral("close"), pixeles, color, QStringLiteral("Cerrar"), parent);
    b->setCapa(BotonGlifo::Capa::Propia);
    return b;
}

} // namespace ui::kit
