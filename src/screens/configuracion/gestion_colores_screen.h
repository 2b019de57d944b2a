#pragma once
// "Catálogo de colores": the active or inactive colours, each with a swatch guessed from its
// name, and the form that registers one.
#include "models/color_model.h"
#include "ui/listas/pantalla_maestra.h"

#include <QRgb>
#include <QString>

class GestionColoresScreen : public ui::PantallaMaestraDe<ColorPrenda> {
    Q_OBJECT
public:
    explicit GestionColoresScreen(QWidget* parent = nullptr);

    // The swatch of a colour name: the known colour words it holds (Spanish and English),
    // averaged, then lightened, darkened, brightened or dulled by its modifier words. Pure.
    static QRgb _getColorFromString(const QString& descripcion);
};
