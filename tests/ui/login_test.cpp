/*
 * Drives the login screen inside a shown test window against a scripted back end, stored
 * preferences, secure storage and a URL launcher, all reached through a per-test Entorno. Every
 * test creates its Entorno first and fills it before any screen is pushed, so the screen reads
 * that state when it starts. Helpers store a saved session, push the screen and wait until its
 * form is usable. The tests cover the splash handing over to the login, a stored session that
 * skips the form or has grown too old, the sign-in request for each kind of answer, a silent
 * server, double clicks, Enter keys, the password eye and the support link.
 */
#include "entorno.h"
#include "espera.h"
#include "ventana_prueba.h"

#include "config/app_config.h"
#include "net/api_client.h"
#include "net/json.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "screens/splash_screen.h"
#include "services/auth_service.h"
#include "services/inactivity_service.h"
#include "ui/botones/boton_primario.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The sign-in record a successful answer carries: guardarSesion stores it without "token" and
// "resultado", and data rows send it at the top level or wrapped under "data".
const QByteArray kRegistro = R"({"id":"U1","rol_id":"0001","rol_descripcion":"Administrador","usuario":"44556677",)"
                             R"("nombres":"Ana","apellidos":"Quispe","user_id":7,"token":"secreto-123","resultado":1})";

// A shown window holding the application's navigator.
using Ventana = VentanaPrueba;

// Counts the times a widget is shown.
class ContadorMuestras : public QObject {
public:
    // Incremented once per Show event the watched widget receives.
    int veces = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++veces;
        // The base filter returns false for a plain QObject, so the event still reaches the widget
        // and counting never hides it.
        return QObject::eventFilter(o, e);
    }
};

// Leaves in the Entorno what a previous sign-in would have stored: the record in preferences, a
// timestamp segundosAtras before the fake clock, and the token in secure storage.
void guardarSesion(Entorno& e, qint64 segundosAtras)
{
    Json j = net::parsear(kRegistro);
    // The token is kept out of the stored JSON and written to secure storage below instead.
    j.erase("token");
    j.erase("resultado");
    e.prefs->datos[AuthService::kSesion] = net::serializarTexto(j);
    e.prefs->datos[AuthService::kFecha] =
        e.reloj->momento.addSecs(-segundosAtras).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    e.secure->datos[AuthService::kEntradaToken] = QStringLiteral("secreto-123");
}

LoginScreen* abrirLogin(Ventana& v)
{
    auto* login = new LoginScreen;
    auto t = v.nav->push(login);
    return login;
}

// A login screen whose form is shown.
LoginScreen* formulario(Ventana& v)
{
    LoginScreen* login = abrirLogin(v);
    // QTRY_VERIFY ends with a bare return on failure, which would not compile in a function
    // returning a pointer; the void lambda gives it somewhere to return from, and the failure is
    // still recorded.
    [&] { QTRY_VERIFY(!seCarga(login)); }();
    return login;
}

// Returns null when no line edit has that object name; callers dereference the result directly.
QLineEdit* campo(QWidget* login, const char* nombre) { return login->findChild<QLineEdit*>(QLatin1String(nombre)); }

} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function and data row, so a watch started by one sign-in
    // does not act during the next test.
    void cleanup() { InactivityService::instance().stop(); }

    void splashLlevaAlLogin();
    void sesionValidaNuncaMuestraFormulario();
    void sesionVencidaMuestraUltimoUsuario();
    void inicioDeSesion_data();
    void inicioDeSesion();
    void doblePulsacionEnviaUnaPeticion();
    void servidorMudoTermina();
    void enterNoIniciaSesion();
    void ojoDeContrasena();
    void enlaceDeSoporte();
};

void LoginTest::splashLlevaAlLogin()
{
    Entorno e;
    Ventana v;
    // A short splash keeps the test quick; the value is shared by every later SplashScreen, hence
    // the reset at the end.
    SplashScreen::setDuracionParaPruebas(std::chrono::milliseconds(60));
    auto* splash = new SplashScreen;
    // Tracks the splash so the test can tell when it has been destroyed, not merely covered.
    QPointer<SplashScreen> vigilado(splash);
    v.nav->pushAndRemoveAll(splash);
    QTRY_VERIFY(qobject_cast<LoginScreen*>(v.nav->rutaSuperior()));
    // One route means the login replaced the splash instead of being stacked over it.
    QCOMPARE(v.nav->cantidadRutas(), 1);
    QTRY_VERIFY(vigilado.isNull());
    SplashScreen::setDuracionParaPruebas(std::chrono::milliseconds(0));
}

void LoginTest::sesionValidaNuncaMuestraFormulario()
{
    Entorno e;
    // Three days back the stored session is still accepted.
    guardarSesion(e, 3 * 86400);
    Ventana v;
    LoginScreen* login = abrirLogin(v);
    ContadorMuestras contador;
    // Watches the form's background for any Show event until the main navigation takes over.
    login->findChild<QWidget*>(QStringLiteral("fondoLogin"))->installEventFilter(&contador);
    QTRY_VERIFY(qobject_cast<MainNavigation*>(v.nav->rutaSuperior()));
    QCOMPARE(v.nav->cantidadRutas(), 1);
    // Zero shows proves the form never flashed on screen before the stored session was used.
    QCOMPARE(contador.veces, 0);
    QCOMPARE(AuthService::instance().usuarioActual()->usuario, QStringLiteral("44556677"));
    // The stored session is restored without any request to the back end.
    QVERIFY(e.backend.peticiones().isEmpty());
}

void LoginTest::sesionVencidaMuestraUltimoUsuario()
{
    Entorno e;
    // Nine days back the stored session is rejected, so the form must appear.
    guardarSesion(e, 9 * 86400);
    // The last user name is stored apart from the session, and it survives when the session does
    // not.
    e.prefs->datos[AuthService::kUsuarioGuardado] = QStringLiteral("44556677");
    Ventana v;
    LoginScreen* login = formulario(v);
    QCOMPARE(campo(login, "usuario")->text(), QStringLiteral("44556677"));
    QCOMPARE(campo(login, "password")->text(), QString());
    QVERIFY(campo(login, "usuario")->isVisible());
    QCOMPARE(v.nav->rutaSuperior(), login);
    // The stale session is removed from preferences, not just ignored.
    QVERIFY(!e.prefs->datos.contains(AuthService::kSesion));
}

// A back end that never answers ends the call at the transfer time limit: the user learns it and
// can try again.
void LoginTest::servidorMudoTermina()
{
    Entorno e;
    // Scripted with a valid record but never answered, so only the transfer time limit can end the
    // call.
    RespuestaGuionada mudo{200, "application/json", kRegistro, Falla::nuncaResponder};
    e.backend.responder(QStringLiteral("login/"), mudo);
    net::ApiClient::instance().setTiempoEspera(std::chrono::milliseconds(300));
    // Runs on every exit from the test, including an early return from a failed check, so later
    // tests get the client's time limit back.
    const auto restaurar = qScopeGuard([] { net::ApiClient::instance().setTiempoEspera({}); });
    Ventana v;
    LoginScreen* login = formulario(v);
    campo(login, "usuario")->setText(QStringLiteral("44556677"));
    campo(login, "password")->setText(QStringLiteral("clave"));
    auto* boton = login->findChild<ui::BotonPrimario*>(QStringLiteral("botonLogin"));
    QTest::mouseClick(boton, Qt::LeftButton);
    // The loading state shows first, then the limit ends it.
    QTRY_VERIFY(seCarga(login));
    QTRY_COMPARE(v.toasts(),
                 QStringList{QStringLiteral("Error: No se pudo conectar con el servidor. Informe a soporte.")});
    QVERIFY(!seCarga(login));
    QVERIFY(boton->isEnabled());
    // One request only: the time limit does not set off a retry.
    QCOMPARE(e.backend.peticionesA(QStringLiteral("login/")).size(), 1);
    QVERIFY(!AuthService::instance().usuarioActual());
    QCOMPARE(v.nav->rutaSuperior(), login);
}

void LoginTest::inicioDeSesion_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QByteArray>("enviado"); // empty: nothing may be sent
    QTest::addColumn<QString>("toast");      // empty: no toast
    QTest::addColumn<bool>("abreMarco");

    // The exact bytes the rows expect on the wire, with both values trimmed.
    const QByteArray cuerpo = R"({"usuario":"44556677","password":"clave"})";
    const QByteArray vacio;
    // An empty user or password is refused on the client, with a toast and no request.
    QTest::newRow("usuario vacío") << QString() << QStringLiteral("clave") << 200 << kRegistro << vacio
                                   << QStringLiteral("Error: Por favor ingrese su usuario y contraseña") << false;
    QTest::newRow("contraseña vacía") << QStringLiteral("44556677") << QString() << 200 << kRegistro << vacio
                                      << QStringLiteral("Error: Por favor ingrese su usuario y contraseña") << false;
    // Three spaces pass the empty check, so the check runs before trimming; the request then
    // carries an empty user, and the reply with resultado 0 brings no toast.
    QTest::newRow("blancos cuentan como texto")
        << QStringLiteral("   ") << QStringLiteral("clave") << 200 << QByteArray(R"({"resultado":0})")
        << QByteArray(R"({"usuario":"","password":"clave"})") << QString() << false;
    // A 401 with an empty body is reported with the screen's own wrong-credentials message.
    QTest::newRow("error con mensaje") << QStringLiteral("44556677") << QStringLiteral("clave") << 401
                                       << QByteArray("{}") << cuerpo
                                       << QStringLiteral("Error: Usuario y/o contraseña incorrectos.") << false;
    // The typed values are trimmed before sending, and a record at the top level with its token
    // opens the frame.
    QTest::newRow("token arriba, recortado") << QStringLiteral("  44556677 ") << QStringLiteral(" clave  ") << 200
                                             << kRegistro << cuerpo << QString() << true;
    // The same record wrapped under "data" is accepted too.
    QTest::newRow("registro en data") << QStringLiteral("44556677") << QStringLiteral("clave") << 200
                                      << QByteArray("{\"data\":" + kRegistro + "}") << cuerpo << QString() << true;
    // A record under "data" whose resultado is 0 is refused with the inactive-user message.
    QTest::newRow("data no aceptada") << QStringLiteral("44556677") << QStringLiteral("clave") << 200
                                      << QByteArray(R"({"data":{"resultado":0}})") << cuerpo
                                      << QStringLiteral("Error: Credenciales incorrectas o usuario inactivo.") << false;
    // A null "data" and an unknown body both leave the form without opening the frame or showing a
    // toast.
    QTest::newRow("data nula") << QStringLiteral("44556677") << QStringLiteral("clave") << 200
                               << QByteArray(R"({"data":null})") << cuerpo << QString() << false;
    QTest::newRow("otra respuesta") << QStringLiteral("44556677") << QStringLiteral("clave") << 200
                                    << QByteArray(R"({"mensaje":"hola"})") << cuerpo << QString() << false;
}

void LoginTest::inicioDeSesion()
{
    QFETCH(QString, usuario);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QByteArray, respuesta);
    QFETCH(QByteArray, enviado);
    QFETCH(QString, toast);
    QFETCH(bool, abreMarco);
    Entorno e;
    // Every row gets the same scripted answer, even rows that must never reach the back end.
    e.backend.responderJson(QStringLiteral("login/"), respuesta, status);
    Ventana v;
    LoginScreen* login = formulario(v);
    // Tracks the login screen so the test can see it destroyed once the frame replaces it.
    QPointer<LoginScreen> vigilado(login);
    campo(login, "usuario")->setText(usuario);
    campo(login, "password")->setText(password);
    auto* boton = login->findChild<ui::BotonPrimario*>(QStringLiteral("botonLogin"));
    QTest::mouseClick(boton, Qt::LeftButton);

    if (enviado.isEmpty()) {
        QTRY_COMPARE(v.toasts(), QStringList{toast});
        // Waits for the client to go idle before checking the request list, so a late request
        // would still be caught.
        QVERIFY(esperarClienteLibre());
        QVERIFY(e.backend.peticiones().isEmpty());
        return;
    }
    QTRY_COMPARE(e.backend.peticionesA(QStringLiteral("login/")).size(), 1);
    // Compares the body byte for byte, so the trimming and field names are checked exactly.
    QCOMPARE(e.backend.peticionesA(QStringLiteral("login/")).first().cuerpo, enviado);
    if (abreMarco) {
        QTRY_VERIFY(qobject_cast<MainNavigation*>(v.nav->rutaSuperior()));
        QCOMPARE(v.nav->cantidadRutas(), 1);
        // The saved user is the trimmed value, "44556677", even when it was typed with spaces
        // around it.
        QCOMPARE(e.prefs->datos.value(AuthService::kUsuarioGuardado), QStringLiteral("44556677"));
        QTRY_VERIFY(vigilado.isNull());
        QVERIFY(v.toasts().isEmpty());
        return;
    }
    // Failed rows wait for the loading state to end before checking the form.
    QTRY_VERIFY(!seCarga(login));
    if (toast.isEmpty()) {
        // Waits for the client to go idle before checking for toasts, so a late toast would still
        // be seen.
        QVERIFY(esperarClienteLibre());
        QVERIFY(v.toasts().isEmpty());
    } else {
        QTRY_COMPARE(v.toasts(), QStringList{toast});
    }
    // The form stays as typed, and nothing was remembered.
    QCOMPARE(v.nav->rutaSuperior(), login);
    // The fields keep the raw typed text, spaces and all: trimming applies only to what is sent.
    QCOMPARE(campo(login, "usuario")->text(), usuario);
    QCOMPARE(campo(login, "password")->text(), password);
    QVERIFY(boton->isEnabled());
    QVERIFY(!e.prefs->datos.contains(AuthService::kUsuarioGuardado));
}

void LoginTest::doblePulsacionEnviaUnaPeticion()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("login/"), R"({"resultado":0})");
    // Holds the response back so the screen stays in its loading state while the second click
    // arrives.
    e.backend.retener(QStringLiteral("login/"));
    Ventana v;
    LoginScreen* login = formulario(v);
    campo(login, "usuario")->setText(QStringLiteral("44556677"));
    campo(login, "password")->setText(QStringLiteral("clave"));
    auto* boton = login->findChild<ui::BotonPrimario*>(QStringLiteral("botonLogin"));
    QTest::mouseClick(boton, Qt::LeftButton);
    QTRY_COMPARE(e.backend.peticionesA(QStringLiteral("login/")).size(), 1);
    QVERIFY(seCarga(login));
    // Both the screen and the button show loading, and the button is disabled.
    QVERIFY(!boton->isEnabled());
    QVERIFY(seCarga(boton));
    // A second click on the disabled button must not send another request.
    QTest::mouseClick(boton, Qt::LeftButton);
    // Waits until nothing but the held request is pending, so a second request could not still be
    // on its way when the count is checked.
    QVERIFY(esperarSoloRetenidas(e.backend));
    e.backend.liberar(QStringLiteral("login/"));
    QTRY_VERIFY(!seCarga(login));
    QVERIFY(boton->isEnabled());
    // Once the held answer is released the form is usable again, and only one request was ever
    // made.
    QCOMPARE(e.backend.peticionesA(QStringLiteral("login/")).size(), 1);
}

void LoginTest::enterNoIniciaSesion()
{
    Entorno e;
    Ventana v;
    LoginScreen* login = formulario(v);
    QTest::keyClicks(campo(login, "usuario"), QStringLiteral("44556677"));
    QTest::keyClick(campo(login, "usuario"), Qt::Key_Return);
    QTest::keyClicks(campo(login, "password"), QStringLiteral("clave"));
    // Neither Return in either field nor Enter in the password field starts a sign-in.
    QTest::keyClick(campo(login, "password"), Qt::Key_Return);
    QTest::keyClick(campo(login, "password"), Qt::Key_Enter);
    // Waits for the client to go idle first, so a request started by a key would already be
    // recorded.
    QVERIFY(esperarClienteLibre());
    QVERIFY(e.backend.peticiones().isEmpty());
    QVERIFY(!seCarga(login));
}

void LoginTest::ojoDeContrasena()
{
    Entorno e;
    Ventana v;
    LoginScreen* login = formulario(v);
    QLineEdit* password = campo(login, "password");
    password->setText(QStringLiteral("abc"));
    // Each of the three characters is masked with one bullet.
    QCOMPARE(password->displayText(), QStringLiteral("•••"));
    auto* ojo = login->findChild<QToolButton*>(QStringLiteral("ojoPassword"));
    QCOMPARE(ojo->accessibleName(), QStringLiteral("Mostrar contraseña"));
    // The eye toggles the password between masked and plain text, and its accessible name follows
    // the state.
    QTest::mouseClick(ojo, Qt::LeftButton);
    QCOMPARE(password->displayText(), QStringLiteral("abc"));
    QCOMPARE(ojo->accessibleName(), QStringLiteral("Ocultar contraseña"));
}

void LoginTest::enlaceDeSoporte()
{
    Entorno e;
    Ventana v;
    LoginScreen* login = formulario(v);
    auto* olvido = login->findChild<QPushButton*>(QStringLiteral("botonOlvido"));
    QCOMPARE(olvido->text(), QStringLiteral("¿Olvidaste tu contraseña? Escríbenos \n         (Solo administradores)"));
    QTest::mouseClick(olvido, Qt::LeftButton);
    // The launcher records each URL it is asked to open; exactly one was asked for.
    QCOMPARE(e.launcher->urls.size(), 1);
    // Compared fully encoded, so the message text must match in its percent-encoded form, with the
    // comma, spaces and "ñ" escaped.
    QCOMPARE(e.launcher->urls.first().toString(QUrl::FullyEncoded),
             config::soporteChatUrl() + config::soporteTelefono() +
                 QStringLiteral("?text=Hola%2C%20he%20olvidado%20mi%20contrase%C3%B1a."));
    QVERIFY(v.toasts().isEmpty());

    // The launcher now reports that it could not open the URL, and the screen answers with an
    // error toast.
    e.launcher->abreUrls = false;
    QTest::mouseClick(olvido, Qt::LeftButton);
    QCOMPARE(v.toasts(), QStringList{QStringLiteral("Error: No se pudo abrir WhatsApp")});
}

QTEST_MAIN(LoginTest)
#include "login_test.moc"
