/*
 * Qt Test cases that pin down what the network client puts on the wire and how it reads replies.
 * They cover body byte order and encoding, when an Authorization header is sent, the connectivity
 * verdict, charset decoding, the exception for an unreachable host, and each service call's
 * failure value under broken transports. Every case builds a fresh Entorno, scripts the fake
 * backend's reply for one path, runs the coroutine to completion with esperar, then inspects the
 * requests the backend recorded for that path.
 */
#include "entorno.h"

#include "casos_servicio.h"
#include "net/api_client.h"
#include "net/json.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "services/avanzar_etapa_service.h"
#include "services/connectivity_service.h"
#include "services/produccion_reporte_pdf_service.h"
#include "services/produccion_service.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Registered as a metatype so Falla can serve as a data column in fallasDeTransporte_data.
Q_DECLARE_METATYPE(Falla)

class RequestFrameTest : public QObject {
    Q_OBJECT
private slots:
    void cuerpoExactoYOrden();
    void cabeceras_data();
    void cabeceras();
    void loginNuncaLlevaAuthorization();
    void conectividad_data();
    void conectividad();
    void decodificacion_data();
    void decodificacion();
    void errorDeConexion();
    void fallasDeTransporte_data();
    void fallasDeTransporte();
};

void RequestFrameTest::cuerpoExactoYOrden()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("x/"), "{}");
    Json body = Json::object();
    body["zeta"] = "Producción";
    body["alfa"] = 5;
    body["medio"] = 5.5;
    // Keys go in as zeta, alfa, medio; the expected bytes keep that insertion order rather than
    // sorting them, use no spaces, keep 5 as an integer and 5.5 as a decimal, and send the
    // accented word as raw UTF-8 bytes.
    const auto r = esperar(net::ApiClient::instance().post(e.backend.baseUrl() + QStringLiteral("x/"), body,
                                                           AuthService::instance().headers()));
    QCOMPARE(r.status, 200);
    const auto p = e.backend.peticionesA(QStringLiteral("x/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].metodo, QStringLiteral("POST"));
    QCOMPARE(p[0].cuerpo, QByteArray("{\"zeta\":\"Producci\xc3\xb3n\",\"alfa\":5,\"medio\":5.5}"));
    QCOMPARE(p[0].cabecera("Content-Type"), QByteArray("application/json"));
}

void RequestFrameTest::cabeceras_data()
{
    QTest::addColumn<bool>("conUsuario");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QByteArray>("authorization");
    // Both a missing session and a session with an empty token must send no Authorization header
    // at all; only a non-empty token yields the "Token abc" form.
    QTest::newRow("sin usuario") << false << QString() << QByteArray();
    QTest::newRow("usuario sin token") << true << QString() << QByteArray();
    QTest::newRow("usuario con token") << true << QStringLiteral("abc") << QByteArray("Token abc");
}

void RequestFrameTest::cabeceras()
{
    QFETCH(bool, conUsuario);
    QFETCH(QString, token);
    QFETCH(QByteArray, authorization);
    Entorno e;
    if (conUsuario)
        e.iniciarSesion(QStringLiteral("0003"), token);
    e.backend.responderJson(QStringLiteral("y/"), "[]");
    esperar(
        net::ApiClient::instance().get(e.backend.baseUrl() + QStringLiteral("y/"), AuthService::instance().headers()));
    const auto p = e.backend.peticionesA(QStringLiteral("y/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].metodo, QStringLiteral("GET"));
    QVERIFY(p[0].cuerpo.isEmpty());
    // Checked apart from the value because an absent header and an empty one both compare equal to
    // empty bytes through cabecera.
    QCOMPARE(p[0].tieneCabecera("Authorization"), !authorization.isEmpty());
    QCOMPARE(p[0].cabecera("Authorization"), authorization);
}

void RequestFrameTest::loginNuncaLlevaAuthorization()
{
    Entorno e;
    // A session that already holds a token, so the test proves login drops it instead of reusing
    // it.
    e.iniciarSesion(QStringLiteral("0001"), QStringLiteral("viejo"));
    e.backend.responderJson(QStringLiteral("login/"), "{\"data\": null}");
    esperar(AuthService::instance().login(QStringLiteral("u"), QStringLiteral("p")));
    const auto p = e.backend.peticionesA(QStringLiteral("login/"));
    QCOMPARE(p.size(), 1);
    QVERIFY(!p[0].tieneCabecera("Authorization"));
    // The login body is exact: usuario first, then password, compact.
    QCOMPARE(p[0].cuerpo, QByteArray(R"({"usuario":"u","password":"p"})"));
}

void RequestFrameTest::conectividad_data()
{
    QTest::addColumn<bool>("falla");
    QTest::addColumn<QStringList>("tipos");
    QTest::addColumn<bool>("conectado");
    QTest::newRow("ethernet") << false << QStringList{QStringLiteral("ethernet")} << true;
    // An empty list of interface types still counts as connected; only a "none" entry, even next
    // to "wifi", or a failed query means disconnected.
    QTest::newRow("lista vacía") << false << QStringList{} << true;
    QTest::newRow("none") << false << QStringList{QStringLiteral("none")} << false;
    QTest::newRow("wifi y none") << false << QStringList{QStringLiteral("wifi"), QStringLiteral("none")} << false;
    QTest::newRow("consulta fallida") << true << QStringList{} << false;
}

void RequestFrameTest::conectividad()
{
    QFETCH(bool, falla);
    QFETCH(QStringList, tipos);
    QFETCH(bool, conectado);
    Entorno e;
    // nullopt stands for the platform query failing, which the last data row expects to read as
    // disconnected.
    e.red->tipos = falla ? std::nullopt : std::optional<QStringList>(tipos);
    QCOMPARE(esperar(ConnectivityService::instance().checkConnection()), conectado);
}

void RequestFrameTest::decodificacion_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("texto");
    const QByteArray utf8 = "Producci\xc3\xb3n";
    const QByteArray latin1 = "Producci\xf3n";
    const QString palabra = QStringLiteral("Producción");
    QTest::newRow("json sin charset") << QByteArray("application/json") << utf8 << palabra;
    QTest::newRow("json utf-8") << QByteArray("application/json; charset=utf-8") << utf8 << palabra;
    // The same word in UTF-8 and in Latin-1 bytes must decode alike: Latin-1 is used for
    // text/plain, a missing Content-Type or a named ISO-8859-1 charset, and an unknown charset on
    // JSON falls back to UTF-8.
    QTest::newRow("text/plain es latin-1") << QByteArray("text/plain") << latin1 << palabra;
    QTest::newRow("sin content type") << QByteArray() << latin1 << palabra;
    QTest::newRow("charset latin-1 nombrado")
        << QByteArray("application/json; charset=ISO-8859-1") << latin1 << palabra;
    QTest::newRow("charset desconocido, json") << QByteArray("application/json; charset=x-nada") << utf8 << palabra;
}

void RequestFrameTest::decodificacion()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, texto);
    Entorno e;
    e.backend.responder(QStringLiteral("d/"), RespuestaGuionada{200, contentType, cuerpo});
    const auto r = esperar(
        net::ApiClient::instance().get(e.backend.baseUrl() + QStringLiteral("d/"), AuthService::instance().headers()));
    QCOMPARE(r.texto(), texto);
}

// Yields true only when the GET throws net::ErrorConexion and false when it completes; any other
// exception propagates and fails the test.
static QCoro::Task<bool> lanza()
{
    try {
        co_await net::ApiClient::instance().get(QStringLiteral("http://127.0.0.1:1/api/x/"), {});
    } catch (const net::ErrorConexion&) {
        co_return true;
    }
    co_return false;
}

void RequestFrameTest::errorDeConexion()
{
    Entorno e;
    QVERIFY(esperar(lanza()));
}

namespace {
// A whole reply whose first half still parses: were a cut body taken as whole, the call would
// succeed, so only the transport check can make it fail.
QByteArray conRelleno(const QByteArray& json) { return json + QByteArray(json.size() + 8, ' '); }

// A complete, well-formed login reply, so a login row can only fail because of the injected
// transport fault, never because of the content.
const QByteArray kLoginValido = R"({"id":"U1","rol_id":"0001","rol_descripcion":"Administrador",)"
                                R"("usuario":"44556677","nombres":"Ana","apellidos":"Quispe","correo":"a@b.pe",)"
                                R"("telefono":"999","estado":"AC","user_id":7,"empresa":{"codigo":"20123456789",)"
                                R"("descripcion":"Taller","estado":"AC"},"token":"secreto-123","resultado":1})";
} // namespace

void RequestFrameTest::fallasDeTransporte_data()
{
    QTest::addColumn<Falla>("falla");
    QTest::addColumn<QString>("llamada");
    const QList<std::pair<const char*, Falla>> fallas = {{"cierra sin responder", Falla::cerrarSinResponder},
                                                         {"cuerpo cortado", Falla::cortarCuerpo},
                                                         {"nunca responde", Falla::nuncaResponder}};
    // Three faults times four calls gives twelve rows, each named "fault, call".
    for (const auto& [nombre, falla] : fallas)
        for (const char* llamada : {"lectura", "escritura", "login", "pdf"})
            QTest::addRow("%s, %s", nombre, llamada) << falla << QString::fromLatin1(llamada);
}

// One request on the wire whatever the connection does, and the call's own failure value.
void RequestFrameTest::fallasDeTransporte()
{
    QFETCH(Falla, falla);
    QFETCH(QString, llamada);
    Entorno e;
    ConsolaCapturada consola;
    QTemporaryDir dir;
    // Points the document folder at a temporary directory so the final check can see any file the
    // PDF call wrote, however briefly.
    e.documentos->carpeta = dir.path();
    // A short timeout lets the "nunca responde" rows finish; the scope guard restores the default
    // even when a failed QCOMPARE returns early.
    net::ApiClient::instance().setTiempoEspera(std::chrono::milliseconds(400));
    const auto restaurar = qScopeGuard([] { net::ApiClient::instance().setTiempoEspera({}); });

    QString ruta;
    QByteArray cuerpo;
    if (llamada == QLatin1String("lectura")) {
        ruta = QStringLiteral("produccion/");
        cuerpo = R"([{"id":"P1"}])";
    } else if (llamada == QLatin1String("escritura")) {
        ruta = QStringLiteral("produccion/avanzar-etapa/");
        cuerpo = R"({"falta":"nada"})";
    } else if (llamada == QLatin1String("login")) {
        ruta = QStringLiteral("login/");
        cuerpo = kLoginValido;
    } else {
        ruta = QStringLiteral("produccion/reporte/pdf/");
        cuerpo = "%PDF-1.4 informe";
    }
    // Status 200 and the right content type for each call, so the injected fault is the only thing
    // that can make it fail.
    RespuestaGuionada r{
        200, llamada == QLatin1String("pdf") ? QByteArray("application/pdf") : QByteArray("application/json"),
        conRelleno(cuerpo), falla};
    e.backend.responder(ruta, r);
    // Every call except login needs a signed-in session to reach the backend.
    if (llamada != QLatin1String("login"))
        e.iniciarSesion();

    if (llamada == QLatin1String("lectura")) {
        const auto l = esperar(ProduccionService().getProducciones(QStringLiteral("AC")));
        QVERIFY(!l.exito && l.datos.isEmpty());
        COMPARAR_LINEAS(consola.lineas(), QStringList{QStringLiteral("Error obteniendo producciones: *")});
    } else if (llamada == QLatin1String("escritura")) {
        QVERIFY(!esperar(ProduccionEtapaService().avanzarEtapa(QStringLiteral("P1"))).exito);
        COMPARAR_LINEAS(consola.lineas(), QStringList{QStringLiteral("Error avanzando etapa: *")});
    } else if (llamada == QLatin1String("login")) {
        const auto j = esperar(AuthService::instance().login(QStringLiteral("44556677"), QStringLiteral("clave")));
        QVERIFY(!j.exito);
        // A failed login must show the fixed support message, leave no current user, store nothing
        // in secure storage and print nothing.
        QCOMPARE(j.mensajeO(), QStringLiteral("No se pudo conectar con el servidor. Informe a soporte."));
        QVERIFY(!AuthService::instance().usuarioActual());
        QVERIFY(e.secure->datos.isEmpty());
        COMPARAR_LINEAS(consola.lineas(), QStringList{});
    } else {
        const auto j = esperar(ProduccionReportePdfService().descargarReportePdf(QStringLiteral("P1")));
        QVERIFY(!j.exito);
        // The PDF call reports a connection error and must not hand any URL to the launcher.
        QVERIFY(j.mensajeO().startsWith(QStringLiteral("Error de conexión: ")));
        QVERIFY(e.launcher->urls.isEmpty());
    }
    // Exactly one request per call: a fault must not cause a retry.
    QCOMPARE(e.backend.peticionesA(ruta).size(), 1);
    // Nothing saved, not even a temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

QTEST_MAIN(RequestFrameTest)
#include "request_frame_test.moc"
