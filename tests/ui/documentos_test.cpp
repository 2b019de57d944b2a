// The order, cut and dispatch sheets against the fake back end: loading sequences, prefills,
// re-registration, the read-only table, saving with its checks and results, and the PDF action.
#include "entorno.h"
#include "espera.h"
#include "ventana_prueba.h"

#include "ui/listas/tabla_lectura.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/nuevo_corte_sheet.h"
#include "widgets/sheets/nuevo_despacho_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using ui::Navigator;

namespace {

const QString kId = QStringLiteral("P-1");

QStringList textos(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* t : l)
        out << QString::fromUtf8(t);
    return out;
}

// Catalogue the fake back end answers for "colores/" in every Mesa. The read-only table and
// re-registration prefill resolve colour texts against these three entries.
const QByteArray kColores = R"([{"id":"C1","descripcion":"Rojo"},{"id":"C2","descripcion":"Azul"},)"
                            R"({"id":"C3","descripcion":"Verde"}])";
// Size catalogue answered for "tallas/" in every Mesa. The prefill rows in volverARegistrar get
// their ids T1 to T3 from here.
const QByteArray kTallas = R"([{"id":"T1","descripcion":"S"},{"id":"T2","descripcion":"M"},)"
                           R"({"id":"T3","descripcion":"L"}])";
// Three detail lines that make a document count as already registered. Their quantities 10 + 5 + 3
// give the "Total: 18" checked in secuenciaDeCarga. Grouped by colour they give Rojo S 3, M 10
// (subtotal 13) and Azul S 5 (subtotal 5), which tablaEnPantalla reads back from the screen.
const QByteArray kLineas = R"([{"item":1,"color":"Rojo","talla":"M","cantidad":10},)"
                           R"({"item":2,"color":"Azul","talla":"S","cantidad":5},)"
                           R"({"item":3,"color":"Rojo","talla":"S","cantidad":3}])";

// Flag shared between a Mesa and the coroutine that waits on its sheet's route. It is set once the
// route task finishes, whichever way the sheet was closed.
struct Captura {
    bool hecho = false;
};

// Awaits the navigator's route task and then sets the flag, ignoring the route's result. Tests
// therefore learn only that the sheet closed. The shared_ptr copy held by the coroutine keeps the
// flag alive even if the coroutine outlives its Mesa.
QCoro::Task<void> capturar(QCoro::Task<ui::ResultadoRuta> tarea, std::shared_ptr<Captura> c)
{
    co_await std::move(tarea);
    c->hecho = true;
}

// Chooses which sheet class Mesa::abrir builds. Data tables store it as int so it fits a QTest
// column, and the tests cast it back with Doc(doc).
enum class Doc { Pedido, Corte, Despacho };

// A window with its navigator and the fake back end; opens one sheet the way the detail does.
struct Mesa {
    // Setup order matters here. The session is started before any request, so every request
    // carries the Authorization header checked in secuenciaDeCarga. The documents folder points at
    // the temporary dir, so pdf() can list exactly the files written. The window is 600 px wide
    // when narrow and 1280 otherwise, with 800 px height.
    explicit Mesa(bool angosto = false)
    {
        e.iniciarSesion();
        e.documentos->carpeta = carpeta.path();
        e.backend.responderJson(QStringLiteral("colores/"), kColores);
        e.backend.responderJson(QStringLiteral("tallas/"), kTallas);
        ventana.resize(angosto ? 600 : 1280, 800);
        auto* v = new QVBoxLayout(&ventana);
        v->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator;
        v->addWidget(nav);
        // The navigator becomes the root one for the sheets. The destructor clears it again, which
        // runs before the members, and so the window with this navigator, are destroyed.
        Navigator::setRaiz(nav);
        ventana.show();
        ventana.activateWindow();
        // A window that never gets exposed only produces a warning. The test goes on and fails on
        // its own checks instead.
        if (!QTest::qWaitForWindowExposed(&ventana))
            qWarning("window not exposed");
        // A plain "Detalle" label is the route underneath, so the sheet is pushed over a page as
        // it would be from the detail screen.
        nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
        this->angosto = angosto;
    }
    ~Mesa() { Navigator::setRaiz(nullptr); }

    // Builds the sheet and returns at once, without waiting for its requests. Order and cut sheets
    // receive tercero, the number the re-registration rule looks at. The dispatch sheet receives
    // estado instead. Narrow frames open a bottom sheet; wide ones open a 1000 px dialog, a width
    // marcoAngosto checks. The route task goes to capturar, so cierre->hecho turns true when the
    // sheet closes.
    DocumentoSheetBase* abrir(Doc doc, qint64 tercero = 0, const QString& estado = QStringLiteral("Vigente"))
    {
        DocumentoSheetBase* s = nullptr;
        switch (doc) {
        case Doc::Pedido: s = new NuevoPedidoSheet(kId, angosto, tercero); break;
        case Doc::Corte: s = new NuevoCorteSheet(kId, angosto, tercero); break;
        case Doc::Despacho: s = new NuevoDespachoSheet(kId, angosto, estado); break;
        }
        hoja = s;
        ui::OpcionesRuta op;
        if (angosto) {
            capturar(nav->showBottomSheet(s, op), cierre);
        } else {
            op.anchoDialogo = 1000;
            capturar(nav->showDialog(s, op), cierre);
        }
        return s;
    }
    // Polls seCarga for up to 5 s until the sheet has loaded. A timeout only warns, so the test's
    // later comparisons report the failure.
    DocumentoSheetBase* abrirCargada(Doc doc, qint64 tercero = 0, const QString& estado = QStringLiteral("Vigente"))
    {
        auto* s = abrir(doc, tercero, estado);
        if (!QTest::qWaitFor([s] { return !seCarga(s); }, 5000))
            qWarning("the sheet did not load");
        return s;
    }

    // Paths of the requests the fake back end has recorded, in recorded order. After
    // backend.limpiar this holds only the requests made since.
    QStringList rutas() const
    {
        QStringList out;
        for (const auto& p : e.backend.peticiones())
            out << p.ruta;
        return out;
    }
    // Finds a button by object name inside the current sheet. It returns null when the name is
    // absent, or when the sheet has been deleted, because hoja is a QPointer.
    QAbstractButton* boton(const char* nombre) const
    {
        return hoja ? hoja->findChild<QAbstractButton*>(QString::fromLatin1(nombre)) : nullptr;
    }
    // The title, subtitle and total are read from labels found by their object names inside the
    // sheet.
    QString titulo() const { return hoja->findChild<QLabel*>(QStringLiteral("tituloDocumento"))->text(); }
    QString subtitulo() const { return hoja->findChild<QLabel*>(QStringLiteral("subtituloDocumento"))->text(); }
    QString total() const { return hoja->findChild<QLabel*>(QStringLiteral("totalDocumento"))->text(); }
    // The page currently shown by the sheet's body stack. The tests expect a TablaLectura in read
    // mode and a page holding "cargandoDocumento" while loading.
    QWidget* paginaActual() const
    {
        return hoja->findChild<QStackedWidget*>(QStringLiteral("cuerpoDocumento"))->currentWidget();
    }
    // "Titulo: mensaje" of every toast shown so far.
    QStringList toasts() const { return toastsDe(ventana); }
    // Visibility is checked relative to the sheet, so the answer does not depend on whether the
    // sheet's animation has finished putting it on screen.
    bool visible(const char* nombre) const
    {
        auto* b = boton(nombre);
        return b && b->isVisibleTo(hoja);
    }

    // Members are destroyed in reverse order. The window, with its navigator and sheet, therefore
    // goes before the temporary folder and the environment.
    Entorno e;
    QTemporaryDir carpeta;
    QWidget ventana;
    Navigator* nav = nullptr;
    bool angosto = false;
    // Becomes null if the sheet is deleted. guardandoNoSeDescarta relies on this to tell whether
    // the sheet still exists.
    QPointer<DocumentoSheetBase> hoja;
    std::shared_ptr<Captura> cierre = std::make_shared<Captura>();
};

// Fills a one-group form with a picked colour and size and a quantity.
void llenar(DocumentoSheetBase* s, const char* cantidad = "4")
{
    // Writes into group 0, cell 0, so the form must already hold one group with one cell. For a
    // cut without order lines the test adds that group first, as resultadoDelGuardado does.
    auto& m = s->grupos();
    m.elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
    m.elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
    m.escribirCantidad(0, 0, QString::fromLatin1(cantidad));
}

// Builds order detail lines from (colour text, size text, quantity) triples, keeping the texts
// exactly as written.
QList<PedidoDetalle> pedido(std::initializer_list<std::tuple<const char*, const char*, qint64>> l)
{
    QList<PedidoDetalle> out;
    for (const auto& [c, t, n] : l)
        out.append({QString::fromUtf8(c), QString::fromUtf8(t), n});
    return out;
}

// "Rojo[C1]: S 3, M 10" per group, so prefill results compare as one text each.
QStringList describir(const QList<ui::GrupoColorForm>& grupos)
{
    QStringList out;
    for (const auto& g : grupos) {
        QStringList celdas;
        for (const auto& c : g.tallas)
            celdas << (c.tallaId ? QString(c.tallaTexto + QStringLiteral("[") + *c.tallaId + QStringLiteral("]"))
                                 : QStringLiteral("?")) +
                          QStringLiteral(" ") + c.cantidadTexto;
        // An unresolved colour prints "?" followed by whatever colour text the group kept. In the
        // rows below that text is empty, so "?" appears alone, e.g. "?: S[T1] 1, ? 4".
        const QString color = g.colorId ? QString(g.colorTexto + QStringLiteral("[") + *g.colorId + QStringLiteral("]"))
                                        : QString(QStringLiteral("?") + g.colorTexto);
        out << color + QStringLiteral(": ") + celdas.join(QStringLiteral(", "));
    }
    return out;
}

// This catalogue differs from kColores in two ways: "rojo" is lower case, and Azul has id "AZ".
// Expected rows thus show which description and id came from the catalogue. For example, a line
// "Rojo" prints as "rojo[C1]".
QList<ColorPrenda> catalogoColores()
{
    return {{QStringLiteral("C1"), QStringLiteral("rojo")},
            {QStringLiteral("AZ"), QStringLiteral("Azul")},
            {QStringLiteral("C3"), QStringLiteral("Verde")}};
}

// Adds "XL" with a long description beyond kTallas. The cantidades rows use it to show a size
// resolved by id alone.
QList<Talla> catalogoTallas()
{
    return {{QStringLiteral("T1"), QStringLiteral("S")},
            {QStringLiteral("T2"), QStringLiteral("M")},
            {QStringLiteral("T3"), QStringLiteral("L")},
            {QStringLiteral("XL"), QStringLiteral("Extra grande")}};
}

} // namespace

class DocumentosTest : public QObject {
    Q_OBJECT
private slots:
    // Toasts stay up for 60 s, so toasts() still sees every toast shown during a test.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    void secuenciaDeCarga_data();
    void secuenciaDeCarga();
    void mientrasCargaNoSeGuarda();
    void prefillDesdePedido_data();
    void prefillDesdePedido();
    void prefillDesdeCantidades_data();
    void prefillDesdeCantidades();
    void corteSinPedidoMuestraEstadoVacio();
    void despachoSinCantidades();
    void volverARegistrar_data();
    void volverARegistrar();
    void reglaDeVolverARegistrar_data();
    void reglaDeVolverARegistrar();
    void tablaDeLectura_data();
    void tablaDeLectura();
    void tablaEnPantalla();
    void validacion_data();
    void validacion();
    void guardiaDeDespacho_data();
    void guardiaDeDespacho();
    void numeracionYCuerpo();
    void resultadoDelGuardado_data();
    void resultadoDelGuardado();
    void guardandoNoSeDescarta();
    void pdf_data();
    void pdf();
    void marcoAngosto();
};

// Each row gives the exact request order for one sheet. A registered document, detected by
// non-empty lines, reads only its detail; a dispatch sheet also reads "resumen-detalle". A new
// document additionally loads both catalogues. A new cut then reads the order detail to prefill
// its form, and a new dispatch reads "cantidad-despacho".
void DocumentosTest::secuenciaDeCarga_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<bool>("conDocumento");
    QTest::addColumn<QStringList>("rutas");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("pedido registrado: sin catalogos")
        << int(Doc::Pedido) << true << textos({"produccion/pedido/detalle/"}) << QStringLiteral("Pedido");
    QTest::newRow("pedido nuevo") << int(Doc::Pedido) << false
                                  << textos({"produccion/pedido/detalle/", "colores/", "tallas/"})
                                  << QStringLiteral("Registrar pedido");
    QTest::newRow("corte registrado") << int(Doc::Corte) << true << textos({"produccion/corte/detalle/"})
                                      << QStringLiteral("Corte");
    QTest::newRow("corte nuevo") << int(Doc::Corte) << false
                                 << textos({"produccion/corte/detalle/", "colores/", "tallas/",
                                            "produccion/pedido/detalle/"})
                                 << QStringLiteral("Registrar corte");
    QTest::newRow("despacho registrado") << int(Doc::Despacho) << true
                                         << textos({"produccion/despacho/detalle/", "produccion/resumen-detalle/"})
                                         << QStringLiteral("Despacho");
    QTest::newRow("despacho nuevo") << int(Doc::Despacho) << false
                                    << textos({"produccion/despacho/detalle/", "produccion/resumen-detalle/",
                                               "colores/", "tallas/", "produccion/cantidad-despacho/"})
                                    << QStringLiteral("Registrar despacho");
}

void DocumentosTest::secuenciaDeCarga()
{
    QFETCH(int, doc);
    QFETCH(bool, conDocumento);
    QFETCH(QStringList, rutas);
    QFETCH(QString, titulo);
    Mesa m;
    // Detail path of the sheet under test. Its answer decides the mode: kLineas means registered
    // and read-only, "[]" means new.
    const QString detalle = doc == int(Doc::Pedido)  ? QStringLiteral("produccion/pedido/detalle/")
                            : doc == int(Doc::Corte) ? QStringLiteral("produccion/corte/detalle/")
                                                     : QStringLiteral("produccion/despacho/detalle/");
    m.e.backend.responderJson(detalle, conDocumento ? kLineas : QByteArray("[]"));
    // Both of these answers are set for every row, but only the dispatch rows request them. A
    // request never made does not show up in rutas().
    m.e.backend.responderJson(QStringLiteral("produccion/resumen-detalle/"), R"([{"entregado":4,"recibido":1}])");
    m.e.backend.responderJson(QStringLiteral("produccion/cantidad-despacho/"),
                              R"([{"color_id":"C1","talla_id":"T1","cantidad":2}])");
    auto* s = m.abrirCargada(Doc(doc));
    // Compared as a whole list, so an extra, missing or reordered request fails the row.
    QCOMPARE(m.rutas(), rutas);
    // Every request is a POST with the session token. Production endpoints send only the
    // production id, while the catalogue endpoints send the filter {"estado":"AC"}.
    for (const auto& p : m.e.backend.peticiones()) {
        QCOMPARE(p.metodo, QStringLiteral("POST"));
        QCOMPARE(p.cabecera("Authorization"), QByteArray("Token tok123"));
        if (p.ruta.startsWith(QLatin1String("produccion/")))
            QCOMPARE(p.cuerpo, QByteArray(R"({"produccion_id":"P-1"})"));
        else
            QCOMPARE(p.cuerpo, QByteArray(R"({"estado":"AC"})"));
    }
    QCOMPARE(m.titulo(), titulo);
    // Read mode, the PDF and accept buttons, and the save button switch together, all on whether
    // lines came back.
    QCOMPARE(s->modoLectura(), conDocumento);
    QCOMPARE(m.visible("pdfDocumento"), conDocumento);
    QCOMPARE(m.visible("aceptarDocumento"), conDocumento);
    QCOMPARE(m.visible("guardarDocumento"), !conDocumento);
    if (conDocumento) {
        // 10 + 5 + 3 from kLineas. The read-only table becomes the body page.
        QCOMPARE(m.total(), QStringLiteral("Total: 18"));
        QVERIFY(qobject_cast<TablaLectura*>(m.paginaActual()));
    } else {
        // The cut without order lines starts on its empty state.
        QCOMPARE(s->grupos().grupos().size(), doc == int(Doc::Corte) ? 0 : 1);
    }
    // Only the dispatch sheet keeps the summary. entregado 4 comes from the answer set above,
    // whether or not the dispatch is registered.
    if (doc == int(Doc::Despacho)) {
        auto* d = static_cast<NuevoDespachoSheet*>(s);
        QVERIFY(d->resumen());
        QCOMPARE(d->resumen()->entregado, qint64(4));
    }
}

// Holds the detail answer back, so the sheet can be inspected while it is still loading.
void DocumentosTest::mientrasCargaNoSeGuarda()
{
    Mesa m;
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), kLineas);
    m.e.backend.retener(QStringLiteral("produccion/pedido/detalle/"));
    auto* s = m.abrir(Doc::Pedido);
    // Waits until the held detail request has been recorded. Only then is the sheet known to be
    // mid-load.
    QTRY_COMPARE(m.rutas().size(), 1);
    // While loading: the spinner, the registration title and footer with a total of 0.
    QCOMPARE(m.titulo(), QStringLiteral("Registrar pedido"));
    QCOMPARE(m.total(), QStringLiteral("Total: 0"));
    QVERIFY(m.visible("guardarDocumento"));
    QVERIFY(!m.boton("guardarDocumento")->isEnabled());
    QVERIFY(m.paginaActual()->findChild<QWidget*>(QStringLiteral("cargandoDocumento")));
    // This click lands on a disabled button. The last check shows it never leads to a "registrar"
    // request, even after loading ends.
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    m.e.backend.liberar(QStringLiteral("produccion/pedido/detalle/"));
    QTRY_VERIFY(!seCarga(s));
    // Once released, kLineas arrive and the sheet switches from the registration title to the
    // read-only title "Pedido".
    QCOMPARE(m.titulo(), QStringLiteral("Pedido"));
    QVERIFY(m.e.backend.peticionesA(QStringLiteral("produccion/pedido/registrar/")).isEmpty());
}

// Row by row: groups follow the first appearance of each colour text, and sizes within a group are
// sorted S, M, L. Colours and sizes match on description ignoring case, or on id ("AZ", "T3").
// "Rojo" and "rojo" become two groups although both resolve to C1. Unmatched colour and size stay
// unpicked. Zero and negative quantities are kept as written.
void DocumentosTest::prefillDesdePedido_data()
{
    QTest::addColumn<QList<PedidoDetalle>>("lineas");
    QTest::addColumn<QStringList>("grupos");
    QTest::newRow("agrupa por primera aparicion, tallas ordenadas")
        << pedido({{"Rojo", "M", 10}, {"Azul", "S", 5}, {"Rojo", "S", 3}})
        << textos({"rojo[C1]: S[T1] 3, M[T2] 10", "Azul[AZ]: S[T1] 5"});
    QTest::newRow("descripcion sin mayusculas, id del catalogo")
        << pedido({{"ROJO", "m", 1}, {"AZ", "T3", 2}}) << textos({"rojo[C1]: M[T2] 1", "Azul[AZ]: L[T3] 2"});
    QTest::newRow("dos textos de un mismo color son dos grupos")
        << pedido({{"Rojo", "S", 1}, {"rojo", "S", 2}}) << textos({"rojo[C1]: S[T1] 1", "rojo[C1]: S[T1] 2"});
    QTest::newRow("sin coincidencia: color y talla sin elegir")
        << pedido({{"Fucsia", "XXL", 4}, {"Fucsia", "S", 1}}) << textos({"?: S[T1] 1, ? 4"});
    QTest::newRow("L, S, M se muestran S, M, L") << pedido({{"Verde", "L", 1}, {"Verde", "S", 2}, {"Verde", "M", 3}})
                                                 << textos({"Verde[C3]: S[T1] 2, M[T2] 3, L[T3] 1"});
    QTest::newRow("cantidad negativa y cero tal cual")
        << pedido({{"Verde", "S", 0}, {"Verde", "M", -2}}) << textos({"Verde[C3]: S[T1] 0, M[T2] -2"});
}

void DocumentosTest::prefillDesdePedido()
{
    QFETCH(QList<PedidoDetalle>, lineas);
    QFETCH(QStringList, grupos);
    // gruposDesdePedido is static and is tested directly with the local catalogues, with no window
    // or back end involved.
    QCOMPARE(describir(NuevoCorteSheet::gruposDesdePedido(lineas, catalogoColores(), catalogoTallas())), grupos);
}

// Dispatch quantities are resolved only by id. "Azul" and "S" are descriptions, not ids, so they
// stay unpicked. Within a group the cells are reordered by size: AZ's T3 2 and T1 4 print as "S 4,
// L 2". An unknown id such as T9 stays unpicked.
void DocumentosTest::prefillDesdeCantidades_data()
{
    QTest::addColumn<QList<DespachoCantidadModel>>("cantidades");
    QTest::addColumn<QStringList>("grupos");
    using C = DespachoCantidadModel;
    QTest::newRow("por id, en orden de aparicion") << QList<C>{{QStringLiteral("AZ"), QStringLiteral("T3"), 2},
                                                               {QStringLiteral("C1"), QStringLiteral("T1"), 1},
                                                               {QStringLiteral("AZ"), QStringLiteral("T1"), 4}}
                                                   << textos({"Azul[AZ]: S[T1] 4, L[T3] 2", "rojo[C1]: S[T1] 1"});
    QTest::newRow("solo por id: una descripcion no basta")
        << QList<C>{{QStringLiteral("Azul"), QStringLiteral("S"), 3}} << textos({"?: ? 3"});
    QTest::newRow("talla desconocida sin elegir")
        << QList<C>{{QStringLiteral("C3"), QStringLiteral("T9"), 3}, {QStringLiteral("C3"), QStringLiteral("XL"), 1}}
        << textos({"Verde[C3]: ? 3, Extra grande[XL] 1"});
}

void DocumentosTest::prefillDesdeCantidades()
{
    QFETCH(QList<DespachoCantidadModel>, cantidades);
    QFETCH(QStringList, grupos);
    QCOMPARE(describir(NuevoDespachoSheet::gruposDesdeCantidades(cantidades, catalogoColores(), catalogoTallas())),
             grupos);
}

// With both the cut detail and the order detail empty, the cut form starts with no groups and
// shows its empty state. Adding a colour hides that state again.
void DocumentosTest::corteSinPedidoMuestraEstadoVacio()
{
    Mesa m;
    m.e.backend.responderJson(QStringLiteral("produccion/corte/detalle/"), "[]");
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    auto* s = m.abrirCargada(Doc::Corte);
    QVERIFY(s->grupos().grupos().isEmpty());
    auto* vacio = s->findChild<QWidget*>(QStringLiteral("estadoVacio"));
    QVERIFY(vacio && vacio->isVisibleTo(s));
    QCOMPARE(m.total(), QStringLiteral("Total: 0"));
    auto* agregar = m.boton("agregarColor");
    // "Agrega color" is the empty-state wording. marcoAngosto checks "Agregar color" on the order
    // form.
    QCOMPARE(agregar->text(), QStringLiteral("Agrega color"));
    QTest::mouseClick(agregar, Qt::LeftButton);
    QCOMPARE(s->grupos().grupos().size(), 1);
    QVERIFY(!vacio->isVisibleTo(s));
    // The empty form passes the check and sends an empty list; a prefilled form is sorted.
    m.e.backend.responderJson(QStringLiteral("produccion/corte/registrar/"), R"({"resultado":1})");
    // The form is emptied again before saving, so the save sends zero groups. The expected body
    // has "json_data":[] and the sheet closes on resultado 1.
    s->grupos().vaciar();
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QTRY_COMPARE(m.e.backend.peticionesA(QStringLiteral("produccion/corte/registrar/")).size(), 1);
    QCOMPARE(m.e.backend.peticionesA(QStringLiteral("produccion/corte/registrar/"))[0].cuerpo,
             QByteArray(R"({"produccion_id":"P-1","json_data":[]})"));
    QTRY_VERIFY(m.cierre->hecho);
}

// A dispatch with no quantities still opens one blank group. It offers no add-colour or
// remove-card buttons, so the form cannot be changed. Saving it warns and sends nothing.
void DocumentosTest::despachoSinCantidades()
{
    Mesa m;
    m.e.backend.responderJson(QStringLiteral("produccion/despacho/detalle/"), "[]");
    m.e.backend.responderJson(QStringLiteral("produccion/cantidad-despacho/"), "[]");
    auto* s = m.abrirCargada(Doc::Despacho);
    QCOMPARE(s->grupos().grupos().size(), 1);
    QVERIFY(!s->findChild<QAbstractButton*>(QStringLiteral("agregarColor")));
    QVERIFY(!s->findChild<QAbstractButton*>(QStringLiteral("quitarTarjeta")));
    QCOMPARE(m.total(), QStringLiteral("Total: 0"));
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QCOMPARE(m.toasts(), textos({"Atención: Complete todos los campos resaltados en rojo"}));
    QVERIFY(m.e.backend.peticionesA(QStringLiteral("produccion/despacho/registrar/")).isEmpty());
}

// rutas are the only requests made after pressing "volver a registrar". The order form only
// reloads the catalogues and shows one blank group with an empty quantity. The cut re-reads the
// order detail and prefills from kColores, which is why Azul is C2 here. The dispatch re-reads
// quantities and summary.
void DocumentosTest::volverARegistrar_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<QStringList>("rutas");
    QTest::addColumn<QStringList>("grupos");
    QTest::newRow("pedido: un grupo en blanco")
        << int(Doc::Pedido) << textos({"colores/", "tallas/"}) << textos({"?: ? "});
    QTest::newRow("corte: de nuevo el pedido")
        << int(Doc::Corte) << textos({"colores/", "tallas/", "produccion/pedido/detalle/"})
        << textos({"Rojo[C1]: S[T1] 3, M[T2] 10", "Azul[C2]: S[T1] 5"});
    QTest::newRow("despacho: las cantidades de hoy")
        << int(Doc::Despacho)
        << textos({"colores/", "tallas/", "produccion/cantidad-despacho/", "produccion/resumen-detalle/"})
        << textos({"Verde[C3]: L[T3] 7"});
}

void DocumentosTest::volverARegistrar()
{
    QFETCH(int, doc);
    QFETCH(QStringList, rutas);
    QFETCH(QStringList, grupos);
    Mesa m;
    // Every detail answers kLineas, so whichever sheet is chosen opens read-only.
    for (const char* d : {"pedido", "corte", "despacho"})
        m.e.backend.responderJson(QStringLiteral("produccion/%1/detalle/").arg(QLatin1String(d)), kLineas);
    m.e.backend.responderJson(QStringLiteral("produccion/cantidad-despacho/"),
                              R"([{"color_id":"C3","talla_id":"T3","cantidad":7}])");
    m.e.backend.responderJson(QStringLiteral("produccion/resumen-detalle/"), "[{}]");
    auto* s = m.abrirCargada(Doc(doc));
    QVERIFY(s->modoLectura());
    QVERIFY(m.visible("volverARegistrar"));
    QCOMPARE(m.boton("volverARegistrar")->toolTip(), QStringLiteral("Volver a registrar"));
    // Forgets the load requests, so rutas() later holds only what re-registration asks for.
    m.e.backend.limpiar();
    // Holding the colours answer keeps the sheet in its loading state, so the state right after
    // the click can be checked synchronously.
    m.e.backend.retener(QStringLiteral("colores/"));
    QTest::mouseClick(m.boton("volverARegistrar"), Qt::LeftButton);
    // At once: registration mode behind the spinner.
    QVERIFY(seCarga(s));
    QVERIFY(!s->modoLectura());
    QVERIFY(m.visible("guardarDocumento"));
    QVERIFY(!m.boton("guardarDocumento")->isEnabled());
    QVERIFY(!m.visible("volverARegistrar"));
    m.e.backend.liberar(QStringLiteral("colores/"));
    QTRY_VERIFY(!seCarga(s));
    // Nothing is registered or read again: only what the form needs.
    QCOMPARE(m.rutas(), rutas);
    QCOMPARE(describir(s->grupos().grupos()), grupos);
    QCOMPARE(m.titulo(), doc == int(Doc::Pedido)  ? QStringLiteral("Registrar pedido")
                         : doc == int(Doc::Corte) ? QStringLiteral("Registrar corte")
                                                  : QStringLiteral("Registrar despacho"));
    // Closing without saving leaves the back end as it was.
    QTest::mouseClick(m.boton("cerrarDocumento"), Qt::LeftButton);
    QTRY_VERIFY(m.cierre->hecho);
    QCOMPARE(m.rutas(), rutas);
}

// The button shows for an order or cut only when the number passed as tercero is exactly 0;
// positives and negatives hide it. For a dispatch only the exact text "Vigente" shows it;
// "vigente", "PE" and an empty state hide it. Rows pass both values, and abrir uses whichever one
// the sheet type takes.
void DocumentosTest::reglaDeVolverARegistrar_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<bool>("visible");
    QTest::newRow("pedido sin corte") << int(Doc::Pedido) << qint64(0) << QString() << true;
    QTest::newRow("pedido con corte") << int(Doc::Pedido) << qint64(5) << QString() << false;
    QTest::newRow("pedido negativo") << int(Doc::Pedido) << qint64(-1) << QString() << false;
    QTest::newRow("corte sin entregas") << int(Doc::Corte) << qint64(0) << QString() << true;
    QTest::newRow("corte con entregas") << int(Doc::Corte) << qint64(3) << QString() << false;
    QTest::newRow("despacho Vigente") << int(Doc::Despacho) << qint64(0) << QStringLiteral("Vigente") << true;
    QTest::newRow("despacho vigente") << int(Doc::Despacho) << qint64(0) << QStringLiteral("vigente") << false;
    QTest::newRow("despacho PE") << int(Doc::Despacho) << qint64(0) << QStringLiteral("PE") << false;
    QTest::newRow("despacho sin estado") << int(Doc::Despacho) << qint64(0) << QString() << false;
}

void DocumentosTest::reglaDeVolverARegistrar()
{
    QFETCH(int, doc);
    QFETCH(qint64, numero);
    QFETCH(QString, estado);
    QFETCH(bool, visible);
    Mesa m;
    for (const char* d : {"pedido", "corte", "despacho"})
        m.e.backend.responderJson(QStringLiteral("produccion/%1/detalle/").arg(QLatin1String(d)), kLineas);
    m.abrirCargada(Doc(doc), numero, estado);
    QCOMPARE(m.visible("volverARegistrar"), visible);
}

// Each expected row is "colour | cells | subtotal", preceded by a header of the size columns.
// Repeated colour and size keep the first quantity in the cell, while the subtotal adds all of
// them (4 + 6 = 10). Zero and negatives print "-" yet still count (0 + -2 = -2). Letter sizes come
// first, in the order s M L XL U EST, with "s" ranked as S. Numeric sizes follow by value (4 < 10
// < 10.5 < 38 < 40). Texts match exactly, so " xl " and "XL", or "Rojo" and "rojo", stay apart.
void DocumentosTest::tablaDeLectura_data()
{
    QTest::addColumn<QList<PedidoDetalle>>("lineas");
    QTest::addColumn<QStringList>("filas");
    QTest::newRow("ejemplo") << pedido({{"Rojo", "M", 10}, {"Azul", "S", 5}, {"Rojo", "S", 3}})
                             << textos({"| S M", "Rojo | 3 10 | 13", "Azul | 5 - | 5"});
    QTest::newRow("la primera linea gana, el subtotal cuenta todas")
        << pedido({{"Rojo", "M", 4}, {"Rojo", "M", 6}}) << textos({"| M", "Rojo | 4 | 10"});
    QTest::newRow("cero y negativos: guion, pero suman")
        << pedido({{"Rojo", "S", 0}, {"Rojo", "M", -2}, {"Azul", "S", 0}})
        << textos({"| S M", "Rojo | - - | -2", "Azul | - - | 0"});
    QTest::newRow("orden de tallas")
        << pedido({{"A", "M", 1}, {"A", "s", 1}, {"A", "XL", 1}, {"A", "EST", 1}, {"A", "U", 1}, {"A", "L", 1}})
        << textos({"| s M L XL U EST", "A | 1 1 1 1 1 1 | 6"});
    QTest::newRow("numeros por valor, listadas antes")
        << pedido({{"A", "40", 1}, {"A", "38", 1}, {"A", "4", 1}, {"A", "10.5", 1}, {"A", "10", 1}, {"A", "S", 1}})
        << textos({"| S 4 10 10.5 38 40", "A | 1 1 1 1 1 1 | 6"});
    QTest::newRow("texto exacto: dos columnas, dos filas") << pedido({{"Rojo", " xl ", 1}, {"rojo", "XL", 2}})
                                                           << textos({"|  xl  XL", "Rojo | 1 - | 1", "rojo | - 2 | 2"});
}

void DocumentosTest::tablaDeLectura()
{
    QFETCH(QList<PedidoDetalle>, lineas);
    QFETCH(QStringList, filas);
    // Builds the table purely from the lines, without widgets. textoCantidadTabla produces the
    // same cell text the screen would show.
    const TablaDocumento t = armarTablaDocumento(aLineasLectura(lineas));
    QStringList obtenido{QStringLiteral("| ") + t.tallas.join(QLatin1Char(' '))};
    for (int f = 0; f < t.colores.size(); ++f) {
        QStringList celdas;
        for (const qint64 v : t.cantidades[f])
            celdas << textoCantidadTabla(v);
        obtenido << t.colores[f] + QStringLiteral(" | ") + celdas.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                        QString::number(t.subtotales[f]);
    }
    QCOMPARE(obtenido, filas);
}

void DocumentosTest::tablaEnPantalla()
{
    // The same table is checked in both frames. Each Mesa is built and destroyed within one loop
    // pass.
    for (const bool angosto : {false, true}) {
        Mesa m(angosto);
        m.e.backend.responderJson(QStringLiteral("produccion/corte/detalle/"), kLineas);
        m.abrirCargada(Doc::Corte);
        auto* tabla = qobject_cast<TablaLectura*>(m.paginaActual());
        QVERIFY(tabla);
        QStringList cantidades, subtotales;
        // Cells come in child order, row by row: Rojo 3 10, then Azul 5 and "-", since Azul has no
        // M.
        QList<QLabel*> celdas = tabla->findChildren<QLabel*>(QStringLiteral("cantidadTabla"));
        for (auto* l : celdas)
            cantidades << l->text();
        for (auto* l : tabla->findChildren<QLabel*>(QStringLiteral("subtotalTabla")))
            subtotales << l->text();
        QCOMPARE(cantidades, textos({"3", "10", "5", "-"}));
        QCOMPARE(subtotales, textos({"13", "5"}));
        // 2 sizes: 2 × 80 + 348 wide when narrow (scrolls sideways); stretched when wide.
        if (angosto) {
            // The sheet lies on the navigator's surface.
            QVERIFY(esperarAnimaciones(m.nav));
            QVERIFY(sobreSuperficie(m.hoja));
            QCOMPARE(tabla->marco()->width(), 2 * 80 + 348);
            QVERIFY(tabla->findChild<QScrollArea*>(QStringLiteral("desplazamientoLateral")));
        } else {
            QTRY_VERIFY(tabla->marco()->width() > 800);
        }
        // Height does not depend on the frame: 48 + 64 per colour row, here 48 + 128 = 176.
        QCOMPARE(tabla->marco()->height(), 48 + 2 * 64);
    }
}

// The order form titles its validation toast "Error", while the cut and dispatch forms use
// "Atención". A missing colour marks the group for the order and cut, but not for the dispatch. An
// unparseable quantity such as "12a", or an empty one, fails without marking the group.
void DocumentosTest::validacion_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<bool>("conColor");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("grupoMarcado");
    QTest::newRow("pedido sin color") << int(Doc::Pedido) << false << QStringLiteral("3")
                                      << QStringLiteral("Error: Complete todos los campos resaltados en rojo") << true;
    QTest::newRow("pedido 12a") << int(Doc::Pedido) << true << QStringLiteral("12a")
                                << QStringLiteral("Error: Complete todos los campos resaltados en rojo") << false;
    QTest::newRow("corte vacio") << int(Doc::Corte) << true << QString()
                                 << QStringLiteral("Atención: Complete todos los campos resaltados en rojo") << false;
    QTest::newRow("corte sin color") << int(Doc::Corte) << false << QStringLiteral("3")
                                     << QStringLiteral("Atención: Complete todos los campos resaltados en rojo")
                                     << true;
    QTest::newRow("despacho sin color, sin marca")
        << int(Doc::Despacho) << false << QStringLiteral("3")
        << QStringLiteral("Atención: Complete todos los campos resaltados en rojo") << false;
}

void DocumentosTest::validacion()
{
    QFETCH(int, doc);
    QFETCH(bool, conColor);
    QFETCH(QString, cantidad);
    QFETCH(QString, toast);
    QFETCH(bool, grupoMarcado);
    Mesa m;
    for (const char* d : {"pedido", "corte", "despacho"})
        m.e.backend.responderJson(QStringLiteral("produccion/%1/detalle/").arg(QLatin1String(d)), "[]");
    // C9 is not in kColores, so the dispatch prefill leaves the group's colour unpicked. That is
    // the only gap in its form.
    m.e.backend.responderJson(QStringLiteral("produccion/cantidad-despacho/"),
                              R"([{"color_id":"C9","talla_id":"T1","cantidad":3}])");
    // Pieces in machine do not matter while the form is incomplete.
    m.e.backend.responderJson(QStringLiteral("produccion/resumen-detalle/"), R"([{"entregado":9,"recibido":1}])");
    auto* s = m.abrirCargada(Doc(doc));
    // With an empty order detail the cut has no group, so one is added before filling cell 0.
    if (s->grupos().grupos().isEmpty())
        s->grupos()._agregarGrupoColor(); // the cut without order lines
    // The dispatch form is left exactly as prefilled.
    if (doc != int(Doc::Despacho)) {
        if (conColor)
            s->grupos().elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
        s->grupos().elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
        s->grupos().escribirCantidad(0, 0, cantidad);
    }
    // Clearing the load requests lets the rutas() check show that the failed save sent nothing.
    m.e.backend.limpiar();
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QCOMPARE(m.toasts(), QStringList{toast});
    QCOMPARE(s->grupos().grupos()[0].hasError, grupoMarcado);
    QVERIFY(m.rutas().isEmpty());
    // After a rejected save the button is not left loading and the sheet stays open.
    QVERIFY(!seCarga(m.boton("guardarDocumento")));
    QVERIFY(!m.cierre->hecho);
}

// Pieces in machine are entregado minus recibido. 10 - 7 = 3 blocks the save and names the count.
// 10/10, 10/12 and an empty summary all let the dispatch through.
void DocumentosTest::guardiaDeDespacho_data()
{
    QTest::addColumn<QByteArray>("resumen");
    QTest::addColumn<bool>("enviado");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("10/7: 3 en maquina") << QByteArray(R"([{"entregado":10,"recibido":7}])") << false
                                        << textos({"Atención: Aún hay 3 prendas en máquina. No se puede "
                                                   "registrar el despacho."});
    QTest::newRow("10/10") << QByteArray(R"([{"entregado":10,"recibido":10}])") << true
                           << textos({"Éxito: ¡Despacho registrado exitosamente!"});
    QTest::newRow("10/12") << QByteArray(R"([{"entregado":10,"recibido":12}])") << true
                           << textos({"Éxito: ¡Despacho registrado exitosamente!"});
    QTest::newRow("sin resumen") << QByteArray("[]") << true << textos({"Éxito: ¡Despacho registrado exitosamente!"});
}

void DocumentosTest::guardiaDeDespacho()
{
    QFETCH(QByteArray, resumen);
    QFETCH(bool, enviado);
    QFETCH(QStringList, toasts);
    Mesa m;
    m.e.backend.responderJson(QStringLiteral("produccion/despacho/detalle/"), "[]");
    m.e.backend.responderJson(QStringLiteral("produccion/resumen-detalle/"), resumen);
    // Cells T2 6 and T1 2 total 8. The body expected below sends T1 first as item 1, following the
    // size order rather than the answer's order.
    m.e.backend.responderJson(QStringLiteral("produccion/cantidad-despacho/"),
                              R"([{"color_id":"C1","talla_id":"T2","cantidad":6},)"
                              R"({"color_id":"C1","talla_id":"T1","cantidad":2}])");
    m.e.backend.responderJson(QStringLiteral("produccion/despacho/registrar/"), R"({"resultado":1,"mensaje":"ok"})");
    m.abrirCargada(Doc::Despacho);
    QCOMPARE(m.total(), QStringLiteral("Total: 8"));
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    if (enviado) {
        QTRY_VERIFY(m.cierre->hecho);
        const auto p = m.e.backend.peticionesA(QStringLiteral("produccion/despacho/registrar/"));
        QCOMPARE(p.size(), 1);
        // Registered as shown: the cells in the size order.
        QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P-1","json_data":[)"
                                         R"({"item":1,"color_id":"C1","talla_id":"T1","cantidad":2},)"
                                         R"({"item":2,"color_id":"C1","talla_id":"T2","cantidad":6}]})"));
    } else {
        // Waits until no request is pending, so the missing "registrar" request is really absent
        // and not just late.
        QVERIFY(esperarClienteLibre());
        QVERIFY(m.e.backend.peticionesA(QStringLiteral("produccion/despacho/registrar/")).isEmpty());
        QVERIFY(!m.cierre->hecho);
    }
    QCOMPARE(m.toasts(), toasts);
}

// The quantity texts are parsed as numbers: " -2 " becomes -2 and "+7" becomes 7. Zero and
// negative values are sent as they are. Items are numbered from 1 across all groups in form order.
// The second group holds the copied T1 and T2 plus the new T3, giving the total 0 - 2 + 0 - 2 + 7
// = 3.
void DocumentosTest::numeracionYCuerpo()
{
    Mesa m;
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/registrar/"), R"({"resultado":1})");
    auto* s = m.abrirCargada(Doc::Pedido);
    auto& g = s->grupos();
    g.elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
    g._agregarTallaAlGrupo(0);
    g.elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
    g.elegirTalla(0, 1, {QStringLiteral("T2"), QStringLiteral("M")});
    g.escribirCantidad(0, 0, QStringLiteral("0"));
    g.escribirCantidad(0, 1, QStringLiteral(" -2 "));
    g._agregarGrupoColor(); // copies S 0 and M -2
    g.elegirColor(1, {QStringLiteral("C2"), QStringLiteral("Azul")});
    // _agregarTallaAlGrupo appends cell 2 after the two copied cells, which is why the size goes
    // into index 2.
    g._agregarTallaAlGrupo(1);
    g.elegirTalla(1, 2, {QStringLiteral("T3"), QStringLiteral("L")});
    g.escribirCantidad(1, 2, QStringLiteral("+7"));
    QCOMPARE(m.total(), QStringLiteral("Total: 3"));
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QTRY_VERIFY(m.cierre->hecho);
    const auto p = m.e.backend.peticionesA(QStringLiteral("produccion/pedido/registrar/"));
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P-1","json_data":[)"
                                     R"({"item":1,"color_id":"C1","talla_id":"T1","cantidad":0},)"
                                     R"({"item":2,"color_id":"C1","talla_id":"T2","cantidad":-2},)"
                                     R"({"item":3,"color_id":"C2","talla_id":"T1","cantidad":0},)"
                                     R"({"item":4,"color_id":"C2","talla_id":"T2","cantidad":-2},)"
                                     R"({"item":5,"color_id":"C2","talla_id":"T3","cantidad":7}]})"));
    QCOMPARE(m.toasts(), textos({"Éxito: ¡Pedido registrado exitosamente!"}));
}

// A 200 answer of "{}" counts as success for the order only; the cut and dispatch need resultado
// 1, and a 201 is accepted with it. resultado 0 shows the server's "mensaje" when present and
// "Error desconocido" otherwise. A 500 reads "Error servidor (500)" for the order and "Error
// servidor: 500" for the dispatch.
void DocumentosTest::resultadoDelGuardado_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<bool>("cierra");
    QTest::addColumn<QString>("toast");
    QTest::newRow("pedido {}") << int(Doc::Pedido) << 200 << QByteArray("{}") << true
                               << QStringLiteral("Éxito: ¡Pedido registrado exitosamente!");
    QTest::newRow("corte {}") << int(Doc::Corte) << 200 << QByteArray("{}") << false
                              << QStringLiteral("Error: Error al guardar");
    QTest::newRow("despacho {}") << int(Doc::Despacho) << 200 << QByteArray("{}") << false
                                 << QStringLiteral("Error: Error al guardar");
    QTest::newRow("corte 201 resultado 1") << int(Doc::Corte) << 201 << QByteArray(R"({"resultado":1})") << true
                                           << QStringLiteral("Éxito: ¡Corte registrado exitosamente!");
    QTest::newRow("pedido resultado 0") << int(Doc::Pedido) << 200 << QByteArray(R"({"resultado":0})") << false
                                        << QStringLiteral("Error: Error desconocido");
    QTest::newRow("corte mensaje") << int(Doc::Corte) << 200
                                   << QByteArray(R"({"resultado":0,"mensaje":"Ya existe un corte"})") << false
                                   << QStringLiteral("Error: Ya existe un corte");
    QTest::newRow("pedido 500") << int(Doc::Pedido) << 500 << QByteArray("{}") << false
                                << QStringLiteral("Error: Error servidor (500)");
    QTest::newRow("despacho 500") << int(Doc::Despacho) << 500 << QByteArray("{}") << false
                                  << QStringLiteral("Error: Error servidor: 500");
}

void DocumentosTest::resultadoDelGuardado()
{
    QFETCH(int, doc);
    QFETCH(int, status);
    QFETCH(QByteArray, respuesta);
    QFETCH(bool, cierra);
    QFETCH(QString, toast);
    Mesa m;
    const char* nombre = doc == int(Doc::Pedido) ? "pedido" : doc == int(Doc::Corte) ? "corte" : "despacho";
    m.e.backend.responderJson(QStringLiteral("produccion/%1/detalle/").arg(QLatin1String(nombre)), "[]");
    // The cut reads the order detail to prefill its form. The empty answer leaves no group, so the
    // cut path adds one before filling.
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    // The dispatch is prefilled with C1/T1 4. llenar also writes "4" for the other sheets, so the
    // kept-form check applies to all rows.
    m.e.backend.responderJson(QStringLiteral("produccion/cantidad-despacho/"),
                              R"([{"color_id":"C1","talla_id":"T1","cantidad":4}])");
    m.e.backend.responderJson(QStringLiteral("produccion/%1/registrar/").arg(QLatin1String(nombre)), respuesta, status);
    auto* s = m.abrirCargada(Doc(doc));
    if (doc == int(Doc::Corte))
        s->grupos()._agregarGrupoColor();
    if (doc != int(Doc::Despacho))
        llenar(s);
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QTRY_COMPARE(m.toasts().size(), 1);
    QCOMPARE(m.toasts().first(), toast);
    // Waits for the client to go idle before reading cierre, so a late close is not missed.
    QVERIFY(esperarClienteLibre());
    QCOMPARE(m.cierre->hecho, cierra);
    if (!cierra) {
        // The form stays as it was, ready for another attempt.
        QVERIFY(!seCarga(m.boton("guardarDocumento")));
        QVERIFY(m.boton("guardarDocumento")->isEnabled());
        QCOMPARE(s->grupos().grupos()[0].tallas[0].cantidadTexto, QStringLiteral("4"));
        QVERIFY(!s->grupos().grupos()[0].tallas[0].hasError);
    }
}

// The held "registrar" answer keeps the save in flight while the test tries a second press,
// Escape, and a click at (5, 5) on the top route's parent. None of these dismisses the sheet or
// sends a second request.
void DocumentosTest::guardandoNoSeDescarta()
{
    Mesa m;
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/registrar/"), R"({"resultado":1})");
    auto* s = m.abrirCargada(Doc::Pedido);
    llenar(s);
    m.e.backend.retener(QStringLiteral("produccion/pedido/registrar/"));
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QTRY_COMPARE(m.e.backend.peticionesA(QStringLiteral("produccion/pedido/registrar/")).size(), 1);
    QVERIFY(seCarga(m.boton("guardarDocumento")));
    QVERIFY(!m.boton("guardarDocumento")->isEnabled());
    // A second press does nothing; a tap outside does not dismiss.
    QTest::mouseClick(m.boton("guardarDocumento"), Qt::LeftButton);
    QTest::keyClick(m.nav->window(), Qt::Key_Escape);
    QTest::mouseClick(m.nav->rutaSuperior()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    // Returns once nothing but held requests remains pending, so any effect of those attempts
    // would already have happened.
    QVERIFY(esperarSoloRetenidas(m.e.backend));
    QVERIFY(!m.cierre->hecho);
    QVERIFY(m.hoja);
    m.e.backend.liberar(QStringLiteral("produccion/pedido/registrar/"));
    QTRY_VERIFY(m.cierre->hecho);
    QCOMPARE(m.e.backend.peticionesA(QStringLiteral("produccion/pedido/registrar/")).size(), 1);
    QCOMPARE(m.toasts(), textos({"Éxito: ¡Pedido registrado exitosamente!"}));
}

// The saved file is named after the document and the id, with "P-1" written as "P_1". A 404 writes
// no file into the folder.
void DocumentosTest::pdf_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("toast");
    QTest::newRow("pedido") << int(Doc::Pedido) << 200 << QStringLiteral("Pedido_P_1.pdf")
                            << QStringLiteral("Éxito: PDF abierto correctamente.");
    QTest::newRow("corte") << int(Doc::Corte) << 200 << QStringLiteral("Corte_P_1.pdf")
                           << QStringLiteral("Éxito: PDF abierto correctamente.");
    QTest::newRow("despacho 404") << int(Doc::Despacho) << 404 << QString()
                                  << QStringLiteral("Error: Error servidor: 404");
}

void DocumentosTest::pdf()
{
    QFETCH(int, doc);
    QFETCH(int, status);
    QFETCH(QString, archivo);
    QFETCH(QString, toast);
    Mesa m;
    const char* nombre = doc == int(Doc::Pedido) ? "pedido" : doc == int(Doc::Corte) ? "corte" : "despacho";
    m.e.backend.responderJson(QStringLiteral("produccion/%1/detalle/").arg(QLatin1String(nombre)), kLineas);
    const QString ruta = QStringLiteral("produccion/%1/pdf/").arg(QLatin1String(nombre));
    // The PDF route answers raw bytes, not JSON, with the status from the row.
    m.e.backend.responder(ruta, RespuestaGuionada{status, "application/pdf", "%PDF-1.4 prueba"});
    m.abrirCargada(Doc(doc));
    // Held only after the sheet has loaded, so just the PDF request waits and the button's loading
    // state can be inspected.
    m.e.backend.retener(ruta);
    QTest::mouseClick(m.boton("pdfDocumento"), Qt::LeftButton);
    QTRY_COMPARE(m.e.backend.peticionesA(ruta).size(), 1);
    QVERIFY(seCarga(m.boton("pdfDocumento")));
    QVERIFY(!m.boton("pdfDocumento")->isEnabled());
    // Second press while loading. The count afterwards stays at one request.
    QTest::mouseClick(m.boton("pdfDocumento"), Qt::LeftButton);
    m.e.backend.liberar(ruta);
    QTRY_VERIFY(!seCarga(m.boton("pdfDocumento")));
    QCOMPARE(m.e.backend.peticionesA(ruta).size(), 1);
    QCOMPARE(m.e.backend.peticionesA(ruta)[0].cuerpo, QByteArray(R"({"produccion_id":"P-1"})"));
    // The "Generando PDF..." notice comes first, then the result toast, for success and failure
    // alike.
    QCOMPARE(m.toasts(), (QStringList{QStringLiteral("Información: Generando PDF..."), toast}));
    QVERIFY(m.boton("pdfDocumento")->isEnabled());
    // This is the folder set in the Mesa constructor, so it holds only what this press wrote.
    const QDir dir(m.carpeta.path());
    if (archivo.isEmpty()) {
        QVERIFY(dir.entryList(QDir::Files).isEmpty());
    } else {
        QCOMPARE(dir.entryList(QDir::Files), QStringList{archivo});
        QFile f(dir.filePath(archivo));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 prueba"));
    }
}

// The narrow frame uses its own title and a shorter subtitle. marcoAngosto also checks that its
// sheet has no "Cancelar" button and that its height is 90 % of the 800 px window, 720.
void DocumentosTest::marcoAngosto()
{
    Mesa m(true);
    m.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    auto* s = m.abrirCargada(Doc::Pedido);
    QCOMPARE(m.titulo(), QStringLiteral("Nuevo Pedido"));
    QCOMPARE(m.subtitulo(), QStringLiteral("Registre o consulte el detalle del pedido. \n"
                                           "(Puedes modificarlo si no registraste corte)"));
    // No "Cancelar" in the narrow frame; the sheet is 90 % of the window high.
    for (auto* b : s->findChildren<QAbstractButton*>())
        QVERIFY(b->text() != QStringLiteral("Cancelar"));
    QCOMPARE(s->height(), 720);
    QCOMPARE(m.boton("agregarColor")->text(), QStringLiteral("Agregar color"));

    // A second, wide Mesa in the same test. Its dialog takes the 1000 px width that abrir asks for
    // and shows the longer subtitle.
    Mesa ancha;
    ancha.e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    auto* a = ancha.abrirCargada(Doc::Pedido);
    QCOMPARE(a->width(), 1000);
    QCOMPARE(ancha.subtitulo(), QStringLiteral("Registre o consulte el detalle del pedido. \n"
                                               "(Puedes modificarlo si todavía no registraste corte)"));
    // Only a "Cancelar" button visible within the dialog counts. Clicking it must close the sheet,
    // which the cierre flag confirms.
    bool hayCancelar = false;
    for (auto* b : a->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Cancelar") && b->isVisibleTo(a)) {
            hayCancelar = true;
            QTest::mouseClick(b, Qt::LeftButton);
        }
    QVERIFY(hayCancelar);
    QTRY_VERIFY(ancha.cierre->hecho);
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(DocumentosTest)
#include "documentos_test.moc"
