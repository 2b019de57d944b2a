// The maintenance details: rows left out, the document badge, the texts of missing values, the
// user's dates, markup shown as typed, each value read with its caption, and the administrator's
// password reset.
#include "entorno.h"
#include "espera.h"
#include "rotulos.h"
#include "ventana_prueba.h"

#include "config/app_config.h"
#include "models/cliente_detalle_model.h"
#include "models/costurero_detalle_model.h"
#include "models/modelo_detalle_model.h"
#include "models/usuario_gestion_model.h"
#include "net/json.h"
#include "ui/botones/boton.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/dialogs/detalle_cliente_dialog.h"
#include "widgets/dialogs/detalle_costurero_dialog.h"
#include "widgets/dialogs/detalle_modelo_dialog.h"
#include "widgets/panels/detalle_usuario_panel.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// A list of texts from literals.
QStringList L(std::initializer_list<const char*> l)
{
    QStringList out;
    // Each literal is read as UTF-8, so accented captions such as "Teléfono" compare equal to the
    // texts the widgets show.
    for (const char* t : l)
        out << QString::fromUtf8(t);
    return out;
}

// Parses a JSON literal with net::parsear; fixtures use it to build models straight from text.
Json json(const char* texto) { return net::parsear(QByteArray(texto)); }

// The caption that names a value (the label whose buddy it is), or null.
QLabel* rotuloDe(const QWidget& w, const QWidget* valor)
{
    // Searches every label under w, nested ones too, and returns the first whose buddy is valor. A
    // value that no label names as its buddy gives null.
    for (auto* l : w.findChildren<QLabel*>())
        if (l->buddy() == valor)
            return l;
    return nullptr;
}

// The captions of the data rows, in order.
QStringList filas(const QWidget& w)
{
    QStringList out;
    // A filaDato child counts only when it holds a valorDato label that some label in the same row
    // names as its buddy. Rows whose value has no caption are skipped. The order is the order
    // findChildren returns.
    for (auto* f : w.findChildren<QWidget*>(QStringLiteral("filaDato")))
        if (auto* v = f->findChild<QLabel*>(QStringLiteral("valorDato")); QLabel* r = rotuloDe(*f, v))
            out << r->text();
    return out;
}

// Returns the text of the first label named nombre. When a caption is given, only a label whose
// buddy caption matches it exactly counts.
QString valor(const QWidget& w, const QString& nombre, const QString& caption = QString())
{
    for (auto* l : w.findChildren<QLabel*>(nombre)) {
        const QLabel* r = rotuloDe(w, l);
        if (caption.isEmpty() || (r && r->text() == caption))
            return l->text();
    }
    // The "<ninguno>" marker differs from any empty text. So an absent label fails a QCOMPARE
    // against QString() instead of passing as an empty value.
    return QStringLiteral("<ninguno>");
}

} // namespace

// Each test function, and each data row, gets a fresh Entorno from init. Tests that need
// navigation build the window and the user panel through mostrarPanel.
class DetallesMaestrosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // cleanup resets this before e, so the window goes while the environment still exists.
    std::unique_ptr<VentanaPrueba> v;
    // A QPointer, so it reads null rather than dangling once the panel is destroyed along with the
    // window.
    QPointer<DetalleUsuarioPanel> panel;

    UsuarioGestion usuario(const char* extra = "")
    {
        return UsuarioGestion::fromJson(
            json((std::string(R"({"id":"U9","rol":"Supervisor","usuario":"70112233","nombres":"Rosa",
                   "apellidos":"Quispe","estado":"AC")") +
                  extra + "}")
                     .c_str()));
    }
    void mostrarPanel()
    {
        v = std::make_unique<VentanaPrueba>(1280, 800);
        panel = new DetalleUsuarioPanel(usuario());
        // pushAndRemoveAll leaves the panel as the navigator's only page. QTRY_VERIFY then waits
        // until it is actually shown.
        v->nav->pushAndRemoveAll(panel);
        QTRY_VERIFY(panel->isVisible());
    }
    // Both helpers find only visible widgets. Once a dialog closes, its buttons come back null,
    // and the cancel test relies on that. cualquiera accepts any QAbstractButton.
    QPushButton* boton(const QString& nombre) const { return ::visible<QPushButton>(v->ventana, nombre); }
    QAbstractButton* cualquiera(const QString& nombre) const { return ::visible<QAbstractButton>(v->ventana, nombre); }

private slots:
    // A 60-second duration keeps each toast listed while QTRY_COMPARE polls v->toasts().
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init() { e = std::make_unique<Entorno>(); }
    void cleanup()
    {
        v.reset();
        e.reset();
    }

    void filasCliente_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("todas") << QByteArray(R"("telefono":"9","correo":"a@b.c","direccion":"Av. 1")")
                               << L({"Teléfono", "Correo electrónico", "Dirección de domicilio"});
        // Both an empty string and the text "No registrado" drop a row. Only the correo survives
        // here.
        QTest::newRow("vacío y No registrado fuera")
            << QByteArray(R"("telefono":"","correo":"a@b.c","direccion":"No registrado")") << L({"Correo electrónico"});
        QTest::newRow("ninguna") << QByteArray(R"("telefono":"","correo":"","direccion":"")") << QStringList();
    }
    void filasCliente()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QStringList, esperadas);
        // descripcion carries markup, to check it is shown as typed. With an empty tipo_documento
        // and num_doc, the badge reads ": ", which is type, colon-space, number. With "DNI" and
        // "401" it reads "DNI: 401".
        const QByteArray j = "{\"descripcion\":\"<b>x</b>\",\"tipo_documento\":\"\",\"num_doc\":\"\"," + datos + "}";
        DetalleClienteDialog d(ClienteDetalle::fromJson(net::parsear(j)));
        QCOMPARE(filas(d), esperadas);
        QCOMPARE(valor(d, QStringLiteral("textoBadge")), QStringLiteral(": "));
        auto* titulo = d.findChild<QLabel*>(QStringLiteral("tituloDetalle"));
        QCOMPARE(titulo->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(titulo->textFormat(), Qt::PlainText);
        // Without usuario_registra, the "Registrado por" value label still exists but is empty. It
        // does not fall back to a placeholder.
        QCOMPARE(valor(d, QStringLiteral("valorMeta"), QStringLiteral("Registrado por")), QString());
    }

    void filasCosturero_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QStringList>("esperadas");
        // An empty QByteArray adds nothing, so the JSON has no contact keys at all and no rows
        // appear.
        QTest::newRow("ausentes") << QByteArray() << QStringList();
        QTest::newRow("vacío, No registrado, presente")
            << QByteArray(R"(,"telefono":"","correo":"No registrado","direccion":"Jr. 2")") << L({"Dirección"});
    }
    void filasCosturero()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QStringList, esperadas);
        // The fixture ends right after usuario_registra with no trailing comma, so each datos row
        // supplies its own leading comma.
        const QByteArray j =
            R"({"descripcion":"Rosa","tipo_documento":"DNI","num_doc":"401","usuario_registra":"u1")" + datos + "}";
        DetalleCostureroDialog d(CostureroDetalle::fromJson(net::parsear(j)));
        QCOMPARE(filas(d), esperadas);
        QCOMPARE(valor(d, QStringLiteral("textoBadge")), QStringLiteral("DNI: 401"));
        QCOMPARE(valor(d, QStringLiteral("valorMeta"), QStringLiteral("Registrado por")), QStringLiteral("u1"));
    }

    void modeloSinCliente()
    {
        DetalleModeloDialog d(
            ModeloDetalle::fromJson(json(R"({"descripcion":"Polo","codigo":"P-1","tipo_prenda":""})")));
        // A missing cliente key shows "No asignado". An empty tipo_prenda keeps its row with an
        // empty text, so valor returns QString() and not the marker.
        QCOMPARE(valor(d, QStringLiteral("valorDato"), QStringLiteral("Cliente asociado")),
                 QStringLiteral("No asignado"));
        QCOMPARE(valor(d, QStringLiteral("valorDato"), QStringLiteral("Tipo de prenda")), QString());
        QCOMPARE(valor(d, QStringLiteral("textoBadge")), QStringLiteral("P-1"));
    }

    void valorLargoBajoSuRotulo_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("hoja estrecha") << 360;
        QTest::newRow("diálogo") << 480;
        QTest::newRow("panel ancho") << 960;
    }

    // A long client wraps right under its caption at every width: the label is as tall as its
    // lines (none cut, no blank band above them) and its first line is inked at its top.
    void valorLargoBajoSuRotulo()
    {
        QFETCH(int, ancho);
        // The client name is long enough to need several lines at each tested width.
        const QByteArray j = "{\"descripcion\":\"Polo\",\"codigo\":\"P-1\",\"tipo_prenda\":\"Polo\",\"cliente\":\""
                             "Corporación Textil de los Andes del Sur y Exportaciones Generales Sociedad Anónima "
                             "Cerrada, con sede en Lima Metropolitana, planta en Arequipa y almacén en el Callao\"}";
        DetalleModeloDialog d(ModeloDetalle::fromJson(net::parsear(j)));
        // The width comes from the data row. The height stays at 640 so that only wrapping varies.
        d.resize(ancho, 640);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLabel* valor = nullptr;
        for (auto* l : d.findChildren<QLabel*>(QStringLiteral("valorDato")))
            if (QLabel* r = rotuloDe(d, l); r && r->text() == QStringLiteral("Cliente asociado"))
                valor = l;
        QVERIFY(valor);
        QLabel* rotulo = rotuloDe(d, valor);
        // Waits for the layout to settle until the label's height equals heightForWidth at its
        // current width. No line is cut and no band is added.
        QTRY_COMPARE(valor->height(), valor->heightForWidth(valor->width()));
        // A height above one line of font metrics proves that the text wrapped.
        QVERIFY(valor->height() > valor->fontMetrics().height()); // it does wrap
        // The gap between the caption's bottom edge and the value's top edge, both mapped into
        // dialog coordinates. It must be between 0 and 4 pixels.
        const int hueco = valor->mapTo(&d, QPoint(0, 0)).y() - rotulo->mapTo(&d, QPoint(0, rotulo->height())).y();
        QVERIFY2(hueco >= 0 && hueco <= 4, qPrintable(QString::number(hueco)));
        const QImage img = valor->grab().toImage();
        // The background colour is taken from the bottom-right pixel of the grabbed label.
        const QRgb fondo = img.pixel(img.width() - 1, img.height() - 1);
        int primera = -1;
        // Scans rows top to bottom and stops at the first row holding any pixel that differs from
        // the background. That row must lie within 8 pixels of the top.
        for (int y = 0; y < img.height() && primera < 0; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != fondo) {
                    primera = y;
                    break;
                }
        QVERIFY2(primera >= 0 && primera < 8, qPrintable(QString::number(primera)));
    }

    void formatoFecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // The seconds and milliseconds are dropped and the day and month keep their zero padding.
        // A three-digit year prints as 987, unpadded. Text that doesn't parse comes back
        // unchanged.
        QTest::newRow("ceros") << "2024-03-05 09:07:00.000"
                               << "05/03/2024 09:07";
        QTest::newRow("año de tres cifras") << "0987-11-30T23:59:00"
                                            << "30/11/987 23:59";
        QTest::newRow("no se lee") << "ayer"
                                   << "ayer";
    }
    void formatoFecha()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(DetalleUsuarioPanel::_formatDate(texto), esperado);
    }

    // The texts of what a user record lacks; the rows without a value go.
    void usuarioSinDatos()
    {
        DetalleUsuarioPanel sin(usuario());
        // The default record has no correo, telefono or dates, so only the login and account-state
        // rows remain.
        QCOMPARE(filas(sin), (L({"Último ingreso", "Estado de la cuenta"})));
        QCOMPARE(valor(sin, QStringLiteral("valorDato"), QStringLiteral("Último ingreso")),
                 QStringLiteral("Sin ingresos registrados"));
        // A missing registrar reads "Sistema" and a missing registration date reads "N/A".
        QCOMPARE(valor(sin, QStringLiteral("valorMeta"), QStringLiteral("Registrado por")), QStringLiteral("Sistema"));
        QCOMPARE(valor(sin, QStringLiteral("valorMeta"), QStringLiteral("Fecha de registro")), QStringLiteral("N/A"));
        DetalleUsuarioPanel con(usuario(R"(,"correo":"r@q.pe","telefono":"","ultimo_login":"2024-03-05 09:07:00",
            "fecha_registro":"2023-01-02 08:00:00","usuario_registra":"12345678")"));
        // The empty telefono drops its row while the correo keeps its row. Both dates go through
        // the dd/MM/yyyy HH:mm form.
        QCOMPARE(filas(con), (L({"Correo electrónico", "Último ingreso", "Estado de la cuenta"})));
        QCOMPARE(valor(con, QStringLiteral("valorDato"), QStringLiteral("Último ingreso")),
                 QStringLiteral("05/03/2024 09:07"));
        QCOMPARE(valor(con, QStringLiteral("valorMeta"), QStringLiteral("Fecha de registro")),
                 QStringLiteral("02/01/2023 08:00"));
        QCOMPARE(valor(con, QStringLiteral("textoRol")), QStringLiteral("Supervisor"));
    }

    // Each value is read as shown (placeholders too) and named by its caption, never by it.
    void valoresConSuRotulo_data()
    {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QStringList>("pares");
        // The model dialog shows its registration date in 12-hour form, "2:07 PM". The user panel
        // uses 24-hour times.
        QTest::newRow("modelo") << "modelo"
                                << QByteArray(R"({"descripcion":"Polo & Co","codigo":"P-1","tipo_prenda":"Blusa",
                                       "usuario_registra":"ana","fecha_registro":"2024-03-05T14:07:09"})")
                                << L({"Información del modelo=Polo & Co", "Tipo de prenda=Blusa",
                                      "Cliente asociado=No asignado", "Registrado por=ana",
                                      "Fecha de registro=05/03/2024 2:07 PM"});
        // The empty correo is left out, and "&" and markup come through literally. Without
        // registrar or date, both meta values are empty.
        QTest::newRow("cliente") << "cliente"
                                 << QByteArray(R"({"descripcion":"<b>x</b>","tipo_documento":"RUC","num_doc":"20",
                                        "telefono":"9","correo":"","direccion":"Av. Grau & Jr. Puno"})")
                                 << L({"Información del cliente=<b>x</b>", "Teléfono=9",
                                       "Dirección de domicilio=Av. Grau & Jr. Puno",
                                       "Registrado por=", "Fecha de registro="});
        QTest::newRow("costurero") << "costurero"
                                   << QByteArray(R"({"descripcion":"Rosa","tipo_documento":"DNI","num_doc":"401",
                                          "correo":"r@q.pe","usuario_registra":"u1"})")
                                   << L({"Información del responsable=Rosa", "Correo electrónico=r@q.pe",
                                         "Registrado por=u1", "Fecha de registro="});
        QTest::newRow("usuario sin datos")
            << "usuario" << QByteArray()
            << L({"Información del usuario=Rosa Quispe", "Último ingreso=Sin ingresos registrados",
                  "Estado de la cuenta=Activo", "Registrado por=Sistema", "Fecha de registro=N/A"});
        // The reset dialog's caption includes its trailing space, "Usuario: ", and is matched
        // exactly.
        QTest::newRow("confirmar restablecimiento")
            << "reset" << QByteArray() << L({"Usuario: =Rosa Quispe", "La nueva contraseña será:=clave"});
    }
    void valoresConSuRotulo()
    {
        QFETCH(QString, vista);
        QFETCH(QByteArray, datos);
        QFETCH(QStringList, pares);
        std::unique_ptr<QWidget> w;
        if (vista == QLatin1String("modelo"))
            w = std::make_unique<DetalleModeloDialog>(ModeloDetalle::fromJson(net::parsear(datos)));
        else if (vista == QLatin1String("cliente"))
            w = std::make_unique<DetalleClienteDialog>(ClienteDetalle::fromJson(net::parsear(datos)));
        else if (vista == QLatin1String("costurero"))
            w = std::make_unique<DetalleCostureroDialog>(CostureroDetalle::fromJson(net::parsear(datos)));
        else if (vista == QLatin1String("usuario"))
            w = std::make_unique<DetalleUsuarioPanel>(usuario());
        else
            w = std::make_unique<ConfirmarResetDialog>(QStringLiteral("Rosa Quispe"), QStringLiteral("clave"));
        // Each view is shown at dialog size before its caption-value pairs are read.
        w->resize(480, 640);
        w->show();
        QCOMPARE(paresRotulados(w.get()), pares);
        QCOMPARE(nombresDistintosDelTexto(w.get()), QStringList());
    }

    void cerrarSinEnviar_data()
    {
        // The modes are 0 to click Cancelar, 1 to click the close cross, and 2 to press Esc.
        QTest::addColumn<int>("modo");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("cruz") << 1;
        QTest::newRow("Esc") << 2;
    }
    // Only "Confirmar Cambio" sends.
    void cerrarSinEnviar()
    {
        QFETCH(int, modo);
        mostrarPanel();
        boton(QStringLiteral("restablecerClave"))->click();
        // Waits for the confirm button, then for the navigator's animations, before the password
        // label is read.
        QTRY_VERIFY(cualquiera(QStringLiteral("confirmarCambio")));
        QVERIFY(esperarAnimaciones(v->nav));
        // The dialog shows the configured reset password.
        QCOMPARE(::visible<QLabel>(v->ventana, QStringLiteral("passwordReset"))->text(),
                 config::passwordRestablecimiento());
        if (modo == 0)
            cualquiera(QStringLiteral("cancelarReset"))->click();
        else if (modo == 1)
            cualquiera(QStringLiteral("cerrarReset"))->click();
        else
            QTest::keyClick(v->ventana.focusWidget() ? v->ventana.focusWidget() : &v->ventana, Qt::Key_Escape);
        QTRY_VERIFY(!cualquiera(QStringLiteral("confirmarCambio")));
        // Once the client is idle, a missing request means none was sent, not just that none was
        // sent yet. The reset button must also be usable again.
        QVERIFY(esperarClienteLibre());
        QVERIFY(e->backend.peticionesA(QStringLiteral("usuarios/actualizar-password/")).isEmpty());
        QVERIFY(boton(QStringLiteral("restablecerClave"))->isEnabled());
    }

    void respuestaReset_data()
    {
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("toast");
        // A numeric 1 gives the success toast with the user's name. The string "1" shows the
        // server's mensaje. resultado 0 without a mensaje gives the generic error. Going offline
        // gives the connection message.
        QTest::newRow("1") << QByteArray(R"({"resultado":1,"mensaje":"ok"})") << false
                           << "Contraseña de Rosa Quispe restablecida";
        QTest::newRow("texto 1") << QByteArray(R"({"resultado":"1","mensaje":"No aplicado"})") << false
                                 << "No aplicado";
        QTest::newRow("sin mensaje") << QByteArray(R"({"resultado":0})") << false << "Error al restablecer";
        QTest::newRow("sin conexión") << QByteArray() << true
                                      << "Sin conexión a internet. Verifica tu conexión y vuelve a intentar.";
    }
    // The exact body, the busy button while the answer is out, and the toast per answer (the
    // password never in it).
    void respuestaReset()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(bool, offline);
        QFETCH(QString, toast);
        const QString ruta = QStringLiteral("usuarios/actualizar-password/");
        if (offline)
            e->sinConexion();
        else
            e->backend.responderJson(ruta, respuesta);
        // retener here and liberar below bracket the checks made while the request is still out.
        e->backend.retener(ruta);
        mostrarPanel();
        boton(QStringLiteral("restablecerClave"))->click();
        QTRY_VERIFY(cualquiera(QStringLiteral("confirmarCambio")));
        QVERIFY(esperarAnimaciones(v->nav));
        cualquiera(QStringLiteral("confirmarCambio"))->click();
        // The cast to ui::kit::Boton gives access to ocupado for the busy checks.
        auto* reset = qobject_cast<ui::kit::Boton*>(boton(QStringLiteral("restablecerClave")));
        if (!offline) {
            // Exactly one request is expected. The button must be busy and loading, and a second
            // click while busy must not add a request; the final count confirms this.
            QTRY_COMPARE(e->backend.peticionesA(ruta).size(), 1);
            QVERIFY(reset->ocupado());
            QVERIFY(seCarga(reset));
            reset->click();
            // The body must match exactly: the record's id "U9" and the configured password, in
            // that key order.
            QCOMPARE(e->backend.peticionesA(ruta).first().cuerpo, QByteArray(R"({"usuario_id":"U9","new_password":")") +
                                                                      config::passwordRestablecimiento().toUtf8() +
                                                                      "\"}");
            e->backend.liberar(ruta);
        }
        // Both after the release and in the offline case, the loading state must end and the
        // button must stop being busy.
        QTRY_VERIFY(!seCarga(reset));
        QVERIFY(!reset->ocupado());
        QTRY_COMPARE(v->toasts().size(), 1);
        // endsWith lets the toast carry a prefix. The password itself must never appear in it.
        QVERIFY2(v->toasts().first().endsWith(toast), qPrintable(v->toasts().first()));
        QVERIFY(!v->toasts().first().contains(config::passwordRestablecimiento()));
        // Offline, no request reaches the backend. Online, the blocked second click still leaves
        // exactly one.
        QCOMPARE(e->backend.peticionesA(ruta).size(), offline ? 0 : 1);
    }
};

// QTEST_MAIN supplies main and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DetallesMaestrosTest)
#include "detalles_maestros_test.moc"
