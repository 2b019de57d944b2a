// The master-detail template's narrow layout: a quick double tap on a row opens one detail,
// whether as a bottom sheet or as a pushed page, and the next tap after it closes opens again.
#include "ventana_prueba.h"

#include "ui/listas/lista_maestra.h"
#include "ui/listas/maestro_detalle.h"
#include "ui/superficies/navigator.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Counts calls to the detail builders; reset at the start of each row.
int gPedidos = 0;

QCoro::Task<QWidget*> detalleInmediato(QString id)
{
    // Counted before the label is made, so every request shows up even for the detail that arrives
    // late.
    ++gPedidos;
    co_return new QLabel(id);
}

// A detail still on its way when the second tap comes.
QCoro::Task<QWidget*> detalleTardio(QString id)
{
    ++gPedidos;
    // The pause leaves the detail pending while the second tap of the double tap arrives.
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    co_return new QLabel(id);
}

} // namespace

class MaestroDetalleTest : public QObject {
    Q_OBJECT
private slots:
    void dobleToqueAbreUnDetalle_data()
    {
        QTest::addColumn<bool>("pagina");
        QTest::addColumn<bool>("tardio");
        // Each row picks a bottom sheet or a pushed page, and for the sheet whether its detail is
        // built at once or after a pause.
        QTest::newRow("hoja") << false << false;
        QTest::newRow("hoja, detalle en camino") << false << true;
        QTest::newRow("página") << true << false;
    }

    void dobleToqueAbreUnDetalle()
    {
        QFETCH(bool, pagina);
        QFETCH(bool, tardio);
        gPedidos = 0;
        VentanaPrueba v(600, 800);
        auto* modelo = new ui::ModeloLista<QString>([](const QString& s, int rol) -> QVariant {
            // Only the display role and MaestroDetalle::RolId yield the string, so the row's id is
            // its text.
            return rol == Qt::DisplayRole || rol == ui::MaestroDetalle::RolId ? QVariant(s) : QVariant();
        });
        ui::MaestroDetalle::Config c;
        c.nombre = QStringLiteral("Prueba");
        // A plain function pointer converts to the detail builder the Config expects.
        c.detalle = tardio ? detalleTardio : detalleInmediato;
        if (pagina)
            c.pagina = [](const QString& id) { return new QLabel(id); };
        auto* m = new ui::MaestroDetalle(std::move(c), modelo);
        // Parented to the template, so the model is deleted with it.
        modelo->setParent(m);
        v.nav->pushAndRemoveAll(m);
        // Fills the list through the template's loading step, with rows "A" and "B".
        m->llenar(m->empezarCarga(), [modelo] { modelo->poner({QStringLiteral("A"), QStringLiteral("B")}); });
        QListView* vista = m->lista()->vista();
        QTRY_VERIFY(vista->isVisible());
        // Both taps land at the centre of row "A".
        const QPoint fila = vista->visualRect(vista->model()->index(0, 0)).center();

        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, fila);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, fila);
        // Two routes, the list and one detail: the second tap did not open a second detail.
        QTRY_COMPARE(v.nav->cantidadRutas(), 2);
        // A page is built through c.pagina, so the detail builder is never called; a sheet calls
        // it exactly once, even when the second tap comes while it is still pending.
        QCOMPARE(gPedidos, pagina ? 0 : 1);
        // A page is the label itself; a sheet holds the label somewhere inside it, so either case
        // is accepted.
        QVERIFY(qobject_cast<QLabel*>(v.nav->rutaSuperior()) || v.nav->rutaSuperior()->findChild<QLabel*>());

        // Closed, the next tap opens the detail again.
        ui::Navigator::pop(v.nav->rutaSuperior());
        QTRY_COMPARE(v.nav->cantidadRutas(), 1);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, fila);
        // A single tap after the pop opens the detail again, so the guard against a double tap has
        // been released.
        QTRY_COMPARE(v.nav->cantidadRutas(), 2);
    }

    void pestanasAccesibles_data()
    {
        QTest::addColumn<int>("ancho");
        // Wide and narrow layouts must expose the tabs in the same way.
        QTest::newRow("ancho") << 1280;
        QTest::newRow("angosto") << 600;
    }

    // The tabs are page tabs named by their text; the press of one chooses it as a click does,
    // and the checked state moves with it.
    void pestanasAccesibles()
    {
        QFETCH(int, ancho);
        VentanaPrueba v(ancho, 800);
        // The model answers no role and is never filled; only the tabs are checked.
        auto* modelo = new ui::ModeloLista<QString>([](const QString&, int) { return QVariant(); });
        ui::MaestroDetalle::Config c;
        c.nombre = QStringLiteral("Prueba");
        c.detalle = detalleInmediato;
        auto* m = new ui::MaestroDetalle(std::move(c), modelo);
        modelo->setParent(m);
        v.nav->pushAndRemoveAll(m);
        QSignalSpy cambios(m, &ui::MaestroDetalle::tabCambiada);
        auto* activos = m->findChild<QAbstractButton*>(QStringLiteral("tabActivos"));
        auto* inactivos = m->findChild<QAbstractButton*>(QStringLiteral("tabInactivos"));
        // Waits for the second tab to show, because accessibility state is read from shown
        // widgets.
        QTRY_VERIFY(inactivos->isVisible());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(activos);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(inactivos);
        QCOMPARE(i->role(), QAccessible::PageTab);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Inactivos"));
        QVERIFY(a->state().checked && !i->state().checked);
        // Presses the tab through its accessible action, not with a mouse click.
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m->tab(), 1);
        // The spy shows the press changed the tab exactly once.
        QCOMPARE(cambios.size(), 1);
        QVERIFY(!a->state().checked && i->state().checked);
    }
};

QTEST_MAIN(MaestroDetalleTest)
#include "maestro_detalle_test.moc"
