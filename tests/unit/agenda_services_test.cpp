/*
 * Runs the agenda and delivery-report services against the fake back end held by Entorno and
 * checks what each returns, logs and sends. Every data row gives a reply status, a body and a Via
 * route; preparar applies the route, the service call is waited on with esperar, and the row
 * count, the console lines and the recorded requests are then compared. Expected console lines use
 * "@" for the fake's base address, which conBase fills in, and a trailing "*" for a prefix match.
 * The date tests feed single objects straight to both models' fromJson, with the local zone forced
 * by initTestCase so every conversion is predictable.
 */
#include "casos_servicio.h"

#include "models/agenda_api_response.h"
#include "models/reporte_entrega_model.h"
#include "net/json.h"
#include "services/produccion_agenda_service.h"
#include "services/reporte_entrega_service.h"

#include <QtTest>
#include <ctime>

namespace {

// "@" in an expected line stands for the fake back end's base address.
QStringList conBase(QStringList esperadas, const QString& base)
{
    // The list is taken by value, so the data table's own rows keep their "@".
    for (QString& e : esperadas)
        e.replace(QLatin1Char('@'), base);
    return esperadas;
}

// A complete agenda object; its 02:00 UTC date is expected back as 21:00 of the previous day in
// the zone set by initTestCase.
const QByteArray kEtapa = R"({"fecha_programado":"2025-03-14T02:00:00Z","produccion_id":"P-1","modelo":"Polo",)"
                          R"("cliente":"Textil SAC","etapa":"Corte","estado":"CO"})";

} // namespace

class AgendaServicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void agenda_data();
    void agenda();
    void agendaLeeCadaCampo();
    void fechas_data();
    void fechas();
    void reportes_data();
    void reportes();
    void reportePorDefecto();
};

void AgendaServicesTest::initTestCase()
{
    // Local time five hours behind UTC, whatever the machine says.
    qputenv("TZ", "America/Lima");
    // tzset makes the C library reread TZ now; without it, local-time conversions could keep the
    // machine's zone.
    tzset();
}

void AgendaServicesTest::agenda_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("lineas");
    const QString consulta = QStringLiteral("📡 Consultando Agenda: @produccion/agenda/");
    const QString enviado = QStringLiteral("📤 Enviando cuerpo: { mes: 3, anio: 2025 }");
    // The trailing "*" lets any error text follow this prefix.
    const QString err = QStringLiteral("❌ Error conexión agenda: *");
    // The second element has only produccion_id, so the row count shows missing fields are filled
    // with defaults rather than rejected.
    const QByteArray dos = "[" + kEtapa + R"(,{"produccion_id":"P-2"}])";
    QTest::newRow("200") << Via::normal << 200 << dos << 2
                         << QStringList{consulta, enviado, QStringLiteral("📥 Respuesta Status: 200"),
                                        QStringLiteral("✅ 2 eventos parseados correctamente")};
    QTest::newRow("200 vacía") << Via::normal << 200 << QByteArray("[]") << 0
                               << QStringList{consulta, enviado, QStringLiteral("📥 Respuesta Status: 200"),
                                              QStringLiteral("✅ 0 eventos parseados correctamente")};
    // Only 200 counts as success; 201 yields no rows and a server-error line even with a valid
    // body.
    QTest::newRow("201") << Via::normal << 201 << dos << 0
                         << QStringList{consulta, enviado, QStringLiteral("📥 Respuesta Status: 201"),
                                        QStringLiteral("❌ Error en servidor: 201")};
    QTest::newRow("500") << Via::normal << 500 << dos << 0
                         << QStringList{consulta, enviado, QStringLiteral("📥 Respuesta Status: 500"),
                                        QStringLiteral("❌ Error en servidor: 500")};
    const QStringList malo{consulta, enviado, QStringLiteral("📥 Respuesta Status: 200"), err};
    QTest::newRow("no JSON") << Via::normal << 200 << QByteArray("<html>") << 0 << malo;
    QTest::newRow("objeto en vez de lista") << Via::normal << 200 << kEtapa << 0 << malo;
    // A single bad element, here the second, discards the whole list, including the valid first
    // one.
    QTest::newRow("produccion_id número")
        << Via::normal << 200 << QByteArray("[" + kEtapa + R"(,{"produccion_id":2}])") << 0 << malo;
    QTest::newRow("fecha con barras") << Via::normal << 200 << QByteArray(R"([{"fecha_programado":"14/03/2025"}])") << 0
                                      << malo;
    QTest::newRow("fecha número") << Via::normal << 200 << QByteArray(R"([{"fecha_programado":20250314}])") << 0
                                  << malo;
    QTest::newRow("elemento no objeto") << Via::normal << 200 << QByteArray(R"(["x"])") << 0 << malo;
    // preparar points the service at port 1, so the query line shows that address and, with no
    // reply at all, no status line comes before the error.
    QTest::newRow("sin servidor")
        << Via::sinServidor << 200 << dos << 0
        << QStringList{QStringLiteral("📡 Consultando Agenda: http://127.0.0.1:1/api/produccion/agenda/"), enviado, err};
    // Offline, the service logs nothing and sends nothing.
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << dos << 0 << QStringList{};
}

void AgendaServicesTest::agenda()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(QStringList, lineas);
    Entorno e;
    // The token is given so that the loop below can check it never reaches the console, not even
    // inside an Authorization header.
    e.iniciarSesion(QStringLiteral("0001"), QStringLiteral("secreto-777"));
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/agenda/");
    e.backend.responderJson(ruta, cuerpo, status);
    // preparar runs after the reply is registered; in the no-server route the base address
    // changes, so the registered reply is never reached.
    preparar(e, via);
    ProduccionAgendaService s;
    QCOMPARE(esperar(s.obtenerAgenda(3, 2025)).datos.size(), filas);
    COMPARAR_LINEAS(consola.lineas(), conBase(lineas, e.backend.baseUrl()));
    for (const QString& l : consola.lineas())
        QVERIFY(!l.contains(QLatin1String("secreto-777")) && !l.contains(QLatin1String("Authorization")));
    const auto p = e.backend.peticionesA(ruta);
    // Only the normal route reaches the fake; offline stops before sending and the no-server route
    // goes to port 1.
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].metodo, QStringLiteral("POST"));
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"mes":3,"anio":2025})"));
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token secreto-777"));
    }
}

void AgendaServicesTest::agendaLeeCadaCampo()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/agenda/"), "[" + kEtapa + R"(,{"fecha_programado":""}])");
    ProduccionAgendaService s;
    // Month 12 of 2024 does not match the data; it only checks that the request body carries the
    // call's arguments.
    const auto l = esperar(s.obtenerAgenda(12, 2024)).datos;
    QCOMPARE(l.size(), 2);
    // 02:00Z minus five hours is 21:00 on the 13th, and milliseconds are always written.
    QCOMPARE(l[0].fechaProgramado, QStringLiteral("2025-03-13 21:00:00.000"));
    QCOMPARE(l[0].produccionId, QStringLiteral("P-1"));
    QCOMPARE(l[0].modelo, QStringLiteral("Polo"));
    QCOMPARE(l[0].cliente, QStringLiteral("Textil SAC"));
    QCOMPARE(l[0].etapa, QStringLiteral("Corte"));
    QCOMPARE(l[0].estado, QStringLiteral("CO"));
    QCOMPARE(l[1].fechaProgramado, QString());
    QCOMPARE(l[1].produccionId, QString());
    // An element without estado gets "PE", while its missing text fields become null strings.
    QCOMPARE(l[1].estado, QStringLiteral("PE"));
    QCOMPARE(e.backend.peticiones().at(0).cuerpo, QByteArray(R"({"mes":12,"anio":2024})"));
}

void AgendaServicesTest::fechas_data()
{
    QTest::addColumn<QByteArray>("valor"); // the JSON value of "fecha_programado"; empty: key absent
    QTest::addColumn<bool>("lee");
    QTest::addColumn<QString>("texto");
    // Absent, null and an empty string all read as a null string rather than an error.
    QTest::newRow("ausente") << QByteArray() << true << QString();
    QTest::newRow("null") << QByteArray("null") << true << QString();
    QTest::newRow("texto vacío") << QByteArray(R"("")") << true << QString();
    QTest::newRow("Z a hora local") << QByteArray(R"("2025-03-14T02:00:00Z")") << true
                                    << QStringLiteral("2025-03-13 21:00:00.000");
    // +02:00 makes 02:00 equal 00:00 UTC, which is 19:00 on the previous day locally; the next
    // row's offset, written without a colon, equals the local zone and leaves the time unchanged.
    QTest::newRow("desfase +02:00") << QByteArray(R"("2025-03-14T02:00:00+02:00")") << true
                                    << QStringLiteral("2025-03-13 19:00:00.000");
    QTest::newRow("desfase -0500 es la hora local")
        << QByteArray(R"("2025-03-14T02:00:00-0500")") << true << QStringLiteral("2025-03-14 02:00:00.000");
    QTest::newRow("sin zona es local") << QByteArray(R"("2025-03-14T08:30:15")") << true
                                       << QStringLiteral("2025-03-14 08:30:15.000");
    QTest::newRow("fecha sola") << QByteArray(R"("2025-03-14")") << true << QStringLiteral("2025-03-14 00:00:00.000");
    // A single fraction digit is padded to three, so .5 becomes .500.
    QTest::newRow("milisegundos") << QByteArray(R"("2025-03-14 08:30:15.5")") << true
                                  << QStringLiteral("2025-03-14 08:30:15.500");
    // Without a zone all six fraction digits are kept, while the zoned row after it comes back
    // with three digits after conversion.
    QTest::newRow("microsegundos guardados")
        << QByteArray(R"("2025-03-14T08:30:15.123456")") << true << QStringLiteral("2025-03-14 08:30:15.123456");
    QTest::newRow("microsegundos cero") << QByteArray(R"("2025-03-14T08:30:15.123000Z")") << true
                                        << QStringLiteral("2025-03-14 03:30:15.123");
    // 03:00 UTC on 1 January minus five hours crosses into the previous year.
    QTest::newRow("cambio de año") << QByteArray(R"("2025-01-01T03:00:00Z")") << true
                                   << QStringLiteral("2024-12-31 22:00:00.000");
    // Unreadable forms, including a non-string value, throw net::JsonError instead of giving an
    // empty date.
    QTest::newRow("día primero con barras") << QByteArray(R"("14/03/2025")") << false << QString();
    QTest::newRow("mes 13") << QByteArray(R"("2025-13-01")") << false << QString();
    QTest::newRow("número") << QByteArray("20250314") << false << QString();
    QTest::newRow("booleano") << QByteArray("true") << false << QString();
}

void AgendaServicesTest::fechas()
{
    QFETCH(QByteArray, valor);
    QFETCH(bool, lee);
    QFETCH(QString, texto);
    // The agenda and the reports read their dates alike.
    const QByteArray agenda = valor.isEmpty() ? QByteArray("{}") : QByteArray("{\"fecha_programado\":" + valor + "}");
    // The same value goes under each model's own key; an empty value leaves the key out entirely.
    const QByteArray reporte = valor.isEmpty() ? QByteArray("{}") : QByteArray("{\"fecha_entrega\":" + valor + "}");
    if (lee) {
        QCOMPARE(AgendaApiResponse::fromJson(net::parsear(agenda)).fechaProgramado, texto);
        QCOMPARE(ReporteEntregaModel::fromJson(net::parsear(reporte)).fechaEntrega, texto);
    } else {
        QVERIFY_THROWS_EXCEPTION(net::JsonError, AgendaApiResponse::fromJson(net::parsear(agenda)));
        QVERIFY_THROWS_EXCEPTION(net::JsonError, ReporteEntregaModel::fromJson(net::parsear(reporte)));
    }
}

void AgendaServicesTest::reportes_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("lineas");
    const QByteArray dos = R"([{"id":"P-9","modelo":"Casaca","cliente":"Lima","mes_produccion":"Marzo",)"
                           R"("fecha_entrega":"2025-03-20T15:00:00Z","tipo":"auditoria"},{"id":"P-8"}])";
    // Unlike the agenda, report errors carry no emoji, and a successful call logs nothing.
    const QString err = QStringLiteral("Error conexión reportes: *");
    QTest::newRow("200") << Via::normal << 200 << dos << 2 << QStringList{};
    QTest::newRow("200 vacía") << Via::normal << 200 << QByteArray("[]") << 0 << QStringList{};
    // As with the agenda, only 200 is accepted; 201 and 403 both log the status and return no
    // rows.
    QTest::newRow("201") << Via::normal << 201 << dos << 0 << QStringList{QStringLiteral("Error reportes: 201")};
    QTest::newRow("403") << Via::normal << 403 << dos << 0 << QStringList{QStringLiteral("Error reportes: 403")};
    QTest::newRow("no JSON") << Via::normal << 200 << QByteArray("]") << 0 << QStringList{err};
    QTest::newRow("objeto") << Via::normal << 200 << QByteArray("{}") << 0 << QStringList{err};
    QTest::newRow("tipo número") << Via::normal << 200 << QByteArray(R"([{"tipo":1}])") << 0 << QStringList{err};
    // An unreadable date in any element fails the whole reply, just as it throws in fromJson
    // above.
    QTest::newRow("fecha ilegible") << Via::normal << 200 << QByteArray(R"([{"fecha_entrega":"mañana"}])") << 0
                                    << QStringList{err};
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << dos << 0 << QStringList{err};
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << dos << 0 << QStringList{};
}

void AgendaServicesTest::reportes()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(QStringList, lineas);
    Entorno e;
    // The default session's token is the one expected in the Authorization header further down.
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("reportes/entrega-auditoria/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    ReporteEntregaService s;
    const auto l = esperar(s.obtenerReportes()).datos;
    QCOMPARE(l.size(), filas);
    // Field-level checks only apply to the successful two-row reply.
    if (filas == 2) {
        QCOMPARE(l[0].id, QStringLiteral("P-9"));
        QCOMPARE(l[0].modelo, QStringLiteral("Casaca"));
        QCOMPARE(l[0].cliente, QStringLiteral("Lima"));
        QCOMPARE(l[0].mesProduccion, QStringLiteral("Marzo"));
        // 15:00Z minus five hours gives 10:00 local.
        QCOMPARE(l[0].fechaEntrega, QStringLiteral("2025-03-20 10:00:00.000"));
        QCOMPARE(l[0].tipo, QStringLiteral("auditoria"));
        QCOMPARE(l[1].id, QStringLiteral("P-8"));
    }
    COMPARAR_LINEAS(consola.lineas(), conBase(lineas, e.backend.baseUrl()));
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        // Reports are fetched with GET and no body, while the agenda sends its month and year as a
        // POST body.
        QCOMPARE(p[0].metodo, QStringLiteral("GET"));
        QVERIFY(p[0].cuerpo.isEmpty());
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

void AgendaServicesTest::reportePorDefecto()
{
    const auto r = ReporteEntregaModel::fromJson(net::parsear(QByteArray("{}")));
    // A missing tipo defaults to "entrega", which esEntrega accepts.
    QCOMPARE(r.tipo, QStringLiteral("entrega"));
    QVERIFY(r.esEntrega());
    QCOMPARE(r.fechaEntrega, QString());
    const auto mayuscula = ReporteEntregaModel::fromJson(net::parsear(QByteArray(R"({"tipo":"Entrega"})")));
    QVERIFY(!mayuscula.esEntrega()); // only exactly "entrega"
}

QTEST_MAIN(AgendaServicesTest)
#include "agenda_services_test.moc"
