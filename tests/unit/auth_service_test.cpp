/*
 * Exercises the AuthService singleton against the fake preferences, secure store, clock and back
 * end that Entorno provides. guardarSesion lays out a stored session with the token in the secure
 * store and the remaining reply fields as JSON in preferences, so verificarSesion can be tested on
 * session age and on a missing or unreadable date. The login tests map each reply shape to
 * success, message and what gets persisted, and later slots restore a session after
 * resetParaPruebas, log out, run without a secure store, and check the settings file on disk for
 * the token.
 */
#include "entorno.h"

#include "net/json.h"
#include "platform/plataforma.h"
#include "services/auth_service.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {
// A full accepted login reply: string id, numeric user_id, nested company, and token and resultado
// at the top level.
const QByteArray kRegistro = R"({"id":"U1","rol_id":"0001","rol_descripcion":"Administrador","usuario":"44556677",)"
                             R"("nombres":"Ana","apellidos":"Quispe","correo":"a@b.pe","telefono":"999",)"
                             R"("estado":"AC","user_id":7,"empresa":{"codigo":"20123456789","descripcion":"Taller",)"
                             R"("estado":"AC"},"token":"secreto-123","resultado":1})";

// Writes no date; callers that need a valid session add kFecha themselves, otherwise
// verificarSesion treats the session as dateless.
QString guardarSesion(FakePreferences* prefs, FakeSecureStore* secure)
{
    Json j = net::parsear(kRegistro);
    secure->datos[AuthService::kEntradaToken] = QStringLiteral("secreto-123");
    // token and resultado are removed before saving, matching the stored key list that
    // loginGuardaYRestaura expects.
    j.erase("token");
    j.erase("resultado");
    prefs->datos[AuthService::kSesion] = net::serializarTexto(j);
    return prefs->datos[AuthService::kSesion];
}
} // namespace

class AuthServiceTest : public QObject {
    Q_OBJECT
private slots:
    void edadDeSesion_data();
    void edadDeSesion();
    void sesionSinFechaSeBorra();
    void fechaIlegibleNoBorraNada();
    void respuestasDeLogin_data();
    void respuestasDeLogin();
    void loginSinConexion();
    void loginGuardaYRestaura();
    void sinAlmacenSeguroNoSeRecuerda();
    void tokenNuncaEnPreferencias();
    void logoutConservaUsuarioGuardado();
    void registroSinToken();
};

void AuthServiceTest::edadDeSesion_data()
{
    QTest::addColumn<qint64>("segundosAtras");
    QTest::addColumn<bool>("valida");
    const qint64 dia = 86400;
    QTest::newRow("7 días 23 horas") << (7 * dia + 23 * 3600) << true;
    // A session is valid up to just under eight days; exactly eight days is already expired, while
    // a future date still counts as valid.
    QTest::newRow("exactamente 8 días") << (8 * dia) << false;
    QTest::newRow("un mes") << (30 * dia) << false;
    QTest::newRow("en el futuro") << qint64(-3 * dia) << true;
    QTest::newRow("recién") << qint64(0) << true;
}

void AuthServiceTest::edadDeSesion()
{
    QFETCH(qint64, segundosAtras);
    QFETCH(bool, valida);
    Entorno e;
    guardarSesion(e.prefs, e.secure);
    const QDateTime ultimo = e.reloj->momento.addSecs(-segundosAtras);
    // The date is written in the same pattern login stores, so only its age differs between rows.
    e.prefs->datos[AuthService::kFecha] = ultimo.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    QCOMPARE(esperar(AuthService::instance().verificarSesion()), valida);
    QCOMPARE(AuthService::instance().usuarioActual().has_value(), valida);
    QCOMPARE(e.prefs->datos.contains(AuthService::kSesion), valida);
    QCOMPARE(e.prefs->datos.contains(AuthService::kFecha), valida);
    // On expiry the session, its date and the token are all removed; a valid session keeps all
    // three.
    QCOMPARE(e.secure->datos.contains(AuthService::kEntradaToken), valida);
    if (valida) {
        QCOMPARE(AuthService::instance().usuarioActual()->token, std::optional<QString>(QStringLiteral("secreto-123")));
        QCOMPARE(AuthService::instance().usuarioActual()->empresa->descripcion, QStringLiteral("Taller"));
    }
}

void AuthServiceTest::sesionSinFechaSeBorra()
{
    Entorno e;
    guardarSesion(e.prefs, e.secure);
    // A session without a date is cleared just like an expired one.
    QVERIFY(!esperar(AuthService::instance().verificarSesion()));
    QVERIFY(!e.prefs->datos.contains(AuthService::kSesion));
    QVERIFY(!e.secure->datos.contains(AuthService::kEntradaToken));
}

void AuthServiceTest::fechaIlegibleNoBorraNada()
{
    Entorno e;
    ConsolaCapturada consola;
    guardarSesion(e.prefs, e.secure);
    e.prefs->datos[AuthService::kFecha] = QStringLiteral("ayer por la tarde");
    QVERIFY(!esperar(AuthService::instance().verificarSesion()));
    // An unreadable date fails the check but removes nothing, and leaves exactly one error line in
    // the console.
    QVERIFY(e.prefs->datos.contains(AuthService::kSesion));
    QVERIFY(e.prefs->datos.contains(AuthService::kFecha));
    QCOMPARE(consola.lineas().size(), 1);
    QVERIFY(consola.lineas()[0].startsWith(QStringLiteral("Error al verificar sesión: ")));
    QVERIFY(!AuthService::instance().usuarioActual());
}

void AuthServiceTest::respuestasDeLogin_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<QString>("mensajeError"); // empty: no message; the reply is the data when accepted
    QByteArray anidado = "{\"data\":" + kRegistro + "}";
    QByteArray idNumerico = kRegistro;
    idNumerico.replace("\"id\":\"U1\"", "\"id\":5");
    QByteArray rechazado = kRegistro;
    rechazado.replace("\"resultado\":1", "\"resultado\":0");
    // A 500 gives the fixed wrong-credentials message whatever the body says.
    QTest::newRow("500") << 500 << QByteArray("{}") << false << QStringLiteral("Usuario y/o contraseña incorrectos.");
    QTest::newRow("data nula") << 200 << QByteArray(R"({"data": null})") << false << QString();
    QTest::newRow("token arriba") << 200 << kRegistro << true << QString();
    QTest::newRow("registro en data") << 200 << anidado << true << QString();
    // resultado 0 at the top level fails without a message, while the same value under "data"
    // gives the credentials message.
    QTest::newRow("resultado 0") << 200 << rechazado << false << QString();
    QTest::newRow("data rechazada") << 200 << QByteArray(R"({"data": {"resultado": 0}})") << false
                                    << QStringLiteral("Credenciales incorrectas o usuario inactivo.");
    // A numeric id cannot be read into the user, so it gets the same generic message as a body
    // that is not JSON.
    QTest::newRow("id numérico") << 200 << idNumerico << false
                                 << QStringLiteral("No se pudo conectar con el servidor. Informe a soporte.");
    QTest::newRow("no es json") << 200 << QByteArray("<html>") << false
                                << QStringLiteral("No se pudo conectar con el servidor. Informe a soporte.");
}

void AuthServiceTest::respuestasDeLogin()
{
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, aceptado);
    QFETCH(QString, mensajeError);
    Entorno e;
    e.backend.responderJson(QStringLiteral("login/"), cuerpo, status);
    const auto r = esperar(AuthService::instance().login(QStringLiteral("44556677"), QStringLiteral("clave")));
    QCOMPARE(r.exito, aceptado);
    if (mensajeError.isEmpty()) {
        QVERIFY(!r.mensaje);
        // On success the whole parsed reply comes back, including any "data" wrapper; on failure
        // the data is an empty Json.
        QCOMPARE(r.datos, aceptado ? net::parsear(cuerpo) : Json());
    } else {
        QVERIFY(!r.exito);
        QCOMPARE(r.mensajeO(), mensajeError);
    }
    QCOMPARE(AuthService::instance().usuarioActual().has_value(), aceptado);
    QCOMPARE(e.prefs->datos.contains(AuthService::kSesion), aceptado);
    QCOMPARE(e.prefs->datos.contains(AuthService::kFecha), aceptado);
    // value() gives an empty string for a missing key, so the failure rows check that no token was
    // stored.
    QCOMPARE(e.secure->datos.value(AuthService::kEntradaToken), aceptado ? QStringLiteral("secreto-123") : QString());
}

void AuthServiceTest::loginSinConexion()
{
    Entorno e;
    e.sinConexion();
    const auto r = esperar(AuthService::instance().login(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(r.mensajeO(), QStringLiteral("Sin conexión a internet. Verifica tu conexión y vuelve a intentar."));
    QVERIFY(!r.exito);
    // Offline, login fails with the fixed message before any request is sent.
    QVERIFY(e.backend.peticiones().isEmpty());
}

void AuthServiceTest::loginGuardaYRestaura()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("login/"), kRegistro);
    esperar(AuthService::instance().login(QStringLiteral("44556677"), QStringLiteral("clave")));
    const Json guardado = net::parsear(e.prefs->datos.value(AuthService::kSesion));
    QStringList claves;
    for (auto it = guardado.begin(); it != guardado.end(); ++it)
        claves << QString::fromStdString(it.key());
    QCOMPARE(
        claves.join(QLatin1Char(',')),
        QStringLiteral("id,rol_id,rol_descripcion,usuario,nombres,apellidos,correo,telefono,estado,user_id,empresa"));
    // The date comes from the fake clock, written with milliseconds and no zone.
    QCOMPARE(e.prefs->datos.value(AuthService::kFecha), QStringLiteral("2025-03-07T09:05:00.000"));
    // Clearing the in-memory state forces verificarSesion to rebuild the user only from what was
    // stored.
    AuthService::instance().resetParaPruebas();
    QVERIFY(esperar(AuthService::instance().verificarSesion()));
    const auto& u = AuthService::instance().usuarioActual();
    QCOMPARE(u->nombreCompleto(), QStringLiteral("Ana Quispe"));
    QCOMPARE(u->userId, std::optional<qint64>(7));
    QVERIFY(AuthService::instance().headers().contains(
        qMakePair(QStringLiteral("Authorization"), QStringLiteral("Token secreto-123"))));
}

void AuthServiceTest::sinAlmacenSeguroNoSeRecuerda()
{
    Entorno e;
    ConsolaCapturada consola;
    // Without a secure store, login still succeeds in memory but nothing is saved, and the single
    // log line must not include the token.
    e.secure->disponible = false;
    e.backend.responderJson(QStringLiteral("login/"), kRegistro);
    const auto r = esperar(AuthService::instance().login(QStringLiteral("44556677"), QStringLiteral("clave")));
    QVERIFY(r.exito);
    QVERIFY(AuthService::instance().usuarioActual());
    QVERIFY(e.prefs->datos.isEmpty());
    QCOMPARE(consola.lineas().size(), 1);
    QVERIFY(!consola.lineas()[0].contains(QStringLiteral("secreto-123")));
}

void AuthServiceTest::tokenNuncaEnPreferencias()
{
    Entorno e;
    // Real preferences write to the QSettings store opened below, so the file on disk can be
    // searched for the token.
    plataforma::Plataforma::instalar(plataforma::crearPreferencesReal());
    e.backend.responderJson(QStringLiteral("login/"), kRegistro);
    esperar(AuthService::instance().login(QStringLiteral("44556677"), QStringLiteral("clave")));
    QVERIFY(AuthService::instance().usuarioActual());
    QSettings s(QStringLiteral("Tramelo"), QStringLiteral("Tramelo"));
    // sync flushes pending writes so the file read next is current.
    s.sync();
    QFile f(s.fileName());
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(s.fileName()));
    const QByteArray texto = f.readAll();
    QVERIFY(texto.contains("Quispe"));
    QVERIFY(!texto.contains("secreto-123"));
    esperar(AuthService::instance().logout());
    // Logging out and installing an empty pointer remove both the stored session and the real
    // preferences before the next slot.
    plataforma::Plataforma::instalar(std::unique_ptr<plataforma::Preferences>());
}

void AuthServiceTest::logoutConservaUsuarioGuardado()
{
    Entorno e;
    guardarSesion(e.prefs, e.secure);
    // One day and five minutes before the fake clock's moment, so the session is still valid.
    e.prefs->datos[AuthService::kFecha] = QStringLiteral("2025-03-06T09:00:00.000");
    e.prefs->datos[AuthService::kUsuarioGuardado] = QStringLiteral("44556677");
    QVERIFY(esperar(AuthService::instance().verificarSesion()));
    esperar(AuthService::instance().logout());
    QVERIFY(!AuthService::instance().usuarioActual());
    // Logout keeps only the remembered user name and empties the secure store.
    QCOMPARE(e.prefs->datos.keys(), QStringList{AuthService::kUsuarioGuardado});
    QVERIFY(e.secure->datos.isEmpty());
}

void AuthServiceTest::registroSinToken()
{
    Entorno e;
    QByteArray sinToken = kRegistro;
    // The trailing comma is removed along with the token so the reply stays valid JSON.
    sinToken.replace("\"token\":\"secreto-123\",", "");
    e.backend.responderJson(QStringLiteral("login/"), "{\"data\":" + sinToken + "}");
    esperar(AuthService::instance().login(QStringLiteral("44556677"), QStringLiteral("clave")));
    QVERIFY(e.secure->datos.isEmpty());
    AuthService::instance().resetParaPruebas();
    QVERIFY(esperar(AuthService::instance().verificarSesion()));
    // With no token stored, the restored user has none, and no Authorization header is built.
    QVERIFY(!AuthService::instance().usuarioActual()->token);
    for (const auto& h : AuthService::instance().headers())
        QVERIFY(h.first != QStringLiteral("Authorization"));
}

QTEST_MAIN(AuthServiceTest)
#include "auth_service_test.moc"
