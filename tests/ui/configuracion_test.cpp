// The settings hub: the menu by role, the wide pane and its selection across width changes, the
// support link and the sign-out.
#include "entorno.h"
#include "ventana_prueba.h"

#include "config/app_config.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/configuracion/gestion_clientes_screen.h"
#include "screens/configuracion/perfil_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "services/auth_service.h"
#include "services/inactivity_service.h"
#include "ui/superficies/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The hub's wide layout, as it shows: the menu as a sidebar beside the chosen screen.
bool anchaMostrada(const QWidget* hub)
{
    // The tests treat a non-null result here as the wide layout being on. menuPorRol expects this
    // exactly at widths of 700 and above.
    return visible<QWidget>(*hub, QStringLiteral("configuracionAncha")) != nullptr;
}

// A secure store whose removals wait until the test opens the gate: a sign-out that takes its time.
class Compuerta : public QObject {
    Q_OBJECT
signals:
    // Emitting abierta resumes every removal suspended in AlmacenLento.
    void abierta();
};

// Only borrar is overridden; everything else behaves as in FakeSecureStore.
class AlmacenLento : public FakeSecureStore {
public:
    // The gate pointer is stored but not owned; the gate must still exist when abierta is awaited.
    explicit AlmacenLento(Compuerta* c) : compuerta_(c) {}
    // Counts removals started, not finished: it goes up before the wait, so a second sign-out
    // attempt would show 2 even while the gate is closed.
    int borrados = 0;
    QCoro::Task<QString> borrar(QString clave) override
    {
        ++borrados;
        // Suspends here until the gate opens; until then the key is still in datos.
        co_await qCoro(compuerta_, &Compuerta::abierta);
        datos.remove(clave);
        co_return QString();
    }

private:
    Compuerta* compuerta_;
};

// The rows expected for any role other than exactly "0001" or "0002", and with nobody signed in.
const QStringList kComunes = {
    QStringLiteral("Mantenimiento"), QStringLiteral("Clientes"),       QStringLiteral("Costureros / Externos"),
    QStringLiteral("Modelos"),       QStringLiteral("Aplicación"),     QStringLiteral("Mi perfil"),
    QStringLiteral("Ayuda"),         QStringLiteral("Soporte técnico")};

// Returns the first button whose text equals the label, that is visible relative to raiz, and that
// is named itemMenu or soporteTecnico, so the sign-out button never matches. Returns null when
// nothing matches.
QAbstractButton* entrada(const QWidget* raiz, const QString& etiqueta)
{
    for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>())
        if (b->text() == etiqueta && b->isVisibleTo(raiz) &&
            (b->objectName() == QLatin1String("itemMenu") || b->objectName() == QLatin1String("soporteTecnico")))
            return b;
    return nullptr;
}

} // namespace

// init gives every test function, and every data row, a fresh Entorno; cleanup tears the fixture
// down in a fixed order.
class ConfiguracionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    std::unique_ptr<VentanaPrueba> v;
    // Becomes null once the hub is deleted, which the narrow-layout and sign-out checks rely on.
    QPointer<ConfiguracionScreen> hub;
    // Holds the push task, so the route's coroutine lives as long as the test. The optional lets
    // cleanup drop it before the window goes.
    std::optional<QCoro::Task<ui::ResultadoRuta>> ruta;

    // Builds an 800-high window of the given width and pushes a new hub as its only route.
    void abrir(int ancho)
    {
        v = std::make_unique<VentanaPrueba>(ancho, 800);
        hub = new ConfiguracionScreen;
        ruta.emplace(v->nav->push(hub));
        // One pass of the event loop lets the push and the first layout happen before any check.
        QCoreApplication::processEvents();
    }
    void pulsar(const QString& etiqueta)
    {
        QAbstractButton* b = entrada(hub, etiqueta);
        QVERIFY2(b, qPrintable(etiqueta));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A highlighted entry draws its icon in the brand colour; the others draw it in grey ink.
    // The icon's box is clear of the focus ring, which is brand-coloured too.
    static bool pintaResaltada(QAbstractButton* b)
    {
        // Scans a 17×17 box at x 14..30 around the vertical middle. For a 48-px-high button, medio
        // is 24, so rows 16..32 are scanned (289 pixels).
        const QImage img = b->grab().toImage();
        const QColor marca = QColor::fromRgb(0xFF3730A3);
        const int medio = img.height() / 2;
        for (int y = medio - 8; y <= medio + 8; ++y)
            for (int x = 14; x <= 30; ++x) {
                const QColor c = img.pixelColor(x, y);
                // Only fully opaque pixels within 8 per channel of the brand colour count, so
                // blended edge pixels are ignored.
                if (c.alpha() == 255 && qAbs(c.red() - marca.red()) <= 8 && qAbs(c.green() - marca.green()) <= 8 &&
                    qAbs(c.blue() - marca.blue()) <= 8)
                    return true;
            }
        return false;
    }
    // Only visible itemMenu buttons are checked, so the support entry never appears in this list.
    QStringList resaltadas() const
    {
        QStringList r;
        for (QAbstractButton* b : hub->findChildren<QAbstractButton*>(QStringLiteral("itemMenu")))
            if (b->isVisibleTo(hub) && pintaResaltada(b))
                r << b->text();
        return r;
    }

private slots:
    void init() { e = std::make_unique<Entorno>(); }
    void cleanup()
    {
        // Drops the route task first, then the window with its navigator and hub, then the
        // environment. The singleton is stopped so the next test starts with it stopped.
        ruta.reset();
        v.reset();
        e.reset();
        InactivityService::instance().stop();
    }

    // "0001" gets all 15 rows and "0002" gets all but Mi negocio. Anything else, even "0001 " with
    // a trailing blank, gets the 8 common rows.
    void menuPorRol_data()
    {
        QTest::addColumn<QString>("rol"); // "-": nobody signed in
        QTest::addColumn<QStringList>("filas");
        const QStringList todas = {QStringLiteral("Mantenimiento"),
                                   QStringLiteral("Clientes"),
                                   QStringLiteral("Costureros / Externos"),
                                   QStringLiteral("Etapas"),
                                   QStringLiteral("Modelos"),
                                   QStringLiteral("Adicionales"),
                                   QStringLiteral("Tipos de prendas"),
                                   QStringLiteral("Tallas Prueba"),
                                   QStringLiteral("Colores"),
                                   QStringLiteral("Aplicación"),
                                   QStringLiteral("Usuarios"),
                                   QStringLiteral("Mi negocio"),
                                   QStringLiteral("Mi perfil"),
                                   QStringLiteral("Ayuda"),
                                   QStringLiteral("Soporte técnico")};
        QStringList sinNegocio = todas;
        sinNegocio.removeAll(QStringLiteral("Mi negocio"));
        QTest::newRow("0001") << QStringLiteral("0001") << todas;
        QTest::newRow("0002") << QStringLiteral("0002") << sinNegocio;
        QTest::newRow("0003") << QStringLiteral("0003") << kComunes;
        QTest::newRow("0001 with a trailing blank") << QStringLiteral("0001 ") << kComunes;
        QTest::newRow("1") << QStringLiteral("1") << kComunes;
        QTest::newRow("nobody") << QStringLiteral("-") << kComunes;
    }
    void menuPorRol()
    {
        QFETCH(QString, rol);
        QFETCH(QStringList, filas);
        // "-" skips sign-in, so the hub opens with nobody signed in.
        if (rol != QLatin1String("-"))
            e->iniciarSesion(rol);
        for (int ancho : {1280, 699}) {
            abrir(ancho);
            QCOMPARE(anchaMostrada(hub), ancho >= 700);
            // The order of the rows counts too, since the whole lists are compared.
            QCOMPARE(filasMenuConfiguracion(*hub), filas);
            // Each entry is a button with its label; the sign-out button is always there.
            const QStringList secciones = {QStringLiteral("Mantenimiento"), QStringLiteral("Adicionales"),
                                           QStringLiteral("Aplicación"), QStringLiteral("Ayuda")};
            // The four labels in secciones are in the row list but are not looked up as buttons.
            // Every other row must be an entry button.
            for (const QString& f : filas)
                if (!secciones.contains(f))
                    QVERIFY2(entrada(hub, f), qPrintable(f));
            auto* salir = visible<QAbstractButton>(*hub, QStringLiteral("botonCerrarSesion"));
            QVERIFY(salir);
            QCOMPARE(salir->text(), QStringLiteral("Cerrar sesión"));
            // The next width starts from a fresh environment, so the role has to be signed in
            // again.
            cleanup();
            init();
            if (rol != QLatin1String("-"))
                e->iniciarSesion(rol);
        }
    }

    void laMismaEntradaConservaSuPantalla()
    {
        e->iniciarSesion();
        abrir(1280);
        QVERIFY(visible<QWidget>(*hub, QStringLiteral("bienvenidaConfiguracion")));
        pulsar(QStringLiteral("Clientes"));
        QPointer<QWidget> clientes = panelConfiguracion(*hub);
        QVERIFY(qobject_cast<GestionClientesScreen*>(clientes));
        QVERIFY(clientes->isVisible());
        QCOMPARE(resaltadas(), QStringList{QStringLiteral("Clientes")});
        // The welcome widget goes away after the tap rather than during it, hence the retrying
        // check.
        QTRY_VERIFY(!hub->findChild<QWidget*>(QStringLiteral("bienvenidaConfiguracion")));

        // The entry already shown keeps its instance (and so its state).
        pulsar(QStringLiteral("Clientes"));
        QCOMPARE(panelConfiguracion(*hub), clientes.data());

        // Another entry: a new instance; the old one goes.
        pulsar(QStringLiteral("Mi perfil"));
        QPointer<QWidget> perfil = panelConfiguracion(*hub);
        QVERIFY(qobject_cast<PerfilScreen*>(perfil));
        // The replaced pane is deleted later in the event loop; its QPointer turning null proves
        // it.
        QTRY_VERIFY(!clientes);
        QCOMPARE(resaltadas(), QStringList{QStringLiteral("Mi perfil")});
        // Wide taps swap the pane in place and push no route.
        QCOMPARE(v->nav->cantidadRutas(), 1);

        // 699: the narrow menu highlights nothing and shows no pane; the selection is kept.
        v->ventana.resize(699, 800);
        QTRY_VERIFY(!anchaMostrada(hub));
        // The narrow layout destroys the pane itself, not just hides it.
        QTRY_VERIFY(!perfil);
        QVERIFY(resaltadas().isEmpty());
        auto* desplazable = visible<QScrollArea>(*hub, QStringLiteral("desplazableMenu"));
        QVERIFY(desplazable);
        QCOMPARE(desplazable->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

        // A narrow tap pushes a page and leaves the selection alone.
        pulsar(QStringLiteral("Clientes"));
        // In the narrow layout, a tap pushes the entry's screen as a second route above the hub.
        QCOMPARE(v->nav->cantidadRutas(), 2);
        QVERIFY(qobject_cast<GestionClientesScreen*>(v->nav->rutaSuperior()));
        ui::Navigator::pop(v->nav->rutaSuperior());
        QTRY_COMPARE(v->nav->cantidadRutas(), 1);

        // 700 again: the selection was kept through the narrow layout and its tap, which shows
        // nothing of it: the chosen screen, built afresh, and its entry highlighted.
        v->ventana.resize(700, 800);
        QTRY_VERIFY(anchaMostrada(hub));
        // perfil is already null, so this PerfilScreen is a new instance built from the kept
        // selection.
        QVERIFY(qobject_cast<PerfilScreen*>(panelConfiguracion(*hub)));
        QVERIFY(panelConfiguracion(*hub)->isVisible());
        QCOMPARE(resaltadas(), QStringList{QStringLiteral("Mi perfil")});
    }

    // A layout switch rebuilds the menu: the keyboard stays on the entry it was on, or on the
    // chosen entry when it was in that entry's pane.
    void elFocoSigueEnSuEntrada()
    {
        e->iniciarSesion();
        abrir(1280);
        // Returns the label of the focused itemMenu button inside the hub, or an empty string when
        // focus is anywhere else.
        const auto enfocada = [this]() -> QString {
            auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            return b && hub->isAncestorOf(b) && b->objectName() == QLatin1String("itemMenu") ? b->text() : QString();
        };
        QAbstractButton* perfil = entrada(hub, QStringLiteral("Mi perfil"));
        QVERIFY(perfil);
        perfil->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(enfocada(), QStringLiteral("Mi perfil"));
        v->ventana.resize(699, 800);
        QTRY_VERIFY(!anchaMostrada(hub));
        QTRY_COMPARE(enfocada(), QStringLiteral("Mi perfil"));
        v->ventana.resize(700, 800);
        QTRY_VERIFY(anchaMostrada(hub));
        QTRY_COMPARE(enfocada(), QStringLiteral("Mi perfil"));

        pulsar(QStringLiteral("Clientes"));
        QWidget* panel = panelConfiguracion(*hub);
        QVERIFY(panel);
        QWidget* campo = nullptr;
        // Keeps the last visible tab-focusable widget in the pane, since each match overwrites
        // campo.
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(panel))
                campo = w;
        QVERIFY(campo);
        campo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(campo->hasFocus());
        v->ventana.resize(699, 800);
        QTRY_VERIFY(!anchaMostrada(hub));
        // Focus was inside the Clientes pane, so after the rebuild it lands on that entry.
        QTRY_COMPARE(enfocada(), QStringLiteral("Clientes"));
    }
    void soporte_data()
    {
        QTest::addColumn<bool>("abre");
        QTest::newRow("opened") << true;
        QTest::newRow("not opened") << false;
    }
    void soporte()
    {
        QFETCH(bool, abre);
        // The fake launcher reports success or failure according to this flag.
        e->launcher->abreUrls = abre;
        abrir(1280);
        pulsar(QStringLiteral("Soporte técnico"));
        // Exactly one URL is launched whether or not opening succeeds.
        QCOMPARE(e->launcher->urls.size(), 1);
        const QString esperado = config::soporteChatUrl() + config::soporteTelefono() +
                                 QStringLiteral("?text=Hola%2C%20necesito%20soporte%20con%20Tramelo%20ERP.");
        // Compared fully encoded, so the %2C and %20 escapes must match literally.
        QCOMPARE(e->launcher->urls[0].toString(QUrl::FullyEncoded), esperado);
        QCOMPARE(ConfiguracionScreen::enlaceSoporte(), esperado);
        // A toast appears only when the launcher fails.
        QCOMPARE(v->toasts(), abre ? QStringList{} : QStringList{QStringLiteral("Error: No se pudo abrir WhatsApp")});
        // The support entry leaves the selection alone: nothing is highlighted and the welcome
        // stays.
        QVERIFY(resaltadas().isEmpty());
        QVERIFY(visible<QWidget>(*hub, QStringLiteral("bienvenidaConfiguracion")));
    }

    void cerrarSesionConUnDialogoAbierto()
    {
        e->iniciarSesion();
        // A marker value that the final check expects sign-out to leave in place.
        e->prefs->datos[AuthService::kUsuarioGuardado] = QStringLiteral("44556677");
        abrir(1280);
        // The open dialog counts as a second route.
        auto dialogo = v->nav->showDialog(new QLabel(QStringLiteral("Diálogo")));
        QCOMPARE(v->nav->cantidadRutas(), 2);
        QTest::mouseClick(visible<QAbstractButton>(*hub, QStringLiteral("botonCerrarSesion")), Qt::LeftButton);
        // Sign-out clears the dialog too, leaving LoginScreen as the only route.
        QTRY_COMPARE(v->nav->cantidadRutas(), 1);
        QVERIFY(qobject_cast<LoginScreen*>(v->nav->rutaSuperior()));
        QVERIFY(!AuthService::instance().usuarioActual());
        QCOMPARE(e->prefs->datos.value(AuthService::kUsuarioGuardado), QStringLiteral("44556677"));
    }

    void cerrarSesionAunqueElDestinoCambio()
    {
        Compuerta compuerta;
        auto almacen = std::make_unique<AlmacenLento>(&compuerta);
        AlmacenLento* lento = almacen.get();
        // Installed before sign-in, so the sign-out's removal goes through the slow store. lento
        // keeps a raw alias after ownership moves.
        plataforma::Plataforma::instalar(std::move(almacen));
        e->iniciarSesion();
        v = std::make_unique<VentanaPrueba>(1280, 800);
        auto* marco = new MainNavigation;
        // The main frame replaces every route.
        v->nav->pushAndRemoveAll(marco);
        QCoreApplication::processEvents();
        // Selecting page 2 must show the settings hub, as the cast that follows checks.
        marco->seleccionar(2);
        QPointer<ConfiguracionScreen> ajustes = qobject_cast<ConfiguracionScreen*>(paginaMostrada(marco));
        QVERIFY(ajustes);
        auto* salir = visible<QAbstractButton>(*ajustes, QStringLiteral("botonCerrarSesion"));
        QTest::mouseClick(salir, Qt::LeftButton);
        // Further presses while the sign-out runs do nothing.
        QTest::mouseClick(salir, Qt::LeftButton);
        QCOMPARE(lento->borrados, 1);
        // Leaving the page deletes the hub while its sign-out is still suspended.
        marco->seleccionar(0);
        QTRY_VERIFY(!ajustes);
        // No login yet: the removal is still waiting on the gate.
        QVERIFY(!qobject_cast<LoginScreen*>(v->nav->rutaSuperior()));
        // Opening the gate lets the sign-out finish even though its screen is gone; it still
        // replaces the routes with LoginScreen.
        emit compuerta.abierta();
        QTRY_VERIFY(qobject_cast<LoginScreen*>(v->nav->rutaSuperior()));
        QCOMPARE(v->nav->cantidadRutas(), 1);
        QCOMPARE(lento->borrados, 1);
    }
};

// The moc include that follows is needed because Compuerta and the test class declare Q_OBJECT in
// this .cpp.
QTEST_MAIN(ConfiguracionTest)
#include "configuracion_test.moc"
