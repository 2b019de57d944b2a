// The production detail: the enable rules of its doors, the values shown while the record is
// missing and each read with its caption, a long month in the header, the reload after each door,
// the movement figures, overlapping reloads, the back control and the report PDF.
#include "espera.h"
#include "produccion_fixture.h"
#include "rotulos.h"

#include "screens/detalle_produccion_screen.h"
#include "services/api_config_service.h"
#include "ui/botones/chip.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/sheets/movimientos_list_sheet.h"
#include "widgets/sheets/nuevo_corte_sheet.h"
#include "widgets/sheets/nuevo_despacho_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace prod;

namespace {

// Opens the detail for a map. When empujado is set, a plain "Lista" label first becomes the only
// route and the detail is pushed above it, so there is a route to return to. Otherwise the detail
// replaces every route and stands alone.
DetalleProduccionScreen* abrir(Mesa& m, const ProduccionAbierta& mapa = prod::mapa(), bool empujado = false)
{
    auto* d = new DetalleProduccionScreen(mapa);
    if (empujado) {
        m.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Lista")));
        m.nav->push(d);
    } else {
        m.nav->pushAndRemoveAll(d);
    }
    return d;
}

// Waits for the first load to be drawn.
bool cargado(Mesa& m)
{
    // The header appears only once a load has been drawn. Waits up to 5000 ms and returns false on
    // timeout, which each caller's QVERIFY reports.
    return QTest::qWaitFor([&m] { return m.buscar<QWidget>(QStringLiteral("cabeceraDetalle")) != nullptr; }, 5000);
}

QString texto(Mesa& m, const QString& nombre)
{
    // Returns the label's text, or the marker "<ninguno>" when no label has that name, so a
    // missing label fails the comparison with a readable value.
    if (auto* l = m.buscar<QLabel>(nombre))
        return l->text();
    return QStringLiteral("<ninguno>");
}

// The colour the external-movements tag is painted in, read at its centre.
QColor colorTag(Mesa& m)
{
    auto* tag = m.buscar<QWidget>(QStringLiteral("tagExternos"));
    // Renders the tag to an image and reads the single pixel at its centre; the tests compare that
    // pixel with an exact colour.
    return tag->grab().toImage().pixelColor(tag->width() / 2, tag->height() / 2);
}

// A route of one stage with the given verifica code and state.
QByteArray unaEtapa(const char* verifica, const char* estado)
{
    // The two codes are spliced into the JSON as they stand, around a fixed stage name, scheduled
    // date and order 1. For example, unaEtapa("C", "AC") gives one stage with verifica "C" and
    // estado "AC".
    return QByteArray(R"([{"etapa":"E","fecha_programado":"2025-03-10","estado":")") + estado + R"(","verifica":")" +
           verifica + R"(","orden":1}])";
}

} // namespace

class DetalleProduccionTest : public QObject {
    Q_OBJECT

private slots:
    // Toasts stay up for 60000 before leaving, so the toast lists the tests compare still hold
    // every toast shown during a row.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    // Each row gives the route, the summary and the expected enabled state of the cut card, the
    // dispatch card and both movement buttons. With a current cut stage, summary (0, 0) keeps the
    // cut card off and (1, 0) turns it on. A failed summary "{}" turns all three off even with the
    // cut completed. A common stage or an empty route opens only the movements.
    void reglasDePuertas_data()
    {
        QTest::addColumn<QByteArray>("ruta");
        QTest::addColumn<QByteArray>("resumen");
        QTest::addColumn<bool>("corte");
        QTest::addColumn<bool>("despacho");
        QTest::addColumn<bool>("movimientos");
        QTest::newRow("corte actual sin pedido") << unaEtapa("C", "AC") << resumenJson(0, 0) << false << false << false;
        QTest::newRow("corte actual con pedido") << unaEtapa("C", "AC") << resumenJson(1, 0) << true << false << false;
        QTest::newRow("corte completado") << unaEtapa("C", "CO") << resumenJson(5, 3) << true << false << true;
        QTest::newRow("corte pendiente") << unaEtapa("C", "PE") << resumenJson(5, 3) << false << false << true;
        QTest::newRow("despacho actual sin cantidades")
            << unaEtapa("D", "AC") << resumenJson(0, 0) << false << true << false;
        QTest::newRow("despacho completado") << unaEtapa("D", "CO") << resumenJson(0, 0) << false << true << false;
        QTest::newRow("despacho pendiente") << unaEtapa("D", "PE") << resumenJson(9, 9) << false << false << true;
        QTest::newRow("etapa común") << unaEtapa("N", "AC") << resumenJson(9, 9) << false << false << true;
        QTest::newRow("sin ruta") << QByteArray("[]") << resumenJson(9, 9) << false << false << true;
        QTest::newRow("resumen fallido") << unaEtapa("C", "CO") << QByteArray("{}") << false << false << false;
    }

    void reglasDePuertas()
    {
        QFETCH(QByteArray, ruta);
        QFETCH(QByteArray, resumen);
        QFETCH(bool, corte);
        QFETCH(bool, despacho);
        QFETCH(bool, movimientos);
        Mesa m;
        m.responderDetalle(ruta, resumen);
        abrir(m);
        QVERIFY(cargado(m));
        // The order card is enabled in every row, whatever the route or summary.
        QVERIFY(m.boton(QStringLiteral("cardPedido"))->isEnabled());
        QCOMPARE(m.boton(QStringLiteral("cardCorte"))->isEnabled(), corte);
        QCOMPARE(m.boton(QStringLiteral("cardDespacho"))->isEnabled(), despacho);
        QCOMPARE(m.boton(QStringLiteral("verMovimientos"))->isEnabled(), movimientos);
        // Both movement buttons share one expected state.
        QCOMPARE(m.boton(QStringLiteral("verMovimientosExternos"))->isEnabled(), movimientos);
        // A disabled card ignores a tap.
        if (!corte) {
            // A disabled card ignores the tap: once the client is idle, the navigator still holds
            // one route.
            m.pulsar(QStringLiteral("cardCorte"));
            QVERIFY(esperarClienteLibre());
            QCOMPARE(m.nav->cantidadRutas(), 1);
        }
    }

    // While the record is missing the map stands in: name, client and id; the dates read "--" and
    // there is no month chip; the state is the map's (or "PE"), so the notes open read-only and
    // the movement histories get that code.
    void valoresSinRegistro_data()
    {
        QTest::addColumn<QString>("estadoMapa");
        QTest::addColumn<QString>("estadoEsperado");
        QTest::newRow("desde la lista") << "CO"
                                        << "CO";
        QTest::newRow("desde la agenda, sin estado") << ""
                                                     << "PE";
    }

    void valoresSinRegistro()
    {
        QFETCH(QString, estadoMapa);
        QFETCH(QString, estadoEsperado);
        Mesa m;
        m.e.backend.responderJson(kRutaProgreso, rutaJson());
        m.e.backend.responderJson(kRutaResumen, resumenJson(10, 10));
        // The detail endpoint answers 500 while route and summary succeed, so the record is
        // missing and the opening map supplies the values.
        m.e.backend.responderJson(kRutaDetalle, "{}", 500);
        ProduccionAbierta mp = mapa(estadoMapa);
        // For the agenda row the map's state is empty and its month is cleared as well; the state
        // then expected is "PE".
        if (estadoMapa.isEmpty())
            mp.mes.reset();
        abrir(m, mp);
        QVERIFY(cargado(m));
        QCOMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("nombreDetalle"))->texto(),
                 QStringLiteral("Nombre del mapa"));
        QCOMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("clienteDetalle"))->texto(),
                 QStringLiteral("Cliente del mapa"));
        QCOMPARE(m.buscar<ui::kit::Chip>(QStringLiteral("chipId"))->texto(), kId);
        QVERIFY(!m.buscar<QWidget>(QStringLiteral("chipMes")));
        QCOMPARE(texto(m, QStringLiteral("fechaInicio")), QStringLiteral("--"));
        QCOMPARE(texto(m, QStringLiteral("fechaEntrega")), QStringLiteral("--"));

        // The notes open read-only with the map's id. Closing the sheet brings the navigator back
        // to one route before the next door is tried.
        m.pulsar(QStringLiteral("botonNotas"));
        QTRY_VERIFY(m.buscar<TareasSideSheet>());
        QVERIFY(m.buscar<TareasSideSheet>()->soloLectura());
        QCOMPARE(m.buscar<TareasSideSheet>()->produccionId(), kId);
        m.pulsar(QStringLiteral("cerrarSheet"));
        QTRY_COMPARE(m.nav->cantidadRutas(), 1);

        m.pulsar(QStringLiteral("verMovimientosExternos"));
        QTRY_VERIFY(m.buscar<MovimientosListSheet>());
        // The external movements sheet receives the map's state, or "PE" when the map has none.
        QCOMPARE(m.buscar<MovimientosListSheet>()->estadoProduccion(), estadoEsperado);
    }

    // No summary: every figure reads 0.
    void contadoresSinResumen_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("ancho") << 1280;
        QTest::newRow("estrecho") << 700;
    }
    void contadoresSinResumen()
    {
        QFETCH(int, ancho);
        Mesa m(ancho);
        // The summary answers "{}", so every figure reads 0 at both widths, while the dates still
        // come from the record.
        m.responderDetalle(rutaJson(), "{}");
        abrir(m);
        QVERIFY(cargado(m));
        // Each card keeps its figure in a child label named "valor".
        for (const char* card : {"cardPedido", "cardCorte", "cardDespacho"})
            QCOMPARE(m.boton(QString::fromLatin1(card))->findChild<QLabel*>(QStringLiteral("valor"))->text(),
                     QStringLiteral("0"));
        QCOMPARE(texto(m, QStringLiteral("cifraEnMaquina")), QStringLiteral("0"));
        QCOMPARE(texto(m, QStringLiteral("cifraEnExternos")), QStringLiteral("0"));
        QCOMPARE(texto(m, QStringLiteral("metricaMerma")), QStringLiteral("0"));
        // Dates and figures are read as shown, each under its caption.
        QCOMPARE(
            paresRotulados(&m.ventana),
            textos({"Inicio=07 marzo 2025", "Entrega=15 abril 2025", "Pedido=0", "Corte=0", "Despacho=0",
                    "EN MÁQUINA=0", "Entregado=0", "Recibido=0", "Merma=0", "EN EXTERNOS=0", "Salida=0", "Retorno=0"}));
    }

    // A very long month elides inside its chip: the name keeps its room and the controls beside
    // the chips stay whole, wide and narrow.
    void mesLargoEnLaCabecera_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("ancho") << 1280;
        QTest::newRow("ancho mínimo") << 800;
        QTest::newRow("estrecho") << 700;
    }
    void mesLargoEnLaCabecera()
    {
        QFETCH(int, ancho);
        Mesa m(ancho);
        Json j = net::parsear(detalleJson(kId, QStringLiteral("POLO PIQUE MANGA LARGA CUELLO V CON BOLSILLO")));
        // The record's month is replaced by 500 'M's after parsing, and the model name is long
        // too, so the header has little room to share.
        j["mes_produccion"] = net::aStd(QString(500, QLatin1Char('M')));
        m.responderDetalle(rutaJson(), resumenJson(10, 10), net::serializar(j));
        abrir(m);
        QTRY_VERIFY(m.buscar<ui::kit::Chip>(QStringLiteral("chipMes")));
        auto* cabecera = m.buscar<QWidget>(QStringLiteral("cabeceraDetalle"));
        auto* chip = m.buscar<ui::kit::Chip>(QStringLiteral("chipMes"));
        // The accessible name keeps the full month even though the chip shows it elided.
        QCOMPARE(chip->accessibleName(), QString(500, QLatin1Char('M')));
        // Waits until the name has at least 200 wide, so the long month has not taken the name's
        // room.
        QTRY_VERIFY(m.buscar<QWidget>(QStringLiteral("nombreDetalle"))->width() >= 200);
        // The texts arrived after the first layout: the one they asked for is still queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The chip is narrower than its size hint, so it is squeezed rather than given its full
        // text width.
        QVERIFY(chip->width() < chip->sizeHint().width());
        // Elided, not cut: the chip's right padding holds no ink.
        const QImage img = chip->grab().toImage();
        QSet<QRgb> borde;
        // Samples the column 6 pixels in from the right edge, skipping 4 rows at the top and
        // bottom. A single colour there means no glyph reaches the padding.
        for (int y = 4; y < img.height() - 4; ++y)
            borde.insert(img.pixel(img.width() - 6, y));
        QCOMPARE(borde.size(), 1);
        const QRect dentro = cabecera->rect();
        // The month chip, the id chip, the PDF button and the notes button must each lie wholly
        // inside the header's rectangle; a failure names the widget that overflowed.
        for (QWidget* w :
             {static_cast<QWidget*>(chip), m.buscar<QWidget>(QStringLiteral("chipId")),
              m.buscar<QWidget>(QStringLiteral("botonPdf")), m.buscar<QWidget>(QStringLiteral("botonNotas"))})
            QVERIFY2(dentro.contains(QRect(w->mapTo(cabecera, QPoint()), w->size())), qPrintable(w->objectName()));
        // The id chip and the notes button keep their full hint width, so the month chip is the
        // only one that gives way.
        QCOMPARE(m.buscar<QWidget>(QStringLiteral("chipId"))->width(),
                 m.buscar<QWidget>(QStringLiteral("chipId"))->sizeHint().width());
        QCOMPARE(m.buscar<QWidget>(QStringLiteral("botonNotas"))->width(),
                 m.buscar<QWidget>(QStringLiteral("botonNotas"))->sizeHint().width());
    }

    // With the record: its values; an empty model name stays empty; dates formatted as sent.
    void valoresDelRegistro()
    {
        Mesa m;
        // Unlike valoresSinRegistro, the record's empty model name is shown empty instead of
        // falling back to the map's name.
        m.responderDetalle(rutaJson(), resumenJson(10, 10), detalleJson(kId, QString()));
        abrir(m);
        QVERIFY(cargado(m));
        QCOMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("nombreDetalle"))->texto(), QString());
        QCOMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("clienteDetalle"))->texto(),
                 QStringLiteral("Textil Andina"));
        QCOMPARE(m.buscar<ui::kit::Chip>(QStringLiteral("chipMes"))->texto(), QStringLiteral("Marzo 2025"));
        QCOMPARE(texto(m, QStringLiteral("fechaInicio")), QStringLiteral("07 marzo 2025"));
        QCOMPARE(texto(m, QStringLiteral("fechaEntrega")), QStringLiteral("15 abril 2025"));
    }

    // Every door but the notes reloads the three loads once it closes, however it closes; each
    // sheet gets the arguments the detail owes it.
    void recargaTrasPuertas_data()
    {
        QTest::addColumn<QString>("puerta");
        QTest::addColumn<bool>("estrecho");
        QTest::addColumn<int>("cargasNuevas");
        QTest::newRow("pedido") << "cardPedido" << false << 1;
        QTest::newRow("corte") << "cardCorte" << false << 1;
        QTest::newRow("despacho, estrecho") << "cardDespacho" << true << 1;
        QTest::newRow("movimientos internos") << "verMovimientos" << false << 1;
        QTest::newRow("movimientos externos, estrecho") << "verMovimientosExternos" << true << 1;
        QTest::newRow("definir etapas") << "definirEtapas" << false << 1;
        QTest::newRow("secuencia, estrecho") << "definirEtapas" << true << 1;
        QTest::newRow("notas") << "botonNotas" << false << 0;
        QTest::newRow("notas, estrecho") << "botonNotas" << true << 0;
    }

    // Each row opens one door, checks the route it pushes and the arguments of its sheet, closes
    // it from outside and counts the loads. The plan rows answer with an empty route; the others
    // answer with a route whose dispatch stage is current.
    void recargaTrasPuertas()
    {
        QFETCH(QString, puerta);
        QFETCH(bool, estrecho);
        QFETCH(int, cargasNuevas);
        Mesa m(estrecho ? 700 : 1280);
        const bool plan = puerta == QLatin1String("definirEtapas");
        // The dispatch stage is current so that every document door is open.
        m.responderDetalle(plan ? QByteArray("[]") : rutaJson(QStringLiteral("CO"), QStringLiteral("AC")),
                           resumenJson(10, 7, 4, 1));
        abrir(m);
        QVERIFY(cargado(m));
        // Before any door is opened, the first load counts as one.
        QCOMPARE(m.cargas(), 1);
        m.pulsar(puerta);
        // Every door pushes exactly one route above the detail.
        QTRY_COMPARE(m.nav->cantidadRutas(), 2);
        QWidget* arriba = m.nav->rutaSuperior();
        QVERIFY(arriba);
        // A sheet, on the navigator's surface (the dispatch sheet's own later loads would add to
        // the counts below; its surface is seen in the documents' tests).
        if (estrecho && puerta != QLatin1String("cardDespacho")) {
            QVERIFY(esperarAnimaciones(m.nav));
            QVERIFY(sobreSuperficie(arriba));
        }
        // The movement sheets receive the id, the state "Vigente", a mobile flag that follows the
        // width, and the type INTERNO or EXTERNO depending on the button pressed.
        if (puerta == QLatin1String("verMovimientos") || puerta == QLatin1String("verMovimientosExternos")) {
            auto* s = qobject_cast<MovimientosListSheet*>(arriba);
            QVERIFY(s);
            QCOMPARE(s->produccionId(), kId);
            QCOMPARE(s->estadoProduccion(), QStringLiteral("Vigente"));
            QCOMPARE(s->isMobile(), estrecho);
            QCOMPARE(s->tipo(),
                     puerta == QLatin1String("verMovimientos") ? QStringLiteral("INTERNO") : QStringLiteral("EXTERNO"));
        } else if (puerta == QLatin1String("botonNotas")) {
            // The sheet may be the pushed route itself or a child of it, so both lookups are
            // tried.
            auto* s = arriba->findChild<TareasSideSheet*>();
            if (!s)
                s = qobject_cast<TareasSideSheet*>(arriba);
            QVERIFY(s);
            QCOMPARE(s->produccionId(), kId);
            QVERIFY(!s->soloLectura());
        } else if (plan) {
            auto* s = arriba->findChild<RegistrarProcesoSheet*>();
            if (!s)
                s = qobject_cast<RegistrarProcesoSheet*>(arriba);
            QVERIFY(s);
            QCOMPARE(s->produccionId(), kId);
        } else {
            const char* clase = puerta == QLatin1String("cardPedido")  ? "NuevoPedidoSheet"
                                : puerta == QLatin1String("cardCorte") ? "NuevoCorteSheet"
                                                                       : "NuevoDespachoSheet";
            // The three document doors are told apart by the pushed route's class name.
            QCOMPARE(arriba->metaObject()->className(), clase);
        }
        // Closed from outside (a tap on the scrim or Esc).
        ui::Navigator::pop(arriba);
        QTRY_COMPARE(m.nav->cantidadRutas(), 1);
        // Waits for the expected count, then checks it again once the client is idle, so a late
        // extra reload also fails the row. The notes rows expect 0 new loads, leaving the count at
        // 1.
        QTRY_COMPARE(m.cargas(), 1 + cargasNuevas);
        QVERIFY(esperarClienteLibre());
        QCOMPARE(m.cargas(), 1 + cargasNuevas);
        // The summary and detail requests each rise by the same count, and the last detail request
        // carries the production id.
        QCOMPARE(m.e.backend.peticionesA(kRutaResumen).size(), 1 + cargasNuevas);
        QCOMPARE(m.e.backend.peticionesA(kRutaDetalle).size(), 1 + cargasNuevas);
        QCOMPARE(net::texto(cuerpo(m.e.backend.peticionesA(kRutaDetalle).last()), "produccion_id"), kId);
    }

    // A movement figure below zero is shown as it is; the externals tag stays grey unless pieces
    // are out.
    void cifrasDeMovimientos_data()
    {
        QTest::addColumn<int>("entregado");
        QTest::addColumn<int>("recibido");
        QTest::addColumn<int>("salida");
        QTest::addColumn<int>("retorno");
        QTest::addColumn<QString>("enMaquina");
        QTest::addColumn<QString>("enExternos");
        QTest::addColumn<bool>("tagTeal");
        QTest::newRow("negativo") << 10 << 12 << 3 << 5 << "-2"
                                  << "-2" << false;
        QTest::newRow("cero") << 5 << 5 << 4 << 4 << "0"
                              << "0" << false;
        QTest::newRow("fuera") << 12 << 2 << 7 << 6 << "10"
                               << "1" << true;
    }

    void cifrasDeMovimientos()
    {
        QFETCH(int, entregado);
        QFETCH(int, recibido);
        QFETCH(int, salida);
        QFETCH(int, retorno);
        QFETCH(QString, enMaquina);
        QFETCH(QString, enExternos);
        QFETCH(bool, tagTeal);
        Mesa m;
        m.responderDetalle(rutaJson(), resumenJson(10, 10, entregado, recibido, salida, retorno));
        abrir(m);
        QVERIFY(cargado(m));
        QCOMPARE(texto(m, QStringLiteral("cifraEnMaquina")), enMaquina);
        QCOMPARE(texto(m, QStringLiteral("cifraEnExternos")), enExternos);
        // The raw delivered figure is shown unchanged beside the difference.
        QCOMPARE(texto(m, QStringLiteral("metricaEntregado")), QString::number(entregado));
        QCOMPARE(texto(m, QStringLiteral("costurerosAsignados")), QStringLiteral("3"));
        const QColor tag = colorTag(m);
        QCOMPARE(tag, tagTeal ? QColor::fromRgba(0xFFE0F2F1) : QColor::fromRgba(0xFFF5F5F5));
    }

    // A difference that does not fit in 64 bits is no figure: the card shows the missing figure's
    // 0 (and no teal tag), never a wrapped value; the small figures stay as sent.
    void cifrasQueNoCaben_data()
    {
        // Each row feeds entra and sale to both pairs. max − (−1), min − 1 and min − max all
        // exceed 64 bits and read "0". max − 0 fits, reads max and gets a teal tag. −1 − max is
        // exactly the minimum, −9223372036854775808, and stays grey because it is below zero. 40 −
        // 15 = 25 is teal.
        QTest::addColumn<qint64>("entra");
        QTest::addColumn<qint64>("sale");
        QTest::addColumn<QString>("cifra");
        QTest::addColumn<bool>("tagTeal");
        constexpr qint64 maximo = std::numeric_limits<qint64>::max();
        constexpr qint64 minimo = std::numeric_limits<qint64>::min();
        QTest::newRow("máximo menos -1") << maximo << qint64(-1) << "0" << false;
        QTest::newRow("mínimo menos 1") << minimo << qint64(1) << "0" << false;
        QTest::newRow("mínimo menos máximo") << minimo << maximo << "0" << false;
        QTest::newRow("máximo menos 0") << maximo << qint64(0) << "9223372036854775807" << true;
        QTest::newRow("-1 menos máximo, justo el mínimo") << qint64(-1) << maximo << "-9223372036854775808" << false;
        QTest::newRow("corriente") << qint64(40) << qint64(15) << "25" << true;
    }

    void cifrasQueNoCaben()
    {
        QFETCH(qint64, entra);
        QFETCH(qint64, sale);
        QFETCH(QString, cifra);
        QFETCH(bool, tagTeal);
        // Each width gets its own table and screen, so the two passes share no state.
        for (const int ancho : {1280, 700}) {
            Mesa m(ancho);
            m.responderDetalle(rutaJson(), resumenJson(10, 10, entra, sale, entra, sale));
            abrir(m);
            QVERIFY(cargado(m));
            QCOMPARE(texto(m, QStringLiteral("cifraEnMaquina")), cifra);
            QCOMPARE(texto(m, QStringLiteral("cifraEnExternos")), cifra);
            // The raw figures are shown as sent even when their difference overflows.
            QCOMPARE(texto(m, QStringLiteral("metricaEntregado")), QString::number(entra));
            QCOMPARE(texto(m, QStringLiteral("metricaRetorno")), QString::number(sale));
            const QColor tag = colorTag(m);
            QCOMPARE(tag, tagTeal ? QColor::fromRgba(0xFFE0F2F1) : QColor::fromRgba(0xFFF5F5F5));
        }
    }

    // A busy flag and a reload update the shown widgets: the pressed "Finalizar" keeps its
    // focus while it works, and the counters' column keeps its scroll position through a reload.
    void actualizaEnSitio()
    {
        Mesa m;
        // The window is 420 high so the summary column has to scroll.
        m.ventana.resize(1280, 420);
        m.e.iniciarSesion(QStringLiteral("0003"));
        m.responderDetalle(rutaJson(QStringLiteral("CO"), QStringLiteral("AC")), resumenJson(10, 7, 4, 1));
        abrir(m);
        QVERIFY(cargado(m));
        // The window is activated so that the button can actually hold keyboard focus.
        m.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.ventana));
        QAbstractButton* finalizar = m.boton(QStringLiteral("finalizar"));
        QVERIFY(finalizar);
        finalizar->setFocus();
        QTRY_VERIFY(finalizar->hasFocus());
        // The advance request answers that a stage is missing, but it is held, so the button keeps
        // its busy text until the request is released.
        m.e.backend.responderJson(kRutaAvanzar, R"({"falta":"corte"})");
        m.e.backend.retener(kRutaAvanzar);
        QTest::keyClick(finalizar, Qt::Key_Space);
        QTRY_COMPARE(finalizar->text(), QStringLiteral("Procesando..."));
        QVERIFY(finalizar->hasFocus());
        m.e.backend.liberar(kRutaAvanzar);
        QTRY_COMPARE(m.toasts().size(), 1);
        // After the answer the same button object is found with its label restored, so the button
        // was updated rather than rebuilt.
        QCOMPARE(m.boton(QStringLiteral("finalizar")), finalizar);
        QCOMPARE(finalizar->text(), QStringLiteral("Finalizar"));

        auto* columna = m.buscar<QScrollArea>(QStringLiteral("desplazamientoResumen"));
        QVERIFY(columna);
        // Waits until the column can scroll past 40 before setting that position.
        QTRY_VERIFY(columna->verticalScrollBar()->maximum() > 40);
        columna->verticalScrollBar()->setValue(40);
        // The new summary makes delivered 9 against received 1, so after the reload cifraEnMaquina
        // reads 9 − 1 = 8.
        m.e.backend.responderJson(kRutaResumen, resumenJson(10, 7, 9, 1));
        m.pulsar(QStringLiteral("verMovimientos"));
        QTRY_COMPARE(m.nav->cantidadRutas(), 2);
        ui::Navigator::pop(m.nav->rutaSuperior());
        QTRY_COMPARE(texto(m, QStringLiteral("cifraEnMaquina")), QStringLiteral("8"));
        // The scroll area is the same object and still sits at 40 after the reload.
        QCOMPARE(m.buscar<QScrollArea>(QStringLiteral("desplazamientoResumen")), columna);
        QCOMPARE(columna->verticalScrollBar()->value(), 40);
    }

    // Reloads that overlap keep the latest answer, even when an older one arrives after it.
    void recargaTardiaDescartada()
    {
        Mesa m;
        m.responderDetalle(rutaJson(), resumenJson(10, 10), detalleJson(kId, QStringLiteral("Primero")));
        abrir(m);
        QVERIFY(cargado(m));
        // Reload 1 is held; reload 2 goes to a back end that answers at once.
        m.e.backend.retener(kRutaDetalle);
        m.e.backend.responderJson(kRutaDetalle, detalleJson(kId, QStringLiteral("Viejo")));
        m.pulsar(QStringLiteral("cardPedido"));
        QTRY_COMPARE(m.nav->cantidadRutas(), 2);
        ui::Navigator::pop(m.nav->rutaSuperior());
        // Waits until reload 1's detail request has reached the back end, before the base URL
        // changes.
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaDetalle).size(), 2);
        // A second back end answers "Nuevo" and becomes the base URL, so reload 2 goes there and
        // returns at once.
        FakeBackend otro;
        otro.responderJson(kRutaProgreso, rutaJson());
        otro.responderJson(kRutaResumen, resumenJson(10, 10));
        otro.responderJson(kRutaDetalle, detalleJson(kId, QStringLiteral("Nuevo")));
        ApiConfigService::instance().setBaseUrlParaPruebas(otro.baseUrl());
        m.pulsar(QStringLiteral("cardPedido"));
        QTRY_COMPARE(m.nav->cantidadRutas(), 2);
        ui::Navigator::pop(m.nav->rutaSuperior());
        QTRY_COMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("nombreDetalle"))->texto(),
                     QStringLiteral("Nuevo"));
        // Releasing the held reload delivers "Viejo" late; once it is delivered and the client is
        // idle, the name must still read "Nuevo".
        m.e.backend.liberar(kRutaDetalle);
        QVERIFY(m.e.backend.esperarEntregas(kRutaDetalle));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("nombreDetalle"))->texto(), QStringLiteral("Nuevo"));
    }

    // The back control shows only where the screen was pushed (or opened in a dialog).
    void controlVolver_data()
    {
        QTest::addColumn<bool>("empujado");
        QTest::addColumn<int>("ancho");
        QTest::newRow("incrustado") << false << 1280;
        QTest::newRow("empujado") << true << 1280;
        QTest::newRow("empujado, estrecho") << true << 700;
    }

    void controlVolver()
    {
        QFETCH(bool, empujado);
        QFETCH(int, ancho);
        Mesa m(ancho);
        // Default answers for every load; only the route arrangement differs between rows.
        m.responderDetalle();
        abrir(m, mapa(), empujado);
        QVERIFY(cargado(m));
        // The back control exists only when the detail was pushed above another route.
        QCOMPARE(m.boton(QStringLiteral("botonVolver")) != nullptr, empujado);
        if (empujado) {
            // Pressing it pops back to the "Lista" route.
            m.pulsar(QStringLiteral("botonVolver"));
            QTRY_COMPARE(m.nav->cantidadRutas(), 1);
        }
    }

    // The notes sheet and the stage plan never get an empty id: the record's empty one gives way
    // to the opening map's.
    void idVacioDelRegistro()
    {
        Mesa m;
        // The record arrives with an empty id, an empty route and an all-zero summary; both sheets
        // must still receive kId from the opening map.
        m.responderDetalle("[]", resumenJson(0, 0), detalleJson(QString()));
        abrir(m);
        QVERIFY(cargado(m));
        m.pulsar(QStringLiteral("botonNotas"));
        QTRY_VERIFY(m.buscar<TareasSideSheet>());
        QCOMPARE(m.buscar<TareasSideSheet>()->produccionId(), kId);
        m.pulsar(QStringLiteral("cerrarSheet"));
        QTRY_COMPARE(m.nav->cantidadRutas(), 1);
        m.pulsar(QStringLiteral("definirEtapas"));
        QTRY_VERIFY(m.buscar<RegistrarProcesoSheet>());
        QCOMPARE(m.buscar<RegistrarProcesoSheet>()->produccionId(), kId);
    }

    // The report PDF: an information toast, then the outcome; no reload either way.
    void reportePdf_data()
    {
        QTest::addColumn<bool>("enLinea");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("guardado") << true << 200
                                  << textos({"Información: Generando PDF...", "Éxito: PDF generado correctamente."});
        QTest::newRow("error del servidor")
            << true << 404 << textos({"Información: Generando PDF...", "Error: Error servidor: 404"});
        QTest::newRow("sin conexión") << false << 200
                                      << textos({"Información: Generando PDF...", "Error: Sin conexión a internet."});
    }

    void reportePdf()
    {
        QFETCH(bool, enLinea);
        QFETCH(int, status);
        QFETCH(QStringList, toasts);
        Mesa m;
        // Documents are written into a temporary folder that QTemporaryDir removes when the row
        // ends.
        QTemporaryDir carpeta;
        m.e.documentos->carpeta = carpeta.path();
        m.responderDetalle();
        // The PDF endpoint answers with the row's status, a PDF content type and a short body.
        m.e.backend.responder(kRutaPdf, {status, "application/pdf", "%PDF-1.4 prueba"});
        abrir(m);
        QVERIFY(cargado(m));
        // Offline rows cut the connection only after the first load, so the PDF request is the
        // only one that meets it.
        if (!enLinea)
            m.e.sinConexion();
        // The request is held so the busy state can be seen before the answer arrives.
        m.e.backend.retener(kRutaPdf);
        m.pulsar(QStringLiteral("botonPdf"));
        // Only the online rows reach the back end: exactly one request, released after the spinner
        // has been seen.
        if (enLinea) {
            // Busy: the control is replaced by a spinner.
            QTRY_VERIFY(m.buscar<QWidget>(QStringLiteral("pdfOcupado")));
            QVERIFY(!m.boton(QStringLiteral("botonPdf")));
            QTRY_COMPARE(m.e.backend.peticionesA(kRutaPdf).size(), 1);
            m.e.backend.liberar(kRutaPdf);
        }
        QTRY_COMPARE(m.toasts(), toasts);
        // Whatever the outcome, the PDF control comes back in place of the spinner.
        QTRY_VERIFY(m.boton(QStringLiteral("botonPdf")));
        // Still one load: generating the PDF triggers no reload, whether it succeeds or fails.
        QCOMPARE(m.cargas(), 1);
        if (enLinea)
            QCOMPARE(net::texto(cuerpo(m.e.backend.peticionesA(kRutaPdf).first()), "produccion_id"), kId);
    }
};

QTEST_MAIN(DetalleProduccionTest)
#include "detalle_produccion_test.moc"
