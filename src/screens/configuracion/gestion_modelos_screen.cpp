#include "screens/configuracion/gestion_modelos_screen.h"

#include "ui/etiquetas.h"
#include "ui/tema.h"

#include <QLabel>
#include <QVBoxLayout>

GestionModelosScreen::GestionModelosScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionModelosScreen"));
    auto* v = new QVBoxLayout(this);
    auto* etiqueta = ui::etiqueta(QStringLiteral("Modelos"), ui::tema::fuente(16, QFont::Medium),
                                  ui::tema::color(ui::tema::textoSecundario));
    etiqueta->setAlignment(Qt::AlignCenter);
    v->addWidget(etiqueta);
}
