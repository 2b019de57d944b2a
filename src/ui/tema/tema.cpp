/*
 * Turns the theme's ARGB constants into toolkit colours, fonts, style-sheet text and palettes.
 * aplicar sets the style first, then a 14-pixel Roboto and the application palette. From that
 * palette it derives the per-class palettes of edits and menus and the tooltips' palette.
 * hojaCalendario fills the @-placeholders of a sheet with css() strings.
 */
#include "ui/tema/tema.h"

#include "ui/tema/estilo.h"
#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace ui::tema {

// The constant's own alpha is scaled, not replaced, after opacidad is clamped to 0..1:
// textoSecundario (alpha 0x8A, about 0.54) at 0.5 gives about 0.27.
QColor color(QRgb argb, double opacidad)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(static_cast<float>(qBound(0.0, opacidad, 1.0) * c.alphaF()));
    return c;
}

QFont fuente(int pixeles, QFont::Weight peso, bool cursiva)
{
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixeles);
    f.setWeight(peso);
    f.setItalic(cursiva);
    return f;
}

QString css(QRgb argb)
{
    // Alpha stays in 0..255, as the style sheet's rgba reads it: 0x33FFFFFF gives "rgba(255, 255,
    // 255, 51)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(argb)).arg(qGreen(argb)).arg(qBlue(argb)).arg(qAlpha(argb));
}

QString hojaCalendario()
{
    // The calendar's navigation bar and year box are toolkit widgets without painting hooks.
    QString s =
        QStringLiteral("QWidget#qt_calendar_navigationbar { background-color: @marca; }"
                       "QToolButton { color: @blanco; background: transparent; border: none;"
                       " font-size: 15px; font-weight: 500; padding: 4px 8px; margin: 2px; border-radius: 4px; }"
                       "QToolButton:hover { background-color: @marcaClara; }"
                       "QToolButton::menu-indicator { image: none; width: 0px; }"
                       "QSpinBox { color: @onSurface; background: @blanco; selection-background-color: @marca;"
                       " selection-color: @blanco; }"
                       "QAbstractItemView { color: @onSurface; background-color: @blanco;"
                       " selection-background-color: @marca; selection-color: @blanco; outline: 0; }"
                       "QAbstractItemView:disabled { color: @deshabilitado; }"
                       "QMenu { background-color: @surfaceContainer; color: @onSurface; }"
                       "QMenu::item:selected { background-color: @primaryContainer; color: @onSurface; }");
    // Order matters: each key is replaced everywhere in turn, and "@marca" is a prefix of
    // "@marcaClara", so @marcaClara must come first or it would turn into the brand colour
    // followed by "Clara".
    const std::pair<const char*, QRgb> colores[] = {
        {"@surfaceContainer", m3::surfaceContainer},
        {"@primaryContainer", m3::primaryContainer},
        {"@onSurface", m3::onSurface},
        {"@deshabilitado", textoDeshabilitado},
        {"@marcaClara", 0x33FFFFFF},
        {"@marca", marca},
        {"@blanco", blanco},
    };
    for (const auto& [clave, argb] : colores)
        s.replace(QLatin1String(clave), css(argb));
    return s;
}

void aplicar(QApplication& app)
{
    // Style before palette: setting an application style resets the palette to the style's
    // defaults, so the palette is built and set after it.
    app.setStyle(estilo());
    app.setFont(fuente(14));

    // Roles set by poner apply to every colour group; the three Disabled settings below then
    // override only the disabled group.
    QPalette p = app.palette();
    const auto poner = [&p](QPalette::ColorRole rol, QRgb argb) { p.setColor(rol, QColor::fromRgba(argb)); };
    poner(QPalette::Window, fondoPagina);
    poner(QPalette::WindowText, m3::onSurface);
    poner(QPalette::Base, blanco);
    poner(QPalette::AlternateBase, m3::surfaceContainerLow);
    poner(QPalette::Text, m3::onSurface);
    poner(QPalette::PlaceholderText, textoSecundario);
    poner(QPalette::Button, m3::surfaceContainerLow);
    poner(QPalette::ButtonText, marca);
    poner(QPalette::Highlight, marca);
    poner(QPalette::HighlightedText, blanco);
    poner(QPalette::ToolTipBase, m3::inverseSurface);
    poner(QPalette::ToolTipText, m3::inverseOnSurface);
    poner(QPalette::Link, marca);
    poner(QPalette::BrightText, blanco);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(textoDeshabilitado));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(textoDeshabilitado));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(textoDeshabilitado));
    app.setPalette(p);

    // Selections in text and the pop-up menus of edits, per class, instead of a style sheet.
    QPalette edicion = p;
    // Edits and menus take copies of the finished application palette, so each differs from it
    // only in the roles changed here.
    edicion.setColor(QPalette::Highlight, QColor::fromRgba(seleccionTexto));
    edicion.setColor(QPalette::HighlightedText, QColor::fromRgba(m3::onSurface));
    for (const char* clase : {"QLineEdit", "QTextEdit", "QPlainTextEdit"})
        QApplication::setPalette(edicion, clase);
    QPalette menu = p;
    for (auto rol : {QPalette::Window, QPalette::Base, QPalette::Button})
        menu.setColor(rol, QColor::fromRgba(m3::surfaceContainer));
    for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        menu.setColor(rol, QColor::fromRgba(m3::onSurface));
    menu.setColor(QPalette::Highlight, QColor::fromRgba(m3::primaryContainer));
    QApplication::setPalette(menu, "QMenu");
    QToolTip::setPalette(p);
    QToolTip::setFont(fuente(12));
}

} // namespace ui::tema
