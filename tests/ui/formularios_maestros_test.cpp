// The create forms of the maintenance screens (client, seamstress, garment model, user): the
// e-mail rules, digits-only fields at their limits, required texts, exact bodies, the type and
// client pickers, one request per double press, a failure that keeps the input and no dismissal
// while a registration is out.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "formulario_prueba.h"

#include "net/json.h"
#include "ui/botones/glifo.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/campos/campo_texto.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/nuevo_cliente_sheet.h"
#include "widgets/sheets/nuevo_costurero_sheet.h"
#include "widgets/sheets/nuevo_modelo_sheet.h"
#include "widgets/sheets/nuevo_usuario_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Two document types. The client form is expected to preselect the first, "01", as the body in
// cuerpoCliente shows.
const QByteArray kTipos = R"([{"id":"01","descripcion":"DNI"},{"id":"06","descripcion":"RUC"}])";
// Operario is listed first. cuerpoUsuario expects it preselected, which gives rol_id "0003".
const QByteArray kRoles = R"([{"id":"0003","descripcion":"Operario"},{"id":"0001","descripcion":"Administrador"}])";
// Four clients: C3 has no descripcion and C4 an empty one, and buscadorDeClientes checks the
// initials of rows 2 and 3. The search "ana" matches two names and "2045" matches one document.
const QByteArray kClientes = R"([{"id":"C1","descripcion":"Ana Textil","num_doc":"20451234"},
  {"id":"C2","descripcion":"Mariana","num_doc":"771"},{"id":"C3","num_doc":"9"},
  {"id":"C4","descripcion":"","num_doc":"8"}])";
// Garment types for the model form's picker. Typing "cam" narrows them to Camisa alone.
const QByteArray kPrendas = R"([{"id":"T1","descripcion":"Polo"},{"id":"T2","descripcion":"Camisa"}])";

} // namespace

// Each test stubs the list endpoints a maintenance sheet loads, then opens it as a 500-wide route.
// It checks inline errors by object name, exact request bodies, toasts and the close state.
class FormulariosMaestrosTest : public QObject, public FormularioPrueba {
    Q_OBJECT

    std::unique_ptr<Entorno> e;
    // A plain QWidget QPointer, since the four sheets are handled only through findChild here. It
    // becomes null when the route deletes its form.
    QPointer<QWidget> form;

    // The sheet-or-dialog choice comes from the explicit hoja flag, not from the width. Waiting
    // for the navigator's animations ensures the fields are on screen before any input.
    void abrir(QWidget* f, int ancho = 1280, bool hoja = false)
    {
        QVERIFY(mostrarNavegador(ancho));
        form = f;
        ui::OpcionesRuta op;
        op.anchoDialogo = 500;
        abrirComoRuta(f, hoja, op);
        QVERIFY(esperarAnimaciones(nav.get()));
    }
    // Looked up as "campo" plus the name, so campo("Correo") is the QLineEdit named "campoCorreo".
    QLineEdit* campo(const QString& n) const { return form->findChild<QLineEdit*>(QStringLiteral("campo") + n); }
    // Returns the text of the label named "error" plus the name, but only while it is visible
    // within the form. A hidden or missing label reads as empty, so tests compare with QString()
    // to mean no error.
    QString error(const QString& n) const
    {
        auto* l = form->findChild<QLabel*>(QStringLiteral("error") + n);
        return l && l->isVisibleTo(form) ? l->text() : QString();
    }
    QPushButton* boton(const QString& n) const { return form->findChild<QPushButton*>(n); }
    // Focuses, clears and then types key by key, so validators and length limits see each
    // character as a user's would. A missing field fails the check with the field's name.
    void escribir(const QString& n, const QString& t)
    {
        QLineEdit* c = campo(n);
        QVERIFY2(c, qPrintable(n));
        c->setFocus();
        c->clear();
        QTest::keyClicks(c, t);
    }
    // Pastes at the end of the current text through the system clipboard, so the field's own paste
    // handling runs, cutting and filtering included.
    void pegar(const QString& n, const QString& t)
    {
        QLineEdit* c = campo(n);
        c->setFocus();
        c->end(false);
        QApplication::clipboard()->setText(t);
        c->paste();
    }
    // The stub is set before the form opens, so the types list the form loads gets it. The wait
    // ends when the form stops showing loading.
    void clienteListo()
    {
        e->backend.responderJson(QStringLiteral("tipodocs/"), kTipos);
        abrir(new NuevoClienteSheet);
        QTRY_VERIFY(!seCarga(form));
    }
    void usuarioListo()
    {
        e->backend.responderJson(QStringLiteral("roles/"), kRoles);
        abrir(new NuevoUsuarioSheet);
        QTRY_VERIFY(!seCarga(form));
    }
    // The model form needs both lists: clients for the finder and garment types for the picker.
    void modeloListo()
    {
        e->backend.responderJson(QStringLiteral("clientes/"), kClientes);
        e->backend.responderJson(QStringLiteral("tipoprendas/"), kPrendas);
        abrir(new NuevoModeloSheet);
        QTRY_VERIFY(!seCarga(form));
    }
    // Valid values for every user field, which tests overwrite one or two at a time to isolate a
    // single error. The blanks around Rosa check trimming.
    void llenarUsuario()
    {
        escribir(QStringLiteral("Nombres"), QStringLiteral(" Rosa "));
        escribir(QStringLiteral("Apellidos"), QStringLiteral("Quispe"));
        escribir(QStringLiteral("Usuario"), QStringLiteral("70112233"));
        escribir(QStringLiteral("Password"), QStringLiteral("secreto99"));
        escribir(QStringLiteral("Telefono"), QStringLiteral("987654321"));
        escribir(QStringLiteral("Correo"), QStringLiteral("rosa@taller.pe"));
    }
    // Does nothing if no finder is open, so callers confirm the outcome afterwards, as
    // buscadorDeClientes does with the field's text.
    void elegirCliente(int fila)
    {
        // The finder opens over the form; a row tap closes it with that client.
        auto* buscador = nav->findChild<BuscadorClientesScreen*>();
        if (!buscador)
            return;
        QVERIFY(pulsarFila(buscador->findChild<QListView*>(QStringLiteral("listaClientes")), fila));
    }

private slots:
    // Toasts last a minute, so none expires before toasts() is read.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init()
    {
        reiniciarFormulario();
        e = std::make_unique<Entorno>();
        e->iniciarSesion();
    }
    void cleanup()
    {
        cerrarNavegador();
        e.reset();
    }

    // The columns are the e-mail typed, the error expected on the client form and the error
    // expected on the user form. An empty string means no error.
    void correo_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("usuario");
        const QString inv = QStringLiteral("Formato de correo inválido");
        QTest::newRow("vacío") << ""
                               << ""
                               << "Ingrese correo";
        // A single blank is not treated as empty: both forms call it invalid, while a truly empty
        // value is fine on the client form.
        QTest::newRow("un blanco") << " " << inv << inv;
        QTest::newRow("sin arroba") << "ana.pe" << inv << inv;
        QTest::newRow("sin punto") << "ana@pe" << inv << inv;
        QTest::newRow("punto antes de la arroba") << "a.na@pe" << inv << inv;
        // "ana@pe." passes both forms while "a.na@pe" fails, so the rule needs a dot somewhere
        // after the at sign, even at the very end.
        QTest::newRow("punto al final") << "ana@pe."
                                        << ""
                                        << "";
        QTest::newRow("válido") << "ana@taller.pe"
                                << ""
                                << "";
    }
    // The client's e-mail is optional; the user's required. Neither toasts a field error but the
    // user's one general toast.
    void correo()
    {
        QFETCH(QString, correo);
        QFETCH(QString, cliente);
        QFETCH(QString, usuario);
        // The client form is saved with only the e-mail filled. The document number then shows its
        // required error, and the type shows none because one is preselected.
        clienteListo();
        escribir(QStringLiteral("Correo"), correo);
        boton(QStringLiteral("guardarCliente"))->click();
        QCOMPARE(error(QStringLiteral("Correo")), cliente);
        QCOMPARE(error(QStringLiteral("NumDoc")), QStringLiteral("Ingrese el nro. documento"));
        QCOMPARE(error(QStringLiteral("TipoDoc")), QString());
        QVERIFY(toasts().isEmpty());
        // Closing and resetting between the two forms means the user form starts with no toasts
        // and no close state.
        cerrarNavegador();
        reiniciarFormulario();
        usuarioListo();
        escribir(QStringLiteral("Correo"), correo);
        boton(QStringLiteral("guardarUsuario"))->click();
        QCOMPARE(error(QStringLiteral("Correo")), usuario);
        QCOMPARE(toasts(), QStringList{QStringLiteral("Información: Por favor, complete todos los campos")});
    }

    // The limits are 20 for the client's document, 15 for the client's phone and 20 for the user's
    // phone.
    void digitos_data()
    {
        QTest::addColumn<int>("formulario");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("limite");
        QTest::newRow("documento del cliente") << 0 << "NumDoc" << 20;
        QTest::newRow("teléfono del cliente") << 0 << "Telefono" << 15;
        QTest::newRow("teléfono del usuario") << 1 << "Telefono" << 20;
    }
    // Letters typed go; a digit past the limit is not taken; a paste keeps the digits of what fits.
    void digitos()
    {
        QFETCH(int, formulario);
        QFETCH(QString, nombre);
        QFETCH(int, limite);
        if (formulario == 0)
            clienteListo();
        else
            usuarioListo();
        escribir(nombre, QStringLiteral("1a2b3"));
        QCOMPARE(campo(nombre)->text(), QStringLiteral("123"));
        // Typing limit+1 sevens keeps exactly limit of them. For example, the client phone keeps
        // 15 of 16.
        escribir(nombre, QString(limite + 1, QLatin1Char('7')));
        QCOMPARE(campo(nombre)->text(), QString(limite, QLatin1Char('7')));
        campo(nombre)->clear();
        // With the client phone's limit of 15, 12 ones leave room for 3, and the paste ends as 12
        // ones followed by "98", 14 characters.
        escribir(nombre, QString(limite - 3, QLatin1Char('1')));
        pegar(nombre, QStringLiteral("9x8y7"));
        // Cut to the room left (3: "9x8"), then the letters dropped.
        QCOMPARE(campo(nombre)->text(), QString(limite - 3, QLatin1Char('1')) + QStringLiteral("98"));
    }

    // The body's keys in order, trimmed texts, the signed-in user; the success closes with true.
    void cuerpoCliente()
    {
        clienteListo();
        e->backend.responderJson(QStringLiteral("clientes/registrar/"), R"({"resultado":1})");
        escribir(QStringLiteral("NumDoc"), QStringLiteral("45781236"));
        escribir(QStringLiteral("Nombre"), QStringLiteral("  Rosa <b>  "));
        escribir(QStringLiteral("Correo"), QStringLiteral(" r@q.pe "));
        auto* g = boton(QStringLiteral("guardarCliente"));
        // Two clicks back to back must still produce a single request.
        g->click();
        g->click();
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        const auto p = e->backend.peticionesA(QStringLiteral("clientes/registrar/"));
        QCOMPARE(p.size(), 1);
        // Empty optional fields are sent as "" rather than left out. The name keeps its markup and
        // loses only the blanks around it, and "01" is the preselected type.
        QCOMPARE(p.first().cuerpo,
                 QByteArray(R"({"tipodoc_id":"01","num_doc":"45781236","descripcion":"Rosa <b>",)"
                            R"("telefono":"","correo":"r@q.pe","direccion":"","usuario_registra":"44556677"})"));
        QVERIFY(toasts().contains(QStringLiteral("Éxito: Cliente registrado correctamente")));
    }

    // A blank-only name is the name's error; without types "Seleccione tipo"; a rejected
    // registration keeps everything and sends the same body again.
    void clienteRequeridosYFallo()
    {
        // The seamstress sheet opens with its types endpoint failing, so no type can be
        // preselected and the type error appears.
        e->backend.responder(QStringLiteral("tipodocs/"), {500, "application/json", "{}"});
        abrir(new NuevoCostureroSheet);
        QTRY_VERIFY(!seCarga(form));
        escribir(QStringLiteral("Nombre"), QStringLiteral("   "));
        boton(QStringLiteral("guardarCosturero"))->click();
        QCOMPARE(error(QStringLiteral("Nombre")), QStringLiteral("Ingrese el nombre"));
        QCOMPARE(error(QStringLiteral("TipoDoc")), QStringLiteral("Seleccione tipo"));
        // Typing a letter clears the name's error at once.
        escribir(QStringLiteral("Nombre"), QStringLiteral("R"));
        QCOMPARE(error(QStringLiteral("Nombre")), QString());
        cerrarNavegador();
        reiniciarFormulario();

        clienteListo();
        // A reply with error true and no mensaje must show the generic "Error al guardar".
        e->backend.responderJson(QStringLiteral("clientes/registrar/"), R"({"error":true})");
        escribir(QStringLiteral("NumDoc"), QStringLiteral("1"));
        escribir(QStringLiteral("Nombre"), QStringLiteral("Rosa"));
        boton(QStringLiteral("guardarCliente"))->click();
        QTRY_VERIFY(toasts().contains(QStringLiteral("Error: Error al guardar")));
        QVERIFY(!cerrado);
        QCOMPARE(campo(QStringLiteral("Nombre"))->text(), QStringLiteral("Rosa"));
        QVERIFY(boton(QStringLiteral("guardarCliente"))->isEnabled());
        boton(QStringLiteral("guardarCliente"))->click();
        // Pressing save again after the failure sends a second request with a byte-identical body.
        QTRY_COMPARE(e->backend.peticionesA(QStringLiteral("clientes/registrar/")).size(), 2);
        const auto p = e->backend.peticionesA(QStringLiteral("clientes/registrar/"));
        QCOMPARE(p.at(0).cuerpo, p.at(1).cuerpo);
    }

    // "1234567 " has eight characters with its blank yet gets "Mínimo 8 caracteres", so length is
    // counted after trimming. A password of blanks counts as missing.
    void usuarioRequeridos_data()
    {
        QTest::addColumn<QString>("nombres");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("errorNombres");
        QTest::addColumn<QString>("errorPassword");
        QTest::newRow("blancos no bastan") << "   "
                                           << "secreto99"
                                           << "Ingrese nombres"
                                           << "";
        QTest::newRow("clave vacía") << "Rosa"
                                     << ""
                                     << ""
                                     << "Ingrese password";
        QTest::newRow("clave de blancos") << "Rosa"
                                          << "        "
                                          << ""
                                          << "Ingrese password";
        QTest::newRow("ocho con un blanco final") << "Rosa"
                                                  << "1234567 "
                                                  << ""
                                                  << "Mínimo 8 caracteres";
    }
    void usuarioRequeridos()
    {
        QFETCH(QString, nombres);
        QFETCH(QString, password);
        QFETCH(QString, errorNombres);
        QFETCH(QString, errorPassword);
        usuarioListo();
        llenarUsuario();
        escribir(QStringLiteral("Nombres"), nombres);
        escribir(QStringLiteral("Password"), password);
        boton(QStringLiteral("guardarUsuario"))->click();
        QCOMPARE(error(QStringLiteral("Nombres")), errorNombres);
        QCOMPARE(error(QStringLiteral("Password")), errorPassword);
        // Exactly one toast, whatever the number of field errors.
        QCOMPARE(toasts().size(), 1);
        QVERIFY(e->backend.peticionesA(QStringLiteral("usuarios/registrar/")).isEmpty());
    }

    // The first role chosen by itself; the keys in order, trimmed; no dismissal mid-save; a
    // reply without "error" registers.
    void cuerpoUsuario()
    {
        usuarioListo();
        QCOMPARE(form->findChild<ui::CampoSeleccion*>(QStringLiteral("comboRol"))->texto(), QStringLiteral("Operario"));
        llenarUsuario();
        escribir(QStringLiteral("Password"), QStringLiteral(" secreto99 "));
        const QString ruta = QStringLiteral("usuarios/registrar/");
        e->backend.responderJson(ruta, "{}");
        e->backend.retener(ruta);
        boton(QStringLiteral("guardarUsuario"))->click();
        QTRY_COMPARE(e->backend.peticionesA(ruta).size(), 1);
        // Escape pressed in a field while the reply is held must not close the form, and save
        // stays disabled.
        QTest::keyClick(campo(QStringLiteral("Correo")), Qt::Key_Escape);
        QVERIFY(!cerrado);
        QVERIFY(!boton(QStringLiteral("guardarUsuario"))->isEnabled());
        e->backend.liberar(ruta);
        QTRY_VERIFY(cerrado);
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
        // The password is sent trimmed, and the keys follow this exact order.
        QCOMPARE(e->backend.peticionesA(ruta).first().cuerpo,
                 QByteArray(R"({"rol_id":"0003","usuario":"70112233","password":"secreto99","nombres":"Rosa",)"
                            R"("apellidos":"Quispe","correo":"rosa@taller.pe","telefono":"987654321"})"));
    }

    // "Cancelar" still closes mid-save; the late answer shows nothing.
    void cancelarDuranteElGuardado()
    {
        clienteListo();
        const QString ruta = QStringLiteral("clientes/registrar/");
        e->backend.responderJson(ruta, R"({"resultado":1})");
        e->backend.retener(ruta);
        escribir(QStringLiteral("NumDoc"), QStringLiteral("1"));
        escribir(QStringLiteral("Nombre"), QStringLiteral("Rosa"));
        boton(QStringLiteral("guardarCliente"))->click();
        QTRY_COMPARE(e->backend.peticionesA(ruta).size(), 1);
        boton(QStringLiteral("cancelarCliente"))->click();
        QTRY_VERIFY(cerrado);
        // A route closed by Cancelar carries no result.
        QVERIFY(!resultado);
        e->backend.liberar(ruta);
        // Waits until the held reply has been delivered and the client is idle, so a late toast
        // would show up in the check below.
        QVERIFY(e->backend.esperarEntregas(ruta));
        QVERIFY(esperarClienteLibre());
        QVERIFY(toasts().isEmpty());
    }

    // The finder: search by name or document, tiles, the footer; the chosen client fills the field.
    void buscadorDeClientes()
    {
        modeloListo();
        form->findChild<ui::CampoTexto*>(QStringLiteral("campoTextoCliente"))->lineEdit()->setFocus();
        // A Space press on the focused client field is what opens the finder over the navigator.
        QTest::keyClick(campo(QStringLiteral("Cliente")), Qt::Key_Space);
        QTRY_VERIFY(nav->findChild<BuscadorClientesScreen*>());
        auto* b = nav->findChild<BuscadorClientesScreen*>();
        auto* pie = b->findChild<QLabel*>(QStringLiteral("pieClientes"));
        // All four clients are counted before any search.
        QCOMPARE(pie->text(), QStringLiteral("4 clientes encontrados"));
        const QAbstractItemModel* filas = b->findChild<QListView*>(QStringLiteral("listaClientes"))->model();
        QCOMPARE(BuscadorClientesScreen::inicial(filas->index(2, 0).data().toString()), QStringLiteral("S"));
        QCOMPARE(BuscadorClientesScreen::inicial(filas->index(3, 0).data().toString()), QStringLiteral("?"));
        auto* q = b->findChild<QLineEdit*>(QStringLiteral("busquedaClientes"));
        q->setText(QStringLiteral("ana"));
        // Name search ignores case: "ana" matches "Ana Textil" and "Mariana".
        QCOMPARE(pie->text(), QStringLiteral("2 clientes encontrados"));
        q->setText(QStringLiteral("2045"));
        // "2045" matches only C1's document. The footer keeps the plural wording even for one
        // result.
        QCOMPARE(pie->text(), QStringLiteral("1 clientes encontrados"));
        // After that search, row 0 is Ana Textil.
        elegirCliente(0);
        QTRY_COMPARE(campo(QStringLiteral("Cliente"))->text(), QStringLiteral("Ana Textil"));
    }

    // A chosen client too long for the field ends with an ellipsis before the chevron, at the
    // form's normal width; the field keeps the whole name.
    void clienteLargoTerminaEnPuntos()
    {
        // A name of 500 letters, far wider than the field.
        const QString largo(500, QLatin1Char('M'));
        e->backend.responderJson(QStringLiteral("clientes/"),
                                 R"([{"id":"C9","num_doc":"1","descripcion":")" + largo.toLatin1() + R"("}])");
        e->backend.responderJson(QStringLiteral("tipoprendas/"), kPrendas);
        abrir(new NuevoModeloSheet);
        QTRY_VERIFY(!seCarga(form));
        campo(QStringLiteral("Cliente"))->setFocus();
        QTest::keyClick(campo(QStringLiteral("Cliente")), Qt::Key_Space);
        BuscadorClientesScreen* b = nullptr;
        QTRY_VERIFY((b = nav->findChild<BuscadorClientesScreen*>()));
        QVERIFY(pulsarFila(b->findChild<QListView*>(QStringLiteral("listaClientes")), 0));
        QTRY_COMPARE(campo(QStringLiteral("Cliente"))->text(), largo);
        // Waits for the finder's closing animation, so the grab shows the settled form.
        QVERIFY(esperarAnimaciones(nav.get()));

        auto* c = form->findChild<ui::CampoTexto*>(QStringLiteral("campoTextoCliente"));
        QLineEdit* edit = campo(QStringLiteral("Cliente"));
        auto* chevron = c->findChild<ui::kit::Glifo*>();
        QVERIFY(chevron);
        // The line edit's rectangle and the chevron's left edge, both in the CampoTexto's
        // coordinates, so they can be compared with pixels of its grab.
        const QRect texto(edit->mapTo(c, QPoint(0, 0)), edit->size());
        const int inicioChevron = chevron->mapTo(c, QPoint(0, 0)).x();
        // The text's ink (its antialiased edges too) on the light fill, column by column.
        const QImage img = c->grab().toImage();
        QCOMPARE(img.width(), c->width());
        int derecha = -1;
        QList<int> arriba(img.width(), INT_MAX), abajo(img.width(), -1);
        for (int x = texto.left(); x <= texto.right(); ++x)
            for (int y = texto.top(); y <= texto.bottom(); ++y)
                if (qGray(img.pixel(x, y)) < 200) {
                    derecha = x;
                    arriba[x] = std::min(arriba[x], y);
                    abajo[x] = std::max(abajo[x], y);
                }
        QVERIFY(derecha > texto.left());
        // Ink must stop before the chevron, so the text is cut short rather than drawn underneath
        // it.
        QVERIFY2(derecha < inicioChevron, qPrintable(QString::number(derecha)));
        // The last ink is the ellipsis: dots on the baseline, lower than the letters before them.
        const int puntos = edit->fontMetrics().horizontalAdvance(QStringLiteral("…"));
        int bandaArriba = INT_MAX, bandaAbajo = -1, letraArriba = INT_MAX;
        for (int x = texto.left(); x <= derecha; ++x) {
            if (abajo[x] < 0)
                continue;
            // Columns within one ellipsis width of the last ink make up the dots band. With a
            // 12-pixel ellipsis and the last ink at x=300, the band is x 290 to 300.
            if (x > derecha - puntos + 1) {
                bandaArriba = std::min(bandaArriba, arriba[x]);
                bandaAbajo = std::max(bandaAbajo, abajo[x]);
            } else {
                letraArriba = std::min(letraArriba, arriba[x]);
            }
        }
        // The dots span at most 4 rows in height, and the letters' tops sit more than 4 rows above
        // the dots.
        QVERIFY2(bandaAbajo - bandaArriba <= 4, qPrintable(QString::number(bandaAbajo - bandaArriba)));
        QVERIFY(letraArriba < bandaArriba - 4);
    }

    // One press shows the three errors and one toast; the code is optional.
    void modeloRequeridos()
    {
        modeloListo();
        boton(QStringLiteral("guardarModelo"))->click();
        QCOMPARE(error(QStringLiteral("Cliente")), QStringLiteral("Seleccione un cliente"));
        QCOMPARE(error(QStringLiteral("Tipo")), QStringLiteral("Seleccione un tipo"));
        QCOMPARE(error(QStringLiteral("Descripcion")), QStringLiteral("Requerido"));
        // The code field is optional and shows no error.
        QCOMPARE(error(QStringLiteral("Codigo")), QString());
        QCOMPARE(toasts(), QStringList{QStringLiteral("Información: Por favor complete los campos obligatorios")});
    }

    // A type picked then retyped counts as not picked; the body carries the picked ids.
    void tipoYCuerpoModelo()
    {
        modeloListo();
        const QString ruta = QStringLiteral("modelos/registrar/");
        e->backend.responderJson(ruta, R"({"resultado":1})");
        form->findChild<ui::CampoTexto*>(QStringLiteral("campoTextoCliente"))->lineEdit()->setFocus();
        QTest::keyClick(campo(QStringLiteral("Cliente")), Qt::Key_Space);
        QTRY_VERIFY(nav->findChild<BuscadorClientesScreen*>());
        elegirCliente(1);
        QTRY_COMPARE(error(QStringLiteral("Cliente")), QString());
        auto* tipo = form->findChild<ui::CampoSeleccion*>(QStringLiteral("campoTipoPrenda"));
        QTRY_VERIFY(esperarAnimaciones(nav.get()));
        tipo->edicion()->setFocus();
        QTest::keyClicks(tipo->edicion(), QStringLiteral("cam"));
        // Options narrow as the user types, and Enter takes the only one left.
        QTRY_COMPARE(textosOpciones(tipo), QStringList{QStringLiteral("Camisa")});
        QTest::keyClick(tipo->edicion(), Qt::Key_Return);
        QCOMPARE(tipo->texto(), QStringLiteral("Camisa"));
        // One more letter after choosing makes the text "Camisax", which no longer counts as a
        // choice.
        QTest::keyClicks(tipo->edicion(), QStringLiteral("x"));
        escribir(QStringLiteral("Codigo"), QStringLiteral(" mod-1 "));
        escribir(QStringLiteral("Descripcion"), QStringLiteral(" Polo  "));
        boton(QStringLiteral("guardarModelo"))->click();
        QCOMPARE(error(QStringLiteral("Tipo")), QStringLiteral("Seleccione un tipo"));
        QVERIFY(e->backend.peticionesA(ruta).isEmpty());
        // Clears the picker and chooses again with "Cami" and Enter, so the save can proceed.
        tipo->setTexto(QString());
        tipo->edicion()->setFocus();
        QTest::keyClicks(tipo->edicion(), QStringLiteral("Cami"));
        QTest::keyClick(tipo->edicion(), Qt::Key_Return);
        boton(QStringLiteral("guardarModelo"))->click();
        QTRY_VERIFY(cerrado);
        const QByteArray cuerpo = e->backend.peticionesA(ruta).first().cuerpo;
        // Checks the values rather than the exact body: C2 is row 1 (Mariana), T2 is Camisa, the
        // code is sent upper-cased as "MOD-1" and the description trimmed to "Polo".
        QVERIFY2(cuerpo.contains(R"("C2")") && cuerpo.contains(R"("T2")") && cuerpo.contains(R"("MOD-1")") &&
                     cuerpo.contains(R"("Polo")"),
                 cuerpo.constData());
    }
};

QTEST_MAIN(FormulariosMaestrosTest)
#include "formularios_maestros_test.moc"
