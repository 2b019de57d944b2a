// The in-window menu from the keyboard (arrows, Home, End, Enter, Space, Esc) and through
// assistive technology (a pop-up menu of named menu items whose press chooses); the keyboard
// focus stays with the widget that had it when the menu opened.
#include "entorno.h"

#include "ui/superficies/menu_emergente.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using Apertura = ui::MenuEmergente::Apertura;

// A window with a focused list: the opener of a three-entry menu.
struct Mesa {
    Mesa()
    {
        ventana.resize(500, 400);
        auto* v = new QVBoxLayout(&ventana);
        lista = new QListWidget(&ventana);
        lista->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
        v->addWidget(lista);
        ventana.show();
        if (!QTest::qWaitForWindowExposed(&ventana))
            qWarning("window not exposed");
        ventana.activateWindow();
        if (!QTest::qWaitForWindowActive(&ventana))
            qWarning("window not active");
        lista->setFocus();
    }
    ui::MenuEmergente* abrir(Apertura apertura)
    {
        return ui::MenuEmergente::abrir(
            lista->viewport(), lista->viewport()->mapToGlobal(QPoint(20, 20)),
            {{QStringLiteral("edit"), QStringLiteral("Editar"), Qt::black},
             {QStringLiteral("content_copy"), QStringLiteral("Duplicar"), Qt::black},
             {QStringLiteral("block"), QStringLiteral("Anular"), Qt::red}},
            [this](int i) { elegida = i; }, apertura);
    }
    ui::MenuEmergente* abierto() const { return ui::MenuEmergente::abierto(&ventana); }

    Entorno e;
    QWidget ventana;
    QListWidget* lista = nullptr;
    int elegida = -1;
};

// The first interface under raiz with that role, depth first.
QAccessibleInterface* buscar(QAccessibleInterface* raiz, QAccessible::Role rol)
{
    if (!raiz)
        return nullptr;
    if (raiz->role() == rol)
        return raiz;
    for (int i = 0; i < raiz->childCount(); ++i)
        if (QAccessibleInterface* r = buscar(raiz->child(i), rol))
            return r;
    return nullptr;
}

} // namespace

class MenuEmergenteTest : public QObject {
    Q_OBJECT
private slots:
    void teclado_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<int>("elegida");
        QTest::addColumn<bool>("sigueAbierto");
        QTest::newRow("desde el teclado, Enter") << true << QList<int>{Qt::Key_Return} << 0 << false;
        QTest::newRow("desde el teclado, Arriba da la vuelta")
            << true << QList<int>{Qt::Key_Up, Qt::Key_Enter} << 2 << false;
        QTest::newRow("Abajo, Abajo, Inicio")
            << true << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Home, Qt::Key_Space} << 0 << false;
        QTest::newRow("con el puntero, Abajo empieza arriba")
            << false << QList<int>{Qt::Key_Down, Qt::Key_Space} << 0 << false;
        QTest::newRow("Fin") << false << QList<int>{Qt::Key_End, Qt::Key_Return} << 2 << false;
        QTest::newRow("Enter sin resaltar") << false << QList<int>{Qt::Key_Return} << -1 << true;
        QTest::newRow("Esc") << true << QList<int>{Qt::Key_Down, Qt::Key_Escape} << -1 << false;
    }

    // The keys work the menu while the focus stays on the opener, where it is when it closes.
    void teclado()
    {
        QFETCH(bool, teclado);
        QFETCH(QList<int>, teclas);
        QFETCH(int, elegida);
        QFETCH(bool, sigueAbierto);
        Mesa m;
        QCOMPARE(QApplication::focusWidget(), m.lista);
        const int actual = m.lista->currentRow();
        ui::MenuEmergente* menu = m.abrir(teclado ? Apertura::Teclado : Apertura::Puntero);
        QVERIFY(menu);
        QCOMPARE(menu->resaltada(), teclado ? 0 : -1);
        for (int k : teclas)
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k));
        QCOMPARE(m.elegida, elegida);
        QCOMPARE(m.abierto() != nullptr, sigueAbierto);
        QCOMPARE(QApplication::focusWidget(), m.lista);
        // The keys went to the menu only.
        QCOMPARE(m.lista->currentRow(), actual);
    }

    // Assistive technology finds the menu in the window and its entries as named menu items; the
    // highlighted one is focused, and an entry's press chooses it as a click does.
    void accesible()
    {
        Mesa m;
        ui::MenuEmergente* menu = m.abrir(Apertura::Teclado);
        QAccessibleInterface* i = buscar(QAccessible::queryAccessibleInterface(&m.ventana), QAccessible::PopupMenu);
        QVERIFY(i);
        QCOMPARE(i->object(), menu);
        QCOMPARE(i->childCount(), 3);
        QStringList nombres;
        for (int k = 0; k < i->childCount(); ++k) {
            QCOMPARE(i->child(k)->role(), QAccessible::MenuItem);
            QCOMPARE(i->child(k)->parent(), i);
            QCOMPARE(i->indexOfChild(i->child(k)), k);
            QVERIFY(menu->rect().contains(menu->mapFromGlobal(i->child(k)->rect().center())));
            nombres << i->child(k)->text(QAccessible::Name);
        }
        QCOMPARE(nombres,
                 (QStringList{QStringLiteral("Editar"), QStringLiteral("Duplicar"), QStringLiteral("Anular")}));
        QVERIFY(i->child(0)->state().focused);
        QTest::keyClick(m.lista, Qt::Key_Down);
        QCOMPARE(i->focusChild(), i->child(1));
        QVERIFY(!i->child(0)->state().focused);

        QAccessibleActionInterface* accion = i->child(2)->actionInterface();
        QVERIFY(accion);
        QCOMPARE(accion->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        accion->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m.elegida, 2);
        QVERIFY(!m.abierto());
        QCOMPARE(QApplication::focusWidget(), m.lista);
    }
};

QTEST_MAIN(MenuEmergenteTest)
#include "menu_emergente_test.moc"
