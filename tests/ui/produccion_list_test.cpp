// The production list: the first load, the search, the tab switch, the map handed to the detail,
// the reload after the new-production form and an overlapping answer that arrives too late.
#include "espera.h"
#include "filas.h"
#include "produccion_fixture.h"

#include "screens/detalle_produccion_screen.h"
#include "screens/produccion_screen.h"
#include "services/api_config_service.h"
#include "ui/listas/lista_maestra.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/sheets/nueva_produccion_sheet.h"

#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QtTest>

using namespace prod;

namespace {

const QByteArray kVigentes = R"([
  {"id":"P-001","modelo":"POLO PIQUE","cliente":"Textil Andina","mes_produccion":"Marzo 2025",
   "fecha_inicio":"2025-03-07","etapa_actual":"Costura"},
  {"id":"P-002","modelo":"POLOCHE","cliente":"Modas Lima","mes_produccion":"Abril 2025",
   "fecha_inicio":null,"etapa_actual":"Corte"},
  {"id":"Q-103","modelo":"Casaca Denim","cliente":"Polo Norte SAC","mes_produccion":"Marzo 2025",
   "fecha_inicio":"2025-04-01T09:30:00"}
])";
const QByteArray kHistorial = R"([
  {"id":"H-900","modelo":"Camisa Oxford","cliente":"Textil Andina","mes_produccion":"Enero 2025",
   "fecha_inicio":"2025-01-05","etapa_actual":"Despacho"}
])";

// The reload after the new-production form.
const QByteArray kRecarga = R"([
  {"id":"P-001","modelo":"POLO PIQUE","cliente":"Textil Andina","mes_produccion":"Marzo 2025"},
  {"id":"P-004","modelo":"Polo Box","cliente":"Modas Lima","mes_produccion":"Mayo 2025"},
  {"id":"P-005","modelo":"Short","cliente":"Modas Lima","mes_produccion":"Mayo 2025"}
])";

// The list's answer of one order "P-001" of that model and stage, for Textil Andina, started on
// 7 March 2025.
QByteArray unaProduccion(const QString& modelo, const QString& etapa)
{
    Json fila = Json::object();
    fila["id"] = "P-001";
    fila["modelo"] = net::aStd(modelo);
    fila["cliente"] = "Textil Andina";
    fila["mes_produccion"] = "Marzo 2025";
    fila["fecha_inicio"] = "2025-03-07";
    fila["etapa_actual"] = net::aStd(etapa);
    Json lista = Json::array();
    lista.push_back(fila);
    return net::serializar(lista);
}

QListView* vista(const Mesa& m) { return m.buscar<QListView>(QStringLiteral("listaProduccion")); }

// The ids of the rows on screen, told by the model name that leads each row's accessible name.
QStringList ids(const Mesa& m)
{
    QHash<QString, QString> porModelo;
    for (const QByteArray* lista : {&kVigentes, &kHistorial, &kRecarga})
        for (const Json& f : net::parsear(*lista))
            porModelo.insert(net::texto(f, "modelo"), net::texto(f, "id"));
    QStringList out;
    for (const QString& t : textosFilas(vista(m))) {
        const QString modelo = t.section(QStringLiteral(", "), 0, 0);
        out << porModelo.value(modelo, modelo);
    }
    return out;
}

// The row drawn as the selected one (the list's selection), -1 when none is in sight.
int filaSeleccionada(const Mesa& m)
{
    auto* lista = m.buscar<ui::ListaMaestra>();
    return lista && !lista->seleccion().isEmpty() ? static_cast<int>(ids(m).indexOf(lista->seleccion())) : -1;
}

QString estadoPedido(const PeticionRecibida& p) { return net::texto(cuerpo(p), "estado"); }

} // namespace

class ProduccionListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    // Opening: spinner, then the open orders in the back end's order, "+" present.
    void abreConLasVigentes()
    {
        Mesa m;
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.e.backend.retener(kRutaLista);
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_VERIFY(m.buscar<QWidget>(QStringLiteral("cargando")));
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaLista).size(), 1);
        m.e.backend.liberar(kRutaLista);
        QTRY_COMPARE(ids(m), textos({"P-001", "P-002", "Q-103"}));
        QVERIFY(!m.buscar<QWidget>(QStringLiteral("cargando")));
        QCOMPARE(textoFila(vista(m), 0), QStringLiteral("POLO PIQUE, Textil Andina, Costura"));
        const auto p = m.e.backend.peticionesA(kRutaLista).first();
        QCOMPARE(p.metodo, QStringLiteral("POST"));
        QCOMPARE(p.cuerpo, QByteArray(R"({"estado":"PE"})"));
        QVERIFY(m.boton(QStringLiteral("botonNuevaProduccion")));
        QVERIFY(m.buscar<QWidget>(QStringLiteral("estadoVacio")));
        // Start dates: formatted in Spanish, "--" when none was sent.
        const QStringList fechas = textosFilas(vista(m), QAccessible::Description);
        QCOMPARE(fechas, textos({"07 marzo 2025", "--", "01 abril 2025"}));
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("vacío: todas") << "" << textos({"P-001", "P-002", "Q-103"});
        QTest::newRow("minúsculas hallan mayúsculas") << "polo" << textos({"P-001", "P-002"});
        QTest::newRow("por id") << "q-1" << textos({"Q-103"});
        QTest::newRow("por mes") << "marzo" << textos({"P-001", "Q-103"});
        QTest::newRow("blanco final cuenta") << "polo " << textos({"P-001"});
        QTest::newRow("cliente no se busca") << "textil" << QStringList();
        QTest::newRow("cliente parecido a un modelo") << "norte" << QStringList();
        QTest::newRow("etapa no se busca") << "costura" << QStringList();
    }

    void filtro()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        Mesa m;
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        auto* campo = m.buscar<QLineEdit>(QStringLiteral("buscarProduccion"));
        QVERIFY(campo);
        QTest::keyClicks(campo, texto);
        QCOMPARE(ids(m), esperados);
    }

    // "Historial": search and selection cleared, spinner, "CO" asked, "+" gone; the current tab
    // again changes nothing.
    void cambioDeTab()
    {
        Mesa m;
        m.e.backend.encolar(kRutaLista, {200, "application/json", kVigentes});
        m.e.backend.encolar(kRutaLista, {200, "application/json", kHistorial});
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        m.responderDetalle();
        QVERIFY(pulsarFila(vista(m), 1));
        QTRY_VERIFY(m.buscar<DetalleProduccionScreen>());
        QTest::keyClicks(m.buscar<QLineEdit>(QStringLiteral("buscarProduccion")), QStringLiteral("polo"));
        QCOMPARE(ids(m).size(), 2);

        m.e.backend.retener(kRutaLista);
        m.pulsar(QStringLiteral("tabHistorial"));
        QVERIFY(m.buscar<QWidget>(QStringLiteral("cargando")));
        QVERIFY(m.buscar<QLineEdit>(QStringLiteral("buscarProduccion"))->text().isEmpty());
        QVERIFY(!m.buscar<DetalleProduccionScreen>());
        QVERIFY(m.buscar<QWidget>(QStringLiteral("estadoVacio")));
        QVERIFY(!m.boton(QStringLiteral("botonNuevaProduccion")));
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaLista).size(), 2);
        QCOMPARE(estadoPedido(m.e.backend.peticionesA(kRutaLista).at(1)), QStringLiteral("CO"));
        m.e.backend.liberar(kRutaLista);
        QTRY_COMPARE(ids(m), textos({"H-900"}));

        m.pulsar(QStringLiteral("tabHistorial"));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(m.e.backend.peticionesA(kRutaLista).size(), 2);
        QCOMPARE(ids(m), textos({"H-900"}));
    }

    // The detail gets the row's values and the tab's code, whatever the order's own state.
    void mapaAlDetalle_data()
    {
        QTest::addColumn<bool>("historial");
        QTest::addColumn<QString>("estado");
        QTest::newRow("Vigente") << false << "PE";
        QTest::newRow("Historial") << true << "CO";
    }

    void mapaAlDetalle()
    {
        QFETCH(bool, historial);
        QFETCH(QString, estado);
        Mesa m;
        m.e.backend.encolar(kRutaLista, {200, "application/json", kVigentes});
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.responderDetalle();
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        if (historial) {
            m.pulsar(QStringLiteral("tabHistorial"));
            QTRY_COMPARE(ids(m).size(), 3);
        }
        QVERIFY(pulsarFila(vista(m), 0));
        QTRY_VERIFY(m.buscar<DetalleProduccionScreen>());
        auto* detalle = m.buscar<DetalleProduccionScreen>();
        const ProduccionAbierta esperado{QStringLiteral("P-001"),         QStringLiteral("POLO PIQUE"),
                                         QStringLiteral("Textil Andina"), QStringLiteral("Costura"),
                                         QStringLiteral("Marzo 2025"),    estado};
        QVERIFY(detalle->produccion() == esperado);

        // The same row again keeps the detail; another row builds a new one.
        QVERIFY(pulsarFila(vista(m), 0));
        QCOMPARE(m.buscar<DetalleProduccionScreen>(), detalle);
        QVERIFY(pulsarFila(vista(m), QStringLiteral("Casaca Denim")));
        QTRY_VERIFY(m.buscar<DetalleProduccionScreen>() != detalle);
        QCOMPARE(m.buscar<DetalleProduccionScreen>()->produccionId(), QStringLiteral("Q-103"));
    }

    // Closing the new-production form, however, reloads the current tab; the search stays applied
    // to the new list and the selection stays.
    void recargaAlCerrarNuevaProduccion()
    {
        Mesa m;
        m.e.backend.encolar(kRutaLista, {200, "application/json", kVigentes});
        m.e.backend.responderJson(kRutaLista, kRecarga);
        m.responderDetalle();
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        QVERIFY(pulsarFila(vista(m), 0));
        QTest::keyClicks(m.buscar<QLineEdit>(QStringLiteral("buscarProduccion")), QStringLiteral("polo"));
        m.pulsar(QStringLiteral("botonNuevaProduccion"));
        QTRY_VERIFY(m.buscar<NuevaProduccionSheet>());
        QCOMPARE(m.nav->cantidadRutas(), 2);
        m.pulsar(QStringLiteral("cerrarSheet"));
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaLista).size(), 2);
        QCOMPARE(estadoPedido(m.e.backend.peticionesA(kRutaLista).at(1)), QStringLiteral("PE"));
        QTRY_COMPARE(ids(m), textos({"P-001", "P-004"}));
        QCOMPARE(filaSeleccionada(m), 0);
        QCOMPARE(m.buscar<DetalleProduccionScreen>()->produccionId(), QStringLiteral("P-001"));
    }

    // A load overtaken by a newer one is dropped when its answer comes late.
    void respuestaTardiaDescartada()
    {
        Mesa m;
        FakeBackend otro;
        otro.responderJson(kRutaLista, kHistorial);
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.e.backend.retener(kRutaLista);
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaLista).size(), 1);
        // The newer load goes to a back end that answers at once.
        ApiConfigService::instance().setBaseUrlParaPruebas(otro.baseUrl());
        m.pulsar(QStringLiteral("tabHistorial"));
        QTRY_COMPARE(ids(m), textos({"H-900"}));
        m.e.backend.liberar(kRutaLista);
        QVERIFY(m.e.backend.esperarEntregas(kRutaLista));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(ids(m), textos({"H-900"}));
        QVERIFY(!m.buscar<QWidget>(QStringLiteral("cargando")));
    }

    // Narrow: cards; a tap pushes the detail as a page, with the same map; back reloads nothing.
    void estrechoAbrePagina()
    {
        Mesa m(700);
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.responderDetalle();
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        QVERIFY(!m.buscar<QWidget>(QStringLiteral("panelProduccion")));
        QVERIFY(pulsarFila(vista(m), 1));
        QTRY_COMPARE(m.nav->cantidadRutas(), 2);
        auto* detalle = qobject_cast<DetalleProduccionScreen*>(m.nav->rutaSuperior());
        QVERIFY(detalle);
        QCOMPARE(detalle->produccionId(), QStringLiteral("P-002"));
        QCOMPARE(detalle->produccion().estado, std::optional(QStringLiteral("PE")));
        QTRY_VERIFY(m.boton(QStringLiteral("botonVolver")));
        m.pulsar(QStringLiteral("botonVolver"));
        QTRY_COMPARE(m.nav->cantidadRutas(), 1);
        QVERIFY(esperarClienteLibre());
        QCOMPARE(m.e.backend.peticionesA(kRutaLista).size(), 1);
    }

    // A 70-character stage and a 500-character model name elide inside the 300 column; the start
    // date keeps its full width at the row's right end.
    void textosLargosCabenEnLaColumna()
    {
        Mesa m;
        const QString etapa = QString(70, QLatin1Char('E'));
        const QString modelo = QString(500, QLatin1Char('M'));
        m.e.backend.responderJson(kRutaLista, unaProduccion(modelo, etapa));
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 1);
        auto* columna = m.buscar<QWidget>(QStringLiteral("columnaProduccion"));
        QVERIFY(columna);
        QCOMPARE(columna->width(), 300);
        auto* vista = m.buscar<QListView>(QStringLiteral("listaProduccion"));
        QVERIFY(vista);
        QVERIFY(vista->mapTo(columna, QPoint(vista->width(), 0)).x() <= 300);
        QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);

        const QRect primera = rectFila(vista, 0);
        const QRect enColumna(vista->viewport()->mapTo(columna, primera.topLeft()), primera.size());
        QVERIFY(enColumna.left() >= 0 && enColumna.right() < 300);
        ProduccionLista p;
        p.modelo = modelo;
        p.etapaActual = etapa;
        p.fechaInicio = QStringLiteral("2025-03-07 00:00:00.000");
        const auto d =
            ProduccionScreen::disponerFila(enColumna.marginsRemoved(ProduccionScreen::margenFila(true)), true, p);
        QCOMPARE(d.textoFecha, QStringLiteral("07 marzo 2025"));
        for (const QRect& r : {d.modelo, d.fecha, d.cliente, d.etapa})
            QVERIFY2(r.left() >= enColumna.left() && r.right() <= enColumna.right(),
                     qPrintable(QString::number(r.right())));
        QVERIFY(d.fecha.width() >= QFontMetrics(ui::kit::fuente(11)).horizontalAdvance(d.textoFecha));
        QVERIFY(d.modelo.right() < d.fecha.left());
        QVERIFY(d.textoModelo.endsWith(QChar(0x2026)));
        QVERIFY(d.textoEtapa.endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(ui::kit::fuente(11, QFont::Medium)).horizontalAdvance(d.textoEtapa) <= d.etapa.width());
    }

    void chipsDeEtapaEstrechos_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<bool>("entera");
        // Names whose real width passes their rounded one by a fraction of a pixel.
        QTest::newRow("Corte, 360") << 360 << QStringLiteral("Corte") << true;
        QTest::newRow("Confección, 360") << 360 << QStringLiteral("Confección") << true;
        QTest::newRow("Lavandería, 320") << 320 << QStringLiteral("Lavandería") << true;
        QTest::newRow("Costura, 700") << 700 << QStringLiteral("Costura") << true;
        QTest::newRow("una etapa larga, 360") << 360 << QStringLiteral("Control de calidad y empaque final") << false;
    }

    // Narrow cards: a stage chip is as wide as its text really is, so a name with room to spare
    // shows whole; only a stage longer than the card's room elides.
    void chipsDeEtapaEstrechos()
    {
        QFETCH(int, ancho);
        QFETCH(QString, etapa);
        QFETCH(bool, entera);
        Mesa m(ancho);
        m.e.backend.responderJson(kRutaLista, unaProduccion(QStringLiteral("POLO PIQUE"), etapa));
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 1);
        QVERIFY(!m.buscar<QWidget>(QStringLiteral("panelDetalle")));
        const QRect tarjeta = rectFila(vista(m), 0).marginsRemoved(ProduccionScreen::margenFila(false));
        ProduccionLista p;
        p.modelo = QStringLiteral("POLO PIQUE");
        p.cliente = QStringLiteral("Textil Andina");
        p.etapaActual = etapa;
        p.fechaInicio = QStringLiteral("2025-03-07 00:00:00.000");
        const auto d = ProduccionScreen::disponerFila(tarjeta, false, p);
        QCOMPARE(d.textoEtapa == etapa, entera);
        QCOMPARE(d.textoEtapa.endsWith(QChar(0x2026)), !entera);
        // The chip's text, in the font that paints it, fits inside its padding; the chip ends
        // before the card's chevron.
        const QFontMetricsF fm(ui::kit::fuente(11, QFont::Bold));
        QVERIFY2(fm.horizontalAdvance(d.textoEtapa) <= d.etapa.width() - 16,
                 qPrintable(QStringLiteral("%1 in %2").arg(fm.horizontalAdvance(d.textoEtapa)).arg(d.etapa.width())));
        QVERIFY(d.etapa.left() > d.fecha.right());
        QVERIFY(d.etapa.right() < tarjeta.right() - 22);
    }

    // The keyboard: Tab into the list, Down, Enter selects the row like a click.
    void enterSeleccionaLaFila()
    {
        Mesa m;
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.responderDetalle();
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        auto* vista = m.buscar<QListView>(QStringLiteral("listaProduccion"));
        QVERIFY(vista);
        m.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.ventana));
        vista->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(vista->hasFocus());
        QTest::keyClick(vista, Qt::Key_Down);
        QTest::keyClick(vista, Qt::Key_Return);
        QTRY_VERIFY(m.buscar<DetalleProduccionScreen>());
        QCOMPARE(m.buscar<DetalleProduccionScreen>()->produccionId(), QStringLiteral("P-002"));
        QCOMPARE(filaSeleccionada(m), 1);
        // Its accessible text names the row.
        QCOMPARE(vista->currentIndex().data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("POLOCHE, Modas Lima, Corte"));
    }

    // Crossing 800 re-lays out and keeps the tab, the search and the selection.
    void cambioDeAncho()
    {
        Mesa m;
        m.e.backend.responderJson(kRutaLista, kVigentes);
        m.responderDetalle();
        m.nav->pushAndRemoveAll(new ProduccionScreen);
        QTRY_COMPARE(ids(m).size(), 3);
        QTest::keyClicks(m.buscar<QLineEdit>(QStringLiteral("buscarProduccion")), QStringLiteral("marzo"));
        m.ventana.resize(700, 800);
        QTRY_VERIFY(!m.buscar<QWidget>(QStringLiteral("panelProduccion")));
        QCOMPARE(ids(m), textos({"P-001", "Q-103"}));
        QCOMPARE(m.buscar<QLineEdit>(QStringLiteral("buscarProduccion"))->text(), QStringLiteral("marzo"));
        m.ventana.resize(1280, 800);
        QTRY_VERIFY(m.buscar<QWidget>(QStringLiteral("panelProduccion")));
        QCOMPARE(ids(m), textos({"P-001", "Q-103"}));
        QCOMPARE(m.e.backend.peticionesA(kRutaLista).size(), 1);
    }
};

QTEST_MAIN(ProduccionListTest)
#include "produccion_list_test.moc"
