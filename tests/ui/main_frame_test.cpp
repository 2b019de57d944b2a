#include "entorno.h"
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

struct Ventana : VentanaPrueba {
    using VentanaPrueba::VentanaPrueba;

    MainNavigation* abrirMarco()
    {
        auto* marco = new MainNavigation;
        nav->pushAndRemoveAll(marco);
        QCoreApplication::processEvents();
        return marco;
    }
};

QAbstractButton* boton(QWidget* raiz, const QString& nombre) { return raiz->findChild<QAbstractButton*>(nombre); }

InactivityWarningDialog* aviso(ui::Navigator* nav) { return nav->findChild<InactivityWarningDialog*>(); }

// The session a sign-out must forget, and the last user name it must keep.
void sesionGuardada(Entorno& e)
{
    e.iniciarSesion();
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
    QCOMPARE(e.prefs->datos.keys(), QStringList{AuthService::kUsuarioGuardado});
    QVERIFY(e.secure->datos.isEmpty());
    QTRY_VERIFY(nav->findChildren<MainNavigation*>().isEmpty());
    QVERIFY(!InactivityService::instance().activo());
}

} // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        InactivityService::instance().stop();
        InactivityService::instance().restaurarDuraciones();
    }

    void disposicionPorAncho_data();
    void disposicionPorAncho();
    void destinosSeConstruyenDeNuevo();
    void menuLateralSePliega();
    void avisoYLuegoCierre();
    void moverSinBotonNoRearma();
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
    QCOMPARE(marco->paginaActual()->isVisible(), true);

    // Crossing the threshold re-lays out and keeps the destination.
    QTest::mouseClick(boton(marco, menuLateral ? QStringLiteral("entradaMenu2") : QStringLiteral("destinoBarra2")),
                      Qt::LeftButton);
    v.ventana.resize(menuLateral ? 799 : 800, 700);
    QTRY_COMPARE(menu->isVisible(), !menuLateral);
    QCOMPARE(barra->isVisible(), menuLateral);
    QCOMPARE(marco->indiceSeleccionado(), 2);
    QVERIFY(qobject_cast<ConfiguracionScreen*>(marco->paginaActual()));
}

void MainFrameTest::destinosSeConstruyenDeNuevo()
{
    Entorno e;
    e.iniciarSesion();
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    QCOMPARE(marco->indiceSeleccionado(), 0);
    QPointer<QWidget> agenda = marco->paginaActual();
    QVERIFY(qobject_cast<CalendarioScreen*>(agenda.data()));

    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu1")), Qt::LeftButton);
    QPointer<QWidget> produccion = marco->paginaActual();
    QVERIFY(qobject_cast<ProduccionScreen*>(produccion.data()));
    QTRY_VERIFY(agenda.isNull());

    // The destination already chosen changes nothing.
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu1")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(marco->paginaActual(), produccion.data());

    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu0")), Qt::LeftButton);
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu1")), Qt::LeftButton);
    QTRY_VERIFY(produccion.isNull());
    QVERIFY(qobject_cast<ProduccionScreen*>(marco->paginaActual()));
    QCOMPARE(marco->findChildren<ProduccionScreen*>().size(), 1);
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
    QVERIFY(marco->menuColapsado());
    QCOMPARE(menu->width(), MainNavigation::kAnchoColapsado);
    QCOMPARE(alternar->toolTip(), QStringLiteral("Expandir menú"));
    QCOMPARE(version->text(), QStringLiteral("v1.0"));
    QCOMPARE(agenda->toolTip(), QStringLiteral("Agenda"));

    QTest::mouseClick(alternar, Qt::LeftButton);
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
    // The sign-out waits until the warning has been checked, then comes 400 ms after a re-arm.
    InactivityService::instance().setDuracionesParaPruebas(150ms, 1h);
    Ventana v;
    v.abrirMarco();
    QVERIFY(InactivityService::instance().activo());
    QTRY_VERIFY(aviso(v.nav));
    QCOMPARE(v.nav->cantidadRutas(), 2);
    // A click outside does not close the warning.
    QTest::mouseClick(v.nav->findChild<QWidget*>(QStringLiteral("rutaDialogo")), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(v.nav->cantidadRutas(), 2);
    InactivityService::instance().setDuracionesParaPruebas(1h, 400ms);
    InactivityService::instance().resetTimer();
    verificarSoloLogin(e, v.nav);
    auto* login = qobject_cast<LoginScreen*>(v.nav->rutaSuperior());
    QTRY_VERIFY(!login->comprobandoSesion());
    QCOMPARE(login->findChild<QLineEdit*>(QStringLiteral("usuario"))->text(), QStringLiteral("44556677"));
    QCOMPARE(login->findChild<QLineEdit*>(QStringLiteral("password"))->text(), QString());
}

void MainFrameTest::moverSinBotonNoRearma()
{
    Entorno e;
    e.iniciarSesion();
    InactivityService::instance().setDuracionesParaPruebas(5000ms, 10000ms);
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    QTest::qWait(400);
    for (int i = 0; i < 5; ++i)
        QTest::mouseMove(marco->paginaActual(), QPoint(100 + i * 10, 100));
    QTest::qWait(20);
    QVERIFY2(InactivityService::instance().restanteAviso() < 4700,
             qPrintable(QString::number(InactivityService::instance().restanteAviso())));
}

void MainFrameTest::pulsarYArrastrarRearman()
{
    Entorno e;
    e.iniciarSesion();
    InactivityService::instance().setDuracionesParaPruebas(5000ms, 10000ms);
    Ventana v;
    MainNavigation* marco = v.abrirMarco();
    QWidget* pagina = marco->paginaActual();

    QTest::qWait(400);
    QTest::mousePress(pagina, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(InactivityService::instance().restanteAviso() > 4900);

    QTest::qWait(400);
    QTest::mouseMove(pagina, QPoint(80, 60)); // the button is still down
    QVERIFY(InactivityService::instance().restanteAviso() > 4900);
    QVERIFY(InactivityService::instance().restanteCierre() > 9900);

    QTest::qWait(400);
    QTest::mouseRelease(pagina, Qt::LeftButton, {}, QPoint(80, 60));
    QVERIFY(InactivityService::instance().restanteAviso() > 4900);

    // The side menu is part of the frame too.
    QTest::qWait(400);
    QTest::mouseClick(marco->findChild<QWidget*>(QStringLiteral("menuLateral")), Qt::LeftButton, {}, QPoint(40, 400));
    QVERIFY(InactivityService::instance().restanteAviso() > 4900);
}

void MainFrameTest::clicsEnDialogoNoRearman()
{
    Entorno e;
    e.iniciarSesion();
    InactivityService::instance().setDuracionesParaPruebas(5000ms, 10000ms);
    Ventana v;
    v.abrirMarco();
    auto* encima = new QPushButton(QStringLiteral("Dentro del diálogo"));
    encima->setFixedSize(300, 120);
    auto t = v.nav->showDialog(encima);
    QTest::qWait(400);
    QTest::mouseClick(encima, Qt::LeftButton);
    QTest::mousePress(encima, Qt::LeftButton);
    QTest::mouseMove(encima, QPoint(10, 10));
    QTest::mouseRelease(encima, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY2(InactivityService::instance().restanteAviso() < 4700,
             qPrintable(QString::number(InactivityService::instance().restanteAviso())));
}

void MainFrameTest::continuarRearma()
{
    Entorno e;
    e.iniciarSesion();
    InactivityService::instance().setDuracionesParaPruebas(150ms, 1500ms);
    Ventana v;
    v.abrirMarco();
    QTRY_VERIFY(aviso(v.nav));
    // The sign-out timer runs on under the warning.
    QVERIFY(QTest::qWaitFor([] {
        const int resto = InactivityService::instance().restanteCierre();
        return resto >= 0 && resto < 1300;
    }));
    QVERIFY(InactivityService::instance().restanteCierre() < 1300);
    QTest::mouseClick(aviso(v.nav)->findChild<QPushButton*>(QStringLiteral("botonContinuar")), Qt::LeftButton);
    QVERIFY(InactivityService::instance().restanteCierre() > 1400);
    QTRY_COMPARE(v.nav->cantidadRutas(), 1);
    QTRY_VERIFY(!aviso(v.nav));
    // The next warning comes a full delay later.
    QTRY_VERIFY(aviso(v.nav));
    QVERIFY(qobject_cast<MainNavigation*>(v.nav->findChild<MainNavigation*>()));
}

void MainFrameTest::cierreConDialogosAbiertos()
{
    Entorno e;
    sesionGuardada(e);
    InactivityService::instance().setDuracionesParaPruebas(5000ms, 300ms);
    Ventana v;
    v.abrirMarco();
    auto pagina = v.nav->push(new QLabel(QStringLiteral("Página encima")));
    auto dialogo = v.nav->showDialog(new QLabel(QStringLiteral("Diálogo")));
    auto hoja = v.nav->showBottomSheet(new QLabel(QStringLiteral("Hoja")));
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
    auto* hub = qobject_cast<ConfiguracionScreen*>(marco->paginaActual());
    QVERIFY(hub);
    auto encima = v.nav->showSideSheet(new QLabel(QStringLiteral("Hoja lateral")));
    QTest::mouseClick(boton(hub, QStringLiteral("botonCerrarSesion")), Qt::LeftButton);
    verificarSoloLogin(e, v.nav);
    QPointer<QWidget> login = v.nav->rutaSuperior();
    QVERIFY(!InactivityService::instance().timersArmados());
    QTest::qWait(600);
    QVERIFY(!aviso(v.nav));
    QCOMPARE(v.nav->cantidadRutas(), 1);
    QCOMPARE(v.nav->rutaSuperior(), login.data());
}

void MainFrameTest::ajustesPorAncho()
{
    Entorno e;
    e.iniciarSesion();
    Ventana v(1280, 700);
    MainNavigation* marco = v.abrirMarco();
    QTest::mouseClick(boton(marco, QStringLiteral("entradaMenu2")), Qt::LeftButton);
    auto* hub = qobject_cast<ConfiguracionScreen*>(marco->paginaActual());
    QVERIFY(hub->disposicionAncha());
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("barraLateralConfiguracion"))->isVisible());
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("bienvenidaConfiguracion"))->isVisible());
    QCOMPARE(hub->findChild<QLabel*>(QStringLiteral("tituloConfiguracion"))->text(), QStringLiteral("Configuración"));

    v.ventana.resize(699, 700);
    QTRY_VERIFY(!hub->disposicionAncha());
    QTRY_VERIFY(hub->findChild<QWidget*>(QStringLiteral("configuracionAngosta")));
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("configuracionAngosta"))->isVisible());
    QVERIFY(boton(hub->findChild<QWidget*>(QStringLiteral("configuracionAngosta")), QStringLiteral("botonCerrarSesion"))
                ->isVisible());
}

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
