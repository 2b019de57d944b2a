#include "services/tallas_orden.h"

#include <QRandomGenerator>
#include <QtTest>

class TallasTest : public QObject {
    Q_OBJECT
private slots:
    void comparar_data();
    void comparar();
    void ordenar_data();
    void ordenar();
    void ordenInconsistenteTermina();
    void ordenarEsEstable();
};

void TallasTest::comparar_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("signo"); // -1: a first, 1: b first, 0: alike
    const auto fila = [](const char* a, const char* b, int signo) {
        QTest::addRow("%s | %s", a, b) << QString::fromUtf8(a) << QString::fromUtf8(b) << signo;
    };
    fila("XXXS", "EST", -1);
    fila("M", "S", 1);
    fila("s", "M", -1);    // looked up upper-cased
    fila(" xl ", "XL", 0); // and trimmed
    fila("U", "EST", -1);
    fila("S", "36", -1); // every listed size before every other
    fila("36", "XXXL", 1);
    fila("4", "10", -1); // numeric, not text, order
    fila("10.5", "10", 1);
    fila("10", "10.0", 0);
    fila("-2", "1", -1);
    fila("1e2", "99", 1); // exponent
    fila("+3", "2", 1);
    fila(" 38 ", "40", -1); // numbers are read from the trimmed text
    fila("38", "ABC", -1);  // digits before letters by code unit
    fila("28/30", "Talla unica", -1);
    fila("30/32", "28/30", 1);
    fila("b", "C", 1);   // capitals before small letters
    fila("1A", "9", -1); // not both numbers: text order
    fila("", "M", 1);
    fila("", "", 0);
    fila("Ñ", "Z", 1);
    fila("1e999", "5", 1); // beyond a double: still a number, the larger
    fila("nan", "5", 1);   // not a decimal number: text order
}

void TallasTest::comparar()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, signo);
    const int ab = compararTallas(a, b);
    const int ba = compararTallas(b, a);
    QCOMPARE((ab > 0) - (ab < 0), signo);
    QCOMPARE((ba > 0) - (ba < 0), -signo);
}

void TallasTest::ordenar_data()
{
    QTest::addColumn<QStringList>("entrada");
    QTest::addColumn<QStringList>("esperado");
    const auto l = [](const char* texto) { return QString::fromUtf8(texto).split(QLatin1Char(',')); };
    QTest::newRow("secuencia fija") << l("M,s,XL,EST,U,L") << l("s,M,L,XL,U,EST");
    QTest::newRow("numéricas") << l("40,38,4,10.5,10") << l("4,10,10.5,38,40");
    QTest::newRow("listadas primero") << l("36,S") << l("S,36");
    QTest::newRow("texto") << l("28/30,Talla unica,30/32") << l("28/30,30/32,Talla unica");
    QTest::newRow("todas las listadas") << l("EST,U,XXXL,XXL,XL,L,M,S,XS,XXS,XXXS")
                                        << l("XXXS,XXS,XS,S,M,L,XL,XXL,XXXL,U,EST");
    QTest::newRow("una") << l("M") << l("M");
}

void TallasTest::ordenar()
{
    QFETCH(QStringList, entrada);
    QFETCH(QStringList, esperado);
    ordenarTallas(entrada);
    QCOMPARE(entrada, esperado);
}

void TallasTest::ordenInconsistenteTermina()
{
    // 9 < 10 by number, 10 < 1A and 1A < 9 by text: a cycle. The sort must end with every size.
    QStringList tallas{QStringLiteral("10"), QStringLiteral("1A"),  QStringLiteral("9"),  QStringLiteral("M"),
                       QStringLiteral("2B"), QStringLiteral("100"), QStringLiteral("XS"), QStringLiteral("11")};
    for (int vuelta = 0; vuelta < 50; ++vuelta) {
        QStringList l = tallas;
        ordenarTallas(l);
        QCOMPARE(l.size(), tallas.size());
        QStringList a = l, b = tallas;
        a.sort();
        b.sort();
        QCOMPARE(a, b); // a permutation: nothing lost or duplicated
        QCOMPARE(l.mid(0, 2), QStringList({QStringLiteral("XS"), QStringLiteral("M")}));
        std::swap(tallas[vuelta % tallas.size()], tallas[(vuelta * 3 + 1) % tallas.size()]);
    }
    // A comparison that answers at random still ends, in bounds, with the same elements.
    QList<int> v;
    for (int i = 0; i < 500; ++i)
        v.append(i);
    auto* azar = QRandomGenerator::global();
    ordenarSeguro(v, [azar](int, int) { return static_cast<int>(azar->bounded(3)) - 1; });
    QCOMPARE(v.size(), 500);
    QList<int> ordenada = v;
    std::sort(ordenada.begin(), ordenada.end());
    for (int i = 0; i < 500; ++i)
        QCOMPARE(ordenada.at(i), i);
}

void TallasTest::ordenarEsEstable()
{
    // Sizes that rank alike keep their order: s before S, and the reverse.
    QStringList a{QStringLiteral("L"), QStringLiteral("s"), QStringLiteral("S"), QStringLiteral(" s ")};
    ordenarTallas(a);
    QCOMPARE(a, QStringList({QStringLiteral("s"), QStringLiteral("S"), QStringLiteral(" s "), QStringLiteral("L")}));
    QStringList b{QStringLiteral("S"), QStringLiteral("s"), QStringLiteral("10.0"), QStringLiteral("10")};
    ordenarTallas(b);
    QCOMPARE(b, QStringList({QStringLiteral("S"), QStringLiteral("s"), QStringLiteral("10.0"), QStringLiteral("10")}));
}

QTEST_GUILESS_MAIN(TallasTest)
#include "tallas_test.moc"
