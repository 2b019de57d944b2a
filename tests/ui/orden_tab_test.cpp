// Tab and Shift+Tab in the forms, dialogs and sheets follow the reading order of the controls'
// positions, the close button leading; a picker passed by Tab opens no list and opens by Space,
// Enter, Alt+Down or typing.
#include "entorno.h"
#include "espera.h"
#include "formulario_prueba.h"
#include "produccion_fixture.h"

#include "screens/login_screen.h"
#include "screens/registrar_movimiento_screen.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/toast_overlay.h"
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
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

enum class Como { Dialogo, Hoja, Lateral, Pagina };

struct Caso {
    std::function<QWidget*()> crear;
    Como como = Como::Dialogo;
    // Whether the surface has finished its loads.
    std::function<bool(QWidget*)> listo = [](QWidget*) { return true; };
    // The window narrowed to this width once the surface is open (0: kept).
    int estrecharA = 0;
};

template <typename T> std::function<bool(QWidget*)> sin(bool (T::*cargando)() const)
{
    return [cargando](QWidget* w) { return !(qobject_cast<T*>(w)->*cargando)(); };
}

Caso cliente()
{
    return {[] { return new NuevoClienteSheet; }, Como::Dialogo, sin(&NuevoClienteSheet::cargandoTipos)};
}
Caso usuario()
{
    return {[] { return new NuevoUsuarioSheet; }, Como::Dialogo, sin(&NuevoUsuarioSheet::cargandoRoles)};
}
Caso movimiento()
{
    return {[] { return new RegistrarMovimientoScreen(QStringLiteral("OP-1"), QStringLiteral("INTERNO")); },
            Como::Dialogo, sin(&RegistrarMovimientoScreen::isLoading)};
}
Caso enHoja(Caso c)
{
    c.como = Como::Hoja;
    return c;
}
Caso estrechado(Caso c)
{
    c.estrecharA = 600;
    return c;
}

QList<QWidget*> paradas(QWidget* s)
{
    QList<QWidget*> out;
    for (QWidget* w : s->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(s) &&
            w->isEnabled())
            out << w;
    return out;
}

QString nombre(const QWidget* w)
{
    QString n = w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + n;
}

bool esCerrar(const QWidget* w) { return w->accessibleName() == QLatin1String("Cerrar"); }

// Whether b comes before a in reading order: above it, or beside it further left.
bool antes(const QRect& b, const QRect& a)
{
    const bool solapan = b.top() <= a.bottom() && a.top() <= b.bottom();
    return solapan ? b.left() < a.left() : b.bottom() < a.top();
}

} // namespace

Q_DECLARE_METATYPE(Caso)

class OrdenTabTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> e;

    QWidget* abrir(const Caso& c, int ancho)
    {
        if (!mostrarNavegador(ancho))
            return nullptr;
        // Tall enough that no form scrolls: every control is where the eye reads it.
        nav->resize(ancho, 1400);
        QWidget* s = c.crear();
        switch (c.como) {
        case Como::Dialogo:
        case Como::Hoja: abrirComoRuta(s, c.como == Como::Hoja); break;
        case Como::Lateral:
            nav->push(new QLabel(QStringLiteral("Detalle")));
            nav->showSideSheet(s);
            break;
        case Como::Pagina: nav->push(s); break;
        }
        if (!esperarAnimaciones(nav.get()) || !QTest::qWaitFor([&] { return c.listo(s); }, 5000))
            return nullptr;
        if (c.estrecharA > 0)
            nav->resize(c.estrecharA, 1400);
        // The rows built after a load, or moved by a narrower window, settle in a few layout passes.
        QList<QRect> antes;
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(10);
            QList<QRect> ahora;
            for (QWidget* w : paradas(s))
                ahora << QRect(w->mapTo(s, QPoint(0, 0)), w->size());
            if (ahora == antes)
                break;
            antes = ahora;
        }
        return s;
    }

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init()
    {
        reiniciarFormulario();
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
        auto& b = e->backend;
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
        b.responderJson(QStringLiteral("produccion/tareas/listado/"),
                        R"([{"id":"T1","titulo":"Revisar hilos","nota_adicional":null,"prioridad":2,)"
                        R"("completada":"N","fecha_vencimiento":"2025-03-20"}])");
    }
    void cleanup()
    {
        cerrarNavegador();
        e.reset();
    }

    void ordenDeLectura_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<int>("ancho");
        const Caso produccion{[] { return new NuevaProduccionSheet; }, Como::Dialogo,
                              sin(&NuevaProduccionSheet::modelosCargando)};
        QTest::newRow("new production") << Caso{[] { return new NuevaProduccionSheet; }, Como::Dialogo,
                                                sin(&NuevaProduccionSheet::modelosCargando)}
                                        << 1280;
        QTest::newRow("stage registration") << Caso{[] { return new RegistrarProcesoSheet(QStringLiteral("P1")); },
                                                    Como::Dialogo, sin(&RegistrarProcesoSheet::cargando)}
                                            << 1280;
        QTest::newRow("client, wide") << cliente() << 1280;
        QTest::newRow("client, narrow") << enHoja(cliente()) << 600;
        QTest::newRow("seamstress") << Caso{[] { return new NuevoCostureroSheet; }, Como::Dialogo,
                                            sin(&NuevoClienteSheet::cargandoTipos)}
                                    << 1280;
        QTest::newRow("user, wide") << usuario() << 1280;
        QTest::newRow("user, narrow") << enHoja(usuario()) << 600;
        QTest::newRow("user, narrowed while open") << estrechado(usuario()) << 1280;
        QTest::newRow("model") << Caso{[] { return new NuevoModeloSheet; }, Como::Dialogo,
                                       sin(&NuevoModeloSheet::cargando)}
                               << 1280;
        QTest::newRow("catalogue") << Caso{[] { return new NuevoColorSheet; }} << 1280;
        QTest::newRow("movement registration") << movimiento() << 1280;
        QTest::newRow("order") << Caso{[] { return new NuevoPedidoSheet(QStringLiteral("P-1"), false, 0); },
                                       Como::Dialogo, sin(&DocumentoSheetBase::isLoading)}
                               << 1280;
        QTest::newRow("password change") << Caso{[] { return new CambioPasswordDialog(QStringLiteral("U1")); }} << 1280;
        QTest::newRow("business sign-up") << Caso{[] { return new RegistroEmpresaDialog; }} << 1280;
        QTest::newRow("login") << Caso{[] { return new LoginScreen; }, Como::Pagina,
                                       sin(&LoginScreen::comprobandoSesion)}
                               << 1280;
        QTest::newRow("notes sheet") << Caso{[] { return new TareasSideSheet(prod::kId, false); }, Como::Lateral,
                                             sin(&TareasSideSheet::cargando)}
                                     << 1280;
        QTest::newRow("model finder") << Caso{[] {
            return new BuscadorModeloDialog(
                {{QStringLiteral("M1"), QStringLiteral("CAM-001"), QStringLiteral("Camisa")},
                 {QStringLiteral("M2"), QStringLiteral("PAN-002"), QStringLiteral("Pantalón")}});
        }} << 1280;
        QTest::newRow("comment dialog") << Caso{[] { return new ComentarioEtapaDialog(QStringLiteral("Hilos")); }}
                                        << 1280;
    }

    // From the focused control, Tab visits every control once and comes back; along that cycle
    // the one step back in reading order is the wrap to the close button (or to the first
    // control); Shift+Tab walks the same cycle backwards.
    void ordenDeLectura()
    {
        QFETCH(Caso, caso);
        QFETCH(int, ancho);
        QWidget* s = abrir(caso, ancho);
        QVERIFY(s);
        const QList<QWidget*> todas = paradas(s);
        QVERIFY(todas.size() >= 2);
        QHash<QWidget*, QRect> caja;
        for (QWidget* w : todas)
            caja.insert(w, QRect(w->mapTo(s, QPoint(0, 0)), w->size()));
        if (!s->isAncestorOf(QApplication::focusWidget()))
            todas.first()->setFocus(Qt::TabFocusReason);
        QWidget* inicio = QApplication::focusWidget();
        QVERIFY(todas.contains(inicio));

        QList<QWidget*> ciclo{inicio};
        for (qsizetype i = 1; i <= todas.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(todas.contains(f), qPrintable(f ? nombre(f) : QStringLiteral("(nada)")));
            if (i < todas.size())
                ciclo << f;
            else
                QCOMPARE(f, inicio);
        }
        QCOMPARE(QSet<QWidget*>(ciclo.begin(), ciclo.end()).size(), todas.size());

        QStringList atrasadas;
        QWidget* tras = nullptr;
        for (qsizetype i = 0; i < ciclo.size(); ++i) {
            QWidget* a = ciclo[i];
            QWidget* b = ciclo[(i + 1) % ciclo.size()];
            if (!esCerrar(a) && antes(caja[b], caja[a])) {
                atrasadas << nombre(a) + QStringLiteral(" -> ") + nombre(b);
                tras = b;
            }
        }
        QVERIFY2(atrasadas.size() == 1, qPrintable(atrasadas.join(QStringLiteral("; "))));
        for (QWidget* w : todas)
            if (esCerrar(w))
                QCOMPARE(nombre(tras), nombre(w));

        for (qsizetype i = ciclo.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(nombre(QApplication::focusWidget()), nombre(ciclo[i]));
        }
    }

    void tabNoAbreLaLista_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("letra");
        QTest::newRow("movement reason") << movimiento() << QStringLiteral("campoMotivo") << QStringLiteral("e");
        QTest::newRow("movement responsible")
            << movimiento() << QStringLiteral("campoResponsable") << QStringLiteral("r");
        QTest::newRow("client document type") << cliente() << QStringLiteral("comboTipoDoc") << QStringLiteral("r");
        QTest::newRow("user role") << usuario() << QStringLiteral("comboRol") << QStringLiteral("a");
    }

    void tabNoAbreLaLista()
    {
        QFETCH(Caso, caso);
        QFETCH(QString, campo);
        QFETCH(QString, letra);
        QWidget* s = abrir(caso, 1280);
        QVERIFY(s);
        auto* picker = s->findChild<ui::CampoSeleccion*>(campo);
        QVERIFY(picker);
        const auto pickers = s->findChildren<ui::CampoSeleccion*>();
        const auto ningunaAbierta = [&] {
            return std::none_of(pickers.begin(), pickers.end(), [](auto* p) { return p->listaVisible(); });
        };
        // Tab round the whole form, then on to the field: no list on the way.
        for (int i = 0; i < 60 && !(i > 30 && picker->edicion()->hasFocus()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(1);
            QVERIFY2(ningunaAbierta(), qPrintable(nombre(QApplication::focusWidget())));
        }
        QVERIFY(picker->edicion()->hasFocus());
        for (const auto& [tecla, mods] : {std::pair{Qt::Key_Space, Qt::NoModifier},
                                          {Qt::Key_Return, Qt::NoModifier},
                                          {Qt::Key_Down, Qt::AltModifier}}) {
            QTest::keyClick(picker->edicion(), tecla, mods);
            QTRY_VERIFY2(picker->listaVisible(), qPrintable(QKeySequence(tecla | mods).toString()));
            QTest::keyClick(picker->edicion(), Qt::Key_Escape);
            QVERIFY(!picker->listaVisible());
            QVERIFY(picker->edicion()->hasFocus());
        }
        // Shift+Tab away and back: still closed.
        QTest::keyClick(picker->edicion(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(picker->edicion()->hasFocus());
        QTest::qWait(20);
        QVERIFY(ningunaAbierta());
        // Typing opens it too, on an entry that starts with what was typed.
        QTest::keyClicks(picker->edicion(), letra);
        QTRY_VERIFY(picker->listaVisible());
        QVERIFY(picker->textosLista().value(picker->filaResaltada()).startsWith(letra, Qt::CaseInsensitive));
    }
};

QTEST_MAIN(OrdenTabTest)
#include "orden_tab_test.moc"
