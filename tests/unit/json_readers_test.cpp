/*
 * Tests the JSON readers of the app's records and the date helpers in net. A table of reader
 * lambdas keyed by record name lets data-driven rows check which JSON shapes each fromJson accepts
 * and which it rejects with net::JsonError. Date expectations rely on the process time zone and
 * default locale that initTestCase sets, so that slot must run before any other. The remaining
 * slots check the defaults for absent or null keys, which JSON key fills which field, and the
 * fallback order for a user's role.
 */
#include "entorno.h"

#include "models/avanzar_etapa_model.h"
#include "models/cliente_detalle_model.h"
#include "models/cliente_lista_model.h"
#include "models/color_model.h"
#include "models/corte_detalle_model.h"
#include "models/costurero_detalle_model.h"
#include "models/costurero_lista_model.h"
#include "models/despacho_cantidad_model.h"
#include "models/despacho_detalle_model.h"
#include "models/etapa_lista_model.h"
#include "models/modelo_detalle_model.h"
#include "models/modelo_model.h"
#include "models/pedido_detalle_model.h"
#include "models/produccion_detalle_model.h"
#include "models/produccion_lista_model.h"
#include "models/produccion_progreso_model.h"
#include "models/produccion_resumen_model.h"
#include "models/rol_model.h"
#include "models/talla_model.h"
#include "models/tipo_documento_model.h"
#include "models/tipo_prenda_model.h"
#include "models/usuario_gestion_model.h"
#include "net/fechas.h"
#include "net/json.h"

#include <QtTest>
#include <ctime>
#include <functional>

namespace {

// Builds the named record from a JSON text; true when it could be read.
bool leer(const QString& registro, const QByteArray& json)
{
    // Built once, on the first call. Each lambda throws away the record it builds, because only
    // whether fromJson throws matters here. Every record name used in the lecturaEstricta rows
    // must be a key in this table.
    static const QHash<QString, std::function<void(const Json&)>> lectores = {
        {QStringLiteral("TipoPrenda"), [](const Json& j) { TipoPrenda::fromJson(j); }},
        {QStringLiteral("Talla"), [](const Json& j) { Talla::fromJson(j); }},
        {QStringLiteral("ColorPrenda"), [](const Json& j) { ColorPrenda::fromJson(j); }},
        {QStringLiteral("Modelo"), [](const Json& j) { Modelo::fromJson(j); }},
        {QStringLiteral("Etapa"), [](const Json& j) { Etapa::fromJson(j); }},
        {QStringLiteral("ModeloDetalle"), [](const Json& j) { ModeloDetalle::fromJson(j); }},
        {QStringLiteral("ClienteLista"), [](const Json& j) { ClienteLista::fromJson(j); }},
        {QStringLiteral("CostureroLista"), [](const Json& j) { CostureroLista::fromJson(j); }},
        {QStringLiteral("ClienteDetalle"), [](const Json& j) { ClienteDetalle::fromJson(j); }},
        {QStringLiteral("CostureroDetalle"), [](const Json& j) { CostureroDetalle::fromJson(j); }},
        {QStringLiteral("TipoDocumento"), [](const Json& j) { TipoDocumento::fromJson(j); }},
        {QStringLiteral("Rol"), [](const Json& j) { Rol::fromJson(j); }},
        {QStringLiteral("UsuarioGestion"), [](const Json& j) { UsuarioGestion::fromJson(j); }},
        {QStringLiteral("ProduccionLista"), [](const Json& j) { ProduccionLista::fromJson(j); }},
        {QStringLiteral("ProduccionDetalleModel"), [](const Json& j) { ProduccionDetalleModel::fromJson(j); }},
        {QStringLiteral("ProduccionResumen"), [](const Json& j) { ProduccionResumen::fromJson(j); }},
        {QStringLiteral("ProduccionProgresoDetalle"), [](const Json& j) { ProduccionProgresoDetalle::fromJson(j); }},
        {QStringLiteral("AvanzarEtapaResponse"), [](const Json& j) { AvanzarEtapaResponse::fromJson(j); }},
        {QStringLiteral("PedidoDetalle"), [](const Json& j) { PedidoDetalle::fromJson(j); }},
        {QStringLiteral("CorteDetalle"), [](const Json& j) { CorteDetalle::fromJson(j); }},
        {QStringLiteral("DespachoDetalle"), [](const Json& j) { DespachoDetalle::fromJson(j); }},
        {QStringLiteral("DespachoCantidadModel"), [](const Json& j) { DespachoCantidadModel::fromJson(j); }},
    };
    // Parsing sits outside the try, so only an error raised by the reader itself is turned into
    // false.
    const Json j = net::parsear(json);
    try {
        // The lookup by name picks the reader, and a net::JsonError thrown from it means the text
        // is unreadable for that record.
        lectores.value(registro)(j);
        return true;
    } catch (const net::JsonError&) {
        return false;
    }
}

// Used in the expected column to mean the reader must throw. It can never equal a real date
// string, which always starts with digits.
const QString kFalla = QStringLiteral("<falla>");

} // namespace

// QtTest runs each slot once per row that its _data companion adds, after initTestCase.
class JsonReadersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lecturaEstricta_data();
    void lecturaEstricta();
    void fechaLocal_data();
    void fechaLocal();
    void fechaLocalEstrictaDeUsuarios_data();
    void fechaLocalEstrictaDeUsuarios();
    void fechaRegistro_data();
    void fechaRegistro();
    void fechaLarga();
    void valoresPorDefecto();
    void camposLeidos();
    void rolDeUsuario_data();
    void rolDeUsuario();
};

void JsonReadersTest::initTestCase()
{
    // Local time five hours behind UTC, no daylight saving; the app's own default locale.
    qputenv("TZ", "America/Lima");
    // The C library only rereads TZ when tzset is called, so without this call the local-time
    // conversions in this process could keep the previous zone.
    tzset();
    // The AM/PM and month-name expectations below assume this default. fechaLarga changes it for a
    // moment and sets it back.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void JsonReadersTest::lecturaEstricta_data()
{
    // Each row must stream its values in the same order as these columns.
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("legible");
    // Appends one row. Record names are plain ASCII, so Latin-1 reads them unchanged.
    const auto fila = [](const char* nombre, const char* registro, const char* json, bool legible) {
        QTest::newRow(nombre) << QString::fromLatin1(registro) << QByteArray(json) << legible;
    };
    // An empty object is readable, with every field taking its default.
    fila("vacío", "Talla", "{}", true);
    fila("claves ajenas ignoradas", "ColorPrenda", R"({"id":"C1","rgb":[1,2],"x":{}})", true);
    fila("no es objeto", "Talla", "[]", false);
    fila("texto no objeto", "Rol", R"("Rol")", false);
    fila("id número", "ColorPrenda", R"({"id":5})", false);
    fila("descripcion booleana", "TipoPrenda", R"({"descripcion":true})", false);
    fila("descripcion objeto", "TipoDocumento", R"({"descripcion":{}})", false);
    fila("codigo lista", "Modelo", R"({"codigo":[]})", false);
    // Integer fields accept only a literal with no fraction or exponent. 5 passes, while 5.0 and
    // 5e0 fail even though they have the same value, and null counts as absent.
    fila("orden entero", "Etapa", R"({"orden":5})", true);
    fila("orden nulo", "Etapa", R"({"orden":null})", true);
    fila("orden 5.0", "Etapa", R"({"orden":5.0})", false);
    fila("orden con exponente", "Etapa", R"({"orden":5e0})", false);
    fila("orden texto", "Etapa", R"({"orden":"5"})", false);
    fila("contador 2.0", "ProduccionResumen", R"({"merma":2.0})", false);
    fila("contador texto", "ProduccionResumen", R"({"total_corte":"3"})", false);
    // Negative counters are accepted. 18446744073709551615 (2^64−1) is out of range and fails,
    // while 9223372036854775807 (2^63−1) fits a signed 64-bit field.
    fila("contador negativo", "ProduccionResumen", R"({"merma":-2})", true);
    fila("contador mayor que 64 bits", "ProduccionResumen", R"({"merma":18446744073709551615})", false);
    fila("cantidad 64 bits", "PedidoDetalle", R"({"cantidad":9223372036854775807})", true);
    fila("item texto", "PedidoDetalle", R"({"item":"1","cantidad":4})", false);
    fila("item decimal", "CorteDetalle", R"({"item":1.5})", false);
    fila("cantidad 4.0", "DespachoDetalle", R"({"cantidad":4.0})", false);
    fila("cantidad de despacho texto", "DespachoCantidadModel", R"({"cantidad":"4"})", false);
    // DespachoCantidadModel does not read "item", so a text value there cannot make it fail.
    fila("item ausente en cantidades", "DespachoCantidadModel", R"({"color_id":"C1","item":"no se lee"})", true);
    fila("num_doc número", "ClienteLista", R"({"num_doc":12345678})", false);
    fila("id de costurero número", "CostureroLista", R"({"id":3})", false);
    fila("telefono opcional número", "CostureroDetalle", R"({"telefono":999})", false);
    fila("direccion de cliente número", "ClienteDetalle", R"({"direccion":1})", false);
    fila("fecha_registro número", "ModeloDetalle", R"({"fecha_registro":20250307})", false);
    // Unlike fecha_inicio in ProduccionLista, an unreadable fecha_registro is stored as text
    // rather than rejected. It must still be a string.
    fila("fecha_registro ilegible se guarda", "ModeloDetalle", R"({"fecha_registro":"ayer"})", true);
    fila("correo de usuario número", "UsuarioGestion", R"({"correo":1})", false);
    fila("rol_descripcion número", "UsuarioGestion", R"({"rol_descripcion":1})", false);
    fila("fecha_inicio número", "ProduccionLista", R"({"fecha_inicio":1})", false);
    fila("fecha_inicio ilegible", "ProduccionLista", R"({"fecha_inicio":"07/03/2025"})", false);
    // ProduccionDetalleModel keeps fecha_inicio exactly as sent, so a non-ISO text is readable
    // here.
    fila("fecha del detalle tal cual", "ProduccionDetalleModel", R"({"fecha_inicio":"07/03/2025"})", true);
    fila("estado de detalle número", "ProduccionDetalleModel", R"({"estado":1})", false);
    fila("observacion número", "ProduccionProgresoDetalle", R"({"observacion":1})", false);
    fila("verifica booleano", "ProduccionProgresoDetalle", R"({"verifica":false})", false);
    fila("fecha_finaliza ilegible", "ProduccionProgresoDetalle", R"({"fecha_finaliza":"mañana"})", false);
    // A number in "falta" is rejected. An absent value gives "error", as valoresPorDefecto shows.
    fila("falta número", "AvanzarEtapaResponse", R"({"falta":0})", false);
}

void JsonReadersTest::lecturaEstricta()
{
    QFETCH(QString, registro);
    QFETCH(QByteArray, json);
    QFETCH(bool, legible);
    QCOMPARE(leer(registro, json), legible);
}

void JsonReadersTest::fechaLocal_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("esperado");
    const auto fila = [](const char* nombre, const char* valor, const char* esperado) {
        // A null valor leaves the key out, giving {}. Any other valor is spliced in raw as the
        // JSON value, so it can be a number, a boolean or null.
        const QByteArray json = valor ? QByteArray(R"({"fecha_inicio":)") + valor + '}' : QByteArray("{}");
        QTest::newRow(nombre) << json << QString::fromUtf8(esperado);
    };
    fila("ausente", nullptr, "");
    fila("nula", "null", "");
    fila("vacía", R"("")", "");
    // A date with no time reads as local midnight. A text with no zone is taken as local time, and
    // a space can stand in for the T.
    fila("fecha sola es medianoche", R"("2025-03-07")", "2025-03-07 00:00:00.000");
    fila("sin zona es local", R"("2025-03-07T09:05:00")", "2025-03-07 09:05:00.000");
    fila("con espacio", R"("2025-03-07 09:05:00")", "2025-03-07 09:05:00.000");
    // Zoned times are shifted to UTC−5. For example, 14:05Z becomes 09:05, and 02:00Z on 1 March
    // becomes 21:00 on 28 February.
    fila("Z pasa a local", R"("2025-03-07T14:05:00Z")", "2025-03-07 09:05:00.000");
    fila("Z cruza el día", R"("2025-03-01T02:00:00Z")", "2025-02-28 21:00:00.000");
    // 09:05+02:00 is 07:05 UTC, which is 02:05 local. 09:05−08:00 is 17:05 UTC, which is 12:05
    // local.
    fila("desfase pasa a local", R"("2025-03-07T09:05:00+02:00")", "2025-03-07 02:05:00.000");
    fila("desfase negativo", R"("2025-03-07T09:05:00-08:00")", "2025-03-07 12:05:00.000");
    // Milliseconds are always written with three digits. Three more are added only when they are
    // not zero: .123456 stays as it is, .120000 becomes .120, and .5 is padded to .500.
    fila("microsegundos se guardan", R"("2025-03-07T09:05:00.123456")", "2025-03-07 09:05:00.123456");
    fila("microsegundos con Z", R"("2025-03-07T14:05:00.000001Z")", "2025-03-07 09:05:00.000001");
    fila("microsegundos cero no se escriben", R"("2025-03-07T09:05:00.120000")", "2025-03-07 09:05:00.120");
    fila("décima", R"("2025-03-07T09:05:00.5")", "2025-03-07 09:05:00.500");
    fila("sin segundos", R"("2025-03-07T09:05")", "2025-03-07 09:05:00.000");
    fila("año con ceros", R"("0999-01-02T03:04:05")", "0999-01-02 03:04:05.000");
    // Only ISO dates are accepted. Impossible calendar values, such as 30 February or hour 25,
    // throw, as do non-string values.
    fila("formato local no es ISO", R"("07/03/2025")", "<falla>");
    fila("día inexistente", R"("2025-02-30")", "<falla>");
    fila("hora 25", R"("2025-03-07T25:00:00")", "<falla>");
    fila("texto cualquiera", R"("ayer")", "<falla>");
    fila("número", "20250307", "<falla>");
    fila("booleano", "true", "<falla>");
}

void JsonReadersTest::fechaLocal()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, esperado);
    try {
        // Either the read succeeds and must match, or it throws and the row must expect kFalla. A
        // mismatch in either direction fails the row.
        const auto p = ProduccionLista::fromJson(net::parsear(json));
        QCOMPARE(p.fechaInicio, esperado);
    } catch (const net::JsonError&) {
        QCOMPARE(kFalla, esperado);
    }
    // The stored text parses back to the same local time.
    if (!esperado.isEmpty() && esperado != kFalla) {
        const auto vuelta = net::leerFechaLocal(esperado);
        QVERIFY(vuelta.has_value());
        // The format has no fraction of a second, so only the first 19 characters (date and time
        // to the second) are compared.
        QCOMPARE(vuelta->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), esperado.left(19));
    }
}

void JsonReadersTest::fechaLocalEstrictaDeUsuarios_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("ultimoLogin");
    QTest::newRow("ausente") << QByteArray("{}") << QString();
    QTest::newRow("nula") << QByteArray(R"({"ultimo_login":null})") << QString();
    // UsuarioGestion is stricter than ProduccionLista: an empty string throws here, while absent
    // or null gives no value.
    QTest::newRow("vacía falla") << QByteArray(R"({"ultimo_login":""})") << kFalla;
    QTest::newRow("ilegible falla") << QByteArray(R"({"ultimo_login":"hoy"})") << kFalla;
    QTest::newRow("Z") << QByteArray(R"({"ultimo_login":"2025-03-07T14:05:00.250Z"})")
                       << QStringLiteral("2025-03-07 09:05:00.250");
    // The expected value is kFalla while ultimo_login is absent, so this row passes only if the
    // empty fecha_registro makes the whole read throw.
    QTest::newRow("fecha_registro vacía falla") << QByteArray(R"({"fecha_registro":""})") << kFalla;
}

void JsonReadersTest::fechaLocalEstrictaDeUsuarios()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, ultimoLogin);
    try {
        const auto u = UsuarioGestion::fromJson(net::parsear(json));
        // An absent value is compared as empty text, and the next check ensures that an empty
        // expectation means no value at all, not a stored empty string.
        QCOMPARE(u.ultimoLogin.value_or(QString()), ultimoLogin);
        QCOMPARE(u.ultimoLogin.has_value(), !ultimoLogin.isEmpty());
    } catch (const net::JsonError&) {
        QCOMPARE(kFalla, ultimoLogin);
    }
}

void JsonReadersTest::fechaRegistro_data()
{
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<QString>("esperado");
    // Times are shown as dd/MM/yyyy with a 12-hour clock and no leading zero on the hour. 21:05
    // gives 9:05 PM, 00:30 gives 12:30 AM, and 12:00 gives 12:00 PM.
    QTest::newRow("noche") << QByteArray(R"("2025-03-07T21:05:00")") << QStringLiteral("07/03/2025 9:05 PM");
    QTest::newRow("mañana") << QByteArray(R"("2025-03-07T09:05:00")") << QStringLiteral("07/03/2025 9:05 AM");
    QTest::newRow("medianoche y media") << QByteArray(R"("2025-03-07T00:30:00")")
                                        << QStringLiteral("07/03/2025 12:30 AM");
    QTest::newRow("mediodía") << QByteArray(R"("2025-03-07T12:00:00")") << QStringLiteral("07/03/2025 12:00 PM");
    // 02:05Z on 8 March is 21:05 on 7 March in UTC−5, so the shown day moves back one.
    QTest::newRow("Z en hora local") << QByteArray(R"("2025-03-08T02:05:00Z")") << QStringLiteral("07/03/2025 9:05 PM");
    QTest::newRow("fecha sola") << QByteArray(R"("2025-12-25")") << QStringLiteral("25/12/2025 12:00 AM");
    // Empty and null both give empty text, while an unreadable string is passed through unchanged.
    QTest::newRow("vacía") << QByteArray(R"("")") << QString();
    QTest::newRow("nula") << QByteArray("null") << QString();
    QTest::newRow("ilegible tal cual") << QByteArray(R"("7 de marzo")") << QStringLiteral("7 de marzo");
}

void JsonReadersTest::fechaRegistro()
{
    QFETCH(QByteArray, valor);
    QFETCH(QString, esperado);
    // Each row's value is wrapped as the fecha_registro key, and the one parsed object is handed
    // to all three readers.
    const Json j = net::parsear(QByteArray(R"({"fecha_registro":)") + valor + '}');
    // One reading serves the three detail records.
    QCOMPARE(ModeloDetalle::fromJson(j).fechaRegistro, esperado);
    QCOMPARE(ClienteDetalle::fromJson(j).fechaRegistro, esperado);
    QCOMPARE(CostureroDetalle::fromJson(j).fechaRegistro, esperado);
}

void JsonReadersTest::fechaLarga()
{
    // Spanish month names whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The second call passes a date-time at 23:00 local, and only its day is shown.
    QCOMPARE(net::fechaLarga(QDate(2025, 3, 7)), QStringLiteral("07 marzo 2025"));
    QCOMPARE(net::fechaLarga(QDateTime(QDate(2025, 8, 1), QTime(23, 0))), QStringLiteral("01 agosto 2025"));
    // Sets the default back so that the locale assumed by the other slots still holds.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void JsonReadersTest::valoresPorDefecto()
{
    // Absent and null read alike.
    for (const QByteArray& json :
         {QByteArray("{}"),
          QByteArray(R"({"id":null,"descripcion":null,"cliente":null,"estado":null,"etapa_actual":null,)"
                     R"("falta":null,"telefono":null,"orden":null,"merma":null,"cantidad":null,"item":null})")}) {
        // Every check below runs twice, once on the empty object and once on the object with every
        // key set to null, so both must give the same defaults.
        const Json j = net::parsear(json);
        QCOMPARE(ClienteLista::fromJson(j).descripcion, QStringLiteral("Sin Nombre"));
        QCOMPARE(CostureroLista::fromJson(j).descripcion, QStringLiteral("Sin Nombre"));
        QCOMPARE(ModeloDetalle::fromJson(j).cliente, QStringLiteral("No asignado"));
        QCOMPARE(ProduccionLista::fromJson(j).etapaActual, QStringLiteral("Desconocido"));
        QCOMPARE(AvanzarEtapaResponse::fromJson(j).falta, QStringLiteral("error"));
        QCOMPARE(UsuarioGestion::fromJson(j).estado, QStringLiteral("AC"));
        QCOMPARE(ClienteDetalle::fromJson(j).direccion, QString());
        QVERIFY(!CostureroDetalle::fromJson(j).direccion.has_value());
        QVERIFY(!CostureroDetalle::fromJson(j).telefono.has_value());
        QVERIFY(!Etapa::fromJson(j).orden.has_value());
        const auto p = ProduccionProgresoDetalle::fromJson(j);
        QCOMPARE(p.estado, QStringLiteral("PE"));
        QCOMPARE(p.fechaProgramado, QString());
        // fechaFinaliza, observacion, verifica and orden must all be unset.
        QVERIFY(!p.fechaFinaliza && !p.observacion && !p.verifica && !p.orden);
        QCOMPARE(ProduccionResumen::fromJson(j).merma, 0);
        QCOMPARE(PedidoDetalle::fromJson(j).cantidad, 0);
    }
    // An empty text is kept as it is, not replaced by the default.
    const Json vacios = net::parsear(QByteArray(R"({"descripcion":"","cliente":"","telefono":""})"));
    QCOMPARE(ClienteLista::fromJson(vacios).descripcion, QString());
    QCOMPARE(ModeloDetalle::fromJson(vacios).cliente, QString());
    // An empty telefono gives an optional that holds an empty string, which is different from the
    // unset optional an absent key gives.
    QCOMPARE(CostureroDetalle::fromJson(vacios).telefono, std::optional<QString>(QString()));
}

void JsonReadersTest::camposLeidos()
{
    // Keys that differ from the field names land in the right field.
    const auto m = ModeloDetalle::fromJson(net::parsear(
        QByteArray(R"({"tipo_prenda":"Polo","descripcion":"Polo básico","codigo":"PB1","cliente":"Textil Sur",)"
                   R"("usuario_registra":"ana"})")));
    QCOMPARE(m.tipoPrenda, QStringLiteral("Polo"));
    QCOMPARE(m.descripcion, QStringLiteral("Polo básico"));
    QCOMPARE(m.codigo, QStringLiteral("PB1"));
    QCOMPARE(m.cliente, QStringLiteral("Textil Sur"));
    QCOMPARE(m.usuarioRegistra, QStringLiteral("ana"));

    const auto c = ClienteDetalle::fromJson(net::parsear(
        QByteArray(R"({"tipo_documento":"RUC","num_doc":"20123","descripcion":"Textil Sur","telefono":"999",)"
                   R"("correo":"a@b.pe","direccion":"Av. 1","usuario_registra":"ana"})")));
    QCOMPARE(c.tipoDocumento, QStringLiteral("RUC"));
    QCOMPARE(c.numDoc, QStringLiteral("20123"));
    QCOMPARE(c.telefono, QStringLiteral("999"));
    QCOMPARE(c.correo, QStringLiteral("a@b.pe"));
    QCOMPARE(c.direccion, QStringLiteral("Av. 1"));

    const auto l = ProduccionLista::fromJson(net::parsear(QByteArray(
        R"({"id":"P1","modelo":"Polo","cliente":"Textil Sur","mes_produccion":"MARZO","etapa_actual":"Corte"})")));
    QCOMPARE(l.mesProduccion, QStringLiteral("MARZO"));
    QCOMPARE(l.etapaActual, QStringLiteral("Corte"));

    const auto d = ProduccionDetalleModel::fromJson(net::parsear(QByteArray(
        R"({"id":"P1","fecha_inicio":"2025-03-07T14:05:00Z","fecha_entrega":"2025-04-01","estado":"Vigente"})")));
    QCOMPARE(d.fechaInicio, QStringLiteral("2025-03-07T14:05:00Z")); // as sent, not converted
    QCOMPARE(d.fechaEntrega, QStringLiteral("2025-04-01"));
    QCOMPARE(d.estado, QStringLiteral("Vigente"));

    const auto r = ProduccionResumen::fromJson(net::parsear(
        QByteArray(R"({"total_pedido":1,"total_corte":2,"total_despacho":3,"entregado":4,"recibido":5,"merma":6,)"
                   R"("costureros_asignados":7,"total_ext_salida":8,"total_ext_retorno":9})")));
    // The nine counters are compared as one list, in the same order as the keys' values 1 to 9, so
    // a key read into the wrong counter shows up as numbers out of order.
    QCOMPARE(QList<qint64>({r.totalPedido, r.totalCorte, r.totalDespacho, r.entregado, r.recibido, r.merma,
                            r.costurerosAsignados, r.totalExtSalida, r.totalExtRetorno}),
             QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const auto dc = DespachoCantidadModel::fromJson(
        net::parsear(QByteArray(R"({"color_id":"C1","talla_id":"T2","cantidad":4,"color":"Rojo"})")));
    QCOMPARE(dc.colorId, QStringLiteral("C1"));
    QCOMPARE(dc.tallaId, QStringLiteral("T2"));
    QCOMPARE(dc.cantidad, 4);

    const auto u = UsuarioGestion::fromJson(net::parsear(QByteArray(R"({"nombres":"Ana","apellidos":""})")));
    QCOMPARE(u.nombreCompleto(), QStringLiteral("Ana ")); // always one blank between them
}

void JsonReadersTest::rolDeUsuario_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("rol");
    // rol_descripcion wins when it is present. When it is null or absent, the reader falls back to
    // rol, and with neither key the role is empty.
    QTest::newRow("rol_descripcion") << QByteArray(R"({"rol_descripcion":"Administrador","rol":"x"})")
                                     << QStringLiteral("Administrador");
    QTest::newRow("sin rol_descripcion") << QByteArray(R"({"rol":"Operario"})") << QStringLiteral("Operario");
    QTest::newRow("rol_descripcion nula")
        << QByteArray(R"({"rol_descripcion":null,"rol":"Operario"})") << QStringLiteral("Operario");
    QTest::newRow("ninguno") << QByteArray("{}") << QString();
}

void JsonReadersTest::rolDeUsuario()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, rol);
    QCOMPARE(UsuarioGestion::fromJson(net::parsear(json)).rol, rol);
}

// Runs every slot without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(JsonReadersTest)
#include "json_readers_test.moc"
