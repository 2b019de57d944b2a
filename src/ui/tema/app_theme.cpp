/*
 * Holds the tool-bar title's text style and turns a style into a font at its weight or into
 * style-sheet text.
 */
#include "ui/tema/app_theme.h"

#include "ui/tema/tema.h"

const EstiloTexto AppTheme::appBarTitle{ui::tema::tituloBarra, 22, QFont::Bold};

QFont EstiloTexto::fuente(int pixeles) const { return ui::tema::fuente(pixeles, peso); }

QString EstiloTexto::css() const
{
    return QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
        .arg(ui::tema::css(argb))
        .arg(tamano)
        .arg(static_cast<int>(peso));
}
