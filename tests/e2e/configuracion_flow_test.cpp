// Against the local back end: the settings hub by role, creating a colour and a size, saving a
// new stage order, and changing the password before signing in with it.
#include "entorno.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "backend/servidor.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/configuracion/gestion_colores_screen.h"
#include "screens/configuracion/gestion_etapas_screen.h"
#include "screens/configuracion/gestion_tallas_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "services/api_config_service.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/formulario_catalogo.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/dialogs/cambio_password_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QtTest>
#include <type_traits>

namespace {

QAbstractButton* entrada(const QWidget& raiz, const QString& etiqueta)
{
    for (QAbstractButton* b : raiz.findChildren<QAbstractButton*>(QStringLiteral("itemMenu")))
        if (b->text() == etiqueta && b->isVisibleTo(&raiz))
            return b;
    return nullptr;
}

QStringList filas(const QWidget& pantalla)
{
    return textosFilas(visible<QListView>(pantalla, QStringLiteral("listaCatalogo")));
}

QStringList nombresEtapas(const GestionEtapasScreen& s)
{
    QStringList t;
    for (const EtapaMostrada& e : planMostrado(visible<ui::ListaReordenable>(s, QStringLiteral("listaEtapas"))))
        t << e.descripcion;
    return t;
}

} // namespace

class ConfiguracionFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    std::unique_ptr<backend::Servidor> servidor;
    std::unique_ptr<VentanaPrueba> v;

    // Replaces the navigation stack with a new login screen, so it works both at the start and
    // after a logout. Each QTRY macro sits in a lambda because QtTest's check macros leave the
    // enclosing function with a plain return on failure, which a function returning a pointer
    // cannot use. If a wait fails, the failure is already recorded and this function returns
    // nullptr, which the caller's QVERIFY(hub) then stops on.
    ConfiguracionScreen* entrar(const QString& usuario, const QString& password)
    {
        v->nav->pushAndRemoveAll(new LoginScreen);
        QLineEdit* u = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((u = visible<QLineEdit>(v->ventana, QStringLiteral("usuario"))), 10000); }();
        if (!u)
            return nullptr;
        // Clears whatever the username field already holds before typing, so a second sign-in does
        // not append to an earlier name.
        u->clear();
        QTest::keyClicks(u, usuario);
        QTest::keyClicks(visible<QLineEdit>(v->ventana, QStringLiteral("password")), password);
        QTest::mouseClick(visible<QAbstractButton>(v->ventana, QStringLiteral("botonLogin")), Qt::LeftButton);
        MainNavigation* marco = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((marco = visible<MainNavigation>(v->ventana)), 10000); }();
        if (!marco)
            return nullptr;
        // Index 2 is expected to be the settings page. qobject_cast yields nullptr if the shown
        // page is of another type, so a wrong index shows up as a null hub rather than as a bad
        // cast.
        marco->seleccionar(2);
        return qobject_cast<ConfiguracionScreen*>(paginaMostrada(marco));
    }

    // Clicks a settings menu entry and returns the panel it shows, cast to T. It returns nullptr
    // if the entry is missing or the panel is not a T. For catalogue panels only, it also waits
    // until the catalogue has loaded. The template keyword before findChild is required because s
    // has a type that depends on T.
    template <typename T> T* elegir(ConfiguracionScreen* hub, const QString& etiqueta)
    {
        QAbstractButton* b = entrada(*hub, etiqueta);
        if (!b)
            return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
        auto* s = qobject_cast<T*>(panelConfiguracion(*hub));
        // A catalogue is ready once its spinner gave way to the rows or the empty text.
        if (s && s->template findChild<ui::VistaCatalogo*>())
            [&] {
                // Page 0 of areaCatalogo is taken to be the spinner. Any other index means the
                // rows or the empty text are showing.
                QTRY_VERIFY_WITH_TIMEOUT(
                    visible<QStackedWidget>(*s, QStringLiteral("areaCatalogo"))->currentIndex() != 0, 10000);
            }();
        return s;
    }

    // Opens the create form, types the text, submits with Return, and reports true only if the
    // form closes within 10 seconds. It clicks each visible crearCatalogo button found under the
    // screen. The form is looked up under the navigator rather than under the screen.
    bool registrar(ui::PantallaMaestra* s, const QString& texto)
    {
        for (auto* b : s->findChildren<QAbstractButton*>(QStringLiteral("crearCatalogo")))
            if (b->isVisibleTo(s))
                QTest::mouseClick(b, Qt::LeftButton);
        ui::FormularioCatalogo* form = nullptr;
        [&] { QTRY_VERIFY((form = v->nav->findChild<ui::FormularioCatalogo*>())); }();
        if (!form)
            return false;
        // insert() puts the whole string in at once, so accented text such as "Verde limón"
        // arrives exactly as written.
        form->campo()->lineEdit()->insert(texto);
        QTest::keyClick(form->campo()->lineEdit(), Qt::Key_Return);
        bool cerrado = false;
        // cerrado becomes true only if the wait passes, because a failed QTRY returns from the
        // lambda before the assignment runs.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!v->nav->findChild<ui::FormularioCatalogo*>(), 10000);
            cerrado = true;
        }();
        return cerrado;
    }

private slots:
    // Toasts stay up for 60 seconds, so the success message checked near the end of the admin test
    // is still listed when it is read.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    // Each test gets its own environment, back end and window. escuchar() returning 0 fails the
    // test before the API base URL is pointed at that server.
    void init()
    {
        e = std::make_unique<Entorno>();
        servidor = std::make_unique<backend::Servidor>();
        QVERIFY(servidor->escuchar() != 0);
        ApiConfigService::instance().setBaseUrlParaPruebas(servidor->baseUrl());
        v = std::make_unique<VentanaPrueba>(1280, 800);
    }
    // Teardown runs in the reverse order of init: the window first, then the server it talks to,
    // then the environment.
    void cleanup()
    {
        v.reset();
        servidor.reset();
        e.reset();
    }

    void administradorMantieneLosCatalogos()
    {
        // The first sample user, signed in here as the administrator. "Mi negocio" is expected in
        // its menu, while the operator list further down lacks it.
        const auto admin = backend::Servidor::usuariosDeMuestra().at(0);
        ConfiguracionScreen* hub = entrar(admin.usuario, admin.password);
        QVERIFY(hub);
        QVERIFY(filasMenuConfiguracion(*hub).contains(QStringLiteral("Mi negocio")));

        auto* colores = elegir<GestionColoresScreen>(hub, QStringLiteral("Colores"));
        QVERIFY(colores);
        for (const char* c : {"Celeste pastel", "Rosado", "Jaspeado"})
            QVERIFY2(filas(*colores).contains(QString::fromUtf8(c)), c);
        // The new colour is checked with a retry, because the list refreshes only after the server
        // answers.
        QVERIFY(registrar(colores, QStringLiteral("Verde limón")));
        QTRY_VERIFY_WITH_TIMEOUT(filas(*colores).contains(QStringLiteral("Verde limón")), 10000);

        auto* tallas = elegir<GestionTallasScreen>(hub, QStringLiteral("Tallas Prueba"));
        QVERIFY(tallas);
        QVERIFY(registrar(tallas, QStringLiteral("xxs")));
        // The size is typed as "xxs", but the row is expected to read "XXS", so the test requires
        // sizes to come back in upper case.
        QTRY_VERIFY_WITH_TIMEOUT(filas(*tallas).contains(QStringLiteral("XXS")), 10000);

        // A stage dragged below the third and saved comes back in its new place.
        auto* etapas = elegir<GestionEtapasScreen>(hub, QStringLiteral("Etapas"));
        QVERIFY(etapas);
        ui::ListaReordenable* l = visible<ui::ListaReordenable>(*etapas, QStringLiteral("listaEtapas"));
        QVERIFY(l);
        // With no animation, the drop settles at once, so the order read right after the release
        // is final.
        l->setDuracionAnimacion(0);
        QStringList orden = nombresEtapas(*etapas);
        QVERIFY(orden.size() >= 3);
        // The drag distance is the vertical gap between the centres of row 0 and row 2. Released
        // there, the first stage lands in third place.
        QWidget* manija = manijaFila(l, 0);
        const QPoint inicio = manija->mapToGlobal(manija->rect().center());
        const QPoint fin = inicio + QPoint(0, filaReordenable(l, 2)->geometry().center().y() -
                                                  filaReordenable(l, 0)->geometry().center().y());
        QTest::mousePress(manija, Qt::LeftButton, {}, manija->mapFromGlobal(inicio));
        // Twelve steps spread the move evenly. For example, step 6 is exactly halfway from inicio
        // to fin.
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(manija, manija->mapFromGlobal(inicio + (fin - inicio) * i / 12));
        QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(fin));
        // The same move is applied to the expected list. For instance, [A, B, C, D] becomes [B, C,
        // A, D].
        orden.move(0, 2);
        QCOMPARE(nombresEtapas(*etapas), orden);
        QTest::mouseClick(visible<QAbstractButton>(*etapas, QStringLiteral("guardarOrden")), Qt::LeftButton);
        // Saved: the order is no longer marked, and "Guardar orden" goes.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QAbstractButton>(*etapas, QStringLiteral("guardarOrden")), 10000);
        // Switching to Clientes and back builds a new stages panel that reloads from the server.
        // The matching order then proves it was saved, not just kept on screen.
        QVERIFY(elegir<QWidget>(hub, QStringLiteral("Clientes")));
        etapas = elegir<GestionEtapasScreen>(hub, QStringLiteral("Etapas"));
        QVERIFY(etapas);
        QCOMPARE(nombresEtapas(*etapas), orden);

        // A new password, then a sign-in with it.
        QVERIFY(elegir<QWidget>(hub, QStringLiteral("Mi perfil")));
        QTest::mouseClick(visible<QAbstractButton>(*hub, QStringLiteral("cambiarPassword")), Qt::LeftButton);
        CambioPasswordDialog* d = nullptr;
        // The password dialog is found under the navigator, not under the hub.
        QTRY_VERIFY((d = v->nav->findChild<CambioPasswordDialog*>()));
        const QString nueva = QStringLiteral("OtraClave2026");
        QTest::keyClicks(d->findChild<ui::CampoTexto*>(QStringLiteral("nueva"))->lineEdit(), nueva);
        QTest::keyClicks(d->findChild<ui::CampoTexto*>(QStringLiteral("confirmacion"))->lineEdit(), nueva);
        QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("actualizarPassword")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!v->nav->findChild<CambioPasswordDialog*>(), 10000);
        QTRY_VERIFY(v->toasts().contains(QStringLiteral("Éxito: Contraseña actualizada correctamente")));
        // Signing out must return to the login form before entrar runs again with the new
        // password.
        QTest::mouseClick(visible<QAbstractButton>(*hub, QStringLiteral("botonCerrarSesion")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<QLineEdit>(v->ventana, QStringLiteral("usuario")), 10000);
        QVERIFY(entrar(admin.usuario, nueva));
    }

    void operarioVeSoloLasFilasComunes()
    {
        // The third sample user. QCOMPARE checks the exact rows and their order, so any extra,
        // missing or reordered entry fails.
        const auto operario = backend::Servidor::usuariosDeMuestra().at(2);
        ConfiguracionScreen* hub = entrar(operario.usuario, operario.password);
        QVERIFY(hub);
        QCOMPARE(filasMenuConfiguracion(*hub),
                 (QStringList{QStringLiteral("Mantenimiento"), QStringLiteral("Clientes"),
                              QStringLiteral("Costureros / Externos"), QStringLiteral("Modelos"),
                              QStringLiteral("Aplicación"), QStringLiteral("Mi perfil"), QStringLiteral("Ayuda"),
                              QStringLiteral("Soporte técnico")}));
    }
};

QTEST_MAIN(ConfiguracionFlowTest)
#include "configuracion_flow_test.moc"
