// Dialogs and sheets hold the keyboard: Tab cycles inside the route on top, nothing below takes
// the focus or a key, an opening route focuses its first input and a closing one gives the focus
// back to the control that opened it; Esc closes the innermost thing only.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "screens/login_screen.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/dialogs/comentario_etapa_dialog.h"
#include "widgets/sheets/nueva_produccion_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using ui::Navigator;

namespace {

// Chooses which Navigator show method abrir calls.
enum class Tipo { Dialogo, HojaInferior, HojaLateral };

// Shared between the test and the coroutine in capturar; hecho turns true once the route's task
// has finished.
struct Cierre {
    bool hecho = false;
};

// Awaits the route's result, discards it and marks the Cierre. QCoro tasks start as soon as they
// are called, so dropping capturar's returned Task still leaves it waiting.
QCoro::Task<void> capturar(QCoro::Task<ui::ResultadoRuta> tarea, std::shared_ptr<Cierre> c)
{
    co_await std::move(tarea);
    c->hecho = true;
}

// Opens contenido as the given kind of route and returns the flag that tells when it closed; op
// defaults to a default-built OpcionesRuta.
std::shared_ptr<Cierre> abrir(Navigator* nav, Tipo tipo, QWidget* contenido, ui::OpcionesRuta op = {})
{
    auto c = std::make_shared<Cierre>();
    switch (tipo) {
    case Tipo::Dialogo: capturar(nav->showDialog(contenido, op), c); break;
    case Tipo::HojaInferior: capturar(nav->showBottomSheet(contenido, op), c); break;
    case Tipo::HojaLateral: capturar(nav->showSideSheet(contenido, op), c); break;
    }
    return c;
}

// May be null when nothing in the application has focus.
QWidget* foco() { return QApplication::focusWidget(); }

// A null widget counts as outside; raiz itself counts as inside.
bool dentro(const QWidget* raiz, const QWidget* w) { return w && (w == raiz || raiz->isAncestorOf(w)); }

// padre must already have a layout; the new widget is parented, named and appended, so the call
// order sets the visual and Tab order.
template <typename T> T* agregar(QWidget* padre, const char* nombre)
{
    auto* w = new T(padre);
    w->setObjectName(QLatin1String(nombre));
    padre->layout()->addWidget(w);
    return w;
}

// A page with the control that opens a route and two more that must stay out of reach.
struct Pagina {
    // Builds the page, pushes it and waits for the window to become active, since keyboard focus
    // only reaches widgets of the active window; failure only logs a warning.
    explicit Pagina(Navigator* nav)
    {
        raiz = new QWidget;
        new QVBoxLayout(raiz);
        abridor = agregar<QPushButton>(raiz, "abridor");
        abajo = agregar<QPushButton>(raiz, "abajo");
        campoAbajo = agregar<QLineEdit>(raiz, "campoAbajo");
        // Counts abajo's clicks, so the test can prove that keys sent below the route reached
        // nothing.
        pulsado = std::make_unique<QSignalSpy>(abajo, &QPushButton::clicked);
        auto t = nav->push(raiz);
        nav->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(nav->window()))
            qWarning("window not active");
    }
    QWidget* raiz;
    QPushButton* abridor;
    QPushButton* abajo;
    QLineEdit* campoAbajo;
    std::unique_ptr<QSignalSpy> pulsado;
};

// A button first, then the two inputs and a last button: the first input, not the first control,
// takes the focus.
QWidget* formulario()
{
    // The order added here, cerrar, primero, segundo, ultimo, is the Tab cycle that
    // rutaRetieneElTeclado expects.
    auto* f = new QWidget;
    f->setObjectName(QStringLiteral("formulario"));
    new QVBoxLayout(f);
    agregar<QPushButton>(f, "cerrar");
    agregar<QLineEdit>(f, "primero");
    agregar<QLineEdit>(f, "segundo");
    agregar<QPushButton>(f, "ultimo");
    return f;
}

// Gives "(nada)" when nothing has focus, so failure messages still name something.
QString nombreFoco() { return foco() ? foco()->objectName() : QStringLiteral("(nada)"); }

// Each canned list has two entries.
const QByteArray kColores = R"([{"id":"C1","descripcion":"Rojo"},{"id":"C2","descripcion":"Rosa"}])";
const QByteArray kTallas = R"([{"id":"T1","descripcion":"S"},{"id":"T2","descripcion":"M"}])";
const QByteArray kModelos = R"([{"id":"M1","codigo":"CAM-001","descripcion":"Camisa Oxford"},)"
                            R"({"id":"M2","codigo":"PAN-002","descripcion":"Pantalón Cargo"}])";

} // namespace

class TecladoTest : public QObject {
    Q_OBJECT
private slots:
    void rutaRetieneElTeclado_data();
    void rutaRetieneElTeclado();
    void dialogoSobreDialogoDevuelveElFoco();
    void registroSobreElLogin();
    void primeraEntradaAlAbrir_data();
    void primeraEntradaAlAbrir();
    void escCierraSoloLaLista_data();
    void escCierraSoloLaLista();
    void escEnElBuscadorDejaElFormulario();
};

void TecladoTest::rutaRetieneElTeclado_data()
{
    // The Tipo is stored as an int and cast back in the test.
    QTest::addColumn<int>("tipo");
    QTest::newRow("dialog") << int(Tipo::Dialogo);
    QTest::newRow("bottom sheet") << int(Tipo::HojaInferior);
    QTest::newRow("side sheet") << int(Tipo::HojaLateral);
}

void TecladoTest::rutaRetieneElTeclado()
{
    QFETCH(int, tipo);
    VentanaPrueba v;
    Pagina pagina(v.nav);
    pagina.abridor->setFocus();
    // QTRY because the focus change may only land after events are processed.
    QTRY_COMPARE(foco(), pagina.abridor);

    QWidget* f = formulario();
    auto cierre = abrir(v.nav, Tipo(tipo), f);
    // The route's first input, "primero", takes the focus, not the "cerrar" button before it.
    QTRY_COMPARE(nombreFoco(), QStringLiteral("primero"));

    // Tab walks the route's controls and wraps from the last to the first; Shift+Tab back.
    const QStringList adelante{QStringLiteral("segundo"), QStringLiteral("ultimo"), QStringLiteral("cerrar"),
                               QStringLiteral("primero"), QStringLiteral("segundo")};
    // Starting from primero, five Tabs visit segundo, ultimo, cerrar, primero and segundo; the
    // step from ultimo to cerrar is the wrap.
    for (const QString& esperado : adelante) {
        QTest::keyClick(foco(), Qt::Key_Tab);
        QCOMPARE(nombreFoco(), esperado);
    }
    // From segundo, three Shift+Tabs visit primero, cerrar and ultimo.
    const QStringList atras{QStringLiteral("primero"), QStringLiteral("cerrar"), QStringLiteral("ultimo")};
    for (const QString& esperado : atras) {
        QTest::keyClick(foco(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(nombreFoco(), esperado);
    }

    // Keys sent below reach nothing; the page's own focus request is sent back into the route.
    QTest::keyClick(pagina.abajo, Qt::Key_Space);
    QTest::keyClick(pagina.abajo, Qt::Key_Return);
    QTest::keyClicks(pagina.campoAbajo, QStringLiteral("x"));
    QCOMPARE(pagina.pulsado->count(), 0);
    QVERIFY(pagina.campoAbajo->text().isEmpty());
    pagina.campoAbajo->setFocus();
    // The refused request leaves the focus on "ultimo", the control that held it after the
    // Shift+Tab walk.
    QCOMPARE(nombreFoco(), QStringLiteral("ultimo"));
    // Tab sent to the window itself enters the route too.
    QTest::keyClick(&v.ventana, Qt::Key_Tab);
    QVERIFY(dentro(f, foco()));
    // None of these keys closed the route.
    QVERIFY(!cierre->hecho);

    // Closed, the route gives the focus back to its opener.
    QTest::keyClick(foco(), Qt::Key_Escape);
    QTRY_VERIFY(cierre->hecho);
    QCOMPARE(foco(), pagina.abridor);
    // With the route gone the page takes keys again.
    QTest::keyClick(pagina.abajo, Qt::Key_Space);
    // One click now counts: the earlier Space and Return sent while the route was open added none.
    QCOMPARE(pagina.pulsado->count(), 1);
}

void TecladoTest::dialogoSobreDialogoDevuelveElFoco()
{
    VentanaPrueba v;
    Pagina pagina(v.nav);
    pagina.abridor->setFocus();
    QWidget* exterior = formulario();
    auto cierreExterior = abrir(v.nav, Tipo::Dialogo, exterior);
    auto* ultimo = exterior->findChild<QPushButton*>(QStringLiteral("ultimo"));
    // The outer dialog's focus is moved off its first input, so the return below is checked
    // against "ultimo".
    ultimo->setFocus();
    QTRY_COMPARE(foco(), ultimo);

    QWidget* interior = formulario();
    auto cierreInterior = abrir(v.nav, Tipo::Dialogo, interior);
    QTRY_VERIFY(dentro(interior, foco()));
    // The outer dialog is below now: out of reach like the page.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(foco(), Qt::Key_Tab);
        QVERIFY2(dentro(interior, foco()), qPrintable(nombreFoco()));
    }
    QTest::keyClick(foco(), Qt::Key_Escape);
    QTRY_VERIFY(cierreInterior->hecho);
    QVERIFY(!cierreExterior->hecho);
    // Closing the inner dialog gives the focus back to the outer dialog's "ultimo", not to the
    // page.
    QCOMPARE(foco(), ultimo);
    QTest::keyClick(foco(), Qt::Key_Escape);
    QTRY_VERIFY(cierreExterior->hecho);
    QCOMPARE(foco(), pagina.abridor);
}

void TecladoTest::registroSobreElLogin()
{
    // The environment is created without a session, for the login screen.
    Entorno e;
    VentanaPrueba v;
    auto* login = new LoginScreen;
    auto t = v.nav->push(login);
    QTRY_VERIFY(!seCarga(login));
    auto* registrar = login->findChild<QAbstractButton*>(QStringLiteral("botonRegistro"));
    QVERIFY(registrar);
    registrar->setFocus();
    QTRY_COMPARE(foco(), registrar);
    // Space on the focused sign-up button opens a second route over the login.
    QTest::keyClick(registrar, Qt::Key_Space);
    QTRY_COMPARE(v.nav->cantidadRutas(), 2);
    QWidget* dialogo = v.nav->rutaSuperior();
    QTRY_VERIFY(qobject_cast<QLineEdit*>(foco()) && dentro(dialogo, foco()));

    // However long one tabs, the login form behind stays out of reach.
    for (int i = 0; i < 40; ++i) {
        // Every third press, at i = 2, 5, 8 and so on, is Shift+Tab, so both directions are
        // walked.
        QTest::keyClick(foco(), i % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab,
                        i % 3 == 2 ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(dentro(dialogo, foco()), qPrintable(nombreFoco()));
    }
    // Space sent straight to the login's button while the dialog is open must not open another
    // route.
    QTest::keyClick(registrar, Qt::Key_Space);
    QVERIFY(esperarAnimaciones(v.nav));
    QCOMPARE(v.nav->cantidadRutas(), 2);

    QTest::keyClick(foco(), Qt::Key_Escape);
    QTRY_COMPARE(v.nav->cantidadRutas(), 1);
    // Closing the dialog returns the focus to the sign-up button that opened it.
    QTRY_COMPARE(foco(), registrar);
}

void TecladoTest::primeraEntradaAlAbrir_data()
{
    // Names which dialog the row opens: comentario, fecha or buscador.
    QTest::addColumn<QString>("que");
    QTest::newRow("comment dialog") << QStringLiteral("comentario");
    QTest::newRow("date dialog") << QStringLiteral("fecha");
    QTest::newRow("model finder") << QStringLiteral("buscador");
}

void TecladoTest::primeraEntradaAlAbrir()
{
    QFETCH(QString, que);
    VentanaPrueba v;
    Pagina pagina(v.nav);
    pagina.abridor->setFocus();
    QWidget* contenido = nullptr;
    QWidget* entrada = nullptr;
    if (que == QLatin1String("comentario")) {
        contenido = new ComentarioEtapaDialog(QStringLiteral("Revisar hilos"));
        entrada = contenido->findChild<QPlainTextEdit*>(QStringLiteral("campoComentario"));
    } else if (que == QLatin1String("fecha")) {
        auto* d = new ui::FechaDialogo(QStringLiteral("Seleccionar fecha"), QDate(2025, 3, 7), QDate(2026, 1, 1),
                                       QDate(2025, 3, 10));
        contenido = d;
        // For the date dialog, the focus is expected on the calendar's inner QTableView rather
        // than on the calendar widget itself.
        entrada = d->findChild<QCalendarWidget*>()->findChild<QTableView*>();
    } else {
        // The finder is given an empty list of models.
        auto* b = new BuscadorModeloDialog({});
        contenido = b;
        entrada = b->findChild<QLineEdit*>(QStringLiteral("busquedaModelo"));
    }
    QVERIFY(entrada);
    auto cierre = abrir(v.nav, Tipo::Dialogo, contenido);
    QTRY_COMPARE(foco(), entrada);
    QTest::keyClick(foco(), Qt::Key_Escape);
    QTRY_VERIFY(cierre->hecho);
    QCOMPARE(foco(), pagina.abridor);
}

void TecladoTest::escCierraSoloLaLista_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    // angosto selects a 600-wide window, a bottom sheet instead of a dialog, and the sheet's own
    // constructor flag.
    QTest::addColumn<bool>("angosto");
    QTest::newRow("colour, dialog") << QStringLiteral("campoColor") << QStringLiteral("R") << false;
    QTest::newRow("size, dialog") << QStringLiteral("campoTalla") << QStringLiteral("M") << false;
    QTest::newRow("colour, bottom sheet") << QStringLiteral("campoColor") << QStringLiteral("Ro") << true;
}

void TecladoTest::escCierraSoloLaLista()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, angosto);
    Entorno e;
    e.iniciarSesion();
    e.backend.responderJson(QStringLiteral("colores/"), kColores);
    e.backend.responderJson(QStringLiteral("tallas/"), kTallas);
    e.backend.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
    VentanaPrueba v(angosto ? 600 : 1280);
    Pagina pagina(v.nav);
    auto* hoja = new NuevoPedidoSheet(QStringLiteral("P-1"), angosto, 0);
    ui::OpcionesRuta op;
    op.anchoDialogo = 1000;
    auto cierre = abrir(v.nav, angosto ? Tipo::HojaInferior : Tipo::Dialogo, hoja, op);
    QTRY_VERIFY(!seCarga(hoja));
    auto* eleccion = hoja->findChild<ui::CampoSeleccion*>(campo);
    QVERIFY(eleccion);
    QTRY_VERIFY(eleccion->isVisible());
    eleccion->edicion()->setFocus();
    QTest::keyClicks(eleccion->edicion(), texto);
    // Typing into the choice field opens its options panel.
    QTRY_VERIFY(panelOpciones(eleccion) != nullptr);

    // The first Esc closes only the options panel: the route stays, and the typed text and the
    // focus stay in the field.
    QTest::keyClick(eleccion->edicion(), Qt::Key_Escape);
    QVERIFY(!panelOpciones(eleccion));
    QVERIFY(esperarAnimaciones(v.nav));
    QVERIFY(!cierre->hecho);
    QCOMPARE(v.nav->cantidadRutas(), 2);
    QCOMPARE(eleccion->texto(), texto);
    QVERIFY(eleccion->edicion()->hasFocus());
    // With no list open, Esc closes the sheet.
    QTest::keyClick(eleccion->edicion(), Qt::Key_Escape);
    QTRY_VERIFY(cierre->hecho);
}

void TecladoTest::escEnElBuscadorDejaElFormulario()
{
    Entorno e;
    e.iniciarSesion();
    e.backend.responderJson(QStringLiteral("modelos/"), kModelos);
    VentanaPrueba v;
    Pagina pagina(v.nav);
    auto* hoja = new NuevaProduccionSheet;
    ui::OpcionesRuta op;
    op.anchoDialogo = 500;
    auto cierre = abrir(v.nav, Tipo::Dialogo, hoja, op);
    QVERIFY(esperarClienteLibre());
    auto* modelo = hoja->findChild<QLineEdit*>(QStringLiteral("campoModelo"));
    // Clicking the model field opens the model finder over the sheet.
    QTest::mouseClick(modelo, Qt::LeftButton);
    BuscadorModeloDialog* b = nullptr;
    QTRY_VERIFY((b = v.nav->findChild<BuscadorModeloDialog*>()));
    auto* busqueda = b->findChild<QLineEdit*>(QStringLiteral("busquedaModelo"));
    auto* lista = b->findChild<QListView*>(QStringLiteral("listaModelos"));
    QTRY_COMPARE(foco(), busqueda);
    // The list's current row, reached by Tab, then Esc: only the finder goes.
    QTest::keyClick(foco(), Qt::Key_Tab);
    QCOMPARE(foco(), lista);
    // Down moves the list's current row before Esc; the model field must still come back empty, so
    // nothing was chosen.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Escape);
    QTRY_VERIFY(!v.nav->findChild<BuscadorModeloDialog*>());
    QVERIFY(esperarAnimaciones(v.nav));
    QVERIFY(!cierre->hecho);
    // The sheet is the top route again, and the focus is back on the field that opened the finder.
    QCOMPARE(v.nav->rutaSuperior(), hoja);
    QCOMPARE(foco(), modelo);
    QVERIFY(modelo->text().isEmpty());
}

// Generates main, which creates the application object and runs every slot of TecladoTest.
QTEST_MAIN(TecladoTest)
#include "teclado_test.moc"
