// List rows as assistive technology works them, over the screens that show lists: a row's
// accessible action does what the pointer does on it (the same routes, requests, selection and
// focus), the rows are named by their texts and follow the model, and the row menu
// opens from the keyboard on the focused row and gives the keyboard back to it.
#include "espera.h"
#include "filas.h"
#include "produccion_fixture.h"

#include "screens/calendario_screen.h"
#include "screens/configuracion/gestion_clientes_screen.h"
#include "screens/configuracion/gestion_tallas_screen.h"
#include "screens/produccion_screen.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/listas/maestro_detalle.h"
#include "ui/superficies/menu_emergente.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/sheets/movimientos_list_sheet.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace prod;

namespace {

const QByteArray kProducciones = R"([
  {"id":"P-001","modelo":"POLO PIQUE","cliente":"Textil Andina","mes_produccion":"Marzo 2025","etapa_actual":"Costura"},
  {"id":"P-002","modelo":"POLOCHE","cliente":"Modas Lima","mes_produccion":"Abril 2025","etapa_actual":"Corte"}
])";
const QByteArray kClientes = R"([{"id":"7","descripcion":"Andina","num_doc":"1"},
  {"id":"8","descripcion":"Lima","num_doc":"2"}])";
const QByteArray kTallas = R"([{"id":"1","descripcion":"S","orden":1},{"id":"2","descripcion":"M","orden":2}])";
const QByteArray kMovimientos = R"([
  {"id":"A1","costurero":"Rosa","motivo":"Envío","total":5,"estado":"AC","ing_sal":"S"},
  {"id":"A2","costurero":"Luis","motivo":"Retorno","total":3,"estado":"AC","ing_sal":"S"}
])";
const QByteArray kEventos = R"([
  {"fecha_programado":"2025-03-07T10:00:00","produccion_id":"P-001","modelo":"POLO PIQUE",
   "cliente":"Textil Andina","etapa":"Costura","estado":"PE"},
  {"fecha_programado":"2025-03-07T11:00:00","produccion_id":"P-002","modelo":"POLOCHE",
   "cliente":"Modas Lima","etapa":"Corte","estado":"PE"}
])";
const QByteArray kTareasAgenda = R"([
  {"id":"T1","produccion":"P-001 · POLO","titulo":"Tarea T1","nota_adicional":null,"prioridad":1,
   "completada":"N","fecha_mostrar":"2025-03-07"},
  {"id":"T2","produccion":"P-001 · POLO","titulo":"Tarea T2","nota_adicional":null,"prioridad":1,
   "completada":"N","fecha_mostrar":"2025-03-07"}
])";
const QByteArray kTareasNotas = R"([
  {"id":"T1","titulo":"Tarea T1","nota_adicional":null,"prioridad":2,"completada":"N","fecha_vencimiento":"2025-03-20"},
  {"id":"T2","titulo":"Tarea T2","nota_adicional":null,"prioridad":2,"completada":"N","fecha_vencimiento":"2025-03-20"}
])";

// One list on its screen: how it is shown and loaded, where the pointer acts on a row and which
// accessible action stands for it, and the rows' names.
struct Caso {
    int ancho;
    std::function<QListView*(Mesa&)> abrir;
    std::function<QPoint(const QRect& fila)> donde;
    QString accion;
    QStringList nombres;
    bool abre = true; // the gesture opens or sends something (else it only moves the focus)
};

QPoint centro(const QRect& r) { return r.center(); }

QListView* lista(Mesa& m, const char* nombre)
{
    QListView* v = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (v = m.buscar<QListView>(QString::fromUtf8(nombre))) && v->model()->rowCount() > 0; }))
        return nullptr;
    esperarAnimaciones(&m.ventana);
    return v;
}

QListView* produccion(Mesa& m)
{
    m.e.backend.responderJson(kRutaLista, kProducciones);
    m.responderDetalle();
    m.nav->pushAndRemoveAll(new ProduccionScreen);
    return lista(m, "listaProduccion");
}

QListView* clientes(Mesa& m)
{
    m.e.backend.responderJson(QStringLiteral("clientes/"), kClientes);
    m.e.backend.responderJson(QStringLiteral("clientes/detalle/"), R"({"descripcion":"Lima","num_doc":"2"})");
    m.nav->pushAndRemoveAll(new GestionClientesScreen);
    return lista(m, "listaClientes");
}

QListView* tallas(Mesa& m)
{
    m.e.backend.responderJson(QStringLiteral("tallas/"), kTallas);
    m.nav->pushAndRemoveAll(new GestionTallasScreen);
    return lista(m, "listaCatalogo");
}

QListView* movimientos(Mesa& m, bool movil)
{
    m.e.backend.responderJson(QStringLiteral("produccion/movimientos/listado/"), kMovimientos);
    m.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
    auto* hoja = new MovimientosListSheet(kId, QStringLiteral("Vigente"), movil, QStringLiteral("INTERNO"));
    if (movil) {
        m.nav->showBottomSheet(hoja);
    } else {
        ui::OpcionesRuta op;
        op.anchoDialogo = 1250;
        m.nav->showDialog(hoja, op);
    }
    return lista(m, "listaMovimientos");
}

QListView* agenda(Mesa& m, bool tareas)
{
    m.e.backend.responderJson(QStringLiteral("produccion/agenda/"), kEventos);
    m.e.backend.responderJson(QStringLiteral("reportes/entrega-auditoria/"), "[]");
    m.e.backend.responderJson(QStringLiteral("produccion/tareas/agenda/"), kTareasAgenda);
    m.nav->pushAndRemoveAll(new CalendarioScreen);
    if (tareas) {
        if (!QTest::qWaitFor([&] { return m.boton(QStringLiteral("vistaTareas")); }))
            return nullptr;
        m.pulsar(QStringLiteral("vistaTareas"));
        return lista(m, "vistaTareasPrincipal");
    }
    return lista(m, "vistaAgendaPrincipal");
}

QListView* notas(Mesa& m)
{
    m.e.backend.responderJson(QStringLiteral("produccion/tareas/listado/"), kTareasNotas);
    m.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
    m.nav->showSideSheet(new TareasSideSheet(kId, false));
    return lista(m, "listaTareas");
}

// The model finder: what it chose, once closed.
QString gElegido;
QCoro::Task<void> buscar(QWidget* contexto, QList<Modelo> modelos)
{
    const auto m = co_await BuscadorModeloDialog::abrir(contexto, std::move(modelos));
    gElegido = m ? m->id : QStringLiteral("nada");
}

QListView* buscador(Mesa& m)
{
    gElegido.clear();
    auto* pagina = new QLabel(QStringLiteral("Formulario"));
    m.nav->pushAndRemoveAll(pagina);
    QList<Modelo> modelos;
    modelos.append({QStringLiteral("1"), QStringLiteral("C-1"), QStringLiteral("Camisa")});
    modelos.append({QStringLiteral("2"), QStringLiteral("P-2"), QStringLiteral("Polo")});
    buscar(pagina, std::move(modelos));
    return lista(m, "listaModelos");
}

// A picker's open list: what it chose.
QListView* selector(Mesa& m)
{
    gElegido.clear();
    auto* pagina = new QWidget;
    auto* campo = new ui::CampoSeleccion(ui::CampoSeleccion::Estilo::Color, pagina);
    campo->setGeometry(20, 20, 200, 40);
    campo->setOpciones({{QStringLiteral("1"), QStringLiteral("Rojo")}, {QStringLiteral("2"), QStringLiteral("Azul")}});
    QObject::connect(campo, &ui::CampoSeleccion::elegido, [](const ui::OpcionCatalogo& o) { gElegido = o.id; });
    m.nav->pushAndRemoveAll(pagina);
    esperarAnimaciones(&m.ventana);
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(190, 20));
    if (!QTest::qWaitFor([campo] { return panelOpciones(campo) != nullptr; }))
        return nullptr;
    return vistaOpciones(campo);
}

const QStringList kNombresProduccion = textos({"POLO PIQUE, Textil Andina, Costura", "POLOCHE, Modas Lima, Corte"});
const QStringList kNombresMovimientos = textos({"Rosa, Envío, 5 unid.", "Luis, Retorno, 3 unid."});
const QStringList kNombresTareas = textos({"Tarea T1", "Tarea T2"});
const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

const QList<Caso> kCasos = {
    {1280, produccion, centro, kPress, kNombresProduccion},
    {600, produccion, centro, kPress, kNombresProduccion},
    {1280, clientes, centro, kPress, textos({"Andina", "Lima"})},
    {600, clientes, centro, kPress, textos({"Andina", "Lima"})},
    {1280, tallas, centro, kPress, textos({"S", "M"}), false},
    {1280, [](Mesa& m) { return movimientos(m, false); }, centro, kPress, kNombresMovimientos},
    {600, [](Mesa& m) { return movimientos(m, true); }, centro, kPress, kNombresMovimientos},
    {1280, [](Mesa& m) { return agenda(m, false); }, centro, kPress, textos({"POLO PIQUE", "POLOCHE"})},
    // The completion circle: at the task row's left, below the stripe; at the card's top left.
    {1280, [](Mesa& m) { return agenda(m, true); }, [](const QRect& r) { return r.topLeft() + QPoint(33, 28); },
     kToggle, kNombresTareas},
    {1280, notas, [](const QRect& r) { return r.topLeft() + QPoint(31, 17); }, kToggle, kNombresTareas},
    {1280, buscador, centro, kPress, textos({"Camisa, C-1", "Polo, P-2"})},
    {1280, selector, centro, kPress, textos({"Rojo", "Azul"})},
};

QString nombreDe(const QObject* o)
{
    return o ? QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + o->objectName() : QString();
}

// What the screen shows and has sent: the routes and the top one, each master-detail's selection
// and pane, the list's current row, the focus, the requests since the list loaded and the finder's
// choice.
QString estado(Mesa& m, const QPointer<QListView>& v)
{
    QStringList partes{QString::number(m.nav->cantidadRutas()), nombreDe(m.nav->rutaSuperior())};
    for (const ui::MaestroDetalle* md : m.ventana.findChildren<ui::MaestroDetalle*>())
        partes << md->seleccion() + QLatin1Char('/') + nombreDe(md->contenidoPanel());
    if (v)
        partes << QString::number(v->currentIndex().row());
    partes << nombreDe(QApplication::focusWidget());
    QStringList peticiones;
    for (const PeticionRecibida& p : m.e.backend.peticiones())
        peticiones << p.metodo + QLatin1Char(' ') + p.ruta + QLatin1Char(' ') + QString::fromUtf8(p.cuerpo);
    std::sort(peticiones.begin(), peticiones.end());
    return (partes + peticiones + QStringList{gElegido}).join(QLatin1Char('\n'));
}

// The state once everything has settled: a further round of animations, replies and posted
// events changes nothing (an animation's end may send a request whose reply animates again).
QString efecto(Mesa& m, const QPointer<QListView>& v)
{
    QString antes;
    QString ahora = estado(m, v);
    for (int i = 0; i < 10 && (i < 3 || ahora != antes); ++i) {
        esperarAnimaciones(&m.ventana);
        esperarClienteLibre();
        antes = ahora;
        ahora = estado(m, v);
    }
    return ahora;
}

} // namespace

class FilasAccesiblesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::ToastOverlay::setDuracion(60000);
        MovimientosListSheet::setPulsacionLarga(60);
    }

    void accionComoClic_data()
    {
        QTest::addColumn<int>("caso");
        const char* nombres[] = {
            "producción ancha", "producción estrecha", "clientes anchos",       "clientes estrechos",
            "catálogo",         "movimientos anchos",  "movimientos estrechos", "eventos de agenda",
            "tarea de agenda",  "tarea de notas",      "buscador de modelo",    "selector"};
        for (int i = 0; i < kCasos.size(); ++i)
            QTest::newRow(nombres[i]) << i;
    }

    // The second row, by the pointer and by its accessible action, each on a fresh screen: the
    // same outcome, and something happened. The rows are named by their texts.
    void accionComoClic()
    {
        QFETCH(int, caso);
        const Caso& c = kCasos.at(caso);
        QString antes, resultado[2];
        for (int porAccion = 0; porAccion < 2; ++porAccion) {
            Mesa m(c.ancho);
            QPointer<QListView> v = c.abrir(m);
            QVERIFY(v);
            QCOMPARE(textosFilas(v), c.nombres);
            m.e.backend.limpiar();
            antes = efecto(m, v);
            if (porAccion)
                QVERIFY(accionFila(v, 1, c.accion));
            else
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, c.donde(rectFila(v, 1)));
            resultado[porAccion] = efecto(m, v);
        }
        QCOMPARE(resultado[1], resultado[0]);
        QVERIFY(resultado[0] != antes);
        // A plain list moves the focus and the current row only.
        if (!c.abre)
            QCOMPARE(resultado[0].section(QLatin1Char('\n'), 0, 1), antes.section(QLatin1Char('\n'), 0, 1));
    }

    // The rows as a list of items with their actions and states; a change of the rows leaves no
    // stale item.
    void filasYFoco()
    {
        Mesa m(1280);
        QListView* v = produccion(m);
        QVERIFY(v);
        QAccessibleInterface* l = QAccessible::queryAccessibleInterface(v);
        QCOMPARE(l->role(), QAccessible::List);
        QCOMPARE(l->childCount(), 2);
        QAccessibleInterface* f = l->child(1);
        QCOMPARE(f->role(), QAccessible::ListItem);
        QCOMPARE(f->parent(), l);
        QCOMPARE(l->indexOfChild(f), 1);
        QCOMPARE(l->childAt(f->rect().center().x(), f->rect().center().y()), f);
        QCOMPARE(f->actionInterface()->actionNames(), QStringList{kPress});
        QVERIFY(!f->state().focused);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Down);
        QCOMPARE(v->currentIndex().row(), 1);
        QVERIFY(f->state().focused);
        QCOMPARE(l->focusChild(), f);
        // The focus event Qt sends for the current row names it by its row.
        QAccessibleEvent foco(v, QAccessible::Focus);
        foco.setChild(v->currentIndex().row());
        QCOMPARE(foco.accessibleInterface(), f);
        // Enter selects it; a reload keeps no stale row.
        QTest::keyClick(v, Qt::Key_Return);
        QTRY_VERIFY(l->child(1)->state().selected);
        QTest::keyClicks(m.buscar<QLineEdit>(QStringLiteral("buscarProduccion")), QStringLiteral("poloche"));
        QCOMPARE(l->childCount(), 1);
        QCOMPARE(l->child(0)->text(QAccessible::Name), kNombresProduccion.at(1));
        QVERIFY(!l->child(1));
    }

    void menuDesdeTeclado_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("cerrada"); // an order no longer open: no row has a menu
        QTest::newRow("Shift+F10") << 0 << false;
        QTest::newRow("tecla de menú") << 1 << false;
        QTest::newRow("evento de menú del teclado") << 2 << false;
        QTest::newRow("acción de menú") << 3 << false;
        // Platforms that follow the key with a context event of their own.
        QTest::newRow("tecla de menú y su evento") << 4 << false;
        QTest::newRow("orden cerrada") << 0 << true;
    }

    // The focused row's menu opens at that row and acts on it; Esc gives the keyboard back to it.
    void menuDesdeTeclado()
    {
        QFETCH(int, forma);
        QFETCH(bool, cerrada);
        Mesa m(1280);
        m.e.backend.responderJson(QStringLiteral("produccion/movimientos/listado/"), kMovimientos);
        m.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Detalle")));
        auto* hoja = new MovimientosListSheet(kId, cerrada ? QStringLiteral("Finalizada") : QStringLiteral("Vigente"),
                                              false, QStringLiteral("INTERNO"));
        m.nav->showDialog(hoja);
        QListView* v = lista(m, "listaMovimientos");
        QVERIFY(v);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Down);
        QTest::keyClick(v, Qt::Key_Down);
        QCOMPARE(v->currentIndex().row(), 1);
        const auto menu = [&] { return ui::MenuEmergente::abierto(&m.ventana); };
        switch (forma) {
        case 0: QTest::keyClick(v, Qt::Key_F10, Qt::ShiftModifier); break;
        case 1: QTest::keyClick(v, Qt::Key_Menu); break;
        case 2:
        case 4: {
            if (forma == 4)
                QTest::keyClick(v, Qt::Key_Menu);
            const QPointer<ui::MenuEmergente> primero = menu();
            QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(1, 1), v->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(v, &e);
            // One menu: the key's, not opened again.
            if (primero)
                QCOMPARE(menu(), primero.data());
            break;
        }
        default:
            // From another current row: the menu's row becomes the current one.
            v->setCurrentIndex(v->model()->index(0, 0));
            QVERIFY(accionFila(v, 1, QAccessibleActionInterface::showMenuAction()));
        }
        if (cerrada) {
            QVERIFY(!menu());
            QVERIFY(!accionFila(v, 1, QAccessibleActionInterface::showMenuAction()));
            return;
        }
        QTRY_VERIFY(menu());
        QCOMPARE(menu()->entradas().size(), 1);
        QCOMPARE(menu()->entradas().first().texto, QStringLiteral("Anular movimiento"));
        // Opened without the pointer: its first entry is highlighted, so Enter chooses it.
        QCOMPARE(menu()->resaltada(), 0);
        // At the row.
        const QRect fila(v->viewport()->mapToGlobal(v->visualRect(v->currentIndex()).topLeft()),
                         v->visualRect(v->currentIndex()).size());
        QVERIFY(fila.intersects(QRect(menu()->mapToGlobal(QPoint(0, 0)), menu()->size())));
        QCOMPARE(v->currentIndex().row(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!menu());
        QCOMPARE(QApplication::focusWidget(), v);
        QCOMPARE(v->currentIndex().row(), 1);
        // Again, and chosen: it acts on that row.
        QTest::keyClick(v, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu());
        menu()->elegir(0);
        QWidget* confirmacion = nullptr;
        QTRY_VERIFY((confirmacion = m.buscar<QWidget>(QStringLiteral("confirmarAnulacion"))));
        QVERIFY(confirmacion->findChild<QLabel*>(QStringLiteral("textoConfirmacion"))->text().contains(u"A2"));
    }
};

QTEST_MAIN(FilasAccesiblesTest)
#include "filas_accesibles_test.moc"
