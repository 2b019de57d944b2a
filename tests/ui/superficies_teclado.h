/*
 * Describes the screens, dialogs and sheets that keyboard tests open, and opens them inside a
 * fixture. Each Caso pairs a factory with how the surface is placed: a route, a sheet, a side
 * sheet beside a placeholder page, or a pushed page. It also carries a readiness check and an
 * optional width to narrow to. filasDeSuperficies turns these into QTest rows with a window width.
 * prepararSuperficies must run before abrir: it resets the form, starts a session in a new Entorno
 * and registers canned JSON answers, and cerrarSuperficies undoes that. abrir places a row's
 * surface, then waits for animations, readiness and still Tab-stop geometry, in that order,
 * returning nullptr on any timeout.
 */
#pragma once
// The forms, dialogs, sheets and pages that the keyboard tests walk: each opened the way the
// screens open it, over the fake back end's answers, with its loads done and its layout settled.
#include "entorno.h"
#include "espera.h"
#include "formulario_prueba.h"
#include "produccion_fixture.h"

#include "screens/calendario_screen.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "screens/produccion_screen.h"
#include "screens/registrar_movimiento_screen.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/dialogs/cambio_password_dialog.h"
#include "widgets/dialogs/comentario_etapa_dialog.h"
#include "widgets/dialogs/registro_empresa_dialog.h"
#include "widgets/sheets/nueva_produccion_sheet.h"
#include "widgets/sheets/nuevo_cliente_sheet.h"
#include "widgets/sheets/nuevo_color_sheet.h"
#include "widgets/sheets/nuevo_costurero_sheet.h"
#include "widgets/sheets/nuevo_modelo_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"
#include "widgets/sheets/nuevo_usuario_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QtTest>
#include <functional>
#include <memory>

namespace teclado {

// How abrir places the surface: Dialogo and Hoja both go through abrirComoRuta, with the flag true
// only for Hoja; Lateral first pushes a "Detalle" label page and shows the surface as a side sheet
// over it; Pagina pushes the surface itself.
enum class Como { Dialogo, Hoja, Lateral, Pagina };

// One surface row. Because como defaults to Dialogo and listo to a predicate that returns true,
// Caso{factory} alone describes a dialog that counts as ready as soon as its animations end.
struct Caso {
    // Called once per abrir, after the navigator is shown and sized, so a Caso copied into two
    // rows still builds a separate widget for each row.
    std::function<QWidget*()> crear;
    Como como = Como::Dialogo;
    // Whether the surface has finished its loads.
    std::function<bool(QWidget*)> listo = [](QWidget*) { return true; };
    // The window narrowed to this width once the surface is open (0: kept).
    int estrecharA = 0;
};

// Loaded once no spinner shows on the surface.
inline bool cargado(QWidget* w) { return !seCarga(w); }
// Loaded once the client has no request in flight: for a surface that shows no sign of its load.
inline bool sinPeticiones(QWidget*) { return clienteLibre(); }

// Loaded once the list called nombre shows rows.
inline std::function<bool(QWidget*)> conFilas(const QString& nombre)
{
    // nombre is captured by value, so the predicate stays valid after the caller's string is gone;
    // a missing list, a list with no model, or zero rows all read as not ready.
    return [nombre](QWidget* w) {
        auto* v = w->findChild<QListView*>(nombre);
        return v && v->model() && v->model()->rowCount() > 0;
    };
}

// Loaded once the widget called nombre exists.
inline std::function<bool(QWidget*)> con(const QString& nombre)
{
    // findChild searches recursively, so the named widget may sit at any depth under the surface.
    return [nombre](QWidget* w) { return w->findChild<QWidget*>(nombre) != nullptr; };
}

// Shared by the wide and narrow client rows so both build the same sheet and wait on the same
// spinner check.
inline Caso cliente()
{
    return {[] { return new NuevoClienteSheet; }, Como::Dialogo, cargado};
}
inline Caso usuario()
{
    return {[] { return new NuevoUsuarioSheet; }, Como::Dialogo, cargado};
}
inline Caso movimiento()
{
    return {[] { return new RegistrarMovimientoScreen(QStringLiteral("OP-1"), QStringLiteral("INTERNO")); },
            Como::Dialogo, cargado};
}
// Takes the Caso by value and returns the changed copy, leaving the argument as it was; the narrow
// rows pair it with ancho 600.
inline Caso enHoja(Caso c)
{
    c.como = Como::Hoja;
    return c;
}
// The 600 is applied by abrir only after the surface is ready at its opening width, so the row
// tests a layout that must reflow while open; it is paired with ancho 1280.
inline Caso estrechado(Caso c)
{
    c.estrecharA = 600;
    return c;
}
// estrecharA keeps its default 0, so pages are never narrowed after opening.
inline Caso pagina(std::function<QWidget*()> crear, std::function<bool(QWidget*)> listo)
{
    return {std::move(crear), Como::Pagina, std::move(listo)};
}

// The controls of s that Tab stops on.
inline QList<QWidget*> paradas(QWidget* s)
{
    QList<QWidget*> out;
    // findChildren walks the whole tree under s, and the result keeps that order rather than the
    // Tab chain's.
    for (QWidget* w : s->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(s) &&
            w->isEnabled())
            out << w;
    return out;
}

inline QString nombre(const QWidget* w)
{
    // Falls back to the accessible name when there is no object name: a QLineEdit named "primero"
    // gives "QLineEdit:primero", and one with neither name gives "QLineEdit:".
    QString n = w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + n;
}

} // namespace teclado

// Lets Caso be a QTest column type, which addColumn<Caso> and QFETCH need.
Q_DECLARE_METATYPE(teclado::Caso)

// Opens each surface on a fresh navigator; the back end answers every load the surfaces make.
class SuperficiesTeclado : public FormularioPrueba {
protected:
    // Created in prepararSuperficies and destroyed in cerrarSuperficies, so each test function
    // gets a fresh environment and back end.
    std::unique_ptr<Entorno> e;

    void prepararSuperficies()
    {
        // The form is reset before the new Entorno exists, and the session is started before any
        // answer is registered; all answers are in place before abrir creates a surface.
        reiniciarFormulario();
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
        auto& b = e->backend;
        // Each call registers a canned JSON body for one route; the surfaces opened later read
        // their choices from these bodies.
        b.responderJson(QStringLiteral("tipodocs/"),
                        R"([{"id":"01","descripcion":"DNI"},{"id":"06","descripcion":"RUC"}])");
        b.responderJson(QStringLiteral("roles/"),
                        R"([{"id":"0003","descripcion":"Operario"},{"id":"0001","descripcion":"Administrador"}])");
        b.responderJson(QStringLiteral("clientes/"), R"([{"id":"C1","descripcion":"Ana Textil","num_doc":"2045"}])");
        b.responderJson(QStringLiteral("tipoprendas/"), R"([{"id":"T1","descripcion":"Polo"}])");
        b.responderJson(QStringLiteral("modelos/"), R"([{"id":"M1","codigo":"CAM-001","descripcion":"Camisa"}])");
        b.responderJson(QStringLiteral("etapas/"),
                        R"([{"id":"E1","descripcion":"Corte"},{"id":"E2","descripcion":"Costura"}])");
        b.responderJson(QStringLiteral("motivos/"), R"([{"id":"0001","descripcion":"Envío a confección"}])");
        b.responderJson(QStringLiteral("colores/"), R"([{"id":"C1","descripcion":"Rojo"}])");
        b.responderJson(QStringLiteral("tallas/"), R"([{"id":"T1","descripcion":"S"}])");
        b.responderJson(QStringLiteral("costureros/"), R"([{"id":"K1","descripcion":"Rosa Quispe"}])");
        b.responderJson(QStringLiteral("produccion/faltantes-costura/"), "[]");
        b.responderJson(QStringLiteral("produccion/faltantes-retorno/"), "[]");
        b.responderJson(QStringLiteral("produccion/pedido/detalle/"), "[]");
        // The body is split over two raw literals that the compiler joins into one.
        b.responderJson(QStringLiteral("produccion/tareas/listado/"),
                        R"([{"id":"T1","titulo":"Revisar hilos","nota_adicional":null,"prioridad":2,)"
                        R"("completada":"N","fecha_vencimiento":"2025-03-20"}])");
        // Two productions, so the production page's "listaProduccion" list has rows and conFilas
        // can report it as ready.
        b.responderJson(prod::kRutaLista, R"([{"id":"P-001","modelo":"POLO PIQUE","cliente":"Textil Andina",)"
                                          R"("mes_produccion":"Marzo 2025","etapa_actual":"Costura"},)"
                                          R"({"id":"P-002","modelo":"POLOCHE","cliente":"Modas Lima",)"
                                          R"("mes_produccion":"Abril 2025","etapa_actual":"Corte"}])");
        b.responderJson(QStringLiteral("produccion/agenda/"),
                        R"([{"fecha_programado":"2025-03-07T10:00:00","produccion_id":"P-001",)"
                        R"("modelo":"POLO PIQUE","cliente":"Textil Andina","etapa":"Costura","estado":"PE"}])");
        b.responderJson(QStringLiteral("produccion/tareas/agenda/"),
                        R"([{"id":"T1","produccion":"P-001 · POLO","titulo":"Revisar hilos",)"
                        R"("nota_adicional":null,"prioridad":1,"completada":"N","fecha_mostrar":"2025-03-07"}])");
        b.responderJson(QStringLiteral("reportes/entrega-auditoria/"), "[]");
        b.responderJson(prod::kRutaProgreso, prod::rutaJson());
        b.responderJson(prod::kRutaResumen, prod::resumenJson(10, 10));
        b.responderJson(prod::kRutaDetalle, prod::detalleJson());
    }

    // Closes the navigator and the surfaces on it first, then destroys the environment that owns
    // the back end.
    void cerrarSuperficies()
    {
        cerrarNavegador();
        e.reset();
    }

    // The surfaces every keyboard table walks, as rows of the columns caso and ancho.
    static void filasDeSuperficies()
    {
        using namespace teclado;
        // Each test using these rows fetches the surface as caso and the window width as ancho.
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<int>("ancho");
        // New production waits on sinPeticiones, the readiness check for a surface that shows no
        // spinner while it loads.
        QTest::newRow("new production") << Caso{[] { return new NuevaProduccionSheet; }, Como::Dialogo, sinPeticiones}
                                        << 1280;
        QTest::newRow("stage registration")
            << Caso{[] { return new RegistrarProcesoSheet(QStringLiteral("P1")); }, Como::Dialogo, cargado} << 1280;
        QTest::newRow("client, wide") << cliente() << 1280;
        QTest::newRow("client, narrow") << enHoja(cliente()) << 600;
        QTest::newRow("seamstress") << Caso{[] { return new NuevoCostureroSheet; }, Como::Dialogo, cargado} << 1280;
        QTest::newRow("user, wide") << usuario() << 1280;
        QTest::newRow("user, narrow") << enHoja(usuario()) << 600;
        // Opens at 1280, then abrir narrows the window to 600 after the form is ready.
        QTest::newRow("user, narrowed while open") << estrechado(usuario()) << 1280;
        QTest::newRow("model") << Caso{[] { return new NuevoModeloSheet; }, Como::Dialogo, cargado} << 1280;
        // Only the factory is given, so the row is a Dialogo and counts as ready once it is shown.
        QTest::newRow("catalogue") << Caso{[] { return new NuevoColorSheet; }} << 1280;
        QTest::newRow("movement registration") << movimiento() << 1280;
        QTest::newRow("order") << Caso{[] { return new NuevoPedidoSheet(QStringLiteral("P-1"), false, 0); },
                                       Como::Dialogo, cargado}
                               << 1280;
        QTest::newRow("password change") << Caso{[] { return new CambioPasswordDialog(QStringLiteral("U1")); }} << 1280;
        QTest::newRow("business sign-up") << Caso{[] { return new RegistroEmpresaDialog; }} << 1280;
        QTest::newRow("login") << pagina([] { return new LoginScreen; }, cargado) << 1280;
        QTest::newRow("notes sheet") << Caso{[] { return new TareasSideSheet(prod::kId, false); }, Como::Lateral,
                                             cargado}
                                     << 1280;
        QTest::newRow("model finder") << Caso{[] {
            return new BuscadorModeloDialog(
                {{QStringLiteral("M1"), QStringLiteral("CAM-001"), QStringLiteral("Camisa")},
                 {QStringLiteral("M2"), QStringLiteral("PAN-002"), QStringLiteral("Pantalón")}});
        }} << 1280;
        QTest::newRow("comment dialog") << Caso{[] { return new ComentarioEtapaDialog(QStringLiteral("Hilos")); }}
                                        << 1280;
        // One Caso serves both widths; crear runs on each abrir, so each row gets its own screen.
        const Caso produccion =
            pagina([] { return new ProduccionScreen; }, conFilas(QStringLiteral("listaProduccion")));
        QTest::newRow("production page, wide") << produccion << 1280;
        QTest::newRow("production page, narrow") << produccion << 600;
        const Caso detalle = pagina([] { return new DetalleProduccionScreen(prod::mapa(QStringLiteral("Vigente"))); },
                                    con(QStringLiteral("cabeceraDetalle")));
        QTest::newRow("production detail, wide") << detalle << 1280;
        QTest::newRow("production detail, narrow") << detalle << 600;
        // The frame opens on the agenda: settled once its month shows and its loads have answered.
        const auto agendaLista = [](QWidget* w) {
            return w->findChild<QWidget*>(QStringLiteral("cuadriculaMes")) != nullptr && clienteLibre();
        };
        const Caso marco = pagina([] { return new MainNavigation; }, agendaLista);
        QTest::newRow("main frame, wide") << marco << 1280;
        QTest::newRow("main frame, narrow") << marco << 600;
        QTest::newRow("agenda") << pagina([] { return new CalendarioScreen; }, agendaLista) << 1280;
        // The settings hub waits on nothing beyond the animations.
        QTest::newRow("settings hub") << pagina([] { return new ConfiguracionScreen; }, [](QWidget*) { return true; })
                                      << 1280;
    }

    // Opens c on a fresh navigator ancho wide; nullptr when it did not finish loading.
    QWidget* abrir(const teclado::Caso& c, int ancho)
    {
        using teclado::Como;
        // Fails before crear is called, so no surface is built when the navigator cannot be shown.
        if (!mostrarNavegador(ancho))
            return nullptr;
        // Tall enough that no form scrolls: every control is where the eye reads it.
        nav->resize(ancho, 1400);
        QWidget* s = c.crear();
        switch (c.como) {
        case Como::Dialogo:
        // The second argument is true only for Hoja, so the same path serves both dialogs and
        // sheets.
        case Como::Hoja: abrirComoRuta(s, c.como == Como::Hoja); break;
        case Como::Lateral:
            // A side sheet opens over a page, so a placeholder label is pushed first.
            nav->push(new QLabel(QStringLiteral("Detalle")));
            nav->showSideSheet(s);
            break;
        case Como::Pagina: nav->push(s); break;
        }
        // Readiness is polled only after the animations end, for up to 5000 ms, with c.listo
        // called on the same widget s each time.
        if (!esperarAnimaciones(nav.get()) || !QTest::qWaitFor([&] { return c.listo(s); }, 5000))
            return nullptr;
        // Narrowing comes after readiness, so the still-geometry wait below measures the reflowed
        // layout; the height stays 1400.
        if (c.estrecharA > 0)
            nav->resize(c.estrecharA, 1400);
        // The rows built after a load, or moved by a narrower window, settle in a few layout
        // passes: until two looks in a row find every control where it was.
        QList<QRect> antes;
        // antes starts empty, so the first poll returns true only for a surface with no Tab stops.
        // Otherwise two polls in a row must find the same rectangles. Example: with three stops
        // where one row moves on the second pass, poll 1 compares [a,b,c] with [] (false), poll 2
        // compares [a,b',c] with [a,b,c] (false), and poll 3 finds [a,b',c] again (true). The wait
        // gives up after 2000 ms.
        const bool quieto = QTest::qWaitFor(
            [&] {
                QList<QRect> ahora;
                for (QWidget* w : teclado::paradas(s))
                    ahora << QRect(w->mapTo(s, QPoint(0, 0)), w->size());
                const bool igual = ahora == antes;
                antes = ahora;
                return igual;
            },
            2000);
        // && binds tighter than ?:, so the animations are waited on only when the geometry
        // settled, and s is returned only if both waits succeed.
        return quieto && esperarAnimaciones(nav.get()) ? s : nullptr;
    }
};
