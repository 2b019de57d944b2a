/*
 * Tests the in-memory model EditorColorTallaModelo and the integer reader it uses. A model holds
 * groups, and each group holds tallas cells that carry an id, a text, a quantity text, an error
 * mark and a key. The tests build groups with _agregarGrupoColor and _agregarTallaAlGrupo and fill
 * them through the elegir and escribir calls. They then check subtotals, totals, validation marks,
 * the flattened lineas() and the removal rules. Marks are set by validar and cleared by a pick or
 * a quantity edit, so the order of calls matters in several tests.
 */
#include "ui/campos/editor_color_talla_modelo.h"
#include "ui/campos/editor_entero.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>

using ui::EditorColorTallaModelo;
using ui::OpcionCatalogo;

class EditorModeloTest : public QObject {
    Q_OBJECT
private slots:
    void enteros_data();
    void enteros();
    void sumasNoDesbordan();
    void agregarCopiaProfundaDelUltimoGrupo();
    void agregarSinGruposDaUnaCeldaEnBlanco();
    void quitarUltimaCeldaQuitaElGrupo();
    void quitarUltimoGrupoDejaUnoEnBlanco();
    void quitarEnMedioConservaCadaValor();
    void subtotalYTotal();
    void elegirYEscribir();
    void validacion_data();
    void validacion();
    void validarLimpiaMarcasAnteriores();
    void cantidadLimpiaLaMarca();
    void numeracionDeLineas();
    void filtro_data();
    void filtro();

private:
    // Builds a catalogue option from a UTF-8 id and description.
    static OpcionCatalogo op(const char* id, const char* d) { return {QString::fromUtf8(id), QString::fromUtf8(d)}; }
};

// leerEntero accepts surrounding blanks, one sign, leading zeros and the whole qint64 range.
// valorEntero answers the same number, or 0 when leerEntero rejects the text.
void EditorModeloTest::enteros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esNumero");
    QTest::addColumn<qint64>("valor");
    QTest::newRow("5") << QStringLiteral("5") << true << qint64(5);
    QTest::newRow("blanco 7") << QStringLiteral(" 7") << true << qint64(7);
    QTest::newRow("blancos alrededor") << QStringLiteral("  12 \t") << true << qint64(12);
    QTest::newRow("+4") << QStringLiteral("+4") << true << qint64(4);
    QTest::newRow("-3") << QStringLiteral("-3") << true << qint64(-3);
    QTest::newRow("ceros") << QStringLiteral("007") << true << qint64(7);
    QTest::newRow("maximo") << QStringLiteral("9223372036854775807") << true << std::numeric_limits<qint64>::max();
    QTest::newRow("minimo") << QStringLiteral("-9223372036854775808") << true << std::numeric_limits<qint64>::min();
    // One past either end of the range is rejected, not clamped.
    QTest::newRow("max+1") << QStringLiteral("9223372036854775808") << false << qint64(0);
    QTest::newRow("min-1") << QStringLiteral("-9223372036854775809") << false << qint64(0);
    QTest::newRow("enorme") << QStringLiteral("99999999999999999999999") << false << qint64(0);
    QTest::newRow("abc") << QStringLiteral("abc") << false << qint64(0);
    QTest::newRow("vacio") << QString() << false << qint64(0);
    QTest::newRow("blancos") << QStringLiteral("   ") << false << qint64(0);
    QTest::newRow("1.5") << QStringLiteral("1.5") << false << qint64(0);
    QTest::newRow("12a") << QStringLiteral("12a") << false << qint64(0);
    QTest::newRow("signo solo") << QStringLiteral("-") << false << qint64(0);
    QTest::newRow("doble signo") << QStringLiteral("+-1") << false << qint64(0);
    QTest::newRow("signo separado") << QStringLiteral("- 3") << false << qint64(0);
    QTest::newRow("blanco en medio") << QStringLiteral("1 2") << false << qint64(0);
    // Only ASCII digits count: an Arabic-Indic digit and a full-width digit are both rejected.
    QTest::newRow("digitos arabes") << QStringLiteral("\u0663") << false << qint64(0);
    QTest::newRow("digitos de ancho completo") << QStringLiteral("\uFF15") << false << qint64(0);
    // No base prefix is read, so "0x10" is rejected.
    QTest::newRow("hex") << QStringLiteral("0x10") << false << qint64(0);
}

void EditorModeloTest::enteros()
{
    QFETCH(QString, texto);
    QFETCH(bool, esNumero);
    QFETCH(qint64, valor);
    const auto r = ui::leerEntero(texto);
    QCOMPARE(r.has_value(), esNumero);
    QCOMPARE(ui::valorEntero(texto), valor);
}

// The cells max, max and -5 must give max, because the exact sum 2·max−5 is out of range and
// clamps to max. A sum clamped after every term would give max−5 instead.
void EditorModeloTest::sumasNoDesbordan()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m._agregarTallaAlGrupo(0);
    m._agregarTallaAlGrupo(0);
    m.escribirCantidad(0, 0, QStringLiteral("9223372036854775807"));
    m.escribirCantidad(0, 1, QStringLiteral("9223372036854775807"));
    m.escribirCantidad(0, 2, QStringLiteral("-5"));
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    QCOMPARE(EditorColorTallaModelo::_calcularSubtotalGrupo(m.grupos()[0]), maximo);
    m._agregarGrupoColor(); // copies the huge quantities again
    // Two groups of max each still total max.
    QCOMPARE(m.total(), maximo);
    // The order of the terms does not matter: max + (-max) + 5 is 5 in any order.
    m.escribirCantidad(0, 1, QStringLiteral("-9223372036854775807"));
    m.escribirCantidad(0, 2, QStringLiteral("5"));
    QCOMPARE(EditorColorTallaModelo::_calcularSubtotalGrupo(m.grupos()[0]), qint64(5));
    // SumaEntera clamps at the low end too, so min plus −1 stays min.
    ui::SumaEntera abajo;
    abajo.sumar(std::numeric_limits<qint64>::min());
    abajo.sumar(-1);
    QCOMPARE(abajo.valor(), std::numeric_limits<qint64>::min());
}

// _agregarGrupoColor copies the last group's cells, with their ids, texts and quantities. It
// copies neither the colour, the error marks nor the keys, and the copy opens expanded.
void EditorModeloTest::agregarCopiaProfundaDelUltimoGrupo()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m.elegirColor(0, op("C1", "Rojo"));
    m.elegirTalla(0, 0, op("T1", "S"));
    m.escribirCantidad(0, 0, QStringLiteral("10"));
    m._agregarTallaAlGrupo(0);
    m.elegirTalla(0, 1, op("T2", "M"));
    m.validar(true); // marks the empty quantity: the copy must start unmarked
    QVERIFY(m.grupos()[0].tallas[1].hasError);

    // Adding a group emits cambiado once, with true as its argument.
    QSignalSpy spy(&m, &EditorColorTallaModelo::cambiado);
    m._agregarGrupoColor();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toBool(), true);
    QCOMPARE(m.grupos().size(), 2);
    const auto& nuevo = m.grupos()[1];
    QVERIFY(!nuevo.colorId);
    QVERIFY(nuevo.colorTexto.isEmpty());
    QVERIFY(nuevo.isExpanded);
    QVERIFY(!nuevo.hasError);
    QCOMPARE(nuevo.tallas.size(), 2);
    QCOMPARE(nuevo.tallas[0].tallaId, std::optional<QString>(QStringLiteral("T1")));
    QCOMPARE(nuevo.tallas[0].tallaTexto, QStringLiteral("S"));
    QCOMPARE(nuevo.tallas[0].cantidadTexto, QStringLiteral("10"));
    QCOMPARE(nuevo.tallas[1].tallaId, std::optional<QString>(QStringLiteral("T2")));
    QVERIFY(nuevo.tallas[1].cantidadTexto.isEmpty());
    QVERIFY(!nuevo.tallas[1].hasError);
    // Keys of their own: the control builds separate fields for the copies.
    QVERIFY(nuevo.clave != m.grupos()[0].clave);
    QVERIFY(nuevo.tallas[0].clave != m.grupos()[0].tallas[0].clave);

    // Editing the copy leaves the source alone.
    m.escribirCantidad(1, 0, QStringLiteral("99"));
    m.elegirTalla(1, 1, op("T3", "L"));
    // Removing a cell from the copy leaves the source's two cells in place.
    m._eliminarTallaDeGrupo(1, 0);
    QCOMPARE(m.grupos()[0].tallas.size(), 2);
    QCOMPARE(m.grupos()[0].tallas[0].cantidadTexto, QStringLiteral("10"));
    QCOMPARE(m.grupos()[0].tallas[1].tallaTexto, QStringLiteral("M"));
}

// With no groups present, adding gives one group with one blank cell, since there is nothing to
// copy.
void EditorModeloTest::agregarSinGruposDaUnaCeldaEnBlanco()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    QCOMPARE(m.grupos().size(), 1);
    QCOMPARE(m.grupos()[0].tallas.size(), 1);
    const auto& c = m.grupos()[0].tallas[0];
    QVERIFY(!c.tallaId && c.tallaTexto.isEmpty() && c.cantidadTexto.isEmpty() && !c.hasError);
}

// Removing a group's last cell removes the group itself. Here the Azul group goes and Rojo
// remains.
void EditorModeloTest::quitarUltimaCeldaQuitaElGrupo()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m.elegirColor(0, op("C1", "Rojo"));
    m._agregarGrupoColor();
    m.elegirColor(1, op("C2", "Azul"));
    m._agregarTallaAlGrupo(1);
    QCOMPARE(m.grupos()[1].tallas.size(), 2);
    m._eliminarTallaDeGrupo(1, 0);
    QCOMPARE(m.grupos().size(), 2);
    m._eliminarTallaDeGrupo(1, 0);
    QCOMPARE(m.grupos().size(), 1);
    QCOMPARE(m.grupos()[0].colorTexto, QStringLiteral("Rojo"));
    // Stale positions do nothing.
    m._eliminarTallaDeGrupo(3, 0);
    m._eliminarTallaDeGrupo(0, 5);
    QCOMPARE(m.grupos().size(), 1);
}

// Whether the last group is removed whole or through its only cell, the model keeps one fresh
// blank group with a new key instead of none.
void EditorModeloTest::quitarUltimoGrupoDejaUnoEnBlanco()
{
    for (const bool porCelda : {false, true}) {
        EditorColorTallaModelo m;
        m._agregarGrupoColor();
        m.elegirColor(0, op("C1", "Rojo"));
        m.elegirTalla(0, 0, op("T1", "S"));
        m.escribirCantidad(0, 0, QStringLiteral("4"));
        const quint64 antes = m.grupos()[0].clave;
        if (porCelda)
            m._eliminarTallaDeGrupo(0, 0);
        else
            m._eliminarGrupo(0);
        QCOMPARE(m.grupos().size(), 1);
        const auto& g = m.grupos()[0];
        QVERIFY(g.clave != antes);
        QVERIFY(!g.colorId && g.colorTexto.isEmpty());
        QCOMPARE(g.tallas.size(), 1);
        QVERIFY(!g.tallas[0].tallaId && g.tallas[0].cantidadTexto.isEmpty());
    }
}

// Removing from the middle shifts later cells and groups down and keeps each value with its own
// row.
void EditorModeloTest::quitarEnMedioConservaCadaValor()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    for (int i = 0; i < 2; ++i)
        m._agregarTallaAlGrupo(0);
    const char* tallas[] = {"S", "M", "L"};
    for (int c = 0; c < 3; ++c) {
        m.elegirTalla(0, c, op(tallas[c], tallas[c]));
        m.escribirCantidad(0, c, QString::number(c + 1));
    }
    m._eliminarTallaDeGrupo(0, 1);
    QCOMPARE(m.grupos()[0].tallas.size(), 2);
    QCOMPARE(m.grupos()[0].tallas[0].tallaTexto, QStringLiteral("S"));
    QCOMPARE(m.grupos()[0].tallas[0].cantidadTexto, QStringLiteral("1"));
    QCOMPARE(m.grupos()[0].tallas[1].tallaTexto, QStringLiteral("L"));
    QCOMPARE(m.grupos()[0].tallas[1].cantidadTexto, QStringLiteral("3"));

    m.elegirColor(0, op("C1", "Rojo"));
    m._agregarGrupoColor();
    m.elegirColor(1, op("C2", "Azul"));
    m._agregarGrupoColor();
    m.elegirColor(2, op("C3", "Verde"));
    m._eliminarGrupo(1);
    QCOMPARE(m.grupos().size(), 2);
    QCOMPARE(m.grupos()[0].colorTexto, QStringLiteral("Rojo"));
    QCOMPARE(m.grupos()[1].colorTexto, QStringLiteral("Verde"));
    QCOMPARE(m.grupos()[1].colorId, std::optional<QString>(QStringLiteral("C3")));
    m._eliminarGrupo(0);
    QCOMPARE(m.grupos().size(), 1);
    QCOMPARE(m.grupos()[0].colorTexto, QStringLiteral("Verde"));
}

// Unparseable or empty quantities add 0, so "5", " 7", "abc" and "" give 12, and −3 brings the
// subtotal to 9. The second group copies all five cells, so the total is 9 + 9 = 18.
void EditorModeloTest::subtotalYTotal()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    const QStringList cantidades{QStringLiteral("5"), QStringLiteral(" 7"), QStringLiteral("abc"), QString()};
    for (int i = 1; i < cantidades.size(); ++i)
        m._agregarTallaAlGrupo(0);
    for (int c = 0; c < cantidades.size(); ++c)
        m.escribirCantidad(0, c, cantidades[c]);
    QCOMPARE(EditorColorTallaModelo::_calcularSubtotalGrupo(m.grupos()[0]), qint64(12));
    m._agregarTallaAlGrupo(0);
    m.escribirCantidad(0, 4, QStringLiteral("-3"));
    QCOMPARE(EditorColorTallaModelo::_calcularSubtotalGrupo(m.grupos()[0]), qint64(9));
    m._agregarGrupoColor();
    m.alternarExpandido(1); // collapsed groups still count
    QVERIFY(!m.grupos()[1].isExpanded);
    QCOMPARE(m.total(), qint64(18));
}

// Typing changes only the text, while a pick sets both id and text and clears the mark. validar
// refuses a field whose text no longer equals its picked description.
void EditorModeloTest::elegirYEscribir()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m.validar(true);
    QVERIFY(m.grupos()[0].hasError);
    QVERIFY(m.grupos()[0].tallas[0].hasError);

    // Typing clears no mark and sets no id.
    m.escribirColor(0, QStringLiteral("Rojo"));
    m.escribirTalla(0, 0, QStringLiteral("S"));
    QVERIFY(!m.grupos()[0].colorId);
    QVERIFY(m.grupos()[0].hasError);
    QVERIFY(m.grupos()[0].tallas[0].hasError);

    // A pick sets id and text together and clears the mark.
    m.elegirColor(0, op("C1", "Rojo"));
    m.elegirTalla(0, 0, op("T1", "S"));
    QVERIFY(!m.grupos()[0].hasError);
    QVERIFY(!m.grupos()[0].tallas[0].hasError);

    // A retype keeps the id, but a field that no longer shows its pick is refused at save.
    m.escribirColor(0, QStringLiteral("Azul"));
    m.escribirTalla(0, 0, QString());
    QCOMPARE(m.grupos()[0].colorId, std::optional<QString>(QStringLiteral("C1")));
    QCOMPARE(m.grupos()[0].tallas[0].tallaId, std::optional<QString>(QStringLiteral("T1")));
    m.escribirCantidad(0, 0, QStringLiteral("3"));
    QVERIFY(!m.validar(true));
    QVERIFY(m.grupos()[0].hasError);
    QVERIFY(m.grupos()[0].tallas[0].hasError);
    // Typing the picked name back makes it count again.
    m.escribirColor(0, QStringLiteral("Rojo"));
    m.escribirTalla(0, 0, QStringLiteral("S"));
    QVERIFY(m.validar(true));
}

// Any in-range integer passes, zero and negatives included. A missing colour fails validation, but
// it marks the group only when validar is called with true. A missing size or a bad quantity marks
// the cell.
void EditorModeloTest::validacion_data()
{
    QTest::addColumn<bool>("conColor");
    QTest::addColumn<bool>("conTalla");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<bool>("marcarGrupos");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<bool>("grupoMarcado");
    QTest::addColumn<bool>("celdaMarcada");
    QTest::newRow("completo") << true << true << QStringLiteral("4") << true << true << false << false;
    QTest::newRow("cero pasa") << true << true << QStringLiteral("0") << true << true << false << false;
    QTest::newRow("negativo pasa") << true << true << QStringLiteral("-2") << true << true << false << false;
    QTest::newRow("sin color") << false << true << QStringLiteral("4") << true << false << true << false;
    QTest::newRow("sin color, sin marca de grupo")
        << false << true << QStringLiteral("4") << false << false << false << false;
    QTest::newRow("sin talla") << true << false << QStringLiteral("4") << true << false << false << true;
    QTest::newRow("cantidad vacia") << true << true << QString() << true << false << false << true;
    QTest::newRow("blancos") << true << true << QStringLiteral("   ") << true << false << false << true;
    QTest::newRow("12a") << true << true << QStringLiteral("12a") << true << false << false << true;
    QTest::newRow("1.5") << true << true << QStringLiteral("1.5") << true << false << false << true;
    // One past the qint64 maximum counts as a bad quantity, like any unparseable text.
    QTest::newRow("fuera de rango") << true << true << QStringLiteral("9223372036854775808") << true << false << false
                                    << true;
}

void EditorModeloTest::validacion()
{
    QFETCH(bool, conColor);
    QFETCH(bool, conTalla);
    QFETCH(QString, cantidad);
    QFETCH(bool, marcarGrupos);
    QFETCH(bool, completo);
    QFETCH(bool, grupoMarcado);
    QFETCH(bool, celdaMarcada);
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    if (conColor)
        m.elegirColor(0, op("C1", "Rojo"));
    if (conTalla)
        m.elegirTalla(0, 0, op("T1", "S"));
    m.escribirCantidad(0, 0, cantidad);
    QCOMPARE(m.validar(marcarGrupos), completo);
    QCOMPARE(m.grupos()[0].hasError, grupoMarcado);
    QCOMPARE(m.grupos()[0].tallas[0].hasError, celdaMarcada);
}

// Group 1 is a copy of group 0 and so has two cells. After only its first cell is filled, its
// second cell stays marked.
void EditorModeloTest::validarLimpiaMarcasAnteriores()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m._agregarTallaAlGrupo(0);
    m._agregarGrupoColor();
    QVERIFY(!m.validar(true));
    for (const auto& g : m.grupos()) {
        QVERIFY(g.hasError);
        for (const auto& c : g.tallas)
            QVERIFY(c.hasError);
    }
    // Every group and cell is visited: fixing one cell clears only its own mark.
    m.elegirColor(1, op("C1", "Rojo"));
    m.elegirTalla(1, 0, op("T1", "S"));
    m.escribirCantidad(1, 0, QStringLiteral("1"));
    m.escribirCantidad(0, 0, QStringLiteral("x")); // the user's change lifts the mark until the next save
    QVERIFY(!m.grupos()[0].tallas[0].hasError);
    QVERIFY(!m.validar(true));
    QVERIFY(m.grupos()[0].hasError);
    QVERIFY(m.grupos()[0].tallas[0].hasError);
    QVERIFY(m.grupos()[0].tallas[1].hasError);
    QVERIFY(!m.grupos()[1].hasError);
    QVERIFY(!m.grupos()[1].tallas[0].hasError);
    QVERIFY(m.grupos()[1].tallas[1].hasError);
}

// A quantity edit clears the cell's mark even though the missing size that caused it is still
// missing.
void EditorModeloTest::cantidadLimpiaLaMarca()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m.escribirCantidad(0, 0, QStringLiteral("5"));
    m.validar(true); // marked for the missing size
    QVERIFY(m.grupos()[0].tallas[0].hasError);
    m.escribirCantidad(0, 0, QStringLiteral("56"));
    QVERIFY(!m.grupos()[0].tallas[0].hasError);
}

void EditorModeloTest::numeracionDeLineas()
{
    EditorColorTallaModelo m;
    m._agregarGrupoColor();
    m._agregarTallaAlGrupo(0);
    m.elegirColor(0, op("C1", "Rojo"));
    m.elegirTalla(0, 0, op("T1", "S"));
    m.elegirTalla(0, 1, op("T2", "M"));
    m.escribirCantidad(0, 0, QStringLiteral("1"));
    m.escribirCantidad(0, 1, QStringLiteral(" +2 "));
    m._agregarGrupoColor();
    m._agregarTallaAlGrupo(1);
    m.elegirColor(1, op("C2", "Azul"));
    m.elegirTalla(1, 2, op("T3", "L"));
    m.escribirCantidad(1, 2, QStringLiteral("0"));
    const auto l = m.lineas();
    QCOMPARE(l.size(), 5);
    for (int i = 0; i < l.size(); ++i)
        QCOMPARE(l[i].item, qint64(i + 1));
    QCOMPARE(l[1].colorId, QStringLiteral("C1"));
    QCOMPARE(l[1].tallaId, QStringLiteral("T2"));
    QCOMPARE(l[1].cantidad, qint64(2));
    QCOMPARE(l[3].colorId, QStringLiteral("C2"));
    QCOMPARE(l[3].tallaId, QStringLiteral("T2"));
    QCOMPARE(l[4].tallaId, QStringLiteral("T3"));
    QCOMPARE(l[4].cantidad, qint64(0));
}

// Matching is case-insensitive containment without trimming. "rojo " matches only "ROJO vino", and
// empty text matches every option.
void EditorModeloTest::filtro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    const QString rojo = QStringLiteral("Rojo"), azul = QStringLiteral("Azul marino"),
                  vino = QStringLiteral("ROJO vino"), verde = QStringLiteral("Verde");
    QTest::newRow("vacio: todos") << QString() << QStringList{rojo, azul, vino, verde};
    QTest::newRow("contiene, sin mayusculas") << QStringLiteral("rOj") << QStringList{rojo, vino};
    QTest::newRow("en medio") << QStringLiteral("mar") << QStringList{azul};
    QTest::newRow("blanco final") << QStringLiteral("rojo ") << QStringList{vino};
    QTest::newRow("ninguno") << QStringLiteral("negro") << QStringList{};
}

void EditorModeloTest::filtro()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    const QList<OpcionCatalogo> opciones{op("1", "Rojo"), op("2", "Azul marino"), op("3", "ROJO vino"),
                                         op("4", "Verde")};
    QStringList obtenido;
    for (const auto& o : opciones)
        if (EditorColorTallaModelo::coincide(o.descripcion, texto))
            obtenido << o.descripcion;
    QCOMPARE(obtenido, esperado);
}

// Builds a main that runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(EditorModeloTest)
#include "editor_modelo_test.moc"
