/*
 * Tests the signed-in frame inside a test window: its width-driven layout, the rebuilding of
 * destination pages, the collapsible side menu, the inactivity watch, sign-out and the
 * width-driven settings screen. Each test signs in through Entorno, optionally sets short watch
 * durations, then opens the frame with Ventana::abrirMarco. Watch timing is checked with Testigo
 * timers started at known points, and a sign-out is judged by verificarSoloLogin, which requires
 * the login alone on the stack and all stored session data gone except the last user name. cleanup
 * stops the watch and restores its durations after every test, because the tests shorten them.
 */
#include "entorno.h"
#include "espera.h"
#include "ventana_prueba.h"

#include "screens/calendario_screen.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "screens/produccion_screen.h"
#include "services/auth_service.h"
#include "services/inactivity_service.h"
#include "ui/superficies/navigator.h"
#include "widgets/dialogs/inactivity_warning_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The hub's wide layout, as it shows: the menu as a sidebar beside the chosen screen.
bool anchaMostrada(const QWidget* hub)
{
    return visible<QWidget>(*hub, QStringLiteral("configuracionAncha")) != nullptr;
}

struct Ventana : VentanaPrueba {
    using VentanaPrueba::VentanaPrueba;

    MainNavigation* abrirMarco()
    {
        auto* marco = new MainNavigation;
        nav->pushAndRemoveAll(marco);
        // Lets pending events run once, so callers query the frame after the push has been
        // processed.
        QCoreApplication::processEvents();
        return marco;
    }
};

// Null when no button under raiz has that object name; callers use the result directly.
QAbstractButton* boton(QWidget* raiz, const QString& nombre) { return raiz->findChild<QAbstractButton*>(nombre); }

// Null when no warning dialog is open under the navigator.
InactivityWarningDialog* aviso(ui::Navigator* nav) { return nav->findChild<InactivityWarningDialog*>(); }

// The session a sign-out must forget, and the last user name it must keep.
void sesionGuardada(Entorno& e)
{
    e.iniciarSesion();
    // verificarSoloLogin later requires the session, its time and the token to be gone, with only
    // the saved user name left.
    e.prefs->datos[AuthService::kSesion] = QStringLiteral("{}");
    e.prefs->datos[AuthService::kFecha] = QStringLiteral("2025-03-07T09:00:00.000");
    e.prefs->datos[AuthService::kUsuarioGuardado] = QStringLiteral("44556677");
    e.secure->datos[AuthService::kEntradaToken] = QStringLiteral("tok123");
}

void verificarSoloLogin(Entorno& e, ui::Navigator* nav)
{
    QTRY_COMPARE(nav->cantidadRutas(), 1);
    QVERIFY(qobject_cast<LoginScreen*>(nav->rutaSuperior()));
    QVERIFY(!AuthService::instance().usuarioActual());
    // Compares the full key list, so any other key left in preferences fails the check.
    QCOMPARE(e.prefs->datos.keys(), QStringList{AuthService::kUsuarioGuardado});
    QVERIFY(e.secure->datos.isEmpty());
    // Waits rather than checking at once, since the frame may be destroyed only after the route
    // change.
    QTRY_VERIFY(nav->findChildren<MainNavigation*>().isEmpty());
}

// A test timer started with one of the watch's durations. Timers fire in the order of their
// deadlines, so what the user sees when this one fires tells whether the watch was last armed
// before it started (its warning or sign-out has come) or after (not yet): no sleep, and nothing
// read from the watch itself.
class Testigo {
public:
    Testigo(std::chrono::milliseconds duracion, ui::Navigator* nav)
    {
        reloj_.setSingleShot(true);
        reloj_.setTimerType(Qt::PreciseTimer); // as precise as the watch's own timers
        // Captures this; reloj_ is a member, so the timer is stopped and destroyed with its
        // Testigo and cannot fire into a dead object.
        QObject::connect(&reloj_, &QTimer::timeout, [this, nav] {
            avisoVisto_ = aviso(nav) != nullptr;
            conSesion_ = AuthService::instance().usuarioActual().has_value();
            // Set last, so a caller that sees vencido() true also reads both flags as they stood
            // when the timer fired.
            vencido_ = true;
        });
        reloj_.start(duracion);
    }
    bool vencido() const { return vencido_; }
    // The warning was on screen when it fired.
    bool avisoVisto() const { return avisoVisto_; }
    // The user was still signed in when it fired.
    bool conSesion() const { return conSesion_; }

private:
    QTimer reloj_;
    bool vencido_ = false;
    bool avisoVisto_ = false;
    bool conSesion_ = false;
};

// Once signed out, the watch is gone: a full delay later there is no warning and the login is
// still the only route.
void sinVigilancia(ui::Navigator* nav, std::chrono::milliseconds demora)
{
    // Guarded so the comparison below fails cleanly if the login route is replaced and destroyed.
    QPointer<QWidget> login = nav->rutaSuperior();
    Testigo t(demora, nav);
    // When this timer fires, any warning or sign-out armed before it started must already have
    // come.
    QTRY_VERIFY(t.vencido());
    QVERIFY(!t.avisoVisto());
    QVERIFY(!aviso(nav));
    QCOMPARE(nav->cantidadRutas(), 1);
    QCOMPARE(nav->rutaSuperior(), login.data());
}

// After an inactivity sign-out: the login shown, its session check done.
void esperarLogin(ui::Navigator* nav)
{
    // The first wait is for the login to become the top route; only then is its own loading state
    // checked.
    QTRY_VERIFY(qobject_cast<LoginScreen*>(nav->rutaSuperior()));
    auto* login = qobject_cast<LoginScreen*>(nav->rutaSuperior());
    QTRY_VERIFY(!seCarga(login));
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        InactivityService::instance().stop();
        // Tests shorten the watch durations; this puts them back so a later test does not inherit
        // them.
        InactivityService::instance().restaurarDuraciones();
    }

    void disposicionPorAncho_data();
    void disposicionPorAncho();
    void destinosSeConstruyenDeNuevo();
    void menuLateralSePliega();
    void avisoYLuegoCierre();
    void moverSinBotonNoRearma();
    void pulsarYArrastrarRearman_data();
    void pulsarYArrastrarRearman();
    void clicsEnDialogoNoRearman();
    void continuarRearma();
    void cierreConDialogosAbiertos();
    void cerrarSesionDetieneLaVigilancia();
    void ajustesPorAncho();
};

void MainFrameTest::disposicionPorAncho_data()
{
    QTest::addColumn<int>("ancho");
    QTest::addColumn<bool>("menuLateral");
    // 800 is the narrowest width that uses the side menu; one pixel less uses the bottom bar.
    QTest::newRow("799") << 799 << false;
    QTest::newRow("800") << 800 << true;
}

void MainFrameTest::disposicionPorAncho()
{
    QFETCH(int, ancho);
    QFETCH(bool, menuLateral);
    Entorno e;
    e.iniciarSesion();
    Ventana v(ancho, 700);
    MainNavigation* marco = v.abrirMarco();
    auto* menu = marco->findChild<QWidget*>(QStringLiteral("menuLateral"));
    auto* barra = marco->findChild<QWidget*>(QStringLiteral("barraNavegacion"));
    QCOMPARE(menu->isVisible(), menuLateral);
    QCOMPARE(barra->isVisible(), !menuLateral);
    QCOMPARE(paginaMostrada(marco)->isVisible(), true);

    // Crossing the threshold re-lays out and keeps the destination.
    QTest::mouseClick(boton(marco, menuLateral ? QStringLiteral("entradaMenu2") : QStringLiteral("destinoBarra2")),
                      Qt::LeftButton);
    // Resizes to the other side of the threshold, e.g. 799 to 800, after choosing destination 2.
    v.ventana.resize(menuLateral ? 799 : 800, 700);
    QTRY_COMPARE(menu->isVisible(), !menuLateral);
    QCOMPARE(barra->isVisible(), menuLateral);
    // The selection survives the re-layout: still index 2, showing the settings screen.
    QCOMPARE(marco->indiceSeleccionado(), 2);
    QVERIFY(qobject_cast<ConfiguracionScreen*>(paginaMostrada(marco)));
}

void MainFrameTest::destinosSeConstruyenDeNuevo()
{
    Entorno e;
    e.iniciarSesion();
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    QCOMPARE(marco->indiceSeleccionado(), 0);
    // Index 0 is the agenda; the pointer shows whether the page is destroyed when another
    // destination is chosen.
    QPointer<QWidget> agenda = paginaMostrada(marco);
    QVERIFY(qobject_cast<CalendarioScreen*>(agenda.data()));

    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu1")), Qt::LeftButton);
    QPointer<QWidget> produccion = paginaMostrada(marco);
    QVERIFY(qobject_cast<ProduccionScreen*>(produccion.data()));
    // Leaving a destination destroys its page instead of keeping it hidden.
    QTRY_VERIFY(agenda.isNull());

    // The destination already chosen changes nothing.
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu1")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(paginaMostrada(marco), produccion.data());

    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu0")), Qt::LeftButton);
    // Going back to a destination builds it afresh: the earlier Produccion page is destroyed and a
    // new one is shown.
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu1")), Qt::LeftButton);
    QTRY_VERIFY(produccion.isNull());
    QVERIFY(qobject_cast<ProduccionScreen*>(paginaMostrada(marco)));
    QCOMPARE(marco->findChildren<ProduccionScreen*>().size(), 1);
    // Only the page for the chosen destination exists at a time.
    QCOMPARE(marco->findChildren<CalendarioScreen*>().size(), 0);
}

void MainFrameTest::menuLateralSePliega()
{
    Entorno e;
    e.iniciarSesion();
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    auto* menu = marco->findChild<QWidget*>(QStringLiteral("menuLateral"));
    auto* alternar = marco->findChild<QToolButton*>(QStringLiteral("alternarMenu"));
    auto* version = marco->findChild<QLabel*>(QStringLiteral("versionMenu"));
    auto* agenda = boton(marco, QStringLiteral("entradaMenu0"));
    // Starts collapsed: the short version label, and tooltips on the entries in place of their
    // hidden text.
    QVERIFY(marco->menuColapsado());
    QCOMPARE(menu->width(), MainNavigation::kAnchoColapsado);
    QCOMPARE(alternar->toolTip(), QStringLiteral("Expandir menú"));
    QCOMPARE(version->text(), QStringLiteral("v1.0"));
    QCOMPARE(agenda->toolTip(), QStringLiteral("Agenda"));

    QTest::mouseClick(alternar, Qt::LeftButton);
    // Expanding widens the menu to kAnchoExpandido and clears the entry tooltips.
    QTRY_COMPARE(menu->width(), MainNavigation::kAnchoExpandido);
    QCOMPARE(alternar->toolTip(), QStringLiteral("Contraer menú"));
    QCOMPARE(version->text(), QStringLiteral("v1.0.0 Linux"));
    QCOMPARE(agenda->toolTip(), QString());

    QTest::mouseClick(alternar, Qt::LeftButton);
    QTRY_COMPARE(menu->width(), MainNavigation::kAnchoColapsado);
    QCOMPARE(agenda->toolTip(), QStringLiteral("Agenda"));
}

void MainFrameTest::avisoYLuegoCierre()
{
    Entorno e;
    sesionGuardada(e);
    // Room enough between the warning and the sign-out to check the warning on a busy machine.
    InactivityService::instance().setDuracionesParaPruebas(150ms, 2000ms);
    Ventana v;
    v.abrirMarco();
    // Started after the frame, so the sign-out armed with it is due first.
    Testigo cierre(2000ms, v.nav);
    QTRY_VERIFY(aviso(v.nav));
    // The warning is one extra route on top of the frame.
    QCOMPARE(v.nav->cantidadRutas(), 2);
    // A click outside does not close the warning.
    QTest::mouseClick(v.nav->findChild<QWidget*>(QStringLiteral("rutaDialogo")), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(v.nav->cantidadRutas(), 2);
    // The sign-out follows with the warning still open, clearing the stored session but keeping
    // the user name.
    verificarSoloLogin(e, v.nav);
    // The sign-out timer ran on under the warning: the sign-out came a full delay after the start.
    QTRY_VERIFY(cierre.vencido());
    // The sign-out had already happened when the witness fired, so clicks on the warning did not
    // put it back.
    QVERIFY(!cierre.conSesion());
    auto* login = qobject_cast<LoginScreen*>(v.nav->rutaSuperior());
    QTRY_VERIFY(!seCarga(login));
    // The login is pre-filled with the kept user name and an empty password.
    QCOMPARE(login->findChild<QLineEdit*>(QStringLiteral("usuario"))->text(), QStringLiteral("44556677"));
    QCOMPARE(login->findChild<QLineEdit*>(QStringLiteral("password"))->text(), QString());
    // One warning delay later, no new warning: the watch stopped with the sign-out.
    sinVigilancia(v.nav, 150ms);
}

void MainFrameTest::moverSinBotonNoRearma()
{
    Entorno e;
    e.iniciarSesion();
    // The long sign-out delay keeps the sign-out out of the way; only the warning is timed.
    InactivityService::instance().setDuracionesParaPruebas(300ms, 1h);
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    Testigo t(300ms, v.nav);
    for (int i = 0; i < 5; ++i)
        QTest::mouseMove(paginaMostrada(marco), QPoint(100 + i * 10, 100));
    QTRY_VERIFY(t.vencido());
    // Had the moves re-armed the watch, the warning would have come after this witness.
    QVERIFY(t.avisoVisto()); // the warning kept its time
}

void MainFrameTest::pulsarYArrastrarRearman_data()
{
    QTest::addColumn<QString>("gesto");
    QTest::newRow("pulsar") << QStringLiteral("pulsar");
    QTest::newRow("arrastrar con el botón abajo") << QStringLiteral("arrastrar");
    QTest::newRow("soltar") << QStringLiteral("soltar");
    // The side menu is part of the frame too.
    QTest::newRow("clic en el menú lateral") << QStringLiteral("menu");
}

void MainFrameTest::pulsarYArrastrarRearman()
{
    QFETCH(QString, gesto);
    Entorno e;
    e.iniciarSesion();
    InactivityService::instance().setDuracionesParaPruebas(300ms, 600ms);
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    QWidget* pagina = paginaMostrada(marco);
    const bool abajo = gesto == QLatin1String("arrastrar") || gesto == QLatin1String("soltar");
    if (abajo)
        QTest::mousePress(pagina, Qt::LeftButton, {}, QPoint(50, 50));
    // Both started before the gesture: a gesture that re-arms puts the warning and the sign-out
    // after them.
    Testigo avisoT(300ms, v.nav);
    Testigo cierreT(600ms, v.nav);
    // Each gesture happens after both witnesses have started.
    if (gesto == QLatin1String("pulsar"))
        QTest::mousePress(pagina, Qt::LeftButton, {}, QPoint(50, 50));
    else if (gesto == QLatin1String("arrastrar"))
        QTest::mouseMove(pagina, QPoint(80, 60)); // the button is still down
    else if (gesto == QLatin1String("soltar"))
        QTest::mouseRelease(pagina, Qt::LeftButton, {}, QPoint(80, 60));
    else
        QTest::mouseClick(marco->findChild<QWidget*>(QStringLiteral("menuLateral")), Qt::LeftButton, {},
                          QPoint(40, 400));
    QTRY_VERIFY(avisoT.vencido());
    // No warning yet at 300 ms: the gesture re-armed the warning timer.
    QVERIFY(!avisoT.avisoVisto());
    QTRY_VERIFY(cierreT.vencido());
    // Still signed in at 600 ms: the gesture re-armed the sign-out timer as well.
    QVERIFY(cierreT.conSesion());
    esperarLogin(v.nav); // the re-armed sign-out comes all the same
    if (gesto == QLatin1String("pulsar") || gesto == QLatin1String("arrastrar"))
        QTest::mouseRelease(&v.ventana, Qt::LeftButton); // the page is gone with the frame
}

void MainFrameTest::clicsEnDialogoNoRearman()
{
    Entorno e;
    e.iniciarSesion();
    InactivityService::instance().setDuracionesParaPruebas(300ms, 1h);
    Ventana v;
    v.abrirMarco();
    auto* encima = new QPushButton(QStringLiteral("Dentro del diálogo"));
    encima->setFixedSize(300, 120);
    // The dialog sits over the frame for the whole test.
    auto t = v.nav->showDialog(encima);
    Testigo testigo(300ms, v.nav);
    // Click, press, drag and release all happen inside the dialog, after the witness started.
    QTest::mouseClick(encima, Qt::LeftButton);
    QTest::mousePress(encima, Qt::LeftButton);
    QTest::mouseMove(encima, QPoint(10, 10));
    QTest::mouseRelease(encima, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(testigo.vencido());
    // None of the dialog gestures re-armed the watch.
    QVERIFY(testigo.avisoVisto()); // the warning kept its time
}

void MainFrameTest::continuarRearma()
{
    Entorno e;
    e.iniciarSesion();
    // Warning after 1000 ms, sign-out after 3000 ms.
    InactivityService::instance().setDuracionesParaPruebas(1000ms, 3000ms);
    Ventana v;
    v.abrirMarco();
    // Marks when the sign-out would come if "Continuar" were never pressed.
    Testigo cierreSinContinuar(3000ms, v.nav);
    QTRY_VERIFY(aviso(v.nav));
    QPointer<InactivityWarningDialog> primero = aviso(v.nav);
    // Started just before "Continuar", so a warning re-armed by the click comes after it.
    Testigo siguienteAviso(1000ms, v.nav);
    QTest::mouseClick(primero->findChild<QPushButton*>(QStringLiteral("botonContinuar")), Qt::LeftButton);
    // The warning route closes, and the dialog object is destroyed.
    QTRY_COMPARE(v.nav->cantidadRutas(), 1);
    QTRY_VERIFY(!primero);
    // The next warning comes a full delay later.
    QTRY_VERIFY(siguienteAviso.vencido());
    // No warning yet when the witness fires: the warning timer restarted from the click.
    QVERIFY(!siguienteAviso.avisoVisto());
    QTRY_VERIFY(aviso(v.nav));
    // The sign-out was re-armed too: it does not come when it would have without "Continuar".
    QTRY_VERIFY(cierreSinContinuar.vencido());
    // At 3000 ms the user is still signed in, since the sign-out was re-armed to about 3000 ms
    // after the click.
    QVERIFY(cierreSinContinuar.conSesion());
    QVERIFY(qobject_cast<MainNavigation*>(v.nav->findChild<MainNavigation*>()));
}

void MainFrameTest::cierreConDialogosAbiertos()
{
    Entorno e;
    sesionGuardada(e);
    // The sign-out, at 300 ms, comes long before the 5000 ms warning.
    InactivityService::instance().setDuracionesParaPruebas(5000ms, 300ms);
    Ventana v;
    v.abrirMarco();
    // A page, a dialog and a bottom sheet stacked over the frame; the sign-out must remove them
    // all.
    auto pagina = v.nav->push(new QLabel(QStringLiteral("Página encima")));
    auto dialogo = v.nav->showDialog(new QLabel(QStringLiteral("Diálogo")));
    auto hoja = v.nav->showBottomSheet(new QLabel(QStringLiteral("Hoja")));
    // Four routes: the frame plus the three just opened.
    QCOMPARE(v.nav->cantidadRutas(), 4);
    verificarSoloLogin(e, v.nav);
}

void MainFrameTest::cerrarSesionDetieneLaVigilancia()
{
    Entorno e;
    sesionGuardada(e);
    InactivityService::instance().setDuracionesParaPruebas(250ms, 400ms);
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu2")), Qt::LeftButton);
    auto* hub = qobject_cast<ConfiguracionScreen*>(paginaMostrada(marco));
    QVERIFY(hub);
    // A side sheet stays open over the settings screen while its sign-out button is clicked.
    auto encima = v.nav->showSideSheet(new QLabel(QStringLiteral("Hoja lateral")));
    QTest::mouseClick(boton(hub, QStringLiteral("botonCerrarSesion")), Qt::LeftButton);
    verificarSoloLogin(e, v.nav);
    // Waits a full sign-out delay, longer than the 250 ms warning delay, so neither a warning nor
    // a second sign-out can come from a leftover watch.
    sinVigilancia(v.nav, 400ms);
}

void MainFrameTest::ajustesPorAncho()
{
    Entorno e;
    e.iniciarSesion();
    Ventana v(1280, 700);
    MainNavigation* marco = v.abrirMarco();
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu2")), Qt::LeftButton);
    auto* hub = qobject_cast<ConfiguracionScreen*>(paginaMostrada(marco));
    // At 1280 wide the settings screen shows its wide layout, with its sidebar and welcome panel.
    QVERIFY(anchaMostrada(hub));
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("barraLateralConfiguracion"))->isVisible());
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("bienvenidaConfiguracion"))->isVisible());
    QCOMPARE(hub->findChild<QLabel*>(QStringLiteral("tituloConfiguracion"))->text(), QStringLiteral("Configuración"));

    // 699 is one pixel under the width at which the settings screen still uses its wide layout.
    v.ventana.resize(699, 700);
    QTRY_VERIFY(!anchaMostrada(hub));
    // Waits for the narrow layout to exist before checking it.
    QTRY_VERIFY(hub->findChild<QWidget*>(QStringLiteral("configuracionAngosta")));
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("configuracionAngosta"))->isVisible());
    // The sign-out button is still reachable in the narrow layout.
    QVERIFY(boton(hub->findChild<QWidget*>(QStringLiteral("configuracionAngosta")), QStringLiteral("botonCerrarSesion"))
                ->isVisible());
}

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
