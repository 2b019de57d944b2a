/*
 * Tests company sign-up through the RegistroService singleton. registrar sends one fixed set of
 * eight sign-up fields and waits for the result. The tests check the request's method, JSON body
 * and headers. They map combinations of status, content type and body to the result's success
 * flag, message, data and debug output. They also check that nothing is sent while offline. Each
 * test calls reiniciarParaPruebas on the singleton before using it.
 */
#include "entorno.h"

#include "net/json.h"
#include "services/registro_service.h"

#include <QtTest>

namespace {
// Shared call with fixed sample values; every test sends the same eight fields.
servicios::Respuesta registrar()
{
    return esperar(RegistroService::instance().registrarEmpresa(
        QStringLiteral("Taller Sol SAC"), QStringLiteral("20123456789"), QStringLiteral("44556677"),
        QStringLiteral("Ana"), QStringLiteral("Quispe Ñahui"), QStringLiteral("ana@sol.pe"),
        QStringLiteral("987654321"), QStringLiteral("clave-segura")));
}
} // namespace

class RegistroServiceTest : public QObject {
    Q_OBJECT
private slots:
    void cuerpoYCabeceras();
    void respuestas_data();
    void respuestas();
    void sinConexionNoEnvia();
};

void RegistroServiceTest::cuerpoYCabeceras()
{
    Entorno e;
    RegistroService::instance().reiniciarParaPruebas();
    e.iniciarSesion(); // a signed-in user's token must not travel with a sign-up
    e.backend.responderJson(QStringLiteral("registro/"), R"({"resultado":1})", 201);
    registrar();
    const auto enviadas = e.backend.peticionesA(QStringLiteral("registro/"));
    QCOMPARE(enviadas.size(), 1);
    const auto& p = enviadas.first();
    QCOMPARE(p.metodo, QStringLiteral("POST"));
    // Checks the JSON key for each argument and the order of the keys.
    QCOMPARE(p.cuerpo, QByteArray(R"({"empresa_nombre":"Taller Sol SAC","empresa_ruc":"20123456789",)"
                                  R"("admin_nro_doc":"44556677","admin_nombres":"Ana",)"
                                  R"("admin_apellidos":"Quispe Ñahui","admin_email":"ana@sol.pe",)"
                                  R"("admin_telefono":"987654321","admin_password":"clave-segura"})"));
    QCOMPARE(p.cabecera("Content-Type"), QByteArray("application/json"));
    // Checked after signing in, so the sign-up must leave out the session token.
    QVERIFY(!p.tieneCabecera("Authorization"));
}

// Success needs resultado 1 with status 200 or 201. The failure message comes from the first
// source found: mensaje, then error, then a fixed text. A non-JSON or non-object body on an error
// status is echoed raw after the status. An unreadable body with status 200 gives a connection
// error and one debug line.
void RegistroServiceTest::respuestas_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("exito");
    QTest::addColumn<QVariant>("mensaje"); // null QVariant: no message
    // When true, exactly one debug line is expected, and the message is checked only by prefix
    // because the error detail varies.
    QTest::addColumn<bool>("lineaConsola");
    const QByteArray json = "application/json";
    const QByteArray html = "text/html; charset=utf-8";
    QTest::newRow("201 resultado 1") << 201 << json << QByteArray(R"({"resultado":1,"mensaje":"Empresa creada"})")
                                     << true << QVariant(QStringLiteral("Empresa creada")) << false;
    // A success without mensaje carries no message at all.
    QTest::newRow("200 resultado 1 sin mensaje")
        << 200 << json << QByteArray(R"({"resultado":1})") << true << QVariant() << false;
    // A failure without mensaje falls back to "Error al registrar empresa".
    QTest::newRow("200 resultado 0 sin mensaje") << 200 << json << QByteArray(R"({"resultado":0})") << false
                                                 << QVariant(QStringLiteral("Error al registrar empresa")) << false;
    QTest::newRow("200 resultado 0 con mensaje")
        << 200 << json << QByteArray(R"({"resultado":0,"mensaje":"RUC ya registrado"})") << false
        << QVariant(QStringLiteral("RUC ya registrado")) << false;
    // mensaje wins over error when both are present.
    QTest::newRow("400 con mensaje") << 400 << json << QByteArray(R"({"mensaje":"Datos inválidos","error":"x"})")
                                     << false << QVariant(QStringLiteral("Datos inválidos")) << false;
    QTest::newRow("409 solo error") << 409 << json << QByteArray(R"({"error":"Duplicado"})") << false
                                    << QVariant(QStringLiteral("Duplicado")) << false;
    QTest::newRow("400 sin ninguno") << 400 << json << QByteArray(R"({"detalle":"x"})") << false
                                     << QVariant(QStringLiteral("Error del servidor: 400")) << false;
    // A non-JSON error body is echoed raw after the status, for example "Error 500:
    // <h1>Caído</h1>".
    QTest::newRow("500 html") << 500 << html << QByteArray("<h1>Caído</h1>") << false
                              << QVariant(QStringLiteral("Error 500: <h1>Caído</h1>")) << false;
    QTest::newRow("500 lista json") << 500 << json << QByteArray("[1]") << false
                                    << QVariant(QStringLiteral("Error 500: [1]")) << false;
    // A JSON list with status 200 cannot be read as the expected object and becomes a connection
    // error with detail appended.
    QTest::newRow("200 lista json") << 200 << json << QByteArray("[]") << false
                                    << QVariant(QStringLiteral("Error de conexión: ")) << true;
    QTest::newRow("200 no json") << 200 << html << QByteArray("ok") << false
                                 << QVariant(QStringLiteral("Error de conexión: ")) << true;
}

void RegistroServiceTest::respuestas()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, exito);
    QFETCH(QVariant, mensaje);
    QFETCH(bool, lineaConsola);
    Entorno e;
    ConsolaCapturada consola;
    RegistroService::instance().reiniciarParaPruebas();
    // Scripts the reply with an explicit content type, unlike responderJson.
    e.backend.responder(QStringLiteral("registro/"), {status, contentType, cuerpo});
    const servicios::Respuesta r = registrar();
    QCOMPARE(r.exito, exito);
    if (mensaje.isNull()) {
        QVERIFY(!r.mensaje);
    } else if (lineaConsola) {
        QVERIFY(r.mensajeO().startsWith(mensaje.toString()));
        QVERIFY(r.mensajeO().size() > mensaje.toString().size());
    } else {
        QCOMPARE(r.mensajeO(), mensaje.toString());
    }
    // On success datos holds the parsed reply; on failure it is an empty Json.
    QCOMPARE(r.datos, exito ? net::parsear(cuerpo) : Json());
    QCOMPARE(consola.lineas().size(), lineaConsola ? 1 : 0);
    if (lineaConsola) {
        QVERIFY(consola.lineas()[0].startsWith(QStringLiteral("🔍 DEBUG REGISTRO - Exception: ")));
        // The debug line must never include the password that was sent.
        QVERIFY(!consola.lineas()[0].contains(QStringLiteral("clave-segura")));
    }
}

void RegistroServiceTest::sinConexionNoEnvia()
{
    Entorno e;
    RegistroService::instance().reiniciarParaPruebas();
    e.sinConexion();
    const servicios::Respuesta r = registrar();
    QVERIFY(!r.exito);
    QCOMPARE(r.mensaje,
             std::optional(QStringLiteral("Sin conexión a internet. Verifica tu conexión y vuelve a intentar.")));
    // Offline, no request is made to any route, not just registro/.
    QVERIFY(e.backend.peticiones().isEmpty());
}

QTEST_MAIN(RegistroServiceTest)
#include "registro_service_test.moc"
