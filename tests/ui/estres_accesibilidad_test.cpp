// A screen reader on a loaded machine: accessibility is active, every accessibility event is read
// as it is sent (the element it names, its parents and its children, as a bridge does), and the
// whole tree is walked again and again between small slices of the event loop, which busy work
// starves, while screens change under it: the window crossing its widths, forms showing their
// errors, pickers opening and closing, rows and menus worked through their accessible actions.
// Under AddressSanitizer a read of anything that outlived its widget stops the run.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "produccion_fixture.h"

#include "screens/calendario_screen.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/configuracion/gestion_colores_screen.h"
#include "screens/configuracion/gestion_usuarios_screen.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/produccion_screen.h"
#include "ui/superficies/menu_emergente.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/movimientos_list_sheet.h"
#include "widgets/sheets/nuevo_usuario_sheet.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <functional>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <vector>

using namespace prod;

namespace {

// The hub's wide layout, as it shows: the menu as a sidebar beside the chosen screen.
bool anchaMostrada(const QWidget* hub)
{
    return visible<QWidget>(*hub, QStringLiteral("configuracionAncha")) != nullptr;
}

const QByteArray kColores = R"([{"id":"C1","descripcion":"Rojo"},{"id":"C2","descripcion":"Azul"}])";
const QByteArray kTallas = R"([{"id":"T1","descripcion":"S"},{"id":"T2","descripcion":"M"}])";
const QByteArray kPrendas = R"([{"id":"T1","descripcion":"Polo"},{"id":"T2","descripcion":"Camisa"}])";
const QByteArray kEtapas = R"([{"id":"E1","descripcion":"Corte","orden":1,"verifica":"C"},)"
                           R"({"id":"E2","descripcion":"Costura","orden":2,"verifica":"N"}])";
const QByteArray kRoles = R"([{"id":"0003","descripcion":"Operario"},{"id":"0001","descripcion":"Administrador"}])";
const QByteArray kUsuarios = R"([{"id":"U2","rol":"Administrador","usuario":"44556677","nombres":"Rosa",)"
                             R"("apellidos":"Quispe","estado":"AC"}])";
const QByteArray kProducciones = R"([
  {"id":"P-001","modelo":"POLO PIQUE","cliente":"Textil Andina","mes_produccion":"Marzo 2025",
   "fecha_inicio":"2025-03-07","etapa_actual":"Costura"},
  {"id":"Q-103","modelo":"Casaca Denim","cliente":"Polo Norte SAC","mes_produccion":"Abril 2025",
   "fecha_inicio":"2025-04-01T09:30:00","etapa_actual":"Corte"}
])";
const QByteArray kAgenda = R"([{"fecha_programado":"2025-03-07T10:00:00","produccion_id":"P-001",)"
                           R"("modelo":"POLO PIQUE","cliente":"Textil Andina","etapa":"Costura","estado":"PE"}])";
const QByteArray kMovimientos = R"([{"id":"MOV-0007","costurero":"Rosa","motivo":"Envío","total":5,)"
                                R"("estado":"AC","ing_sal":"S"},{"id":"MOV-0008","costurero":"Juan",)"
                                R"("motivo":"Retorno","total":3,"estado":"AC","ing_sal":"I"}])";

void responderTodo(FakeBackend& b)
{
    const QList<std::pair<const char*, QByteArray>> rutas = {
        {"produccion/", kProducciones},
        {"produccion/progreso/", rutaJson()},
        {"produccion/resumen-detalle/", resumenJson(10, 10, 4, 2)},
        {"produccion/detalle/", detalleJson()},
        {"produccion/agenda/", kAgenda},
        {"produccion/tareas/agenda/", "[]"},
        {"reportes/entrega-auditoria/", "[]"},
        {"produccion/movimientos/listado/", kMovimientos},
        {"colores/", kColores},
        {"tallas/", kTallas},
        {"tipoprendas/", kPrendas},
        {"etapas/", kEtapas},
        {"usuarios/listado/", kUsuarios},
        {"roles/", kRoles},
    };
    for (const auto& [ruta, cuerpo] : rutas)
        b.responderJson(QString::fromUtf8(ruta), cuerpo);
}

// ---- The reader ------------------------------------------------------------------------------

// What a screen reader asks of one element.
void leer(QAccessibleInterface* i)
{
    if (!i || !i->isValid())
        return;
    (void)i->role();
    (void)i->state();
    (void)i->rect();
    (void)i->object();
    (void)i->window();
    (void)i->focusChild();
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        (void)i->text(t);
    if (QAccessibleActionInterface* a = i->actionInterface())
        for (const QString& n : a->actionNames()) {
            (void)a->localizedActionDescription(n);
            (void)a->keyBindingsForAction(n);
        }
    if (QAccessibleTextInterface* t = i->textInterface()) {
        (void)t->text(0, t->characterCount());
        (void)t->cursorPosition();
    }
    if (QAccessibleValueInterface* v = i->valueInterface())
        (void)v->currentValue();
    for (const auto& [otro, relacion] : i->relations(QAccessible::AllRelations))
        if (otro && otro->isValid())
            (void)otro->text(QAccessible::Name);
}

// The element an event names, its parents up to the window and its children, read as the event
// is sent: a bridge asks them then, possibly of a widget on its way out or for a child that moved.
int leyendoEvento = 0;

void alEvento(QAccessibleEvent* e)
{
    if (leyendoEvento)
        return;
    ++leyendoEvento;
    QAccessibleInterface* i = e->accessibleInterface();
    leer(i);
    if (i && i->isValid()) {
        int n = i->childCount();
        for (int k = 0; k < n; ++k)
            leer(i->child(k));
        int altura = 0;
        for (QAccessibleInterface* p = i->parent(); p && p->isValid() && altura < 60; p = p->parent(), ++altura) {
            leer(p);
            (void)p->indexOfChild(i);
            i = p;
        }
    }
    --leyendoEvento;
}

// The whole tree from w, every element read, each child asked its place in its parent.
int recorrer(QAccessibleInterface* i, int profundidad = 0)
{
    if (!i || !i->isValid() || profundidad > 80)
        return 0;
    leer(i);
    int vistos = 1;
    const int n = i->childCount();
    for (int k = 0; k < n; ++k) {
        QAccessibleInterface* c = i->child(k);
        if (!c)
            continue;
        (void)i->indexOfChild(c);
        vistos += recorrer(c, profundidad + 1);
    }
    return vistos;
}

// The first element under raiz (tree order, visible only) with that role whose name begins with
// nombre and that offers that action.
QAccessibleInterface* buscar(QAccessibleInterface* i, QAccessible::Role rol, const QString& nombre,
                             const QString& accion, int profundidad = 0)
{
    if (!i || !i->isValid() || i->state().invisible || profundidad > 80)
        return nullptr;
    if (i->role() == rol && i->text(QAccessible::Name).startsWith(nombre) && i->actionInterface() &&
        i->actionInterface()->actionNames().contains(accion))
        return i;
    const int n = i->childCount();
    for (int k = 0; k < n; ++k)
        if (QAccessibleInterface* c = buscar(i->child(k), rol, nombre, accion, profundidad + 1))
            return c;
    return nullptr;
}

// ---- A loaded machine ------------------------------------------------------------------------

struct Estres {
    Estres() : v(1280, 800)
    {
        responderTodo(e.backend);
        e.iniciarSesion(QStringLiteral("0001"));
        // Focus moves, as under a user: its events are read too.
        v.ventana.activateWindow();
        if (!QTest::qWaitForWindowActive(&v.ventana))
            qWarning("window not active");
    }
    ~Estres()
    {
        if (auto* capa = ui::ToastOverlay::de(&v.ventana))
            for (auto* t : capa->toasts())
                t->deleteLater();
        v.nav->pushAndRemoveAll(new QLabel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Busy work of up to maxMs, as other processes take the cores.
    void ocupar(int maxMs)
    {
        const qint64 hasta = azar.bounded(maxMs * 1000000LL + 1);
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < hasta) {
        }
    }

    // One slice of the event loop, the tree read around it.
    void rebanada()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1 + azar.bounded(3));
        if (azar.bounded(3) == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ocupar(6);
        if (azar.bounded(2) == 0)
            leidos += recorrer(QAccessible::queryAccessibleInterface(&v.ventana));
    }

    bool hasta(const std::function<bool()>& listo, int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!listo()) {
            if (t.elapsed() > timeoutMs)
                return false;
            rebanada();
        }
        return true;
    }

    void rebanadas(int n)
    {
        for (int k = 0; k < n; ++k)
            rebanada();
    }

    // The window given that size, read while it lays itself out again.
    void medir(int ancho, int alto = 780)
    {
        v.ventana.resize(ancho, alto);
        rebanadas(1 + azar.bounded(4));
    }

    // Performs the action of the element found under raiz as assistive technology does, waiting
    // for it to appear; false when it never does.
    bool accion(QWidget* raiz, QAccessible::Role rol, const QString& nombre, const QString& que)
    {
        const QPointer<QWidget> donde(raiz);
        QAccessibleInterface* i = nullptr;
        if (!hasta([&] {
                return !donde || (i = buscar(QAccessible::queryAccessibleInterface(donde), rol, nombre, que));
            }) ||
            !donde)
            return false;
        i->actionInterface()->doAction(que);
        return true;
    }

    bool pulsar(QWidget* raiz, QAccessible::Role rol, const QString& nombre)
    {
        return accion(raiz, rol, nombre, QAccessibleActionInterface::pressAction());
    }

    // The press of that widget's own element.
    static bool pulsar(QWidget* w)
    {
        QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        QAccessibleActionInterface* a = i ? i->actionInterface() : nullptr;
        if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return false;
        a->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }

    QWidget* ventana() { return &v.ventana; }

    Entorno e;
    VentanaPrueba v;
    QRandomGenerator azar{29};
    qint64 leidos = 0;
    std::vector<QCoro::Task<ui::ResultadoRuta>> rutas;
};

const QString kPulsar = QAccessibleActionInterface::pressAction();

// Rounds of each scene: with the reader and the starved loop, enough for a timing fault to show
// under AddressSanitizer within the suite's time.
constexpr int kVueltas = 4;

} // namespace

class EstresAccesibilidadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::ToastOverlay::setDuracion(60000);
        QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(a);
        a->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(&alEvento);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // The settings hub used wide, then narrowed past both thresholds and "Colores" pressed in the
    // narrow menu: the colour catalogue shows.
    void ajustes()
    {
        Estres m;
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            auto* hub = new ConfiguracionScreen;
            m.v.nav->pushAndRemoveAll(hub);
            QVERIFY(m.hasta([&] { return anchaMostrada(hub); }));
            for (const char* entrada :
                 {"Colores", "Tallas Prueba", "Tipos de prenda", "Etapas", "Mi perfil", "Mi negocio", "Colores"}) {
                QVERIFY2(m.pulsar(hub, QAccessible::Button, QString::fromUtf8(entrada)), entrada);
                m.rebanadas(1 + m.azar.bounded(3));
            }
            QVERIFY(anchaMostrada(hub));
            m.medir(760);
            m.medir(650);
            QVERIFY(m.hasta([&] { return !anchaMostrada(hub); }));
            QVERIFY(m.pulsar(hub, QAccessible::Button, QStringLiteral("Colores")));
            QVERIFY(m.hasta([&] { return visible<GestionColoresScreen>(*m.ventana()) != nullptr; }));
            m.medir(900);
            m.medir(650);
            m.medir(1280, 800);
            m.rebanadas(2);
        }
        QVERIFY(m.leidos > 0);
    }

    // A reader counts the narrow hub's menu (its viewport and the bar always shown), "Colores"
    // pushes a page over the hub and hides the bar with it, and the reader asks for the child it
    // counted: none, where the toolkit's own scroll-area interface read past its list's end.
    void cuentaVieja()
    {
        Estres m;
        m.medir(650, 780);
        auto* hub = new ConfiguracionScreen;
        m.v.nav->pushAndRemoveAll(hub);
        QVERIFY(m.hasta([&] { return !anchaMostrada(hub); }));
        const QPointer<QScrollArea> menu = visible<QScrollArea>(*hub, QStringLiteral("desplazableMenu"));
        QVERIFY(menu);
        QVERIFY(m.hasta([&] { return menu->verticalScrollBar()->isVisible(); }));
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(menu);
        QCOMPARE(i->childCount(), 2);
        QCOMPARE(i->child(0)->object(), menu->viewport());
        QVERIFY(m.pulsar(hub, QAccessible::Button, QStringLiteral("Colores")));
        QVERIFY(m.hasta([&] { return visible<GestionColoresScreen>(*m.ventana()) != nullptr; }));
        QVERIFY(menu && !menu->verticalScrollBar()->isVisible());
        QCOMPARE(i->childCount(), 1);
        QVERIFY(!i->child(1));
        QCOMPARE(i->indexOfChild(QAccessible::queryAccessibleInterface(menu->viewport())), 0);
    }

    // The users screen's new-user form: its roles arrive and "Operario" is preselected, it is
    // saved empty and shows its errors; its role picker opens and closes; the window crosses the
    // form's widths meanwhile.
    void usuarioVacio()
    {
        Estres m;
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            m.e.backend.retener(QStringLiteral("roles/"));
            m.medir(vuelta % 2 ? 650 : 1280, 800);
            auto* pantalla = new GestionUsuariosScreen;
            m.v.nav->pushAndRemoveAll(pantalla);
            QVERIFY(m.pulsar(pantalla, QAccessible::Button, QStringLiteral("Nuevo usuario")));
            QPointer<NuevoUsuarioSheet> hoja;
            QVERIFY(m.hasta([&] { return (hoja = visible<NuevoUsuarioSheet>(*m.ventana())) != nullptr; }));
            m.rebanadas(m.azar.bounded(4));
            m.e.backend.liberar(QStringLiteral("roles/"));
            // The role picker as a user reaches it: its edit, and the list it opens in the window.
            auto* rolCampo = hoja->findChild<QWidget*>(QStringLiteral("comboRol"));
            QLineEdit* rol = rolCampo ? rolCampo->findChild<QLineEdit*>() : nullptr;
            QVERIFY(rol);
            const auto lista = [&]() -> QListView* {
                auto* panel = m.ventana()->findChild<QWidget*>(QStringLiteral("listaOpciones"));
                return panel && panel->isVisible() ? panel->findChild<QListView*>() : nullptr;
            };
            QVERIFY(m.hasta([&] { return rol->text() == QLatin1String("Operario"); }));
            const QPointer<QWidget> guardar = hoja->findChild<QWidget*>(QStringLiteral("guardarUsuario"));
            QVERIFY(Estres::pulsar(guardar));
            QVERIFY(m.hasta([&] {
                if (!hoja)
                    return false;
                for (QLabel* l : hoja->findChildren<QLabel*>())
                    if (l->isVisible() && l->text() == QLatin1String("Ingrese nombres"))
                        return true;
                return false;
            }));
            // The picker opened by a click and read while the window is resized under it, then
            // closed by another click.
            QTest::mouseClick(rol, Qt::LeftButton);
            m.rebanadas(1 + m.azar.bounded(3));
            m.medir(vuelta % 2 ? 760 : 650, 800);
            QVERIFY(hoja && guardar);
            if (lista())
                QTest::mouseClick(rol, Qt::LeftButton);
            m.rebanadas(1);
            QVERIFY(Estres::pulsar(guardar));
            m.medir(vuelta % 2 ? 1280 : 650, 800);
            m.rebanadas(3);
        }
    }

    // The production page across its widths, a row pressed (the detail opens) and the page
    // shown again, its rows read as they come and go.
    void produccion()
    {
        Estres m;
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            m.medir(1280, 800);
            auto* pagina = new ProduccionScreen;
            m.v.nav->pushAndRemoveAll(pagina);
            for (int ancho : {900, 790, 700, 690, 600, 810, 1280})
                m.medir(ancho);
            QVERIFY(m.pulsar(pagina, QAccessible::ListItem, QStringLiteral("POLO PIQUE")));
            QVERIFY(m.hasta([&] { return visible<DetalleProduccionScreen>(*m.ventana()) != nullptr; }));
            for (int ancho : {790, 650, 1280})
                m.medir(ancho);
        }
    }

    // The agenda across its widths, its views chosen through their tabs and days pressed.
    void agenda()
    {
        Estres m;
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            m.medir(1280, 800);
            auto* agenda = new CalendarioScreen;
            m.v.nav->pushAndRemoveAll(agenda);
            m.rebanadas(2);
            QVERIFY(m.pulsar(agenda, QAccessible::Button, QStringLiteral("viernes, 7")));
            for (int ancho : {790, 1280, 650})
                m.medir(ancho);
            QVERIFY(m.pulsar(agenda, QAccessible::PageTab, QStringLiteral("Tareas")));
            m.medir(900);
            QVERIFY(m.pulsar(agenda, QAccessible::PageTab, QStringLiteral("Reportes")));
            m.medir(700);
            m.medir(799);
            QVERIFY(m.pulsar(agenda, QAccessible::PageTab, QStringLiteral("Agenda")));
            QVERIFY(m.pulsar(agenda, QAccessible::Button, QStringLiteral("sábado, 8")));
            m.medir(1280);
        }
    }

    // A row's menu opened through its accessible action, read, an entry pressed or the menu
    // closed; the sheet under it narrowed and widened.
    void menus()
    {
        Estres m;
        for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
            m.medir(1280, 800);
            m.v.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Producción")));
            auto* hoja = new MovimientosListSheet(kId, QStringLiteral("Vigente"), false, QStringLiteral("INTERNO"));
            ui::OpcionesRuta op;
            op.anchoDialogo = 1250;
            m.rutas.push_back(m.v.nav->showDialog(hoja, op));
            QVERIFY(m.accion(hoja, QAccessible::ListItem, QStringLiteral("Rosa"),
                             QAccessibleActionInterface::showMenuAction()));
            QVERIFY(m.hasta([&] { return ui::MenuEmergente::abierto(m.ventana()) != nullptr; }));
            m.rebanadas(1 + m.azar.bounded(3));
            if (vuelta % 2) {
                QVERIFY(m.pulsar(ui::MenuEmergente::abierto(m.ventana()), QAccessible::MenuItem, QString()));
            } else {
                m.medir(650);
                QVERIFY(m.hasta([&] { return ui::MenuEmergente::abierto(m.ventana()) == nullptr; }));
            }
            m.rebanadas(3);
            ui::Navigator::pop(hoja);
            m.rebanadas(3);
        }
    }
};

QTEST_MAIN(EstresAccesibilidadTest)
#include "estres_accesibilidad_test.moc"
