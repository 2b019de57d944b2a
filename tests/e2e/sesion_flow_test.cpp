// Against the local back end: sign in with the form, see the production list that only a token
// opens, start again with the stored login, sign out from the settings and start again with the
// form.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "backend/servidor.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "screens/produccion_screen.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The order's row is on screen: found by the model name that leads the row's accessible name.
bool filaVisible(const QWidget& raiz, backend::Servidor& servidor, const QString& id)
{
    QString modelo;
    for (const auto& taller : std::as_const(servidor.estado().talleres))
        if (const auto* p = taller.produccion(id))
            modelo = taller.nombreModelo(*p);
    auto* lista = visible<QListView>(raiz, QStringLiteral("listaProduccion"));
    return lista && !modelo.isEmpty() && buscarFila(lista, modelo) >= 0;
}

} // namespace

class SesionFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    void formularioSesionGuardadaYCierre()
    {
        Entorno e;
        backend::Servidor servidor;
        QVERIFY(servidor.escuchar() != 0);
        ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
        const auto admin = backend::Servidor::usuariosDeMuestra().first();

        VentanaPrueba v;
        QWidget& ventana = v.ventana;
        ui::Navigator* nav = v.nav;

        // First start: nothing stored, so the form shows.
        nav->pushAndRemoveAll(new LoginScreen);
        QTRY_VERIFY(visible<QLineEdit>(ventana, QStringLiteral("usuario")));
        QTest::keyClicks(visible<QLineEdit>(ventana, QStringLiteral("usuario")), admin.usuario);
        QTest::keyClicks(visible<QLineEdit>(ventana, QStringLiteral("password")), admin.password);
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("botonLogin")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<MainNavigation>(ventana), 10000);
        QVERIFY(!visible<LoginScreen>(ventana));

        // The token the back end issued is the one kept in protected storage.
        const QString guardado = e.secure->datos.value(AuthService::kEntradaToken);
        QVERIFY(!guardado.isEmpty());
        QVERIFY(servidor.estado().sesiones.contains(guardado.toUtf8()));

        // "Producción" lists the open orders: the back end answers 401 without that token.
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("entradaMenu1")), Qt::LeftButton);
        QTRY_VERIFY(visible<ProduccionScreen>(ventana));
        QTRY_VERIFY_WITH_TIMEOUT(filaVisible(ventana, servidor, QStringLiteral("OP-0001")), 10000);

        // Next start: the stored login opens the main frame without the form.
        AuthService::instance().resetParaPruebas();
        nav->pushAndRemoveAll(new LoginScreen);
        QTRY_VERIFY_WITH_TIMEOUT(visible<MainNavigation>(ventana), 10000);
        QVERIFY(!visible<QLineEdit>(ventana, QStringLiteral("password")));
        QVERIFY(AuthService::instance().usuarioActual().has_value());

        // Sign out from the settings: the form comes back with the last user name.
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("entradaMenu2")), Qt::LeftButton);
        QTRY_VERIFY(visible<QAbstractButton>(ventana, QStringLiteral("botonCerrarSesion")));
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("botonCerrarSesion")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<QLineEdit>(ventana, QStringLiteral("usuario")), 10000);
        QVERIFY(!visible<MainNavigation>(ventana));
        QCOMPARE(visible<QLineEdit>(ventana, QStringLiteral("usuario"))->text(), admin.usuario);
        QVERIFY(visible<QLineEdit>(ventana, QStringLiteral("password"))->text().isEmpty());
        QVERIFY(!AuthService::instance().usuarioActual().has_value());
        QVERIFY(!e.secure->datos.contains(AuthService::kEntradaToken));

        // And the start after that shows the form again.
        nav->pushAndRemoveAll(new LoginScreen);
        QTRY_VERIFY(visible<QLineEdit>(ventana, QStringLiteral("usuario")));
        QVERIFY(esperarClienteLibre());
        QVERIFY(!visible<MainNavigation>(ventana));
    }
};

QTEST_MAIN(SesionFlowTest)
#include "sesion_flow_test.moc"
