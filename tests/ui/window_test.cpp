// Start-up: the window options as setupWindow leaves them, Spanish toolkit texts under an English
// system, and the application root (theme, navigator with the first page, toast overlay).
#include "app/my_app.h"
#include "app/window_setup.h"
#include "entorno.h"
#include "screens/splash_screen.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "ui/tema/app_theme.h"
#include "ui/tema/estilo.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Most slots build their own QWidget and wait on setupWindow through esperar, so no window state
// carries over between slots; main() sets the locale variables and the two offscreen displays
// before the application exists.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // If this fails, QtTest runs no slot, so every later check can rely on the Spanish
    // translations being installed.
    void initTestCase() { QVERIFY(instalarIdiomaEspanol(*QCoreApplication::instance())); }

    void ventanaQueArrancaEnOtroEstadoTerminaNormal_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("mostrada"); // already on screen in that state
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << false;
        QTest::newRow("maximised, shown") << int(Qt::WindowMaximized) << true;
        QTest::newRow("full screen") << int(Qt::WindowFullScreen) << false;
        QTest::newRow("full screen, shown") << int(Qt::WindowFullScreen) << true;
        QTest::newRow("minimised") << int(Qt::WindowMinimized) << false;
        // Both bits at once: setupWindow must clear maximised and minimised together, not just one
        // of them.
        QTest::newRow("maximised and minimised") << int(Qt::WindowMaximized | Qt::WindowMinimized) << false;
        QTest::newRow("normal") << int(Qt::WindowNoState) << false;
    }
    void ventanaQueArrancaEnOtroEstadoTerminaNormal()
    {
        QFETCH(int, estado);
        QFETCH(bool, mostrada);
        // 100,100 lies on display A in main()'s layout, so these rows centre on the primary
        // display.
        QCursor::setPos(100, 100);
        QWidget ventana;
        ventana.setWindowState(Qt::WindowStates(estado));
        if (mostrada) {
            ventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ventana));
            // Confirms the platform really applied the state before setupWindow runs; otherwise
            // the shown rows would not test leaving it.
            QCOMPARE(int(ventana.windowState()), estado);
        }
        esperar(setupWindow(&ventana));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Tramelo"));
        QCOMPARE(ventana.minimumSize(), QSize(1280, 800));
        // The QTRY forms retry until a timeout, because showing and resizing can take effect after
        // setupWindow's result is ready.
        QTRY_VERIFY(ventana.isVisible());
        QCOMPARE(ventana.windowState(), Qt::WindowNoState);
        QTRY_COMPARE(ventana.size(), QSize(1280, 800));
        // The mask keeps only the window type, so hint flags don't affect the check; a plain
        // Qt::Window rather than a tool or dialog type is what keeps it in the task bar.
        QCOMPARE(ventana.windowFlags() & Qt::WindowType_Mask, Qt::Window); // in the task bar
        QVERIFY(!(ventana.windowFlags() & Qt::FramelessWindowHint));
        // Where the platform cannot composite it, the window is never transparent (black).
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QVERIFY(!ventana.testAttribute(Qt::WA_TranslucentBackground));
            QCOMPARE(ventana.palette().color(QPalette::Window), ui::tema::color(ui::tema::fondoPagina));
        }
    }

    void centradaEnLaPantallaDelPuntero_data()
    {
        QTest::addColumn<QPoint>("puntero");
        QTest::addColumn<QPoint>("esperada");
        // Display A: 0,0 1920x1080 (primary); B: 1920,0 2560x1440 (see main()).
        QTest::newRow("pointer on A") << QPoint(300, 900) << QPoint((1920 - 1280) / 2, (1080 - 800) / 2);
        // Worked numbers: on A the origin is (320, 140); on B it is (1920 + 640, 320) = (2560,
        // 320); a pointer on no display falls back to A's (320, 140).
        QTest::newRow("pointer on B") << QPoint(2500, 500) << QPoint(1920 + (2560 - 1280) / 2, (1440 - 800) / 2);
        QTest::newRow("pointer on no display") << QPoint(-500, 2000) << QPoint((1920 - 1280) / 2, (1080 - 800) / 2);
    }
    void centradaEnLaPantallaDelPuntero()
    {
        // With another platform set, main() writes no display layout, so the expected rectangles
        // cannot hold.
        if (QGuiApplication::screens().size() < 2)
            QSKIP("needs the two offscreen displays set up in main()");
        QFETCH(QPoint, puntero);
        QFETCH(QPoint, esperada);
        QCursor::setPos(puntero);
        QWidget ventana;
        // Starting maximised checks that setupWindow both leaves that state and places the normal
        // geometry.
        ventana.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        esperar(setupWindow(&ventana));
        QTRY_VERIFY(ventana.isVisible());
        // geometry() is the client area; main() turns off the offscreen frame margins so this
        // equals the computed rectangle exactly.
        QTRY_COMPARE(ventana.geometry(), QRect(esperada, QSize(1280, 800)));
        QCOMPARE(ventana.windowState(), Qt::WindowNoState);
    }

    void noSePuedeAchicar()
    {
        QWidget ventana;
        esperar(setupWindow(&ventana));
        QTRY_VERIFY(ventana.isVisible());
        ventana.resize(800, 600);
        QCoreApplication::processEvents();
        // The minimum size set by setupWindow clamps the smaller resize, so the window stays at
        // least 1280x800.
        QVERIFY(ventana.width() >= 1280 && ventana.height() >= 800);
        ventana.resize(1400, 900);
        // Growing past the minimum is still accepted, so only shrinking is blocked.
        QTRY_COMPARE(ventana.size(), QSize(1400, 900));
    }

    void textosDelToolkitEnEspanol()
    {
        // The system says English; the toolkit speaks Spanish.
        QCOMPARE(QLocale::system().language(), QLocale::English);
        // The default locale is es_ES while the system one stays English, which is what
        // initTestCase's install is expected to leave.
        QCOMPARE(QLocale().name(), QStringLiteral("es_ES"));
        QCOMPARE(QLocale().monthName(1), QStringLiteral("enero"));
        // QLocale numbers days from Monday = 1, so day 3 is Wednesday.
        QCOMPARE(QLocale().dayName(3), QStringLiteral("miércoles"));
        QDialogButtonBox botones(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        // Standard button texts come from the toolkit's own catalogue, so this checks that
        // catalogue is loaded and not only the application's strings.
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Deshacer"));
    }

    void raizConTemaNavegadorYToasts()
    {
        Entorno entorno;
        QWidget ventana;
        esperar(setupWindow(&ventana));
        auto* app = new MyApp(&ventana);
        QTRY_VERIFY(ventana.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(ui::Navigator::raiz(), app->navegador());
        QCOMPARE(app->navegador()->cantidadRutas(), 1);
        QVERIFY(qobject_cast<SplashScreen*>(app->navegador()->rutaSuperior()));
        // The navigator's size follows the window through layout after showing, hence the retry.
        QTRY_COMPARE(app->navegador()->size(), ventana.size());
        QVERIFY(app->toasts());
        // A page looks up the overlay through its route and must reach the same instance the
        // application holds.
        QCOMPARE(ui::ToastOverlay::de(app->navegador()->rutaSuperior()), app->toasts());

        QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor::fromRgba(0xFFF4F6F9));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor::fromRgba(0xFF3730A3));
        // The look comes from the application's style, not from a sheet every widget would carry.
        QVERIFY(qobject_cast<ui::tema::Estilo*>(QApplication::style()));
        QVERIFY(qApp->styleSheet().isEmpty());
        // Never a black or see-through window.
        const QImage img = ventana.grab().toImage();
        // One pixel inside two opposite corners: fully opaque and not black means the window
        // background is really painted.
        for (const QPoint p : {QPoint(1, 1), QPoint(ventana.width() - 2, ventana.height() - 2)}) {
            QCOMPARE(img.pixelColor(p).alpha(), 255);
            QVERIFY(img.pixelColor(p) != QColor(Qt::black));
        }

        QCOMPARE(AppTheme::appBarTitle.color(), QColor::fromRgba(0xFF2C1A35));
        QCOMPARE(AppTheme::appBarTitle.fuente().pixelSize(), 22);
        QCOMPARE(AppTheme::appBarTitle.fuente().weight(), QFont::Bold);
        // fuente() without an argument uses 22 pixels; passing a size overrides only the pixel
        // size.
        QCOMPARE(AppTheme::appBarTitle.fuente(24).pixelSize(), 24);
        // Leaves the application style sheet empty for anything that runs after this slot.
        qApp->setStyleSheet({});
    }
};

int main(int argc, char** argv)
{
    // An English system: what the toolkit shows must not follow it.
    qputenv("LANG", "en_US.UTF-8");
    // These must be set before QApplication is built at the end of main, because the system locale
    // is read from the environment.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANGUAGE", "en_US");
    // Two displays side by side, without the offscreen platform's fake window frames.
    QTemporaryDir dir;
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    // An unset platform is also forced to offscreen with this layout; any other platform keeps its
    // real screens, and the two-display slot skips.
    if ((plataforma.isEmpty() || plataforma == "offscreen") && dir.isValid()) {
        QFile f(dir.filePath(QStringLiteral("pantallas.json")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"windowFrameMargins": false, "screens": [
                {"name": "A", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},
                {"name": "B", "x": 1920, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 96}]})");
            f.close();
            // The configuration file is passed as a platform argument, which only takes effect
            // because QApplication is constructed afterwards.
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(f.fileName()));
        }
    }
    QApplication app(argc, argv);
    WindowTest t;
    // Records this source's directory so QtTest can find test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "window_test.moc"
