#include "screens/configuracion/gestion_usuarios_screen.h"

#include "ui/etiquetas.h"
#include "ui/tema.h"

#include <QLabel>
#include <QVBoxLayout>

GestionUsuariosScreen::GestionUsuariosScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gestionUsuariosScreen"));
    auto* v = new QVBoxLayout(this);
    auto* etiqueta = ui::etiqueta(QStringLiteral("Usuarios"), ui::tema::fuente(16, QFont::Medium),
                                  ui::tema::color(ui::tema::textoSecundario));
    etiqueta->setAlignment(Qt::AlignCenter);
    v->addWidget(etiqueta);
}
