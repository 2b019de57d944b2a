// Clipped and wrapped texts break as the toolkit's own text layout breaks them, at every width:
// the card lists measure thousands of texts without laying each one out, and a card's height
// must match the lines it paints.
#include "ui/tema/tema.h"
#include "ui/textos/lineas_texto.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QtTest>

namespace {

// The lines as a full layout of the text gives them: a text that fits whole is one line, the
// last allowed line takes the rest, elided.
QStringList lineasDelToolkit(const QString& texto, const QFont& f, int ancho, int lineas)
{
    QStringList out;
    // A zero or negative width, or an empty text, gives no lines at all, and the test expects
    // lineasRecortadas to agree.
    if (ancho <= 0 || texto.isEmpty())
        return out;
    const QFontMetrics fm(f);
    // For requests of more than one line, a text with no line breaks whose full advance fits the
    // width comes back as one trimmed line, with no layout run. Single-line requests skip this and
    // are elided below.
    if (lineas > 1 && !texto.contains(QLatin1Char('\n')) && !texto.contains(QChar::LineSeparator) &&
        fm.horizontalAdvance(texto) <= ancho)
        return {texto.trimmed()};
    QTextLayout layout(texto, f);
    QTextOption op;
    // Breaking anywhere lets a word wider than the width, as in the "one long word" row, split
    // mid-word instead of overflowing.
    op.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(op);
    layout.beginLayout();
    while (true) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(ancho);
        // On the last allowed line, all text from this line's start is simplified and elided to
        // the width. With lineas 1 that is the first line, so the whole text is elided.
        if (out.size() == lineas - 1) {
            out.append(fm.elidedText(texto.mid(l.textStart()).simplified(), Qt::ElideRight, ancho));
            break;
        }
        // Earlier lines keep exactly the characters the layout gave them, trimmed of the spaces at
        // their break.
        out.append(texto.mid(l.textStart(), l.textLength()).trimmed());
    }
    // Pairs with beginLayout, and is reached after the break on the last line too.
    layout.endLayout();
    return out;
}

QFont espaciada()
{
    QFont f = ui::tema::fuente(14, QFont::DemiBold);
    // Half a pixel less per character, so a measure that ignored letter spacing would drift from
    // the layout.
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return f;
}

QFont tachada()
{
    QFont f = ui::tema::fuente(14, QFont::DemiBold);
    // Same size and weight with strike-out, so the breaks are checked with the decoration on as
    // well.
    f.setStrikeOut(true);
    return f;
}

} // namespace

class LineasTextoTest : public QObject {
    Q_OBJECT

private slots:
    void comoElToolkit_data()
    {
        QTest::addColumn<QString>("texto");
        // Repeated until longer than 500 characters, so the "500 characters" row below is a full
        // 500.
        const QString largo =
            QStringLiteral("Revisar con Tomás las medidas del pedido de Yolanda, tela azul; cortar 12,5 m. ")
                .repeated(7);
        const QList<std::pair<const char*, QString>> textos{
            {"short", QStringLiteral("Tarea 7")},
            {"numbers", QStringLiteral("Pedido 1234567890 del 2025: 120 piezas 0987 11 talla 42 y 7,5 cm")},
            {"two lines", QStringLiteral("Tarea 124 con un título más largo que ocupa dos líneas")},
            {"kerning with spaces", QStringLiteral("T T. Taller TTT Tela AVATAR Vaya, Tomás: Wáter; Ñandú 1,5")},
            {"italic overhang", QStringLiteral("Fff ff jfj fjord Yf fy Alfalfa flojo")},
            {"markup", QStringLiteral("<b>x</b> y <i>z</i> &amp;")},
            {"hyphens and slashes", QStringLiteral("bien-hecho/rápido (urgente) ¿ya? ¡sí! 100% #3 a+b")},
            {"another script", QStringLiteral("Pedido 漢字テスト del taller")},
            {"emoji", QStringLiteral("Listo 😀 para entregar")},
            {"spaces round", QStringLiteral("  con espacios  ")},
            {"doubled space", QStringLiteral("dos  espacios seguidos aquí")},
            {"no-break space", QStringLiteral("10\u00a0cm de tela\u00a0roja")},
            {"soft hyphen", QStringLiteral("confec\u00adcionista del taller")},
            {"new line", QStringLiteral("primera línea\nsegunda línea")},
            {"tab", QStringLiteral("a\tb c")},
            {"one long word", QStringLiteral("Palabralarguísimaquenocabeenningunalíneadeltaller fin")},
            {"500 characters", largo.left(500)},
        };
        // Each label names a data row, so a failure reports which text broke.
        for (const auto& [nombre, texto] : textos)
            QTest::newRow(nombre) << texto;
    }

    // Every width from nothing to wider than the text, in the fonts the cards use.
    void comoElToolkit()
    {
        QFETCH(QString, texto);
        const QList<QFont> fuentes{ui::tema::fuente(14, QFont::DemiBold), tachada(),
                                   ui::tema::fuente(13, QFont::Normal, true), ui::tema::fuente(11), espaciada()};
        for (const QFont& f : fuentes) {
            const QFontMetrics fm(f);
            // Widths run to 8 px past the text's whole advance, capped at 700. For example, a 60
            // px text is checked at every width from 0 to 68.
            const int hasta = qMin(fm.horizontalAdvance(texto) + 8, 700);
            for (int ancho = 0; ancho <= hasta; ++ancho) {
                // One line checks elision alone. Three lines checks wrapping followed by elision
                // of the third line.
                for (int lineas : {1, 3}) {
                    const QStringList esperadas = lineasDelToolkit(texto, f, ancho, lineas);
                    // On a mismatch the message joins both lists with '|', so the differing break
                    // shows.
                    if (ui::lineasRecortadas(texto, f, ancho, lineas) != esperadas)
                        QFAIL(qPrintable(QStringLiteral("%1 px, %2 lines, %3: %4 instead of %5")
                                             .arg(ancho)
                                             .arg(lineas)
                                             .arg(f.toString(),
                                                  ui::lineasRecortadas(texto, f, ancho, lineas).join(QLatin1Char('|')),
                                                  esperadas.join(QLatin1Char('|')))));
                }
                // The box is 100000 px tall, so the wrapped height is never clipped.
                const int alto =
                    fm.boundingRect(QRect(0, 0, ancho, 100000), Qt::AlignLeft | Qt::TextWordWrap, texto).height();
                // The height must match at every width, 0 included, for each font.
                if (ui::altoEnvuelto(texto, f, ancho) != alto)
                    QFAIL(qPrintable(QStringLiteral("%1 px, %2: height %3 instead of %4")
                                         .arg(ancho)
                                         .arg(f.toString())
                                         .arg(ui::altoEnvuelto(texto, f, ancho))
                                         .arg(alto)));
            }
        }
    }
};

// QTEST_MAIN supplies main and runs the private slots. The moc include is needed because this
// Q_OBJECT class is defined in the .cpp.
QTEST_MAIN(LineasTextoTest)
#include "lineas_texto_test.moc"
