// Talks to the real Secret Service: the test command runs it inside a private D-Bus session
// with an unlocked keyring.
#include "entorno.h"

#include "platform/plataforma.h"

#include <QtTest>

class KeychainTest : public QObject {
    Q_OBJECT
private slots:
    void idaYVuelta();
};

void KeychainTest::idaYVuelta()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no D-Bus session: run through scripts/test.sh");
    auto store = plataforma::crearSecureStoreReal();
    const QString clave = QStringLiteral("prueba-token");
    QCOMPARE(esperar(store->escribir(clave, QStringLiteral("valor-ñ-1"))), QString());
    auto l = esperar(store->leer(clave));
    QVERIFY2(l.ok, qPrintable(l.error));
    QCOMPARE(l.valor, std::optional<QString>(QStringLiteral("valor-ñ-1")));
    QCOMPARE(esperar(store->borrar(clave)), QString());
    l = esperar(store->leer(clave));
    QVERIFY(l.ok);
    QVERIFY(!l.valor);
}

QTEST_MAIN(KeychainTest)
#include "keychain_test.moc"
