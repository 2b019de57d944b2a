/*
 * Drives ClientesService, CosturerosService, UsuariosService and RolesService against a scripted
 * backend, with a fresh Entorno per test. preparar chooses whether the request goes out normally,
 * with no connection or with no server. The list tests are table-driven over kListas, which
 * records each listing's route, HTTP method and the console line it prints on failure; listar
 * reduces any service's result to its ids. The detail, registration and password tests compare the
 * result's JSON text, with coincide allowing a prefix match. They then check how many requests
 * reached the route and what body they carried, and that nothing was printed.
 */
#include "casos_servicio.h"

#include "net/json.h"
#include "services/clientes_service.h"
#include "services/costureros_service.h"
#include "services/roles_service.h"
#include "services/usuarios_service.h"

#include <QtTest>

namespace {

// One listing under test: nombre selects the call in listar and names the data rows, ruta is the
// scripted route, get tells whether the request is a bodiless GET rather than a POST carrying the
// estado filter, and linea is the prefix of the console line expected when the listing fails.
struct Lista {
    const char* nombre;
    const char* ruta;
    bool get;
    const char* linea; // nullptr: fails silently
};

// The extra rows in listas_data pick entries by index, 0 for clientes and 4 for usuarios, so
// reordering this table breaks them; both tipodocs entries share one route and differ only in
// which service calls it.
const Lista kListas[] = {
    {"clientes", "clientes/", false, "Error obteniendo clientes: "},
    {"costureros", "costureros/", false, nullptr},
    {"tipodocs de clientes", "tipodocs/", true, nullptr},
    {"tipodocs de costureros", "tipodocs/", true, nullptr},
    {"usuarios", "usuarios/listado/", true, "Error obteniendo listado de usuarios: "},
    {"roles", "roles/", true, "Error fetching roles: "},
};

QStringList listar(const QString& nombre)
{
    QStringList ids;
    // The generic lambda accepts each service's own row type, needing only an id member on each
    // row.
    const auto juntar = [&ids](const auto& lista) {
        for (const auto& r : lista)
            ids.append(r.id);
    };
    // Any name not matched by an earlier branch, roles included, runs the roles call.
    if (nombre == QLatin1String("clientes"))
        juntar(esperar(ClientesService::instance().getClientes(QStringLiteral("DE"))).datos);
    else if (nombre == QLatin1String("costureros"))
        juntar(esperar(CosturerosService::instance().getCostureros(QStringLiteral("DE"))).datos);
    else if (nombre == QLatin1String("tipodocs de clientes"))
        juntar(esperar(ClientesService::instance().getTiposDocumento()).datos);
    else if (nombre == QLatin1String("tipodocs de costureros"))
        juntar(esperar(CosturerosService::instance().getTiposDocumento()).datos);
    else if (nombre == QLatin1String("usuarios"))
        juntar(esperar(UsuariosService().getUsuarios()).datos);
    else
        juntar(esperar(RolesService().getRoles()).datos);
    return ids;
}

// A result's JSON text equals the expected one, or starts with it when it ends in "*".
bool coincide(const servicios::Respuesta& r, const QByteArray& esperado)
{
    const QByteArray t = enTexto(r);
    // chopped(1) drops the star, so for example an expected fallo: Error conexión: * matches any
    // text starting with fallo: Error conexión: , while an expected text without a final star must
    // match exactly.
    return esperado.endsWith('*') ? t.startsWith(esperado.chopped(1)) : t == esperado;
}

// The whole offline message is compared, since it carries no variable detail.
const QByteArray kOfflineError = "fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.";

} // namespace

// Registers Json as a metatype so it can sit in a QTest data column, as the user id does in
// actualizarPassword_data.
Q_DECLARE_METATYPE(Json)

class PersonasServicesTest : public QObject {
    Q_OBJECT
private slots:
    void listas_data();
    void listas();
    void detalles_data();
    void detalles();
    void registrarClienteOCosturero_data();
    void registrarClienteOCosturero();
    void registrarUsuario_data();
    void registrarUsuario();
    void registrarUsuarioNuncaEnviaQuienRegistra();
    void actualizarPassword_data();
    void actualizarPassword();
};

void PersonasServicesTest::listas_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("falla");
    // dos has a second row with only an id, so the 200 case also shows that a missing descripcion
    // is tolerated.
    const QByteArray dos = R"j([{"id":"A","descripcion":"Uno"},{"id":"B"}])j";
    for (int i = 0; i < static_cast<int>(std::size(kListas)); ++i) {
        const char* n = kListas[i].nombre;
        QTest::addRow("%s 200", n) << i << Via::normal << 200 << dos
                                   << QStringList{QStringLiteral("A"), QStringLiteral("B")} << false;
        // A 500 yields an empty list without counting as a failure, so no console line is expected
        // even for listings that print one.
        QTest::addRow("%s 500", n) << i << Via::normal << 500 << dos << QStringList{} << false;
        QTest::addRow("%s no es JSON", n) << i << Via::normal << 200 << QByteArray("<html>") << QStringList{} << true;
        // A single row whose id is a number empties the whole list rather than dropping that row,
        // and counts as a failure.
        QTest::addRow("%s id número vacía todo", n)
            << i << Via::normal << 200 << QByteArray(R"j([{"id":"A"},{"id":2}])j") << QStringList{} << true;
        QTest::addRow("%s sin servidor", n) << i << Via::sinServidor << 200 << dos << QStringList{} << true;
        // No connection empties the list without printing, unlike a missing server.
        QTest::addRow("%s sin conexión", n) << i << Via::sinConexion << 200 << dos << QStringList{} << false;
    }
    // A numeric num_doc in a clientes row is rejected like a numeric id.
    QTest::newRow("clientes num_doc número")
        << 0 << Via::normal << 200 << QByteArray(R"j([{"num_doc":1}])j") << QStringList{} << true;
    // For usuarios, ultimo_login may be null, but an empty string or a date in an unreadable
    // format fails the whole list.
    QTest::newRow("usuarios ultimo_login vacío")
        << 4 << Via::normal << 200 << QByteArray(R"j([{"id":"U1"},{"id":"U2","ultimo_login":""}])j") << QStringList{}
        << true;
    QTest::newRow("usuarios ultimo_login ilegible")
        << 4 << Via::normal << 200 << QByteArray(R"j([{"id":"U1","ultimo_login":"03/07/2025"}])j") << QStringList{}
        << true;
    QTest::newRow("usuarios ultimo_login nulo")
        << 4 << Via::normal << 200 << QByteArray(R"j([{"id":"U1","ultimo_login":null}])j")
        << QStringList{QStringLiteral("U1")} << false;
}

void PersonasServicesTest::listas()
{
    QFETCH(int, lista);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QStringList, ids);
    QFETCH(bool, falla);
    const Lista& l = kListas[lista];
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QString::fromLatin1(l.ruta);
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    QCOMPARE(listar(QString::fromLatin1(l.nombre)), ids);
    // Only failing rows of listings that have a linea expect a console line, matched on its prefix
    // plus a star.
    COMPARAR_LINEAS(consola.lineas(),
                    falla && l.linea ? QStringList{QString::fromUtf8(l.linea) + QLatin1Char('*')} : QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal) {
        QCOMPARE(p[0].metodo, l.get ? QStringLiteral("GET") : QStringLiteral("POST"));
        // POST listings send the DE estado filter as their whole body; GET listings send none.
        QCOMPARE(p[0].cuerpo, l.get ? QByteArray() : QByteArray(R"j({"estado":"DE"})j"));
        QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
        QCOMPARE(p[0].cabecera("Content-Type"), QByteArray("application/json"));
    }
}

void PersonasServicesTest::detalles_data()
{
    QTest::addColumn<bool>("costurero");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("hay");
    for (const bool c : {false, true}) {
        const char* n = c ? "costurero" : "cliente";
        QTest::addRow("%s 200", n) << c << Via::normal << 200
                                   << QByteArray(R"j({"descripcion":"Rosa","fecha_registro":"2025-03-07T09:05:00"})j")
                                   << true;
        QTest::addRow("%s 404", n) << c << Via::normal << 404 << QByteArray("{}") << false;
        // A JSON array where an object is expected fails, as does telefono sent as a number.
        QTest::addRow("%s lista", n) << c << Via::normal << 200 << QByteArray("[]") << false;
        QTest::addRow("%s telefono número", n) << c << Via::normal << 200 << QByteArray(R"j({"telefono":9})j") << false;
        QTest::addRow("%s sin servidor", n) << c << Via::sinServidor << 200 << QByteArray("{}") << false;
        QTest::addRow("%s sin conexión", n) << c << Via::sinConexion << 200 << QByteArray("{}") << false;
    }
}

void PersonasServicesTest::detalles()
{
    QFETCH(bool, costurero);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, hay);
    // No sign-in here, unlike the list tests; these checks do not look at the Authorization
    // header.
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = costurero ? QStringLiteral("costureros/detalle/") : QStringLiteral("clientes/detalle/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    if (costurero) {
        const auto d = esperar(CosturerosService::instance().getDetalleCosturero(QStringLiteral("K9")));
        QCOMPARE(d.exito, hay);
        if (d.exito) {
            // The ISO date 2025-03-07T09:05:00 comes back as day/month/year with a 12-hour clock
            // and no leading zero on the hour: 07/03/2025 9:05 AM.
            QCOMPARE(d.datos.fechaRegistro, QStringLiteral("07/03/2025 9:05 AM"));
            // A missing direccion stays an empty optional for costureros, while the cliente detail
            // below fills it with an empty string.
            QVERIFY(!d.datos.direccion.has_value());
        }
    } else {
        const auto d = esperar(ClientesService::instance().getDetalleCliente(QStringLiteral("K9")));
        QCOMPARE(d.exito, hay);
        if (d.exito) {
            QCOMPARE(d.datos.fechaRegistro, QStringLiteral("07/03/2025 9:05 AM"));
            QCOMPARE(d.datos.direccion, QString());
        }
    }
    QCOMPARE(consola.lineas(), QStringList{}); // both fail silently
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo,
                 costurero ? QByteArray(R"j({"id_costurero":"K9"})j") : QByteArray(R"j({"id_cliente":"K9"})j"));
}

void PersonasServicesTest::registrarClienteOCosturero_data()
{
    QTest::addColumn<bool>("costurero");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("resultado");
    for (const bool c : {false, true}) {
        const char* n = c ? "costurero" : "cliente";
        const QByteArray ok = R"j({"resultado":1,"mensaje":"Registrado"})j";
        // The 201 reply passes through unchanged; a 200 with resultado 0 and no mensaje gets a
        // generic failure text, and a mensaje on an error status becomes the failure text.
        QTest::addRow("%s 201", n) << c << Via::normal << 201 << ok << ok;
        QTest::addRow("%s 200 resultado 0", n) << c << Via::normal << 200 << QByteArray(R"j({"resultado":0})j")
                                               << QByteArray("fallo: Error desconocido al registrar");
        QTest::addRow("%s 409 con mensaje", n)
            << c << Via::normal << 409 << QByteArray(R"j({"mensaje":"Ya existe"})j") << QByteArray("fallo: Ya existe");
        // A list, non-JSON body or error status without mensaje reads as Error servidor with its
        // code, while a 200 whose body is not an object reads as a connection error, as a missing
        // server does.
        QTest::addRow("%s 400 lista", n) << c << Via::normal << 400 << QByteArray(R"j(["Ya existe"])j")
                                         << QByteArray("fallo: Error servidor (400)");
        QTest::addRow("%s 500 no JSON", n)
            << c << Via::normal << 500 << QByteArray("<html>") << QByteArray("fallo: Error servidor (500)");
        QTest::addRow("%s 200 no objeto", n)
            << c << Via::normal << 200 << QByteArray("true") << QByteArray("fallo: Error de conexión");
        QTest::addRow("%s sin servidor", n)
            << c << Via::sinServidor << 200 << ok << QByteArray("fallo: Error de conexión");
        QTest::addRow("%s sin conexión", n) << c << Via::sinConexion << 200 << ok << kOfflineError;
    }
}

void PersonasServicesTest::registrarClienteOCosturero()
{
    QFETCH(bool, costurero);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, resultado);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = costurero ? QStringLiteral("costureros/registrar/") : QStringLiteral("clientes/registrar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // The form's map goes out as it stands, in its own key order.
    const QByteArray datos = R"j({"tipodoc_id":"1","num_doc":"4455","descripcion":"Rosa","telefono":"",)j"
                             R"j("correo":"","direccion":"Av. 1","usuario_registra":"admin"})j";
    const servicios::Respuesta r = costurero
                                       ? esperar(CosturerosService::instance().registrarCosturero(net::parsear(datos)))
                                       : esperar(ClientesService::instance().registrarCliente(net::parsear(datos)));
    QCOMPARE(enTexto(r), resultado);
    QCOMPARE(consola.lineas(), QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, datos);
}

void PersonasServicesTest::registrarUsuario_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("resultado");
    const QByteArray ok = R"j({"resultado":1,"mensaje":"Usuario creado"})j";
    // Unlike the cliente registration, the user service uses mensaje on a 200 with resultado 0,
    // reports a 500 without mensaje as Error servidor: 500, and turns any body that is not an
    // object into a connection error whose detail varies, hence the star.
    QTest::newRow("201") << Via::normal << 201 << ok << ok;
    QTest::newRow("200 resultado 0 con mensaje")
        << Via::normal << 200 << QByteArray(R"j({"resultado":0,"mensaje":"Ya existe"})j")
        << QByteArray("fallo: Ya existe");
    QTest::newRow("200 resultado 0") << Via::normal << 200 << QByteArray(R"j({"resultado":0})j")
                                     << QByteArray("fallo: Error desconocido al registrar");
    QTest::newRow("409 con mensaje") << Via::normal << 409 << QByteArray(R"j({"mensaje":"Usuario repetido"})j")
                                     << QByteArray("fallo: Usuario repetido");
    QTest::newRow("500 sin mensaje") << Via::normal << 500 << QByteArray("{}")
                                     << QByteArray("fallo: Error servidor: 500");
    QTest::newRow("500 no JSON") << Via::normal << 500 << QByteArray("<html>")
                                 << QByteArray("fallo: Error conexión: *");
    QTest::newRow("400 lista") << Via::normal << 400 << QByteArray("[]") << QByteArray("fallo: Error conexión: *");
    QTest::newRow("400 null") << Via::normal << 400 << QByteArray("null") << QByteArray("fallo: Error conexión: *");
    QTest::newRow("200 no objeto") << Via::normal << 200 << QByteArray("3") << QByteArray("fallo: Error conexión: *");
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << ok << QByteArray("fallo: Error conexión: *");
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << ok << kOfflineError;
}

void PersonasServicesTest::registrarUsuario()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, resultado);
    Entorno e;
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("usuarios/registrar/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    // Built in code rather than parsed from text, because this test checks only the result, the
    // console and the request count, not the body.
    Json datos = Json::object();
    datos["rol_id"] = "0002";
    datos["usuario"] = "ana";
    datos["password"] = "Secreta#1";
    const servicios::Respuesta r = esperar(UsuariosService().registrarUsuario(datos));
    QVERIFY2(coincide(r, resultado), enTexto(r).constData());
    // Nothing of a call that carries a password reaches the console.
    QCOMPARE(consola.lineas(), QStringList{});
    QCOMPARE(e.backend.peticionesA(ruta).size(), via == Via::normal ? 1 : 0);
}

void PersonasServicesTest::registrarUsuarioNuncaEnviaQuienRegistra()
{
    Entorno e;
    e.iniciarSesion();
    const QByteArray datos = R"j({"rol_id":"0002","usuario":"ana","usuario_registra":"44556677","password":"x1",)j"
                             R"j("nombres":"Ana","apellidos":"Díaz","correo":"a@b.pe","telefono":"9"})j";
    esperar(UsuariosService().registrarUsuario(net::parsear(datos)));
    const auto p = e.backend.peticionesA(QStringLiteral("usuarios/registrar/"));
    QCOMPARE(p.size(), 1);
    // usuario_registra is dropped from the body even though the caller supplied it, and the
    // remaining keys keep their original order.
    QCOMPARE(p[0].cuerpo, QByteArray(R"j({"rol_id":"0002","usuario":"ana","password":"x1","nombres":"Ana",)j"
                                     R"j("apellidos":"Díaz","correo":"a@b.pe","telefono":"9"})j"));
    QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
}

void PersonasServicesTest::actualizarPassword_data()
{
    QTest::addColumn<Json>("usuarioId");
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<QByteArray>("resultado");
    const QByteArray ok = R"j({"resultado":1,"mensaje":"Contraseña actualizada"})j";
    // The id goes in as Json, so the body can carry it as the number 7 or as the text 7, exactly
    // as the caller gave it.
    const Json siete(7);
    QTest::newRow("200 id entero") << siete << Via::normal << 200 << ok << ok;
    QTest::newRow("200 id texto") << Json("7") << Via::normal << 200 << ok << ok;
    // Here a 200 with resultado 0 and no mensaje gives (sin mensaje), a different fallback from
    // the registrations.
    QTest::newRow("200 resultado 0") << siete << Via::normal << 200 << QByteArray(R"j({"resultado":0})j")
                                     << QByteArray("fallo: (sin mensaje)");
    // A 201 counts as a failure for this call.
    QTest::newRow("201 sin mensaje") << siete << Via::normal << 201 << QByteArray("{}")
                                     << QByteArray("fallo: Error servidor: 201");
    QTest::newRow("400 con mensaje") << siete << Via::normal << 400 << QByteArray(R"j({"mensaje":"Muy corta"})j")
                                     << QByteArray("fallo: Muy corta");
    QTest::newRow("500 no JSON") << siete << Via::normal << 500 << QByteArray("<html>")
                                 << QByteArray("fallo: Error conexión: *");
    QTest::newRow("200 lista") << siete << Via::normal << 200 << QByteArray("[]")
                               << QByteArray("fallo: Error conexión: *");
    QTest::newRow("sin servidor") << siete << Via::sinServidor << 200 << ok << QByteArray("fallo: Error conexión: *");
    QTest::newRow("sin conexión") << siete << Via::sinConexion << 200 << ok
                                  << QByteArray(
                                         "fallo: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
}

void PersonasServicesTest::actualizarPassword()
{
    QFETCH(Json, usuarioId);
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(QByteArray, resultado);
    Entorno e;
    e.iniciarSesion();
    ConsolaCapturada consola;
    const QString ruta = QStringLiteral("usuarios/actualizar-password/");
    e.backend.responderJson(ruta, cuerpo, status);
    preparar(e, via);
    const servicios::Respuesta r =
        esperar(UsuariosService().actualizarPassword(QStringLiteral("N0va#Clave"), usuarioId));
    QVERIFY2(coincide(r, resultado), enTexto(r).constData());
    QCOMPARE(consola.lineas(), QStringList{});
    const auto p = e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), via == Via::normal ? 1 : 0);
    if (via == Via::normal)
        QCOMPARE(p[0].cuerpo, QByteArray(R"j({"usuario_id":)j") + QByteArray::fromStdString(usuarioId.dump()) +
                                  R"j(,"new_password":"N0va#Clave"})j");
}

QTEST_GUILESS_MAIN(PersonasServicesTest)
#include "personas_services_test.moc"
