/*
 * Turns the theme's colour constants into the application's look. color() and css() convert an
 * ARGB value into a QColor or into a style-sheet rgba() string, and fuente() builds the text font.
 * hojaEstilo() fills a style sheet's @placeholders with css() strings. aplicar() is the entry that
 * changes the application: it sets the default font, then the palette, then that sheet.
 */
#include "ui/tema.h"

#include <QApplication>
#include <QPalette>

namespace ui::tema {

// Scales the colour's own alpha rather than replacing it, after clamping opacity to 0..1. So
// 0x80FF0000 at 0.5 ends near alpha 0.25, and an opacity of 2 leaves the alpha unchanged.
QColor color(QRgb argb, double opacidad)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(static_cast<float>(qBound(0.0, opacidad, 1.0) * c.alphaF()));
    return c;
}

QFont fuente(int pixeles, QFont::Weight peso, bool cursiva)
{
    QFont f(QStringLiteral("Roboto"));
    // Only the pixel size is set, so the font does not follow the screen's point scaling; weight
    // and italics come straight from the arguments.
    f.setPixelSize(pixeles);
    f.setWeight(peso);
    f.setItalic(cursiva);
    return f;
}

QString css(QRgb argb)
{
    // Emits the alpha as the 0–255 integer, the same scale as the literal rgba(0, 0, 0, 15) values
    // in hojaEstilo().
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(argb)).arg(qGreen(argb)).arg(qBlue(argb)).arg(qAlpha(argb));
}

QString hojaEstilo()
{
    // Only what the toolkit draws itself: tool tips, menus, scroll bars, selections. The kit's
    // own widgets paint themselves from the constants above.
    QString s = QStringLiteral(
        "QToolTip { color: @inverseOnSurface; background-color: @inverseSurface; border: none;"
        " padding: 4px 8px; border-radius: 4px; font-size: 12px; }"
        "QMenu { background-color: @surfaceContainer; color: @onSurface; border: none;"
        " border-radius: 4px; padding: 8px 0px; }"
        "QMenu::item { padding: 8px 24px 8px 16px; }"
        "QMenu::item:selected { background-color: @primaryContainer; }"
        "QMenu::item:disabled { color: @deshabilitado; }"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; }"
        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0px; }"
        "QScrollBar::handle:vertical { background: @barra; border-radius: 4px; min-height: 32px;"
        " margin: 1px; }"
        "QScrollBar::handle:horizontal { background: @barra; border-radius: 4px; min-width: 32px;"
        " margin: 1px; }"
        "QScrollBar::handle:hover { background: @barraEncima; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
        "QLineEdit, QTextEdit, QPlainTextEdit { selection-background-color: @seleccion;"
        " selection-color: @onSurface; }"
        // A frameless edit sits inside a box that paints its own fill.
        "QLineEdit[frame=\"false\"] { background: transparent; }"
        // Icon buttons get a soft round state layer instead of the platform's square bevel.
        "QToolButton[autoRaise=\"true\"] { border: none; border-radius: 8px; background: transparent; }"
        "QToolButton[autoRaise=\"true\"]:hover { background-color: rgba(0, 0, 0, 15); }"
        "QToolButton[autoRaise=\"true\"]:pressed { background-color: rgba(0, 0, 0, 30); }"
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: @marca; }"
        "QCalendarWidget QToolButton { color: @blanco; background: transparent; border: none;"
        " font-size: 15px; font-weight: 500; padding: 4px 8px; margin: 2px; border-radius: 4px; }"
        "QCalendarWidget QToolButton:hover { background-color: @marcaClara; }"
        "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }"
        "QCalendarWidget QSpinBox { color: @onSurface; background: @blanco; selection-background-color: @marca;"
        " selection-color: @blanco; }"
        "QCalendarWidget QAbstractItemView { color: @onSurface; background-color: @blanco;"
        " selection-background-color: @marca; selection-color: @blanco; outline: 0; }"
        "QCalendarWidget QAbstractItemView:disabled { color: @deshabilitado; }");
    // The order of this table matters. "@barra" is a prefix of "@barraEncima" and "@marca" is a
    // prefix of "@marcaClara", so each longer key must be replaced before its shorter one.
    // Otherwise "@barraEncima" would become a colour followed by the leftover text "Encima".
    const std::pair<const char*, QRgb> colores[] = {
        {"@inverseOnSurface", m3::inverseOnSurface},
        {"@inverseSurface", m3::inverseSurface},
        {"@surfaceContainer", m3::surfaceContainer},
        {"@primaryContainer", m3::primaryContainer},
        {"@onSurface", m3::onSurface},
        {"@deshabilitado", textoDeshabilitado},
        {"@barraEncima", 0x73000000},
        {"@barra", 0x40000000},
        {"@seleccion", 0xFFC3C0FF},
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
    app.setFont(fuente(14));

    QPalette p = app.palette();
    // fromRgba keeps the alpha held in the constant, and setColor without a group writes the role
    // into every colour group.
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
    // These run after the all-group settings above because those write the Disabled group too and,
    // run later, would undo these.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(textoDeshabilitado));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(textoDeshabilitado));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(textoDeshabilitado));
    app.setPalette(p);

    app.setStyleSheet(hojaEstilo());
}

} // namespace ui::tema
