// The four maintenance screens on the one master-detail template: order, search, tabs, the reload
// after the create form by result and layout, late answers, the wide detail's triggers and the
// narrow detail sheet.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "net/json.h"
#include "screens/configuracion/gestion_clientes_screen.h"
#include "screens/configuracion/gestion_costureros_screen.h"
#include "screens/configuracion/gestion_modelos_screen.h"
#include "screens/configuracion/gestion_usuarios_screen.h"
#include "ui/listas/maestro_detalle.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QtTest>
#include <functional>

namespace {

// A list of texts from literals.
QStringList L(std::initializer_list<const char*> l)
{
    QStringList out;
    // Each literal is decoded as UTF-8, so expected texts with accents, such as "Código" in the
    // detail test, compare equal to what the list shows.
    for (const char* t : l)
        out << QString::fromUtf8(t);
    return out;
}

// One row of any of the four lists: the name, and the code / document number / user name.
struct Registro {
    // The record's key: it goes into the reply's "id" and is what maestro()->seleccion() returns
    // for the selected row.
    const char* id;
    const char* nombre;
    // Holds the code for models, the document number for clients and the user name for users; the
    // costurero reply leaves it out.
    const char* extra = "";
    // Only the users' reply writes this; pestanas passes "IN" for one user row, which is then the
    // only row the users' "Inactivos" tab keeps.
    const char* estado = "AC";
};

// One screen under test: the route its list loads from, its detail route (empty for users), a
// factory for the screen, the list reply built in that screen's field names, and the objectName of
// the form its "+" opens.
struct Pantalla {
    QString lista, detalle;
    std::function<QWidget*()> crear;
    std::function<QByteArray(const QList<Registro>&)> json;
    QString abrirForm; // objectName of the form the "+" opens
};

// Builds a JSON array with one object per row; "id" is set here and the screen-specific filler
// adds the rest, so an empty list gives an empty array.
QByteArray aJson(const QList<Registro>& filas, const std::function<void(Json&, const Registro&)>& llenar)
{
    Json l = Json::array();
    for (const Registro& r : filas) {
        Json j = Json::object();
        j["id"] = r.id;
        llenar(j, r);
        l.push_back(j);
    }
    return net::serializar(l);
}

// Any name other than the three checked here falls through to the users screen, whose detail route
// is empty.
Pantalla pantalla(const QString& nombre)
{
    if (nombre == QLatin1String("Modelos"))
        return {QStringLiteral("modelos/"), QStringLiteral("modelos/detalle/"), [] { return new GestionModelosScreen; },
                [](const QList<Registro>& f) {
                    return aJson(f, [](Json& j, const Registro& r) {
                        // The code written here is what the row's accessible text shows, e.g.
                        // "Blusa, Código: B-1", and the model search also matches it.
                        j["codigo"] = r.extra;
                        j["descripcion"] = r.nombre;
                    });
                },
                QStringLiteral("nuevoModeloSheet")};
    if (nombre == QLatin1String("Clientes"))
        return {QStringLiteral("clientes/"), QStringLiteral("clientes/detalle/"),
                [] { return new GestionClientesScreen; },
                [](const QList<Registro>& f) {
                    return aJson(f, [](Json& j, const Registro& r) {
                        // With the busqueda rows, "12" finds only "Alfa" (id 120): "Polo" also has
                        // "12" inside its num_doc "912" but is not expected, so the client search
                        // does not look at the document number.
                        j["descripcion"] = r.nombre;
                        j["num_doc"] = r.extra;
                    });
                },
                QStringLiteral("nuevoClienteSheet")};
    if (nombre == QLatin1String("Costureros"))
        return {QStringLiteral("costureros/"), QStringLiteral("costureros/detalle/"),
                [] { return new GestionCosturerosScreen; },
                [](const QList<Registro>& f) {
                    // Costureros carry only the name, so Registro::extra is not used for them.
                    return aJson(f, [](Json& j, const Registro& r) { j["descripcion"] = r.nombre; });
                },
                QStringLiteral("nuevoCostureroSheet")};
    // Users get a fixed role and empty surnames; the user name comes from extra, so "pol" matches
    // "Alfa" through "POL-01" and "Polo" through its name.
    return {QStringLiteral("usuarios/listado/"), QString(), [] { return new GestionUsuariosScreen; },
            [](const QList<Registro>& f) {
                return aJson(f, [](Json& j, const Registro& r) {
                    j["rol"] = "Administrador";
                    j["usuario"] = r.extra;
                    j["nombres"] = r.nombre;
                    j["apellidos"] = "";
                    j["estado"] = r.estado;
                });
            },
            QStringLiteral("nuevoUsuarioSheet")};
}

// One detail body serves every screen; the name goes into "descripcion" and is what textoPanel
// later reads from the visible "tituloDetalle" label.
QByteArray detalleJson(const QString& nombre)
{
    Json j = Json::object();
    j["descripcion"] = net::aStd(nombre);
    j["tipo_documento"] = "DNI";
    j["num_doc"] = "1";
    j["codigo"] = "C";
    return net::serializar(j);
}

// Deliberately out of order and mixed in case; by code units the titles read Blusa, Zapato,
// abrigo, and the search "b" keeps only Blusa and abrigo.
const QList<Registro> kTres = {{"7", "Zapato", "Z-1"}, {"8", "abrigo", "A-1"}, {"9", "Blusa", "B-1"}};

} // namespace

// Each test gets a fresh Entorno from init; abrir, or the test itself, builds the window and
// screen, and cleanup drops both.
class GestionMaestrosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // The test window, whose navigator (v->nav) holds the screen.
    std::unique_ptr<VentanaPrueba> v;
    // A QPointer, so it turns null once the navigator destroys the screen; volverSoloComoPagina
    // waits for exactly that.
    QPointer<QWidget> screen;
    // Set by abrir, or directly by tests that build the screen by hand; the route helpers below
    // read it.
    Pantalla p;

    // The list reply is registered before the screen is created, so the screen's first request
    // finds it; the call returns only once loading is over. The default width of 1280 gives the
    // wide layout, and 600 the narrow one.
    void abrir(const QString& nombre, const QList<Registro>& filas, int ancho = 1280)
    {
        p = pantalla(nombre);
        v = std::make_unique<VentanaPrueba>(ancho, 800);
        e->backend.responderJson(p.lista, p.json(filas));
        screen = p.crear();
        v->nav->pushAndRemoveAll(screen);
        QTRY_VERIFY(!maestro()->lista()->cargando());
    }
    // The first MaestroDetalle under the screen; screen must still be alive.
    ui::MaestroDetalle* maestro() const { return screen->findChild<ui::MaestroDetalle*>(); }
    QListView* vista() const { return maestro()->lista()->vista(); }
    // The rows' titles as a screen reader reads them: the title leads each row's accessible name.
    QStringList titulos() const
    {
        QStringList out;
        for (const QString& t : textosFilas(vista()))
            out << t.section(QStringLiteral(", "), 0, 0).trimmed();
        return out;
    }
    QLineEdit* campoBusqueda() const { return maestro()->lista()->campoBusqueda(); }
    template <typename T> T* visible(const QString& nombre) const { return ::visible<T>(v->ventana, nombre); }
    void tocar(int i)
    {
        // Waits until the view is shown and has more than i rows, so a tap right after a load or a
        // layout change does not hit an empty view.
        QTRY_VERIFY(vista()->isVisibleTo(&v->ventana) && i < textosFilas(vista()).size());
        QVERIFY(pulsarFila(vista(), i));
    }
    // Counts every request the fake backend has recorded for the route; the tests compare these
    // counts before and after an action.
    qsizetype pedidos(const QString& ruta) const { return e->backend.peticionesA(ruta).size(); }
    QString textoPanel() const
    {
        // The wide pane and the narrow sheet may each hold a "tituloDetalle" label, so only a
        // visible one counts; with none visible the result is empty.
        for (auto* l : v->ventana.findChildren<QLabel*>(QStringLiteral("tituloDetalle")))
            if (l->isVisibleTo(&v->ventana))
                return l->text();
        return {};
    }

private slots:
    // A one-minute toast duration keeps toasts on screen for the whole test, so cargaFallida's
    // empty toast check is not passed just because a toast has already expired.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init() { e = std::make_unique<Entorno>(); }
    void cleanup()
    {
        // The window, and with it the screen, goes before the environment whose backend the screen
        // used.
        v.reset();
        e.reset();
    }

    void orden_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const char* n : {"Modelos", "Clientes", "Costureros", "Usuarios"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    // Code units: capitals, then small letters, then an accented capital.
    void orden()
    {
        QFETCH(QString, nombre);
        QList<Registro> filas = kTres;
        // "Ábaco" starts with U+00C1, which is above every ASCII letter, so it sorts after
        // "abrigo".
        filas.append({"10", "Ábaco", "X-1"});
        abrir(nombre, filas);
        QCOMPARE(titulos(), (QStringList{QStringLiteral("Blusa"), QStringLiteral("Zapato"), QStringLiteral("abrigo"),
                                         QStringLiteral("Ábaco")}));
    }

    void busqueda_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        // Each row gives the screen, the search text and the titles expected after typing it, in
        // sorted order.
        QTest::newRow("modelo por nombre o código") << "Modelos"
                                                    << "pol" << L({"Alfa", "Polo"});
        // The trailing blank is kept, so "polo " matches nothing.
        QTest::newRow("modelo: blancos cuentan") << "Modelos"
                                                 << "polo " << QStringList();
        QTest::newRow("cliente por id, no por documento") << "Clientes"
                                                          << "12" << L({"Alfa"});
        // "PE" finds "pedro", so matching ignores case.
        QTest::newRow("cliente: mayúsculas hallan minúsculas") << "Clientes"
                                                               << "PE" << L({"pedro"});
        QTest::newRow("costurero por id") << "Costureros"
                                          << "12" << L({"Alfa"});
        QTest::newRow("usuario por nombre o usuario") << "Usuarios"
                                                      << "pol" << L({"Alfa", "Polo"});
        // "pólo" finds nothing, so accented letters are not folded into plain ones.
        QTest::newRow("usuario: acentos cuentan") << "Usuarios"
                                                  << "pólo" << QStringList();
    }
    void busqueda()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        // The ids, names and extras overlap on "pol" and "12", so each row shows which fields a
        // screen searches.
        abrir(nombre, {{"120", "Alfa", "POL-01"}, {"3", "Polo", "912"}, {"4", "pedro", "5"}});
        campoBusqueda()->setText(texto);
        QCOMPARE(titulos(), esperados);
    }

    void pestanas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("vacio");
        QTest::newRow("Modelos") << "Modelos"
                                 << "Selecciona un modelo para ver su detalle";
        QTest::newRow("Clientes") << "Clientes"
                                  << "Selecciona un cliente para ver su detalle";
        QTest::newRow("Costureros") << "Costureros"
                                    << "Selecciona un costurero para ver su detalle";
        QTest::newRow("Usuarios") << "Usuarios"
                                  << "Selecciona un usuario para ver su detalle";
    }
    // "Inactivos": the selection goes, "+" goes; the back-end lists ask again with "DE" and empty
    // the search, the users filter the loaded list and keep it.
    void pestanas()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, vacio);
        // Only the users' third row is inactive; the other screens get all rows as "AC" and take
        // the inactive list from a new request.
        const bool usuarios = nombre == QLatin1String("Usuarios");
        abrir(nombre, {{"1", "Alfa", "a1"}, {"2", "Beta", "b2"}, {"3", "Gama", "g3", usuarios ? "IN" : "AC"}});
        e->backend.responderJson(p.detalle, detalleJson(QStringLiteral("Alfa")));
        tocar(0);
        QVERIFY(visible<QAbstractButton>(QStringLiteral("agregar") + nombre));
        campoBusqueda()->setText(QStringLiteral("a"));
        // Taken after the first load and the search change, so only the tab switch's request is
        // counted.
        const qsizetype antes = pedidos(p.lista);
        visible<QAbstractButton>(QStringLiteral("tabInactivos"))->click();
        QVERIFY(!visible<QAbstractButton>(QStringLiteral("agregar") + nombre));
        QCOMPARE(maestro()->seleccion(), QString());
        // With nothing selected, the pane shows the screen's own empty text.
        QTRY_COMPARE(visible<QLabel>(QStringLiteral("textoVacio"))->text(), vacio);
        if (usuarios) {
            QCOMPARE(pedidos(p.lista), antes);
            QCOMPARE(campoBusqueda()->text(), QStringLiteral("a"));
            // "Gama" is the only inactive row, and it still matches the kept search "a".
            QCOMPARE(titulos(), QStringList{QStringLiteral("Gama")});
        } else {
            QTRY_COMPARE(pedidos(p.lista), antes + 1);
            // The reload asks for the inactive records by posting the state "DE".
            QCOMPARE(e->backend.peticionesA(p.lista).last().cuerpo, QByteArray(R"({"estado":"DE"})"));
            QCOMPARE(campoBusqueda()->text(), QString());
        }
        visible<QAbstractButton>(QStringLiteral("tabActivos"))->click();
        // Back on "Activos", the "+" button returns.
        QVERIFY(visible<QAbstractButton>(QStringLiteral("agregar") + nombre));
    }

    void recarga_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("registrado");
        // The number of list requests expected once the create form closes, which depends on the
        // screen, the layout and whether the form returned true.
        QTest::addColumn<int>("recargas");
        QTest::newRow("modelos, diálogo, registrado") << "Modelos" << 1280 << true << 1;
        QTest::newRow("modelos, diálogo, cerrado") << "Modelos" << 1280 << false << 0;
        // On the narrow sheet the models list reloads even after a plain close, unlike in the wide
        // dialog.
        QTest::newRow("modelos, hoja, cerrado") << "Modelos" << 600 << false << 1;
        QTest::newRow("clientes, diálogo, cerrado") << "Clientes" << 1280 << false << 1;
        QTest::newRow("clientes, hoja, cerrado") << "Clientes" << 600 << false << 1;
        QTest::newRow("costureros, diálogo, cerrado") << "Costureros" << 1280 << false << 1;
        QTest::newRow("usuarios, diálogo, registrado") << "Usuarios" << 1280 << true << 1;
        // In the narrow layout users do not reload after a plain close.
        QTest::newRow("usuarios, hoja, cerrado") << "Usuarios" << 600 << false << 0;
    }
    // The search and the selection outlive the reload.
    void recarga()
    {
        QFETCH(QString, nombre);
        QFETCH(int, ancho);
        QFETCH(bool, registrado);
        QFETCH(int, recargas);
        abrir(nombre, kTres, ancho);
        campoBusqueda()->setText(QStringLiteral("b"));
        const qsizetype antes = pedidos(p.lista);
        // Every screen names its "+" button "agregar" followed by the screen name.
        visible<QAbstractButton>(QStringLiteral("agregar") + nombre)->click();
        QTRY_VERIFY(visible<QWidget>(p.abrirForm));
        QWidget* form = visible<QWidget>(p.abrirForm);
        // Popping with true stands for a form that saved; the plain pop closes it with no result.
        if (registrado)
            ui::Navigator::pop(form, QVariant(true));
        else
            ui::Navigator::pop(form);
        QTRY_VERIFY(!visible<QWidget>(p.abrirForm));
        // Both waits let any reload the close triggers be sent before the request count is
        // compared.
        QVERIFY(esperarAnimaciones(v->nav));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(pedidos(p.lista), antes + recargas);
        QTRY_VERIFY(!maestro()->lista()->cargando());
        QCOMPARE(campoBusqueda()->text(), QStringLiteral("b"));
        QCOMPARE(titulos(), (QStringList{QStringLiteral("Blusa"), QStringLiteral("abrigo")}));
    }

    void tardias_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const char* n : {"Modelos", "Clientes", "Costureros"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    // An older list answer or detail answer that arrives after a newer one changes nothing.
    void tardias()
    {
        QFETCH(QString, nombre);
        // The screen is built by hand so the first list request can be held before the screen
        // sends it.
        p = pantalla(nombre);
        v = std::make_unique<VentanaPrueba>(1280, 800);
        // Two replies are queued in order: the first request gets "Vieja" and the next one gets
        // "Nueva" and "Otra".
        e->backend.encolar(p.lista, {200, "application/json", p.json({{"1", "Vieja"}})});
        e->backend.encolar(p.lista, {200, "application/json", p.json({{"2", "Nueva"}, {"3", "Otra"}})});
        e->backend.retener(p.lista);
        screen = p.crear();
        v->nav->pushAndRemoveAll(screen);
        // The first request has been sent and is held back.
        QTRY_COMPARE(pedidos(p.lista), 1);
        e->backend.dejarDeRetener(p.lista);
        // The inactive tab sends a second list request; after dejarDeRetener it is answered with
        // the second queued reply.
        visible<QAbstractButton>(QStringLiteral("tabInactivos"))->click();
        QTRY_COMPARE(titulos(), (QStringList{QStringLiteral("Nueva"), QStringLiteral("Otra")}));
        // The held "Vieja" reply now arrives last, and the titles must not change.
        e->backend.liberar(p.lista);
        QVERIFY(e->backend.esperarEntregas(p.lista));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(titulos(), (QStringList{QStringLiteral("Nueva"), QStringLiteral("Otra")}));

        e->backend.encolar(p.detalle, {200, "application/json", detalleJson(QStringLiteral("Primero"))});
        e->backend.encolar(p.detalle, {200, "application/json", detalleJson(QStringLiteral("Segundo"))});
        e->backend.retener(p.detalle);
        // Row 0 is "Nueva" (id "2"); its detail request is held, so the loading indicator shows.
        tocar(0);
        QTRY_COMPARE(pedidos(p.detalle), 1);
        QVERIFY(visible<QWidget>(QStringLiteral("cargandoDetalle")));
        e->backend.dejarDeRetener(p.detalle);
        // Row 1 is "Otra" (id "3"); its request gets "Segundo" at once, before "Primero" is
        // released.
        tocar(1);
        QTRY_COMPARE(textoPanel(), QStringLiteral("Segundo"));
        e->backend.liberar(p.detalle);
        QVERIFY(e->backend.esperarEntregas(p.detalle));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(textoPanel(), QStringLiteral("Segundo"));
        // The late "Primero" reply changed neither the pane nor the selection.
        QCOMPARE(maestro()->seleccion(), QStringLiteral("3"));
    }

    // The wide detail is asked anew on a tap of the selected row, a search change and a resize;
    // a selection the search hides stays in the pane; a failed detail shows its text.
    void disparadoresDelDetalle()
    {
        abrir(QStringLiteral("Modelos"), kTres);
        e->backend.responderJson(p.detalle, detalleJson(QStringLiteral("Blusa")));
        // The row found by what a screen reader reads, clicked where it is drawn.
        QCOMPARE(textosFilas(vista()), L({"Blusa, Código: B-1", "Zapato, Código: Z-1", "abrigo, Código: A-1"}));
        // Clicking "Blusa", whose id is "9", makes it the selection.
        QVERIFY(pulsarFila(vista(), QStringLiteral("Blusa")));
        QTRY_COMPARE(textoPanel(), QStringLiteral("Blusa"));
        QCOMPARE(pedidos(p.detalle), 1);
        // Tapping the row that is already selected sends a second detail request.
        tocar(0);
        QTRY_COMPARE(pedidos(p.detalle), 2);
        // "zap" hides Blusa; the detail is still requested again, and the pane and the selection
        // keep Blusa.
        campoBusqueda()->setText(QStringLiteral("zap"));
        QTRY_COMPARE(pedidos(p.detalle), 3);
        QTRY_COMPARE(textoPanel(), QStringLiteral("Blusa"));
        QCOMPARE(maestro()->seleccion(), QStringLiteral("9"));
        v->ventana.resize(1300, 800);
        // A resize may send more than one request, so only a lower bound is checked.
        QTRY_VERIFY(pedidos(p.detalle) >= 4);
        // From here on the detail answers 500, so the request sent when the search is cleared
        // fails and the pane shows the error text.
        e->backend.responder(p.detalle, {500, "application/json", "{}"});
        campoBusqueda()->setText(QString());
        QTRY_VERIFY(visible<QLabel>(QStringLiteral("errorDetalle")));
        QCOMPARE(visible<QLabel>(QStringLiteral("errorDetalle"))->text(),
                 QStringLiteral("No se pudo cargar la información"));
        // Narrow: the selection is not shown, and comes back with its detail when wide again.
        const qsizetype antes = pedidos(p.detalle);
        // A good reply again, so that returning to the wide layout can show Blusa.
        e->backend.responderJson(p.detalle, detalleJson(QStringLiteral("Blusa")));
        v->ventana.resize(700, 800);
        QTRY_VERIFY(!maestro()->esAncho());
        QCOMPARE(maestro()->lista()->seleccion(), QString());
        // In the narrow layout there is no "vacioModelos" text while the list has rows.
        QVERIFY(visible<QLabel>(QStringLiteral("vacioModelos")) == nullptr);
        v->ventana.resize(1280, 800);
        QTRY_VERIFY(maestro()->esAncho());
        QTRY_COMPARE(textoPanel(), QStringLiteral("Blusa"));
        // Coming back to the wide layout requests the detail again instead of reusing the earlier
        // answer.
        QVERIFY(pedidos(p.detalle) > antes);
    }

    void hojaEstrecha_data()
    {
        QTest::addColumn<QString>("nombre");
        // The sheet's height as a fraction of the window's height, and the number of detail
        // requests one tap should make.
        QTest::addColumn<double>("fraccion");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("Modelos") << "Modelos" << 0.7 << 1;
        QTest::newRow("Clientes") << "Clientes" << 0.7 << 1;
        // Users show their sheet without a detail request, and the sheet is taller.
        QTest::newRow("Usuarios") << "Usuarios" << 0.75 << 0;
    }
    // Narrow: chevron rows, a tap asks once (users: never) and shows the detail in a sheet; no
    // row is highlighted; an empty tab shows its text.
    void hojaEstrecha()
    {
        QFETCH(QString, nombre);
        QFETCH(double, fraccion);
        QFETCH(int, pedidos);
        abrir(nombre, kTres, 600);
        e->backend.responderJson(p.detalle, detalleJson(QStringLiteral("Blusa")));
        tocar(0);
        QTRY_VERIFY(visible<QWidget>(QStringLiteral("hojaDetalle")));
        QVERIFY(esperarAnimaciones(v->nav));
        QVERIFY(sobreSuperficie(visible<QWidget>(QStringLiteral("hojaDetalle"))));
        QCOMPARE(visible<QWidget>(QStringLiteral("hojaDetalle"))->height(),
                 static_cast<int>(v->ventana.height() * fraccion));
        QCOMPARE(textoPanel().trimmed(), QStringLiteral("Blusa"));
        QCOMPARE(this->pedidos(p.detalle), pedidos);
        // In the narrow layout a tap does not leave a selection behind.
        QCOMPARE(maestro()->seleccion(), QString());
        ui::Navigator::pop(visible<QWidget>(QStringLiteral("hojaDetalle")));
        QTRY_VERIFY(!visible<QWidget>(QStringLiteral("hojaDetalle")));
        // "nada" matches no row, so the narrow list shows the screen's "vacio" text.
        campoBusqueda()->setText(QStringLiteral("nada"));
        QTRY_VERIFY(visible<QLabel>(QStringLiteral("vacio") + nombre));
    }

    // Narrow, the back arrow shows only when the screen is a page pushed over another route.
    void volverSoloComoPagina()
    {
        abrir(QStringLiteral("Clientes"), kTres, 600);
        // As the only route, the screen shows no back arrow.
        QVERIFY(!visible<QAbstractButton>(QStringLiteral("volverClientes")));
        // A placeholder becomes the only route, and a new clients screen is then pushed on top of
        // it.
        v->nav->pushAndRemoveAll(new QWidget);
        screen = p.crear();
        v->nav->push(screen);
        QTRY_VERIFY(visible<QAbstractButton>(QStringLiteral("volverClientes")));
        visible<QAbstractButton>(QStringLiteral("volverClientes"))->click();
        // The arrow pops the screen and destroys it, which nulls the QPointer.
        QTRY_VERIFY(!screen);
    }

    // A failed load looks like an empty tab: blank wide sidebar (users: their text), no toast.
    void cargaFallida_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("textoAncho");
        QTest::newRow("Clientes") << "Clientes" << false;
        QTest::newRow("Usuarios") << "Usuarios" << true;
    }
    void cargaFallida()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, textoAncho);
        p = pantalla(nombre);
        v = std::make_unique<VentanaPrueba>(1280, 800);
        // The list request fails with 500 from the start.
        e->backend.responder(p.lista, {500, "application/json", "{}"});
        screen = p.crear();
        v->nav->pushAndRemoveAll(screen);
        QTRY_VERIFY(!maestro()->lista()->cargando());
        // In the wide layout only users show their empty text after the failure; clients leave the
        // sidebar blank.
        QCOMPARE(visible<QLabel>(QStringLiteral("vacio") + nombre) != nullptr, textoAncho);
        QVERIFY(visible<QAbstractButton>(QStringLiteral("agregar") + nombre));
        // The failed load raises no toast.
        QVERIFY(v->toasts().isEmpty());
    }
};

QTEST_MAIN(GestionMaestrosTest)
#include "gestion_maestros_test.moc"
