// Tab and Shift+Tab in the pages, forms, dialogs and sheets follow the reading order of the controls'
// positions, the close button leading; a picker passed by Tab opens no list and opens by Space,
// Enter, Alt+Down or typing.
#include "filas.h"
#include "superficies_teclado.h"

#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/toast_overlay.h"

#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QtTest>
#include <algorithm>

using namespace teclado;

namespace {

bool esCerrar(const QWidget* w) { return w->accessibleName() == QLatin1String("Cerrar"); }

// Whether b comes before a in reading order: above it, or beside it further left. A control
// above a but across a clear gap to its right heads the next column (a page's route, then its
// summary); cells that touch, as a month's days do, are read by rows.
bool antes(const QRect& b, const QRect& a)
{
    const bool solapan = b.top() <= a.bottom() && a.top() <= b.bottom();
    if (solapan)
        return b.left() < a.left();
    constexpr int kHuecoColumnas = 8;
    return b.bottom() < a.top() && b.left() <= a.right() + kHuecoColumnas;
}

} // namespace

class OrdenTabTest : public QObject, public SuperficiesTeclado {
    Q_OBJECT

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init() { prepararSuperficies(); }
    void cleanup() { cerrarSuperficies(); }

    void ordenDeLectura_data() { filasDeSuperficies(); }

    // From the focused control, Tab visits every control once and comes back; along that cycle
    // the one step back in reading order is the wrap to the close button (or to the first
    // control); Shift+Tab walks the same cycle backwards.
    void ordenDeLectura()
    {
        QFETCH(Caso, caso);
        QFETCH(int, ancho);
        QWidget* s = abrir(caso, ancho);
        QVERIFY(s);
        const QList<QWidget*> todas = paradas(s);
        QVERIFY(todas.size() >= 2);
        QHash<QWidget*, QRect> caja;
        for (QWidget* w : todas)
            caja.insert(w, QRect(w->mapTo(s, QPoint(0, 0)), w->size()));
        if (!s->isAncestorOf(QApplication::focusWidget()))
            todas.first()->setFocus(Qt::TabFocusReason);
        QWidget* inicio = QApplication::focusWidget();
        QVERIFY(todas.contains(inicio));

        QList<QWidget*> ciclo{inicio};
        for (qsizetype i = 1; i <= todas.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(todas.contains(f), qPrintable(f ? nombre(f) : QStringLiteral("(nada)")));
            if (i < todas.size())
                ciclo << f;
            else
                QCOMPARE(f, inicio);
        }
        QCOMPARE(QSet<QWidget*>(ciclo.begin(), ciclo.end()).size(), todas.size());

        // One step goes back: the wrap, onto the close button where there is one.
        QStringList atrasadas;
        QWidget* tras = nullptr;
        for (qsizetype i = 0; i < ciclo.size(); ++i) {
            QWidget* a = ciclo[i];
            QWidget* b = ciclo[(i + 1) % ciclo.size()];
            if (!esCerrar(a) && (esCerrar(b) || antes(caja[b], caja[a]))) {
                atrasadas << nombre(a) + QStringLiteral(" -> ") + nombre(b);
                tras = b;
            }
        }
        QVERIFY2(atrasadas.size() == 1, qPrintable(atrasadas.join(QStringLiteral("; "))));
        for (QWidget* w : todas)
            if (esCerrar(w))
                QCOMPARE(nombre(tras), nombre(w));

        for (qsizetype i = ciclo.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(nombre(QApplication::focusWidget()), nombre(ciclo[i]));
        }
    }

    void tabNoAbreLaLista_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("letra");
        QTest::newRow("movement reason") << movimiento() << QStringLiteral("campoMotivo") << QStringLiteral("e");
        QTest::newRow("movement responsible")
            << movimiento() << QStringLiteral("campoResponsable") << QStringLiteral("r");
        QTest::newRow("client document type") << cliente() << QStringLiteral("comboTipoDoc") << QStringLiteral("r");
        QTest::newRow("user role") << usuario() << QStringLiteral("comboRol") << QStringLiteral("a");
    }

    void tabNoAbreLaLista()
    {
        QFETCH(Caso, caso);
        QFETCH(QString, campo);
        QFETCH(QString, letra);
        QWidget* s = abrir(caso, 1280);
        QVERIFY(s);
        auto* picker = s->findChild<ui::CampoSeleccion*>(campo);
        QVERIFY(picker);
        const auto pickers = s->findChildren<ui::CampoSeleccion*>();
        const auto ningunaAbierta = [&] {
            return std::none_of(pickers.begin(), pickers.end(), [](auto* p) { return panelOpciones(p) != nullptr; });
        };
        // Tab round the whole form, then on to the field: no list on the way.
        for (int i = 0; i < 60 && !(i > 30 && picker->edicion()->hasFocus()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QVERIFY2(ningunaAbierta(), qPrintable(nombre(QApplication::focusWidget())));
        }
        QVERIFY(picker->edicion()->hasFocus());
        for (const auto& [tecla, mods] : {std::pair{Qt::Key_Space, Qt::NoModifier},
                                          {Qt::Key_Return, Qt::NoModifier},
                                          {Qt::Key_Down, Qt::AltModifier}}) {
            QTest::keyClick(picker->edicion(), tecla, mods);
            QTRY_VERIFY2(panelOpciones(picker) != nullptr, qPrintable(QKeySequence(tecla | mods).toString()));
            QTest::keyClick(picker->edicion(), Qt::Key_Escape);
            QVERIFY(!panelOpciones(picker));
            QVERIFY(picker->edicion()->hasFocus());
        }
        // Shift+Tab away and back: still closed.
        QTest::keyClick(picker->edicion(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(picker->edicion()->hasFocus());
        QCoreApplication::processEvents();
        QVERIFY(ningunaAbierta());
        // Typing opens it too, on an entry that starts with what was typed.
        QTest::keyClicks(picker->edicion(), letra);
        QTRY_VERIFY(panelOpciones(picker) != nullptr);
        QVERIFY(textosOpciones(picker).value(opcionResaltada(picker)).startsWith(letra, Qt::CaseInsensitive));
    }
};

QTEST_MAIN(OrdenTabTest)
#include "orden_tab_test.moc"
