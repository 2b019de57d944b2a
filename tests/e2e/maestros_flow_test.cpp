// Against the local back end as the administrator: a client, a seamstress, a garment model for
// that client and an operator user created through their screens and forms; the user's password
// reset, and a sign-in with it.
#include "entorno.h"
#include "espera.h"
#include "filas.h"

#include "backend/servidor.h"
#include "config/app_config.h"
#include "net/json.h"
#include "screens/configuracion/gestion_clientes_screen.h"
#include "screens/configuracion/gestion_costureros_screen.h"
#include "screens/configuracion/gestion_modelos_screen.h"
#include "screens/configuracion/gestion_usuarios_screen.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/listas/maestro_detalle.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/nuevo_modelo_sheet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <memory>

class MaestrosFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<backend::Servidor> servidor;
    std::unique_ptr<ui::Navigator> nav;

    QStringList toasts() const
    {
        QStringList t;
        if (auto* o = ui::ToastOverlay::de(nav.get()))
            for (ui::Toast* toast : o->toasts())
                t << toast->datos().mensaje;
        return t;
    }
    // Returns the first visible child of the navigator with the given object name and type, or
    // nullptr.
    template <typename T> T* visible(const QString& nombre) const
    {
        for (T* w : nav->findChildren<T*>(nombre))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Goes through the MaestroDetalle found under the navigator to its list's view.
    QListView* vista() const { return nav->findChild<ui::MaestroDetalle*>()->lista()->vista(); }
    // The rows' titles as a screen reader reads them: the title leads each row's accessible name.
    QStringList titulos() const
    {
        QStringList out;
        for (const QString& t : textosFilas(vista()))
            out << t.section(QStringLiteral(", "), 0, 0);
        return out;
    }
    // The field's object name is "campo" followed by the given name. For example, "Nombre" becomes
    // "campoNombre".
    void escribir(const QString& campo, const QString& texto)
    {
        QLineEdit* c = nullptr;
        QTRY_VERIFY((c = visible<QLineEdit>(QStringLiteral("campo") + campo)));
        // keyClicks knows ASCII only; insert() is typing for the rest.
        c->setFocus();
        c->insert(texto);
    }
    void pulsar(const QString& nombre)
    {
        QAbstractButton* b = nullptr;
        // The test waits for the button to be both visible and enabled, then clicks it through
        // click() rather than with a mouse position.
        QTRY_VERIFY((b = visible<QAbstractButton>(nombre)));
        QTRY_VERIFY(b->isEnabled());
        b->click();
    }
    void abrirPantalla(QWidget* w)
    {
        // Replaces the stack with the screen, then waits until its list has finished loading, so
        // later lookups see the loaded rows.
        nav->pushAndRemoveAll(w);
        QTRY_VERIFY(!nav->findChild<ui::MaestroDetalle*>()->lista()->cargando());
    }
    void crearPersona(QWidget* pantalla, const QString& nombre, const char* sufijo, const QString& doc)
    {
        abrirPantalla(pantalla);
        // Button names are built from the suffix. For example, "Cliente" gives "agregarClientes"
        // and "guardarCliente".
        pulsar(QStringLiteral("agregar") + QLatin1String(sufijo) + QStringLiteral("s"));
        escribir(QStringLiteral("NumDoc"), doc);
        escribir(QStringLiteral("Nombre"), nombre);
        pulsar(QStringLiteral("guardar") + QLatin1String(sufijo));
        QTRY_VERIFY(titulos().contains(nombre));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        // The clock is set to the current moment, and toasts last 60 seconds, so every success
        // message is still listed when it is checked.
        entorno->reloj->momento = QDateTime::currentDateTime();
        ui::ToastOverlay::setDuracion(60000);
        servidor = std::make_unique<backend::Servidor>();
        QVERIFY(servidor->escuchar() != 0);
        ApiConfigService::instance().setBaseUrlParaPruebas(servidor->baseUrl());
        const auto admin = backend::Servidor::usuariosDeMuestra().first();
        const auto r = esperar(AuthService::instance().login(admin.usuario, admin.password));
        QVERIFY2(AuthService::instance().usuarioActual().has_value(), qPrintable(r.mensajeO()));
        nav = std::make_unique<ui::Navigator>();
        ui::Navigator::setRaiz(nav.get());
        nav->resize(1280, 800);
        nav->show();
        nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(nav.get()));
    }
    void cleanup()
    {
        nav.reset();
        ui::Navigator::setRaiz(nullptr);
        servidor.reset();
        AuthService::instance().resetParaPruebas();
        entorno.reset();
    }

    void crearTodoYEntrarConLaClaveRestablecida()
    {
        // The seamstress's name with Ñ goes through escribir's insert(), since keyClicks handles
        // ASCII only.
        crearPersona(new GestionClientesScreen, QStringLiteral("Hilos del Norte"), "Cliente",
                     QStringLiteral("44556601"));
        QTRY_VERIFY(toasts().contains(QStringLiteral("Cliente registrado correctamente")));
        crearPersona(new GestionCosturerosScreen, QStringLiteral("Taller Ñuñoa"), "Costurero",
                     QStringLiteral("44556602"));
        QTRY_VERIFY(toasts().contains(QStringLiteral("Costurero registrado correctamente")));

        // A model for that client, without a code.
        abrirPantalla(new GestionModelosScreen);
        pulsar(QStringLiteral("agregarModelos"));
        NuevoModeloSheet* sheet = nullptr;
        QTRY_VERIFY((sheet = nav->findChild<NuevoModeloSheet*>()));
        QTRY_VERIFY(!seCarga(sheet));
        QLineEdit* cliente = sheet->findChild<QLineEdit*>(QStringLiteral("campoCliente"));
        cliente->setFocus();
        // Pressing Space on the client field is expected to open the client search. The next line
        // waits for it.
        QTest::keyClick(cliente, Qt::Key_Space);
        BuscadorClientesScreen* b = nullptr;
        QTRY_VERIFY((b = nav->findChild<BuscadorClientesScreen*>()));
        b->findChild<QLineEdit*>(QStringLiteral("busquedaClientes"))->setText(QStringLiteral("hilos"));
        auto* clientes = b->findChild<QListView*>(QStringLiteral("listaClientes"));
        // Filtering by "hilos" must leave exactly the client created above.
        QCOMPARE(clientes->model()->rowCount(), 1);
        QVERIFY(pulsarFila(clientes, 0));
        QTRY_COMPARE(cliente->text(), QStringLiteral("Hilos del Norte"));
        auto* tipo = sheet->findChild<ui::CampoSeleccion*>(QStringLiteral("campoTipoPrenda"));
        // The offscreen toasts take the activation away; the picker opens only in an active window.
        nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(nav.get()));
        tipo->edicion()->setFocus();
        QTest::keyClicks(tipo->edicion(), QStringLiteral("pol"));
        QTRY_VERIFY(!textosOpciones(tipo).isEmpty());
        // Return accepts an option from the picker once typing "pol" has brought up at least one.
        QTest::keyClick(tipo->edicion(), Qt::Key_Return);
        escribir(QStringLiteral("Descripcion"), QStringLiteral("Polo escolar"));
        pulsar(QStringLiteral("guardarModelo"));
        QTRY_VERIFY(toasts().contains(QStringLiteral("Modelo registrado correctamente")));
        QTRY_VERIFY(titulos().contains(QStringLiteral("Polo escolar")));

        // An operator user, then the reset of its password.
        abrirPantalla(new GestionUsuariosScreen);
        pulsar(QStringLiteral("agregarUsuarios"));
        ui::CampoSeleccion* rol = nullptr;
        QTRY_VERIFY((rol = visible<ui::CampoSeleccion>(QStringLiteral("comboRol"))));
        nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(nav.get()));
        QTest::mouseClick(rol->edicion(), Qt::LeftButton);
        QTRY_VERIFY(textosOpciones(rol).contains(QStringLiteral("Operario")));
        QListView* rolLista = vistaOpciones(rol);
        // Exactly one "Operario" row must exist, so clicking it by text picks the intended role.
        QCOMPARE(textosFilas(rolLista).count(QStringLiteral("Operario")), 1);
        QVERIFY(pulsarFila(rolLista, QStringLiteral("Operario")));
        escribir(QStringLiteral("Nombres"), QStringLiteral("Ofelia"));
        escribir(QStringLiteral("Apellidos"), QStringLiteral("Ramos"));
        escribir(QStringLiteral("Usuario"), QStringLiteral("70990011"));
        escribir(QStringLiteral("Password"), QStringLiteral("inicial123"));
        escribir(QStringLiteral("Telefono"), QStringLiteral("999888777"));
        escribir(QStringLiteral("Correo"), QStringLiteral("ofelia@taller.pe"));
        pulsar(QStringLiteral("guardarUsuario"));
        QTRY_VERIFY(toasts().contains(QStringLiteral("Usuario registrado correctamente")));
        QTRY_VERIFY(titulos().contains(QStringLiteral("Ofelia Ramos")));
        auto* m = nav->findChild<ui::MaestroDetalle*>();
        // Searching by the new username narrows the list to the new user alone before the row is
        // clicked.
        m->lista()->campoBusqueda()->setText(QStringLiteral("70990011"));
        QTRY_COMPARE(titulos(), QStringList{QStringLiteral("Ofelia Ramos")});
        QTRY_VERIFY(vista()->isVisible() && buscarFila(vista(), QStringLiteral("Ofelia Ramos")) >= 0);
        QVERIFY(pulsarFila(vista(), QStringLiteral("Ofelia Ramos")));
        pulsar(QStringLiteral("restablecerClave"));
        // The reset needs a confirmation step, and its toast names the user.
        pulsar(QStringLiteral("confirmarCambio"));
        QTRY_VERIFY(toasts().contains(QStringLiteral("Contraseña de Ofelia Ramos restablecida")));

        esperar(AuthService::instance().logout());
        const auto r =
            esperar(AuthService::instance().login(QStringLiteral("70990011"), config::passwordRestablecimiento()));
        QVERIFY2(AuthService::instance().usuarioActual().has_value(), qPrintable(r.mensajeO()));
        // The signed-in user must carry role id 0003, the one expected for the role picked in the
        // form.
        QCOMPARE(AuthService::instance().usuarioActual()->rolId, QStringLiteral("0003"));
    }
};

QTEST_MAIN(MaestrosFlowTest)
#include "maestros_flow_test.moc"
