// What the local back end computes: the counters of an order, the missing pieces, the
// dispatchable quantities and the stage advance, driven through its REST interface.
#include "backend/api.h"
#include "backend/estado.h"

#include <QtTest>

using backend::Json;

namespace {

// The seeded state behind the API, signed in as the sample administrator.
struct Banco {
    // Tests of the local back end's calculations, with no network in between: each test builds its
    // own Banco, whose state is seeded for a fixed date and served by an Api object that the
    // helpers call directly with POST requests carrying the token from signing in as the first
    // sample user. The helpers turn catalogue names into ids and back, so expected lines read as
    // "colour/size=quantity". The tests register movements, cuts, dispatches and stage plans, then
    // read back the order summary's nine counters, the missing-piece lists, the dispatchable
    // quantities and the stage route. Rejected requests must leave the counters at their seeded
    // values, and since every test owns a fresh Banco, no change carries over to the next one.
    backend::Estado estado = backend::Estado::semilla(QDate(2025, 3, 15));
    // Members are constructed in declaration order, so estado must stay declared above api, which
    // is built from it.
    backend::Api api{estado};
    // Filled by the constructor from the login reply; every later post sends it in the "Token
    // <value>" form.
    QByteArray token;

    Banco()
    {
        // The first sample user is taken as the administrator, and its plain password is what the
        // login route checks.
        const auto admin = backend::Estado::usuariosDeMuestra().first();
        Json cuerpo = {{"usuario", admin.usuario.toStdString()}, {"password", admin.password.toStdString()}};
        token = QByteArray::fromStdString(post("login/", cuerpo)["token"].get<std::string>());
    }

    // Serialises the body, hands a POST request straight to api.atender and parses the reply body
    // as JSON; the HTTP status is only written out when the caller passes a pointer for it.
    Json post(const char* ruta, const Json& cuerpo, int* status = nullptr)
    {
        const std::string t = cuerpo.dump();
        const auto r = api.atender(
            backend::Peticion{"POST", QString::fromUtf8(ruta), "Token " + token, QByteArray::fromStdString(t)});
        if (status)
            *status = r.status;
        return Json::parse(r.cuerpo.toStdString());
    }

    // Most order routes need nothing but the order id in the body.
    Json deProduccion(const char* ruta, const char* id) { return post(ruta, {{"produccion_id", id}}); }

    // The summary route replies with an array; only its first element is read.
    Json resumen(const char* id) { return deProduccion("produccion/resumen-detalle/", id).at(0); }

    // Lines as "colour/size=quantity" with the catalogue's names, in reply order.
    QStringList nombrar(const Json& lineas)
    {
        // Names come from the first workshop in estado.talleres, the same workshop that color and
        // talla read their ids from.
        const auto& t = estado.talleres.begin().value();
        QStringList out;
        for (const auto& l : lineas)
            out << t.nombreColor(QString::fromStdString(l["color_id"].get<std::string>())) + QLatin1Char('/') +
                       t.nombreTalla(QString::fromStdString(l["talla_id"].get<std::string>())) + QLatin1Char('=') +
                       QString::number(l["cantidad"].get<qint64>());
        return out;
    }

    // Name-to-id lookups; a name with no match yields an empty id.
    std::string color(const char* nombre) { return id(estado.talleres.begin().value().colores, nombre); }
    std::string talla(const char* nombre) { return id(estado.talleres.begin().value().tallas, nombre); }

    Json linea(const char* c, const char* t, qint64 n)
    {
        // Each line is sent with item 1; the back end is only given colour, size and quantity to
        // tell lines apart.
        return {{"item", 1}, {"cantidad", n}, {"color_id", color(c)}, {"talla_id", talla(t)}};
    }

    // A movement of one reason; the total is the sum of the lines.
    Json mover(const char* produccion, const char* motivo, const char* responsable, const Json& lineas)
    {
        // The total is derived from the lines, e.g. the return of 5 + 10 + 14 pieces is sent with
        // total 29.
        qint64 total = 0;
        for (const auto& l : lineas)
            total += l["cantidad"].get<qint64>();
        // The seamstress is found by her description; when none has that name, costurero stays
        // empty.
        std::string costurero;
        for (const auto& p : estado.talleres.begin().value().costureros)
            if (p.descripcion == QString::fromUtf8(responsable))
                costurero = p.id.toStdString();
        // The remaining fields are fixed: no remark and the same registering user for every
        // movement.
        return post("produccion/movimientos/registrar/", {{"produccion_id", produccion},
                                                          {"motivo_id", motivo},
                                                          {"costurero_id", costurero},
                                                          {"observacion", ""},
                                                          {"total", total},
                                                          {"usuario_registra", "x"},
                                                          {"json_detalle", lineas}});
    }

    // The order's stage route, one element per stage with its name, state and finish date.
    Json etapas(const char* id) { return deProduccion("produccion/progreso/", id); }

private:
    // Returns the id of the first item whose description equals the name.
    template <typename T> static std::string id(const QList<T>& lista, const char* nombre)
    {
        for (const auto& x : lista)
            if (x.descripcion == QString::fromUtf8(nombre))
                return x.id.toStdString();
        return {};
    }
};

// Strings are unwrapped and any other value is dumped, so "falta" compares as text whatever JSON
// type the reply uses, e.g. a number 3 becomes "3".
QString txt(const Json& j)
{
    return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString::fromStdString(j.dump());
}

// Reads the nine counters in the fixed order listed in the first data function, so tests can index
// them: 1 cut, 2 dispatched, 3 delivered, 4 received, 6 assigned seamstresses.
QList<qint64> contadores(const Json& r)
{
    QList<qint64> out;
    for (const char* k : {"total_pedido", "total_corte", "total_despacho", "entregado", "recibido", "merma",
                          "costureros_asignados", "total_ext_salida", "total_ext_retorno"})
        out << r.at(k).get<qint64>();
    return out;
}

// One "stage:state" entry per route element, in reply order, e.g. "Corte:CO".
QStringList estadosDeEtapas(const Json& ruta)
{
    QStringList out;
    for (const auto& e : ruta)
        out << QString::fromStdString(e["etapa"].get<std::string>()) + QLatin1Char(':') +
                   QString::fromStdString(e["estado"].get<std::string>());
    return out;
}

} // namespace

class BackendCalculosTest : public QObject {
    Q_OBJECT

private slots:
    // Expected counters of four seeded orders, from one in sewing to one with no documents at all.
    void contadoresDeLaSemilla_data()
    {
        QTest::addColumn<QString>("produccion");
        QTest::addColumn<QList<qint64>>("esperado");
        // pedido, corte, despacho, entregado, recibido, merma, costureros, salida ext, retorno ext
        // An annulled send to a third seamstress counts neither in "entregado" nor as assigned.
        QTest::newRow("en confección") << "OP-0001" << QList<qint64>{75, 74, 0, 68, 15, 1, 2, 14, 5};
        QTest::newRow("todo retornado") << "OP-0003" << QList<qint64>{80, 80, 0, 80, 80, 2, 0, 0, 0};
        QTest::newRow("cerrada") << "OP-0005" << QList<qint64>{36, 36, 36, 36, 36, 0, 0, 10, 10};
        QTest::newRow("sin documentos") << "OP-0004" << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    // Each data row gets a fresh Banco, so rows cannot affect each other.
    void contadoresDeLaSemilla()
    {
        QFETCH(QString, produccion);
        QFETCH(QList<qint64>, esperado);
        Banco b;
        QCOMPARE(contadores(b.resumen(produccion.toUtf8().constData())), esperado);
    }

    // A return raises the counters and changes the missing and dispatchable lists; annulling it
    // restores the seeded counters exactly, and a second annulment of the same movement is
    // refused.
    void unRetornoYSuAnulacionMuevenContadoresYFaltantes()
    {
        Banco b;
        // María still holds Azul marino S5 M10 L14 of the order.
        const Json retorno = Json::array(
            {b.linea("Azul marino", "S", 5), b.linea("Azul marino", "M", 10), b.linea("Azul marino", "L", 14)});
        // Reason "0002" is a return from sewing, the same reason the rejection rows use for
        // returns.
        const Json r = b.mover("OP-0001", "0002", "María Huamán Ccori", retorno);
        QCOMPARE(r["resultado"].get<int>(), 1);

        auto c = contadores(b.resumen("OP-0001"));
        // Received grows by the 29 pieces of the return: 15 + 29 = 44.
        QCOMPARE(c.at(4), qint64(15 + 29)); // recibido
        QCOMPARE(c.at(6), qint64(1));       // only Rosa still holds pieces
        // What remains outside is only Rosa's Blanco M and L, 12 of each.
        QCOMPARE(b.nombrar(b.deProduccion("produccion/faltantes-retorno/", "OP-0001")),
                 (QStringList{QStringLiteral("Blanco/M=12"), QStringLiteral("Blanco/L=12")}));
        // Returned pieces, less the waste, become dispatchable.
        QCOMPARE(b.nombrar(b.deProduccion("produccion/cantidad-despacho/", "OP-0001")),
                 (QStringList{QStringLiteral("Azul marino/S=10"), QStringLiteral("Azul marino/M=19"),
                              QStringLiteral("Azul marino/L=14")}));

        // The movement is identified by the id in the registration reply.
        const Json anulado = b.post("produccion/movimiento/anular/", {{"movimiento_id", r["id"]}});
        QCOMPARE(anulado["resultado"].get<int>(), 1);
        QCOMPARE(contadores(b.resumen("OP-0001")), (QList<qint64>{75, 74, 0, 68, 15, 1, 2, 14, 5}));
        QCOMPARE(b.post("produccion/movimiento/anular/", {{"movimiento_id", r["id"]}})["resultado"].get<int>(), 0);
    }

    // Each row is one movement that would push a balance below zero, with part of the message the
    // back end must give for it.
    void seRechazaLoQueDejariaSaldosNegativos_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("responsable");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("talla");
        QTest::addColumn<qint64>("cantidad");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("enviar más de lo cortado") << "0001"
                                                  << "Juan Mamani Condori"
                                                  << "Blanco"
                                                  << "XL" << qint64(7) << "supera lo cortado";
        // Rosa holds 12 Blanco M (see the missing-return list above), so returning 13 has to fail.
        QTest::newRow("retornar más de lo enviado") << "0002"
                                                    << "Rosa Quispe Mamani"
                                                    << "Blanco"
                                                    << "M" << qint64(13) << "supera lo enviado a confección";
        QTest::newRow("retornar de externos más de lo enviado")
            << "0009"
            << "Taller Bordados Perú S.A.C."
            << "Azul marino"
            << "M" << qint64(10) << "supera lo enviado a talleres externos";
    }
    void seRechazaLoQueDejariaSaldosNegativos()
    {
        QFETCH(QString, motivo);
        QFETCH(QString, responsable);
        QFETCH(QString, color);
        QFETCH(QString, talla);
        QFETCH(qint64, cantidad);
        QFETCH(QString, mensaje);
        Banco b;
        const Json r =
            b.mover("OP-0001", motivo.toUtf8().constData(), responsable.toUtf8().constData(),
                    Json::array({b.linea(color.toUtf8().constData(), talla.toUtf8().constData(), cantidad)}));
        // Besides the result flag, the message must name the exceeded limit; the full message is
        // printed when it does not.
        QCOMPARE(r["resultado"].get<int>(), 0);
        QVERIFY2(QString::fromStdString(r["mensaje"].get<std::string>()).contains(mensaje),
                 r["mensaje"].get<std::string>().c_str());
        // A rejected movement must leave every counter at its seeded value.
        QCOMPARE(contadores(b.resumen("OP-0001")), (QList<qint64>{75, 74, 0, 68, 15, 1, 2, 14, 5}));
    }

    // A send cannot be annulled once part of it has come back.
    void anularUnEnvioYaRetornadoSeRechaza()
    {
        Banco b;
        // MOV-0001 sent María's pieces; part of them came back in MOV-0004.
        const Json r = b.post("produccion/movimiento/anular/", {{"movimiento_id", "MOV-0001"}});
        QCOMPARE(r["resultado"].get<int>(), 0);
        // Delivered stays at 68, so the send was not taken out of the counters.
        QCOMPARE(contadores(b.resumen("OP-0001")).at(3), qint64(68));
    }

    // The pieces still to be sent follow the cut less the live sends; sending the missing ones
    // empties the list.
    void faltantesDeCosturaSiguenAlCorteYAlosEnvios()
    {
        Banco b;
        // The annulled send of Blanco XL leaves those pieces still to be sent.
        QCOMPARE(b.nombrar(b.deProduccion("produccion/faltantes-costura/", "OP-0001")),
                 QStringList{QStringLiteral("Blanco/XL=6")});
        QCOMPARE(
            b.mover("OP-0001", "0001", "Juan Mamani Condori", Json::array({b.linea("Blanco", "XL", 6)}))["resultado"]
                .get<int>(),
            1);
        QVERIFY(b.deProduccion("produccion/faltantes-costura/", "OP-0001").empty());
        // Juan becomes a third seamstress holding pieces, so assigned goes from 2 to 3.
        QCOMPARE(contadores(b.resumen("OP-0001")).at(6), qint64(3));
    }

    // Dispatch is limited to what is dispatchable: size 12 has 23 pieces, so asking for 25 is
    // refused and no dispatch detail is recorded.
    void despachoLimitadoALoDisponible()
    {
        Banco b;
        QCOMPARE(b.nombrar(b.deProduccion("produccion/cantidad-despacho/", "OP-0003")),
                 (QStringList{QStringLiteral("Azul marino/10=20"), QStringLiteral("Azul marino/12=23"),
                              QStringLiteral("Azul marino/14=20"), QStringLiteral("Azul marino/16=15")}));
        const Json demasiado = Json::array({b.linea("Azul marino", "12", 25)});
        const Json r =
            b.post("produccion/despacho/registrar/", {{"produccion_id", "OP-0003"}, {"json_data", demasiado}});
        QCOMPARE(r["resultado"].get<int>(), 0);
        QVERIFY(b.deProduccion("produccion/despacho/detalle/", "OP-0003").empty());
    }

    // "falta" names the document the current stage still needs ("corte", "despacho"), "nada" when
    // the stage advanced, and "ninguna" when there is no stage to advance; the route is the state
    // of each stage afterwards.
    void avanceDeEtapa_data()
    {
        QTest::addColumn<QString>("produccion");
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QStringList>("rutaDespues");
        QTest::newRow("corte pendiente") << "OP-0002"
                                         << "corte"
                                         << QStringList{QStringLiteral("Corte:AC"), QStringLiteral("Confección:PE"),
                                                        QStringLiteral("Acabado:PE"),
                                                        QStringLiteral("Despacho y entrega:PE")};
        QTest::newRow("despacho pendiente")
            << "OP-0003"
            << "despacho"
            << QStringList{QStringLiteral("Corte:CO"), QStringLiteral("Confección:CO"),
                           QStringLiteral("Control de calidad:CO"), QStringLiteral("Despacho y entrega:AC")};
        QTest::newRow("etapa ordinaria") << "OP-0001"
                                         << "nada"
                                         << QStringList{QStringLiteral("Corte:CO"), QStringLiteral("Confección:CO"),
                                                        QStringLiteral("Bordado:AC"),
                                                        QStringLiteral("Control de calidad:PE"),
                                                        QStringLiteral("Despacho y entrega:PE")};
        QTest::newRow("sin plan") << "OP-0004"
                                  << "ninguna" << QStringList{};
    }
    void avanceDeEtapa()
    {
        QFETCH(QString, produccion);
        QFETCH(QString, falta);
        QFETCH(QStringList, rutaDespues);
        Banco b;
        const QByteArray id = produccion.toUtf8();
        const Json r = b.deProduccion("produccion/avanzar-etapa/", id.constData());
        QCOMPARE(txt(r["falta"]), falta);
        const Json ruta = b.etapas(id.constData());
        QCOMPARE(estadosDeEtapas(ruta), rutaDespues);
        // A stage has a finish date exactly when its state is "CO".
        for (const auto& e : ruta)
            QCOMPARE(e["fecha_finaliza"].is_null(), e["estado"] != "CO");
    }

    // Once a cut of 16 + 10 = 26 pieces is registered, the cut stage can close and sewing becomes
    // the active stage.
    void registrarElCortePermiteAvanzar()
    {
        Banco b;
        const Json corte = Json::array({b.linea("Blanco", "M", 16), b.linea("Rojo oscuro", "M", 10)});
        QCOMPARE(
            b.post("produccion/corte/registrar/", {{"produccion_id", "OP-0002"}, {"json_data", corte}})["resultado"]
                .get<int>(),
            1);
        QCOMPARE(txt(b.deProduccion("produccion/avanzar-etapa/", "OP-0002")["falta"]), QStringLiteral("nada"));
        QCOMPARE(estadosDeEtapas(b.etapas("OP-0002")).mid(0, 2),
                 (QStringList{QStringLiteral("Corte:CO"), QStringLiteral("Confección:AC")}));
        QCOMPARE(contadores(b.resumen("OP-0002")).at(1), qint64(26));
    }

    // Dispatching everything available (20 + 23 + 20 + 15 = 78) lets the last stage close, which
    // finishes the order.
    void laUltimaEtapaCierraLaProduccion()
    {
        Banco b;
        const Json disponible = b.deProduccion("produccion/cantidad-despacho/", "OP-0003");
        Json lineas = Json::array();
        for (const auto& l : disponible)
            lineas.push_back(
                {{"item", 1}, {"color_id", l["color_id"]}, {"talla_id", l["talla_id"]}, {"cantidad", l["cantidad"]}});
        QCOMPARE(
            b.post("produccion/despacho/registrar/", {{"produccion_id", "OP-0003"}, {"json_data", lineas}})["resultado"]
                .get<int>(),
            1);
        QCOMPARE(contadores(b.resumen("OP-0003")).at(2), qint64(78));

        QCOMPARE(txt(b.deProduccion("produccion/avanzar-etapa/", "OP-0003")["falta"]), QStringLiteral("nada"));
        QCOMPARE(txt(b.deProduccion("produccion/detalle/", "OP-0003")["estado"]), QStringLiteral("Finalizada"));
        // Ids of the orders listed under one state, to check that the finished order moved from
        // "PE" to "CO".
        const auto ids = [&](const char* estado) {
            QStringList out;
            for (const auto& p : b.post("produccion/", {{"estado", estado}}))
                out << QString::fromStdString(p["id"].get<std::string>());
            return out;
        };
        QVERIFY(!ids("PE").contains(QStringLiteral("OP-0003")));
        QVERIFY(ids("CO").contains(QStringLiteral("OP-0003")));
        // With every stage closed, there is nothing left to advance.
        QCOMPARE(txt(b.deProduccion("produccion/avanzar-etapa/", "OP-0003")["falta"]), QStringLiteral("ninguna"));
    }

    // The plan is sent out of order; the route comes back sorted by "orden", with only the first
    // stage active.
    void elPlanDeEtapasEmpiezaPorLaPrimera()
    {
        Banco b;
        const auto& t = b.estado.talleres.begin().value();
        const auto etapa = [&](const char* nombre) {
            for (const auto& e : t.etapas)
                if (e.descripcion == QString::fromUtf8(nombre))
                    return e.id.toStdString();
            return std::string();
        };
        const Json plan = Json::array({
            {{"etapa_id", etapa("Confección")}, {"orden", 2}, {"fecha_programado", "2025-03-20"}},
            {{"etapa_id", etapa("Corte")}, {"orden", 1}, {"fecha_programado", "2025-03-16"}},
            {{"etapa_id", etapa("Despacho y entrega")}, {"orden", 3}, {"fecha_programado", "2025-03-28"}},
        });
        const Json cuerpo = {{"produccion_id", "OP-0004"}, {"etapas", plan}};
        QCOMPARE(b.post("produccion/proceso/registrar/", cuerpo)["resultado"].get<int>(), 1);
        QCOMPARE(estadosDeEtapas(b.etapas("OP-0004")),
                 (QStringList{QStringLiteral("Corte:AC"), QStringLiteral("Confección:PE"),
                              QStringLiteral("Despacho y entrega:PE")}));
        // A second plan for the same order is refused.
        QCOMPARE(b.post("produccion/proceso/registrar/", cuerpo)["resultado"].get<int>(), 0);
        // The cut stage now waits for its document.
        QCOMPARE(txt(b.deProduccion("produccion/avanzar-etapa/", "OP-0004")["falta"]), QStringLiteral("corte"));
    }
};

// A main function with no GUI application, since these tests only call the back end.
QTEST_GUILESS_MAIN(BackendCalculosTest)
#include "backend_calculos_test.moc"
