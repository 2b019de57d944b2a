/*
 * Tests the production movement services and models: the movement list, its detail, annulment and
 * registration, the motivos list, and the sewing and return shortages. It also covers pure rules
 * on letters per movement type, annulability and motivo codes. Service tests are data driven: each
 * row scripts a reply on the Entorno back end, and preparar applies the row's Via before the
 * service is built and awaited through esperar. Each row then checks the decoded result, the
 * console lines captured by ConsolaCapturada, and the request recorded by the back end, which
 * exists only for Via::normal.
 */
#include "casos_servicio.h"

#include "models/motivo.h"
#include "models/movimiento_detalle_item.h"
#include "models/movimiento_resumen.h"
#include "models/tipo_movimiento.h"
#include "net/json.h"
#include "services/motivos_service.h"
#include "services/produccion_faltantes_retorno_service.h"
#include "services/produccion_faltantes_service.h"
#include "services/produccion_movimientos_service.h"

#include <QtTest>
#include <ctime>

namespace {

// A complete summary row. kFila2 carries ing_sal X, a letter the list keeps as given.
const QByteArray kFila1 =
    R"({"id":"M1","costurero":"Rosa","motivo":"Envío a confección","total":120,"ing_sal":"S","estado":"AC"})";
const QByteArray kFila2 = R"({"id":"M2","costurero":"Taller Sur","motivo":"Salida","total":5,"ing_sal":"X",)"
                          R"("estado":"DE"})";

} // namespace

class MovimientosServicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listado_data();
    void listado();
    void listadoLeeCadaCampo();
    void resumenPorDefecto_data();
    void resumenPorDefecto();
    void detalle_data();
    void detalle();
    void detalleLeeFechasYRecorta();
    void anular_data();
    void anular();
    void registrarEnviaElCuerpoTalCual_data();
    void registrarEnviaElCuerpoTalCual();
    void baseCopiadaAlCrear();
    void letrasPorTipo_data();
    void letrasPorTipo();
    void anulable_data();
    void anulable();
    void motivos_data();
    void motivos();
    void codigosDeMotivo_data();
    void codigosDeMotivo();
    void faltantes_data();
    void faltantes();
};

void MovimientosServicesTest::initTestCase()
{
    // Local time five hours behind UTC, whatever the machine says.
    qputenv("TZ", "America/Lima");
    // tzset applies the new TZ to the C library's local-time conversions, on which the detail date
    // checks depend.
    tzset();
}

// A decoding failure of any kind, including a wrong type in any field of any element, empties the
// whole list and logs one line matching err. A non-200 status, 201 included, also yields an empty
// list but logs nothing, and so does a missing network.
void MovimientosServicesTest::listado_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("lineas");
    const QString err = QStringLiteral("Error listar movimientos: *");
    const QByteArray dos = "[" + kFila1 + "," + kFila2 + "]";
    QTest::newRow("200 dos filas") << Via::normal << 200 << dos << 2 << QStringList{};
    QTest::newRow("200 lista vacía") << Via::normal << 200 << QByteArray("[]") << 0 << QStringList{};
    QTest::newRow("201 no vale") << Via::normal << 201 << dos << 0 << QStringList{};
    QTest::newRow("500 sin línea") << Via::normal << 500 << QByteArray("{}") << 0 << QStringList{};
    QTest::newRow("no es JSON") << Via::normal << 200 << QByteArray("<html>") << 0 << QStringList{err};
    QTest::newRow("objeto en vez de lista") << Via::normal << 200 << kFila1 << 0 << QStringList{err};
    QTest::newRow("elemento no objeto") << Via::normal << 200 << QByteArray("[" + kFila1 + ",3]") << 0
                                        << QStringList{err};
    // One bad row after a good one still returns nothing: the good first row is dropped too.
    QTest::newRow("total decimal vacía todo")
        << Via::normal << 200 << QByteArray("[" + kFila1 + R"(,{"id":"M3","total":5.5}])") << 0 << QStringList{err};
    // 5.0 is rejected although its value is whole, so total must be written as a JSON integer.
    QTest::newRow("total 5.0 no es entero")
        << Via::normal << 200 << QByteArray(R"([{"total":5.0}])") << 0 << QStringList{err};
    QTest::newRow("costurero número") << Via::normal << 200 << QByteArray(R"([{"costurero":7}])") << 0
                                      << QStringList{err};
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << dos << 0 << QStringList{err};
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << dos << 0 << QStringList{};
}

void MovimientosServicesTest::listado()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(QStringList, lineas);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/movimientos/listado/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    ProduccionMovimientosService s;
    const auto lista = esperar(s.listarMovimientos(QStringLiteral("P-7"))).datos;
    QCOMPARE(lista.size(), filas);
    COMPARAR_LINEAS(consola.lineas(), lineas);
    const auto p = e.backend.peticionesA(ruta);
    // Without network or server no request is recorded. With one, it is a JSON POST carrying the
    // production id and the session token.
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].metodo, QStringLiteral("POST"));
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P-7"})"));
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
        QCOMPARE(p[0].cabecera("Content-Type"), QByteArray("application/json"));
    }
}

void MovimientosServicesTest::listadoLeeCadaCampo()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/movimientos/listado/"), "[" + kFila1 + "," + kFila2 + "]");
    ProduccionMovimientosService s;
    const auto l = esperar(s.listarMovimientos(QStringLiteral("P-7"))).datos;
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].id, QStringLiteral("M1"));
    QCOMPARE(l[0].costurero, QStringLiteral("Rosa"));
    QCOMPARE(l[0].motivo, QStringLiteral("Envío a confección"));
    QCOMPARE(l[0].total, 120);
    QCOMPARE(l[0].ingSal, QStringLiteral("S"));
    QCOMPARE(l[0].estado, QStringLiteral("AC"));
    QCOMPARE(l[1].id, QStringLiteral("M2")); // the back end's order
    QCOMPARE(l[1].ingSal, QStringLiteral("X"));
}

// Absent keys and explicit nulls must decode the same way.
void MovimientosServicesTest::resumenPorDefecto_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("claves ausentes") << QByteArray("{}");
    QTest::newRow("claves nulas") << QByteArray(
        R"({"id":null,"costurero":null,"motivo":null,"total":null,"ing_sal":null,"estado":null})");
}

// Defaults differ by field: costurero falls back to ---, ingSal to S, total to 0, and the rest to
// empty strings.
void MovimientosServicesTest::resumenPorDefecto()
{
    QFETCH(QByteArray, json);
    const auto m = MovimientoResumen::fromJson(net::parsear(json));
    QCOMPARE(m.id, QString());
    QCOMPARE(m.costurero, QStringLiteral("---"));
    QCOMPARE(m.motivo, QString());
    QCOMPARE(m.total, 0);
    QCOMPARE(m.ingSal, QStringLiteral("S"));
    QCOMPARE(m.estado, QString());
}

// fecha_registro must be a readable date: an unreadable or empty one fails the whole detail. An
// unreadable fecha_edita, by contrast, only leaves that field empty, yet a number in fecha_edita
// still fails.
void MovimientosServicesTest::detalle_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("lineas");
    const QString err = QStringLiteral("Error detalle movimiento: *");
    const QByteArray linea = R"({"id":"M1","item":1,"cantidad":4,"fecha_registro":"2024-03-05T19:07:09Z"})";
    QTest::newRow("200") << Via::normal << 200 << QByteArray("[" + linea + "," + linea + "]") << 2 << QStringList{};
    QTest::newRow("404") << Via::normal << 404 << QByteArray("[]") << 0 << QStringList{};
    QTest::newRow("no es JSON") << Via::normal << 200 << QByteArray("nada") << 0 << QStringList{err};
    QTest::newRow("fecha_registro ilegible vacía el detalle")
        << Via::normal << 200 << QByteArray("[" + linea + R"(,{"fecha_registro":"05/03/2024"}])") << 0
        << QStringList{err};
    QTest::newRow("fecha_registro vacía")
        << Via::normal << 200 << QByteArray(R"([{"fecha_registro":""}])") << 0 << QStringList{err};
    QTest::newRow("item decimal") << Via::normal << 200 << QByteArray(R"([{"item":1.5}])") << 0 << QStringList{err};
    QTest::newRow("id número") << Via::normal << 200 << QByteArray(R"([{"id":3}])") << 0 << QStringList{err};
    QTest::newRow("fecha_edita número") << Via::normal << 200 << QByteArray(R"([{"fecha_edita":3}])") << 0
                                        << QStringList{err};
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QByteArray("[]") << 0 << QStringList{err};
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QByteArray("[" + linea + "]") << 0 << QStringList{};
}

void MovimientosServicesTest::detalle()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(QStringList, lineas);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/movimientos/detalle/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    ProduccionMovimientosService s;
    // The id with a slash and a hyphen must reach the request body unchanged.
    QCOMPARE(esperar(s.obtenerDetalleMovimiento(QStringLiteral("MOV/1-2"))).datos.size(), filas);
    COMPARAR_LINEAS(consola.lineas(), lineas);
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"movimiento_id":"MOV/1-2"})"));
}

void MovimientosServicesTest::detalleLeeFechasYRecorta()
{
    const auto leer = [](const char* json) { return MovimientoDetalleItem::fromJson(net::parsear(QByteArray(json))); };
    const auto a = leer(R"({"modelo":"Polo","costurero":" Rosa ","motivo":"M","total":10,)"
                        R"("fecha_registro":"2024-03-05T19:07:09Z","usuario_registra":"  ana  ","observacion":" x ",)"
                        R"("cantidad":4,"color":"Rojo","talla":"M","usuario_edita":"\tluis\n",)"
                        R"("fecha_edita":"2024-03-06T10:00:00.123456-03:00","estado":"AC","id":"M1","item":2})");
    QCOMPARE(a.modelo, QStringLiteral("Polo"));
    QCOMPARE(a.costurero, QStringLiteral(" Rosa ")); // only the two user names are trimmed
    // 19:07:09 UTC minus five hours gives 14:07:09. A value without a fraction is written with
    // three zero digits.
    QCOMPARE(a.fechaRegistro, QStringLiteral("2024-03-05 14:07:09.000"));
    QCOMPARE(a.usuarioRegistra, QStringLiteral("ana"));
    QCOMPARE(a.observacion, QStringLiteral(" x "));
    QCOMPARE(a.total, 10);
    QCOMPARE(a.cantidad, 4);
    QCOMPARE(a.usuarioEdita, QStringLiteral("luis"));
    // 10:00 at -03:00 is 13:00 UTC and 08:00 local. The six fractional digits are kept as given
    // rather than cut to three.
    QCOMPARE(a.fechaEdita, QStringLiteral("2024-03-06 08:00:00.123456"));
    QCOMPARE(a.estado, QStringLiteral("AC"));

    // A date already in local text form is kept as is. An unreadable fecha_edita becomes empty
    // instead of failing the item.
    const auto b = leer(R"({"fecha_registro":"2024-03-05 14:07:09.120","fecha_edita":"ayer"})");
    QCOMPARE(b.fechaRegistro, QStringLiteral("2024-03-05 14:07:09.120"));
    QCOMPARE(b.fechaEdita, QString()); // unreadable: empty, the line stands
    QCOMPARE(b.costurero, QString());  // unlike the history row's "---"

    // An empty object decodes with empty dates and zero numbers.
    const auto c = leer("{}");
    QCOMPARE(c.fechaRegistro, QString());
    QCOMPARE(c.total, 0);
}

// esperado is compared with enTexto of the response. A success is the back end's JSON unchanged,
// extra keys included; a failure reads fallo: followed by its message.
void MovimientosServicesTest::anular_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QString>("esperado"); // exact JSON text, or a "mensaje" prefix ending in "*"
    const QByteArray ok = R"({"resultado":1,"mensaje":"Movimiento anulado","extra":[1]})";
    QTest::newRow("200 tal cual") << Via::normal << 200 << ok << QString::fromUtf8(ok);
    // A 200 whose resultado is 0 is a failure carrying the back end's mensaje.
    QTest::newRow("200 con resultado 0") << Via::normal << 200 << QByteArray(R"({"mensaje":"No","resultado":0})")
                                         << QStringLiteral("fallo: No");
    // Only 200 counts for annulment, even when the body reports success.
    QTest::newRow("201 aunque diga éxito") << Via::normal << 201 << ok << QStringLiteral("fallo: Error servidor: 201");
    QTest::newRow("500") << Via::normal << 500 << ok << QStringLiteral("fallo: Error servidor: 500");
    // A body that is not a JSON object gets the same Error conexión prefix as an unreachable
    // server.
    QTest::newRow("200 no JSON") << Via::normal << 200 << QByteArray("<html>") << QStringLiteral("Error conexión: *");
    QTest::newRow("200 lista") << Via::normal << 200 << QByteArray("[1]") << QStringLiteral("Error conexión: *");
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << ok << QStringLiteral("Error conexión: *");
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << ok
                                  << QStringLiteral(
                                         "fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
}

void MovimientosServicesTest::anular()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QString, esperado);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/movimiento/anular/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    ProduccionMovimientosService s;
    const servicios::Respuesta r = esperar(s.anularMovimiento(QStringLiteral("M 9")));
    if (esperado.endsWith(QLatin1Char('*'))) {
        QVERIFY(!r.exito);
        QVERIFY2(r.mensajeO().startsWith(esperado.chopped(1)), enTexto(r).constData());
    } else {
        QCOMPARE(QString::fromUtf8(enTexto(r)), esperado);
    }
    // Annulment logs nothing on any row, unlike the list and detail decoders.
    QVERIFY(consola.lineas().isEmpty());
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"movimiento_id":"M 9"})"));
}

// Registration accepts 201 as well as 200, unlike annulment and the list.
void MovimientosServicesTest::registrarEnviaElCuerpoTalCual_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QString>("esperado");
    const QByteArray ok = R"({"resultado":1,"mensaje":"Registrado"})";
    QTest::newRow("200") << Via::normal << 200 << ok << QString::fromUtf8(ok);
    QTest::newRow("201 también vale") << Via::normal << 201 << ok << QString::fromUtf8(ok);
    QTest::newRow("500") << Via::normal << 500 << ok << QStringLiteral("fallo: Error servidor: 500");
    QTest::newRow("200 no objeto") << Via::normal << 200 << QByteArray("\"ok\"") << QStringLiteral("Error conexión: *");
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << ok
                                  << QStringLiteral(
                                         "fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
}

void MovimientosServicesTest::registrarEnviaElCuerpoTalCual()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, respuesta);
    QFETCH(QString, esperado);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/movimientos/registrar/");
    e.backend.responderJson(ruta, respuesta, status);
    preparar(e, via);
    const QByteArray cuerpo =
        R"({"produccion_id":"P1","motivo_id":"0005","costurero_id":"","observacion":"","total":7,)"
        R"("usuario_registra":"44556677","json_detalle":[{"item":1,"cantidad":7,"color_id":"C1","talla_id":"T2"}]})";
    ProduccionMovimientosService s;
    // The parsed body must go out byte for byte. The serializer therefore has to keep key order,
    // empty strings, integer numbers and the nested json_detalle exactly as written.
    const servicios::Respuesta r = esperar(s.registrarMovimiento(net::parsear(cuerpo)));
    if (esperado.endsWith(QLatin1Char('*')))
        QVERIFY(!r.exito && r.mensajeO().startsWith(esperado.chopped(1)));
    else
        QCOMPARE(QString::fromUtf8(enTexto(r)), esperado);
    QVERIFY(consola.lineas().isEmpty());
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, cuerpo);
}

// s and m are created before the base URL is moved. Both must still report the scripted back end's
// base, and the list call must still return its one row.
void MovimientosServicesTest::baseCopiadaAlCrear()
{
    Entorno e;
    e.backend.responderJson(QStringLiteral("produccion/movimientos/listado/"), "[" + kFila1 + "]");
    ProduccionMovimientosService s;
    MotivosService m;
    ApiConfigService::instance().setBaseUrlParaPruebas(QStringLiteral("http://127.0.0.1:1/api/"));
    QCOMPARE(s.baseUrl(), e.backend.baseUrl());
    QCOMPARE(m.baseUrl(), e.backend.baseUrl());
    QCOMPARE(esperar(s.listarMovimientos(QStringLiteral("P"))).datos.size(), 1);
}

// Letters are matched case-sensitively. INTERNO shows I S P M E and hides X R Z and lowercase i s;
// EXTERNO shows only X R. Any other type, even lowercase interno, shows every letter.
void MovimientosServicesTest::letrasPorTipo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("letras");  // shown
    QTest::addColumn<QString>("ocultas"); // hidden
    QTest::newRow("INTERNO") << QStringLiteral("INTERNO") << QStringLiteral("ISPME") << QStringLiteral("XRZis");
    QTest::newRow("EXTERNO") << QStringLiteral("EXTERNO") << QStringLiteral("XR") << QStringLiteral("ISPMEZxr");
    QTest::newRow("otro tipo muestra todo") << QStringLiteral("interno") << QStringLiteral("ISPMEXRZ") << QString();
}

void MovimientosServicesTest::letrasPorTipo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, letras);
    QFETCH(QString, ocultas);
    for (QChar c : letras)
        QVERIFY2(TipoMovimiento::muestraLetra(tipo, QString(c)), qPrintable(QString(c)));
    for (QChar c : ocultas)
        QVERIFY2(!TipoMovimiento::muestraLetra(tipo, QString(c)), qPrintable(QString(c)));
    // An empty letter is shown only under a type that is neither INTERNO nor EXTERNO.
    QCOMPARE(TipoMovimiento::muestraLetra(tipo, QString()),
             tipo != QLatin1String("INTERNO") && tipo != QLatin1String("EXTERNO"));
    // A row without "ing_sal" reads "S" and so belongs to the internal kind.
    const auto sinLetra = MovimientoResumen::fromJson(net::parsear(QByteArray("{}")));
    QCOMPARE(TipoMovimiento::muestraLetra(tipo, sinLetra.ingSal), tipo != QLatin1String("EXTERNO"));
}

// Only estado AC together with a production marked exactly Vigente can be annulled. Any other
// production state, or any change of case, blocks it.
void MovimientosServicesTest::anulable_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("produccion");
    QTest::addColumn<bool>("anulable");
    QTest::newRow("activo, vigente") << QStringLiteral("AC") << QStringLiteral("Vigente") << true;
    QTest::newRow("anulado, vigente") << QStringLiteral("DE") << QStringLiteral("Vigente") << false;
    QTest::newRow("activo, cerrada") << QStringLiteral("AC") << QStringLiteral("CO") << false;
    QTest::newRow("activo, PE de la lista") << QStringLiteral("AC") << QStringLiteral("PE") << false;
    QTest::newRow("mayúsculas exactas") << QStringLiteral("ac") << QStringLiteral("vigente") << false;
}

void MovimientosServicesTest::anulable()
{
    QFETCH(QString, estado);
    QFETCH(QString, produccion);
    QFETCH(bool, anulable);
    QCOMPARE(TipoMovimiento::puedeAnularse(estado, produccion), anulable);
}

// The second element has a null descripcion, which must decode as an empty string. A number there,
// or a non-object element, empties the list.
void MovimientosServicesTest::motivos_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    const QByteArray dos = R"([{"id":"0002","descripcion":"Retorno"},{"id":"0001","descripcion":null}])";
    QTest::newRow("200") << Via::normal << 200 << dos << 2;
    QTest::newRow("200 vacía") << Via::normal << 200 << QByteArray("[]") << 0;
    QTest::newRow("201") << Via::normal << 201 << dos << 0;
    QTest::newRow("500") << Via::normal << 500 << dos << 0;
    QTest::newRow("no JSON") << Via::normal << 200 << QByteArray("x") << 0;
    QTest::newRow("descripcion número") << Via::normal << 200 << QByteArray(R"([{"id":"1","descripcion":2}])") << 0;
    QTest::newRow("elemento lista") << Via::normal << 200 << QByteArray("[[]]") << 0;
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << dos << 0;
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << dos << 0;
}

void MovimientosServicesTest::motivos()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    e.backend.responderJson(QStringLiteral("motivos/"), cuerpo, status);
    preparar(e, via);
    MotivosService s;
    const auto l = esperar(s.getMotivos()).datos;
    QCOMPARE(l.size(), filas);
    if (filas == 2) {
        QCOMPARE(l[0].id, QStringLiteral("0002"));
        QCOMPARE(l[0].descripcion, QStringLiteral("Retorno"));
        QCOMPARE(l[1].descripcion, QString());
    }
    // Motivos log nothing on any failure, unlike the movement list.
    QVERIFY(consola.lineas().isEmpty());
    const auto p = e.backend.peticionesA(QStringLiteral("motivos/"));
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        // The request is a GET with no body that still carries the session token.
        QCOMPARE(p[0].metodo, QStringLiteral("GET"));
        QVERIFY(p[0].cuerpo.isEmpty());
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

// Codes are compared as exact text, so 1 does not match 0001. Codes 0001 to 0007 are offered for
// INTERNO, 0008 and 0009 for EXTERNO, and 0010 for neither. Codes 0005 to 0007 need no responsible
// person, and only 0001 and 0002 have a prefill.
void MovimientosServicesTest::codigosDeMotivo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("interno");
    QTest::addColumn<bool>("externo");
    QTest::addColumn<bool>("sinResponsable");
    QTest::addColumn<int>("prellenado");
    using P = Motivo::Prellenado;
    QTest::newRow("0001") << QStringLiteral("0001") << true << false << false << int(P::FaltantesCostura);
    QTest::newRow("0002") << QStringLiteral("0002") << true << false << false << int(P::FaltantesRetorno);
    QTest::newRow("0003") << QStringLiteral("0003") << true << false << false << int(P::Ninguno);
    QTest::newRow("0004") << QStringLiteral("0004") << true << false << false << int(P::Ninguno);
    QTest::newRow("0005") << QStringLiteral("0005") << true << false << true << int(P::Ninguno);
    QTest::newRow("0006") << QStringLiteral("0006") << true << false << true << int(P::Ninguno);
    QTest::newRow("0007") << QStringLiteral("0007") << true << false << true << int(P::Ninguno);
    QTest::newRow("0008") << QStringLiteral("0008") << false << true << false << int(P::Ninguno);
    QTest::newRow("0009") << QStringLiteral("0009") << false << true << false << int(P::Ninguno);
    QTest::newRow("0010") << QStringLiteral("0010") << false << false << false << int(P::Ninguno);
    QTest::newRow("1 sin ceros") << QStringLiteral("1") << false << false << false << int(P::Ninguno);
}

void MovimientosServicesTest::codigosDeMotivo()
{
    QFETCH(QString, codigo);
    QFETCH(bool, interno);
    QFETCH(bool, externo);
    QFETCH(bool, sinResponsable);
    QFETCH(int, prellenado);
    QCOMPARE(Motivo::ofrecidoPara(codigo, QStringLiteral("INTERNO")), interno);
    QCOMPARE(Motivo::ofrecidoPara(codigo, QStringLiteral("EXTERNO")), externo);
    // A type other than INTERNO or EXTERNO is offered every code.
    QVERIFY(Motivo::ofrecidoPara(codigo, QStringLiteral("OTRO")));
    QCOMPARE(Motivo::sinResponsable(codigo), sinResponsable);
    QCOMPARE(int(Motivo::prellenadoDe(codigo)), prellenado);
}

// One table serves both shortage services. The loop adds each row twice, with the row name
// prefixed by costura or retorno and the retorno flag as the first column.
void MovimientosServicesTest::faltantes_data()
{
    QTest::addColumn<bool>("retorno");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("lineas");
    const QByteArray dos = R"([{"color_id":"C2","talla_id":"T1","cantidad":12},{"talla_id":"T3"}])";
    for (bool retorno : {false, true}) {
        const char* s = retorno ? "retorno" : "costura";
        const QString err = QStringLiteral("Error obteniendo faltantes %1: *").arg(QLatin1String(s));
        // Returns the QTestData so the caller can stream the remaining columns after retorno.
        const auto fila = [&](const char* nombre) -> QTestData& {
            return QTest::addRow("%s %s", s, nombre) << retorno;
        };
        fila("200") << Via::normal << 200 << dos << 2 << QStringList{};
        fila("vacía") << Via::normal << 200 << QByteArray("[]") << 0 << QStringList{};
        fila("201") << Via::normal << 201 << dos << 0 << QStringList{};
        fila("500") << Via::normal << 500 << dos << 0 << QStringList{};
        fila("no JSON") << Via::normal << 200 << QByteArray("{") << 0 << QStringList{err};
        fila("objeto") << Via::normal << 200 << QByteArray("{}") << 0 << QStringList{err};
        // cantidad must be a JSON integer: the string 3, 5.0 and 5e0 all fail even though they
        // denote whole numbers.
        fila("cantidad texto") << Via::normal << 200 << QByteArray(R"([{"cantidad":"3"}])") << 0 << QStringList{err};
        fila("cantidad 5.0") << Via::normal << 200 << QByteArray(R"([{"cantidad":5.0}])") << 0 << QStringList{err};
        fila("cantidad 5e0") << Via::normal << 200 << QByteArray(R"([{"cantidad":5e0}])") << 0 << QStringList{err};
        fila("color_id número") << Via::normal << 200 << QByteArray(R"([{"color_id":1}])") << 0 << QStringList{err};
        fila("sin servidor") << Via::sinServidor << 200 << dos << 0 << QStringList{err};
        fila("sin conexión") << Via::sinConexion << 200 << dos << 0 << QStringList{};
    }
}

void MovimientosServicesTest::faltantes()
{
    QFETCH(bool, retorno);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(int, filas);
    QFETCH(QStringList, lineas);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta =
        retorno ? QStringLiteral("produccion/faltantes-retorno/") : QStringLiteral("produccion/faltantes-costura/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // Both services' rows are reduced to the same tuple, so one set of checks covers either
    // service.
    QList<std::tuple<QString, QString, qint64>> leidas;
    if (retorno) {
        ProduccionFaltantesRetornoService s;
        for (const auto& f : esperar(s.obtenerFaltantesRetorno(QStringLiteral("P-1"))).datos)
            leidas.append({f.colorId, f.tallaId, f.cantidad});
    } else {
        ProduccionFaltantesService s;
        for (const auto& f : esperar(s.obtenerFaltantes(QStringLiteral("P-1"))).datos)
            leidas.append({f.colorId, f.tallaId, f.cantidad});
    }
    QCOMPARE(leidas.size(), filas);
    if (filas == 2) {
        QCOMPARE(leidas[0], std::make_tuple(QStringLiteral("C2"), QStringLiteral("T1"), qint64(12)));
        // The second element lacks color_id and cantidad, which decode to an empty string and 0.
        QCOMPARE(leidas[1], std::make_tuple(QString(), QStringLiteral("T3"), qint64(0)));
    }
    COMPARAR_LINEAS(consola.lineas(), lineas);
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].metodo, QStringLiteral("POST"));
        // The production id travels in a JSON POST body, as it does for the movement list.
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P-1"})"));
    }
}

QTEST_MAIN(MovimientosServicesTest)
#include "movimientos_services_test.moc"
