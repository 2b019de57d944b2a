// The password change dialog, the profile and the business views.
#include "entorno.h"
#include "espera.h"
#include "formulario_prueba.h"
#include "rotulos.h"
#include "ventana_prueba.h"

#include "screens/configuracion/perfil_screen.h"
#include "services/auth_service.h"
#include "ui/campos/campo_texto.h"
#include "ui/superficies/navigator.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/dialogs/cambio_password_dialog.h"
#include "widgets/dialogs/detalle_negocio_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The back-end path the password dialog posts to. Tests count the requests recorded there to tell
// whether pressing the button sent anything.
const QString kRuta = QStringLiteral("usuarios/actualizar-password/");

// Replaces the signed-in user with one parsed from the given JSON text, so a view or dialog opened
// afterwards reads that user. Tests call it before opening anything.
void sesion(const char* json)
{
    AuthService::instance().resetParaPruebas(Usuario::fromJson(net::parsear(QByteArray(json))));
}

QString valor(const QWidget& raiz, const QString& nombre)
{
    auto* t = visible<ui::kit::TextoRecortado>(raiz, nombre);
    return t ? t->texto() : QStringLiteral("<none>");
}

// "caption=value" for each caption and the value in its place.
QStringList pares(const QStringList& captions, const QStringList& valores)
{
    QStringList out;
    // Stops at the shorter list, so surplus captions or values are dropped. The business test
    // pairs two captions with valores.mid(2), the last two of its four values.
    for (qsizetype i = 0; i < captions.size() && i < valores.size(); ++i)
        out << captions.at(i) + QLatin1Char('=') + valores.at(i);
    return out;
}

} // namespace

// Each test row runs against a fresh Entorno built in init and destroyed in cleanup. The dialog
// tests open the dialog through abrir and then read its fields, the route outcome (cerrado,
// resultado), the toasts and the requests the fake back end recorded.
class CuentaTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // A QPointer turns null once the dialog is destroyed, and the check right after opening relies
    // on that.
    QPointer<CambioPasswordDialog> dialogo;

    // Shows the navigator 1280 wide and opens the dialog as a route sized to the dialog's own
    // kAncho. usuarioId is the id the dialog is built for; idElegido shows how comparing it with
    // the session user decides the body that is sent.
    void abrir(const QString& usuarioId = QStringLiteral("U1"))
    {
        QVERIFY(mostrarNavegador(1280));
        dialogo = new CambioPasswordDialog(usuarioId);
        ui::OpcionesRuta op;
        op.anchoDialogo = CambioPasswordDialog::kAncho;
        abrirComoRuta(dialogo, false, op);
        QVERIFY(dialogo);
    }
    // Finds a dialog field by object name; the tests use "nueva" and "confirmacion".
    ui::CampoTexto* campo(const char* nombre) const
    {
        return dialogo->findChild<ui::CampoTexto*>(QLatin1String(nombre));
    }
    // Sets both line edits' text directly, without key events, so each call replaces whatever the
    // fields held before.
    void escribir(const QString& nueva, const QString& confirmacion)
    {
        campo("nueva")->lineEdit()->setText(nueva);
        campo("confirmacion")->lineEdit()->setText(confirmacion);
    }
    // A real mouse click on the update button, so it goes through the same path as a user's press.
    void actualizar() { QTest::mouseClick(botonActualizar(), Qt::LeftButton); }
    QAbstractButton* botonActualizar() const
    {
        return dialogo->findChild<QAbstractButton*>(QStringLiteral("actualizarPassword"));
    }

private slots:
    // Each row starts with a new environment and a signed-in session, and reiniciarFormulario runs
    // only once that session exists.
    void init()
    {
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
        reiniciarFormulario();
    }
    // Closes the navigator first, while the environment it ran against still exists, and only then
    // drops the environment.
    void cleanup()
    {
        cerrarNavegador();
        e.reset();
    }

    // An empty QString in an error column means that field must show no message. For "blanks only"
    // the eight blanks trim to nothing, so the new field reads "Ingrese nueva contraseña" while
    // the identical confirmation raises nothing.
    void reglasDeLaClave_data()
    {
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("confirmacion");
        QTest::addColumn<QString>("errorNueva");
        QTest::addColumn<QString>("errorConfirmacion");
        QTest::newRow("both empty") << QString() << QString() << QStringLiteral("Ingrese nueva contraseña")
                                    << QStringLiteral("Confirme la contraseña");
        QTest::newRow("blanks only") << QStringLiteral("        ") << QStringLiteral("        ")
                                     << QStringLiteral("Ingrese nueva contraseña") << QString();
        // Seven characters fall below the eight required, so only the length message appears and
        // the matching confirmation stays silent.
        QTest::newRow("seven characters, matching") << QStringLiteral("abcdefg") << QStringLiteral("abcdefg")
                                                    << QStringLiteral("Mínimo 8 caracteres") << QString();
        // Eight as typed, seven once trimmed: refused.
        QTest::newRow("leading blank") << QStringLiteral(" abcdefg") << QStringLiteral(" abcdefg")
                                       << QStringLiteral("Mínimo 8 caracteres") << QString();
        // The new value passes, but the confirmation differs by its trailing blank as typed. The
        // mismatch is reported even though both trim to the same text.
        QTest::newRow("trailing-blank mismatch") << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh ")
                                                 << QString() << QStringLiteral("Las contraseñas no coinciden");
        // A valid new value with an empty confirmation gives only the confirmation's message.
        QTest::newRow("no confirmation") << QStringLiteral("abcdefgh") << QString() << QString()
                                         << QStringLiteral("Confirme la contraseña");
    }
    // Besides the messages, checks the new-password field's setup: hidden input, the hint "****",
    // and a maximum length of 32767. That is QLineEdit's default, so no tighter limit is set.
    void reglasDeLaClave()
    {
        QFETCH(QString, nueva);
        QFETCH(QString, confirmacion);
        QFETCH(QString, errorNueva);
        QFETCH(QString, errorConfirmacion);
        abrir();
        QVERIFY(campo("nueva")->contrasenaOculta());
        QCOMPARE(campo("nueva")->lineEdit()->maxLength(), 32767);
        QCOMPARE(campo("nueva")->pista(), QStringLiteral("****"));
        escribir(nueva, confirmacion);
        actualizar();
        QCOMPARE(campo("nueva")->error(), errorNueva);
        QCOMPARE(campo("confirmacion")->error(), errorConfirmacion);
        // Correcting the text leaves the messages until the next press.
        escribir(QStringLiteral("clave-buena"), QStringLiteral("clave-buena"));
        QCOMPARE(campo("nueva")->error(), errorNueva);
        QCOMPARE(campo("confirmacion")->error(), errorConfirmacion);
        // Once the client has nothing pending, a refused press must have sent no request, shown no
        // toast and left the dialog open.
        QVERIFY(esperarClienteLibre());
        QVERIFY(e->backend.peticionesA(kRuta).isEmpty());
        QVERIFY(toasts().isEmpty());
        QVERIFY(!cerrado);
    }

    // The body's usuario_id depends on whether the dialog's id is the signed-in record's. For the
    // own record with user_id 7 the integer 7 is sent; for the own record without user_id the text
    // "U1" is sent; for "U2" the text is sent even though the session has user_id 7.
    void idElegido_data()
    {
        QTest::addColumn<QByteArray>("usuario");
        QTest::addColumn<QString>("usuarioId");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("own record: the integer user id")
            << QByteArray(R"({"id": "U1", "user_id": 7})") << QStringLiteral("U1")
            << QByteArray(R"({"usuario_id":7,"new_password":"abcdefgh"})");
        QTest::newRow("own record without user id: the text")
            << QByteArray(R"({"id": "U1"})") << QStringLiteral("U1")
            << QByteArray(R"({"usuario_id":"U1","new_password":"abcdefgh"})");
        QTest::newRow("another user: the text") << QByteArray(R"({"id": "U1", "user_id": 7})") << QStringLiteral("U2")
                                                << QByteArray(R"({"usuario_id":"U2","new_password":"abcdefgh"})");
    }
    // The session is set and the success answer registered before the dialog opens. A pass
    // requires the route to close with true and exactly one request whose body matches byte for
    // byte.
    void idElegido()
    {
        QFETCH(QByteArray, usuario);
        QFETCH(QString, usuarioId);
        QFETCH(QByteArray, cuerpo);
        sesion(usuario.constData());
        e->backend.responderJson(kRuta, R"({"resultado": 1, "mensaje": "ok"})");
        abrir(usuarioId);
        // Sent trimmed; the match is on the texts as typed.
        escribir(QStringLiteral(" abcdefgh "), QStringLiteral(" abcdefgh "));
        actualizar();
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        QCOMPARE(e->backend.peticionesA(kRuta).size(), 1);
        QCOMPARE(e->backend.peticionesA(kRuta)[0].cuerpo, cuerpo);
    }

    // Refusals (resultado 0) and other statuses both end in an "Error: " toast. The toast carries
    // the body's mensaje when present and "Error al actualizar" when not; with no connection it is
    // a fixed text whatever the body holds.
    void resultados_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused with a message") << 200 << QByteArray(R"({"resultado": 0, "mensaje": "No permitido"})")
                                                << false << QStringLiteral("Error: No permitido");
        QTest::newRow("refused without one")
            << 200 << QByteArray(R"({"resultado": 0})") << false << QStringLiteral("Error: Error al actualizar");
        QTest::newRow("other status") << 500 << QByteArray(R"({"mensaje": "Caído"})") << false
                                      << QStringLiteral("Error: Caído");
        QTest::newRow("offline") << 200 << QByteArray("{}") << true
                                 << QStringLiteral(
                                        "Error: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");
    }
    // After any failure the dialog stays open with the typed text kept, and the update button is
    // no longer loading and is enabled again, so the same values can be sent once more.
    void resultados()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, respuesta);
        QFETCH(bool, offline);
        QFETCH(QString, toast);
        e->backend.responderJson(kRuta, respuesta, status);
        // The connection is cut before the dialog opens, so the first press already meets it.
        if (offline)
            e->sinConexion();
        abrir();
        escribir(QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh"));
        actualizar();
        QTRY_COMPARE(toasts(), QStringList{toast});
        QVERIFY(!cerrado);
        QVERIFY(!seCarga(botonActualizar()));
        QCOMPARE(campo("nueva")->texto(), QStringLiteral("abcdefgh"));
        QVERIFY(dialogo->findChild<QAbstractButton*>(QStringLiteral("actualizarPassword"))->isEnabled());
    }

    // The held request keeps the dialog busy. Escape in a field does not close it, but the cancel
    // button does, with no result. Releasing the request afterwards and waiting for its delivery
    // shows that the late answer adds no toast.
    void mientrasGuardaSoloCierranSusBotones()
    {
        e->backend.responderJson(kRuta, R"({"resultado": 1})");
        e->backend.retener(kRuta);
        abrir();
        escribir(QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh"));
        actualizar();
        QTRY_VERIFY(seCarga(botonActualizar()));
        QTest::keyClick(campo("nueva")->lineEdit(), Qt::Key_Escape);
        QVERIFY(!cerrado);
        QTest::mouseClick(dialogo->findChild<QAbstractButton*>(QStringLiteral("cancelarPassword")), Qt::LeftButton);
        QTRY_VERIFY(cerrado);
        QVERIFY(!resultado);
        e->backend.liberar(kRuta);
        QVERIFY(e->backend.esperarEntregas(kRuta));
        QVERIFY(esperarClienteLibre());
        QVERIFY(toasts().isEmpty());
    }

    // circulo is the circle's accessible name: "ana" gives "A"; "  <b>beto</b>" gives "<", since
    // the leading blanks go and the markup is kept as text; blank names give "person". A missing
    // e-mail or telephone reads "No registrado", a missing user name reads empty, and "IN" or an
    // empty state reads "Inactivo".
    void filasDelPerfil_data()
    {
        QTest::addColumn<QByteArray>("usuario");
        QTest::addColumn<QString>("circulo");
        QTest::addColumn<QStringList>("valores"); // user name, e-mail, telephone, state
        QTest::newRow("complete") << QByteArray(R"({"id": "U1", "nombres": "ana", "apellidos": "Quispe",
            "rol_descripcion": "Administrador", "usuario": "44556677", "correo": "ana@x.pe",
            "telefono": "999888777", "estado": "AC"})")
                                  << QStringLiteral("A")
                                  << QStringList{QStringLiteral("44556677"), QStringLiteral("ana@x.pe"),
                                                 QStringLiteral("999888777"), QStringLiteral("Activo")};
        QTest::newRow("missing values") << QByteArray(R"({"id": "U1", "nombres": "  <b>beto</b>", "estado": "IN"})")
                                        << QStringLiteral("<")
                                        << QStringList{QString(), QStringLiteral("No registrado"),
                                                       QStringLiteral("No registrado"), QStringLiteral("Inactivo")};
        QTest::newRow("no given names") << QByteArray(R"({"id": "U1", "nombres": "   ", "estado": ""})")
                                        << QStringLiteral("person")
                                        << QStringList{QString(), QStringLiteral("No registrado"),
                                                       QStringLiteral("No registrado"), QStringLiteral("Inactivo")};
    }
    void filasDelPerfil()
    {
        QFETCH(QByteArray, usuario);
        QFETCH(QString, circulo);
        QFETCH(QStringList, valores);
        sesion(usuario.constData());
        // Each width builds its own window and screen. 699 is one below the 700 at which the wide
        // layout is expected.
        for (int ancho : {1280, 699}) {
            VentanaPrueba v(ancho, 800);
            auto* perfil = new PerfilScreen;
            auto ruta = v.nav->push(perfil);
            // Lets posted events run so the layout and values are in place before they are read.
            QCoreApplication::processEvents();
            QCOMPARE(perfil->disposicionAncha(), ancho >= 700);
            // The name and role are compared with the values the session user computes itself, not
            // with literals.
            const Usuario& u = *AuthService::instance().usuarioActual();
            QCOMPARE(visible<QWidget>(*perfil, QStringLiteral("circuloCuenta"))->accessibleName(), circulo);
            QCOMPARE(valor(*perfil, QStringLiteral("nombreCuenta")), u.nombreCompleto());
            QCOMPARE(visible<QWidget>(*perfil, QStringLiteral("chipCuenta"))->accessibleName(), u.rolDescripcion);
            QCOMPARE((QStringList{valor(*perfil, QStringLiteral("valorUsuario")),
                                  valor(*perfil, QStringLiteral("valorCorreo")),
                                  valor(*perfil, QStringLiteral("valorTelefono")),
                                  valor(*perfil, QStringLiteral("valorEstado"))}),
                     valores);
            // Read as shown, each under its caption.
            QCOMPARE(paresRotulados(perfil),
                     pares({QStringLiteral("Nombre de usuario"), QStringLiteral("Correo electrónico"),
                            QStringLiteral("Teléfono"), QStringLiteral("Estado de la cuenta")},
                           valores));
            // The narrow bar carries the title; a view that is the only route has no back arrow.
            auto* titulo = visible<QLabel>(*perfil, QStringLiteral("tituloBarra"));
            QCOMPARE(titulo ? titulo->text() : QString(), ancho >= 700 ? QString() : QStringLiteral("Mi Perfil"));
            QVERIFY(!visible<QAbstractButton>(*perfil, QStringLiteral("botonVolver")));
        }
    }

    void perfilSinUsuario()
    {
        // Called without a user, resetParaPruebas leaves no session user, so the screen shows its
        // load-failure message and no change-password button.
        AuthService::instance().resetParaPruebas();
        VentanaPrueba v(1280, 800);
        auto* perfil = new PerfilScreen;
        auto ruta = v.nav->push(perfil);
        QCOMPARE(visible<QLabel>(*perfil, QStringLiteral("mensajeCuenta"))->text(),
                 QStringLiteral("No se pudo cargar la información del usuario"));
        QVERIFY(!visible<QAbstractButton>(*perfil, QStringLiteral("cambiarPassword")));
    }

    void cambiarPasswordDesdeElPerfil_data()
    {
        QTest::addColumn<bool>("exito");
        QTest::newRow("changed") << true;
        QTest::newRow("cancelled") << false;
    }
    // Opens the dialog from the profile's button and ends it either with a valid update or with
    // its close button. Either way the dialog must leave the navigator, and only the update leaves
    // the success toast.
    void cambiarPasswordDesdeElPerfil()
    {
        QFETCH(bool, exito);
        e->backend.responderJson(kRuta, R"({"resultado": 1})");
        VentanaPrueba v(1280, 800);
        auto* perfil = new PerfilScreen;
        auto ruta = v.nav->push(perfil);
        QCoreApplication::processEvents();
        QTest::mouseClick(visible<QAbstractButton>(*perfil, QStringLiteral("cambiarPassword")), Qt::LeftButton);
        CambioPasswordDialog* d = nullptr;
        // The assignment inside the polled condition leaves d pointing at the dialog once it
        // appears.
        QTRY_VERIFY((d = v.nav->findChild<CambioPasswordDialog*>()));
        if (exito) {
            d->findChild<ui::CampoTexto*>(QStringLiteral("nueva"))->lineEdit()->setText(QStringLiteral("abcdefgh"));
            d->findChild<ui::CampoTexto*>(QStringLiteral("confirmacion"))
                ->lineEdit()
                ->setText(QStringLiteral("abcdefgh"));
            QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("actualizarPassword")), Qt::LeftButton);
        } else {
            QTest::mouseClick(d->findChild<QAbstractButton*>(QStringLiteral("cerrarPassword")), Qt::LeftButton);
        }
        QTRY_VERIFY(!v.nav->findChild<CambioPasswordDialog*>());
        QVERIFY(esperarClienteLibre());
        QCOMPARE(v.toasts(),
                 exito ? QStringList{QStringLiteral("Éxito: Contraseña actualizada correctamente")} : QStringList{});
    }

    // "AC" reads "ACTIVO" on the chip and "Activo" in the state row; "DE" reads "INACTIVO" and
    // "Inactivo". Without an empresa only the load-failure message is expected, with no values.
    void filasDelNegocio_data()
    {
        QTest::addColumn<QByteArray>("usuario");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("valores"); // name, chip, RUC / DNI, state
        QTest::newRow("active") << QByteArray(R"({"id": "U1", "empresa": {"codigo": "20601234567",
            "descripcion": "Confecciones Andinas S.A.C.", "estado": "AC"}})")
                                << QString()
                                << QStringList{QStringLiteral("Confecciones Andinas S.A.C."), QStringLiteral("ACTIVO"),
                                               QStringLiteral("20601234567"), QStringLiteral("Activo")};
        QTest::newRow("inactive") << QByteArray(R"({"id": "U1", "empresa": {"codigo": "10456", "descripcion": "Taller",
            "estado": "DE"}})") << QString()
                                  << QStringList{QStringLiteral("Taller"), QStringLiteral("INACTIVO"),
                                                 QStringLiteral("10456"), QStringLiteral("Inactivo")};
        QTest::newRow("no business") << QByteArray(R"({"id": "U1"})")
                                     << QStringLiteral("No se pudo cargar la información del negocio") << QStringList{};
    }
    void filasDelNegocio()
    {
        QFETCH(QByteArray, usuario);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, valores);
        sesion(usuario.constData());
        for (int ancho : {1280, 699}) {
            VentanaPrueba v(ancho, 800);
            auto* negocio = new DetalleNegocioDialog;
            auto ruta = v.nav->push(negocio);
            QCoreApplication::processEvents();
            // A row with a message checks only that message and moves on to the next width.
            if (!mensaje.isEmpty()) {
                QCOMPARE(visible<QLabel>(*negocio, QStringLiteral("mensajeCuenta"))->text(), mensaje);
                continue;
            }
            QCOMPARE((QStringList{valor(*negocio, QStringLiteral("nombreCuenta")),
                                  visible<QWidget>(*negocio, QStringLiteral("chipCuenta"))->accessibleName(),
                                  valor(*negocio, QStringLiteral("valorCodigo")),
                                  valor(*negocio, QStringLiteral("valorEstado"))}),
                     valores);
            // Only the code and state rows carry captions, so the pairs use the last two values;
            // the name and chip stand outside them.
            QCOMPARE(paresRotulados(negocio),
                     pares({QStringLiteral("RUC / DNI"), QStringLiteral("Estado")}, valores.mid(2)));
            auto* titulo = visible<QLabel>(*negocio, QStringLiteral("tituloBarra"));
            QCOMPARE(titulo ? titulo->text() : QString(), ancho >= 700 ? QString() : QStringLiteral("Mi Negocio"));
        }
    }
};

QTEST_MAIN(CuentaTest)
#include "cuenta_test.moc"
