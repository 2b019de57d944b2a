// Texts are measured and painted by Qt's own text layout: a clipped label's height, lines and
// ellipsis, and a task card's height, are those of QTextLayout for the same text, font and width
// at every width, with ligatures ("fi", "fl", "ffi") and in other fonts.
#include "filas.h"
#include "produccion_fixture.h"

#include "ui/tema/tema.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <QtTest>

using namespace prod;

namespace {

const QString kListado = QStringLiteral("produccion/tareas/listado/");

QTextOption envolver(QTextOption::WrapMode modo)
{
    QTextOption op;
    op.setWrapMode(modo);
    return op;
}

// What QTextLayout makes of texto in ancho, lineas lines at most, the last one taking the rest of
// the text elided when it goes on: the height, and the lines painted by p when given.
struct Disposicion {
    int alto = 0;
    int lineas = 0;
    bool recortado = false;
};

Disposicion comoQt(const QString& texto, const QFont& f, int ancho, int lineas, QPainter* p = nullptr)
{
    QString t = texto;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, f);
    layout.setTextOption(envolver(QTextOption::WrapAtWordBoundaryOrAnywhere));
    layout.beginLayout();
    QList<QTextLine> hechas;
    qreal y = 0;
    while (hechas.size() < lineas) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(ancho);
        l.setPosition(QPointF(0, y));
        y += l.height();
        hechas << l;
    }
    layout.endLayout();
    Disposicion d;
    d.lineas = static_cast<int>(hechas.size());
    d.recortado = hechas.last().textStart() + hechas.last().textLength() < t.size();
    for (qsizetype i = 0; p && i < hechas.size() - (d.recortado ? 1 : 0); ++i)
        hechas.at(i).draw(p, QPointF(0, 0));
    if (d.recortado) {
        const QTextLine& ultima = hechas.last();
        QTextLayout fin(QFontMetrics(f).elidedText(t.mid(ultima.textStart()).simplified(), Qt::ElideRight, ancho), f);
        fin.setTextOption(envolver(QTextOption::NoWrap));
        fin.beginLayout();
        QTextLine l = fin.createLine();
        l.setLineWidth(ancho);
        l.setPosition(QPointF(0, ultima.y()));
        fin.endLayout();
        y = ultima.y() + l.height();
        if (p)
            fin.draw(p, QPointF(0, 0));
    }
    d.alto = qCeil(y);
    return d;
}

QFont fuente(const QString& familia, int px, QFont::Weight peso = QFont::Normal, bool cursiva = false)
{
    QFont f(familia);
    f.setPixelSize(px);
    f.setWeight(peso);
    f.setItalic(cursiva);
    return f;
}

QImage blanco(QSize s)
{
    QImage i(s, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::white);
    return i;
}

const QString kLigaduras =
    QStringLiteral("Confirmar la oficina final: afinar el flujo, el offset y los ruffles flojos");

QByteArray tareas(const QList<std::pair<QString, std::optional<QString>>>& filas)
{
    Json l = Json::array();
    int n = 0;
    for (const auto& [titulo, nota] : filas) {
        Json j = Json::object();
        j["id"] = QStringLiteral("T%1").arg(n).toStdString();
        j["titulo"] = net::aStd(titulo);
        if (nota)
            j["nota_adicional"] = net::aStd(*nota);
        else
            j["nota_adicional"] = nullptr;
        j["prioridad"] = 3;
        j["completada"] = n % 2 ? "S" : "N";
        j["fecha_vencimiento"] = nullptr;
        l.push_back(j);
        ++n;
    }
    return net::serializar(l);
}

} // namespace

class MedidaTextoTest : public QObject {
    Q_OBJECT

private slots:
    void textoRecortado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QFont>("letra");
        QTest::addColumn<int>("lineas");
        const QString frase =
            QStringLiteral("Revisar con Tomás las medidas del pedido de Yolanda, tela azul; cortar 12,5 m.");
        QTest::newRow("ligatures, Roboto semi-bold") << kLigaduras << ui::tema::fuente(14, QFont::DemiBold) << 2;
        QTest::newRow("ligatures, Roboto italic") << kLigaduras << ui::tema::fuente(13, QFont::Normal, true) << 3;
        QTest::newRow("ligatures, one line") << kLigaduras << ui::tema::fuente(20, QFont::Bold) << 1;
        QTest::newRow("markup stays text")
            << QStringLiteral("<b>x</b> y <i>z</i> &amp; <b>oficina</b>") << ui::tema::fuente(14) << 2;
        QTest::newRow("new line") << QStringLiteral("Primera línea final\nsegunda línea") << ui::tema::fuente(13) << 2;
        QTest::newRow("DejaVu Sans") << frase << fuente(QStringLiteral("DejaVu Sans"), 13) << 2;
        QTest::newRow("DejaVu Sans Mono") << frase << fuente(QStringLiteral("DejaVu Sans Mono"), 13) << 2;
    }

    // At every width from 1 px to wider than the text, the height Qt's layout gives; at every
    // seventh, the picture of its lines with the last one elided.
    void textoRecortado()
    {
        QFETCH(QString, texto);
        QFETCH(QFont, letra);
        QFETCH(int, lineas);
        if (!QFontDatabase::families().contains(letra.family()))
            QSKIP("font not installed");
        ui::kit::TextoRecortado t(texto, lineas);
        t.setFont(letra);
        t.setColor(Qt::black);
        // The font as the widget resolves it against the application's.
        letra = t.font();
        const int hasta = QFontMetrics(letra).horizontalAdvance(texto) + 8;
        int recortes = 0;
        for (int ancho = 1; ancho <= hasta; ++ancho) {
            const Disposicion d = comoQt(texto, letra, ancho, lineas);
            recortes += d.recortado;
            const int alto = lineas > 1 ? t.heightForWidth(ancho) : t.sizeHint().height();
            if (alto != d.alto)
                QFAIL(qPrintable(QStringLiteral("%1 px: height %2 instead of %3").arg(ancho).arg(alto).arg(d.alto)));
            if (ancho % 7)
                continue;
            const QSize caja(ancho, d.alto + 8);
            QImage esperada = blanco(caja);
            {
                QPainter p(&esperada);
                p.setPen(Qt::black);
                comoQt(texto, letra, ancho, lineas, &p);
            }
            t.resize(caja);
            QImage pintada = blanco(caja);
            t.render(&pintada, QPoint(), QRegion(), QWidget::RenderFlags());
            if (pintada != esperada)
                QFAIL(qPrintable(QStringLiteral("%1 px: painted lines differ from the layout's").arg(ancho)));
        }
        QVERIFY(recortes > 0);
    }

    // Ligature titles and notes, a done task's struck title, at every sheet width from 300 to
    // 599: each card's height follows Qt's layout of its texts (three title lines at most).
    void alturasDeTarjetas()
    {
        const QList<std::pair<QString, std::optional<QString>>> filas{
            {QStringLiteral("x"), std::nullopt},
            {kLigaduras, std::nullopt},
            {QStringLiteral("Verificar la afiliación y el flete"), std::nullopt},
            {kLigaduras.repeated(3), QStringLiteral("Confirmar con la oficina el final del flete y los filos")},
            {QStringLiteral("<b>x</b>"), QStringLiteral("Primera línea final\nsegunda línea con flecos")},
        };
        Mesa m(599);
        m.e.backend.responderJson(kListado, tareas(filas));
        m.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
        auto* hoja = new TareasSideSheet(kId, false);
        m.nav->showSideSheet(hoja);
        QListView* vista = nullptr;
        QTRY_VERIFY((vista = m.buscar<QListView>(QStringLiteral("listaTareas"))) &&
                    vista->model()->rowCount() == filas.size());
        const QFont titulo = ui::tema::fuente(14, QFont::DemiBold);
        const QFont nota = ui::tema::fuente(13, QFont::Normal, true);
        for (int ancho = 599; ancho >= 300; --ancho) {
            m.ventana.resize(ancho, 800);
            // Laid out again for the new width: the rows span the viewport.
            QVERIFY(QTest::qWaitFor([&] {
                return hoja->width() == ancho && rectFila(vista, filas.size() - 1).isValid() &&
                       rectFila(vista, 0).width() == vista->viewport()->width();
            }));
            // The card's text column: the circle and its gap on the left, a margin on the right.
            const int columna = rectFila(vista, 0).width() - 62;
            const int base = rectFila(vista, 0).height() - comoQt(QStringLiteral("x"), titulo, columna, 3).alto;
            for (int i = 1; i < filas.size(); ++i) {
                int esperado = base + comoQt(filas.at(i).first, titulo, columna, 3).alto;
                if (filas.at(i).second)
                    esperado += 4 + comoQt(*filas.at(i).second, nota, columna, std::numeric_limits<int>::max()).alto;
                const int alto = rectFila(vista, i).height();
                if (alto != esperado)
                    QFAIL(qPrintable(QStringLiteral("sheet %1 px, card %2: %3 high instead of %4")
                                         .arg(ancho)
                                         .arg(i)
                                         .arg(alto)
                                         .arg(esperado)));
            }
        }
    }
};

QTEST_MAIN(MedidaTextoTest)
#include "medida_texto_test.moc"
