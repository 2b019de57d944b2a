// The four catalogue screens over one table of cases, and the stage screen's re-ordering with real
// mouse drags.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "screens/configuracion/gestion_colores_screen.h"
#include "screens/configuracion/gestion_etapas_screen.h"
#include "screens/configuracion/gestion_tallas_screen.h"
#include "screens/configuracion/gestion_tipo_prendas_screen.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/formulario_catalogo.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/listas/pantalla_maestra.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/snack_bar.h"
#include "ui/textos/texto_recortado.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Expectations for one catalogue screen. Its index in kCasos is the tipo that crear turns into a
// screen. Its fields are the list's accessible name, the list and registration routes, the two tab
// labels, the empty-state text and the dialog width on the wide layout.
struct Caso {
    QString titulo;
    QString ruta;
    QString registro;
    QString tab0;
    QString tab1;
    QString vacio;
    int anchoDialogo;
};

// The order must match crear's switch and the "nombres" arrays in casos and
// cargaFallidaMuestraElVacio_data, because all of them index by the same tipo.
const QList<Caso> kCasos = {
    {QStringLiteral("Tipos de prendas"), QStringLiteral("tipoprendas/"), QStringLiteral("tipoprendas/registrar/"),
     QStringLiteral("Activas"), QStringLiteral("Inactivas"), QStringLiteral("No hay tipos registrados"), 450},
    {QStringLiteral("Gestión de tallas"), QStringLiteral("tallas/"), QStringLiteral("tallas/registrar/"),
     QStringLiteral("Activas"), QStringLiteral("Inactivas"), QStringLiteral("No hay tallas definidas"), 400},
    {QStringLiteral("Catálogo de colores"), QStringLiteral("colores/"), QStringLiteral("colores/registrar/"),
     QStringLiteral("Activos"), QStringLiteral("Inactivos"), QStringLiteral("No hay colores registrados"), 400},
    {QStringLiteral("Etapas de producción"), QStringLiteral("etapas/"), QStringLiteral("etapas/registrar/"),
     QStringLiteral("Activas"), QStringLiteral("Inactivas"), QStringLiteral("No hay etapas en esta categoría"), 450},
};

// Any tipo other than 0, 1 or 2 falls to the default, so 3 (and anything out of range) builds the
// stage screen.
ui::PantallaMaestra* crear(int tipo)
{
    switch (tipo) {
    case 0: return new GestionTipoPrendasScreen;
    case 1: return new GestionTallasScreen;
    case 2: return new GestionColoresScreen;
    default: return new GestionEtapasScreen;
    }
}

// Two rows, the second with markup in its text, so the tests can check it is shown literally as
// "<b>Dos</b>". The "orden" values give the stage screen its "1. " and "2. " prefixes.
const QByteArray kDos =
    R"([{"id": "1", "descripcion": "Uno", "orden": 1}, {"id": "2", "descripcion": "<b>Dos</b>", "orden": 2}])";
// A single row whose text differs from kDos, so the tests can tell which answer the list is
// showing.
const QByteArray kOtra = R"([{"id": "3", "descripcion": "Otra", "orden": 1}])";
// Four stages in saved order A, B, C, D. The expected orders in arrastrarEtapas_data and
// guardarOrden are traced from this starting order.
const QByteArray kCuatro = R"([
  {"id": "A", "descripcion": "Corte", "orden": 1, "verifica": "C"},
  {"id": "B", "descripcion": "Costura", "orden": 2, "verifica": "N"},
  {"id": "C", "descripcion": "Acabado", "orden": 3, "verifica": "N"},
  {"id": "D", "descripcion": "Despacho", "orden": 4, "verifica": "D"}
])";

} // namespace

// Each test row gets a fresh Entorno and session from init, and cleanup tears it down. mostrar
// builds a new window and pushes one screen into it.
class CatalogosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // Recreated by every mostrar, so each screen starts in a window of the requested width.
    std::unique_ptr<VentanaPrueba> v;
    // A guarded pointer, so it reads as null once the screen is destroyed with the navigator.
    QPointer<ui::PantallaMaestra> pantalla;
    // Holds the task returned by push for the life of the test. cleanup resets it before the
    // window and environment go away.
    std::optional<QCoro::Task<ui::ResultadoRuta>> ruta;

    void mostrar(int tipo, int ancho)
    {
        // The height is fixed at 800. Only the width selects the wide (700 and over) or narrow
        // layout.
        v = std::make_unique<VentanaPrueba>(ancho, 800);
        pantalla = crear(tipo);
        ruta.emplace(v->nav->push(pantalla));
        // Lets the push take effect before the caller's first check. cargaPorPestana relies on
        // this to see the spinner on the very first frame.
        QCoreApplication::processEvents();
    }
    // Null on the three plain catalogue screens, which makes listaEtapas return null as well.
    GestionEtapasScreen* etapas() const { return qobject_cast<GestionEtapasScreen*>(pantalla.data()); }
    ui::ListaReordenable* listaEtapas() const
    {
        return etapas() ? visible<ui::ListaReordenable>(*etapas(), QStringLiteral("listaEtapas")) : nullptr;
    }

    // What the list shows, in order.
    QStringList filas() const
    {
        QStringList t;
        // A plain catalogue shows a QListView. The stage screen has none and falls to the
        // reorderable rows, whose text is the position label, a space and the description, so "1."
        // and "Uno" read as "1. Uno".
        if (auto* l = lista()) {
            t = textosFilas(l);
        } else if (ui::ListaReordenable* r = listaEtapas()) {
            for (const QWidget* f : filasReordenables(r))
                t << f->findChild<QLabel*>(QStringLiteral("posicion"))->text() + QLatin1Char(' ') +
                         f->findChild<ui::kit::TextoRecortado*>(QStringLiteral("descripcion"))->texto();
        }
        return t;
    }
    // The order differs from the saved one: "Guardar orden" is offered.
    bool ordenModificado() const { return boton(QStringLiteral("guardarOrden")); }
    // The rows that say "Orden modificado" (every wide row while the order is changed).
    int marcasOrden() const
    {
        int marcas = 0;
        // Counts only labels visible relative to the screen, so rows that hold a hidden label add
        // nothing. On the narrow layout the result is 0.
        for (const QWidget* f : filasReordenables(listaEtapas()))
            if (auto* m = f->findChild<QLabel*>(QStringLiteral("ordenModificado")))
                marcas += m->isVisibleTo(pantalla) ? 1 : 0;
        return marcas;
    }
    // Null on the stage screen, which filas uses to pick the reorderable branch.
    QListView* lista() const { return visible<QListView>(*pantalla, QStringLiteral("listaCatalogo")); }
    // As the tests use it, page 0 is the spinner, 1 the empty state and 2 the list.
    int area() const { return visible<QStackedWidget>(*pantalla, QStringLiteral("areaCatalogo"))->currentIndex(); }
    // The spinner in the list's place.
    bool cargando() const { return area() == 0; }
    // True only when the wide container is visible, which cargaPorPestana ties to a width of at
    // least 700.
    bool ancha() const { return visible<QWidget>(*pantalla, QStringLiteral("catalogoAncho")); }
    QAbstractButton* boton(const QString& nombre) const { return visible<QAbstractButton>(*pantalla, nombre); }
    QAbstractButton* crearBoton() const
    {
        // Several create buttons may exist. This picks the one in the screen's window that is not
        // hidden and whose parent is shown, and returns null when none qualifies, as on the
        // inactive tab.
        for (auto* b : pantalla->findChildren<QAbstractButton*>(QStringLiteral("crearCatalogo")))
            if (b->window() == pantalla->window() && !b->isHidden() && b->parentWidget()->isVisible())
                return b;
        return nullptr;
    }
    QStringList ids() const
    {
        QStringList t;
        // The stage ids in the order the list currently shows them, which can differ from the
        // saved order until a save or reload.
        for (const EtapaMostrada& x : planMostrado(listaEtapas()))
            t << x.id;
        return t;
    }

    // Drags a stage by its handle onto the place of another row.
    void arrastrar(int desde, int sobre)
    {
        ui::ListaReordenable* l = listaEtapas();
        QWidget* manija = manijaFila(l, desde);
        // The vertical distance between the two row centres. Moving the handle by it places the
        // dragged row over the target.
        const int dy =
            filaReordenable(l, sobre)->geometry().center().y() - filaReordenable(l, desde)->geometry().center().y();
        const QPoint inicio = manija->mapToGlobal(manija->rect().center());
        // When a row is dropped onto itself, 14 extra pixels still move the pointer, so an
        // in-place drop is still a real drag.
        const QPoint fin = inicio + QPoint(0, dy + (sobre == desde ? 14 : 0));
        QTest::mousePress(manija, Qt::LeftButton, {}, manija->mapFromGlobal(inicio));
        // Twelve equal steps along the path. For example, a dy of 120 moves 10 pixels per step.
        // Each step maps from global coordinates again, so the pointer keeps a fixed screen path
        // even if the handle moves with the drag.
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(manija, manija->mapFromGlobal(inicio + (fin - inicio) * i / 12));
        QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(fin));
    }
    void mostrarEtapas(int ancho = 1280)
    {
        e->backend.responderJson(QStringLiteral("etapas/"), kCuatro);
        mostrar(3, ancho);
        QTRY_VERIFY(!cargando());
        // With zero animation, a drop settles at once and the next check sees the final order.
        listaEtapas()->setDuracionAnimacion(0);
    }

    // The first tipos screens (the stages last), wide and narrow.
    static void casos(int tipos = 4)
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("ancho");
        const char* nombres[] = {"garment types", "sizes", "colours", "stages"};
        for (int t = 0; t < tipos; ++t)
            for (int a : {1280, 699})
                QTest::addRow("%s %d", nombres[t], a) << t << a;
    }

private slots:
    void init()
    {
        // A new environment per row, so routes, queued answers and request logs never leak between
        // rows.
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
        // Snack bars vanish at once, so one left by a test does not linger over the next checks.
        ui::SnackBar::setDuracion(0);
    }
    void cleanup()
    {
        // Destroyed in reverse order of creation: the push task, then the window, then the
        // environment.
        ruta.reset();
        v.reset();
        e.reset();
    }

    // The tab pill's segments are page tabs named by their text; the other one's press loads it
    // as a click does, and the checked state moves with it.
    void pestanasAccesibles_data() { casos(1); }
    void pestanasAccesibles()
    {
        QFETCH(int, tipo);
        QFETCH(int, ancho);
        const Caso& c = kCasos[tipo];
        e->backend.responderJson(c.ruta, kDos);
        mostrar(tipo, ancho);
        QTRY_VERIFY(!cargando());
        QAccessibleInterface* t0 = QAccessible::queryAccessibleInterface(boton(QStringLiteral("tabCatalogo0")));
        QAccessibleInterface* t1 = QAccessible::queryAccessibleInterface(boton(QStringLiteral("tabCatalogo1")));
        QCOMPARE(t1->role(), QAccessible::PageTab);
        QCOMPARE(t1->text(QAccessible::Name), c.tab1);
        QVERIFY(t0->state().checked && !t1->state().checked);
        // Pressing through the accessibility action must behave like a click: it switches the tab
        // and sends the second request with the other body.
        t1->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pantalla->vista()->tab(), 1);
        QTRY_COMPARE(e->backend.peticionesA(c.ruta).size(), 2);
        QCOMPARE(e->backend.peticionesA(c.ruta)[1].cuerpo, QByteArray(R"({"estado":"DE"})"));
        QVERIFY(!t0->state().checked && t1->state().checked);
    }

    void cargaPorPestana_data() { casos(); }
    void cargaPorPestana()
    {
        QFETCH(int, tipo);
        QFETCH(int, ancho);
        const Caso& c = kCasos[tipo];
        e->backend.responderJson(c.ruta, kDos);
        // Holding the answer keeps the screen loading, so the spinner can be checked before any
        // data or error arrives.
        e->backend.retener(c.ruta);
        mostrar(tipo, ancho);
        QCOMPARE(ancha(), ancho >= 700);
        // The first frame shows the spinner, never the empty state.
        QVERIFY(cargando());
        QCOMPARE(area(), 0);
        QTRY_COMPARE(e->backend.peticionesA(c.ruta).size(), 1);
        QCOMPARE(e->backend.peticionesA(c.ruta)[0].cuerpo, QByteArray(R"({"estado":"AC"})"));
        e->backend.liberar(c.ruta);
        QTRY_VERIFY(!cargando());
        QCOMPARE(area(), 2);
        // The stage screen prefixes each row with its position, while the other three show the
        // bare text.
        const QStringList esperadas = tipo == 3 ? QStringList{QStringLiteral("1. Uno"), QStringLiteral("2. <b>Dos</b>")}
                                                : QStringList{QStringLiteral("Uno"), QStringLiteral("<b>Dos</b>")};
        QCOMPARE(filas(), esperadas);
        QCOMPARE(boton(QStringLiteral("tabCatalogo0"))->text(), c.tab0);
        QCOMPARE(boton(QStringLiteral("tabCatalogo1"))->text(), c.tab1);
        QVERIFY(crearBoton());

        // The inactive tab: its own request, no create action; the current tab does nothing.
        QTest::mouseClick(boton(QStringLiteral("tabCatalogo1")), Qt::LeftButton);
        QCOMPARE(pantalla->vista()->tab(), 1);
        QTRY_COMPARE(e->backend.peticionesA(c.ruta).size(), 2);
        QCOMPARE(e->backend.peticionesA(c.ruta)[1].cuerpo, QByteArray(R"({"estado":"DE"})"));
        QTRY_VERIFY(!cargando());
        QVERIFY(!crearBoton());
        // A second click on the already current tab must send nothing. The count is checked only
        // after the client is idle, so a late request would still be caught.
        QTest::mouseClick(boton(QStringLiteral("tabCatalogo1")), Qt::LeftButton);
        QVERIFY(esperarClienteLibre());
        QCOMPARE(e->backend.peticionesA(c.ruta).size(), 2);
        QTest::mouseClick(boton(QStringLiteral("tabCatalogo0")), Qt::LeftButton);
        QTRY_VERIFY(crearBoton());
    }

    void cargaFallidaMuestraElVacio_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tab");
        const char* nombres[] = {"garment types", "sizes", "colours", "stages"};
        for (int t = 0; t < 4; ++t)
            for (int tab : {0, 1})
                QTest::addRow("%s tab %d", nombres[t], tab) << t << tab;
    }
    void cargaFallidaMuestraElVacio()
    {
        QFETCH(int, tipo);
        QFETCH(int, tab);
        const Caso& c = kCasos[tipo];
        // Every request to the list route answers 500, so the list never loads, whichever tab is
        // asked for.
        e->backend.responder(c.ruta, RespuestaGuionada{500, "application/json", R"({"mensaje": "x"})"});
        mostrar(tipo, 1280);
        if (tab == 1)
            QTest::mouseClick(boton(QStringLiteral("tabCatalogo1")), Qt::LeftButton);
        // Tab 1 means two requests, the initial one for tab 0 and the one after the click, so tab
        // + 1 answers must be delivered before the state is checked.
        QTRY_COMPARE(e->backend.entregadas(c.ruta), tab + 1);
        QTRY_VERIFY(!cargando());
        QCOMPARE(area(), 1);
        QCOMPARE(visible<QLabel>(*pantalla, QStringLiteral("textoVacio"))->text(), c.vacio);
    }

    void soloUnRegistroRecarga_data() { casos(); }
    void soloUnRegistroRecarga()
    {
        QFETCH(int, tipo);
        QFETCH(int, ancho);
        const Caso& c = kCasos[tipo];
        e->backend.responderJson(c.ruta, kDos);
        // A successful registration answer, so submitting the form triggers the reload.
        e->backend.responderJson(c.registro, R"({"resultado": 1, "mensaje": "ok"})");
        mostrar(tipo, ancho);
        QTRY_VERIFY(!cargando());

        // Closed without a registration: nothing reloads.
        QTest::mouseClick(crearBoton(), Qt::LeftButton);
        ui::FormularioCatalogo* form = nullptr;
        QTRY_VERIFY((form = v->nav->findChild<ui::FormularioCatalogo*>()));
        QCOMPARE(form->esAncho(), ancho >= 700);
        // Wide, the form is a dialog of the case's width, closed with Escape from its field.
        // Narrow, it is a pushed route, closed by popping it from the navigator.
        if (ancho >= 700) {
            QTRY_COMPARE(form->width(), c.anchoDialogo);
            QTest::keyClick(form->campo()->lineEdit(), Qt::Key_Escape);
        } else {
            ui::Navigator::pop(form);
        }
        QTRY_VERIFY(!v->nav->findChild<ui::FormularioCatalogo*>());
        // Waits for the client to be idle, so the unchanged count of 1 means no reload was sent.
        QVERIFY(esperarClienteLibre());
        QCOMPARE(e->backend.peticionesA(c.ruta).size(), 1);

        // A registration reloads the same tab.
        QTest::mouseClick(crearBoton(), Qt::LeftButton);
        QTRY_VERIFY((form = v->nav->findChild<ui::FormularioCatalogo*>()));
        QTest::keyClicks(form->campo()->lineEdit(), QStringLiteral("Nueva"));
        QTest::keyClick(form->campo()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(e->backend.peticionesA(c.ruta).size(), 2);
        QCOMPARE(e->backend.peticionesA(c.ruta)[1].cuerpo, QByteArray(R"({"estado":"AC"})"));
        QCOMPARE(e->backend.peticionesA(c.registro).size(), 1);
        QTRY_VERIFY(!cargando());
        QCOMPARE(pantalla->vista()->tab(), 0);
    }

    void respuestaViejaDescartada_data()
    {
        QTest::addColumn<int>("tipo");
        for (int t = 0; t < 4; ++t)
            QTest::addRow("%d", t) << t;
    }
    void respuestaViejaDescartada()
    {
        QFETCH(int, tipo);
        const Caso& c = kCasos[tipo];
        // Queued in this order: kDos first, kOtra second. The tab 1 request is the newer one, so
        // releasing the last held answer shows "Otra", and the older kDos that follows must be
        // ignored.
        e->backend.encolar(c.ruta, RespuestaGuionada{200, "application/json", kDos});
        e->backend.encolar(c.ruta, RespuestaGuionada{200, "application/json", kOtra});
        e->backend.retener(c.ruta);
        mostrar(tipo, 1280);
        QTRY_COMPARE(e->backend.peticionesA(c.ruta).size(), 1);
        QTest::mouseClick(boton(QStringLiteral("tabCatalogo1")), Qt::LeftButton);
        QTRY_COMPARE(e->backend.peticionesA(c.ruta).size(), 2);
        // The newer answer first, then the older one: the tab's own list stays.
        e->backend.liberarUltima(c.ruta);
        QTRY_VERIFY(!cargando());
        const QStringList otra = {tipo == 3 ? QStringLiteral("1. Otra") : QStringLiteral("Otra")};
        QCOMPARE(filas(), otra);
        e->backend.liberar(c.ruta);
        // Waits until the held kDos has really been delivered, so the following checks show it was
        // discarded and not merely still pending.
        QVERIFY(e->backend.esperarEntregas(c.ruta));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(filas(), otra);
        QCOMPARE(pantalla->vista()->tab(), 1);
        QVERIFY(!cargando());
    }

    // The plain list as a screen reader and a mouse reach it: rows named by their plain text, a
    // click on one (through the view) marks it as the current row and opens or sends nothing, and
    // the rows outlive a change of layout.
    void filasPorLaVista_data() { casos(3); }
    void filasPorLaVista()
    {
        QFETCH(int, tipo);
        QFETCH(int, ancho);
        const Caso& c = kCasos[tipo];
        e->backend.responderJson(c.ruta, kDos);
        mostrar(tipo, ancho);
        QTRY_VERIFY(!cargando());
        QListView* l = lista();
        QVERIFY(l);
        QCOMPARE(l->accessibleName(), c.titulo);
        QCOMPARE(buscarFila(l, QStringLiteral("<b>Dos</b>")), 1);
        // The number of routes before the click. Equal afterwards means that selecting a row
        // opened nothing.
        const int rutas = v->nav->cantidadRutas();
        QVERIFY(pulsarFila(l, QStringLiteral("<b>Dos</b>")));
        QCOMPARE(l->currentIndex().row(), 1);
        QVERIFY(l->hasFocus());
        QVERIFY(estadoFila(l, 1).focused);
        QVERIFY(esperarClienteLibre());
        QCOMPARE(v->nav->cantidadRutas(), rutas);
        QCOMPARE(e->backend.peticionesA(c.ruta).size(), 1);

        // Flips across the 700 threshold in either direction. The view is rebuilt, so a different
        // QListView must appear with the same rows and without a new request.
        v->ventana.resize(ancho >= 700 ? 699 : 1280, 800);
        QTRY_COMPARE(ancha(), ancho < 700);
        QTRY_VERIFY(lista() && lista() != l);
        QCOMPARE(textosFilas(lista()), (QStringList{QStringLiteral("Uno"), QStringLiteral("<b>Dos</b>")}));
        QCOMPARE(e->backend.peticionesA(c.ruta).size(), 1);
    }

    void arrastrarEtapas_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("sobre");
        QTest::addColumn<int>("viejo");
        QTest::addColumn<int>("nuevo");
        QTest::addColumn<QStringList>("orden");
        for (int a : {1280, 699}) {
            // Trace: dropping A (index 0) onto C (index 2) gives B, C, A, D. The signal reports 0
            // and 3, one past C's index, even though A ends at index 2.
            QTest::addRow("A below C, %d", a)
                << a << 0 << 2 << 0 << 3
                << QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D")};
            // Trace: dropping D (index 3) onto B (index 1) gives A, D, B, C, and the signal
            // reports 3 and 1.
            QTest::addRow("D above B, %d", a)
                << a << 3 << 1 << 3 << 1
                << QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C")};
            // Dropping B onto itself keeps the order, yet the signal still fires with 1 and 1.
            QTest::addRow("in place, %d", a)
                << a << 1 << 1 << 1 << 1
                << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        }
    }
    void arrastrarEtapas()
    {
        QFETCH(int, ancho);
        QFETCH(int, desde);
        QFETCH(int, sobre);
        QFETCH(int, viejo);
        QFETCH(int, nuevo);
        QFETCH(QStringList, orden);
        mostrarEtapas(ancho);
        QVERIFY(!ordenModificado());
        QVERIFY(!boton(QStringLiteral("guardarOrden")));
        // Created after mostrarEtapas, so only the drag's signal is counted and the initial load
        // is not.
        QSignalSpy spy(listaEtapas(), &ui::ListaReordenable::reordenada);
        arrastrar(desde, sobre);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), viejo);
        QCOMPARE(spy[0][1].toInt(), nuevo);
        QCOMPARE(ids(), orden);
        // Marked even in place; the place numbers follow.
        QVERIFY(ordenModificado());
        const QStringList f = filas();
        for (int i = 0; i < f.size(); ++i)
            QVERIFY(f[i].startsWith(QString::number(i + 1) + QStringLiteral(". ")));
        QVERIFY(boton(QStringLiteral("guardarOrden")));
        // "Orden modificado" on every wide row, on no narrow card.
        QCOMPARE(marcasOrden(), ancho >= 700 ? 4 : 0);
    }

    void guardarOrden_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("moverDurante");
        QTest::addColumn<bool>("desmarca");
        // desmarca says whether the "order changed" mark must clear once the save answers. That
        // happens only for a saved order that was not moved again during the save.
        QTest::newRow("saved") << 200 << false << true;
        QTest::newRow("refused") << 500 << false << false;
        QTest::newRow("moved while saving") << 200 << true << false;
    }
    void guardarOrden()
    {
        QFETCH(int, status);
        QFETCH(bool, moverDurante);
        QFETCH(bool, desmarca);
        const QString ordenar = QStringLiteral("etapas/ordenar/");
        e->backend.responder(ordenar, RespuestaGuionada{status, "application/json", R"({"resultado": 1})"});
        mostrarEtapas();
        arrastrar(0, 2);
        // Held after the drag, so the button can be seen loading and disabled while the save is
        // pending.
        e->backend.retener(ordenar);
        QTest::mouseClick(boton(QStringLiteral("guardarOrden")), Qt::LeftButton);
        QTRY_COMPARE(e->backend.peticionesA(ordenar).size(), 1);
        // The body lists every stage in its new order with positions 1 to 4. This is the result of
        // dropping A onto C, traced from kCuatro.
        QCOMPARE(e->backend.peticionesA(ordenar)[0].cuerpo,
                 QByteArray(R"({"json_data":[{"id":"B","orden":1},{"id":"C","orden":2},)"
                            R"({"id":"A","orden":3},{"id":"D","orden":4}]})"));
        QVERIFY(seCarga(boton(QStringLiteral("guardarOrden"))));
        QVERIFY(!boton(QStringLiteral("guardarOrden"))->isEnabled());
        if (moverDurante) {
            // Dropping D onto C's place while the save is pending turns B, C, A, D into B, D, C,
            // A. That order differs from the one sent, so the mark must stay even after a
            // successful answer.
            arrastrar(3, 1);
            QCOMPARE(ids(),
                     (QStringList{QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("A")}));
        }
        e->backend.liberar(ordenar);
        // Once unmarked, the save button disappears, so this waits for the button to be gone or no
        // longer loading.
        QTRY_VERIFY(!boton(QStringLiteral("guardarOrden")) || !seCarga(boton(QStringLiteral("guardarOrden"))));
        QCOMPARE(ordenModificado(), !desmarca);
        QCOMPARE(marcasOrden(), desmarca ? 0 : 4);
        ui::SnackBar* snack = ui::SnackBar::actual(pantalla);
        if (status == 200) {
            QVERIFY(snack);
            QCOMPARE(snack->texto(), QStringLiteral("Nuevo orden guardado"));
            // The success snack bar must use this exact fill colour.
            QCOMPARE(snack->fondo().rgba(), 0xFF4CAF50u);
        } else {
            QVERIFY(!snack);
            // A refused save leaves the order marked and offers the button again, so the user can
            // retry.
            QVERIFY(boton(QStringLiteral("guardarOrden"))->isEnabled());
        }
        // No reload after a save.
        QVERIFY(esperarClienteLibre());
        // The stage list was requested only once, by the first load, so a save never triggers a
        // reload.
        QCOMPARE(e->backend.peticionesA(QStringLiteral("etapas/")).size(), 1);
    }

    void unaCargaDesmarca()
    {
        mostrarEtapas();
        arrastrar(0, 2);
        QVERIFY(ordenModificado());
        // Changing tab loads a new list, which replaces the unsaved order and must drop its mark
        // and the save button.
        QTest::mouseClick(boton(QStringLiteral("tabCatalogo1")), Qt::LeftButton);
        QTRY_VERIFY(!cargando());
        QVERIFY(!ordenModificado());
        QVERIFY(!boton(QStringLiteral("guardarOrden")));
    }
};

// Generates main, which creates the application and runs every private slot with its data rows.
QTEST_MAIN(CatalogosTest)
#include "catalogos_test.moc"
