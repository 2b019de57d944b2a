/*
 * Drives the company registration dialog through its real widgets in Qt Test: each test builds a
 * fresh `Entorno` and window, opens the dialog as a navigator route, types into fields, ticks the
 * two consent boxes and presses the primary button. The checks cover field errors, toasts, the
 * JSON body sent to `registro/`, the busy state, closing and the narrow or wide layout. `Ventana`
 * opens the dialog. `Formulario` finds its parts by object name and fills them with valid data.
 * Tests that send a request first reset `RegistroService` and tell the fake backend how to answer
 * `registro/`.
 */
#include "entorno.h"
#include "espera.h"
#include "ventana_prueba.h"

#include "config/app_config.h"
#include "net/json.h"
#include "screens/login_screen.h"
#include "services/auth_service.h"
#include "services/registro_service.h"
#include "ui/botones/boton_primario.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/dialogs/registro_empresa_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Test window that adds a way to open the registration dialog as a dialog route at the dialog's
// own width.
struct Ventana : VentanaPrueba {
    using VentanaPrueba::VentanaPrueba;

    RegistroEmpresaDialog* abrir()
    {
        // The dialog is created without a parent and handed to the navigator; the value returned
        // by showDialog is held only until abrir returns.
        auto* d = new RegistroEmpresaDialog;
        ui::OpcionesRuta op;
        op.anchoDialogo = RegistroEmpresaDialog::kAnchoDialogo;
        auto t = nav->showDialog(d, op);
        // Lets pending events run, such as showing and laying out, before the caller starts
        // looking up child widgets.
        QCoreApplication::processEvents();
        return d;
    }
};

// Looks up the dialog's widgets by object name on every call, so a lookup returns null when a name
// is not found, and callers dereference the result without checking it.
struct Formulario {
    explicit Formulario(RegistroEmpresaDialog* d) : d(d) {}

    QLineEdit* campo(const QString& nombre) const { return d->findChild<QLineEdit*>(nombre); }
    QCheckBox* casilla(const QString& nombre) const { return d->findChild<QCheckBox*>(nombre); }
    ui::BotonPrimario* registrar() const { return d->findChild<ui::BotonPrimario*>(QStringLiteral("botonRegistrar")); }

    // The message under a field ("" when none is shown).
    QString error(const QString& nombre) const
    {
        // Walks up from the field to the first ancestor whose direct children include a label
        // named errorCampo, e.g. the row that holds both the field and its message.
        QWidget* w = campo(nombre);
        while (w && !w->findChild<QLabel*>(QStringLiteral("errorCampo"), Qt::FindDirectChildrenOnly))
            w = w->parentWidget();
        auto* l = w ? w->findChild<QLabel*>(QStringLiteral("errorCampo"), Qt::FindDirectChildrenOnly) : nullptr;
        // A hidden label counts as no error even if it still has text.
        return l && l->isVisible() ? l->text() : QString();
    }

    // Valid data for every field; the spaces around the company name and the email are on purpose,
    // and cuerpoEnviado expects them trimmed in the body.
    void llenar()
    {
        campo(QStringLiteral("empresaNombre"))->setText(QStringLiteral(" Taller Sol SAC "));
        campo(QStringLiteral("empresaRuc"))->setText(QStringLiteral("20123456789"));
        campo(QStringLiteral("adminNroDoc"))->setText(QStringLiteral("44556677"));
        campo(QStringLiteral("adminEmail"))->setText(QStringLiteral("ana@sol.pe "));
        campo(QStringLiteral("adminTelefono"))->setText(QStringLiteral("987654321"));
        campo(QStringLiteral("adminNombres"))->setText(QStringLiteral("Ana"));
        campo(QStringLiteral("adminApellidos"))->setText(QStringLiteral("Quispe"));
        campo(QStringLiteral("adminPassword"))->setText(QStringLiteral("clave-segura"));
        campo(QStringLiteral("confirmacionPassword"))->setText(QStringLiteral("clave-segura"));
    }

    // Clicks only the boxes that are not ticked yet, so calling it on a form that is already
    // accepted leaves both boxes ticked.
    void aceptar()
    {
        if (!casilla(QStringLiteral("casillaTerminos"))->isChecked())
            QTest::mouseClick(casilla(QStringLiteral("casillaTerminos")), Qt::LeftButton);
        if (!casilla(QStringLiteral("casillaPrivacidad"))->isChecked())
            QTest::mouseClick(casilla(QStringLiteral("casillaPrivacidad")), Qt::LeftButton);
    }

    void pulsarRegistrar() { QTest::mouseClick(registrar(), Qt::LeftButton); }

    RegistroEmpresaDialog* d;
};

// The nine field names, used to make one empty-field row each and to check that no other field
// shows an error.
const QStringList kCampos{
    QStringLiteral("empresaNombre"),  QStringLiteral("empresaRuc"),    QStringLiteral("adminNroDoc"),
    QStringLiteral("adminEmail"),     QStringLiteral("adminTelefono"), QStringLiteral("adminNombres"),
    QStringLiteral("adminApellidos"), QStringLiteral("adminPassword"), QStringLiteral("confirmacionPassword")};

} // namespace

class RegistroTest : public QObject {
    Q_OBJECT
private slots:
    // Toasts stay for 60 s so v.toasts() still lists them when a test checks; cleanup sets the
    // duration back to 0.
    void init() { ui::ToastOverlay::setDuracion(60000); }
    void cleanup() { ui::ToastOverlay::setDuracion(0); }

    void validadores_data();
    void validadores();
    void limitesDeLongitud();
    void contrasenasDistintas();
    void registrarSigueLasCasillas();
    void cuerpoEnviado();
    void respuestas_data();
    void respuestas();
    void respuestaTardiaNoCambiaNada();
    void enlacesDeLasCasillas();
    void aperturaPorAncho_data();
    void aperturaPorAncho();
};

// Each row names a field, the text put in it and the message expected under it ("" for none).
// Blanks satisfy "required" for the company name, but a password is measured after trimming:
// "1234567 " counts as 7 and fails. An RUC of 8 or 20 digits is accepted, and a lone "@" is enough
// for the email check.
void RegistroTest::validadores_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("error");
    const QString requerido = QStringLiteral("Campo requerido");
    // One row per field, named like "empresaRuc vacío", expecting "Campo requerido".
    for (const QString& c : kCampos)
        QTest::newRow(qPrintable(c + QStringLiteral(" vacío"))) << c << QString() << requerido;
    QTest::newRow("blancos pasan el requerido")
        << QStringLiteral("empresaNombre") << QStringLiteral("   ") << QString();
    QTest::newRow("RUC de 20") << QStringLiteral("empresaRuc") << QStringLiteral("12345678901234567890") << QString();
    QTest::newRow("DNI de 8") << QStringLiteral("empresaRuc") << QStringLiteral("44556677") << QString();
    QTest::newRow("correo sin arroba") << QStringLiteral("adminEmail") << QStringLiteral("ana.sol.pe")
                                       << QStringLiteral("Email inválido");
    QTest::newRow("correo de una arroba") << QStringLiteral("adminEmail") << QStringLiteral("@") << QString();
    QTest::newRow("contraseña de 7") << QStringLiteral("adminPassword") << QStringLiteral("1234567")
                                     << QStringLiteral("Mínimo 8 caracteres");
    QTest::newRow("contraseña de 8") << QStringLiteral("adminPassword") << QStringLiteral("12345678") << QString();
    QTest::newRow("7 y un blanco no llegan a 8")
        << QStringLiteral("adminPassword") << QStringLiteral("1234567 ") << QStringLiteral("Mínimo 8 caracteres");
    QTest::newRow("solo blancos es vacía")
        << QStringLiteral("adminPassword") << QStringLiteral("          ") << requerido;
    QTest::newRow("confirmación de blancos es vacía")
        << QStringLiteral("confirmacionPassword") << QStringLiteral("   ") << requerido;
}

void RegistroTest::validadores()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, error);
    Entorno e;
    // The backend answers resultado 0, so a submission that passes validation ends with the dialog
    // still open and the button usable again.
    RegistroService::instance().reiniciarParaPruebas();
    e.backend.responderJson(QStringLiteral("registro/"), R"({"resultado":0,"mensaje":"no"})");
    Ventana v;
    Formulario f(v.abrir());
    f.llenar();
    f.campo(campo)->setText(texto);
    // The confirmation gets the same text, so a row about password length does not also trip the
    // mismatch check.
    if (campo == QStringLiteral("adminPassword"))
        f.campo(QStringLiteral("confirmacionPassword"))->setText(texto);
    f.aceptar();
    f.pulsarRegistrar();
    QCOMPARE(f.error(campo), error);
    // The confirmation is left out for password rows because it holds the same text and may show
    // the same message, as in the all-blank row.
    for (const QString& otro : kCampos)
        if (otro != campo &&
            !(campo == QStringLiteral("adminPassword") && otro == QStringLiteral("confirmacionPassword")))
            QCOMPARE(f.error(otro), QString());
    if (error.isEmpty()) {
        // With no field error exactly one request goes out, and the spinner stops once the
        // resultado 0 answer arrives.
        QTRY_COMPARE(e.backend.peticionesA(QStringLiteral("registro/")).size(), 1);
        QTRY_VERIFY(!seCarga(f.registrar()));
    } else {
        // With a field error nothing is sent and no toast appears; the validation stops the press
        // locally.
        QVERIFY(esperarClienteLibre());
        QVERIFY(e.backend.peticiones().isEmpty());
        QVERIFY(v.toasts().isEmpty());
        // The message stays until the next press, which clears it once the field is right.
        f.campo(campo)->setText(QStringLiteral("x@corregido-largo"));
        if (campo == QStringLiteral("adminPassword"))
            f.campo(QStringLiteral("confirmacionPassword"))->setText(QStringLiteral("x@corregido-largo"));
        QCOMPARE(f.error(campo), error);
        f.pulsarRegistrar();
        QCOMPARE(f.error(campo), QString());
        QTRY_VERIFY(!seCarga(f.registrar()));
    }
}

void RegistroTest::limitesDeLongitud()
{
    Entorno e;
    Ventana v;
    Formulario f(v.abrir());
    const QList<QPair<QString, int>> limites{
        {QStringLiteral("empresaNombre"), 200},       {QStringLiteral("empresaRuc"), 20},
        {QStringLiteral("adminNroDoc"), 20},          {QStringLiteral("adminEmail"), 100},
        {QStringLiteral("adminTelefono"), 20},        {QStringLiteral("adminNombres"), 150},
        {QStringLiteral("adminApellidos"), 150},      {QStringLiteral("adminPassword"), 100},
        {QStringLiteral("confirmacionPassword"), 100}};
    for (const auto& [nombre, limite] : limites) {
        QLineEdit* c = f.campo(nombre);
        // E.g. for empresaRuc, 35 characters are inserted and the field keeps 20.
        c->insert(QString(limite + 15, QLatin1Char('7'))); // a paste keeps its first characters
        QCOMPARE(c->text().size(), limite);
    }
    QLineEdit* ruc = f.campo(QStringLiteral("empresaRuc"));
    ruc->clear();
    // Typing 21 digits one key at a time keeps the first 20; the 21st key is dropped.
    QTest::keyClicks(ruc, QStringLiteral("123456789012345678901"));
    QCOMPARE(ruc->text(), QStringLiteral("12345678901234567890"));
}

// The mismatch is reported only as a toast, never under the confirmation field. It also appears
// only after all field validators pass: the first press with an empty RUC shows just the RUC
// error.
void RegistroTest::contrasenasDistintas()
{
    Entorno e;
    Ventana v;
    Formulario f(v.abrir());
    f.llenar();
    f.aceptar();
    // Every validator must pass before the two passwords are compared.
    f.campo(QStringLiteral("confirmacionPassword"))->setText(QStringLiteral("otra-clave"));
    f.campo(QStringLiteral("empresaRuc"))->clear();
    f.pulsarRegistrar();
    QCOMPARE(f.error(QStringLiteral("empresaRuc")), QStringLiteral("Campo requerido"));
    QVERIFY(v.toasts().isEmpty());

    f.campo(QStringLiteral("empresaRuc"))->setText(QStringLiteral("20123456789"));
    f.pulsarRegistrar();
    QCOMPARE(v.toasts(), QStringList{QStringLiteral("Error: Las contraseñas no coinciden")});
    QCOMPARE(f.error(QStringLiteral("confirmacionPassword")), QString());
    QVERIFY(esperarClienteLibre());
    QVERIFY(e.backend.peticiones().isEmpty());
    QVERIFY(!seCarga(f.registrar()));
}

// Registrar is enabled only while both boxes are ticked; a press while it is disabled sends no
// request.
void RegistroTest::registrarSigueLasCasillas()
{
    Entorno e;
    Ventana v;
    Formulario f(v.abrir());
    f.llenar();
    auto* terminos = f.casilla(QStringLiteral("casillaTerminos"));
    auto* privacidad = f.casilla(QStringLiteral("casillaPrivacidad"));
    QVERIFY(!f.registrar()->isEnabled());
    QTest::mouseClick(terminos, Qt::LeftButton);
    QVERIFY(terminos->isChecked());
    QVERIFY(!f.registrar()->isEnabled());
    QTest::mouseClick(privacidad, Qt::LeftButton);
    QVERIFY(f.registrar()->isEnabled());
    QTest::mouseClick(terminos, Qt::LeftButton);
    QVERIFY(!f.registrar()->isEnabled());
    f.pulsarRegistrar();
    QVERIFY(esperarClienteLibre());
    QVERIFY(e.backend.peticiones().isEmpty());
    QTest::mouseClick(terminos, Qt::LeftButton);
    QVERIFY(f.registrar()->isEnabled());
}

void RegistroTest::cuerpoEnviado()
{
    Entorno e;
    RegistroService::instance().reiniciarParaPruebas();
    // The reply is held back so the test can look at the dialog while the request is still
    // pending.
    e.backend.responderJson(QStringLiteral("registro/"), R"({"resultado":1})", 201);
    e.backend.retener(QStringLiteral("registro/"));
    Ventana v;
    Formulario f(v.abrir());
    f.llenar();
    f.campo(QStringLiteral("adminNombres"))->setText(QStringLiteral("   "));
    f.campo(QStringLiteral("adminPassword"))->setText(QStringLiteral("  clave-segura "));
    f.aceptar();
    f.pulsarRegistrar();
    QTRY_COMPARE(e.backend.peticionesA(QStringLiteral("registro/")).size(), 1);
    // While saving: spinner, both footer buttons disabled, the close button still usable.
    QVERIFY(seCarga(f.registrar()));
    QVERIFY(!f.registrar()->isEnabled());
    QVERIFY(!f.d->findChild<QPushButton*>(QStringLiteral("cancelarRegistro"))->isEnabled());
    QVERIFY(f.d->findChild<QToolButton*>(QStringLiteral("cerrarRegistro"))->isEnabled());
    // The body is compared byte for byte, so key order matters. The name, email and password are
    // trimmed, and an all-blank admin name is sent as "". The request has no Authorization header.
    const auto p = e.backend.peticionesA(QStringLiteral("registro/")).first();
    QCOMPARE(p.cuerpo, QByteArray(R"({"empresa_nombre":"Taller Sol SAC","empresa_ruc":"20123456789",)"
                                  R"("admin_nro_doc":"44556677","admin_nombres":"","admin_apellidos":"Quispe",)"
                                  R"("admin_email":"ana@sol.pe","admin_telefono":"987654321",)"
                                  R"("admin_password":"clave-segura"})"));
    QVERIFY(!p.tieneCabecera("Authorization"));
    e.backend.liberar(QStringLiteral("registro/"));
    // Once released, the 201 reply with resultado 1 closes the dialog and leaves no route.
    QTRY_COMPARE(v.nav->cantidadRutas(), 0);
}

// Expected toast and whether the dialog closes for each reply. A present "mensaje" replaces the
// default text, a 400 shows its "error" field, and a body that is not JSON is shown after the
// status as "Error 500: Caido". Without a connection no request is made at all.
void RegistroTest::respuestas_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cuerpo");
    QTest::addColumn<bool>("conConexion");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("cierra");
    QTest::newRow("201 con mensaje") << 201 << QByteArray(R"({"resultado":1,"mensaje":"Empresa registrada"})") << true
                                     << QStringLiteral("Éxito: Empresa registrada") << true;
    QTest::newRow("200 sin mensaje") << 200 << QByteArray(R"({"resultado":1})") << true
                                     << QStringLiteral("Éxito: Registro exitoso, por favor inicie sesión") << true;
    QTest::newRow("resultado 0 sin mensaje") << 200 << QByteArray(R"({"resultado":0})") << true
                                             << QStringLiteral("Error: Error al registrar empresa") << false;
    QTest::newRow("resultado 0 con mensaje") << 200 << QByteArray(R"({"resultado":0,"mensaje":"RUC ya existe"})")
                                             << true << QStringLiteral("Error: RUC ya existe") << false;
    QTest::newRow("400 con error") << 400 << QByteArray(R"({"error":"Datos inválidos"})") << true
                                   << QStringLiteral("Error: Datos inválidos") << false;
    QTest::newRow("500 sin JSON") << 500 << QByteArray("Caido") << true << QStringLiteral("Error: Error 500: Caido")
                                  << false;
    QTest::newRow("sin conexión") << 200 << QByteArray(R"({"resultado":1})") << false
                                  << QStringLiteral(
                                         "Error: Sin conexión a internet. Verifica tu conexión y vuelve a intentar.")
                                  << false;
}

void RegistroTest::respuestas()
{
    QFETCH(int, status);
    QFETCH(QByteArray, cuerpo);
    QFETCH(bool, conConexion);
    QFETCH(QString, toast);
    QFETCH(bool, cierra);
    Entorno e;
    RegistroService::instance().reiniciarParaPruebas();
    e.backend.responderJson(QStringLiteral("registro/"), cuerpo, status);
    if (!conConexion)
        e.sinConexion();
    Ventana v;
    Formulario f(v.abrir());
    f.llenar();
    f.aceptar();
    f.pulsarRegistrar();
    QTRY_COMPARE(v.toasts(), QStringList{toast});
    QCOMPARE(e.backend.peticiones().size(), conConexion ? 1 : 0);
    // Success closes the dialog without logging anyone in or writing any preference.
    if (cierra) {
        QTRY_COMPARE(v.nav->cantidadRutas(), 0);
        QVERIFY(!AuthService::instance().usuarioActual());
        QVERIFY(e.prefs->datos.isEmpty());
        return;
    }
    // On failure the dialog stays open and the button is usable again. The fields keep exactly
    // what was typed, untrimmed name included.
    QCOMPARE(v.nav->cantidadRutas(), 1);
    QVERIFY(!seCarga(f.registrar()));
    QVERIFY(f.registrar()->isEnabled());
    QCOMPARE(f.campo(QStringLiteral("empresaNombre"))->text(), QStringLiteral(" Taller Sol SAC "));
    QCOMPARE(f.campo(QStringLiteral("adminPassword"))->text(), QStringLiteral("clave-segura"));
}

void RegistroTest::respuestaTardiaNoCambiaNada()
{
    Entorno e;
    RegistroService::instance().reiniciarParaPruebas();
    e.backend.responderJson(QStringLiteral("registro/"), R"({"resultado":1,"mensaje":"Empresa registrada"})");
    e.backend.retener(QStringLiteral("registro/"));
    Ventana v;
    Formulario f(v.abrir());
    // Becomes null when the dialog is deleted, which is how the test sees that closing destroyed
    // it.
    QPointer<RegistroEmpresaDialog> dialogo(f.d);
    f.llenar();
    f.aceptar();
    f.pulsarRegistrar();
    QTRY_COMPARE(e.backend.peticionesA(QStringLiteral("registro/")).size(), 1);
    // Closing while the request is still held; the later reply must then cause no toast and no new
    // route.
    QTest::mouseClick(f.d->findChild<QToolButton*>(QStringLiteral("cerrarRegistro")), Qt::LeftButton);
    QCOMPARE(v.nav->cantidadRutas(), 0);
    e.backend.liberar(QStringLiteral("registro/"));
    QTRY_VERIFY(dialogo.isNull());
    // Waits until the held reply has really been delivered, so the empty checks below run after
    // it.
    QVERIFY(e.backend.esperarEntregas(QStringLiteral("registro/")));
    QVERIFY(esperarClienteLibre());
    QVERIFY(v.toasts().isEmpty());
    QCOMPARE(v.nav->cantidadRutas(), 0);
}

void RegistroTest::enlacesDeLasCasillas()
{
    Entorno e;
    Ventana v;
    Formulario f(v.abrir());
    auto* terminos = f.d->findChild<QLabel*>(QStringLiteral("casillaTerminosTexto"));
    auto* privacidad = f.d->findChild<QLabel*>(QStringLiteral("casillaPrivacidadTexto"));
    // Clicks on both texts open their links through the launcher, terms first; the privacy text is
    // clicked near its left edge at mid-height.
    QTest::mouseClick(terminos, Qt::LeftButton);
    QTest::mouseClick(privacidad, Qt::LeftButton, {}, QPoint(5, privacidad->height() / 2));
    QCOMPARE(e.launcher->urls, (QList<QUrl>{QUrl(config::terminosUrl()), QUrl(config::privacidadUrl())}));
    // A tap on the text does not tick the box.
    QVERIFY(!f.casilla(QStringLiteral("casillaTerminos"))->isChecked());
    QVERIFY(v.toasts().isEmpty());

    // When the launcher cannot open a link, an error toast shows the URL that failed.
    e.launcher->abreUrls = false;
    QTest::mouseClick(privacidad, Qt::LeftButton);
    QCOMPARE(v.toasts(), QStringList{QStringLiteral("Error: No se pudo abrir el enlace: ") + config::privacidadUrl()});
}

void RegistroTest::aperturaPorAncho_data()
{
    QTest::addColumn<int>("ancho");
    QTest::addColumn<bool>("hoja");
    // 699 px wide opens as a bottom sheet and 700 px opens as a dialog, which puts the boundary at
    // 700.
    QTest::newRow("699") << 699 << true;
    QTest::newRow("700") << 700 << false;
}

void RegistroTest::aperturaPorAncho()
{
    QFETCH(int, ancho);
    QFETCH(bool, hoja);
    Entorno e;
    Ventana v(ancho, 800);
    auto* login = new LoginScreen;
    auto t = v.nav->push(login);
    QTRY_VERIFY(!seCarga(login));
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("botonRegistro")), Qt::LeftButton);
    auto* d = qobject_cast<RegistroEmpresaDialog*>(v.nav->rutaSuperior());
    QVERIFY(d);
    QCOMPARE(d->parentWidget()->objectName(),
             hoja ? QStringLiteral("rutaHojaInferior") : QStringLiteral("rutaDialogo"));
    // In the narrow layout the document field has a longer accessible name, the close button is
    // hidden, and document and email are stacked.
    QCOMPARE(d->angosto(), hoja);
    Formulario f(d);
    QCOMPARE(f.campo(QStringLiteral("adminNroDoc"))->accessibleName(),
             hoja ? QStringLiteral("Nro. Documento - (Este será tu usuario)") : QStringLiteral("Nro. Documento"));
    QCOMPARE(d->findChild<QToolButton*>(QStringLiteral("cerrarRegistro"))->isVisible(), !hoja);
    // Side by side only when wide.
    const QWidget* doc = f.campo(QStringLiteral("adminNroDoc"));
    const QWidget* correo = f.campo(QStringLiteral("adminEmail"));
    // Equal y positions inside the dialog mean the two fields sit side by side.
    QCOMPARE(doc->mapTo(d, QPoint()).y() == correo->mapTo(d, QPoint()).y(), !hoja);
    // E.g. in an 800 px tall window the dialog may be at most 720 px plus its top and bottom
    // margins.
    QVERIFY(d->height() <= static_cast<int>(v.ventana.height() * 0.9) + RegistroEmpresaDialog::kMargenArriba +
                               RegistroEmpresaDialog::kMargenAbajo);
    // White behind the header (the card, or the sheet's surface with its top corners round).
    QVERIFY(esperarAnimaciones(v.nav));
    // A point 80 px to the left of the title, in navigator coordinates, taken from a grab after
    // the animations end, must be white.
    const QPoint cabecera = d->findChild<QLabel*>(QStringLiteral("tituloRegistro"))->mapTo(v.nav, QPoint(-80, 0));
    QCOMPARE(v.nav->grab().toImage().pixelColor(cabecera), QColor(Qt::white));
    if (hoja)
        QVERIFY(sobreSuperficie(d));

    // A tap outside closes it, with nothing typed kept for the next opening.
    f.campo(QStringLiteral("empresaNombre"))->setText(QStringLiteral("Algo"));
    // A click at (3,3) on the route's container, outside the dialog, closes it. Reopening gives a
    // new dialog with an empty company name.
    QTest::mouseClick(d->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_COMPARE(v.nav->rutaSuperior(), login);
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("botonRegistro")), Qt::LeftButton);
    auto* otro = qobject_cast<RegistroEmpresaDialog*>(v.nav->rutaSuperior());
    QVERIFY(otro);
    QCOMPARE(Formulario(otro).campo(QStringLiteral("empresaNombre"))->text(), QString());
}

QTEST_MAIN(RegistroTest)
#include "registro_test.moc"
