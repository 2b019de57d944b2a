// The movement registration form against the fake back end: its reasons by kind, the prefill
// from the missing pieces, the save checks in their order, the exact request body, the outcomes
// and the form held open while it saves.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "formulario_prueba.h"

#include "screens/registrar_movimiento_screen.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

// Declared ahead so that the Preparar alias can name the test class before the class is defined.
// Q_DECLARE_METATYPE then lets a QTest data column hold these std::function values.
class RegistrarMovimientoTest;
using Preparar = std::function<void(RegistrarMovimientoTest*, RegistrarMovimientoScreen*)>;
Q_DECLARE_METATYPE(Preparar)

namespace {

// Path of the save endpoint. advertencias checks that nothing reached it, and the other tests set
// its reply or hold it.
const QString kRegistrar = QStringLiteral("produccion/movimientos/registrar/");

// Ten reasons. motivosPorTipo checks which of them each kind of form keeps: INTERNO keeps 0001 to
// 0007, EXTERNO keeps 0008 and 0009, and any other kind keeps all ten, including 0010.
const QByteArray kMotivos = R"([{"id":"0001","descripcion":"Envío a confección"},)"
                            R"({"id":"0002","descripcion":"Retorno de confección"},)"
                            R"({"id":"0003","descripcion":"Envío a reproceso"},)"
                            R"({"id":"0004","descripcion":"Retorno de reproceso"},)"
                            R"({"id":"0005","descripcion":"Ajuste +"},{"id":"0006","descripcion":"Ajuste -"},)"
                            R"({"id":"0007","descripcion":"Merma"},{"id":"0008","descripcion":"A externo"},)"
                            R"({"id":"0009","descripcion":"De externo"},{"id":"0010","descripcion":"Otro"}])";
const QByteArray kColores = R"([{"id":"C1","descripcion":"Rojo"},{"id":"C2","descripcion":"Azul"}])";
// The sizes are served out of order (T3, T1, T4, T2). The prefilled cards in prellenado list them
// by id (S[T1], L[T3], XL[T4]), which matches neither this order nor the reply order.
const QByteArray kTallas = R"([{"id":"T3","descripcion":"L"},{"id":"T1","descripcion":"S"},)"
                           R"({"id":"T4","descripcion":"XL"},{"id":"T2","descripcion":"M"}])";
// Couriers for the responsible picker. Tests pick "Rosa Quispe" with id K1 and expect K1 in the
// body.
const QByteArray kCostureros = R"([{"id":"K1","descripcion":"Rosa Quispe"},{"id":"K2","descripcion":"Juan"}])";

// "Rojo[C1]: S[T1] 5, M[T2] 4" per card.
QStringList describir(const QList<ui::GrupoColorForm>& grupos)
{
    // One line per card, in card order. The tests compare whole cards and cells through these
    // strings rather than field by field.
    QStringList out;
    for (const auto& g : grupos) {
        QStringList celdas;
        // A cell without a size id prints "?", followed by a space and the raw quantity text. So a
        // fresh cell reads "? " with a trailing space, and a fresh card reads "?: ? ".
        for (const auto& c : g.tallas)
            celdas << (c.tallaId ? c.tallaTexto + QStringLiteral("[") + *c.tallaId + QStringLiteral("]")
                                 : QStringLiteral("?")) +
                          QStringLiteral(" ") + c.cantidadTexto;
        // A card without a colour id prints "?". This covers an unknown colour id from the server
        // as well as a missing one.
        out << (g.colorId ? g.colorTexto + QStringLiteral("[") + *g.colorId + QStringLiteral("]")
                          : QStringLiteral("?")) +
                   QStringLiteral(": ") + celdas.join(QStringLiteral(", "));
    }
    return out;
}

} // namespace

class RegistrarMovimientoTest : public QObject, public FormularioPrueba {
    Q_OBJECT
private slots:
    // A long toast duration keeps every toast on screen while a test reads toasts() after a save.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }
    void init();
    void cleanup();

    void motivosPorTipo_data();
    void motivosPorTipo();
    void prellenado_data();
    void prellenado();
    void responsableOcultoYEnviadoVacio();
    void advertencias_data();
    void advertencias();
    void cuerpoExacto();
    void resultados_data();
    void resultados();
    void mientrasGuardaNoSeDescarta();

private:
    // Opens production "OP-1" at the given navigator width. Width 600 is the value resultados uses
    // to get the narrow layout.
    RegistrarMovimientoScreen* abrir(const QString& tipo = QStringLiteral("INTERNO"), int ancho = 1280);
    // findChild returns the first widget with that name, or null. For the per-card pickers, that
    // is the first card's.
    ui::CampoSeleccion* campo(const char* nombre) const
    {
        return form->findChild<ui::CampoSeleccion*>(QString::fromLatin1(nombre));
    }

    // A fresh fake environment per test, built in init and dropped in cleanup.
    std::unique_ptr<Entorno> e;
    // QPointer goes null if the screen is deleted. This is why the load wait in abrir tests form
    // before calling seCarga.
    QPointer<RegistrarMovimientoScreen> form;
};

void RegistrarMovimientoTest::init()
{
    reiniciarFormulario();
    // The session has to exist before the form opens, because the form's loads go through it.
    e = std::make_unique<Entorno>();
    e->iniciarSesion();
    // Every load the form makes on open gets an answer before abrir runs. Both missing-piece lists
    // start empty, and prellenado overrides the one it tests.
    e->backend.responderJson(QStringLiteral("motivos/"), kMotivos);
    e->backend.responderJson(QStringLiteral("colores/"), kColores);
    e->backend.responderJson(QStringLiteral("tallas/"), kTallas);
    e->backend.responderJson(QStringLiteral("costureros/"), kCostureros);
    e->backend.responderJson(QStringLiteral("produccion/faltantes-costura/"), "[]");
    e->backend.responderJson(QStringLiteral("produccion/faltantes-retorno/"), "[]");
}

void RegistrarMovimientoTest::cleanup()
{
    cerrarNavegador();
    e.reset();
}

RegistrarMovimientoScreen* RegistrarMovimientoTest::abrir(const QString& tipo, int ancho)
{
    // qWarning is used here instead of QVERIFY because QVERIFY returns from the function on
    // failure, and this helper returns a pointer.
    if (!mostrarNavegador(ancho))
        qWarning("navigator not active");
    form = new RegistrarMovimientoScreen(QStringLiteral("OP-1"), tipo);
    ui::OpcionesRuta op;
    // The route opens as a dialog 1000 wide. false is passed in the position where
    // registrar_proceso_test passes its sheet flag.
    op.anchoDialogo = 1000;
    abrirComoRuta(form, false, op);
    // Waits up to 5 s until the form's loads are done, so that each test starts from loaded
    // reasons and the first card.
    if (!QTest::qWaitFor([this] { return form && !seCarga(form); }, 5000))
        qWarning("the form did not load");
    return form;
}

void RegistrarMovimientoTest::motivosPorTipo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("interno") << QStringLiteral("INTERNO")
                             << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"),
                                            QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006"),
                                            QStringLiteral("0007")};
    QTest::newRow("externo") << QStringLiteral("EXTERNO")
                             << QStringList{QStringLiteral("0008"), QStringLiteral("0009")};
    // A kind that is neither INTERNO nor EXTERNO filters nothing; "X" keeps the whole list in
    // server order.
    QTest::newRow("otro tipo") << QStringLiteral("X")
                               << QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"),
                                              QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006"),
                                              QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0009"),
                                              QStringLiteral("0010")};
}

void RegistrarMovimientoTest::motivosPorTipo()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, codigos);
    auto* f = abrir(tipo);
    QStringList vistos;
    // Reads the reasons the form kept, in their order. QCOMPARE therefore checks both the filter
    // and the order.
    for (const auto& m : f->motivos())
        vistos << m.id;
    QCOMPARE(vistos, codigos);
    // Six loads, the master data with "AC"; one first card with one empty cell.
    QCOMPARE(e->backend.peticionesA(QStringLiteral("motivos/")).first().metodo, QStringLiteral("GET"));
    for (const char* ruta : {"colores/", "tallas/", "costureros/"})
        QCOMPARE(e->backend.peticionesA(QString::fromLatin1(ruta)).first().cuerpo, QByteArray(R"({"estado":"AC"})"));
    // The return list is asked for on open with the production id passed to the screen.
    QCOMPARE(e->backend.peticionesA(QStringLiteral("produccion/faltantes-retorno/")).first().cuerpo,
             QByteArray(R"({"produccion_id":"OP-1"})"));
    QCOMPARE(describir(f->grupos().grupos()), QStringList{QStringLiteral("?: ? ")});
    // The open list offers the same entries.
    auto* m = campo("campoMotivo");
    // Clicking the editor opens the option panel. QTRY_VERIFY waits for it, since it may appear
    // asynchronously.
    QTest::mouseClick(m->edicion(), Qt::LeftButton);
    QTRY_VERIFY(panelOpciones(m) != nullptr);
    QCOMPARE(textosOpciones(m).size(), codigos.size());
}

void RegistrarMovimientoTest::prellenado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QByteArray>("faltantes");
    QTest::addColumn<QStringList>("tarjetas");
    QTest::addColumn<QString>("vacio");
    // Items for one colour come apart in the reply. They are gathered into one card per colour,
    // Rojo first because C1 comes first, and each card's sizes are put in id order.
    QTest::newRow("tallas desordenadas")
        << QStringLiteral("0001")
        << QByteArray(
               R"([{"color_id":"C1","talla_id":"T4","cantidad":2},{"color_id":"C2","talla_id":"T2","cantidad":7},)"
               R"({"color_id":"C1","talla_id":"T3","cantidad":3},{"color_id":"C1","talla_id":"T1","cantidad":5}])")
        << QStringList{QStringLiteral("Rojo[C1]: S[T1] 5, L[T3] 3, XL[T4] 2"), QStringLiteral("Azul[C2]: M[T2] 7")}
        << QStringLiteral("");
    // CX is unknown and the second item has no color_id. Each still gets its own "?" card rather
    // than being merged, and the unknown TX shows "?" too.
    QTest::newRow("color y talla desconocidos")
        << QStringLiteral("0002")
        << QByteArray(R"([{"color_id":"CX","talla_id":"T1","cantidad":1},{"talla_id":"TX","cantidad":4}])")
        << QStringList{QStringLiteral("?: S[T1] 1"), QStringLiteral("?: ? 4")} << QStringLiteral("");
    // An empty reply leaves no cards and shows a message that depends on the reason: 0001 speaks
    // of cut to send, 0002 of garments to return.
    QTest::newRow("nada para enviar") << QStringLiteral("0001") << QByteArray("[]") << QStringList{}
                                      << QStringLiteral("No hay corte para enviar a confección");
    QTest::newRow("nada para retornar") << QStringLiteral("0002") << QByteArray("[]") << QStringList{}
                                        << QStringLiteral("No hay prendas para retorno de confección");
}

void RegistrarMovimientoTest::prellenado()
{
    QFETCH(QString, codigo);
    QFETCH(QByteArray, faltantes);
    QFETCH(QStringList, tarjetas);
    QFETCH(QString, vacio);
    // Reason 0001 reads faltantes-costura and 0002 reads faltantes-retorno. Only the list under
    // test gets data; init leaves the other empty.
    e->backend.responderJson(codigo == QLatin1String("0001") ? QStringLiteral("produccion/faltantes-costura/")
                                                             : QStringLiteral("produccion/faltantes-retorno/"),
                             faltantes);
    auto* f = abrir();
    // Picking the reason is what triggers the prefill. The form has no reason before this point.
    f->elegirMotivo({codigo, QStringLiteral("Motivo")});
    QCOMPARE(describir(f->grupos().grupos()), tarjetas);
    QVERIFY(f->prellenado());
    auto* texto = form->findChild<QLabel*>(QStringLiteral("textoSinFaltantes"));
    // The label text counts only while it is visible. A hidden label compares as an empty string,
    // which is what the rows with cards expect.
    QCOMPARE(texto->isVisibleTo(form) ? texto->text() : QString(), vacio);
    // Locked colour and size, no add tile, no "Agrega color"; the remove buttons stay.
    QVERIFY(!form->findChild<QAbstractButton*>(QStringLiteral("agregarColor"))->isVisibleTo(form));
    // The add-size tile is absent from the tree, not just hidden, so findChild returns null.
    QVERIFY(!form->findChild<QAbstractButton*>(QStringLiteral("agregarTalla")));
    for (auto* c : form->findChildren<ui::CampoSeleccion*>(QStringLiteral("campoColor")))
        QVERIFY(c->soloLectura());
    if (!tarjetas.isEmpty()) {
        QVERIFY(form->findChild<QAbstractButton*>(QStringLiteral("quitarTarjeta")));
        // The locked picker still shows its "Color" hint.
        QCOMPARE(campo("campoColor")->edicion()->pista(), QStringLiteral("Color"));
    } else {
        // Nothing to send: the total check answers.
        f->elegirCostureroLista({QStringLiteral("Rosa Quispe"), QStringLiteral("K1")});
        // _guardar is called directly instead of clicking save. A courier is picked first so that
        // the required-fields check passes and the total check is the one that answers.
        f->_guardar();
        QCOMPARE(toasts(), QStringList{QStringLiteral("Atención: El total debe ser mayor a 0")});
    }
    // Another reason: free mode with one empty card and its pickers again.
    f->elegirMotivo({QStringLiteral("0003"), QStringLiteral("Envío a reproceso")});
    QCOMPARE(describir(f->grupos().grupos()), QStringList{QStringLiteral("?: ? ")});
    // Leaving the prefilled reasons unlocks the colour picker again and brings back "Agrega
    // color".
    QVERIFY(!campo("campoColor")->soloLectura());
    QVERIFY(form->findChild<QAbstractButton*>(QStringLiteral("agregarColor"))->isVisibleTo(form));
}

void RegistrarMovimientoTest::responsableOcultoYEnviadoVacio()
{
    auto* f = abrir();
    // The block is looked up once. The same widget is hidden and shown again, not rebuilt.
    auto* bloque = campo("campoResponsable");
    f->elegirCostureroLista({QStringLiteral("Rosa Quispe"), QStringLiteral("K1")});
    // An adjustment hides the responsible block, and the body then carries an empty costurero_id
    // even though K1 was picked before.
    f->elegirMotivo({QStringLiteral("0005"), QStringLiteral("Ajuste +")});
    QVERIFY(!bloque->isVisibleTo(form));
    QCOMPARE(QString::fromStdString(f->cuerpoRegistro()["costurero_id"].get<std::string>()), QString());
    // Going back to a reason that needs a responsible shows the block with the earlier pick still
    // in it, and K1 returns to the body.
    f->elegirMotivo({QStringLiteral("0003"), QStringLiteral("Envío a reproceso")});
    QVERIFY(bloque->isVisibleTo(form));
    QCOMPARE(bloque->texto(), QStringLiteral("Rosa Quispe"));
    QCOMPARE(QString::fromStdString(f->cuerpoRegistro()["costurero_id"].get<std::string>()), QStringLiteral("K1"));
}

void RegistrarMovimientoTest::advertencias_data()
{
    QTest::addColumn<Preparar>("preparar");
    QTest::addColumn<QString>("aviso");
    const auto motivoYResponsable = [](RegistrarMovimientoTest*, RegistrarMovimientoScreen* f) {
        f->elegirMotivo({QStringLiteral("0003"), QStringLiteral("Envío a reproceso")});
        f->elegirCostureroLista({QStringLiteral("Rosa Quispe"), QStringLiteral("K1")});
    };
    // Builds a row whose only flaw is the quantity in card 0, cell 0: reason, responsible, colour
    // C1 and size T1 are all set.
    const auto celda = [motivoYResponsable](const char* cantidad) {
        return Preparar([motivoYResponsable, cantidad](RegistrarMovimientoTest* t, RegistrarMovimientoScreen* f) {
            motivoYResponsable(t, f);
            auto& g = f->grupos();
            g.elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
            g.elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
            g.escribirCantidad(0, 0, QString::fromLatin1(cantidad));
        });
    };
    const QString requeridos = QStringLiteral("Complete todos los campos requeridos");
    const QString color = QStringLiteral("Selecciona el color en todos los grupos");
    const QString tallas = QStringLiteral("Complete tallas y cantidades");
    // Nothing picked at all: the required-fields check answers first.
    QTest::newRow("nada elegido") << Preparar([](auto*, auto*) {}) << requeridos;
    QTest::newRow("sin responsable") << Preparar([](auto*, RegistrarMovimientoScreen* f) {
        f->elegirMotivo({QStringLiteral("0003"), QStringLiteral("Envío a reproceso")});
    }) << requeridos;
    // Typing one key after picking undoes the pick, so the reason counts as missing again.
    QTest::newRow("motivo reescrito") << Preparar([motivoYResponsable](RegistrarMovimientoTest* t, auto* f) {
        motivoYResponsable(t, f);
        QTest::keyClicks(t->campo("campoMotivo")->edicion(), QStringLiteral("x"));
    }) << requeridos;
    QTest::newRow("responsable reescrito") << Preparar([motivoYResponsable](RegistrarMovimientoTest* t, auto* f) {
        motivoYResponsable(t, f);
        QTest::keyClicks(t->campo("campoResponsable")->edicion(), QStringLiteral("x"));
    }) << requeridos;
    // Reason 0006 needs no responsible. The first card without a colour is therefore the first
    // thing to fail.
    QTest::newRow("ajuste sin responsable, sin color") << Preparar([](auto*, RegistrarMovimientoScreen* f) {
        f->elegirMotivo({QStringLiteral("0006"), QStringLiteral("Ajuste -")});
    }) << color;
    // Card 0 has no colour and card 1 has a colour but an empty cell. The colour warning wins, so
    // colours are checked on all cards before any size.
    QTest::newRow("primera sin color, segunda sin tallas")
        << Preparar([motivoYResponsable](RegistrarMovimientoTest* t, RegistrarMovimientoScreen* f) {
               motivoYResponsable(t, f);
               f->grupos()._agregarGrupoColor();
               f->grupos().elegirColor(1, {QStringLiteral("C2"), QStringLiteral("Azul")});
           })
        << color;
    // Overwriting a picked colour's text with free text drops the colour, even though the cell is
    // complete.
    QTest::newRow("color reescrito") << Preparar([celda](RegistrarMovimientoTest* t, RegistrarMovimientoScreen* f) {
        celda("3")(t, f);
        f->grupos().escribirColor(0, QStringLiteral("Rojizo"));
    }) << color;
    // A quantity without a size fails the sizes-and-quantities check.
    QTest::newRow("sin talla") << Preparar([motivoYResponsable](RegistrarMovimientoTest* t,
                                                                RegistrarMovimientoScreen* f) {
        motivoYResponsable(t, f);
        f->grupos().elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
        f->grupos().escribirCantidad(0, 0, QStringLiteral("3"));
    }) << tallas;
    // Each of these quantities fails the same check: empty, letters, a fraction, a negative
    // number, and a number too large for the form.
    QTest::newRow("cantidad vacía") << celda("") << tallas;
    QTest::newRow("letras") << celda("tres") << tallas;
    QTest::newRow("fracción") << celda("2.5") << tallas;
    QTest::newRow("negativa") << celda("-3") << tallas;
    QTest::newRow("fuera de rango") << celda("99999999999999999999") << tallas;
    // A zero quantity passes the cell check. Only the total check stops it.
    QTest::newRow("todo en cero") << celda("0") << QStringLiteral("El total debe ser mayor a 0");
}

void RegistrarMovimientoTest::advertencias()
{
    QFETCH(Preparar, preparar);
    QFETCH(QString, aviso);
    auto* f = abrir();
    preparar(this, f);
    // Snapshot of the cards before saving. A refused save must leave them exactly as they were.
    const auto antes = describir(f->grupos().grupos());
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento")), Qt::LeftButton);
    // The list holds exactly one toast: the warning with its "Atención: " prefix, and nothing
    // else.
    QCOMPARE(toasts(), QStringList{QStringLiteral("Atención: ") + aviso});
    QVERIFY(!seCarga(form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento"))));
    QCOMPARE(describir(f->grupos().grupos()), antes);
    // Waits until the client has nothing in flight, so that the empty request list below cannot be
    // a request still on its way.
    QVERIFY(esperarClienteLibre());
    QVERIFY(e->backend.peticionesA(kRegistrar).isEmpty());
}

void RegistrarMovimientoTest::cuerpoExacto()
{
    e->backend.responderJson(kRegistrar, R"({"resultado":1,"mensaje":"ok"})");
    auto* f = abrir();
    f->elegirMotivo({QStringLiteral("0003"), QStringLiteral("Envío a reproceso")});
    f->elegirCostureroLista({QStringLiteral("Rosa Quispe"), QStringLiteral("K1")});
    // After a responsible was picked, an adjustment sends none.
    f->elegirMotivo({QStringLiteral("0005"), QStringLiteral("Ajuste +")});
    auto& g = f->grupos();
    g.elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
    g._agregarTallaAlGrupo(0);
    g.elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
    g.elegirTalla(0, 1, {QStringLiteral("T2"), QStringLiteral("M")});
    g.escribirCantidad(0, 0, QStringLiteral("2"));
    g.escribirCantidad(0, 1, QStringLiteral(" 0 "));
    // The expected body shows this new card with cell 0 at T1 without any size being picked. It
    // starts with the previous card's cells: T1 and T2, of which cell 1 is then removed.
    g._agregarGrupoColor();
    g.elegirColor(1, {QStringLiteral("C2"), QStringLiteral("Azul")});
    g._eliminarTallaDeGrupo(1, 1);
    g.escribirCantidad(1, 0, QStringLiteral("4"));
    // Card 2 in turn starts with card 1's cell, T1 with quantity 4 (item 4 in the body), and gets
    // two more cells. Its colour repeats C1, and the body keeps both C1 T1 lines apart.
    g._agregarGrupoColor();
    g.elegirColor(2, {QStringLiteral("C1"), QStringLiteral("Rojo")});
    g._agregarTallaAlGrupo(2);
    g._agregarTallaAlGrupo(2);
    g.elegirTalla(2, 1, {QStringLiteral("T3"), QStringLiteral("L")});
    g.elegirTalla(2, 2, {QStringLiteral("T4"), QStringLiteral("XL")});
    g.escribirCantidad(2, 1, QStringLiteral("1"));
    g.escribirCantidad(2, 2, QStringLiteral("3"));
    // Three spaces of observation are sent as "".
    QTest::keyClicks(form->findChild<QPlainTextEdit*>(QStringLiteral("campoObservacion")), QStringLiteral("   "));
    // The total is 2 + 0 + 4 + 4 + 1 + 3 = 14. The " 0 " cell counts as 0 after trimming.
    QCOMPARE(f->_totalGeneral(), qint64(14));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento")), Qt::LeftButton);
    QTRY_COMPARE(e->backend.peticionesA(kRegistrar).size(), 1);
    // Items are numbered from 1 in card order, then cell order. The zero line (item 2) is sent.
    // Fields come in this exact order.
    QCOMPARE(e->backend.peticionesA(kRegistrar).first().cuerpo,
             QByteArray(R"({"produccion_id":"OP-1","motivo_id":"0005","costurero_id":"","observacion":"",)"
                        R"("total":14,"usuario_registra":"44556677","json_detalle":[)"
                        R"({"item":1,"cantidad":2,"color_id":"C1","talla_id":"T1"},)"
                        R"({"item":2,"cantidad":0,"color_id":"C1","talla_id":"T2"},)"
                        R"({"item":3,"cantidad":4,"color_id":"C2","talla_id":"T1"},)"
                        R"({"item":4,"cantidad":4,"color_id":"C1","talla_id":"T1"},)"
                        R"({"item":5,"cantidad":1,"color_id":"C1","talla_id":"T3"},)"
                        R"({"item":6,"cantidad":3,"color_id":"C1","talla_id":"T4"}]})"));
    // A successful save closes the route.
    QTRY_VERIFY(cerrado);
}

void RegistrarMovimientoTest::resultados_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("cierra");
    // Both 200 and 201 with resultado 1 count as success.
    QTest::newRow("200 con 1") << 200 << QByteArray(R"({"resultado":1,"mensaje":"x"})")
                               << QStringLiteral("Éxito: Movimiento registrado") << true;
    QTest::newRow("201 con 1") << 201 << QByteArray(R"({"resultado":1})")
                               << QStringLiteral("Éxito: Movimiento registrado") << true;
    // A 500 is an error even with resultado 1 in the body.
    QTest::newRow("500") << 500 << QByteArray(R"({"resultado":1})") << QStringLiteral("Error: Error servidor: 500")
                         << false;
    // resultado 0 shows the server's mensaje, or "Error al registrar" when there is none.
    QTest::newRow("0 con mensaje") << 200 << QByteArray(R"({"resultado":0,"mensaje":"Sin saldo"})")
                                   << QStringLiteral("Error: Sin saldo") << false;
    QTest::newRow("0 sin mensaje") << 200 << QByteArray(R"({"resultado":0})")
                                   << QStringLiteral("Error: Error al registrar") << false;
}

void RegistrarMovimientoTest::resultados()
{
    QFETCH(int, status);
    QFETCH(QByteArray, respuesta);
    QFETCH(QString, toast);
    QFETCH(bool, cierra);
    e->backend.responderJson(kRegistrar, respuesta, status);
    // A width of 600 gives the narrow layout, and the save outcome is checked there.
    auto* f = abrir(QStringLiteral("INTERNO"), 600);
    QVERIFY(f->angosto());
    // Reason 0007 goes through without a responsible, so one complete cell is all that save needs.
    f->elegirMotivo({QStringLiteral("0007"), QStringLiteral("Merma")});
    f->grupos().elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
    f->grupos().elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
    f->grupos().escribirCantidad(0, 0, QStringLiteral("1"));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento")), Qt::LeftButton);
    QTRY_VERIFY(toasts().contains(toast));
    if (cierra) {
        QTRY_VERIFY(cerrado);
        // Success closes the route with result true.
        QCOMPARE(resultado, ui::ResultadoRuta(QVariant(true)));
    } else {
        QVERIFY(!cerrado);
        // After a failure the form stays open and the save button is back to normal and enabled,
        // so the user can try again.
        QVERIFY(!seCarga(form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento"))));
        QVERIFY(form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento"))->isEnabled());
    }
}

void RegistrarMovimientoTest::mientrasGuardaNoSeDescarta()
{
    e->backend.responderJson(kRegistrar, R"({"resultado":1})");
    // The reply is held back so that the form stays in its saving state until liberar.
    e->backend.retener(kRegistrar);
    auto* f = abrir();
    f->elegirMotivo({QStringLiteral("0007"), QStringLiteral("Merma")});
    f->grupos().elegirColor(0, {QStringLiteral("C1"), QStringLiteral("Rojo")});
    f->grupos().elegirTalla(0, 0, {QStringLiteral("T1"), QStringLiteral("S")});
    f->grupos().escribirCantidad(0, 0, QStringLiteral("1"));
    auto* guardar = form->findChild<QAbstractButton*>(QStringLiteral("guardarMovimiento"));
    QTest::mouseClick(guardar, Qt::LeftButton);
    QTRY_COMPARE(e->backend.peticionesA(kRegistrar).size(), 1);
    // While saving, the button shows loading and is disabled.
    QVERIFY(seCarga(guardar));
    QVERIFY(!guardar->isEnabled());
    // Esc and a tap outside leave it open; a second save sends nothing more.
    QTest::keyClick(form->findChild<QPlainTextEdit*>(QStringLiteral("campoObservacion")), Qt::Key_Escape);
    // A click at (5, 5) on the navigator lands outside the form.
    QTest::mouseClick(nav.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // Calling _guardar again bypasses the disabled button. The request count checked at the end
    // shows that it sent nothing.
    f->_guardar();
    QVERIFY(!cerrado);
    // "Cancelar" still closes it; the late reply then changes nothing.
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("cancelarRegistro")), Qt::LeftButton);
    QTRY_VERIFY(cerrado);
    // Cancel closes the route with an empty result.
    QCOMPARE(resultado, ui::ResultadoRuta());
    e->backend.liberar(kRegistrar);
    // Waits until the held reply has actually been delivered before checking that it changed
    // nothing.
    QVERIFY(e->backend.esperarEntregas(kRegistrar));
    QVERIFY(esperarClienteLibre());
    QCOMPARE(e->backend.peticionesA(kRegistrar).size(), 1);
    // The reply arrives after the route has closed, and no success toast appears for it.
    QVERIFY(!toasts().contains(QStringLiteral("Éxito: Movimiento registrado")));
}

QTEST_MAIN(RegistrarMovimientoTest)
#include "registrar_movimiento_test.moc"
