/*
 * Tests the production document services: reading the lines of a pedido, corte or despacho,
 * reading the dispatchable quantities, and registering pedido, corte and despacho lines. As in the
 * catalogue tests, each case scripts one backend reply, applies a Via, runs the call, and checks
 * the answer, the console lines and the single request. leer flattens read results into text
 * lines. coincide compares register answers and accepts a trailing '*' for messages whose end
 * varies.
 */
#include "casos_servicio.h"

#include "net/json.h"
#include "services/despacho_cantidad_service.h"
#include "services/produccion_corte_service.h"
#include "services/produccion_despacho_service.h"
#include "services/produccion_pedido_service.h"

#include <QtTest>

namespace {

// One line per element: "color|talla|cantidad" (or the ids for the dispatchable quantities).
QStringList leer(const QString& doc, const QString& produccionId)
{
    // leer does not mark failures: a failed read and an empty read both give an empty list. The
    // conLinea column and the request checks are what tell them apart.
    QStringList out;
    const auto juntar = [&out](const auto& lista) {
        // A missing color or talla reads as empty text and a missing cantidad as 0, giving lines
        // such as "||4" or "Rojo|S|0".
        for (const auto& l : lista)
            out.append(l.color + QLatin1Char('|') + l.talla + QLatin1Char('|') + QString::number(l.cantidad));
    };
    if (doc == QLatin1String("pedido"))
        juntar(esperar(ProduccionPedidoService().obtenerDetalle(produccionId)).datos);
    else if (doc == QLatin1String("corte"))
        juntar(esperar(ProduccionCorteService().obtenerDetalle(produccionId)).datos);
    else if (doc == QLatin1String("despacho"))
        juntar(esperar(ProduccionDespachoService().obtenerDetalle(produccionId)).datos);
    else
        for (const auto& l : esperar(ProduccionDespachoCantidadService().obtenerCantidades(produccionId)).datos)
            out.append(l.colorId + QLatin1Char('|') + l.tallaId + QLatin1Char('|') + QString::number(l.cantidad));
    return out;
}

// Detail reads go to produccion/<doc>/detalle/, while the quantities use a path of their own.
QString rutaLectura(const QString& doc)
{
    return doc == QLatin1String("cantidades") ? QStringLiteral("produccion/cantidad-despacho/")
                                              : QStringLiteral("produccion/") + doc + QStringLiteral("/detalle/");
}

QString lineaLectura(const QString& doc)
{
    if (doc == QLatin1String("pedido"))
        return QStringLiteral("Error obtenerDetalle: ");
    if (doc == QLatin1String("corte"))
        return QStringLiteral("Error obtenerDetalleCorte: ");
    if (doc == QLatin1String("despacho"))
        return QStringLiteral("Error obtenerDetalleDespacho: ");
    return QStringLiteral("Error obteniendo cantidades despacho: ");
}

// Any doc other than pedido and corte reaches registrarDespacho. Every call uses the production id
// "P-1".
servicios::Respuesta registrar(const QString& doc, const Json& lineas)
{
    if (doc == QLatin1String("pedido"))
        return esperar(ProduccionPedidoService().registrarPedido(lineas, QStringLiteral("P-1")));
    if (doc == QLatin1String("corte"))
        return esperar(ProduccionCorteService().registrarCorte(lineas, QStringLiteral("P-1")));
    return esperar(ProduccionDespachoService().registrarDespacho(lineas, QStringLiteral("P-1")));
}

// A trailing '*' turns the expectation into a prefix. For example, "fallo: Error conexión: *"
// matches any answer that starts with "fallo: Error conexión: ", whatever detail follows.
bool coincide(const servicios::Respuesta& r, const QByteArray& esperado)
{
    const QByteArray t = enTexto(r);
    return esperado.endsWith('*') ? t.startsWith(esperado.chopped(1)) : t == esperado;
}

} // namespace

class DocumentosServicesTest : public QObject {
    Q_OBJECT
private slots:
    void lecturas_data();
    void lecturas();
    void registros_data();
    void registros();
};

void DocumentosServicesTest::lecturas_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<bool>("conLinea");
    // There are twelve rows for each of the three documents, then five rows for the quantities.
    for (const char* d : {"pedido", "corte", "despacho"}) {
        const QString doc = QString::fromLatin1(d);
        // The third record has only cantidad and color_id. For these documents color_id is not the
        // color field, so the record reads as "||4".
        const QByteArray dos = R"j([{"item":1,"color":"Rojo","talla":"M","cantidad":10},)j"
                               R"j({"item":2,"color":"Rojo","talla":"S"},{"cantidad":4,"color_id":"C9"}])j";
        QTest::addRow("%s 200", d) << doc << Via::normal << 200 << dos
                                   << QStringList{QStringLiteral("Rojo|M|10"), QStringLiteral("Rojo|S|0"),
                                                  QStringLiteral("||4")}
                                   << false;
        QTest::addRow("%s 200 vacía", d) << doc << Via::normal << 200 << QByteArray("[]") << QStringList{} << false;
        QTest::addRow("%s 201 no vale", d) << doc << Via::normal << 201 << dos << QStringList{} << false;
        QTest::addRow("%s 500", d) << doc << Via::normal << 500 << dos << QStringList{} << false;
        // Types are strict: a quoted cantidad, a quoted item, a cantidad written as 4.0, or a
        // numeric color each fail the whole read and log one line.
        QTest::addRow("%s cantidad texto", d)
            << doc << Via::normal << 200 << QByteArray(R"j([{"color":"Rojo","cantidad":"4"}])j") << QStringList{}
            << true;
        QTest::addRow("%s item texto", d)
            << doc << Via::normal << 200 << QByteArray(R"j([{"item":"1"}])j") << QStringList{} << true;
        QTest::addRow("%s cantidad 4.0", d)
            << doc << Via::normal << 200 << QByteArray(R"j([{"cantidad":4.0}])j") << QStringList{} << true;
        QTest::addRow("%s color número", d)
            << doc << Via::normal << 200 << QByteArray(R"j([{"color":1}])j") << QStringList{} << true;
        QTest::addRow("%s objeto", d) << doc << Via::normal << 200 << QByteArray("{}") << QStringList{} << true;
        QTest::addRow("%s no es JSON", d) << doc << Via::normal << 200 << QByteArray("<html>") << QStringList{} << true;
        QTest::addRow("%s sin servidor", d) << doc << Via::sinServidor << 200 << dos << QStringList{} << true;
        QTest::addRow("%s sin conexión", d) << doc << Via::sinConexion << 200 << dos << QStringList{} << false;
    }
    const QString c = QStringLiteral("cantidades");
    // For the quantities item is not needed and a numeric color is ignored, since only color_id,
    // talla_id and cantidad are read. A numeric talla_id still fails.
    QTest::newRow("cantidades 200 sin item, color y talla ignorados")
        << c << Via::normal << 200
        << QByteArray(R"j([{"color_id":"C1","talla_id":"T2","cantidad":6,"color":5},{"cantidad":1}])j")
        << QStringList{QStringLiteral("C1|T2|6"), QStringLiteral("||1")} << false;
    QTest::newRow("cantidades 201") << c << Via::normal << 201 << QByteArray("[{}]") << QStringList{} << false;
    QTest::newRow("cantidades talla_id número")
        << c << Via::normal << 200 << QByteArray(R"j([{"talla_id":2}])j") << QStringList{} << true;
    QTest::newRow("cantidades sin servidor")
        << c << Via::sinServidor << 200 << QByteArray("[]") << QStringList{} << true;
    QTest::newRow("cantidades sin conexión")
        << c << Via::sinConexion << 200 << QByteArray("[{}]") << QStringList{} << false;
}

void DocumentosServicesTest::lecturas()
{
    QFETCH(QString, doc);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QStringList, lineas);
    QFETCH(bool, conLinea);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = rutaLectura(doc);
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // Every read is for production "P-1", which is what the body check below expects.
    QCOMPARE(leer(doc, QStringLiteral("P-1")), lineas);
    COMPARAR_LINEAS(consola.lineas(), conLinea ? QStringList{lineaLectura(doc) + QLatin1Char('*')} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].metodo, QStringLiteral("POST"));
        QCOMPARE(p[0].cuerpo, QByteArray(R"j({"produccion_id":"P-1"})j"));
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    }
}

// pedido differs from the other two documents. An empty 200 object passes through for pedido but
// fails with "(sin mensaje)" for corte and despacho. A 500 reads "Error servidor (500)" for pedido
// against "Error servidor: 500" for the others, and pedido's fallback message is "Error
// desconocido".
void DocumentosServicesTest::registros_data()
{
    QTest::addColumn<QString>("doc");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("resultado");
    const QString pedido = QStringLiteral("pedido");
    const QByteArray ok = R"j({"resultado":1,"mensaje":"¡Corte registrado!"})j";
    QTest::newRow("pedido 201 tal cual") << pedido << Via::normal << 201 << ok << ok;
    QTest::newRow("pedido 200 vacío tal cual") << pedido << Via::normal << 200 << QByteArray("{}") << QByteArray("{}");
    QTest::newRow("pedido 200 resultado 0")
        << pedido << Via::normal << 200 << QByteArray(R"j({"resultado":0})j") << QByteArray("fallo: Error desconocido");
    QTest::newRow("pedido 200 resultado 0 con mensaje")
        << pedido << Via::normal << 200 << QByteArray(R"j({"resultado":0,"mensaje":"Ya registrado"})j")
        << QByteArray("fallo: Ya registrado");
    // The mensaje of a 500 is not shown; only the status is.
    QTest::newRow("pedido 500") << pedido << Via::normal << 500 << QByteArray(R"j({"mensaje":"x"})j")
                                << QByteArray("fallo: Error servidor (500)");
    // An array at 200 is reported like an unreachable server, and its variable ending is matched
    // by the '*'.
    QTest::newRow("pedido 200 lista") << pedido << Via::normal << 200 << QByteArray("[]")
                                      << QByteArray("fallo: Error conexión: *");
    QTest::newRow("pedido sin servidor") << pedido << Via::sinServidor << 200 << ok
                                         << QByteArray("fallo: Error conexión: *");
    QTest::newRow("pedido sin conexión")
        << pedido << Via::sinConexion << 200 << ok
        << QByteArray("fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
    for (const char* d : {"corte", "despacho"}) {
        const QString doc = QString::fromLatin1(d);
        QTest::addRow("%s 201 tal cual", d) << doc << Via::normal << 201 << ok << ok;
        QTest::addRow("%s 200 resultado 0", d)
            << doc << Via::normal << 200 << QByteArray(R"j({"resultado":0,"mensaje":"M"})j") << QByteArray("fallo: M");
        QTest::addRow("%s 200 vacío sin resultado 1", d)
            << doc << Via::normal << 200 << QByteArray("{}") << QByteArray("fallo: (sin mensaje)");
        QTest::addRow("%s 500", d) << doc << Via::normal << 500 << QByteArray("{}")
                                   << QByteArray("fallo: Error servidor: 500");
        QTest::addRow("%s 200 no JSON", d)
            << doc << Via::normal << 200 << QByteArray("<html>") << QByteArray("fallo: Error conexión: *");
        QTest::addRow("%s sin servidor", d)
            << doc << Via::sinServidor << 200 << ok << QByteArray("fallo: Error conexión: *");
        QTest::addRow("%s sin conexión", d)
            << doc << Via::sinConexion << 200 << ok
            << QByteArray("fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
    }
}

void DocumentosServicesTest::registros()
{
    QFETCH(QString, doc);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, resultado);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("produccion/") + doc + QStringLiteral("/registrar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // The first cantidad is the largest qint64. The body check below needs it sent digit for
    // digit, so it must survive parsing and re-serialising without rounding.
    const QByteArray lineas = R"j([{"item":1,"color_id":"C1","talla_id":"T2","cantidad":9223372036854775807},)j"
                              R"j({"item":2,"color_id":"C1","talla_id":"T1","cantidad":3}])j";
    const servicios::Respuesta r = registrar(doc, net::parsear(lineas));
    // On a mismatch the actual answer text is printed.
    QVERIFY2(coincide(r, resultado), enTexto(r).constData());
    QCOMPARE(consola.lineas(), QStringList{}); // no register operation prints anything
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"j({"produccion_id":"P-1","json_data":)j") + lineas + '}');
}

QTEST_GUILESS_MAIN(DocumentosServicesTest)
#include "documentos_services_test.moc"
