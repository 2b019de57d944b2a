/*
 * Unit tests for the production services, each run against a scripted fake back end. Each test
 * builds an Entorno, scripts one reply for a route and picks a Via path with preparar. It then
 * awaits the service call with esperar and checks three things: the returned value, the console
 * lines captured by ConsolaCapturada, and the requests the back end received. QtTest runs each
 * X_data method to build rows, then runs X once per row, fetching the columns by name.
 * initTestCase fixes the time zone for the whole run, and the local timestamps expected in
 * listaLeeFilas depend on it.
 */
#include "casos_servicio.h"

#include "net/json.h"
#include "services/avanzar_etapa_service.h"
#include "services/produccion_comentario_service.h"
#include "services/produccion_detalle_service.h"
#include "services/produccion_fechas_service.h"
#include "services/produccion_proceso_service.h"
#include "services/produccion_resumen_service.h"
#include "services/produccion_service.h"

#include <QtTest>
#include <ctime>

namespace {

// Renders the response with enTexto and compares it to the expected text. A trailing '*' turns the
// check into a prefix match: "fallo: Error de conexión: *" accepts any rendering that starts with
// "fallo: Error de conexión: ". Without the '*' the texts must be equal.
bool coincide(const servicios::Respuesta& r, const QByteArray& esperado)
{
    const QByteArray t = enTexto(r);
    return esperado.endsWith('*') ? t.startsWith(esperado.chopped(1)) : t == esperado;
}

// Expected rendering for every map action when preparar applies Via::sinConexion; the proceso,
// fecha and comentario rows all share it.
const QByteArray kOfflineAccion = "fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.";

} // namespace

class ProduccionServicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listas_data();
    void listas();
    void listaLeeFilas();
    void estadosPedidos_data();
    void estadosPedidos();
    void registrarProduccion_data();
    void registrarProduccion();
    void detalle_data();
    void detalle();
    void resumen_data();
    void resumen();
    void resumenSinRespuesta();
    void avanzarEtapa_data();
    void avanzarEtapa();
    void acciones_data();
    void acciones();
    void direccionBase();
};

// Runs once before all tests.
void ProduccionServicesTest::initTestCase()
{
    // setenv alone does not change the C runtime's zone; tzset makes it reread TZ. In
    // listaLeeFilas, 14:05Z then reads as 09:05 local, five hours earlier.
    qputenv("TZ", "America/Lima");
    tzset();
}

// Each case runs for both list services. Only status 200 with an array of well-formed objects
// yields rows. Status 201 and 500 yield nothing and print nothing. Unreadable bodies and the
// no-server path yield nothing and print the service's error line.
void ProduccionServicesTest::listas_data()
{
    QTest::addColumn<bool>("secuencia"); // false: getProducciones, true: obtenerSecuenciaEtapas
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    // Expected number of rows in the returned data.
    QTest::addColumn<int>("filas");
    // Whether exactly one console line with the service's error prefix is expected.
    QTest::addColumn<bool>("conLinea");
    const QByteArray dos = R"([{"etapa":"Corte","id":"P1"},{"etapa":"Costura","id":"P2"}])";
    // Row names carry the service name so the two sets of rows stay distinct.
    for (const bool s : {false, true}) {
        const char* n = s ? "secuencia" : "producciones";
        QTest::addRow("%s 200", n) << s << Via::normal << 200 << dos << 2 << false;
        // A 201 counts as a failure here even with a valid body: 0 rows and no console line.
        QTest::addRow("%s 201 no vale", n) << s << Via::normal << 201 << dos << 0 << false;
        QTest::addRow("%s 500", n) << s << Via::normal << 500 << dos << 0 << false;
        QTest::addRow("%s no es JSON", n) << s << Via::normal << 200 << QByteArray("<html>") << 0 << true;
        QTest::addRow("%s objeto", n) << s << Via::normal << 200 << QByteArray("{}") << 0 << true;
        // One bad element ("x" is not an object) voids the whole list; the valid {} before it
        // yields no row either.
        QTest::addRow("%s elemento no objeto", n) << s << Via::normal << 200 << QByteArray(R"([{},"x"])") << 0 << true;
        QTest::addRow("%s sin servidor", n) << s << Via::sinServidor << 200 << dos << 0 << true;
        // Offline fails silently; listas also checks that no request reaches the back end.
        QTest::addRow("%s sin conexión", n) << s << Via::sinConexion << 200 << dos << 0 << false;
    }
    // One bad field in any element rejects the whole list. Here a numeric id in the second element
    // gives 0 rows, even though the first element {} is acceptable.
    QTest::newRow("producciones id número")
        << false << Via::normal << 200 << QByteArray(R"([{},{"id":1}])") << 0 << true;
    // A fecha_inicio that is not an ISO timestamp also fails the list instead of being kept as
    // text.
    QTest::newRow("producciones fecha ilegible")
        << false << Via::normal << 200 << QByteArray(R"([{"fecha_inicio":"07/03/2025"}])") << 0 << true;
    // orden must be a JSON integer; 2.0 is refused even though its value is whole.
    QTest::newRow("secuencia orden 2.0") << true << Via::normal << 200 << QByteArray(R"([{"orden":2.0}])") << 0 << true;
}

// Signs in first, so the request must carry the session token in Authorization.
void ProduccionServicesTest::listas()
{
    QFETCH(bool, secuencia);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(bool, conLinea);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    // The two services post to different routes, so the scripted reply and the request check both
    // follow the chosen service.
    const QString ruta = secuencia ? QStringLiteral("produccion/progreso/") : QStringLiteral("produccion/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    const qsizetype n =
        secuencia ? esperar(ProduccionProcesoService().obtenerSecuenciaEtapas(QStringLiteral("P1"))).datos.size()
                  : esperar(ProduccionService().getProducciones(QStringLiteral("PE"))).datos.size();
    QCOMPARE(n, filas);
    const QString linea = secuencia ? QStringLiteral("Error obteniendo secuencia: *")
                                    : QStringLiteral("Error obteniendo producciones: *");
    COMPARAR_LINEAS(consola.lineas(), conLinea ? QStringList{linea} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    // Only the normal path reaches this back end; the no-server and offline paths leave its
    // request list empty.
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        // The argument travels in the JSON body under a service-specific key: produccion_id for
        // the sequence, estado for the list.
        QCOMPARE(p[0].cuerpo, secuencia ? QByteArray(R"({"produccion_id":"P1"})") : QByteArray(R"({"estado":"PE"})"));
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

// Checks how list fields are read. No sign-in is done here, and the calls still succeed.
void ProduccionServicesTest::listaLeeFilas()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/"),
                            R"([{"id":"P2","modelo":"Polo","cliente":"Sur","mes_produccion":"MARZO",)"
                            R"("fecha_inicio":"2025-03-07T14:05:00.123456Z","etapa_actual":"Corte"},)"
                            R"({"id":"P1","fecha_inicio":""}])");
    const auto l = esperar(ProduccionService().getProducciones(QStringLiteral("CO"))).datos;
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].id, QStringLiteral("P2")); // the back end's order
    // The UTC timestamp is shifted to Lima time (14:05Z becomes 09:05). The result keeps all six
    // fractional digits and uses a space instead of 'T'.
    QCOMPARE(l[0].fechaInicio, QStringLiteral("2025-03-07 09:05:00.123456"));
    QCOMPARE(l[0].etapaActual, QStringLiteral("Corte"));
    // An empty fecha_inicio stays empty instead of failing the row, and a missing etapa_actual
    // becomes "Desconocido".
    QCOMPARE(l[1].fechaInicio, QString());
    QCOMPARE(l[1].etapaActual, QStringLiteral("Desconocido"));

    e.backend.responderJson(
        QStringLiteral("produccion/progreso/"),
        R"([{"etapa":"Corte","fecha_programado":"2025-03-07","fecha_finaliza":"2025-03-08T10:00:00",)"
        R"("estado":"CO","observacion":"ok","verifica":"C","orden":1},{"etapa":"Costura"}])");
    const auto s = esperar(ProduccionProcesoService().obtenerSecuenciaEtapas(QStringLiteral("P2"))).datos;
    QCOMPARE(s.size(), 2);
    // A date-only value becomes midnight, and sequence dates carry three fractional digits, unlike
    // the six kept by the list above.
    QCOMPARE(s[0].fechaProgramado, QStringLiteral("2025-03-07 00:00:00.000"));
    // A timestamp without a zone is not shifted, only reformatted.
    QCOMPARE(s[0].fechaFinaliza, QStringLiteral("2025-03-08 10:00:00.000"));
    QCOMPARE(s[0].verifica, QStringLiteral("C"));
    QCOMPARE(s[0].orden, 1);
    QVERIFY(!s[1].fechaFinaliza.has_value()); // none, not an empty text
    // A missing estado defaults to "PE".
    QCOMPARE(s[1].estado, QStringLiteral("PE"));
}

// Both states are passed through unchanged; only the request body is checked.
void ProduccionServicesTest::estadosPedidos_data()
{
    QTest::addColumn<QString>("estado");
    QTest::newRow("abiertas") << QStringLiteral("PE");
    QTest::newRow("cerradas") << QStringLiteral("CO");
}

void ProduccionServicesTest::estadosPedidos()
{
    QFETCH(QString, estado);
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/"), "[]");
    // The result is discarded on purpose: the request body is what is being tested.
    esperar(ProduccionService().getProducciones(estado)).datos;
    const auto p = e.backend.peticionesA(QStringLiteral("produccion/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].cuerpo, QByteArray(R"({"estado":")") + estado.toLatin1() + "\"}");
}

// Success needs the integer resultado 1 with status 200 or 201. A text "1", a 0, a missing key or
// a 400 fail silently. A list body, a non-JSON body or the no-server path fail and print a line.
void ProduccionServicesTest::registrarProduccion_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("resultado");
    QTest::addColumn<bool>("conLinea");
    QTest::newRow("201 resultado 1") << Via::normal << 201 << QByteArray(R"({"resultado":1})") << true << false;
    QTest::newRow("200 resultado 1") << Via::normal << 200 << QByteArray(R"({"resultado":1,"id":"P9"})") << true
                                     << false;
    QTest::newRow("200 resultado 0") << Via::normal << 200 << QByteArray(R"({"resultado":0})") << false << false;
    QTest::newRow("200 resultado texto") << Via::normal << 200 << QByteArray(R"({"resultado":"1"})") << false << false;
    QTest::newRow("200 sin resultado") << Via::normal << 200 << QByteArray("{}") << false << false;
    QTest::newRow("400") << Via::normal << 400 << QByteArray(R"({"resultado":1})") << false << false;
    QTest::newRow("200 lista") << Via::normal << 200 << QByteArray("[1]") << false << true;
    QTest::newRow("200 no JSON") << Via::normal << 200 << QByteArray("ok") << false << true;
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QByteArray("{}") << false << true;
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QByteArray(R"({"resultado":1})") << false << false;
}

// Signs in before the call.
void ProduccionServicesTest::registrarProduccion()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, resultado);
    QFETCH(bool, conLinea);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/registrar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    const servicios::Respuesta r = esperar(ProduccionService().registrarProduccion(
        QStringLiteral("M1"), QStringLiteral("2025-03-07"), QStringLiteral("2025-04-01"), QStringLiteral("MARZO")));
    QCOMPARE(r.exito, resultado);
    // The form shows its own text for every failure: this call never carries a message.
    QVERIFY(!r.mensaje);
    COMPARAR_LINEAS(consola.lineas(),
                    conLinea ? QStringList{QStringLiteral("Error en registrarProduccion: *")} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    // Checks the field names and their order in the posted JSON, one per argument.
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"modelo_id":"M1","fecha_inicio":"2025-03-07",)"
                                         R"("fecha_entrega":"2025-04-01","mes_produccion":"MARZO"})"));
}

// Status 200 with an object succeeds and yields its estado. Any other status, 201 included, fails
// and logs "Error detalle: <status>". An unreadable body, a numeric id or no server fail with a
// connection line. Offline fails silently.
void ProduccionServicesTest::detalle_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("estado"); // empty: none
    // Exact console lines expected, in order.
    QTest::addColumn<QStringList>("lineas");
    QTest::newRow("200") << Via::normal << 200 << QByteArray(R"({"id":"P1","estado":"Vigente"})")
                         << QStringLiteral("Vigente") << QStringList{};
    QTest::newRow("404") << Via::normal << 404 << QByteArray("{}") << QString()
                         << QStringList{QStringLiteral("Error detalle: 404")};
    QTest::newRow("201") << Via::normal << 201 << QByteArray("{}") << QString()
                         << QStringList{QStringLiteral("Error detalle: 201")};
    QTest::newRow("lista") << Via::normal << 200 << QByteArray("[{}]") << QString()
                           << QStringList{QStringLiteral("Error conexión detalle: *")};
    QTest::newRow("id número") << Via::normal << 200 << QByteArray(R"({"id":1})") << QString()
                               << QStringList{QStringLiteral("Error conexión detalle: *")};
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QByteArray("{}") << QString()
                                  << QStringList{QStringLiteral("Error conexión detalle: *")};
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QByteArray("{}") << QString() << QStringList{};
}

// Runs without signing in; success is inferred from whether the row expects an estado.
void ProduccionServicesTest::detalle()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, estado);
    QFETCH(QStringList, lineas);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/detalle/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    const auto d = esperar(ProduccionDetalleService().obtenerDetalle(QStringLiteral("P1")));
    QCOMPARE(d.exito, !estado.isEmpty());
    if (d.exito)
        QCOMPARE(d.datos.estado, estado);
    COMPARAR_LINEAS(consola.lineas(), lineas);
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P1"})"));
}

// The reply must be a non-empty array whose first element is an object with integer counters.
// Later elements are ignored: 120 wins over 5. Any other JSON shape prints an unexpected-format
// line with the raw body. Bad counters or non-JSON print a connection line. A non-200 status
// prints its code.
void ProduccionServicesTest::resumen_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<qint64>("pedido");       // -1: none
    QTest::addColumn<QStringList>("finales"); // lines after the trace of the request and reply
    QTest::newRow("lista de dos usa la primera")
        << Via::normal << 200 << QByteArray(R"([{"total_pedido":120,"merma":2},{"total_pedido":5}])") << qint64(120)
        << QStringList{};
    // Missing counters read as 0, so [{}] still succeeds.
    QTest::newRow("contador ausente es 0") << Via::normal << 200 << QByteArray("[{}]") << qint64(0) << QStringList{};
    QTest::newRow("objeto es formato inesperado")
        << Via::normal << 200 << QByteArray(R"({"total_pedido":1})") << qint64(-1)
        << QStringList{QStringLiteral(R"(⚠️ Formato inesperado de respuesta: {"total_pedido":1})")};
    QTest::newRow("lista vacía") << Via::normal << 200 << QByteArray("[]") << qint64(-1)
                                 << QStringList{QStringLiteral("⚠️ Formato inesperado de respuesta: []")};
    // A JSON string body is printed as its value, without quotes.
    QTest::newRow("texto") << Via::normal << 200 << QByteArray(R"("nada")") << qint64(-1)
                           << QStringList{QStringLiteral("⚠️ Formato inesperado de respuesta: nada")};
    // Counters must be JSON integers: 2.0 and "2" both fail the whole summary.
    QTest::newRow("contador 2.0") << Via::normal << 200 << QByteArray(R"([{"merma":2.0}])") << qint64(-1)
                                  << QStringList{QStringLiteral("Error conexión resumen: *")};
    QTest::newRow("contador texto") << Via::normal << 200 << QByteArray(R"([{"merma":"2"}])") << qint64(-1)
                                    << QStringList{QStringLiteral("Error conexión resumen: *")};
    // The first element alone decides: an object in second place does not rescue it.
    QTest::newRow("primer elemento no objeto") << Via::normal << 200 << QByteArray("[3,{}]") << qint64(-1)
                                               << QStringList{QStringLiteral("Error conexión resumen: *")};
    QTest::newRow("no es JSON") << Via::normal << 200 << QByteArray("<html>") << qint64(-1)
                                << QStringList{QStringLiteral("Error conexión resumen: *")};
    QTest::newRow("500") << Via::normal << 500 << QByteArray(R"({"error":"x"})") << qint64(-1)
                         << QStringList{QStringLiteral("Error al obtener resumen: 500")};
}

void ProduccionServicesTest::resumen()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(qint64, pedido);
    QFETCH(QStringList, finales);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/resumen-detalle/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    const auto r = esperar(ProduccionResumenService().obtenerResumen(QStringLiteral("P1")));
    // A pedido of -1 marks the rows that must fail.
    QCOMPARE(r.exito, pedido >= 0);
    if (r.exito)
        QCOMPARE(r.datos.totalPedido, pedido);
    // Every answered call first prints four trace lines: full URL (base address plus route),
    // request body, status and raw reply body. Each row's own lines follow them.
    const QStringList traza{QStringLiteral("📡 REQUEST RESUMEN: ") + e.backend.baseUrl() + ruta,
                            QStringLiteral(R"(BODY: {"produccion_id":"P1"})"),
                            QStringLiteral("📥 RESPONSE STATUS: ") + QString::number(status),
                            QStringLiteral("📥 RESPONSE BODY: ") + QString::fromUtf8(cuerpo)};
    COMPARAR_LINEAS(consola.lineas(), traza + finales);
    for (const QString& l : consola.lineas())
        QVERIFY(!l.contains(QLatin1String("tok123"))); // never the token
}

// Covers the two paths with no reply: offline and an unreachable server.
void ProduccionServicesTest::resumenSinRespuesta()
{
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/resumen-detalle/");
    e.sinConexion();
    QVERIFY(!esperar(ProduccionResumenService().obtenerResumen(QStringLiteral("P1"))).exito);
    QCOMPARE(consola.lineas(), QStringList{}); // offline: not even the trace
    QCOMPARE(e.backend.peticionesA(ruta).size(), 0);

    // Reports a Wi-Fi connection, so the service passes its offline check. The following call does
    // try to send, as the trace below shows.
    e.red->tipos = QStringList{QStringLiteral("wifi")};
    // Points the service at a loopback address where the test expects the request to fail.
    ApiConfigService::instance().setBaseUrlParaPruebas(QStringLiteral("http://127.0.0.1:1/api/"));
    QVERIFY(!esperar(ProduccionResumenService().obtenerResumen(QStringLiteral("P1"))).exito);
    // The request trace is printed, but no status or body lines, since no reply arrived; the
    // connection error comes right after.
    COMPARAR_LINEAS(consola.lineas(), (QStringList{QStringLiteral("📡 REQUEST RESUMEN: http://127.0.0.1:1/api/") + ruta,
                                                   QStringLiteral(R"(BODY: {"produccion_id":"P1"})"),
                                                   QStringLiteral("Error conexión resumen: *")}));
}

// A 200 object succeeds. An empty object still succeeds, with falta "error". A 400 fails silently.
// A numeric falta, a non-JSON body or no server fail with a line. Offline is silent.
void ProduccionServicesTest::avanzarEtapa_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("falta"); // empty: none
    QTest::addColumn<bool>("conLinea");
    QTest::newRow("nada") << Via::normal << 200 << QByteArray(R"({"falta":"nada"})") << QStringLiteral("nada") << false;
    QTest::newRow("vacío es error") << Via::normal << 200 << QByteArray("{}") << QStringLiteral("error") << false;
    QTest::newRow("400") << Via::normal << 400 << QByteArray(R"({"falta":"nada"})") << QString() << false;
    QTest::newRow("falta número") << Via::normal << 200 << QByteArray(R"({"falta":1})") << QString() << true;
    QTest::newRow("no es JSON") << Via::normal << 200 << QByteArray("ok") << QString() << true;
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QByteArray("{}") << QString() << true;
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QByteArray("{}") << QString() << false;
}

// Runs without signing in; success is inferred from whether the row expects a falta value.
void ProduccionServicesTest::avanzarEtapa()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, falta);
    QFETCH(bool, conLinea);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/avanzar-etapa/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    const auto r = esperar(ProduccionEtapaService().avanzarEtapa(QStringLiteral("P1")));
    QCOMPARE(r.exito, !falta.isEmpty());
    if (r.exito)
        QCOMPARE(r.datos.falta, falta);
    COMPARAR_LINEAS(consola.lineas(),
                    conLinea ? QStringList{QStringLiteral("Error avanzando etapa: *")} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P1"})"));
}

// The resultado column is the expected enTexto rendering, matched with coincide's '*' rule.
// Successful rows expect the rendering to equal the replied JSON itself. The services word their
// errors differently: proceso uses "Error del servidor" and "Error de conexión", while fecha and
// comentario use "Error servidor" and "Error conexión".
void ProduccionServicesTest::acciones_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("resultado");
    const QByteArray ok = R"({"resultado":1,"mensaje":"Listo"})";
    const QByteArray cero = R"({"resultado":0,"mensaje":"No"})";
    const QString proceso = QStringLiteral("proceso"), fecha = QStringLiteral("fecha"),
                  comentario = QStringLiteral("comentario");
    QTest::newRow("proceso 200") << proceso << Via::normal << 200 << ok << ok;
    // proceso accepts 201; a resultado of 0 then yields the reply's mensaje as the failure text.
    QTest::newRow("proceso 201 resultado 0") << proceso << Via::normal << 201 << cero << QByteArray("fallo: No");
    // An empty mensaje is treated as absent and rendered as "(sin mensaje)".
    QTest::newRow("proceso mensaje vacío es ninguno")
        << proceso << Via::normal << 200 << QByteArray(R"({"resultado":0,"mensaje":""})")
        << QByteArray("fallo: (sin mensaje)");
    // On a server error, proceso ignores any mensaje in the body and reports only the status.
    QTest::newRow("proceso 500") << proceso << Via::normal << 500 << QByteArray(R"({"mensaje":"x"})")
                                 << QByteArray("fallo: Error del servidor: 500");
    QTest::newRow("proceso lista") << proceso << Via::normal << 200 << QByteArray("[]")
                                   << QByteArray("fallo: Error de conexión: *");
    QTest::newRow("proceso sin servidor")
        << proceso << Via::sinServidor << 200 << ok << QByteArray("fallo: Error de conexión: *");
    QTest::newRow("proceso sin conexión") << proceso << Via::sinConexion << 200 << ok << kOfflineAccion;
    QTest::newRow("fecha 200") << fecha << Via::normal << 200 << ok << ok;
    // fecha accepts only 200; a 201 with a successful body still fails.
    QTest::newRow("fecha 201 no vale") << fecha << Via::normal << 201 << ok << QByteArray("fallo: Error servidor: 201");
    // fecha also ignores mensaje on error statuses.
    QTest::newRow("fecha 400 con mensaje")
        << fecha << Via::normal << 400 << QByteArray(R"({"mensaje":"x"})") << QByteArray("fallo: Error servidor: 400");
    QTest::newRow("fecha no JSON") << fecha << Via::normal << 200 << QByteArray("ok")
                                   << QByteArray("fallo: Error conexión: *");
    QTest::newRow("fecha sin conexión") << fecha << Via::sinConexion << 200 << ok << kOfflineAccion;
    // comentario accepts 201.
    QTest::newRow("comentario 201") << comentario << Via::normal << 201 << ok << ok;
    // comentario does use the reply's mensaje on an error status. A null mensaje, a non-JSON body
    // or a list falls back to the status text.
    QTest::newRow("comentario 400 con mensaje")
        << comentario << Via::normal << 400 << QByteArray(R"({"mensaje":"Muy largo"})")
        << QByteArray("fallo: Muy largo");
    QTest::newRow("comentario 400 mensaje nulo")
        << comentario << Via::normal << 400 << QByteArray(R"({"mensaje":null})")
        << QByteArray("fallo: Error servidor: 400");
    QTest::newRow("comentario 400 no JSON")
        << comentario << Via::normal << 400 << QByteArray("<html>") << QByteArray("fallo: Error servidor: 400");
    QTest::newRow("comentario 500 lista")
        << comentario << Via::normal << 500 << QByteArray(R"(["x"])") << QByteArray("fallo: Error servidor: 500");
    // A 200 whose body is not an object is a connection error, not a server error.
    QTest::newRow("comentario 200 no objeto")
        << comentario << Via::normal << 200 << QByteArray("1") << QByteArray("fallo: Error conexión: *");
    QTest::newRow("comentario sin servidor")
        << comentario << Via::sinServidor << 200 << ok << QByteArray("fallo: Error conexión: *");
    QTest::newRow("comentario sin conexión") << comentario << Via::sinConexion << 200 << ok << kOfflineAccion;
}

// Signs in, so each action must send the token.
void ProduccionServicesTest::acciones()
{
    QFETCH(QString, op);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, resultado);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    QString ruta;
    QByteArray enviado;
    // Picks the route and the exact body expected for the chosen action.
    if (op == QLatin1String("proceso")) {
        ruta = QStringLiteral("produccion/proceso/registrar/");
        enviado = R"({"produccion_id":"P1","etapas":[{"etapa_id":"E1","orden":1,"fecha_programado":"2025-03-10"}]})";
    } else if (op == QLatin1String("fecha")) {
        ruta = QStringLiteral("produccion/actualizar-fecha-etapa/");
        enviado = R"({"produccion_id":"P1","orden":3,"nueva_fecha_programada":"2025-03-09"})";
    } else {
        ruta = QStringLiteral("produccion/comentario/registrar/");
        enviado = R"({"produccion_id":"P1","orden":3,"observacion_ing":"Falta hilo"})";
    }
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    servicios::Respuesta r;
    if (op == QLatin1String("proceso"))
        r = esperar(ProduccionProcesoService().registrarProceso(
            net::parsear(QByteArray(R"([{"etapa_id":"E1","orden":1,"fecha_programado":"2025-03-10"}])")),
            QStringLiteral("P1")));
    else if (op == QLatin1String("fecha"))
        r = esperar(
            ProduccionFechasService().actualizarFechaEtapa(QStringLiteral("2025-03-09"), 3, QStringLiteral("P1")));
    else
        r = esperar(
            ProduccionComentarioService().registrarComentario(QStringLiteral("Falta hilo"), 3, QStringLiteral("P1")));
    // On failure, the actual rendering is printed to help compare it with the row.
    QVERIFY2(coincide(r, resultado), enTexto(r).constData());
    QCOMPARE(consola.lineas(), QStringList{}); // the three map operations print nothing
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].cuerpo, enviado);
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

// Checks when each service reads the base address set through ApiConfigService.
void ProduccionServicesTest::direccionBase()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/"), R"([{"id":"P1"}])");
    e.backend.responderJson(QStringLiteral("produccion/detalle/"), R"({"id":"P1"})");
    // Built with the base address: keeps it. Built without: reads it at each call.
    ProduccionService lista;
    ProduccionDetalleService detalle;
    // Changes the base address after both services were built.
    ApiConfigService::instance().setBaseUrlParaPruebas(QStringLiteral("http://127.0.0.1:1/api/"));
    // The list service still reaches the fake back end, so it kept the address it had when built.
    QCOMPARE(esperar(lista.getProducciones(QStringLiteral("PE"))).datos.size(), 1);
    // The detail service fails, because it picks up the new, unreachable address.
    QVERIFY(!esperar(detalle.obtenerDetalle(QStringLiteral("P1"))).exito);
    // A list service built now, with the back end's address passed in, works again.
    QCOMPARE(esperar(ProduccionService(e.backend.baseUrl()).getProducciones(QStringLiteral("PE"))).datos.size(), 1);
}

// Runs the tests under a non-GUI Qt application.
QTEST_GUILESS_MAIN(ProduccionServicesTest)
#include "produccion_services_test.moc"
