/*
 * Qt Test cases for ProduccionTareaService and the two task models. They list agenda and order
 * tasks under each status, malformed body and offline path, and check how each model reads fields
 * and dates in a fixed time zone. They also check the exact body sent when registering a task and
 * the result value of registering and completing. Each case starts an Entorno, scripts one backend
 * path, picks the route to the server with preparar, captures console output, and afterwards
 * checks the results, the console lines and the recorded requests.
 */
#include "casos_servicio.h"

#include "models/agenda_tarea_model.h"
#include "models/produccion_tarea_model.h"
#include "net/json.h"
#include "services/produccion_tarea_service.h"

#include <QtTest>
#include <ctime>

namespace {

// A result as enTexto writes it, or a failure whose message starts with the text before a final
// "*".
void compararResultado(const servicios::Respuesta& r, const QString& esperado)
{
    // A trailing '*' asks for a failure whose message begins with the rest; otherwise the whole
    // result, as enTexto renders it, must match.
    if (esperado.endsWith(QLatin1Char('*'))) {
        QVERIFY(!r.exito);
        // QVERIFY2 prints the actual result when the prefix does not match.
        QVERIFY2(r.mensajeO().startsWith(esperado.chopped(1)), enTexto(r).constData());
    } else {
        QCOMPARE(QString::fromUtf8(enTexto(r)), esperado);
    }
}

// Expected rendering of the offline failure; it has no trailing '*', so it is compared in full.
const QString kOfflineJson =
    QStringLiteral("fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");

} // namespace

class TareasServicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listados_data();
    void listados();
    void agendaTareaCampos();
    void produccionTareaCampos_data();
    void produccionTareaCampos();
    void registrarCuerpo_data();
    void registrarCuerpo();
    void respuestas_data();
    void respuestas();
};

void TareasServicesTest::initTestCase()
{
    // The expected local times below assume a zone five hours behind UTC, for example
    // 2025-03-11T02:00Z becoming 21:00 on 10 March; tzset makes the C library pick up the new TZ
    // before any conversion.
    qputenv("TZ", "America/Lima");
    tzset();
}

void TareasServicesTest::listados_data()
{
    QTest::addColumn<bool>("agenda");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("lineas");
    // Each row below is generated twice, once for the agenda listing and once for the order
    // listing, with the name prefixed accordingly.
    for (bool agenda : {true, false}) {
        const char* s = agenda ? "agenda" : "orden";
        const QString cual = agenda ? QStringLiteral("agenda tasks: ") : QStringLiteral("tasks: ");
        const QString exc = QStringLiteral("Exception fetching ") + cual + QLatin1Char('*');
        const QByteArray dos =
            R"([{"id":"T1","fecha_mostrar":"2025-03-10"},{"id":"T2","fecha_mostrar":"2025-03-11T12:00:00Z"}])";
        const auto fila = [&](const char* nombre) -> QTestData& { return QTest::addRow("%s %s", s, nombre) << agenda; };
        fila("200") << Via::normal << 200 << dos << 2 << QStringList{};
        fila("vacía") << Via::normal << 200 << QByteArray("[]") << 0 << QStringList{};
        // Only 200 is accepted for listings: 201 and 500 log the status and return no rows, though
        // the body is valid.
        fila("201") << Via::normal << 201 << dos << 0
                    << QStringList{QStringLiteral("Error fetching ") + cual + QStringLiteral("201")};
        fila("500") << Via::normal << 500 << dos << 0
                    << QStringList{QStringLiteral("Error fetching ") + cual + QStringLiteral("500")};
        // A body that is not a list, is not JSON, has a numeric id or a decimal prioridad such as
        // 1.0 fails the whole parse, logs the exception and gives zero rows.
        fila("objeto en vez de lista") << Via::normal << 200 << QByteArray(R"({"id":"T1"})") << 0 << QStringList{exc};
        fila("no JSON") << Via::normal << 200 << QByteArray("<") << 0 << QStringList{exc};
        fila("id número") << Via::normal << 200 << QByteArray(R"([{"id":1,"fecha_mostrar":"2025-03-10"}])") << 0
                          << QStringList{exc};
        fila("prioridad 1.0") << Via::normal << 200 << QByteArray(R"([{"prioridad":1.0,"fecha_mostrar":"2025-03-10"}])")
                              << 0 << QStringList{exc};
        fila("sin servidor") << Via::sinServidor << 200 << dos << 0 << QStringList{exc};
        // With no connection the service logs nothing, returns nothing and, as checked below,
        // sends no request.
        fila("sin conexión") << Via::sinConexion << 200 << dos << 0 << QStringList{};
    }
    // Only the agenda's tasks need their day; a task of an order keeps an unreadable due date as none.
    const QByteArray sinDia = R"([{"id":"T1","fecha_mostrar":"2025-03-10"},{"id":"T2"}])";
    // One agenda task without fecha_mostrar empties the whole month: zero rows, not one.
    QTest::newRow("agenda sin fecha_mostrar vacía el mes")
        << true << Via::normal << 200 << sinDia << 0
        << QStringList{QStringLiteral("Exception fetching agenda tasks: *")};
    QTest::newRow("agenda fecha_mostrar ilegible")
        << true << Via::normal << 200 << QByteArray(R"([{"fecha_mostrar":"10/03/2025"}])") << 0
        << QStringList{QStringLiteral("Exception fetching agenda tasks: *")};
    QTest::newRow("orden sin fecha_mostrar") << false << Via::normal << 200 << sinDia << 2 << QStringList{};
    // For an order task, unreadable due-date text is kept as no date and the row survives, but a
    // number in fecha_vencimiento or fecha_creacion fails the whole list.
    QTest::newRow("orden fecha_vencimiento ilegible")
        << false << Via::normal << 200 << QByteArray(R"([{"fecha_vencimiento":"pronto"}])") << 1 << QStringList{};
    QTest::newRow("orden fecha_vencimiento número")
        << false << Via::normal << 200 << QByteArray(R"([{"fecha_vencimiento":5}])") << 0
        << QStringList{QStringLiteral("Exception fetching tasks: *")};
    QTest::newRow("orden fecha_creacion número")
        << false << Via::normal << 200 << QByteArray(R"([{"fecha_creacion":5}])") << 0
        << QStringList{QStringLiteral("Exception fetching tasks: *")};
    // item must be a number; the text "1" rejects the list.
    QTest::newRow("agenda item texto") << true << Via::normal << 200
                                       << QByteArray(R"([{"item":"1","fecha_mostrar":"2025-03-10"}])") << 0
                                       << QStringList{QStringLiteral("Exception fetching agenda tasks: *")};
}

void TareasServicesTest::listados()
{
    QFETCH(bool, agenda);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(QStringList, lineas);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta =
        agenda ? QStringLiteral("produccion/tareas/agenda/") : QStringLiteral("produccion/tareas/listado/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    ProduccionTareaService s;
    // Month 3 and year 2025 must go out as the body {"mes":3,"anio":2025}.
    const qsizetype n = agenda ? esperar(s.obtenerAgendaTareas(3, 2025)).datos.size()
                               : esperar(s.obtenerTareas(QStringLiteral("P-4"))).datos.size();
    QCOMPARE(n, filas);
    COMPARAR_LINEAS(consola.lineas(), lineas);
    const auto p = e.backend.peticionesA(ruta);
    // A request reaches the backend only on the normal route.
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].metodo, QStringLiteral("POST"));
        QCOMPARE(p[0].cuerpo,
                 agenda ? QByteArray(R"({"mes":3,"anio":2025})") : QByteArray(R"({"produccion_id":"P-4"})"));
        // Every listing must carry the default session's token.
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

void TareasServicesTest::agendaTareaCampos()
{
    // completada "S" must count as completed, and a UTC instant shifts into the local day.
    const auto t = AgendaTareaModel::fromJson(net::parsear(
        QByteArray(R"({"id":"T1","produccion":"P-4 Polo","titulo":"Llamar","nota_adicional":"urgente","prioridad":1,)"
                   R"("completada":"S","fecha_mostrar":"2025-03-11T02:00:00Z","item":3,"fecha_completada":"ayer"})")));
    QCOMPARE(t.id, QStringLiteral("T1"));
    QCOMPARE(t.produccion, QStringLiteral("P-4 Polo"));
    QCOMPARE(t.titulo, QStringLiteral("Llamar"));
    QCOMPARE(t.notaAdicional, std::optional<QString>(QStringLiteral("urgente")));
    QCOMPARE(t.prioridad, 1);
    QVERIFY(t.estaCompletada());
    // 02:00 UTC is the evening before in local time: the agenda files it under 10 March.
    QCOMPARE(t.fechaMostrar, QDateTime(QDate(2025, 3, 10), QTime(21, 0), Qt::LocalTime));

    // Defaults when keys are absent: empty id, no note, prioridad 3, completada "N", and a date
    // alone read as local midnight.
    const auto d = AgendaTareaModel::fromJson(net::parsear(QByteArray(R"({"fecha_mostrar":"2025-03-10"})")));
    QCOMPARE(d.id, QString());
    QCOMPARE(d.notaAdicional, std::nullopt);
    QCOMPARE(d.prioridad, 3);
    QCOMPARE(d.completada, QStringLiteral("N"));
    QCOMPARE(d.fechaMostrar, QDateTime(QDate(2025, 3, 10), QTime(0, 0), Qt::LocalTime));
}

void TareasServicesTest::produccionTareaCampos_data()
{
    QTest::addColumn<QByteArray>("vencimiento"); // JSON value; empty: key absent
    QTest::addColumn<QDateTime>("esperada");     // invalid: none
    // Absent, null, empty and unreadable values all give no due date.
    QTest::newRow("ausente") << QByteArray() << QDateTime();
    QTest::newRow("null") << QByteArray("null") << QDateTime();
    QTest::newRow("ilegible") << QByteArray(R"("el lunes")") << QDateTime();
    QTest::newRow("vacía") << QByteArray(R"("")") << QDateTime();
    QTest::newRow("fecha sola es medianoche local")
        << QByteArray(R"("2026-01-05")") << QDateTime(QDate(2026, 1, 5), QTime(0, 0), Qt::LocalTime);
    // 03:00Z is 22:00 the previous local day; 10:00+01:00 is 09:00Z, which is 04:00 local.
    QTest::newRow("con Z cae en el día local")
        << QByteArray(R"("2026-01-05T03:00:00Z")") << QDateTime(QDate(2026, 1, 4), QTime(22, 0), Qt::LocalTime);
    QTest::newRow("con desfase") << QByteArray(R"("2026-01-05T10:00:00+01:00")")
                                 << QDateTime(QDate(2026, 1, 5), QTime(4, 0), Qt::LocalTime);
}

void TareasServicesTest::produccionTareaCampos()
{
    QFETCH(QByteArray, vencimiento);
    QFETCH(QDateTime, esperada);
    // fecha_creacion holds unreadable text, and the model must still read the other fields.
    QByteArray json = R"({"id":"T9","titulo":"Revisar","prioridad":2,"item":1,"fecha_creacion":"x")";
    // The key is appended only for non-empty values, so the "ausente" row omits it entirely.
    if (!vencimiento.isEmpty())
        json += ",\"fecha_vencimiento\":" + vencimiento;
    json += "}";
    const auto t = ProduccionTareaModel::fromJson(net::parsear(json));
    QCOMPARE(t.id, QStringLiteral("T9"));
    QCOMPARE(t.titulo, QStringLiteral("Revisar"));
    QCOMPARE(t.prioridad, 2);
    QCOMPARE(t.completada, QStringLiteral("N"));
    QVERIFY(!t.estaCompletada());
    QCOMPARE(t.notaAdicional, std::nullopt);
    QCOMPARE(t.fechaVencimiento.has_value(), esperada.isValid());
    if (esperada.isValid())
        QCOMPARE(*t.fechaVencimiento, esperada);
}

void TareasServicesTest::registrarCuerpo_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("nota"); // null QString: none
    QTest::addColumn<int>("prioridad");
    QTest::addColumn<QDate>("vence"); // invalid: none
    QTest::addColumn<QByteArray>("cuerpo");
    // The title goes out untrimmed, and the date is sent as yyyy-MM-dd.
    QTest::newRow("completo") << QStringLiteral("Comprar hilo") << QStringLiteral("rojo") << 1 << QDate(2026, 1, 5)
                              << QByteArray(R"({"produccion_id":"P-4","titulo":"Comprar hilo","nota_adicional":"rojo",)"
                                            R"("prioridad":1,"fecha_vencimiento":"2026-01-05"})");
    // A missing note is sent as an empty string, but a missing date is sent as null.
    QTest::newRow("sin nota ni fecha") << QStringLiteral(" tal cual ") << QString() << 3 << QDate()
                                       << QByteArray(
                                              R"({"produccion_id":"P-4","titulo":" tal cual ","nota_adicional":"",)"
                                              R"("prioridad":3,"fecha_vencimiento":null})");
}

void TareasServicesTest::registrarCuerpo()
{
    QFETCH(QString, titulo);
    QFETCH(QString, nota);
    QFETCH(int, prioridad);
    QFETCH(QDate, vence);
    QFETCH(QByteArray, cuerpo);
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/tareas/registrar/"), R"({"resultado":1,"mensaje":"ok"})");
    ProduccionTareaService s;
    // A null QString and an invalid QDate map to nullopt, the service's way of saying "none".
    esperar(s.registrarTarea(QStringLiteral("P-4"), titulo, nota.isNull() ? std::nullopt : std::optional(nota),
                             prioridad, vence.isValid() ? std::optional(vence) : std::nullopt));
    const auto p = e.backend.peticionesA(QStringLiteral("produccion/tareas/registrar/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].cuerpo, cuerpo);
}

void TareasServicesTest::respuestas_data()
{
    QTest::addColumn<bool>("completar");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("esperado");
    const QByteArray ok = R"({"resultado":1,"mensaje":"Tarea registrada","id":"T5"})";
    const QString tal = QString::fromUtf8(ok);
    // Registering accepts 200 and 201, while completing accepts only 200; any other status renders
    // as "fallo: Error del servidor: N".
    QTest::newRow("registrar 200") << false << Via::normal << 200 << ok << tal;
    QTest::newRow("registrar 201") << false << Via::normal << 201 << ok << tal;
    QTest::newRow("registrar 400") << false << Via::normal << 400 << ok
                                   << QStringLiteral("fallo: Error del servidor: 400");
    // Unparseable JSON, a list instead of an object, or an unreachable server all surface as
    // "Error de conexión: " followed by detail.
    QTest::newRow("registrar no JSON") << false << Via::normal << 200 << QByteArray("x")
                                       << QStringLiteral("Error de conexión: *");
    QTest::newRow("registrar lista") << false << Via::normal << 201 << QByteArray("[]")
                                     << QStringLiteral("Error de conexión: *");
    QTest::newRow("registrar sin servidor")
        << false << Via::sinServidor << 200 << ok << QStringLiteral("Error de conexión: *");
    QTest::newRow("registrar sin conexión") << false << Via::sinConexion << 200 << ok << kOfflineJson;
    QTest::newRow("completar 200") << true << Via::normal << 200 << ok << tal;
    QTest::newRow("completar 201") << true << Via::normal << 201 << ok
                                   << QStringLiteral("fallo: Error del servidor: 201");
    QTest::newRow("completar 500") << true << Via::normal << 500 << ok
                                   << QStringLiteral("fallo: Error del servidor: 500");
    QTest::newRow("completar no JSON") << true << Via::normal << 200 << QByteArray("<html>")
                                       << QStringLiteral("Error de conexión: *");
    QTest::newRow("completar sin servidor")
        << true << Via::sinServidor << 200 << ok << QStringLiteral("Error de conexión: *");
    QTest::newRow("completar sin conexión") << true << Via::sinConexion << 200 << ok << kOfflineJson;
}

void TareasServicesTest::respuestas()
{
    QFETCH(bool, completar);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, esperado);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta =
        completar ? QStringLiteral("produccion/tareas/completar/") : QStringLiteral("produccion/tareas/registrar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    ProduccionTareaService s;
    const servicios::Respuesta r =
        completar
            ? esperar(s.completarTarea(QStringLiteral("T5")))
            : esperar(s.registrarTarea(QStringLiteral("P-4"), QStringLiteral("t"), std::nullopt, 2, std::nullopt));
    compararResultado(r, esperado);
    // Unlike the listings, registering and completing never print to the console on any of these
    // paths.
    QVERIFY(consola.lineas().isEmpty());
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    // Completing sends only the task id.
    if (completar && via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"tarea_id":"T5"})"));
}

QTEST_MAIN(TareasServicesTest)
#include "tareas_services_test.moc"
