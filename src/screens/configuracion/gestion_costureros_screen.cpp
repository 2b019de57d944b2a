#include "screens/configuracion/gestion_costureros_screen.h"

#include "ui/etiquetas.h"
#include "ui/tema.h"

#include <QLabel>
#include <QVBoxLayout>

GestionCosturerosScreen::GestionCosturerosScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionCosturerosScreen"));
    auto* v = new QVBoxLayout(this);
    auto* etiqueta = ui::etiqueta(QStringLiteral("Costureros / Externos"), ui::tema::fuente(16, QFont::Medium),
                                  ui::tema::color(ui::tema::textoSecundario));
    etiqueta->setAlignment(Qt::AlignCenter);
    v->addWidget(etiqueta);
}
