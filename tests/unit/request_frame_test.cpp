#include "entorno.h"

#include "net/api_client.h"
#include "net/json.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "services/connectivity_service.h"

#include <QtTest>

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
};

void RequestFrameTest::cuerpoExactoYOrden()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("x/"), "{}");
    Json body = Json::object();
    body["zeta"] = "Producción";
    body["alfa"] = 5;
    body["medio"] = 5.5;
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
    esperar(net::ApiClient::instance().get(e.backend.baseUrl() + QStringLiteral("y/"),
                                           AuthService::instance().headers()));
    const auto p = e.backend.peticionesA(QStringLiteral("y/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].metodo, QStringLiteral("GET"));
    QVERIFY(p[0].cuerpo.isEmpty());
    QCOMPARE(p[0].tieneCabecera("Authorization"), !authorization.isEmpty());
    QCOMPARE(p[0].cabecera("Authorization"), authorization);
}

void RequestFrameTest::loginNuncaLlevaAuthorization()
{
    Entorno e;
    e.iniciarSesion(QStringLiteral("0001"), QStringLiteral("viejo"));
    e.backend.responderJson(QStringLiteral("login/"), "{\"data\": null}");
    esperar(AuthService::instance().login(QStringLiteral("u"), QStringLiteral("p")));
    const auto p = e.backend.peticionesA(QStringLiteral("login/"));
    QCOMPARE(p.size(), 1);
    QVERIFY(!p[0].tieneCabecera("Authorization"));
    QCOMPARE(p[0].cuerpo, QByteArray(R"({"usuario":"u","password":"p"})"));
}

void RequestFrameTest::conectividad_data()
{
    QTest::addColumn<bool>("falla");
    QTest::addColumn<QStringList>("tipos");
    QTest::addColumn<bool>("conectado");
    QTest::newRow("ethernet") << false << QStringList{QStringLiteral("ethernet")} << true;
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
    QTest::newRow("text/plain es latin-1") << QByteArray("text/plain") << latin1 << palabra;
    QTest::newRow("sin content type") << QByteArray() << latin1 << palabra;
    QTest::newRow("charset latin-1 nombrado") << QByteArray("application/json; charset=ISO-8859-1") << latin1 << palabra;
    QTest::newRow("charset desconocido, json") << QByteArray("application/json; charset=x-nada") << utf8 << palabra;
}

void RequestFrameTest::decodificacion()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, texto);
    Entorno e;
    e.backend.responder(QStringLiteral("d/"), RespuestaGuionada{200, contentType, cuerpo});
    const auto r = esperar(net::ApiClient::instance().get(e.backend.baseUrl() + QStringLiteral("d/"),
                                                          AuthService::instance().headers()));
    QCOMPARE(r.texto(), texto);
}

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

QTEST_MAIN(RequestFrameTest)
#include "request_frame_test.moc"
