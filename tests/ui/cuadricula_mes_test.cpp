// The month grid: weeks per month with empty neighbour cells, the Spanish names, paging within
// the range by chevrons, drag and wheel, days outside the range, at most four markers, and the
// selected disc fading from one day to another.
#include "dias_mes.h"
#include "entorno.h"
#include "espera.h"

#include "ui/listas/cuadricula_mes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

const QDate kPrimero(2024, 1, 1);
const QDate kUltimo(2030, 1, 1);

// The grid shown at a usable size on the given month.
struct Rejilla {
    explicit Rejilla(QDate mes, QDate primero = kPrimero, QDate ultimo = kUltimo) : g(primero, ultimo)
    {
        g.setDiaEnfocado(mes);
        g.resize(350, g.sizeHint().height());
        g.show();
        if (!QTest::qWaitForWindowExposed(&g))
            qWarning("grid not exposed");
    }
    QList<QAbstractButton*> dias() const
    {
        QList<QAbstractButton*> out;
        for (auto* b : g.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->objectName() != QLatin1String("mesAnterior") &&
                b->objectName() != QLatin1String("mesSiguiente"))
                out << b;
        return out;
    }
    QAbstractButton* boton(const QString& nombre) const { return g.findChild<QAbstractButton*>(nombre); }
    QAbstractButton* dia(QDate d) const { return botonDia(&g, d); }
    QString titulo() const { return g.findChild<QLabel*>(QStringLiteral("tituloMes"))->text(); }
    Entorno e;
    ui::CuadriculaMes g;
};

} // namespace

class CuadriculaMesTest : public QObject {
    Q_OBJECT

private slots:
    void semanas_data()
    {
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<int>("semanas");
        QTest::addColumn<int>("columnaDelUno");
        QTest::newRow("febrero 2026, de domingo a sábado") << QDate(2026, 2, 1) << 4 << 0;
        QTest::newRow("abril 2025") << QDate(2025, 4, 10) << 5 << 2;
        QTest::newRow("marzo 2025, de sábado a lunes") << QDate(2025, 3, 14) << 6 << 6;
    }

    // As many weeks as the month spans; only the month's own days have cells, the first in its
    // weekday's column (Sunday first).
    void semanas()
    {
        QFETCH(QDate, mes);
        QFETCH(int, semanas);
        QFETCH(int, columnaDelUno);
        Rejilla r(mes);
        QCOMPARE(semanasMostradas(&r.g), semanas);
        const QDate uno(mes.year(), mes.month(), 1);
        QCOMPARE(r.dias().size(), uno.daysInMonth());
        QVERIFY(!r.dia(uno.addDays(-1)));
        QVERIFY(!r.dia(uno.addMonths(1)));
        QAbstractButton* primero = r.dia(uno);
        QVERIFY(primero);
        QCOMPARE(primero->x() * 7 / primero->parentWidget()->width(), columnaDelUno);
        QCOMPARE(primero->y(), 0);
        QAbstractButton* ultimo = r.dia(uno.addDays(uno.daysInMonth() - 1));
        QCOMPARE(ultimo->y(), (semanas - 1) * ui::CuadriculaMes::kAltoFila);
        QCOMPARE(ultimo->height(), 52);
    }

    void nombres()
    {
        Rejilla r(QDate(2025, 3, 14));
        QCOMPARE(r.titulo(), QStringLiteral("marzo de 2025"));
        QStringList etiquetas;
        for (auto* l : r.g.findChildren<QLabel*>())
            if (l->objectName() != QLatin1String("tituloMes"))
                etiquetas << l->text();
        QCOMPARE(etiquetas.size(), 7);
        QCOMPARE(etiquetas.first(), QStringLiteral("dom"));
        QCOMPARE(etiquetas.last(), QStringLiteral("sáb"));
    }

    void nombreYDescripcionDeDia_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("descripcion");
        // The test clock's today is Friday 7 March 2025.
        QTest::newRow("un día cualquiera")
            << QDate(2025, 3, 2) << 0 << QStringLiteral("domingo, 2 de marzo de 2025") << QString();
        QTest::newRow("hoy") << QDate(2025, 3, 7) << 0 << QStringLiteral("viernes, 7 de marzo de 2025")
                             << QStringLiteral("hoy");
        QTest::newRow("con marcas") << QDate(2025, 3, 14) << 2 << QStringLiteral("viernes, 14 de marzo de 2025")
                                    << QStringLiteral("2 eventos");
        QTest::newRow("hoy con marcas") << QDate(2025, 3, 7) << 5 << QStringLiteral("viernes, 7 de marzo de 2025")
                                        << QStringLiteral("hoy, 5 eventos");
        QTest::newRow("miércoles de diciembre")
            << QDate(2026, 12, 16) << 1 << QStringLiteral("miércoles, 16 de diciembre de 2026")
            << QStringLiteral("1 evento");
    }

    // A day's accessible name is its weekday and full date and nothing else; today and what its
    // dots count (all of it, past the four dots) are its description.
    void nombreYDescripcionDeDia()
    {
        QFETCH(QDate, dia);
        QFETCH(int, items);
        QFETCH(QString, nombre);
        QFETCH(QString, descripcion);
        Rejilla r(dia);
        r.g.setFuenteMarcadores(
            [dia, items](QDate d) { return d == dia ? items : 0; },
            [](int n) { return n == 1 ? QStringLiteral("1 evento") : QStringLiteral("%1 eventos").arg(n); });
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(r.dia(dia));
        QVERIFY(i);
        QCOMPARE(i->text(QAccessible::Name), nombre);
        QCOMPARE(i->text(QAccessible::Description), descripcion);
        QCOMPARE(ui::CuadriculaMes::nombreDia(dia), nombre);
    }

    void accionDeDia_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<bool>("elegible");
        QTest::newRow("en el rango") << QDate(2025, 3, 14) << true;
        QTest::newRow("antes del rango") << QDate(2025, 3, 5) << false;
    }

    // A day's accessible press chooses it as a tap does, and the chosen day reads as checked; a
    // day out of the range offers no press and stays unchosen.
    void accionDeDia()
    {
        QFETCH(QDate, dia);
        QFETCH(bool, elegible);
        Rejilla r(QDate(2025, 3, 14), QDate(2025, 3, 10));
        QSignalSpy elegidos(&r.g, &ui::CuadriculaMes::diaElegido);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(r.dia(dia));
        QAccessibleInterface* primero = QAccessible::queryAccessibleInterface(r.dia(QDate(2025, 3, 10)));
        QCOMPARE(i->role(), QAccessible::Button);
        QVERIFY(primero->state().checked);
        QVERIFY(!i->state().checked);
        const QString pulsar = QAccessibleActionInterface::pressAction();
        QCOMPARE(i->actionInterface()->actionNames().contains(pulsar), elegible);
        i->actionInterface()->doAction(pulsar);
        QCOMPARE(elegidos.size(), elegible ? 1 : 0);
        QCOMPARE(diaSeleccionado(&r.g) == dia, elegible);
        QCOMPARE(i->state().checked, elegible);
        QCOMPARE(primero->state().checked, !elegible);
    }

    // Paging stops at both Januaries; each page reports the new month's first day.
    void limitesDePaginado()
    {
        Rejilla r(QDate(2024, 2, 10));
        QSignalSpy meses(&r.g, &ui::CuadriculaMes::mesCambiado);
        QVERIFY(r.boton(QStringLiteral("mesAnterior"))->isEnabled());
        QTest::mouseClick(r.boton(QStringLiteral("mesAnterior")), Qt::LeftButton);
        QCOMPARE(meses.size(), 1);
        QCOMPARE(meses.at(0).at(0).toDate(), QDate(2024, 1, 1));
        QCOMPARE(r.titulo(), QStringLiteral("enero de 2024"));
        QVERIFY(!r.boton(QStringLiteral("mesAnterior"))->isEnabled());
        r.g.paginar(-1);
        QCOMPARE(meses.size(), 1);
        QCOMPARE(r.g.mes(), QDate(2024, 1, 1));

        r.g.setDiaEnfocado(QDate(2029, 12, 31));
        QVERIFY(r.boton(QStringLiteral("mesSiguiente"))->isEnabled());
        r.g.paginar(5);
        QCOMPARE(r.g.mes(), QDate(2030, 1, 1));
        QCOMPARE(meses.last().at(0).toDate(), QDate(2030, 1, 1));
        QVERIFY(!r.boton(QStringLiteral("mesSiguiente"))->isEnabled());
        const qsizetype antes = meses.size();
        r.g.paginar(1);
        QCOMPARE(meses.size(), antes);
        QVERIFY(esperarAnimaciones(&r.g));
    }

    // A horizontal drag over the days pages without choosing the day under the pointer; the
    // wheel pages one month a notch.
    void arrastreYRueda()
    {
        Rejilla r(QDate(2025, 3, 14));
        QSignalSpy meses(&r.g, &ui::CuadriculaMes::mesCambiado);
        QSignalSpy elegidos(&r.g, &ui::CuadriculaMes::diaElegido);
        QAbstractButton* dia = r.dia(QDate(2025, 3, 12));
        const QPoint centro = dia->rect().center();
        QTest::mousePress(dia, Qt::LeftButton, {}, centro);
        QMouseEvent mover(QEvent::MouseMove, QPointF(centro - QPoint(80, 0)),
                          dia->mapToGlobal(QPointF(centro - QPoint(80, 0))), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(dia, &mover);
        QTest::mouseRelease(dia, Qt::LeftButton, {}, centro - QPoint(80, 0));
        QCOMPARE(meses.size(), 1);
        QCOMPARE(meses.at(0).at(0).toDate(), QDate(2025, 4, 1));
        QVERIFY(elegidos.isEmpty());
        QVERIFY(esperarAnimaciones(&r.g));

        QWheelEvent rueda(QPointF(10, 100), r.g.mapToGlobal(QPointF(10, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&r.g, &rueda);
        QCOMPARE(r.g.mes(), QDate(2025, 3, 1));
        QCOMPARE(meses.last().at(0).toDate(), QDate(2025, 3, 1));
        QVERIFY(esperarAnimaciones(&r.g));

        // A plain tap chooses the day.
        QTest::mouseClick(r.dia(QDate(2025, 3, 20)), Qt::LeftButton);
        QCOMPARE(elegidos.size(), 1);
        QCOMPARE(elegidos.at(0).at(0).toDate(), QDate(2025, 3, 20));
        QCOMPARE(diaSeleccionado(&r.g), QDate(2025, 3, 20));
    }

    // Days outside the range cannot be chosen and carry no markers; a day with six items shows
    // four.
    void diasFueraDeRangoYMarcadores()
    {
        Rejilla r(QDate(2030, 1, 1));
        r.g.setFuenteMarcadores([](QDate) { return 6; });
        QSignalSpy elegidos(&r.g, &ui::CuadriculaMes::diaElegido);
        QAbstractButton* fuera = r.dia(QDate(2030, 1, 15));
        QVERIFY(fuera);
        QVERIFY(!fuera->isEnabled());
        QTest::mouseClick(fuera, Qt::LeftButton);
        QVERIFY(elegidos.isEmpty());
        QCOMPARE(marcadoresPintados(&r.g, QDate(2030, 1, 15)), 0);
        QCOMPARE(marcadoresPintados(&r.g, QDate(2030, 1, 1)), ui::CuadriculaMes::kMaxMarcadores);

        int items = 0;
        r.g.setFuenteMarcadores([&items](QDate d) { return d.day() == 1 ? items : 0; });
        QCOMPARE(marcadoresPintados(&r.g, QDate(2030, 1, 1)), 0);
        items = 2;
        r.g.refrescarMarcadores();
        QCOMPARE(marcadoresPintados(&r.g, QDate(2030, 1, 1)), 2);
    }

    // The selection moves at once; the old disc fades out while the new one fades in.
    void cambioDeDiaSeFunde()
    {
        RelojAnimaciones reloj; // frame by frame: a busy machine cannot skip the middle
        Rejilla r(QDate(2025, 3, 14));
        const QDate viejo(2025, 3, 10), nuevo(2025, 3, 20);
        r.g.setDiaSeleccionado(viejo);
        QVERIFY(esperarAnimaciones(&r.g));
        // A point of the disc clear of the number.
        const auto color = [&r](QDate d) {
            QAbstractButton* b = r.dia(d);
            const QImage img = b->grab().toImage();
            const QPoint c = b->rect().center();
            return img.pixelColor(c.x() - 12, c.y()).rgba();
        };
        const QRgb disco = color(viejo);
        const QRgb vacio = color(nuevo);
        QVERIFY(disco != vacio);

        QTest::mouseClick(r.dia(nuevo), Qt::LeftButton);
        QCOMPARE(diaSeleccionado(&r.g), nuevo);
        // Some frame shows both cells half-way.
        const auto aMedias = [&] {
            return color(viejo) != disco && color(viejo) != vacio && color(nuevo) != disco && color(nuevo) != vacio;
        };
        QTRY_VERIFY(aMedias());
        QVERIFY(esperarAnimaciones(&r.g));
        QCOMPARE(color(nuevo), disco);
        QCOMPARE(color(viejo), vacio);
    }

    // Today comes from the clock; the focused day starts within the range.
    void diaInicialEnRango()
    {
        Entorno e;
        e.reloj->momento = QDateTime(QDate(2031, 6, 1), QTime(10, 0));
        ui::CuadriculaMes g(kPrimero, kUltimo);
        // It starts on the range's last day: that month shows, the day selected in it.
        QCOMPARE(diaSeleccionado(&g), kUltimo);
        QCOMPARE(g.mes(), QDate(2030, 1, 1));
    }
};

QTEST_MAIN(CuadriculaMesTest)
#include "cuadricula_mes_test.moc"
