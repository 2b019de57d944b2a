// Back-end texts that look like markup reach the screen as typed: the read-only document
// table, the stage-plan rows, a production list row and the detail header.
#include "filas.h"
#include "produccion_fixture.h"

#include "screens/detalle_produccion_screen.h"
#include "screens/produccion_screen.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/listas/tabla_lectura.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/sheets/registrar_proceso_sheet.h"

#include <QLabel>
#include <QListView>
#include <QtTest>

using namespace prod;

namespace {

// Every label that shows exactly this text, and whether each shows it as plain text.
int etiquetasLiterales(const QWidget* raiz, const QString& texto)
{
    // Counts matching labels through all descendants, since findChildren searches recursively; a
    // label showing other text, such as a shortened version, is skipped.
    int n = 0;
    for (const QLabel* l : raiz->findChildren<QLabel*>()) {
        if (l->text() != texto)
            continue;
        // A single rich-text match makes the result -1, so a result of zero or more means every
        // label showing this exact text shows it as plain text.
        if (l->textFormat() != Qt::PlainText)
            return -1;
        ++n;
    }
    return n;
}

} // namespace

class TextoPlanoTest : public QObject {
    Q_OBJECT

private slots:
    // Keeps any toast raised by the screens under test on screen for a minute rather than letting
    // it close during a check.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    void seMuestraComoLlega_data()
    {
        QTest::addColumn<QString>("texto");
        // Each row is markup that a rich-text label would render as bold, an image or a link
        // instead of showing the tags, so comparing both text() and textFormat() catches either
        // change.
        QTest::newRow("negrita") << QStringLiteral("<b>Azul</b>");
        QTest::newRow("imagen") << QStringLiteral("<img src=x>");
        QTest::newRow("enlace") << QStringLiteral("<a href='x'>x</a>");
    }

    void seMuestraComoLlega()
    {
        QFETCH(QString, texto);

        // The read-only document table: the colour and the size headers.
        {
            // The same string serves as colour and size, so both headers are checked against one
            // expected value.
            TablaLectura tabla(QList<LineaLectura>{LineaLectura{texto, texto, 3}}, false, false);
            auto* color = tabla.findChild<QLabel*>(QStringLiteral("colorTabla"));
            auto* talla = tabla.findChild<QLabel*>(QStringLiteral("tallaTabla"));
            QVERIFY(color && talla);
            QCOMPARE(color->text(), texto);
            QCOMPARE(color->textFormat(), Qt::PlainText);
            QCOMPARE(talla->text(), texto);
            QCOMPARE(talla->textFormat(), Qt::PlainText);
        }

        // The stage-plan rows.
        {
            Mesa m;
            m.e.iniciarSesion();
            Json etapa = Json::object();
            etapa["id"] = "E1";
            etapa["descripcion"] = net::aStd(texto);
            etapa["orden"] = 1;
            etapa["verifica"] = "N";
            Json lista = Json::array();
            lista.push_back(etapa);
            // The stage request is answered with a one-element list, so the sheet should build
            // exactly one row whose description is the markup.
            m.e.backend.responderJson(QStringLiteral("etapas/"), net::serializar(lista));
            auto* sheet = new RegistrarProcesoSheet(QStringLiteral("P1"));
            m.nav->pushAndRemoveAll(sheet);
            auto* filas = sheet->findChild<ui::ListaReordenable*>(QStringLiteral("listaEtapas"));
            QVERIFY(filas);
            // Retried because the rows appear only after the reply is handled; row 0 is read only
            // once the count is 1.
            QTRY_COMPARE(cantidadFilas(filas), 1);
            auto* descripcion = filaReordenable(filas, 0)->findChild<QLabel*>(QStringLiteral("descripcion"));
            QVERIFY(descripcion);
            QCOMPARE(descripcion->text(), texto);
            QCOMPARE(descripcion->textFormat(), Qt::PlainText);
        }

        // A production list row: painted, so what it draws and what it tells screen readers is
        // the text as typed.
        {
            Mesa m;
            Json fila = Json::object();
            fila["id"] = "P-001";
            fila["modelo"] = net::aStd(texto);
            fila["cliente"] = net::aStd(texto);
            fila["mes_produccion"] = "Marzo 2025";
            fila["fecha_inicio"] = "2025-03-07";
            fila["etapa_actual"] = net::aStd(texto);
            Json lista = Json::array();
            lista.push_back(fila);
            m.e.backend.responderJson(kRutaLista, net::serializar(lista));
            m.nav->pushAndRemoveAll(new ProduccionScreen);
            // Waits until the list model holds the single row before reading its accessible text.
            QTRY_COMPARE(textosFilas(m.buscar<QListView>(QStringLiteral("listaProduccion"))).size(), 1);
            auto* vista = m.buscar<QListView>(QStringLiteral("listaProduccion"));
            QVERIFY(vista);
            // With all three fields set to the same string, e.g. "<b>Azul</b>", the expected text
            // is "<b>Azul</b>, <b>Azul</b>, <b>Azul</b>".
            QCOMPARE(vista->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
                     texto + QStringLiteral(", ") + texto + QStringLiteral(", ") + texto);
            ProduccionLista p;
            p.modelo = texto;
            p.cliente = texto;
            p.etapaActual = texto;
            // Lays out a 600 by 80 row without the view, so the strings the painter will draw can
            // be compared directly with the input.
            const auto d = ProduccionScreen::disponerFila(QRect(0, 0, 600, 80), true, p);
            QCOMPARE(d.textoModelo, texto);
            QCOMPARE(d.textoCliente, texto);
            QCOMPARE(d.textoEtapa, texto);
        }

        // The detail header.
        {
            Mesa m;
            m.responderDetalle(rutaJson(), resumenJson(10, 10), detalleJson(kId, texto));
            ProduccionAbierta mp = mapa();
            // The name is given both in the canned detail reply and in the value the screen opens
            // with, so the header gets the markup from either source.
            mp.nombre = texto;
            m.nav->pushAndRemoveAll(new DetalleProduccionScreen(mp));
            QTRY_VERIFY(m.buscar<QWidget>(QStringLiteral("cabeceraDetalle")));
            // Reads texto() because the visible text of a TextoRecortado may be shortened, while
            // texto() holds the full string.
            QTRY_COMPARE(m.buscar<ui::kit::TextoRecortado>(QStringLiteral("nombreDetalle"))->texto(), texto);
            // Zero matches pass, which covers a header that shows only a shortened name.
            QVERIFY(etiquetasLiterales(&m.ventana, texto) >= 0);
        }
    }
};

// The data function feeds each of its three rows to seMuestraComoLlega, so that test runs once per
// markup string.
QTEST_MAIN(TextoPlanoTest)
#include "texto_plano_test.moc"
