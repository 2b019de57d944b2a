// The movement history and the movement detail against the fake back end: the tab and kind
// filter with its selection rules, the row menu and the registration bar, annulment, reloads,
// overlapping loads, and the detail's header, table, layouts and PDF action.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "registros_mostrados.h"
#include "rotulos.h"
#include "ventana_prueba.h"

#include "net/api_client.h"
#include "screens/movimiento_detalle_screen.h"
#include "screens/registrar_movimiento_screen.h"
#include "ui/listas/tabla_lectura.h"
#include "ui/superficies/menu_emergente.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/movimientos_list_sheet.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QNetworkReply>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using ui::Navigator;

namespace {

// Paths on which the fake back end answers and counts requests. A test registers answers under a
// path with responderJson, encolar or responder before opening a surface, and reads what the
// client sent there with peticionesA.
const QString kListado = QStringLiteral("produccion/movimientos/listado/");
const QString kDetalle = QStringLiteral("produccion/movimientos/detalle/");
const QString kAnular = QStringLiteral("produccion/movimiento/anular/");
const QString kPdf = QStringLiteral("produccion/movimientos/pdf/");
// A short hold, so the gesture tests wait little real time.
constexpr int kPulsacion = 60;

// One history row; an empty letter leaves "ing_sal" out.
QByteArray fila(const char* id, const char* letra, const char* estado, const char* costurero = "Rosa",
                const char* motivo = "Envío", int total = 5)
{
    // Arguments are spliced in as given, so each must already be valid JSON string content; only
    // total goes in as a bare number. Example: fila("A1", "S", "AC") yields
    // {"id":"A1",...,"total":5,"estado":"AC","ing_sal":"S"}.
    QByteArray j = QByteArray("{\"id\":\"") + id + "\",\"costurero\":\"" + costurero + "\",\"motivo\":\"" + motivo +
                   "\",\"total\":" + QByteArray::number(total) + ",\"estado\":\"" + estado + "\"";
    // Only the first character is tested, so an empty letter omits the key; filtro uses this for
    // its row A3.
    if (*letra)
        j += QByteArray(",\"ing_sal\":\"") + letra + "\"";
    return j + "}";
}

QByteArray lista(std::initializer_list<QByteArray> filas)
{
    QByteArrayList l(filas);
    // Joins the objects with commas inside brackets, so an empty list gives "[]".
    return "[" + l.join(',') + "]";
}

// One detail line of movement MOV-0007.
QByteArray linea(const char* color, const char* talla, int cantidad, const char* estado = "AC",
                 const char* observacion = "")
{
    // Every line carries the same id, model and a back-end total of 40. detalleTabla relies on
    // that total differing from the table's sum. The registering user is padded with spaces so
    // that detalleCabecera can see it shown trimmed.
    return QByteArray(R"({"id":"MOV-0007","item":1,"modelo":"Polo","costurero":"Rosa Quispe","motivo":"Envío",)") +
           R"("total":40,"fecha_registro":"2024-03-05T14:07:09","usuario_registra":" ana ","observacion":")" +
           observacion + R"(","cantidad":)" + QByteArray::number(cantidad) + R"(,"color":")" + color +
           R"(","talla":")" + talla + R"(","usuario_edita":"Luis","fecha_edita":"2024-03-06T09:30:00","estado":")" +
           estado + R"("})";
}

// Keeps the list's order, so QCOMPARE against an expected list checks both the contents and the
// order.
QStringList ids(const QList<MovimientoResumen>& l)
{
    QStringList out;
    for (const auto& m : l)
        out << m.id;
    return out;
}

// The movements the list shows, in its order.
QList<MovimientoResumen> mostrados(MovimientosListSheet* s)
{
    // The rows are read from the sheet's view, not from the back end's answer, so filtering and
    // sorting done by the sheet are included.
    return registrosMostrados<MovimientoResumen>(s->lista()->vista());
}

// The movement whose row is drawn as selected (a selected row to assistive technology); none
// when no row is.
std::optional<QString> seleccionMostrada(MovimientosListSheet* s)
{
    // Returns the id stored under Qt::UserRole + 1 for the first row whose accessible state is
    // selected. Tests compare the result with std::nullopt to assert that nothing is selected.
    QListView* vista = s->lista()->vista();
    for (int r = 0; r < vista->model()->rowCount(); ++r)
        if (estadoFila(vista, r).selected)
            return vista->model()->index(r, 0).data(Qt::UserRole + 1).toString();
    return std::nullopt;
}

// The list's spinner: a load or an annulment under way.
bool listaCargando(MovimientosListSheet* s) { return seCarga(s->lista()); }

// The detail's spinner, in place of the movement.
bool detalleCargando(const MovimientoDetalleScreen* d)
{
    // A missing child counts as not loading. isVisibleTo(d) judges visibility relative to the
    // screen, so it does not matter whether the window is shown.
    const auto* c = d->findChild<QWidget*>(QStringLiteral("cargandoDetalle"));
    return c && c->isVisibleTo(d);
}

// Members are constructed in declaration order, so the environment exists before the test window
// and outlives it on destruction. The constructor logs in, points document downloads at the
// temporary folder, and pushes a placeholder route under the sheet.
struct Historial {
    // 1280 gives the wide layout; tests pass 600 or 700 to get the narrow cases.
    explicit Historial(int ancho = 1280) : v(ancho, 800)
    {
        e.iniciarSesion();
        e.documentos->carpeta = carpeta.path();
        v.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
    }

    // isMobile chooses the presentation: a bottom sheet, or a dialog 1250 wide. Either way,
    // cerrada records when the route ends.
    MovimientosListSheet* abrir(bool isMobile, const QString& estado = QStringLiteral("Vigente"),
                                const QString& tipo = QStringLiteral("INTERNO"))
    {
        // hoja is a QPointer, so it becomes null if the sheet is deleted;
        // cerrarRegistroSinGuardarRecarga relies on this to see that the sheet survived.
        hoja = new MovimientosListSheet(QStringLiteral("OP-1"), estado, isMobile, tipo);
        if (isMobile) {
            // The coroutine started here is not awaited; cerrado is set only after the route's
            // result arrives.
            cerrada(v.nav->showBottomSheet(hoja));
        } else {
            ui::OpcionesRuta op;
            op.anchoDialogo = 1250;
            cerrada(v.nav->showDialog(hoja, op));
        }
        return hoja;
    }
    MovimientosListSheet* abrirCargada(bool isMobile, const QString& estado = QStringLiteral("Vigente"),
                                       const QString& tipo = QStringLiteral("INTERNO"))
    {
        auto* h = abrir(isMobile, estado, tipo);
        // A timeout only warns. The test then fails on its own assertions against an empty or
        // still-loading list.
        if (!QTest::qWaitFor([h] { return !listaCargando(h); }, 5000))
            qWarning("the history did not load");
        // Waits for the open animation to finish, so that row rectangles, and therefore centroDe,
        // are final.
        esperarAnimaciones(v.nav);
        return h;
    }
    QCoro::Task<void> cerrada(QCoro::Task<ui::ResultadoRuta> t)
    {
        // Suspends until the navigator delivers the route's result; the flag below is set only
        // after that.
        co_await std::move(t);
        cerrado = true;
    }
    // The middle of the visible row of that movement, in the list's viewport.
    QPoint centroDe(const QString& id) const
    {
        // Searches by the id role rather than by row number, because tab changes and reloads
        // reorder and filter the rows.
        auto* vista = hoja->lista()->vista();
        for (int r = 0; r < vista->model()->rowCount(); ++r) {
            const QModelIndex i = vista->model()->index(r, 0);
            if (i.data(Qt::UserRole + 1).toString() == id)
                return rectFila(vista, r).center();
        }
        // If the id is not listed, this returns the null point, so a click would land at the
        // viewport's top-left corner.
        return {};
    }
    QWidget* viewport() const { return hoja->lista()->vista()->viewport(); }
    // Null whenever no menu is open in the window; tests use this both to wait for the menu and to
    // check that it closed.
    ui::MenuEmergente* menu() const { return ui::MenuEmergente::abierto(&v.ventana); }
    QWidget* confirmacion() const { return visible<QWidget>(v.ventana, QStringLiteral("confirmarAnulacion")); }

    Entorno e;
    QTemporaryDir carpeta;
    VentanaPrueba v;
    QPointer<MovimientosListSheet> hoja;
    bool cerrado = false;
};

} // namespace

// The slots are only declared in the class body; each is defined below, and data-driven ones are
// paired with a _data function.
class MovimientosTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A long toast duration keeps every toast on screen until the test checks h.v.toasts().
        ui::ToastOverlay::setDuracion(60000);
        // Shortens the long-press time to kPulsacion, so a hold test waits only a few tenths of a
        // second.
        MovimientosListSheet::setPulsacionLarga(kPulsacion);
    }

    void filtro_data();
    void filtro();
    void seleccionEntreTabsYRecargas();
    void menuYBarra_data();
    void menuYBarra();
    void anulacion_data();
    void anulacion();
    void dobleSiAnularEnviaUnaVez();
    void menuAccesible();
    void cerrarRegistroSinGuardarRecarga();
    void cargasFueraDeOrden_data();
    void cargasFueraDeOrden();
    void filaAngostaAbrePaginaDeDetalle();

    void detalleTabla();
    void detalleCabecera_data();
    void detalleCabecera();
    void detalleAngostoDentroDelDialogoAncho();
    void detalleFallido();
    void segundaPulsacionPdfIgnorada();
    void formatoFecha_data();
    void formatoFecha();
};

// Each row gives the sheet's kind, the tab clicked (0 for Activos, 1 for Anulados), the ids
// expected in order, and the title.
void MovimientosTest::filtro_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QString>("titulo");
    // I internal, X external, no letter (counts "S"), Q unknown, D1 annulled, W1 of another state.
    QTest::newRow("internos activos") << QStringLiteral("INTERNO") << 0
                                      << QStringList{QStringLiteral("A1"), QStringLiteral("A3")}
                                      << QStringLiteral("Movimientos Internos");
    QTest::newRow("internos anulados") << QStringLiteral("INTERNO") << 1 << QStringList{QStringLiteral("D1")}
                                       << QStringLiteral("Movimientos Internos");
    QTest::newRow("externos activos") << QStringLiteral("EXTERNO") << 0 << QStringList{QStringLiteral("A2")}
                                      << QStringLiteral("Movimientos Externos");
    QTest::newRow("externos anulados") << QStringLiteral("EXTERNO") << 1 << QStringList{}
                                       << QStringLiteral("Movimientos Externos");
    QTest::newRow("otro tipo, todos") << QStringLiteral("TODOS") << 0
                                      << QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                                     QStringLiteral("A4")}
                                      << QStringLiteral("Historial");
}

void MovimientosTest::filtro()
{
    QFETCH(QString, tipo);
    QFETCH(int, tab);
    QFETCH(QStringList, esperados);
    QFETCH(QString, titulo);
    // One answer is shared by every row; the filtering under test therefore happens entirely in
    // the sheet.
    Historial h;
    h.e.backend.responderJson(kListado, lista({fila("A1", "I", "AC"), fila("A2", "X", "AC"), fila("A3", "", "AC"),
                                               fila("A4", "Q", "AC"), fila("D1", "S", "DE"), fila("W1", "S", "PE")}));
    auto* s = h.abrirCargada(false, QStringLiteral("Vigente"), tipo);
    QCOMPARE(s->findChild<QLabel*>(QStringLiteral("tituloSheet"))->text(), titulo);
    // Only tab 1 needs a click; the sheet opens on Activos.
    if (tab == 1)
        QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("tabAnulados")), Qt::LeftButton);
    QCOMPARE(ids(mostrados(s)), esperados);
    // The rows a screen reader finds: seamstress, reason and total, as painted.
    QCOMPARE(textosFilas(s->lista()->vista()), QStringList(esperados.size(), QStringLiteral("Rosa, Envío, 5 unid.")));
    // A load selects the first active row; a tab change keeps nothing that is not listed.
    QCOMPARE(seleccionMostrada(s).value_or(QString()), esperados.value(0));
    // The empty-state widget is visible exactly when no row is listed, as in the EXTERNO annulled
    // row.
    QCOMPARE(visible<QWidget>(*s, QStringLiteral("vacioMovimientos")) != nullptr, esperados.isEmpty());
    // One load with only the production id in its body: neither the kind nor the tab reaches the
    // server.
    QCOMPARE(h.e.backend.peticionesA(kListado).size(), 1);
    QCOMPARE(h.e.backend.peticionesA(kListado).first().cuerpo, QByteArray(R"({"produccion_id":"OP-1"})"));
}

void MovimientosTest::seleccionEntreTabsYRecargas()
{
    Historial h;
    // The queued answer serves the first load and the standing answer serves every later one. In
    // the later answer A1 has become annulled, which the reload at the end relies on.
    h.e.backend.encolar(kListado, {200, "application/json", lista({fila("A1", "S", "AC"), fila("A2", "S", "AC")})});
    h.e.backend.responderJson(kListado, lista({fila("A2", "S", "AC"), fila("A1", "S", "DE")}));
    auto* s = h.abrirCargada(false);
    // The load selects the first active row, and the wide pane opens its detail.
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("A1")));
    QVERIFY(s->detalle() && s->detalle()->movimientoId() == QLatin1String("A1"));
    // A tap selects; the pane builds a new view for the new id only.
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centroDe(QStringLiteral("A2")));
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("A2")));
    // A QPointer is held so that the second tap on the same row can be shown to keep the same
    // detail object, not a rebuilt one.
    QPointer<MovimientoDetalleScreen> vista = s->detalle();
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centroDe(QStringLiteral("A2")));
    QCOMPARE(s->detalle(), vista.data());
    // "Anulados" is empty: nothing selected, the welcome pane; back on "Activos" nothing selected.
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("tabAnulados")), Qt::LeftButton);
    // The empty Anulados tab drops the selection and shows the welcome pane instead of a detail.
    QCOMPARE(seleccionMostrada(s), std::nullopt);
    QVERIFY(visible<QWidget>(*s, QStringLiteral("estadoVacio")));
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("tabActivos")), Qt::LeftButton);
    // Returning to Activos does not bring back the earlier selection.
    QCOMPARE(seleccionMostrada(s), std::nullopt);
    // A reload (the form closed) keeps a listed selection: pick A2, reload, A1 is now annulled.
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centroDe(QStringLiteral("A1")));
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("A1")));
    // Opening the registration form and closing it without saving triggers a reload, which is the
    // second listing request awaited below.
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("registrarMovimiento")), Qt::LeftButton);
    QTRY_VERIFY(visible<RegistrarMovimientoScreen>(h.v.ventana));
    QTest::mouseClick(visible<QAbstractButton>(h.v.ventana, QStringLiteral("cerrarRegistro")), Qt::LeftButton);
    QTRY_COMPARE(h.e.backend.peticionesA(kListado).size(), 2);
    QTRY_VERIFY(!listaCargando(s));
    // A1 left "Activos": the first remaining active row.
    QCOMPARE(ids(mostrados(s)), QStringList{QStringLiteral("A2")});
    // A1 is no longer active, so the selection falls back to the first remaining active row.
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("A2")));
}

// The columns are the order's state, the tab, angosto (a 600-wide window with the bottom sheet),
// mantener (a long press rather than a right click), and whether a menu and the registration bar
// are expected. A hold opens the menu only in the narrow layout.
void MovimientosTest::menuYBarra_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("angosto");
    QTest::addColumn<bool>("mantener");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("barra");
    QTest::newRow("vigente ancho clic derecho") << QStringLiteral("Vigente") << 0 << false << false << true << true;
    QTest::newRow("vigente ancho mantener") << QStringLiteral("Vigente") << 0 << false << true << false << true;
    QTest::newRow("vigente angosto mantener") << QStringLiteral("Vigente") << 0 << true << true << true << true;
    QTest::newRow("vigente angosto clic derecho") << QStringLiteral("Vigente") << 0 << true << false << true << true;
    QTest::newRow("anulado, clic derecho") << QStringLiteral("Vigente") << 1 << false << false << false << false;
    QTest::newRow("anulado, mantener") << QStringLiteral("Vigente") << 1 << true << true << false << false;
    QTest::newRow("orden cerrada") << QStringLiteral("Finalizada") << 0 << false << false << false << false;
    QTest::newRow("estado de la lista, sin detalle") << QStringLiteral("PE") << 0 << true << true << false << false;
}

void MovimientosTest::menuYBarra()
{
    QFETCH(QString, estado);
    QFETCH(int, tab);
    QFETCH(bool, angosto);
    QFETCH(bool, mantener);
    QFETCH(bool, menu);
    QFETCH(bool, barra);
    // angosto drives both the window width here and isMobile in the call below.
    Historial h(angosto ? 600 : 1280);
    h.e.backend.responderJson(kListado, lista({fila("A1", "S", "AC"), fila("A2", "S", "AC"), fila("D1", "S", "DE")}));
    auto* s = h.abrirCargada(angosto, estado);
    if (tab == 1)
        QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("tabAnulados")), Qt::LeftButton);
    // A2 is chosen on Activos because it is not the row the load auto-selects (A1), so any
    // selection change caused by the gesture would show.
    const QString objetivo = tab == 1 ? QStringLiteral("D1") : QStringLiteral("A2");
    const auto antes = seleccionMostrada(s);
    // The route count is kept to prove that the menu gesture did not push a detail page.
    const int rutas = h.v.nav->cantidadRutas();
    const QPoint p = h.centroDe(objetivo);
    if (mantener) {
        QTest::mousePress(h.viewport(), Qt::LeftButton, {}, p);
        // While still pressed, waits for the menu. When no menu is expected, it holds for three
        // long-press times before releasing.
        if (menu)
            QTRY_VERIFY(h.menu());
        else
            QVERIFY(esperarPlazo(3 * kPulsacion)); // a hold past the long-press time
        QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, p);
    } else {
        QTest::mouseClick(h.viewport(), Qt::RightButton, {}, p);
    }
    // Both the presence and the absence of the menu are asserted.
    QCOMPARE(h.menu() != nullptr, menu);
    // A gesture that opens the menu, or a secondary press, neither selects nor opens the row (a
    // plain hold without a menu ends as a tap).
    if (menu || !mantener)
        QCOMPARE(seleccionMostrada(s), antes);
    if (menu) {
        QCOMPARE(h.v.nav->cantidadRutas(), rutas);
        QCOMPARE(h.menu()->entradas().size(), 1);
        QCOMPARE(h.menu()->entradas().first().texto, QStringLiteral("Anular movimiento"));
        // The menu acts on the row under the pointer.
        h.menu()->elegir(0);
        QTRY_VERIFY(h.confirmacion());
        QVERIFY(h.confirmacion()->findChild<QLabel*>(QStringLiteral("textoConfirmacion"))->text().contains(objetivo));
    }
    auto* boton = s->findChild<QAbstractButton*>(QStringLiteral("registrarMovimiento"));
    // The registration bar shows only on an active tab of an order in Vigente state.
    QCOMPARE(boton->isVisibleTo(s), barra);
}

// listados is the expected number of listing requests. A success reloads, giving 2; any failure,
// including a 201 status, does not, giving 1.
void MovimientosTest::anulacion_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("listados");
    QTest::newRow("1 con mensaje") << false << 200 << QByteArray(R"({"resultado":1,"mensaje":"Anulado."})")
                                   << QStringLiteral("Éxito: Anulado.") << 2;
    QTest::newRow("1 sin mensaje") << false << 200 << QByteArray(R"({"resultado":1})")
                                   << QStringLiteral("Éxito: Movimiento anulado") << 2;
    QTest::newRow("0 con mensaje") << false << 200 << QByteArray(R"({"resultado":0,"mensaje":"No procede"})")
                                   << QStringLiteral("Error: No procede") << 1;
    QTest::newRow("0 sin mensaje") << false << 200 << QByteArray(R"({"resultado":0})")
                                   << QStringLiteral("Error: Error al anular") << 1;
    QTest::newRow("201 cuenta como fallo")
        << false << 201 << QByteArray(R"({"resultado":1})") << QStringLiteral("Error: Error servidor: 201") << 1;
    QTest::newRow("sin conexión") << true << 200 << QByteArray("{}")
                                  << QStringLiteral(
                                         "Error: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.")
                                  << 1;
}

void MovimientosTest::anulacion()
{
    QFETCH(bool, offline);
    QFETCH(int, status);
    QFETCH(QByteArray, respuesta);
    QFETCH(QString, toast);
    QFETCH(int, listados);
    Historial h;
    h.e.backend.responderJson(kListado, lista({fila("A1", "S", "AC"), fila("A2", "S", "AC")}));
    // The status is given with the answer, so the 201 row is served a body with resultado 1 and
    // still fails.
    h.e.backend.responderJson(kAnular, respuesta, status);
    auto* s = h.abrirCargada(false);
    QTest::mouseClick(h.viewport(), Qt::RightButton, {}, h.centroDe(QStringLiteral("A2")));
    QVERIFY(h.menu());
    // Clicks 60 px in and at half the menu's height, which lands on its single entry.
    QTest::mouseClick(h.menu(), Qt::LeftButton, {}, QPoint(60, h.menu()->height() / 2));
    QTRY_VERIFY(h.confirmacion());
    // The connection is cut only after the confirmation is up. The menu and the dialog therefore
    // work, but no annul request is sent, so 0 are expected below.
    if (offline)
        h.e.sinConexion();
    QTest::mouseClick(h.confirmacion()->findChild<QAbstractButton*>(QStringLiteral("confirmarAnular")), Qt::LeftButton);
    QTRY_VERIFY(h.v.toasts().contains(toast));
    QTRY_VERIFY(!listaCargando(s));
    QCOMPARE(h.e.backend.peticionesA(kListado).size(), listados);
    const auto enviadas = h.e.backend.peticionesA(kAnular);
    QCOMPARE(enviadas.size(), offline ? 0 : 1);
    if (!offline)
        QCOMPARE(enviadas.first().cuerpo, QByteArray(R"({"movimiento_id":"A2"})"));
    // Both rows are still listed, because the reload gets the same standing answer.
    QCOMPARE(ids(mostrados(s)), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
}

void MovimientosTest::dobleSiAnularEnviaUnaVez()
{
    Historial h;
    h.e.backend.responderJson(kListado, lista({fila("A1", "S", "AC")}));
    h.e.backend.responderJson(kAnular, R"({"resultado":1,"mensaje":"Anulado."})");
    h.abrirCargada(false);
    QTest::mouseClick(h.viewport(), Qt::RightButton, {}, h.centroDe(QStringLiteral("A1")));
    h.menu()->elegir(0);
    QTRY_VERIFY(h.confirmacion());
    auto* si = h.confirmacion()->findChild<QAbstractButton*>(QStringLiteral("confirmarAnular"));
    // Two quick presses of Sí. The count below shows that only the first sends a request.
    QTest::mouseClick(si, Qt::LeftButton);
    QTest::mouseClick(si, Qt::LeftButton);
    // The waits for the reload, for its delivery and for an idle client come before the count, so
    // that a late second request could not slip past it.
    QTRY_COMPARE(h.e.backend.peticionesA(kListado).size(), 2);
    QVERIFY(h.e.backend.esperarEntregas(kListado));
    QVERIFY(esperarClienteLibre());
    QCOMPARE(h.e.backend.peticionesA(kAnular).size(), 1);
    // Cancelling a second confirmation annuls nothing.
    QTest::mouseClick(h.viewport(), Qt::RightButton, {}, h.centroDe(QStringLiteral("A1")));
    h.menu()->elegir(0);
    QTRY_VERIFY(h.confirmacion());
    // Cancelling closes the dialog without any request; the count is checked again after the
    // client is idle.
    QTest::mouseClick(h.confirmacion()->findChild<QAbstractButton*>(QStringLiteral("cancelarAnulacion")),
                      Qt::LeftButton);
    QTRY_VERIFY(!h.confirmacion());
    QVERIFY(esperarClienteLibre());
    QCOMPARE(h.e.backend.peticionesA(kAnular).size(), 1);
}

// Assistive technology finds the row menu among the window's children and "Anular movimiento"
// in it; its press asks to annul that row, as a click does.
void MovimientosTest::menuAccesible()
{
    Historial h;
    h.e.backend.responderJson(kListado, lista({fila("A1", "S", "AC"), fila("A2", "S", "AC")}));
    h.abrirCargada(false);
    QTest::mouseClick(h.viewport(), Qt::RightButton, {}, h.centroDe(QStringLiteral("A2")));
    QVERIFY(h.menu());
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(h.menu());
    // The menu must be a direct accessible child of the window, not only reachable deeper in the
    // tree.
    QVERIFY(QAccessible::queryAccessibleInterface(&h.v.ventana)->indexOfChild(menu) >= 0);
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    QCOMPARE(menu->childCount(), 1);
    QAccessibleInterface* anular = menu->child(0);
    QCOMPARE(anular->role(), QAccessible::MenuItem);
    QCOMPARE(anular->text(QAccessible::Name), QStringLiteral("Anular movimiento"));
    // Pressing through accessibility must act exactly as a click: the confirmation that follows
    // names A2.
    anular->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(h.confirmacion());
    QVERIFY(h.confirmacion()
                ->findChild<QLabel*>(QStringLiteral("textoConfirmacion"))
                ->text()
                .contains(QStringLiteral("A2")));
}

// In the narrow layout, closing the form without saving still reloads the history. The sheet stays
// alive and open: hoja is non-null and cerrado is false.
void MovimientosTest::cerrarRegistroSinGuardarRecarga()
{
    Historial h(600);
    h.e.backend.responderJson(kListado, lista({fila("A1", "S", "AC")}));
    auto* s = h.abrirCargada(true);
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("registrarMovimiento")), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<RegistrarMovimientoScreen*>(h.v.nav->rutaSuperior()));
    QTest::mouseClick(visible<QAbstractButton>(h.v.ventana, QStringLiteral("cerrarRegistro")), Qt::LeftButton);
    QTRY_COMPARE(h.e.backend.peticionesA(kListado).size(), 2);
    QVERIFY(h.hoja);
    QVERIFY(!h.cerrado);
}

void MovimientosTest::cargasFueraDeOrden_data()
{
    // True when the newer request's answer is released first.
    QTest::addColumn<bool>("nuevaPrimero");
    QTest::newRow("la nueva llega antes") << true;
    QTest::newRow("la vieja llega antes") << false;
}

void MovimientosTest::cargasFueraDeOrden()
{
    QFETCH(bool, nuevaPrimero);
    Historial h;
    // Answers are queued in order, VIEJA then NUEVA. retener holds both until liberarUna or
    // liberar lets them go.
    h.e.backend.encolar(kListado, {200, "application/json", lista({fila("VIEJA", "S", "AC")})});
    h.e.backend.encolar(kListado, {200, "application/json", lista({fila("NUEVA", "S", "AC")})});
    h.e.backend.retener(kListado);
    auto* s = h.abrir(false);
    // The first load is confirmed as sent, and held, before the form is opened.
    QTRY_COMPARE(h.e.backend.peticionesA(kListado).size(), 1);
    // A second load while the first is unanswered: the form closes.
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("registrarMovimiento")), Qt::LeftButton);
    QTRY_VERIFY(visible<RegistrarMovimientoScreen>(h.v.ventana));
    QTest::mouseClick(visible<QAbstractButton>(h.v.ventana, QStringLiteral("cerrarRegistro")), Qt::LeftButton);
    QTRY_COMPARE(h.e.backend.peticionesA(kListado).size(), 2);
    if (nuevaPrimero) {
        // Releases the answer at index 1, the newer request; the list shows it at once and stops
        // its spinner.
        h.e.backend.liberarUna(kListado, 1);
        QTRY_COMPARE(ids(mostrados(s)), QStringList{QStringLiteral("NUEVA")});
        QVERIFY(!listaCargando(s));
    } else {
        // Releases only the older answer, index 0; the newer one stays held.
        h.e.backend.liberarUna(kListado, 0);
        QTRY_COMPARE(h.e.backend.entregadas(kListado), 1);
        // The client has read the older answer when only the newer request is left in flight.
        QVERIFY(QTest::qWaitFor([] {
            int abiertas = 0;
            // Counts the client's unfinished replies. Exactly one left means the older reply has
            // finished and only the newer request is in flight.
            for (const QNetworkReply* r : net::ApiClient::instance().findChildren<QNetworkReply*>())
                abiertas += r->isFinished() ? 0 : 1;
            return abiertas == 1;
        }));
        // Lets the finished reply's handling run before the list is checked.
        QCoreApplication::processEvents();
        // The older answer is dropped; the spinner stays for the latest.
        QVERIFY(listaCargando(s));
        QVERIFY(mostrados(s).isEmpty());
    }
    // Whatever the release order, the end state must be the newer answer, with its first active
    // row selected and no spinner.
    h.e.backend.liberar(kListado);
    QVERIFY(h.e.backend.esperarEntregas(kListado));
    QVERIFY(esperarClienteLibre());
    QCOMPARE(ids(mostrados(s)), QStringList{QStringLiteral("NUEVA")});
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("NUEVA")));
    QVERIFY(!listaCargando(s));
}

void MovimientosTest::filaAngostaAbrePaginaDeDetalle()
{
    // 600 wide with isMobile true: a row tap opens a detail page instead of a side pane.
    Historial h(600);
    h.e.backend.responderJson(kListado, lista({fila("MOV-1", "S", "AC"), fila("MOV-2", "S", "DE")}));
    h.e.backend.responderJson(kDetalle, "[" + linea("Rojo", "M", 3, "DE") + "]");
    // The PDF answer is a bare PDF header, enough for the client to write the file.
    h.e.backend.responder(kPdf, {200, "application/pdf", "%PDF-1.4"});
    auto* s = h.abrirCargada(true);
    // The first row is highlighted by the same rule although no pane shows it.
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("MOV-1")));
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("tabAnulados")), Qt::LeftButton);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centroDe(QStringLiteral("MOV-2")));
    // The tap pushes the mobile detail page on top of the navigator.
    QTRY_VERIFY(qobject_cast<MobileMovimientoDetalleScaffold*>(h.v.nav->rutaSuperior()));
    auto* pagina = qobject_cast<MobileMovimientoDetalleScaffold*>(h.v.nav->rutaSuperior());
    QCOMPARE(pagina->movimientoId(), QStringLiteral("MOV-2"));
    QCOMPARE(seleccionMostrada(s), std::optional<QString>(QStringLiteral("MOV-2")));
    QCOMPARE(pagina->findChild<QLabel*>(QStringLiteral("tituloDetalle"))->text(), QStringLiteral("Detalle Movimiento"));
    // An annulled movement still offers its PDF on the page.
    auto* pdf = pagina->findChild<QAbstractButton*>(QStringLiteral("pdfDetalle"));
    QCOMPARE(pdf->toolTip(), QStringLiteral("Descargar PDF"));
    QTest::mouseClick(pdf, Qt::LeftButton);
    QTRY_VERIFY(h.v.toasts().contains(QStringLiteral("Éxito: PDF generado correctamente.")));
    // The file name is built from the id with its hyphen replaced by an underscore: MOV-2 becomes
    // Movimiento_MOV_2.pdf, inside the temporary folder set in the constructor.
    QVERIFY(QFile::exists(h.carpeta.filePath(QStringLiteral("Movimiento_MOV_2.pdf"))));
    // Back: the history as it was, nothing reloaded.
    QTest::mouseClick(pagina->findChild<QAbstractButton*>(QStringLiteral("volverDetalle")), Qt::LeftButton);
    QTRY_VERIFY(!qobject_cast<MobileMovimientoDetalleScaffold*>(h.v.nav->rutaSuperior()));
    // Still a single listing request, so going back did not reload the history.
    QCOMPARE(h.e.backend.peticionesA(kListado).size(), 1);
}

// ---- Detail -----------------------------------------------------------------------------------

namespace {

// A fixture for the detail screen on its own. abrir makes the screen the only route and waits up
// to 5000 ms for its spinner to go.
struct Detalle {
    explicit Detalle(int ancho = 1280) : v(ancho, 800)
    {
        e.iniciarSesion();
        e.documentos->carpeta = carpeta.path();
    }
    MovimientoDetalleScreen* abrir(const QString& id = QStringLiteral("MOV-0007"))
    {
        auto* d = new MovimientoDetalleScreen(id);
        v.nav->pushAndRemoveAll(d);
        // Held in a QPointer so that texto can be called after the screen is replaced.
        pantalla = d;
        if (!QTest::qWaitFor([d] { return !detalleCargando(d); }, 5000))
            qWarning("the detail did not load");
        return d;
    }
    QString texto(const char* nombre) const
    {
        auto* l = visible<QLabel>(*pantalla, QString::fromUtf8(nombre));
        // A missing or hidden label reads as "<ninguno>", so absence can be asserted with a plain
        // string comparison.
        return l ? l->text() : QStringLiteral("<ninguno>");
    }
    Entorno e;
    QTemporaryDir carpeta;
    VentanaPrueba v;
    QPointer<MovimientoDetalleScreen> pantalla;
};

} // namespace

void MovimientosTest::detalleTabla()
{
    Detalle d;
    // The lines include a repeated azul/8 cell (0, then 5), a zero and a negative quantity.
    d.e.backend.responderJson(kDetalle, "[" + linea("azul", "10", 4) + "," + linea("Rojo", "S", 2) + "," +
                                            linea("azul", "8", 0) + "," + linea("Rojo", "Única", 1) + "," +
                                            linea("azul", "8", 5) + "," + linea("Rojo", "10", -1) + "]");
    auto* s = d.abrir();
    auto* tabla = s->findChild<TablaLectura*>();
    QVERIFY(tabla);
    // The expected size order is S, 8, 10, Única and the colour order is Rojo, azul, both
    // differing from the order in which they arrive.
    QCOMPARE(tabla->tabla().tallas,
             (QStringList{QStringLiteral("S"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("Única")}));
    QCOMPARE(tabla->tabla().colores, (QStringList{QStringLiteral("Rojo"), QStringLiteral("azul")}));
    // The first line of a colour and size fills the cell; "-" below 1 still counts.
    QCOMPARE(tabla->tabla().cantidades, (QList<QList<qint64>>{{2, 0, -1, 1}, {0, 0, 4, 0}}));
    QCOMPARE(tabla->tabla().subtotales, (QList<qint64>{2, 9}));
    QStringList celdas;
    // findChildren returns the cells row by row, Rojo first. Quantities below 1 show as "-".
    for (auto* l : tabla->findChildren<QLabel*>(QStringLiteral("cantidadTabla")))
        celdas << l->text();
    QCOMPARE(celdas, (QStringList{QStringLiteral("2"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("1"),
                                  QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("4"), QStringLiteral("-")}));
    // Each figure is read with its colour and its column's heading.
    QCOMPARE(
        paresRotulados(tabla).mid(0, 10),
        (QStringList{QStringLiteral("Rojo=2"), QStringLiteral("S=2"), QStringLiteral("Rojo=-"), QStringLiteral("8=-"),
                     QStringLiteral("Rojo=-"), QStringLiteral("10=-"), QStringLiteral("Rojo=1"),
                     QStringLiteral("Única=1"), QStringLiteral("Rojo=2"), QStringLiteral("Subtotal=2")}));
    // The back end's total, not the table's sum; no totals row.
    QCOMPARE(d.texto("totalMovimiento"), QStringLiteral("40"));
    // One subtotal label per colour, and no totals row.
    QCOMPARE(tabla->findChildren<QLabel*>(QStringLiteral("subtotalTabla")).size(), 2);
    // The detail request carries only the movement id.
    QCOMPARE(d.e.backend.peticionesA(kDetalle).first().cuerpo, QByteArray(R"({"movimiento_id":"MOV-0007"})"));
}

void MovimientosTest::detalleCabecera_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("estado");
    QTest::addColumn<QByteArray>("observacion");
    QTest::addColumn<QString>("insignia");
    QTest::addColumn<bool>("pdf");
    // The badge keeps what follows the last hyphen, so MOV-0007 gives 0007 and a-b-c1 gives C1. An
    // id without a hyphen is upper-cased whole: mov7 gives MOV7. PDF is offered only for AC.
    QTest::newRow("activo") << QStringLiteral("MOV-0007") << QByteArray("AC") << QByteArray("Urgente")
                            << QStringLiteral("0007") << true;
    QTest::newRow("anulado, sin observación")
        << QStringLiteral("mov7") << QByteArray("DE") << QByteArray("") << QStringLiteral("MOV7") << false;
    QTest::newRow("varios guiones") << QStringLiteral("a-b-c1") << QByteArray("AC") << QByteArray("")
                                    << QStringLiteral("C1") << true;
}

void MovimientosTest::detalleCabecera()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, estado);
    QFETCH(QByteArray, observacion);
    QFETCH(QString, insignia);
    QFETCH(bool, pdf);
    Detalle d;
    d.e.backend.responderJson(kDetalle, "[" + linea("Rojo", "S", 2, estado.constData(), observacion.constData()) + "]");
    auto* s = d.abrir(id);
    QCOMPARE(d.texto("idMovimiento"), insignia);
    QCOMPARE(d.texto("costureroMovimiento"), QStringLiteral("Rosa Quispe"));
    QCOMPARE(d.texto("valorModelo"), QStringLiteral("Polo"));
    // The registering user is shown trimmed of the spaces the back end sent.
    QCOMPARE(d.texto("valorRegistra"), QStringLiteral("ana"));
    // The observation label is absent, not empty, when there is no observation.
    QCOMPARE(d.texto("valorObservación"),
             observacion.isEmpty() ? QStringLiteral("<ninguno>") : QString::fromUtf8(observacion));
    // Each value read as shown under its caption.
    QStringList pares{QStringLiteral("Modelo=Polo"), QStringLiteral("Motivo=Envío"), QStringLiteral("Registra=ana")};
    if (!observacion.isEmpty())
        pares << QStringLiteral("Observación=") + QString::fromUtf8(observacion);
    // The caption pairs come in the header's order, the observation only when present and Total
    // always last.
    QCOMPARE(paresRotulados(s->findChild<QWidget*>(QStringLiteral("cabeceraMovimiento"))),
             pares << QStringLiteral("Total=40"));
    QCOMPARE(visible<QAbstractButton>(*s, QStringLiteral("pdfMovimiento")) != nullptr, pdf);
    // Annulled lines show the editor and the edit time formatted by _formatFecha; active ones show
    // no such label.
    QCOMPARE(d.texto("anuladoMovimiento"),
             pdf ? QStringLiteral("<ninguno>")
                 : QStringLiteral("Luis - ") +
                       MovimientoDetalleScreen::_formatFecha(QStringLiteral("2024-03-06 09:30:00.000")));
}

void MovimientosTest::detalleAngostoDentroDelDialogoAncho()
{
    // The wide history (isMobile false) in a window below 800: its pane's detail goes narrow.
    Historial h(700);
    h.e.backend.responderJson(kListado, lista({fila("MOV-0007", "S", "DE")}));
    h.e.backend.responderJson(kDetalle, "[" + linea("Rojo", "S", 2, "DE") + "," + linea("Rojo", "M", 2, "DE") + "]");
    // isMobile is false (the wide history), but at 700 wide its pane gives the detail the narrow
    // layout.
    auto* s = h.abrirCargada(false);
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("tabAnulados")), Qt::LeftButton);
    // On the Anulados tab nothing is selected until the row is tapped.
    QCOMPARE(seleccionMostrada(s), std::nullopt);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, h.centroDe(QStringLiteral("MOV-0007")));
    QTRY_VERIFY(s->detalle() && !detalleCargando(s->detalle()));
    auto* d = s->detalle();
    QVERIFY(d->angosto());
    QVERIFY(!d->findChild<QAbstractButton*>(QStringLiteral("pdfMovimiento")));
    QVERIFY(d->findChild<QLabel*>(QStringLiteral("anuladoMovimiento")));
    auto* lateral = d->findChild<QScrollArea*>(QStringLiteral("desplazamientoLateral"));
    QVERIFY(lateral);
    // The side scroll area's content width is checked as 2 × 80 + 320, that is 480.
    QCOMPARE(lateral->widget()->width(), 2 * 80 + 320);
}

void MovimientosTest::detalleFallido()
{
    Detalle d;
    // A line with none of the expected fields: the screen shows its not-found text and raises no
    // toast.
    d.e.backend.responderJson(kDetalle, R"([{"fecha_registro":"ayer"}])");
    d.abrir();
    QCOMPARE(d.texto("sinDetalle"), QStringLiteral("No se encontró información para este movimiento."));
    QVERIFY(d.v.toasts().isEmpty());
}

void MovimientosTest::segundaPulsacionPdfIgnorada()
{
    Detalle d;
    d.e.backend.responderJson(kDetalle, "[" + linea("Rojo", "S", 2) + "]");
    // The PDF request gets a 500 answer, held back until liberar so the first press stays in
    // progress.
    d.e.backend.responderJson(kPdf, R"({"x":1})", 500);
    d.e.backend.retener(kPdf);
    auto* s = d.abrir();
    auto* pdf = visible<QAbstractButton>(*s, QStringLiteral("pdfMovimiento"));
    QTest::mouseClick(pdf, Qt::LeftButton);
    // While the PDF is generating, the button shows its own spinner.
    QVERIFY(seCarga(pdf));
    // A second start while the first runs, from the mouse and from assistive technology.
    QTest::mouseClick(pdf, Qt::LeftButton);
    QAccessible::queryAccessibleInterface(pdf)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Despite three presses, only one PDF request is sent.
    QTRY_COMPARE(d.e.backend.peticionesA(kPdf).size(), 1);
    QVERIFY(d.v.toasts().contains(QStringLiteral("Información: Generando PDF...")));
    d.e.backend.liberar(kPdf);
    QTRY_VERIFY(!seCarga(pdf));
    QTRY_VERIFY(d.v.toasts().contains(QStringLiteral("Error: Error servidor: 500")));
    QCOMPARE(d.e.backend.peticionesA(kPdf).size(), 1);
    // After the error toast the button is enabled again, so a new attempt remains possible.
    QVERIFY(pdf->isEnabled());
}

void MovimientosTest::formatoFecha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // An empty text gives "--"; an unreadable one is returned untouched, markup included.
    QTest::newRow("vacía") << QStringLiteral("") << QStringLiteral("--");
    // A 14:07 time reads as 02:07 with "p. m."; a no-break space sits inside that marker.
    QTest::newRow("tarde") << QStringLiteral("2024-03-05 14:07:09.000")
                           << QStringLiteral("05 marzo 2024 02:07 p.\u00A0m.");
    QTest::newRow("mañana") << QStringLiteral("2024-12-25 09:05:00.000")
                            << QStringLiteral("25 diciembre 2024 09:05 a.\u00A0m.");
    QTest::newRow("ilegible") << QStringLiteral("ayer <b>x</b>") << QStringLiteral("ayer <b>x</b>");
}

void MovimientosTest::formatoFecha()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    // _formatFecha is static, so it is called with no screen created.
    QCOMPARE(MovimientoDetalleScreen::_formatFecha(texto), esperado);
}

QTEST_MAIN(MovimientosTest)
#include "movimientos_test.moc"
