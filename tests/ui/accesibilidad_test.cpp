// Every screen, dialog and sheet as assistive technology reads it, wide and narrow: each control
// has a name and an action, nothing answers only to a pointer, every visible text is in the tree;
// and the default action of rows, menu entries and segmented choices does what a click does.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "produccion_fixture.h"

#include "screens/calendario_screen.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/configuracion/gestion_clientes_screen.h"
#include "screens/configuracion/gestion_colores_screen.h"
#include "screens/configuracion/gestion_costureros_screen.h"
#include "screens/configuracion/gestion_etapas_screen.h"
#include "screens/configuracion/gestion_modelos_screen.h"
#include "screens/configuracion/gestion_tallas_screen.h"
#include "screens/configuracion/gestion_tipo_prendas_screen.h"
#include "screens/configuracion/gestion_usuarios_screen.h"
#include "screens/configuracion/perfil_screen.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "screens/movimiento_detalle_screen.h"
#include "screens/produccion_screen.h"
#include "screens/registrar_movimiento_screen.h"
#include "screens/splash_screen.h"
#include "ui/botones/chip.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/menu_emergente.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/snack_bar.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/dialogs/cambio_password_dialog.h"
#include "widgets/dialogs/comentario_etapa_dialog.h"
#include "widgets/dialogs/detalle_negocio_dialog.h"
#include "widgets/dialogs/inactivity_warning_dialog.h"
#include "widgets/dialogs/registro_empresa_dialog.h"
#include "widgets/panels/detalle_usuario_panel.h"
#include "widgets/sheets/movimientos_list_sheet.h"
#include "widgets/sheets/nueva_produccion_sheet.h"
#include "widgets/sheets/nuevo_corte_sheet.h"
#include "widgets/sheets/nuevo_despacho_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QListView>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

using namespace prod;

namespace {

// Every scene and case runs at both widths. 600 is below the 800 that Escenario::angosto takes as
// narrow, so narrow runs open sheets as bottom sheets.
constexpr int kAncho = 1280;
constexpr int kAngosto = 600;

// ---- Replies for every load the screens make ------------------------------------------------

const QByteArray kProducciones = R"([
  {"id":"P-001","modelo":"POLO PIQUE","cliente":"Textil Andina","mes_produccion":"Marzo 2025",
   "fecha_inicio":"2025-03-07","etapa_actual":"Costura"},
  {"id":"Q-103","modelo":"Casaca Denim","cliente":"Polo Norte SAC","mes_produccion":"Abril 2025",
   "fecha_inicio":"2025-04-01T09:30:00","etapa_actual":"Corte"}
])";
// Lists carry two entries each, so pickers and lists show more than one row.
const QByteArray kColores = R"([{"id":"C1","descripcion":"Rojo"},{"id":"C2","descripcion":"Azul"}])";
const QByteArray kTallas = R"([{"id":"T1","descripcion":"S"},{"id":"T2","descripcion":"M"}])";
const QByteArray kLineas = R"([{"item":1,"color":"Rojo","talla":"M","cantidad":10},)"
                           R"({"item":2,"color":"Azul","talla":"S","cantidad":5}])";
const QByteArray kMotivos = R"([{"id":"0001","descripcion":"Envío a confección"},)"
                            R"({"id":"0002","descripcion":"Retorno de confección"}])";
const QByteArray kCostureros = R"([{"id":"K1","descripcion":"Rosa Quispe","num_doc":"40112233"},)"
                               R"({"id":"K2","descripcion":"Juan Pérez","num_doc":"40998877"}])";
const QByteArray kClientes = R"([{"id":"C1","descripcion":"Ana Textil","num_doc":"20451234"},)"
                             R"({"id":"C2","descripcion":"Modas Lima","num_doc":"20998877"}])";
const QByteArray kModelos = R"([{"id":"M1","codigo":"CAM-001","descripcion":"Camisa Oxford"},)"
                            R"({"id":"M2","codigo":"PAN-002","descripcion":"Pantalón Cargo"}])";
const QByteArray kUsuarios = R"([{"id":"U2","rol":"Administrador","usuario":"44556677","nombres":"Rosa",)"
                             R"("apellidos":"Quispe","estado":"AC"}])";
const QByteArray kTipos = R"([{"id":"01","descripcion":"DNI"},{"id":"06","descripcion":"RUC"}])";
const QByteArray kRoles = R"([{"id":"0003","descripcion":"Operario"},{"id":"0001","descripcion":"Administrador"}])";
const QByteArray kPrendas = R"([{"id":"T1","descripcion":"Polo"},{"id":"T2","descripcion":"Camisa"}])";
const QByteArray kEtapas = R"([{"id":"E1","descripcion":"Corte","orden":1,"verifica":"C"},)"
                           R"({"id":"E2","descripcion":"Costura","orden":2,"verifica":"N"}])";
// One record carries the fields of several master kinds, so responderTodo uses it for the client,
// seamster and model detail paths alike.
const QByteArray kMaestro = R"({"descripcion":"Ana Textil","tipo_documento":"DNI","num_doc":"20451234",)"
                            R"("codigo":"CAM-001","tipo_prenda":"Blusa","telefono":"987654321",)"
                            R"("correo":"ana@taller.pe","direccion":"Av. Lima 123","usuario_registra":"luis",)"
                            R"("fecha_registro":"2025-03-01T09:00:00"})";
const QByteArray kAgenda = R"([{"fecha_programado":"2025-03-07T10:00:00","produccion_id":"P-001",)"
                           R"("modelo":"POLO PIQUE","cliente":"Textil Andina","etapa":"Costura","estado":"PE"}])";
const QByteArray kTareasAgenda =
    R"([{"id":"T1","produccion":"P-001 · POLO","titulo":"Revisar hilos",)"
    R"("nota_adicional":null,"prioridad":1,"completada":"N","fecha_mostrar":"2025-03-07"}])";
// Two reports of different tipo, so the agenda's reports view has both a delivery and an audit
// entry for the "categoría Auditoría" case to choose between.
const QByteArray kReportes =
    R"([{"id":"R1","modelo":"Polo Box","cliente":"Modas Lima",)"
    R"("mes_produccion":"Marzo 2025","fecha_entrega":"2025-03-09T21:00:00","tipo":"entrega"},)"
    R"({"id":"R2","modelo":"Short","cliente":"Modas Lima",)"
    R"("mes_produccion":"Marzo 2025","fecha_entrega":"2025-03-10T21:00:00","tipo":"auditoria"}])";
const QByteArray kTareas = R"([{"id":"T1","titulo":"Revisar hilos","nota_adicional":"Costura fina","prioridad":2,)"
                           R"("completada":"N","fecha_vencimiento":"2025-03-20"}])";
// Two movements with different ing_sal values. The history's first row is the one that
// menuMovimiento right-clicks.
const QByteArray kMovimientos = R"([{"id":"MOV-0007","costurero":"Rosa","motivo":"Envío","total":5,)"
                                R"("estado":"AC","ing_sal":"S"},{"id":"MOV-0008","costurero":"Juan",)"
                                R"("motivo":"Retorno","total":3,"estado":"AC","ing_sal":"I"}])";
const QByteArray kMovimiento =
    R"([{"id":"MOV-0007","item":1,"modelo":"Polo","costurero":"Rosa Quispe",)"
    R"("motivo":"Envío","total":4,"fecha_registro":"2024-03-05T14:07:09",)"
    R"("usuario_registra":"ana","observacion":"Sin botones","cantidad":4,"color":"Azul",)"
    R"("talla":"M","usuario_edita":"Luis","fecha_edita":"2024-03-06T09:30:00","estado":"AC"}])";

void responderTodo(FakeBackend& b)
{
    // Paths nest ("produccion/" and "produccion/detalle/"), each with its own body. Loads that
    // have nothing to show still get "[]", so that they finish.
    const QList<std::pair<const char*, QByteArray>> rutas = {
        {"produccion/", kProducciones},
        {"produccion/progreso/", rutaJson()},
        {"produccion/resumen-detalle/", resumenJson(10, 10, 4, 2)},
        {"produccion/detalle/", detalleJson()},
        {"produccion/agenda/", kAgenda},
        {"produccion/tareas/agenda/", kTareasAgenda},
        {"reportes/entrega-auditoria/", kReportes},
        {"produccion/tareas/listado/", kTareas},
        {"produccion/movimientos/listado/", kMovimientos},
        {"produccion/movimientos/detalle/", kMovimiento},
        {"produccion/pedido/detalle/", kLineas},
        {"produccion/corte/detalle/", kLineas},
        {"produccion/despacho/detalle/", "[]"},
        {"produccion/cantidad-despacho/", "[]"},
        {"produccion/faltantes-costura/", "[]"},
        {"produccion/faltantes-retorno/", "[]"},
        {"colores/", kColores},
        {"tallas/", kTallas},
        {"motivos/", kMotivos},
        {"costureros/", kCostureros},
        {"clientes/", kClientes},
        {"modelos/", kModelos},
        {"usuarios/listado/", kUsuarios},
        {"tipodocs/", kTipos},
        {"roles/", kRoles},
        {"tipoprendas/", kPrendas},
        {"etapas/", kEtapas},
        {"clientes/detalle/", kMaestro},
        {"costureros/detalle/", kMaestro},
        {"modelos/detalle/", kMaestro},
    };
    for (const auto& [ruta, cuerpo] : rutas)
        b.responderJson(QString::fromUtf8(ruta), cuerpo);
}

// ---- The tree --------------------------------------------------------------------------------

QString nombreRol(QAccessible::Role r)
{
    // Uses Qt's meta-enum to give the role's enum key, for instance "Button". A value with no key
    // falls back to its number.
    const char* k = QMetaEnum::fromType<QAccessible::Role>().valueToKey(r);
    return k ? QString::fromLatin1(k) : QString::number(r);
}

// One step of an element's path: its role, its class and object name, and its name.
QString paso(QAccessibleInterface* i)
{
    // Example: a push button with object name "guardar" and accessible name "Guardar" gives
    // Button(QPushButton#guardar) "Guardar". Names are cut to 40 characters.
    QString s = nombreRol(i->role());
    if (QObject* o = i->object()) {
        s += QLatin1Char('(') + QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            s += QLatin1Char('#') + o->objectName();
        s += QLatin1Char(')');
    }
    const QString n = i->text(QAccessible::Name);
    if (!n.isEmpty())
        s += QStringLiteral(" \"") + n.left(40) + QLatin1Char('"');
    return s;
}

// Drops every '&' (mnemonic markers included) and folds whitespace, so "&Guardar\n  cambios" and
// "Guardar cambios" compare equal. Every text comparison in the walk goes through it.
QString normal(QString t) { return t.remove(QLatin1Char('&')).simplified(); }

// Roles that act when activated count as interactive by role alone. An element of any other role
// counts only when its widget takes focus by Tab.
bool interactivo(QAccessibleInterface* i)
{
    switch (i->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::MenuItem:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown: return true;
    default: break;
    }
    // An edit only when it takes focus: a picker's read-only inner edit is the picker's.
    auto* w = qobject_cast<QWidget*>(i->object());
    // Both the accessible state and the widget's focus policy must agree. A widget that takes
    // focus only by click is not counted.
    return w && i->state().focusable && (w->focusPolicy() & Qt::TabFocus);
}

// A list or table: its rows carry the actions.
bool contenedor(QAccessibleInterface* i)
{
    // Lists, tables and trees are excused in visitar from offering an action of their own.
    return i->tableInterface() || i->role() == QAccessible::List || i->role() == QAccessible::Table ||
           i->role() == QAccessible::Tree;
}

// The widget and its children, the widget first.
template <typename T> QList<T*> conHijos(QWidget* raiz)
{
    // qobject_cast yields null for another type, so raiz is included only when it is itself a T.
    // findChildren then adds every descendant of that type, recursively.
    QList<T*> out;
    if (auto* t = qobject_cast<T*>(raiz))
        out << t;
    return out + raiz->findChildren<T*>();
}

// The actions an element offers besides taking focus.
QStringList accionesPropias(QAccessibleInterface* i)
{
    // A null interface, or one without an action interface, gives an empty list. A widget offering
    // only focus also ends up empty.
    QStringList a = i && i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
    a.removeAll(QAccessibleActionInterface::setFocusAction());
    return a;
}

// Collects the problems of one surface. visitar walks the accessible tree and fills textos,
// alcanzados and botones. soloPuntero and textosVisibles then check the widget tree, the latter
// against what visitar collected, so recorrer calls visitar first.
struct Recorrido {
    // Prefix put before every message, such as "[ajustes, 600 px] ".
    QString escena;
    QStringList fallos;
    QStringList textos; // every name, value and text in the tree
    // Objects met in the accessible tree. textosVisibles checks a label that was never met only
    // against all collected texts.
    QSet<const QObject*> alcanzados;
    // Many paths may share a key. recorrer reports every key inserted more than once.
    QMultiHash<QString, QString> botones; // role and name -> path, of every button, check, tab and link

    // A message is the scene prefix, the element's path and what is wrong, concatenated with no
    // separator added.
    void fallo(const QString& ruta, const QString& que) { fallos << escena + ruta + que; }

    void visitar(QAccessibleInterface* i, const QString& ruta, int profundidad)
    {
        // Invisible elements and their subtrees are skipped. The depth cap of 80 stops the walk on
        // a tree that loops or nests that deep.
        if (!i || !i->isValid() || i->state().invisible || profundidad > 80)
            return;
        const QString aqui = ruta.isEmpty() ? paso(i) : ruta + QStringLiteral(" > ") + paso(i);
        // Messages name the element by its last steps, the surface first.
        const QStringList pasos = aqui.split(QStringLiteral(" > "));
        // Example: the seven steps A > B > C > D > E > F > G shorten to A > … > D > E > F > G.
        // Five steps or fewer stay whole.
        const QString corta = pasos.size() <= 5 ? aqui
                                                : pasos.first() + QStringLiteral(" > … > ") +
                                                      pasos.mid(pasos.size() - 4).join(QStringLiteral(" > "));
        if (QObject* o = i->object())
            alcanzados.insert(o);
        // Names and values both count as text a reader hears, after normal(). Empty ones are not
        // kept.
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value})
            if (const QString s = normal(i->text(t)); !s.isEmpty())
                textos << s;
        // The full text of text-bearing elements such as edits and labels, read from position 0 to
        // its character count.
        if (QAccessibleTextInterface* t = i->textInterface())
            if (const QString s = normal(t->text(0, t->characterCount())); !s.isEmpty())
                textos << s;
        if (interactivo(i)) {
            // A nameless control fails even when disabled. Only the action check below excuses
            // disabled elements and lists.
            if (i->text(QAccessible::Name).trimmed().isEmpty())
                fallo(corta, QStringLiteral(": interactive element without a name"));
            // Any action counts here, focus included. soloPuntero is stricter, through
            // accionesPropias.
            const QStringList acciones = i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
            if (!i->state().disabled && !contenedor(i) && acciones.isEmpty())
                fallo(corta, QStringLiteral(": interactive element without an action"));
            switch (i->role()) {
            case QAccessible::Button:
            case QAccessible::CheckBox:
            case QAccessible::RadioButton:
            case QAccessible::PageTab:
            case QAccessible::Link:
                // Only named buttons, checks, radios, tabs and links are recorded. The key is the
                // role plus the quoted name, and the value is the last two steps of the path, for
                // the message that recorrer writes.
                if (!i->text(QAccessible::Name).isEmpty())
                    botones.insert(nombreRol(i->role()) + QStringLiteral(" \"") + i->text(QAccessible::Name) +
                                       QLatin1Char('"'),
                                   pasos.mid(std::max<qsizetype>(0, pasos.size() - 2)).join(QStringLiteral(" > ")));
                break;
            default: break;
            }
        }
        const int n = i->childCount();
        // Children are visited in index order with the grown path and depth + 1, so the cap
        // applies per branch.
        for (int k = 0; k < n; ++k)
            visitar(i->child(k), aqui, profundidad + 1);
    }

    // Whether w sits in a keyboard-reachable list (its viewport or a widget on it): its rows
    // stand for it.
    static bool enListaEnfocable(const QWidget* w)
    {
        // Walks up from w to the nearest item view, and only that first view decides. The view
        // itself is excluded (v ≠ w), and a view without Tab focus excuses nothing.
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (auto* v = qobject_cast<const QAbstractItemView*>(p))
                return v != w && (v->focusPolicy() & Qt::TabFocus);
        return false;
    }

    // A frame that a click only hands to the control it holds (a field's box): the keyboard
    // reaches that control directly.
    static bool entregaFoco(const QWidget* w)
    {
        // A focus proxy that takes Tab counts. So does any visible, enabled descendant that takes
        // Tab, found by a recursive search, so a frame around a field passes.
        if (w->focusProxy() && (w->focusProxy()->focusPolicy() & Qt::TabFocus))
            return true;
        for (const QWidget* h : w->findChildren<QWidget*>())
            if (h->isVisible() && h->isEnabled() && (h->focusPolicy() & Qt::TabFocus))
                return true;
        return false;
    }

    static QString ruta(const QWidget* w, const QWidget* raiz)
    {
        // Builds the class#name chain from w up to raiz inclusive: the loop stops at raiz's
        // parent, or at the top when w is not under raiz.
        QStringList partes;
        for (const QWidget* p = w; p && p != raiz->parentWidget(); p = p->parentWidget())
            partes.prepend(QString::fromLatin1(p->metaObject()->className()) +
                           (p->objectName().isEmpty() ? QString() : QLatin1Char('#') + p->objectName()));
        // Longer than five parts keeps the first and the last four, the same shortening that
        // visitar uses.
        if (partes.size() > 5)
            partes = QStringList{partes.first(), QStringLiteral("…")} + partes.mid(partes.size() - 4);
        return partes.join(QStringLiteral(" > "));
    }

    void soloPuntero(QWidget* raiz)
    {
        // A widget counts as clickable when it is a button or shows a pointing-hand cursor of its
        // own. It passes when it takes Tab, sits in a focusable list, hands its focus on, or
        // offers an accessible action other than focus.
        for (QWidget* w : conHijos<QWidget>(raiz)) {
            // Widgets in another window than the surface's (popups, tool windows) are skipped, as
            // are hidden and disabled ones.
            if (!w->isVisible() || !w->isEnabled() || w->window() != raiz->window())
                continue;
            // WA_SetCursor is true only for a cursor set on the widget itself, so children that
            // merely inherit a hand cursor from a parent are not counted.
            const bool mano = w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
            if (!mano && !qobject_cast<QAbstractButton*>(w))
                continue;
            if ((w->focusPolicy() & Qt::TabFocus) || enListaEnfocable(w) || entregaFoco(w))
                continue;
            if (!accionesPropias(QAccessible::queryAccessibleInterface(w)).isEmpty())
                continue;
            fallo(ruta(w, raiz), QStringLiteral(": clickable (%1) but neither focusable nor with an accessible action")
                                     .arg(mano ? QStringLiteral("pointing hand") : QStringLiteral("button")));
        }
    }

    // Substring match against every collected text: "Rojo" is found in a name "Color: Rojo". An
    // empty or whitespace-only text always counts as present.
    bool enArbol(const QString& texto) const
    {
        const QString t = normal(texto);
        if (t.isEmpty())
            return true;
        for (const QString& s : textos)
            if (s.contains(t))
                return true;
        return false;
    }

    void textosVisibles(QWidget* raiz)
    {
        // Reports the widget's path and the first 60 characters of the normalised text when no
        // collected text contains it.
        auto comprobar = [&](const QWidget* w, const QString& texto, const char* que) {
            if (!enArbol(texto))
                fallo(ruta(w, raiz), QStringLiteral(": visible %1 \"%2\" is no accessible name or text")
                                         .arg(QString::fromLatin1(que), normal(texto).left(60)));
        };
        // A label in the tree must expose its own text: the same words elsewhere (a list row, a
        // title) do not tell a screen reader what this label says.
        for (QLabel* l : conHijos<QLabel>(raiz)) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            // In AutoText the format is Qt's guess from the text itself. Rich text is compared by
            // its plain form, since that is what a reader hears.
            const bool rico =
                l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            const QString texto = rico ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
            // A label not reached in the tree, or without an interface, is only looked for among
            // all collected texts. A reached one must carry its own text in its name, value or
            // text.
            if (!alcanzados.contains(l) || !i) {
                comprobar(l, texto, "label");
                continue;
            }
            QStringList propios{normal(i->text(QAccessible::Name)), normal(i->text(QAccessible::Value))};
            if (QAccessibleTextInterface* t = i->textInterface())
                propios << normal(t->text(0, t->characterCount()));
            // The message shows the name, the first of propios, as the text the label exposes
            // instead.
            if (std::none_of(propios.cbegin(), propios.cend(),
                             [&](const QString& p) { return p.contains(normal(texto)); }))
                fallo(ruta(l, raiz), QStringLiteral(": visible label \"%1\" exposes another text (name \"%2\")")
                                         .arg(normal(texto).left(60), propios.first().left(60)));
        }
        for (auto* t : conHijos<ui::kit::TextoRecortado>(raiz))
            if (t->isVisible())
                comprobar(t, t->texto(), "text");
        for (auto* c : conHijos<ui::kit::Chip>(raiz))
            if (c->isVisible())
                comprobar(c, c->texto(), "chip");
        // A button with no text passes, since enArbol accepts an empty text. The same holds for an
        // empty chip or recortado text.
        for (auto* b : conHijos<QAbstractButton>(raiz))
            if (b->isVisible())
                comprobar(b, b->text(), "button text");
        // Entries are painted by the menu rather than being child widgets, so each entry's text is
        // checked against the menu itself.
        for (auto* menu : conHijos<ui::MenuEmergente>(raiz))
            if (menu->isVisible())
                for (const auto& entrada : menu->entradas())
                    comprobar(menu, entrada.texto, "menu entry");
        for (QAbstractItemView* v : conHijos<QAbstractItemView>(raiz)) {
            if (!v->isVisible() || !v->model())
                continue;
            const QAbstractItemModel* m = v->model();
            // At most 60 rows per view, but every column of those rows is checked. Only the top
            // level under the view's root index is read.
            const int filas = std::min(m->rowCount(v->rootIndex()), 60);
            const int columnas = m->columnCount(v->rootIndex());
            for (int f = 0; f < filas; ++f)
                for (int c = 0; c < columnas; ++c) {
                    const QModelIndex i = m->index(f, c, v->rootIndex());
                    // An empty cell passes, since enArbol accepts it. Each failing cell gets its
                    // own message with row and column.
                    const QString t = i.data(Qt::DisplayRole).toString();
                    if (!enArbol(t))
                        fallo(ruta(v, raiz), QStringLiteral(": row %1 column %2 shows \"%3\", which no accessible "
                                                            "name or text holds")
                                                 .arg(f)
                                                 .arg(c)
                                                 .arg(normal(t).left(60)));
                }
        }
    }

    void recorrer(QWidget* raiz)
    {
        // Without an active screen reader Qt tells the views' accessible tables nothing of model
        // changes: reset them so that they read the rows now shown.
        for (QAbstractItemView* v : raiz->findChildren<QAbstractItemView*>())
            textosFilas(v);
        // The walk starts from the surface's own interface with an empty path at depth 0.
        visitar(QAccessible::queryAccessibleInterface(raiz), QString(), 0);
        // Controls that share a name must say which is which.
        for (const QString& n : botones.uniqueKeys())
            if (botones.count(n) > 1)
                fallo(QString(), QStringLiteral("%1 controls share the name %2, none says which: %3")
                                     .arg(botones.count(n))
                                     .arg(n, botones.values(n).join(QStringLiteral(" | "))));
        soloPuntero(raiz);
        // Runs after visitar, as it reads alcanzados and textos.
        textosVisibles(raiz);
    }
};

// The first element under raiz, in tree order, with that role whose name is or begins with nombre.
QAccessibleInterface* buscar(QAccessibleInterface* raiz, QAccessible::Role rol, const QString& nombre, int prof = 0)
{
    // Depth-first with children in index order, so the first match in tree order wins. Invisible
    // subtrees are not searched, and the same depth cap as visitar applies.
    if (!raiz || !raiz->isValid() || raiz->state().invisible || prof > 80)
        return nullptr;
    // A prefix match: "Rosa" also finds "Rosa Quispe", and an empty nombre matches the first
    // element of that role.
    if (raiz->role() == rol && raiz->text(QAccessible::Name).startsWith(nombre))
        return raiz;
    const int n = raiz->childCount();
    for (int k = 0; k < n; ++k)
        if (QAccessibleInterface* c = buscar(raiz->child(k), rol, nombre, prof + 1))
            return c;
    return nullptr;
}

// ---- Opening each surface --------------------------------------------------------------------

// The surfaces a user sees before signing in; every other one is opened signed in.
const QStringList kAntesDeEntrar = {QStringLiteral("bienvenida"), QStringLiteral("ingreso"),
                                    QStringLiteral("registro de empresa")};

// Holds everything one scene needs. Members are built in declaration order (e, carpeta, v, rutas),
// so the constructor body can point the documents at carpeta and register replies before any
// surface opens. They are destroyed in reverse order: rutas first, the environment last.
struct Escenario {
    Escenario(const QString& escena, int ancho) : v(ancho, 800)
    {
        // Documents go to a temporary folder that is removed with the Escenario.
        e.documentos->carpeta = carpeta.path();
        responderTodo(e.backend);
        // Scenes outside kAntesDeEntrar start signed in.
        if (!kAntesDeEntrar.contains(escena))
            e.iniciarSesion();
    }
    ~Escenario()
    {
        // Toasts last 60 seconds (set in initTestCase), so they are usually still shown when a
        // scene ends. Each one is scheduled for deletion here, before the window's members go.
        if (auto* capa = ui::ToastOverlay::de(&v.ventana))
            for (auto* t : capa->toasts())
                t->deleteLater();
    }

    // Reads the window's actual width: 600 counts as narrow, 1280 as wide.
    bool angosto() const { return v.ventana.width() < 800; }

    // Loads answered and drawn, animations over.
    void asentar()
    {
        // Three rounds of waiting for the client and then for the animations, so that work started
        // during one wait is caught by the next.
        for (int k = 0; k < 3; ++k) {
            esperarClienteLibre();
            esperarAnimaciones(&v.ventana);
        }
    }

    template <typename T> T* pantalla(T* p)
    {
        // Clears every route and leaves p as the only screen before waiting.
        v.nav->pushAndRemoveAll(p);
        asentar();
        return p;
    }

    // A sheet shown the way its opener shows it: a dialog when wide, a bottom sheet when narrow.
    QWidget* hoja(QWidget* contenido, int anchoDialogo = 0)
    {
        ui::OpcionesRuta op;
        // 0 leaves the options' default dialog width. The route's task is kept in rutas, which is
        // destroyed with the Escenario.
        if (anchoDialogo)
            op.anchoDialogo = anchoDialogo;
        rutas.push_back(angosto() ? v.nav->showBottomSheet(contenido, op) : v.nav->showDialog(contenido, op));
        asentar();
        return contenido;
    }

    QWidget* visibleLlamado(const QString& nombre) const { return visible<QWidget>(v.ventana, nombre); }

    // A click on the visible control of that name.
    bool pulsar(const QString& nombre)
    {
        // The name is looked up over the whole window, and the first visible match is clicked in
        // its centre.
        QWidget* b = visibleLlamado(nombre);
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        asentar();
        return true;
    }

    // The route a click on the visible control of that name opens.
    QWidget* abrirCon(const QString& nombre)
    {
        const int antes = v.nav->cantidadRutas();
        // Counts routes before the click and waits up to 5 s for one more. Example: with 1 route
        // before, a click that opens a dialog makes the count 2, and the dialog, now the top
        // route, is returned.
        if (!pulsar(nombre) || !QTest::qWaitFor([&] { return v.nav->cantidadRutas() > antes; }, 5000))
            return nullptr;
        asentar();
        return v.nav->rutaSuperior();
    }

    // A click on the first row of the visible list of that name; the surface then shown.
    QWidget* abrirFila(QWidget* pantalla, const QString& lista = QString())
    {
        // With no list name, the first visible QListView of the surface is used. A view missing,
        // or no row 0 to click, gives nullptr.
        auto* vista = lista.isEmpty() ? visible<QListView>(*pantalla) : visible<QListView>(*pantalla, lista);
        if (!vista || !pulsarFila(vista, 0))
            return nullptr;
        asentar();
        return v.nav->rutaSuperior();
    }

    Entorno e;
    QTemporaryDir carpeta;
    VentanaPrueba v;
    std::vector<QCoro::Task<ui::ResultadoRuta>> rutas;
};

using Apertura = std::function<QWidget*(Escenario&)>;

QWidget* historial(Escenario& m)
{
    // The history is shown as a 1250-wide dialog when wide, and told whether the window is narrow.
    return m.hoja(new MovimientosListSheet(kId, QStringLiteral("Vigente"), m.angosto(), QStringLiteral("INTERNO")),
                  1250);
}

// One screen to open by name. crear makes a fresh widget each call, as each scene takes ownership
// through the navigator.
struct Maestro {
    const char* nombre;
    std::function<QWidget*()> crear;
};

const QList<Maestro> kMaestros = {
    {"clientes", [] { return new GestionClientesScreen; }},
    {"costureros", [] { return new GestionCosturerosScreen; }},
    {"modelos", [] { return new GestionModelosScreen; }},
    {"usuarios", [] { return new GestionUsuariosScreen; }},
};

const QList<Maestro> kCatalogos = {
    {"tipos de prenda", [] { return new GestionTipoPrendasScreen; }},
    {"tallas", [] { return new GestionTallasScreen; }},
    {"colores", [] { return new GestionColoresScreen; }},
    {"etapas", [] { return new GestionEtapasScreen; }},
};

// The "+" of a maintenance or catalogue screen, whichever layout shows it.
QWidget* abrirFormulario(Escenario& m, QWidget* pantalla)
{
    // The first visible button whose object name starts with "agregar" or is "crearCatalogo" is
    // chosen. abrirCon then clicks it by that name, looking it up again in the window.
    for (auto* b : pantalla->findChildren<QAbstractButton*>())
        if (b->isVisible() &&
            (b->objectName().startsWith(QLatin1String("agregar")) || b->objectName() == QLatin1String("crearCatalogo")))
            return m.abrirCon(b->objectName());
    return nullptr;
}

// The history's first row, its menu opened by a secondary click.
QWidget* menuMovimiento(Escenario& m)
{
    QWidget* h = historial(m);
    auto* vista = visible<QListView>(*h);
    // An empty rectangle means no first row is laid out, and no click is tried.
    const QRect r = vista ? rectFila(vista, 0) : QRect();
    if (r.isEmpty())
        return nullptr;
    // The right click goes to the viewport at the row's centre, since the viewport receives a
    // list's mouse events.
    QTest::mouseClick(vista->viewport(), Qt::RightButton, {}, r.center());
    m.asentar();
    // The in-window menu now open, or null when the click opened none.
    return ui::MenuEmergente::abierto(&m.v.ventana);
}

// Builds the list anew on each call. recorrido_data and apertura both call it, and apertura takes
// the first entry of a name, so scene names must differ.
QList<std::pair<QString, Apertura>> escenas()
{
    QList<std::pair<QString, Apertura>> out = {
        {QStringLiteral("bienvenida"),
         [](Escenario& m) -> QWidget* {
             auto* p = new SplashScreen;
             // Pushed without asentar, unlike m.pantalla.
             m.v.nav->pushAndRemoveAll(p);
             return p;
         }},
        {QStringLiteral("notificación"),
         [](Escenario& m) -> QWidget* {
             // A toast's countdown runs as long as it shows: wait for the toast, not for stillness.
             NotificationService::instance().showError(m.v.nav, QStringLiteral("No se pudo guardar el pedido"));
             auto* capa = ui::ToastOverlay::de(&m.v.ventana);
             // The toast's own widget is the surface checked. Waiting stops after 5 s, and the
             // scene then fails as not opened.
             if (!capa || !QTest::qWaitFor([capa] { return !capa->toasts().isEmpty(); }, 5000))
                 return nullptr;
             return capa->toasts().first();
         }},
        {QStringLiteral("barra de aviso"),
         [](Escenario& m) -> QWidget* {
             // A bare label becomes the top route, so that the snack bar has a screen to show
             // over.
             m.v.nav->pushAndRemoveAll(new QLabel(QStringLiteral("Etapas")));
             auto* b =
                 ui::SnackBar::mostrar(m.v.nav->rutaSuperior(), QStringLiteral("Nuevo orden guardado"), Qt::darkGreen);
             m.asentar();
             return b;
         }},
        {QStringLiteral("ingreso"), [](Escenario& m) -> QWidget* { return m.pantalla(new LoginScreen); }},
        {QStringLiteral("marco"), [](Escenario& m) -> QWidget* { return m.pantalla(new MainNavigation); }},
        // The side menu the other way round (narrow windows have none: the bar stays).
        {QStringLiteral("marco, menú alternado"),
         [](Escenario& m) -> QWidget* {
             auto* marco = m.pantalla(new MainNavigation);
             // Parsed as (pulsar || angosto) ? marco : nullptr. When wide, the toggle must be
             // found and clicked. When narrow, the frame is returned whether or not the click
             // happened.
             return m.pulsar(QStringLiteral("alternarMenu")) || m.angosto() ? marco : nullptr;
         }},
        {QStringLiteral("producción"), [](Escenario& m) -> QWidget* { return m.pantalla(new ProduccionScreen); }},
        {QStringLiteral("nueva producción"),
         [](Escenario& m) -> QWidget* {
             m.pantalla(new ProduccionScreen);
             return m.abrirCon(QStringLiteral("botonNuevaProduccion"));
         }},
        {QStringLiteral("detalle de producción"),
         [](Escenario& m) -> QWidget* {
             return m.pantalla(new DetalleProduccionScreen(mapa(QStringLiteral("Vigente"))));
         }},
        {QStringLiteral("pedido"),
         [](Escenario& m) -> QWidget* { return m.hoja(new NuevoPedidoSheet(kId, m.angosto(), 10), 1000); }},
        {QStringLiteral("corte"),
         [](Escenario& m) -> QWidget* { return m.hoja(new NuevoCorteSheet(kId, m.angosto(), 4), 1000); }},
        {QStringLiteral("despacho"),
         [](Escenario& m) -> QWidget* {
             return m.hoja(new NuevoDespachoSheet(kId, m.angosto(), QStringLiteral("Vigente")), 1000);
         }},
        {QStringLiteral("registro de etapas"),
         [](Escenario& m) -> QWidget* { return m.hoja(new RegistrarProcesoSheet(kId)); }},
        {QStringLiteral("historial de movimientos"), [](Escenario& m) -> QWidget* { return historial(m); }},
        {QStringLiteral("menú de un movimiento"), menuMovimiento},
        {QStringLiteral("confirmación de anulación"),
         [](Escenario& m) -> QWidget* {
             auto* menu = qobject_cast<ui::MenuEmergente*>(menuMovimiento(m));
             if (!menu)
                 return nullptr;
             // Entry 0 of the movement's menu is chosen, and the scene's surface is the widget
             // named confirmarAnulacion. If it is not shown, the result is nullptr.
             menu->elegir(0);
             m.asentar();
             return m.visibleLlamado(QStringLiteral("confirmarAnulacion"));
         }},
        {QStringLiteral("detalle de movimiento"),
         [](Escenario& m) -> QWidget* { return m.pantalla(new MovimientoDetalleScreen(QStringLiteral("MOV-0007"))); }},
        {QStringLiteral("registro de movimiento"),
         [](Escenario& m) -> QWidget* {
             return m.pantalla(new RegistrarMovimientoScreen(kId, QStringLiteral("INTERNO")));
         }},
        {QStringLiteral("notas"),
         [](Escenario& m) -> QWidget* {
             auto* s = new TareasSideSheet(kId, false);
             // When wide a side sheet, when narrow a bottom sheet, unlike hoja's dialog.
             m.rutas.push_back(m.angosto() ? m.v.nav->showBottomSheet(s) : m.v.nav->showSideSheet(s));
             m.asentar();
             return s;
         }},
        {QStringLiteral("agenda"), [](Escenario& m) -> QWidget* { return m.pantalla(new CalendarioScreen); }},
        {QStringLiteral("agenda, tareas"),
         [](Escenario& m) -> QWidget* {
             auto* p = m.pantalla(new CalendarioScreen);
             // The surface is the calendar screen itself once its tasks tab has been clicked. A
             // missing tab gives nullptr.
             return m.pulsar(QStringLiteral("vistaTareas")) ? p : nullptr;
         }},
        {QStringLiteral("agenda, reportes"),
         [](Escenario& m) -> QWidget* {
             auto* p = m.pantalla(new CalendarioScreen);
             return m.pulsar(QStringLiteral("vistaReportes")) ? p : nullptr;
         }},
        {QStringLiteral("ajustes"), [](Escenario& m) -> QWidget* { return m.pantalla(new ConfiguracionScreen); }},
        {QStringLiteral("perfil"), [](Escenario& m) -> QWidget* { return m.pantalla(new PerfilScreen); }},
        {QStringLiteral("cambio de contraseña"),
         [](Escenario& m) -> QWidget* { return m.hoja(new CambioPasswordDialog(QStringLiteral("U1"))); }},
        {QStringLiteral("registro de empresa"),
         [](Escenario& m) -> QWidget* { return m.hoja(new RegistroEmpresaDialog); }},
        {QStringLiteral("aviso de inactividad"),
         [](Escenario& m) -> QWidget* {
             // Always a dialog, at both widths, with a callback that does nothing. findChild
             // searches recursively under the navigator.
             m.rutas.push_back(m.v.nav->showDialog(new InactivityWarningDialog([] {})));
             m.asentar();
             return m.v.nav->findChild<InactivityWarningDialog*>();
         }},
        {QStringLiteral("comentario de etapa"),
         [](Escenario& m) -> QWidget* { return m.hoja(new ComentarioEtapaDialog(QStringLiteral("Revisar hilos"))); }},
        {QStringLiteral("buscador de modelos"),
         [](Escenario& m) -> QWidget* {
             QList<Modelo> modelos;
             // The models come from the same reply the backend serves, parsed with the client's
             // own parser.
             for (const Json& j : net::parsear(kModelos))
                 modelos << Modelo::fromJson(j);
             return m.hoja(new BuscadorModeloDialog(modelos));
         }},
        {QStringLiteral("confirmación de restablecimiento"),
         [](Escenario& m) -> QWidget* {
             return m.hoja(new ConfirmarResetDialog(QStringLiteral("Rosa Quispe"), QStringLiteral("Taller2025")));
         }},
        {QStringLiteral("mi negocio"), [](Escenario& m) -> QWidget* { return m.pantalla(new DetalleNegocioDialog); }},
        {QStringLiteral("fecha"),
         [](Escenario& m) -> QWidget* {
             m.rutas.push_back(m.v.nav->showDialog(new ui::FechaDialogo(
                 QStringLiteral("Fecha de Costura"), QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 3, 7))));
             m.asentar();
             return m.v.nav->findChild<ui::FechaDialogo*>();
         }},
    };
    // Each maintenance screen gives three scenes: the list, the detail opened from its first row,
    // and the form opened by its "+". Example: "clientes", "clientes, detalle", "clientes,
    // formulario".
    for (const Maestro& s : kMaestros) {
        const QString n = QString::fromUtf8(s.nombre);
        // Each lambda holds its own copy of the factory, so every run builds a fresh screen.
        auto crear = s.crear;
        out.append({n, [crear](Escenario& m) -> QWidget* { return m.pantalla(crear()); }});
        out.append({n + QStringLiteral(", detalle"), [crear](Escenario& m) -> QWidget* {
                        QWidget* p = m.pantalla(crear());
                        return m.abrirFila(p);
                    }});
        out.append({n + QStringLiteral(", formulario"),
                    [crear](Escenario& m) -> QWidget* { return abrirFormulario(m, m.pantalla(crear())); }});
    }
    // Catalogues give two scenes each, with no detail.
    for (const Maestro& s : kCatalogos) {
        const QString n = QString::fromUtf8(s.nombre);
        auto crear = s.crear;
        out.append({n, [crear](Escenario& m) -> QWidget* { return m.pantalla(crear()); }});
        out.append({n + QStringLiteral(", formulario"),
                    [crear](Escenario& m) -> QWidget* { return abrirFormulario(m, m.pantalla(crear())); }});
    }
    return out;
}

Apertura apertura(const QString& nombre)
{
    // Linear search, first match by exact name.
    for (const auto& [n, a] : escenas())
        if (n == nombre)
            return a;
    // An unknown name gives an empty std::function, and calling one throws std::bad_function_call.
    return {};
}

// A default action and what must follow it: the element is found by role and name (in the open
// in-window menu for a menu entry), its action performed through the accessible interface.
struct Paso {
    // Role the element must have.
    QAccessible::Role rol;
    // Matched as a prefix of the accessible name, as in buscar.
    QString nombre;
    // One of the action names of QAccessibleActionInterface, such as the press, toggle or
    // show-menu action.
    QString accion;
    // When set, the search starts at the in-window menu that the previous step opened instead of
    // at the surface.
    bool enMenu = false;
};

// A scene to open, steps to perform in order, and a check polled for up to 5 s after the last
// step.
struct Caso {
    QString escena;
    QList<Paso> pasos;
    // Polled repeatedly, so it must return false until the effect of the action is seen, and hold
    // no state of its own.
    std::function<bool(Escenario&)> hecho;
    QString que; // what a click does, for the message
};

QList<std::pair<QString, Caso>> casos()
{
    // Most cases press. The task ring toggles, and the movement row asks for its menu.
    const QString pulsar = QAccessibleActionInterface::pressAction();
    return {
        {QStringLiteral("fila de producción"),
         {QStringLiteral("producción"),
          {{QAccessible::ListItem, QStringLiteral("POLO PIQUE"), pulsar}},
          [](Escenario& m) { return visible<DetalleProduccionScreen>(m.v.ventana) != nullptr; },
          QStringLiteral("opens the production's detail")}},
        {QStringLiteral("fila de clientes"),
         {QStringLiteral("clientes"),
          {{QAccessible::ListItem, QStringLiteral("Ana Textil"), pulsar}},
          [](Escenario& m) { return !m.e.backend.peticionesA(QStringLiteral("clientes/detalle/")).isEmpty(); },
          QStringLiteral("opens the client's detail")}},
        {QStringLiteral("anillo de una tarea"),
         {QStringLiteral("notas"),
          {{QAccessible::ListItem, QStringLiteral("Revisar hilos"), QAccessibleActionInterface::toggleAction()}},
          [](Escenario& m) {
              // The backend records requests by path, so completion shows as at least one request
              // to the completion path.
              return !m.e.backend.peticionesA(QStringLiteral("produccion/tareas/completar/")).isEmpty();
          },
          QStringLiteral("completes the task")}},
        {QStringLiteral("vista Tareas"),
         {QStringLiteral("agenda"),
          {{QAccessible::PageTab, QStringLiteral("Tareas"), pulsar}},
          [](Escenario& m) { return m.visibleLlamado(QStringLiteral("vistaTareasPrincipal")) != nullptr; },
          QStringLiteral("shows the tasks")}},
        {QStringLiteral("categoría Auditoría"),
         {QStringLiteral("agenda, reportes"),
          {{QAccessible::RadioButton, QStringLiteral("Auditoría"), pulsar}},
          [](Escenario& m) {
              // The audit option (the sidebar's wide, the chip narrow) reads as checked.
              auto* p = visible<CalendarioScreen>(m.v.ventana);
              // The sidebar entry or the chip, whichever is visible. The first visible one found
              // decides, and neither being visible gives false.
              for (const char* opcion : {"menuAuditoria", "chipAuditoria"})
                  if (auto* b = p ? visible<QAbstractButton>(*p, QString::fromLatin1(opcion)) : nullptr)
                      return QAccessible::queryAccessibleInterface(b)->state().checked != 0;
              return false;
          },
          QStringLiteral("chooses the audit reports")}},
        {QStringLiteral("pestaña Inactivas"),
         {QStringLiteral("tallas"),
          {{QAccessible::PageTab, QStringLiteral("Inactivas"), pulsar}},
          [](Escenario& m) {
              const auto l = m.e.backend.peticionesA(QStringLiteral("tallas/"));
              // The last request to tallas/ must have exactly this body. Earlier loads of the same
              // path do not count.
              return !l.isEmpty() && l.last().cuerpo == QByteArray(R"({"estado":"DE"})");
          },
          QStringLiteral("loads the inactive sizes")}},
        {QStringLiteral("menú de un movimiento"),
         {QStringLiteral("historial de movimientos"),
          {{QAccessible::ListItem, QStringLiteral("Rosa"), QAccessibleActionInterface::showMenuAction()},
           {QAccessible::MenuItem, QStringLiteral("Anular movimiento"), pulsar, true}},
          [](Escenario& m) { return m.visibleLlamado(QStringLiteral("confirmarAnulacion")) != nullptr; },
          QStringLiteral("asks to confirm the cancellation")}},
        {QStringLiteral("entrada de ajustes"),
         {QStringLiteral("ajustes"),
          {{QAccessible::Button, QStringLiteral("Mi perfil"), pulsar}},
          [](Escenario& m) { return visible<PerfilScreen>(m.v.ventana) != nullptr; },
          QStringLiteral("shows the profile")}},
    };
}

} // namespace

class AccesibilidadTest : public QObject {
    Q_OBJECT

private slots:
    // Toasts stay 60 s, so they are still there while a scene is inspected. Escenario's destructor
    // removes them.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    void recorrido_data()
    {
        QTest::addColumn<QString>("escena");
        QTest::addColumn<int>("ancho");
        // Each scene gives two rows, named "<scene>, ancho" and "<scene>, angosto", at 1280 and
        // 600 px.
        for (const auto& e : escenas()) {
            QTest::addRow("%s, ancho", qPrintable(e.first)) << e.first << kAncho;
            QTest::addRow("%s, angosto", qPrintable(e.first)) << e.first << kAngosto;
        }
    }

    void recorrido()
    {
        QFETCH(QString, escena);
        QFETCH(int, ancho);
        Escenario m(escena, ancho);
        // An unknown name would make the empty std::function from apertura throw. The names come
        // from escenas() itself.
        QWidget* superficie = apertura(escena)(m);
        QVERIFY2(superficie, qPrintable(escena + QStringLiteral(": the surface did not open")));
        Recorrido r;
        r.escena = QStringLiteral("[%1, %2 px] ").arg(escena).arg(ancho);
        // Walks the surface returned by the scene, not the whole window, so only its own elements
        // are checked.
        r.recorrer(superficie);
        // One line each: a single message would be cut short.
        for (const QString& f : std::as_const(r.fallos))
            qWarning("%s", qPrintable(f));
        // The test fails once with a count, after every problem has been listed.
        QVERIFY2(r.fallos.isEmpty(),
                 qPrintable(QStringLiteral("%1 accessibility problems, each in a warning above").arg(r.fallos.size())));
    }

    void accionPorDefecto_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("ancho");
        for (const auto& [nombre, c] : casos()) {
            QTest::addRow("%s, ancho", qPrintable(nombre)) << nombre << kAncho;
            QTest::addRow("%s, angosto", qPrintable(nombre)) << nombre << kAngosto;
        }
    }

    void accionPorDefecto()
    {
        QFETCH(QString, caso);
        QFETCH(int, ancho);
        // Takes the case with that name; when several match, the last one wins.
        Caso c;
        for (const auto& [nombre, x] : casos())
            if (nombre == caso)
                c = x;
        Escenario m(c.escena, ancho);
        QWidget* superficie = apertura(c.escena)(m);
        QVERIFY2(superficie, qPrintable(c.escena + QStringLiteral(": the surface did not open")));
        for (const Paso& p : c.pasos) {
            QWidget* raiz = superficie;
            if (p.enMenu) {
                // Polls until the menu opened by the previous step shows; QTRY gives up after its
                // default 5 s.
                QTRY_VERIFY2((raiz = ui::MenuEmergente::abierto(&m.v.ventana)),
                             qPrintable(caso + QStringLiteral(": no in-window menu opened")));
            }
            // Views are reset before the search, as in recorrer, so that their rows are in the
            // tree.
            for (QAbstractItemView* v : raiz->findChildren<QAbstractItemView*>())
                textosFilas(v);
            // The first element of that role whose name begins with the step's name, in tree
            // order.
            QAccessibleInterface* i = buscar(QAccessible::queryAccessibleInterface(raiz), p.rol, p.nombre);
            const QString donde = QStringLiteral("%1: %2 \"%3\"").arg(caso, nombreRol(p.rol), p.nombre);
            QVERIFY2(i, qPrintable(donde + QStringLiteral(" is not in the tree")));
            // The action must be offered by name. The message lists the actions it does offer,
            // focus excepted.
            QVERIFY2(i->actionInterface() && i->actionInterface()->actionNames().contains(p.accion),
                     qPrintable(donde + QStringLiteral(" offers no action ") + p.accion + QStringLiteral(" (it has: ") +
                                accionesPropias(i).join(QStringLiteral(", ")) + QLatin1Char(')')));
            // No waiting for stillness here: what follows may raise a toast whose countdown runs
            // on; each step waits for its own condition.
            i->actionInterface()->doAction(p.accion);
        }
        // Waits up to 5 s after the last step for the case's check to hold.
        QVERIFY2(QTest::qWaitFor([&] { return c.hecho(m); }, 5000),
                 qPrintable(caso + QStringLiteral(": the action did not do what a click does (") + c.que +
                            QLatin1Char(')')));
    }
};

QTEST_MAIN(AccesibilidadTest)
#include "accesibilidad_test.moc"
