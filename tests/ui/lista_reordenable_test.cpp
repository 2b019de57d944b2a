// The reorderable, swipe-to-dismiss list, driven by real mouse events on its handles and rows.
#include "filas.h"

#include "ui/listas/lista_reordenable.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

QLabel* etiqueta(const QString& texto, int alto)
{
    auto* l = new QLabel(texto);
    l->setFixedHeight(alto);
    return l;
}

// Press on a handle, move in steps to a point, release: positions are global, since the row under
// the pointer moves while it is dragged.
void arrastrar(QWidget* manija, QPoint desde, QPoint hasta, bool soltar = true, int pasos = 12)
{
    QTest::mousePress(manija, Qt::LeftButton, {}, manija->mapFromGlobal(desde));
    for (int i = 1; i <= pasos; ++i)
        QTest::mouseMove(manija, manija->mapFromGlobal(desde + (hasta - desde) * i / pasos));
    if (soltar)
        QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(hasta));
}

void deslizarFila(QWidget* fila, int dx)
{
    const QPoint desde(fila->width() / 2, fila->height() / 2);
    QTest::mousePress(fila, Qt::LeftButton, {}, desde);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(fila, desde + QPoint(dx * i / 10, 0));
    QTest::mouseRelease(fila, Qt::LeftButton, {}, desde + QPoint(dx, 0));
}

QPoint centroGlobal(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// The fixture's rows show one label each.
QString texto(const QWidget* fila) { return fila->findChild<QLabel*>()->text(); }

// The rows' texts from the top down.
QStringList textos(ui::ListaReordenable& lista)
{
    QStringList t;
    for (const QWidget* f : filasReordenables(&lista))
        t << texto(f);
    return t;
}

// The text of the row a drag has lifted (drawn raised, with its shadow), or an empty one.
QString filaLevantada(ui::ListaReordenable& lista)
{
    for (const QWidget* f : filasReordenables(&lista))
        if (f->graphicsEffect())
            return texto(f);
    return {};
}

// Top edges of the rows, from the top down.
QList<int> arribas(ui::ListaReordenable& lista)
{
    QList<int> y;
    for (const QWidget* f : filasReordenables(&lista))
        y << f->y();
    return y;
}

// Top edges of the fixture's rows packed from the top, in the order given.
QList<int> apiladas(const QList<int>& alturas)
{
    QList<int> y;
    int arriba = 0;
    for (int alto : alturas) {
        y << arriba;
        arriba += alto;
    }
    return y;
}

// Where the lifted row would land if dropped now: how many of the other rows lie above the gap
// they leave open for it (the fixture packs its rows with no spacing).
int hueco(ui::ListaReordenable& lista, const QWidget* levantada)
{
    int arriba = 0;
    int k = 0;
    for (const QWidget* f : filasReordenables(&lista)) {
        if (f == levantada)
            continue;
        if (f->y() > arriba)
            return k;
        arriba = f->y() + f->height();
        ++k;
    }
    return k;
}

// How far a row's content is swiped from its place (0 at rest, negative towards the start).
int deslizamiento(const QWidget* fila)
{
    const QLabel* contenido = fila->findChild<QLabel*>();
    return contenido->mapTo(fila, QPoint(0, 0)).x();
}

struct Ventana {
    QWidget raiz;
    ui::ListaReordenable* lista;
    explicit Ventana(const QList<int>& alturas, int duracion = 0)
    {
        auto* capa = new QVBoxLayout(&raiz);
        capa->setContentsMargins(0, 0, 0, 0);
        lista = new ui::ListaReordenable;
        lista->setDuracionAnimacion(duracion);
        capa->addWidget(lista);
        capa->addStretch();
        for (int i = 0; i < alturas.size(); ++i)
            lista->agregarFila(etiqueta(QString(QChar(u'A' + i)), alturas[i]), i % 2 == 0);
        raiz.resize(400, 500);
        raiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&raiz));
    }
};

} // namespace

class ListaReordenableTest : public QObject {
    Q_OBJECT
private slots:
    void moverElemento_data();
    void moverElemento();
    void arrastre_data();
    void arrastre();
    void arrastreMuestraFilaLevantadaYHueco();
    void pulsarManijaSinMoverNoReordena();
    void duenoQueReconstruyeOIgnora();
    void arrastreAnimadoTermina();
    void arrastreAutodesplaza();
    void teclado();
    void deslizar_data();
    void deslizar();
    void deslizarAnimadoPliegaLaFila();
};

void ListaReordenableTest::moverElemento_data()
{
    QTest::addColumn<int>("viejo");
    QTest::addColumn<int>("nuevo");
    QTest::addColumn<QString>("orden");
    // Reports count places before the element is taken out.
    QTest::newRow("A below C") << 0 << 3 << QStringLiteral("BCAD");
    QTest::newRow("D above B") << 3 << 1 << QStringLiteral("ADBC");
    QTest::newRow("in place") << 1 << 1 << QStringLiteral("ABCD");
    QTest::newRow("one more is in place too") << 1 << 2 << QStringLiteral("ABCD");
    QTest::newRow("to the end") << 0 << 4 << QStringLiteral("BCDA");
    QTest::newRow("out of range") << 0 << 7 << QStringLiteral("ABCD");
}

void ListaReordenableTest::moverElemento()
{
    QFETCH(int, viejo);
    QFETCH(int, nuevo);
    QFETCH(QString, orden);
    QList<QChar> l{u'A', u'B', u'C', u'D'};
    ui::moverElemento(l, viejo, nuevo);
    QCOMPARE(QString(l.constData(), l.size()), orden);
}

void ListaReordenableTest::arrastre_data()
{
    QTest::addColumn<QList<int>>("alturas");
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("viejo");
    QTest::addColumn<int>("nuevo");
    const QList<int> iguales{40, 40, 40, 40};
    QTest::newRow("A below C") << iguales << 0 << 85 << 0 << 3;
    QTest::newRow("D above B") << iguales << 3 << -85 << 3 << 1;
    QTest::newRow("C to the top") << iguales << 2 << -200 << 2 << 0;
    QTest::newRow("A past the end") << iguales << 0 << 400 << 0 << 4;
    QTest::newRow("less than half a row stays") << iguales << 1 << 15 << 1 << 1;
    QTest::newRow("just past half a row moves") << iguales << 1 << 25 << 1 << 3;
    // A tall neighbour: the gap passes it only once the edge crosses its middle (40 + 50).
    QTest::newRow("before the middle of a tall row") << QList<int>{40, 100, 40} << 0 << 45 << 0 << 0;
    QTest::newRow("past the middle of a tall row") << QList<int>{40, 100, 40} << 0 << 55 << 0 << 2;
    QTest::newRow("tall row up past a short one") << QList<int>{40, 100, 40} << 1 << -25 << 1 << 0;
}

void ListaReordenableTest::arrastre()
{
    QFETCH(QList<int>, alturas);
    QFETCH(int, fila);
    QFETCH(int, dy);
    QFETCH(int, viejo);
    QFETCH(int, nuevo);
    Ventana v(alturas);
    QSignalSpy spy(v.lista, &ui::ListaReordenable::reordenada);
    const QStringList antes = textos(*v.lista);
    QWidget* manija = manijaFila(v.lista, fila);
    const QPoint desde = centroGlobal(manija);
    arrastrar(manija, desde, desde + QPoint(0, dy));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), viejo);
    QCOMPARE(spy[0][1].toInt(), nuevo);
    // Nobody changed the data: the rows are back in their order and places, none lifted.
    QCOMPARE(filaLevantada(*v.lista), QString());
    QCOMPARE(textos(*v.lista), antes);
    QCOMPARE(arribas(*v.lista), apiladas(alturas));
}

void ListaReordenableTest::arrastreMuestraFilaLevantadaYHueco()
{
    Ventana v({40, 40, 40, 40});
    const QList<QWidget*> filas = filasReordenables(v.lista); // A, B, C, D
    QWidget* manija = manijaFila(v.lista, 0);
    const QPoint desde = centroGlobal(manija);
    arrastrar(manija, desde, desde + QPoint(0, 85), false);
    QCOMPARE(filaLevantada(*v.lista), QStringLiteral("A"));
    QCOMPARE(hueco(*v.lista, filas[0]), 2);
    QVERIFY(filas[0]->graphicsEffect()); // lifted, with its shadow
    // B and C moved up into A's place, D stayed below the gap.
    QCOMPARE(filas[1]->y(), 0);
    QCOMPARE(filas[2]->y(), 40);
    QCOMPARE(filas[3]->y(), 120);
    QCOMPARE(filas[0]->y(), 85);
    QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(desde + QPoint(0, 85)));
    QVERIFY(!filas[0]->graphicsEffect());
}

void ListaReordenableTest::pulsarManijaSinMoverNoReordena()
{
    Ventana v({40, 40, 40});
    QSignalSpy spy(v.lista, &ui::ListaReordenable::reordenada);
    QTest::mouseClick(manijaFila(v.lista, 1), Qt::LeftButton);
    QWidget* manija = manijaFila(v.lista, 1);
    arrastrar(manija, centroGlobal(manija), centroGlobal(manija) + QPoint(3, 4)); // within the start distance
    QCOMPARE(spy.count(), 0);
    QCOMPARE(filaLevantada(*v.lista), QString());
}

void ListaReordenableTest::duenoQueReconstruyeOIgnora()
{
    Ventana v({40, 40, 40, 40});
    QStringList datos{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    // The owner rebuilds every row from inside the signal, as the forms do.
    connect(v.lista, &ui::ListaReordenable::reordenada, v.lista, [&](int viejo, int nuevo) {
        ui::moverElemento(datos, viejo, nuevo);
        v.lista->limpiar();
        for (const QString& d : std::as_const(datos))
            v.lista->agregarFila(etiqueta(d, 40));
    });
    QWidget* manija = manijaFila(v.lista, 3);
    arrastrar(manija, centroGlobal(manija), centroGlobal(manija) + QPoint(0, -125));
    QCOMPARE(textos(*v.lista),
             (QStringList{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(arribas(*v.lista), (QList<int>{0, 40, 80, 120}));
    // The old rows are deleted later: once they are, nothing may touch them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    // An owner that moves the row widgets instead.
    Ventana w({40, 40, 40});
    connect(w.lista, &ui::ListaReordenable::reordenada, w.lista, &ui::ListaReordenable::moverFila);
    manija = manijaFila(w.lista, 0);
    arrastrar(manija, centroGlobal(manija), centroGlobal(manija) + QPoint(0, 45));
    QCOMPARE(textos(*w.lista), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(arribas(*w.lista), (QList<int>{0, 40, 80}));
}

void ListaReordenableTest::arrastreAnimadoTermina()
{
    Ventana v({40, 40, 40}, 60);
    QSignalSpy spy(v.lista, &ui::ListaReordenable::reordenada);
    QWidget* manija = manijaFila(v.lista, 0);
    arrastrar(manija, centroGlobal(manija), centroGlobal(manija) + QPoint(0, 60));
    QCOMPARE(spy.count(), 0); // settling into its slot first
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy[0][1].toInt(), 2);
    QTRY_COMPARE(arribas(*v.lista), (QList<int>{0, 40, 80}));
    QCOMPARE(textos(*v.lista), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

void ListaReordenableTest::arrastreAutodesplaza()
{
    QScrollArea area;
    auto* lista = new ui::ListaReordenable;
    lista->setDuracionAnimacion(0);
    for (int i = 0; i < 20; ++i)
        lista->agregarFila(etiqueta(QString::number(i), 40));
    area.setWidget(lista);
    area.setWidgetResizable(true);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(lista->height(), 800);
    QSignalSpy spy(lista, &ui::ListaReordenable::reordenada);
    QWidget* manija = manijaFila(lista, 0);
    const QPoint cerca = area.viewport()->mapToGlobal(QPoint(150, area.viewport()->height() - 5));
    arrastrar(manija, centroGlobal(manija), cerca, false);
    QTRY_VERIFY(area.verticalScrollBar()->value() > 200);
    QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(cerca));
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy[0][1].toInt() > 6);
}

void ListaReordenableTest::teclado()
{
    Ventana v({40, 40, 40});
    QSignalSpy spy(v.lista, &ui::ListaReordenable::reordenada);
    QTest::keyClick(manijaFila(v.lista, 1), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(manijaFila(v.lista, 1), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(manijaFila(v.lista, 0), Qt::Key_Up, Qt::AltModifier); // already first
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[0], (QList<QVariant>{1, 3}));
    QCOMPARE(spy[1], (QList<QVariant>{1, 0}));
    QCOMPARE(manijaFila(v.lista, 1)->accessibleName(), QStringLiteral("Arrastrar para ordenar"));
}

void ListaReordenableTest::deslizar_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("descartada");
    // Even rows of the fixture may be swiped; the rows are 400 wide.
    QTest::newRow("past 40 % towards the start") << 0 << -170 << true;
    QTest::newRow("short of 40 %") << 0 << -150 << false;
    QTest::newRow("towards the end") << 2 << 300 << false;
    QTest::newRow("row that cannot be swiped") << 1 << -300 << false;
}

void ListaReordenableTest::deslizar()
{
    QFETCH(int, fila);
    QFETCH(int, dx);
    QFETCH(bool, descartada);
    Ventana v({40, 40, 40});
    QSignalSpy spy(v.lista, &ui::ListaReordenable::descartada);
    QSignalSpy reorden(v.lista, &ui::ListaReordenable::reordenada);
    QWidget* deslizada = filaReordenable(v.lista, fila);
    deslizarFila(deslizada, dx);
    QCOMPARE(spy.count(), descartada ? 1 : 0);
    if (descartada)
        QCOMPARE(spy[0][0].toInt(), fila);
    QCOMPARE(reorden.count(), 0);
    // Without the owner removing it, every row is whole and in place again.
    QCOMPARE(deslizamiento(deslizada), 0);
    QCOMPARE(arribas(*v.lista), (QList<int>{0, 40, 80}));
    QCOMPARE(textos(*v.lista), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

void ListaReordenableTest::deslizarAnimadoPliegaLaFila()
{
    Ventana v({40, 40, 40}, 40);
    QSignalSpy spy(v.lista, &ui::ListaReordenable::descartada);
    connect(v.lista, &ui::ListaReordenable::descartada, v.lista, &ui::ListaReordenable::quitarFila);
    QWidget* fila = filaReordenable(v.lista, 0);
    const QPoint desde(200, 20);
    QTest::mousePress(fila, Qt::LeftButton, {}, desde);
    QTest::mouseMove(fila, desde + QPoint(-60, 2));
    QTest::mouseMove(fila, desde + QPoint(-100, 3));
    QCOMPARE(deslizamiento(fila), -100); // follows the pointer, ground uncovered
    QTest::mouseMove(fila, desde + QPoint(-200, 3));
    QTest::mouseRelease(fila, Qt::LeftButton, {}, desde + QPoint(-200, 3));
    QCOMPARE(spy.count(), 0);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(textos(*v.lista), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    QTRY_COMPARE(arribas(*v.lista), (QList<int>{0, 40}));
}

QTEST_MAIN(ListaReordenableTest)
#include "lista_reordenable_test.moc"
