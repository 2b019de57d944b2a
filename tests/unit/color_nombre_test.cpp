// The swatch a colour name gets on the colours screen: colour words, modifiers and the HSL step.
#include "screens/configuracion/gestion_colores_screen.h"

#include <QTest>

// Each row gives a description and the exact ARGB value that _getColorFromString must return for
// it.
class ColorNombreTest : public QObject {
    Q_OBJECT

private slots:
    void colorDeLaDescripcion_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QRgb>("esperado");
        const auto fila = [](const char* nombre, const QString& d, QRgb c) { QTest::newRow(nombre) << d << c; };
        // An empty or blank-only description gets 0xFFEEEEEE. This differs from the 0xFFE0E0E0
        // returned when text is present but names no colour.
        fila("empty", QString(), 0xFFEEEEEE);
        fila("blanks only", QStringLiteral("   \t "), 0xFFEEEEEE);
        fila("no colour word", QStringLiteral("xyz"), 0xFFE0E0E0);
        // A modifier with no colour word falls back just as unknown text does.
        fila("modifier alone", QStringLiteral("claro"), 0xFFE0E0E0);
        fila("plain colour, capitalised", QStringLiteral("Azul"), 0xFF2196F3);
        fila("average, halves away from zero, full stop dropped", QStringLiteral("Azul Marino."), 0xFF114BBA);
        // This row and the comma and semicolon rows all expect one value, so commas, semicolons
        // and runs of blanks split words in the same way.
        fila("two colours", QStringLiteral("rojo azul"), 0xFF8B6D95);
        fila("comma between words", QStringLiteral("rojo,azul"), 0xFF8B6D95);
        fila("colour word inside a word", QStringLiteral("rosado"), 0xFFE91E63);
        // A match inside a single word takes one table entry, while the two-word form blends both
        // colours.
        fila("first table entry inside a word wins", QStringLiteral("verdeagua"), 0xFF4CAF50);
        fila("two words, two colours", QStringLiteral("verde agua"), 0xFF26D7A8);
        fila("lighter", QStringLiteral("rojo claro"), 0xFFF9928B);
        fila("darker", QStringLiteral("verde oscuro"), 0xFF2E6930);
        fila("lightness and saturation", QStringLiteral("rojo vivo"), 0xFFFF5549);
        fila("lightness clamped to 0.95", QStringLiteral("blanco claro"), 0xFFF2F2F2);
        fila("saturation alone still clamps a white", QStringLiteral("blanco chillón"), 0xFFF2F2F2);
        fila("gris inside grisáceo, then dulled", QStringLiteral("azul grisáceo"), 0xFF8596A4);
        fila("noche is a colour and a factor", QStringLiteral("azul noche"), 0xFF0B2840);
        fila("neon without accent", QStringLiteral("amarillo neon"), 0xFFFFEE5A);
        // Accents matter: "neón" and "café" do not match what "neon" and "cafe" match, while
        // "CARMESÍ" still matches after lower-casing.
        fila("neón with accent is no modifier", QStringLiteral("amarillo neón"), 0xFFFFEB3B);
        fila("cafe", QStringLiteral("cafe"), 0xFF795548);
        fila("café does not match cafe", QStringLiteral("café"), 0xFFE0E0E0);
        fila("pastel", QStringLiteral("celeste pastel"), 0xFFEBFAFA);
        fila("a repeated modifier multiplies again", QStringLiteral("rojo claro claro"), 0xFFFEE8E7);
        fila("black lifted to lightness 0.1", QStringLiteral("negro chillón"), 0xFF1A1A1A);
        fila("bebé with accent is not bebe", QStringLiteral("celeste bebé"), 0xFFB2FFFF);
        fila("short entry words match only whole words", QStringLiteral("oron"), 0xFFE0E0E0);
        fila("short entry word as a whole word", QStringLiteral("Oro"), 0xFFFFD700);
        fila("capital accents lower-cased", QStringLiteral("CARMESÍ"), 0xFFDC143C);
        fila("runs of blanks and semicolons", QStringLiteral("  rojo ;;  azul  "), 0xFF8B6D95);
    }
    void colorDeLaDescripcion()
    {
        QFETCH(QString, descripcion);
        QFETCH(QRgb, esperado);
        // Both sides are compared as upper-case hex text, so a mismatch prints readable colour
        // codes.
        QCOMPARE(QString::number(GestionColoresScreen::_getColorFromString(descripcion), 16).toUpper(),
                 QString::number(esperado, 16).toUpper());
    }
};

// Uses QTEST_MAIN rather than the GUI-less variant, so a GUI application object is created.
QTEST_MAIN(ColorNombreTest)
#include "color_nombre_test.moc"
