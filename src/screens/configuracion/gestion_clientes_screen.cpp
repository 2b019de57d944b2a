#include "screens/configuracion/gestion_clientes_screen.h"

#include "ui/etiquetas.h"
#include "ui/tema.h"

#include <QLabel>
#include <QVBoxLayout>

GestionClientesScreen::GestionClientesScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionClientesScreen"));
    auto* v = new QVBoxLayout(this);
    auto* etiqueta = ui::etiqueta(QStringLiteral("Clientes"), ui::tema::fuente(16, QFont::Medium),
                                  ui::tema::color(ui::tema::textoSecundario));
    etiqueta->setAlignment(Qt::AlignCenter);
    v->addWidget(etiqueta);
}
