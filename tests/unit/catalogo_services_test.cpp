/*
 * Drives the catalogue services through scripted backend replies and checks three things for each
 * case: what the call answers, which console lines it logs, and what request reached the backend.
 * Each test builds an Entorno, scripts the reply for one path with responderJson, applies a Via
 * with preparar, runs the call through the helpers below, and then reads the recorded requests
 * back with peticionesA. The listing and register tests are table-driven over kServicios, so one
 * set of rows covers every service. The etapas ordering, the ordering call and the model detail
 * have tables of their own.
 */
#include "casos_servicio.h"

#include "net/json.h"
#include "services/colores_service.h"
#include "services/etapas_service.h"
#include "services/modelos_service.h"
#include "services/tallas_service.h"
#include "services/tipo_prenda_service.h"

#include <QtTest>

namespace {

// Runs the list call of one catalogue service and answers the ids it gave; a failed listing
// answers "fallo" alone.
QStringList listar(const QString& servicio, const QString& estado)
{
    // Ids are collected in call order. The lambda is generic, so it accepts the list result of
    // whichever service the name selects.
    QStringList ids;
    const auto juntar = [&ids](const auto& lista) {
        // The loop below still runs after a failure, so "fallo" is followed by any records the
        // result holds. Because listas expects exactly {"fallo"}, it also checks that a failed
        // result carries no datos.
        if (!lista.exito)
            ids.append(QStringLiteral("fallo"));
        for (const auto& r : lista.datos)
            ids.append(r.id);
    };
    // A name outside these five calls nothing and answers an empty list, which looks the same as a
    // successful empty listing.
    if (servicio == QLatin1String("tipoprendas"))
        juntar(esperar(TipoPrendaService::instance().getTipoPrendas(estado)));
    else if (servicio == QLatin1String("tallas"))
        juntar(esperar(TallasService::instance().getTallas(estado)));
    else if (servicio == QLatin1String("colores"))
        juntar(esperar(ColoresService::instance().getColores(estado)));
    else if (servicio == QLatin1String("modelos"))
        juntar(esperar(ModelosService::instance().getModelos(estado)));
    else if (servicio == QLatin1String("etapas"))
        juntar(esperar(EtapasService::instance().getEtapas(estado)));
    return ids;
}

// Runs one create call with the description "polo m" (the model with fixed other arguments).
servicios::Respuesta registrar(const QString& servicio)
{
    // Every service gets the same lower-case description, so cuerposDeRegistro can show which
    // services change its case.
    const QString d = QStringLiteral("polo m");
    if (servicio == QLatin1String("tipoprendas"))
        return esperar(TipoPrendaService::instance().registrarTipoPrenda(d));
    if (servicio == QLatin1String("tallas"))
        return esperar(TallasService::instance().registrarTalla(d));
    if (servicio == QLatin1String("colores"))
        return esperar(ColoresService::instance().registrarColor(d));
    if (servicio == QLatin1String("etapas"))
        return esperar(EtapasService::instance().registrarEtapa(d));
    // Any name other than the four above reaches registrarModelo, not only "modelos". The values
    // go in as "CL1", "pb-1", the description and "TP2". cuerposDeRegistro expects them in the
    // body in a different key order.
    return esperar(ModelosService::instance().registrarModelo(QStringLiteral("CL1"), QStringLiteral("pb-1"), d,
                                                              QStringLiteral("TP2")));
}

// Each name serves both as the row prefix in the data tables and as the first path segment. listas
// requests name + "/" and registros requests name + "/registrar/".
const QStringList kServicios{QStringLiteral("tipoprendas"), QStringLiteral("tallas"), QStringLiteral("colores"),
                             QStringLiteral("modelos"), QStringLiteral("etapas")};

// Expected log prefix for a failed listing. The etapas wording differs from the other four, and
// any name that matches nothing above also gets it.
QString lineaLista(const QString& s)
{
    if (s == QLatin1String("tipoprendas"))
        return QStringLiteral("Error al obtener tipos de prenda: ");
    if (s == QLatin1String("tallas"))
        return QStringLiteral("Error al obtener tallas: ");
    if (s == QLatin1String("colores"))
        return QStringLiteral("Error al obtener colores: ");
    if (s == QLatin1String("modelos"))
        return QStringLiteral("Error al obtener modelos: ");
    return QStringLiteral("Error obteniendo etapas: ");
}

} // namespace

class CatalogoServicesTest : public QObject {
    Q_OBJECT
private slots:
    void listas_data();
    void listas();
    void registros_data();
    void registros();
    void cuerposDeRegistro_data();
    void cuerposDeRegistro();
    void etapasOrdenadas();
    void ordenarEtapas_data();
    void ordenarEtapas();
    void detalleModelo_data();
    void detalleModelo();
};

// There are nine rows per service, 45 in all. The conLinea column marks the failures that must log
// one line. Failures by status code, and failures under Via::sinConexion, must stay silent.
void CatalogoServicesTest::listas_data()
{
    QTest::addColumn<QString>("servicio");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("conLinea");
    // Two well-formed records. Several rows reuse them, so that only the status or the Via makes
    // those rows fail.
    const QByteArray dos = R"j([{"id":"A","descripcion":"Uno","orden":1},{"id":"B","descripcion":"Dos","orden":2}])j";
    for (const QString& s : kServicios) {
        const QByteArray n = s.toLatin1();
        QTest::addRow("%s 200", n.constData())
            << s << Via::normal << 200 << dos << QStringList{QStringLiteral("A"), QStringLiteral("B")} << false;
        QTest::addRow("%s 200 vacía", n.constData())
            << s << Via::normal << 200 << QByteArray("[]") << QStringList{} << false;
        // Only 200 counts as success. A 201 with a valid body still yields a failure, and it logs
        // nothing.
        QTest::addRow("%s 201 no vale", n.constData()) << s << Via::normal << 201 << dos << QStringList{} << false;
        QTest::addRow("%s 404", n.constData()) << s << Via::normal << 404 << dos << QStringList{} << false;
        QTest::addRow("%s no es JSON", n.constData())
            << s << Via::normal << 200 << QByteArray("<html>") << QStringList{} << true;
        // A single object in place of an array is rejected and logged, even though the object has
        // an id.
        QTest::addRow("%s objeto", n.constData())
            << s << Via::normal << 200 << QByteArray(R"j({"id":"A"})j") << QStringList{} << true;
        // One record whose id is a number rather than a string fails the whole listing. The valid
        // first record is not kept.
        QTest::addRow("%s un id número vacía todo", n.constData())
            << s << Via::normal << 200 << QByteArray(R"j([{"id":"A"},{"id":2}])j") << QStringList{} << true;
        // Via::sinServidor and Via::sinConexion both keep the request from reaching the backend,
        // as listas checks, but only sinServidor logs a line.
        QTest::addRow("%s sin servidor", n.constData()) << s << Via::sinServidor << 200 << dos << QStringList{} << true;
        QTest::addRow("%s sin conexión", n.constData())
            << s << Via::sinConexion << 200 << dos << QStringList{} << false;
    }
}

// Builds the environment, scripts the reply and applies the Via before the call, because the call
// reads both when it runs.
void CatalogoServicesTest::listas()
{
    QFETCH(QString, servicio);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QStringList, ids);
    QFETCH(bool, conLinea);
    Entorno e;
    e.iniciarSesion();
    // The capture is created before the call, so the lines compared below include everything the
    // call logs.
    ConsolaCapturada consola;
    const QString ruta = servicio + QLatin1Char('/');
    // The reply is scripted on the listing path. Under the two non-normal Vias it is never
    // fetched, so the expected result in those rows does not depend on it.
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // A failure tells itself from an empty answer.
    const bool exito = via == Via::normal && status == 200 && !conLinea;
    // The estado "DE" passed here is what the body check at the end expects to see.
    QCOMPARE(listar(servicio, QStringLiteral("DE")), exito ? ids : QStringList{QStringLiteral("fallo")});
    // Rows without conLinea expect no console line at all, including the 201 and 404 failures.
    COMPARAR_LINEAS(consola.lineas(), conLinea ? QStringList{lineaLista(servicio) + QLatin1Char('*')} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    // Exactly one request is expected under Via::normal and none under the other two, so no call
    // retries.
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        // A listing is a POST that carries the estado as a JSON object, with a JSON content type
        // and the session token.
        QCOMPARE(p[0].metodo, QStringLiteral("POST"));
        QCOMPARE(p[0].cuerpo, QByteArray(R"j({"estado":"DE"})j"));
        QCOMPARE(p[0].cabecera("Content-Type"), QByteArray("application/json"));
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

// There are thirteen rows per service. The resultado column is the text enTexto gives for the
// answer: the raw body in the success rows, and "fallo: " followed by a message in the failure
// rows.
void CatalogoServicesTest::registros_data()
{
    QTest::addColumn<QString>("servicio");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("resultado");
    QTest::addColumn<QString>("linea");
    struct Textos {
        const char* servicio;
        const char* desconocido;
        const char* linea;
    };
    // For each service: the message used when resultado is 0 and there is no usable mensaje, and
    // the prefix of the line logged when the reply cannot be read.
    const Textos textos[] = {
        {"tipoprendas", "Error desconocido al registrar", "Error al registrar: "},
        {"tallas", "Error desconocido al registrar talla", "Error al registrar talla: "},
        {"colores", "Error desconocido al registrar color", "Error al registrar color: "},
        {"modelos", "Error desconocido al registrar modelo", "Error al registrar modelo: "},
        {"etapas", "Error desconocido al registrar etapa", "Error al registrar etapa: "},
    };
    // Under Via::sinConexion the answer is "fallo: " followed by kOffline, and nothing is logged.
    const QString off = QStringLiteral("fallo: %1").arg(kOffline);
    for (const auto& t : textos) {
        const QString s = QString::fromLatin1(t.servicio);
        const bool modelo = s == QLatin1String("modelos");
        // Adds one row named "<service> <case>" for the current service, so every service gets the
        // same cases.
        const auto fila = [&](const char* caso, Via via, int status, const QByteArray& cuerpo,
                              const QByteArray& resultado, const QString& linea) {
            QTest::addRow("%s %s", t.servicio, caso) << s << via << status << cuerpo << resultado << linea;
        };
        const QByteArray ok = R"j({"resultado":1,"mensaje":"Registrado","id":"N1"})j";
        fila("201 tal cual", Via::normal, 201, ok, ok, {});
        fila("200 sin resultado tal cual", Via::normal, 200, "{}", "{}", {});
        // Only a numeric resultado of 0 makes a 200 fail. The failure text then comes from
        // mensaje.
        fila("200 resultado 0 con mensaje", Via::normal, 200, R"j({"resultado":0,"mensaje":"Ya existe"})j",
             "fallo: Ya existe", {});
        fila("200 resultado 0 sin mensaje", Via::normal, 200, R"j({"resultado":0})j",
             QByteArray("fallo: ") + t.desconocido, {});
        // A null mensaje counts as missing and gets the fallback for that service.
        fila("200 resultado 0 mensaje nulo", Via::normal, 200, R"j({"resultado":0,"mensaje":null})j",
             QByteArray("fallo: ") + t.desconocido, {});
        // A mensaje that is not a string is kept as its compact JSON text, here ["a"], instead of
        // being replaced by the fallback.
        fila("200 mensaje no texto se conserva", Via::normal, 200, R"j({"resultado":0,"mensaje":["a"]})j",
             R"j(fallo: ["a"])j", {});
        // A resultado of "0" written as a string is not the number 0, so the body passes through
        // as a success.
        fila("200 resultado texto 0 no es fallo", Via::normal, 200, R"j({"resultado":"0"})j", R"j({"resultado":"0"})j",
             {});
        // For status 400 only the modelos service shows the server's mensaje. The other four
        // answer the generic "Error servidor (400)".
        fila("400 con mensaje", Via::normal, 400, R"j({"mensaje":"Código repetido"})j",
             modelo ? QByteArray("fallo: Código repetido") : QByteArray("fallo: Error servidor (400)"), {});
        fila("500 no JSON", Via::normal, 500, "<html>", "fallo: Error servidor (500)", {});
        // A 200 whose body is an array, or not JSON at all, is handled like an unreachable server:
        // the answer is "Error de conexión" and one line is logged.
        fila("200 lista", Via::normal, 200, "[1]", "fallo: Error de conexión",
             QString::fromLatin1(t.linea) + QLatin1Char('*'));
        fila("200 no JSON", Via::normal, 200, "ok", "fallo: Error de conexión",
             QString::fromLatin1(t.linea) + QLatin1Char('*'));
        fila("sin servidor", Via::sinServidor, 200, ok, "fallo: Error de conexión",
             QString::fromLatin1(t.linea) + QLatin1Char('*'));
        fila("sin conexión", Via::sinConexion, 200, ok, off.toUtf8(), {});
    }
}

// Unlike listas, this test starts no session. It checks only the answer, the log and the request
// count.
void CatalogoServicesTest::registros()
{
    QFETCH(QString, servicio);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, resultado);
    QFETCH(QString, linea);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = servicio + QStringLiteral("/registrar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // registrar sends the description "polo m" to the register path of the chosen service.
    QCOMPARE(enTexto(registrar(servicio)), resultado);
    COMPARAR_LINEAS(consola.lineas(), linea.isEmpty() ? QStringList{} : QStringList{linea});
    QCOMPARE(e.backend.peticionesA(ruta).size(), via == Via::normal ? 1 : 0);
}

// Each row gives what a register call sends for the description "polo m". tallas upper-cases it to
// "POLO M" and the other services keep it as it is. modelos upper-cases only the codigo, turning
// "pb-1" into "PB-1".
void CatalogoServicesTest::cuerposDeRegistro_data()
{
    QTest::addColumn<QString>("servicio");
    QTest::addColumn<QByteArray>("enviado");
    QTest::newRow("tipo de prenda tal cual")
        << QStringLiteral("tipoprendas") << QByteArray(R"j({"descripcion":"polo m"})j");
    QTest::newRow("talla en mayúsculas") << QStringLiteral("tallas") << QByteArray(R"j({"descripcion":"POLO M"})j");
    QTest::newRow("color tal cual") << QStringLiteral("colores") << QByteArray(R"j({"descripcion":"polo m"})j");
    QTest::newRow("etapa tal cual") << QStringLiteral("etapas") << QByteArray(R"j({"descripcion":"polo m"})j");
    // The body must hold tipo_prenda_id, cliente_id, codigo and descripcion in exactly this order
    // and byte for byte, even though registrar passes the values as "CL1", "pb-1", the description
    // and "TP2".
    QTest::newRow("modelo: cuatro claves en orden, código en mayúsculas")
        << QStringLiteral("modelos")
        << QByteArray(R"j({"tipo_prenda_id":"TP2","cliente_id":"CL1","codigo":"PB-1","descripcion":"polo m"})j");
}

// No reply is scripted and the answer is ignored. Only the single request, its body and its token
// are checked.
void CatalogoServicesTest::cuerposDeRegistro()
{
    QFETCH(QString, servicio);
    QFETCH(QByteArray, enviado);
    Entorno e;
    e.iniciarSesion();
    registrar(servicio);
    const auto p = e.backend.peticionesA(servicio + QStringLiteral("/registrar/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].cuerpo, enviado);
    QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
}

// Six stages with orden 3, absent, 1, 1000, null and 2 must come back as a, b, c, then the two
// without a usable orden, then lejos.
void CatalogoServicesTest::etapasOrdenadas()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("etapas/"),
                            R"j([{"id":"c","orden":3},{"id":"sin"},{"id":"a","orden":1},{"id":"lejos","orden":1000},)j"
                            R"j({"id":"nula","orden":null},{"id":"b","orden":2}])j");
    const QStringList ids = listar(QStringLiteral("etapas"), QStringLiteral("AC"));
    QCOMPARE(ids.mid(0, 3), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Without a position a stage counts as 999: after 3, before 1000.
    QCOMPARE(QSet<QString>(ids.begin() + 3, ids.begin() + 5),
             QSet<QString>({QStringLiteral("sin"), QStringLiteral("nula")}));
    QCOMPARE(ids.at(5), QStringLiteral("lejos"));
}

// Unlike the register calls, ordering succeeds on any 200 JSON object. An array or a non-JSON body
// fails and logs a line, while 201 and 500 fail silently.
void CatalogoServicesTest::ordenarEtapas_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("resultado");
    QTest::addColumn<bool>("conLinea");
    // {"resultado":0} still answers true here, because the ordering call does not look at
    // resultado.
    QTest::newRow("200 objeto") << Via::normal << 200 << QByteArray(R"j({"resultado":0})j") << true << false;
    QTest::newRow("200 lista") << Via::normal << 200 << QByteArray("[]") << false << true;
    QTest::newRow("200 no JSON") << Via::normal << 200 << QByteArray("ok") << false << true;
    QTest::newRow("201") << Via::normal << 201 << QByteArray("{}") << false << false;
    QTest::newRow("500") << Via::normal << 500 << QByteArray("{}") << false << false;
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QByteArray("{}") << false << true;
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QByteArray("{}") << false << false;
}

void CatalogoServicesTest::ordenarEtapas()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, resultado);
    QFETCH(bool, conLinea);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("etapas/ordenar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // Positions follow the list, whatever orden the stages carried.
    QList<Etapa> etapas{{QStringLiteral("E3"), QStringLiteral("Corte"), 7, QStringLiteral("C")},
                        {QStringLiteral("E1"), QStringLiteral("Costura"), std::nullopt, QStringLiteral("N")},
                        {QStringLiteral("E2"), QStringLiteral("Despacho"), 1, QStringLiteral("D")}};
    QCOMPARE(esperar(EtapasService::instance().ordenarEtapas(etapas)).exito, resultado);
    COMPARAR_LINEAS(consola.lineas(),
                    conLinea ? QStringList{QStringLiteral("Error al ordenar etapas: *")} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    // Each stage's orden is its 1-based place in the list. E3, which carried 7, becomes 1. E1,
    // which had no orden, becomes 2. E2, which carried 1, becomes 3. Only id and orden are sent.
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo,
                 QByteArray(R"j({"json_data":[{"id":"E3","orden":1},{"id":"E1","orden":2},{"id":"E2","orden":3}]})j"));
}

// A 200 object without cliente still succeeds, with cliente set to "No asignado". A field of the
// wrong type elsewhere, here a numeric fecha_registro, fails the whole read and logs a line.
void CatalogoServicesTest::detalleModelo_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("cliente"); // empty: no record
    QTest::addColumn<bool>("conLinea");
    QTest::newRow("200") << Via::normal << 200 << QByteArray(R"j({"cliente":"Textil Sur"})j")
                         << QStringLiteral("Textil Sur") << false;
    QTest::newRow("200 sin cliente") << Via::normal << 200 << QByteArray("{}") << QStringLiteral("No asignado")
                                     << false;
    // A 404 fails without a log line, like the other non-200 statuses in this file.
    QTest::newRow("404") << Via::normal << 404 << QByteArray("{}") << QString() << false;
    QTest::newRow("lista") << Via::normal << 200 << QByteArray("[{}]") << QString() << true;
    QTest::newRow("fecha número") << Via::normal << 200 << QByteArray(R"j({"fecha_registro":5})j") << QString() << true;
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QByteArray("{}") << QString() << true;
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QByteArray("{}") << QString() << false;
}

void CatalogoServicesTest::detalleModelo()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, cliente);
    QFETCH(bool, conLinea);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("modelos/detalle/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // The id "M 1", space included, is sent unchanged as modelo_id.
    const auto d = esperar(ModelosService::instance().getDetalleModelo(QStringLiteral("M 1")));
    // Success is read from the cliente column: every row with an empty cliente expects failure.
    QCOMPARE(d.exito, !cliente.isEmpty());
    if (d.exito)
        QCOMPARE(d.datos.cliente, cliente);
    COMPARAR_LINEAS(consola.lineas(),
                    conLinea ? QStringList{QStringLiteral("Error obteniendo detalle modelo: *")} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"j({"modelo_id":"M 1"})j"));
}

// Builds a main that runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(CatalogoServicesTest)
#include "catalogo_services_test.moc"
