/*
 * Drives the colour-and-size editor widget with real mouse and key events in a shown window, then
 * checks both the widgets and the model they edit. Each test slot builds its own Banco, which
 * fills the model with four colours and twelve sizes, adds one colour group and shows the editor
 * in an active window. Banco's helpers find cards, cells, fields and buttons by object name, so
 * renaming those objects breaks the tests. Focus moves, list panels and relayouts can land only
 * after the event loop runs, so checks on them wait with QTRY_ macros or correrPendientes.
 */
#include "filas.h"

#include "ui/campos/campo_seleccion.h"
#include "ui/campos/editor_color_talla.h"
#include "ui/campos/editor_color_talla_modelo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace ui;

namespace {

// Lets expected option lists be written inline as UTF-8 literals; an empty list gives an empty
// QStringList.
QStringList textos(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* t : l)
        out << QString::fromUtf8(t);
    return out;
}

// Runs the event loop until what was posted so far has run: zero-delay timers started before
// fire first, in the order they were started.
bool correrPendientes()
{
    bool listo = false;
    QTimer::singleShot(0, [&listo] { listo = true; });
    // qWaitFor gives false if the flag is still unset when its default timeout ends, so callers
    // wrap the call in QVERIFY.
    return QTest::qWaitFor([&listo] { return listo; });
}

QList<OpcionCatalogo> colores()
{
    // The order is the catalogue order that listaDeOpciones expects from an empty field; typing
    // "RO" leaves only Rojo and Rosa viejo.
    return {{QStringLiteral("C1"), QStringLiteral("Rojo")},
            {QStringLiteral("C2"), QStringLiteral("Azul marino")},
            {QStringLiteral("C3"), QStringLiteral("Rosa viejo")},
            {QStringLiteral("C4"), QStringLiteral("Verde")}};
}

QList<OpcionCatalogo> tallas()
{
    QList<OpcionCatalogo> t;
    // Each id is "T" plus the shown text, e.g. "M" gives "TM" and "XL" gives "TXL"; the twelve
    // entries are the count listaNoPasaDe200 checks against the list's height cap.
    for (const char* d : {"XS", "S", "M", "L", "XL", "XXL", "28", "30", "32", "34", "36", "38"})
        t.append({QStringLiteral("T") + QString::fromLatin1(d), QString::fromLatin1(d)});
    return t;
}

// An editor in a shown, active window.
struct Banco {
    // Defaults to the order configuration in a wide window; angosto asks the editor for its narrow
    // layout and also narrows the window.
    explicit Banco(EditorColorTallaConfig config = EditorColorTallaConfig::pedido(), bool angosto = false)
    {
        modelo.setColores(colores());
        modelo.setTallas(tallas());
        // The group is added before the editor is built, so card 0 with its first cell exists for
        // every test.
        modelo._agregarGrupoColor();
        auto* capa = new QVBoxLayout(&ventana);
        editor = new EditorColorTalla(&modelo, config, angosto);
        capa->addWidget(editor);
        capa->addStretch();
        ventana.resize(angosto ? 420 : 960, 700);
        ventana.show();
        ventana.activateWindow();
        // Waiting for activation makes focus changes and key clicks reach the fields instead of an
        // inactive window.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }
    QWidget* tarjeta(int g) const { return editor->tarjeta(g); }
    CampoSeleccion* campoColor(int g) const
    {
        return tarjeta(g)->findChild<CampoSeleccion*>(QStringLiteral("campoColor"));
    }
    // Keeps only visible cells and sorts them top to bottom, then left to right, so index c is the
    // c-th cell in reading order even after cells wrap onto further lines.
    QList<QWidget*> celdas(int g) const
    {
        QList<QWidget*> out;
        const auto todas = tarjeta(g)->findChildren<QWidget*>(QStringLiteral("celdaTalla"));
        for (auto* c : todas)
            if (c->isVisible())
                out.append(c);
        std::sort(out.begin(), out.end(),
                  [](QWidget* a, QWidget* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
        return out;
    }
    CampoSeleccion* campoTalla(int g, int c) const
    {
        // The index is not checked: c must be below the number of visible cells in card g.
        return celdas(g)[c]->findChild<CampoSeleccion*>(QStringLiteral("campoTalla"));
    }
    QLineEdit* campoCantidad(int g, int c) const
    {
        return celdas(g)[c]->findChild<QLineEdit*>(QStringLiteral("campoCantidad"));
    }
    QAbstractButton* boton(QWidget* dentro, const char* nombre) const
    {
        // Gives null when the card or cell has no such button, which despachoSoloLectura relies
        // on.
        return dentro->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    }
    int numero(int g) const
    {
        // The card's shown number is read from the badge's accessible name; toInt gives 0 for text
        // that is not a number.
        return tarjeta(g)->findChild<QWidget*>(QStringLiteral("numeroTarjeta"))->accessibleName().toInt();
    }
    QString subtotal(int g) const { return tarjeta(g)->findChild<QLabel*>(QStringLiteral("subtotalTarjeta"))->text(); }
    // Types in a choice field and picks with Enter the entry the list highlights.
    void elegirConEnter(CampoSeleccion* campo, const QString& texto)
    {
        campo->edicion()->setFocus();
        // Keys are only typed once focus has landed, otherwise they would go to another widget.
        QTRY_VERIFY(campo->edicion()->hasFocus());
        // Selecting all first makes the typed text replace what the field held instead of adding
        // to it.
        campo->edicion()->selectAll();
        QTest::keyClicks(campo->edicion(), texto);
        // Enter is sent only once the list is open, since with no list it picks nothing.
        QTRY_VERIFY(panelOpciones(campo) != nullptr);
        QTest::keyClick(campo->edicion(), Qt::Key_Return);
    }

    QWidget ventana;
    EditorColorTallaModelo modelo;
    // Owned by ventana through the layout, not by Banco.
    EditorColorTalla* editor = nullptr;
};

} // namespace

class EditorTest : public QObject {
    Q_OBJECT
private slots:
    void listaDeOpciones();
    void enterEligeLaResaltada();
    void clicEnUnaFilaElige();
    void listaNoPasaDe200();
    void sinOpcionesNoHayLista();
    void focoPasaALaCantidadTrasElegirTalla();
    void elegirYLuegoReescribir();
    void agregarColorCopiaLasCeldas();
    void quitarTarjetaRenumeraYConservaValores();
    void quitarCeldas();
    void marcasYCantidad();
    void plegarCabecera();
    void despachoSoloLectura();
    void anchoYAngosto();
};

void EditorTest::listaDeOpciones()
{
    Banco b;
    auto* campo = b.campoColor(0);
    QTest::mouseClick(campo->edicion(), Qt::LeftButton);
    // An empty field offers every colour, in the catalogue's order.
    QTRY_VERIFY(panelOpciones(campo) != nullptr);
    QCOMPARE(textosOpciones(campo), textos({"Rojo", "Azul marino", "Rosa viejo", "Verde"}));
    // The list opens below the field's bottom edge, mapped into window coordinates, and as wide as
    // the field.
    QVERIFY(panelOpciones(campo)->geometry().top() >= campo->mapTo(&b.ventana, QPoint(0, campo->height())).y());
    QCOMPARE(panelOpciones(campo)->width(), campo->width());
    QTest::keyClicks(campo->edicion(), QStringLiteral("RO"));
    QCOMPARE(textosOpciones(campo), textos({"Rojo", "Rosa viejo"}));
    // The text is now "ROsa ", and the trailing space still matches "Rosa viejo".
    QTest::keyClicks(campo->edicion(), QStringLiteral("sa "));
    QCOMPARE(textosOpciones(campo), textos({"Rosa viejo"}));
    QTest::keyClicks(campo->edicion(), QStringLiteral("x"));
    QVERIFY(!panelOpciones(campo));
    // Typing only changes the text.
    QCOMPARE(b.modelo.grupos()[0].colorTexto, QStringLiteral("ROsa x"));
    QVERIFY(!b.modelo.grupos()[0].colorId);
    // Escape closes it; the next change opens it again.
    campo->edicion()->clear();
    QTest::keyClicks(campo->edicion(), QStringLiteral("v"));
    QTRY_VERIFY(panelOpciones(campo) != nullptr);
    QTest::keyClick(campo->edicion(), Qt::Key_Escape);
    QVERIFY(!panelOpciones(campo));
    // After Escape, the deletion is a text change, so the list opens again.
    QTest::keyClick(campo->edicion(), Qt::Key_Backspace);
    QVERIFY(panelOpciones(campo) != nullptr);
    // Leaving the field closes it.
    b.campoCantidad(0, 0)->setFocus();
    QTRY_VERIFY(!panelOpciones(campo));
}

void EditorTest::enterEligeLaResaltada()
{
    // No delay before the caret moves on after a pick: a move the pick started has run once the
    // loop has run what was posted.
    EditorColorTallaConfig inmediato = EditorColorTallaConfig::pedido();
    inmediato.retardoFocoMs = 0;
    Banco b(inmediato);
    auto* campo = b.campoColor(0);
    QTest::mouseClick(campo->edicion(), Qt::LeftButton);
    QTRY_VERIFY(panelOpciones(campo) != nullptr);
    // The highlight starts on the first entry; down, down, up ends on index 1, which is "Azul
    // marino".
    QCOMPARE(opcionResaltada(campo), 0);
    QTest::keyClick(campo->edicion(), Qt::Key_Down);
    QTest::keyClick(campo->edicion(), Qt::Key_Down);
    QTest::keyClick(campo->edicion(), Qt::Key_Up);
    QCOMPARE(opcionResaltada(campo), 1);
    QTest::keyClick(campo->edicion(), Qt::Key_Enter);
    QCOMPARE(campo->texto(), QStringLiteral("Azul marino"));
    QCOMPARE(b.modelo.grupos()[0].colorId, std::optional<QString>(QStringLiteral("C2")));
    QCOMPARE(b.modelo.grupos()[0].colorTexto, QStringLiteral("Azul marino"));
    // Closed until the text changes again; a colour pick moves no focus.
    QVERIFY(!panelOpciones(campo));
    QVERIFY(correrPendientes());
    QVERIFY(campo->edicion()->hasFocus());
    // "Azul marin" now matches one entry, and the highlight resets to it.
    QTest::keyClick(campo->edicion(), Qt::Key_Backspace);
    QVERIFY(panelOpciones(campo) != nullptr);
    QCOMPARE(textosOpciones(campo), textos({"Azul marino"}));
    QCOMPARE(opcionResaltada(campo), 0);
}

void EditorTest::clicEnUnaFilaElige()
{
    Banco b;
    auto* campo = b.campoTalla(0, 0);
    QTest::mouseClick(campo->edicion(), Qt::LeftButton);
    QTRY_VERIFY(panelOpciones(campo) != nullptr);
    auto* lista = vistaOpciones(campo);
    QVERIFY(lista);
    // Row 2 in catalogue order is "M" (after XS and S), whose id is "TM".
    QVERIFY(pulsarFila(lista, 2));
    QCOMPARE(campo->texto(), QStringLiteral("M"));
    QCOMPARE(b.modelo.grupos()[0].tallas[0].tallaId, std::optional<QString>(QStringLiteral("TM")));
    QVERIFY(!panelOpciones(campo));
}

void EditorTest::listaNoPasaDe200()
{
    Banco b;
    auto* campo = b.campoTalla(0, 0);
    QTest::mouseClick(campo->edicion(), Qt::LeftButton);
    QTRY_VERIFY(panelOpciones(campo) != nullptr);
    QCOMPARE(textosOpciones(campo).size(), 12);
    // Twelve entries need more room than the cap, so the panel stops at kAltoMaximoLista.
    QCOMPARE(panelOpciones(campo)->height(), CampoSeleccion::kAltoMaximoLista);
    QCOMPARE(panelOpciones(campo)->width(), campo->width());
    // Fewer choices: a shorter list.
    QTest::keyClicks(campo->edicion(), QStringLiteral("xx"));
    // "xx" matches XXL only; XS and XL hold a single x.
    QCOMPARE(textosOpciones(campo), QStringList{QStringLiteral("XXL")});
    QVERIFY(panelOpciones(campo)->height() < 60);
}

void EditorTest::sinOpcionesNoHayLista()
{
    Banco b;
    b.modelo.setColores({});
    // Adding a group redraws the cards, so the fields pick up the emptied colour catalogue.
    b.modelo._agregarGrupoColor(); // redraw: the fields take the empty catalogue
    auto* campo = b.campoColor(0);
    campo->edicion()->setFocus();
    QTest::keyClicks(campo->edicion(), QStringLiteral("Rojo"));
    QTest::keyClick(campo->edicion(), Qt::Key_Return);
    QVERIFY(!panelOpciones(campo));
    QVERIFY(!b.modelo.grupos()[0].colorId);
    // Validation with marking on fails for the missing colour id and marks the colour field.
    QVERIFY(!b.modelo.validar(true));
    QVERIFY(b.campoColor(0)->marcado());
}

void EditorTest::focoPasaALaCantidadTrasElegirTalla()
{
    Banco b;
    // A second cell is added so that the focus move can be checked against the first cell's
    // quantity.
    b.modelo._agregarTallaAlGrupo(0);
    auto* talla = b.campoTalla(0, 1);
    auto* cantidad = b.campoCantidad(0, 1);
    QElapsedTimer reloj;
    b.elegirConEnter(talla, QStringLiteral("XL"));
    // Timing starts after Enter, so elapsed measures the delay between the pick and the focus
    // move.
    reloj.start();
    QCOMPARE(b.modelo.grupos()[0].tallas[1].tallaId, std::optional<QString>(QStringLiteral("TXL")));
    QVERIFY(!cantidad->hasFocus());
    QTRY_VERIFY(cantidad->hasFocus());
    // The order configuration holds the caret back for at least 45 ms before it moves on.
    QVERIFY(reloj.elapsed() >= 45);
    QVERIFY(!b.campoCantidad(0, 0)->hasFocus());

    // The cell removed before the delay ends: nothing happens, nothing crashes. A pick in the cell
    // left, made after, moves the caret once its own delay has run out, which is after the
    // removed cell's.
    b.elegirConEnter(b.campoTalla(0, 0), QStringLiteral("XS"));
    // The first cell is removed while its focus move is still pending; the remaining cell becomes
    // index 0.
    b.modelo._eliminarTallaDeGrupo(0, 0);
    QCOMPARE(b.celdas(0).size(), 1);
    b.elegirConEnter(b.campoTalla(0, 0), QStringLiteral("M"));
    QTRY_VERIFY(b.campoCantidad(0, 0)->hasFocus());
    QCOMPARE(b.modelo.grupos()[0].tallas[0].tallaId, std::optional<QString>(QStringLiteral("TM")));
}

void EditorTest::elegirYLuegoReescribir()
{
    Banco b;
    b.elegirConEnter(b.campoColor(0), QStringLiteral("roj"));
    b.elegirConEnter(b.campoTalla(0, 0), QStringLiteral("m"));
    QTest::keyClicks(b.campoCantidad(0, 0), QStringLiteral("4"));
    // Colour, size and a quantity of 4 make the group valid.
    QVERIFY(b.modelo.validar(true));

    // Retyped to another colour's name without a pick: the id stays, the save is refused.
    auto* color = b.campoColor(0)->edicion();
    color->setFocus();
    color->selectAll();
    QTest::keyClicks(color, QStringLiteral("Verde"));
    // Escape closes the list without a pick, so the stored id stays C1 (Rojo) while the text reads
    // Verde.
    QTest::keyClick(color, Qt::Key_Escape);
    QCOMPARE(b.modelo.grupos()[0].colorId, std::optional<QString>(QStringLiteral("C1")));
    // No mark yet: marks are only set by validation.
    QVERIFY(!b.campoColor(0)->marcado());
    QVERIFY(!b.modelo.validar(true));
    QVERIFY(b.campoColor(0)->marcado());
    // Picking again clears the mark.
    b.elegirConEnter(b.campoColor(0), QStringLiteral("Verde"));
    QVERIFY(!b.campoColor(0)->marcado());
    QCOMPARE(b.modelo.grupos()[0].colorId, std::optional<QString>(QStringLiteral("C4")));
    QVERIFY(b.modelo.validar(true));
}

void EditorTest::agregarColorCopiaLasCeldas()
{
    Banco b;
    b.elegirConEnter(b.campoColor(0), QStringLiteral("Rojo"));
    // Cell 1 is added here, and cell 2 further down, so the copy has three cells to carry over.
    b.modelo._agregarTallaAlGrupo(0);
    b.elegirConEnter(b.campoTalla(0, 0), QStringLiteral("M"));
    QTest::keyClicks(b.campoCantidad(0, 0), QStringLiteral("10"));
    b.elegirConEnter(b.campoTalla(0, 1), QStringLiteral("XXL"));
    // A size typed but never picked is not carried over as a size.
    b.modelo._agregarTallaAlGrupo(0);
    b.campoTalla(0, 2)->edicion()->setFocus();
    QTest::keyClicks(b.campoTalla(0, 2)->edicion(), QStringLiteral("L"));
    QTest::keyClick(b.campoTalla(0, 2)->edicion(), Qt::Key_Escape);

    b.modelo._agregarGrupoColor();
    // The new card copies the cells of card 0: picked sizes and typed quantities carry over, and
    // the only-typed "L" comes over blank.
    QCOMPARE(b.celdas(1).size(), 3);
    QVERIFY(b.campoColor(1)->texto().isEmpty());
    QCOMPARE(b.campoTalla(1, 0)->texto(), QStringLiteral("M"));
    QCOMPARE(b.campoCantidad(1, 0)->text(), QStringLiteral("10"));
    QCOMPARE(b.campoTalla(1, 1)->texto(), QStringLiteral("XXL"));
    QVERIFY(b.campoCantidad(1, 1)->text().isEmpty());
    QVERIFY(b.campoTalla(1, 2)->texto().isEmpty());
    // Only the M cell has a quantity, so the copy's subtotal is 10.
    QCOMPARE(b.subtotal(1), QStringLiteral("Subtotal: 10 un."));

    // The copy's fields are its own.
    auto* copia = b.campoCantidad(1, 0);
    copia->setFocus();
    copia->selectAll();
    // The selected "10" is replaced by "7" only in the copy.
    QTest::keyClicks(copia, QStringLiteral("7"));
    QCOMPARE(b.campoCantidad(0, 0)->text(), QStringLiteral("10"));
    QCOMPARE(b.modelo.grupos()[0].tallas[0].cantidadTexto, QStringLiteral("10"));
    QCOMPARE(b.subtotal(0), QStringLiteral("Subtotal: 10 un."));
    QCOMPARE(b.subtotal(1), QStringLiteral("Subtotal: 7 un."));
    QVERIFY(copia->hasFocus());
}

void EditorTest::quitarTarjetaRenumeraYConservaValores()
{
    Banco b;
    b.modelo._agregarGrupoColor();
    b.modelo._agregarGrupoColor();
    const QStringList nombres = textos({"Rojo", "Azul marino", "Verde"});
    // Cards 0, 1 and 2 get colours Rojo, Azul marino and Verde and quantities 1, 2 and 3.
    for (int g = 0; g < 3; ++g) {
        b.elegirConEnter(b.campoColor(g), nombres[g]);
        b.campoCantidad(g, 0)->setFocus();
        QTest::keyClicks(b.campoCantidad(g, 0), QString::number(g + 1));
    }
    // A colour typed over but not picked stays as typed on its own card.
    b.campoColor(2)->edicion()->setFocus();
    // Focus set in code selects nothing, so " claro" is added after "Verde".
    QTest::keyClicks(b.campoColor(2)->edicion(), QStringLiteral(" claro"));
    QTest::keyClick(b.campoColor(2)->edicion(), Qt::Key_Escape);

    QTest::mouseClick(b.boton(b.tarjeta(0), "quitarTarjeta"), Qt::LeftButton);
    QCOMPARE(b.modelo.grupos().size(), 2);
    // Cards are counted with QTRY because the removed card's widget can go after the model has
    // changed.
    QTRY_COMPARE(b.editor->findChildren<QWidget*>(QStringLiteral("tarjetaGrupo")).size(), 2);
    QCOMPARE(b.numero(0), 1);
    QCOMPARE(b.numero(1), 2);
    QCOMPARE(b.campoColor(0)->texto(), QStringLiteral("Azul marino"));
    QCOMPARE(b.campoCantidad(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(b.campoColor(1)->texto(), QStringLiteral("Verde claro"));
    QCOMPARE(b.campoCantidad(1, 0)->text(), QStringLiteral("3"));
    QVERIFY(b.tarjeta(0)->y() < b.tarjeta(1)->y());
    QCOMPARE(b.tarjeta(1)->findChild<QWidget*>(QStringLiteral("numeroTarjeta"))->accessibleName(), QStringLiteral("2"));

    // Removing the last card leaves one blank card.
    QTest::mouseClick(b.boton(b.tarjeta(1), "quitarTarjeta"), Qt::LeftButton);
    // Removing both remaining cards leaves one blank card numbered 1, not an empty editor.
    QTest::mouseClick(b.boton(b.tarjeta(0), "quitarTarjeta"), Qt::LeftButton);
    QCOMPARE(b.modelo.grupos().size(), 1);
    QTRY_COMPARE(b.editor->findChildren<QWidget*>(QStringLiteral("tarjetaGrupo")).size(), 1);
    QCOMPARE(b.numero(0), 1);
    QVERIFY(b.campoColor(0)->texto().isEmpty());
    QCOMPARE(b.celdas(0).size(), 1);
    QVERIFY(b.campoCantidad(0, 0)->text().isEmpty());
}

void EditorTest::quitarCeldas()
{
    Banco b;
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(b.boton(b.tarjeta(0), "agregarTalla"), Qt::LeftButton);
    QCOMPARE(b.celdas(0).size(), 3);
    for (int c = 0; c < 3; ++c) {
        b.campoCantidad(0, c)->setFocus();
        QTest::keyClicks(b.campoCantidad(0, c), QString::number(c + 1));
    }
    // Removing the middle cell leaves the quantities 1 and 3, in order.
    QTest::mouseClick(b.boton(b.celdas(0)[1], "quitarTalla"), Qt::LeftButton);
    QTRY_COMPARE(b.celdas(0).size(), 2);
    QCOMPARE(b.campoCantidad(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(b.campoCantidad(0, 1)->text(), QStringLiteral("3"));
    // The tile stays after the last cell.
    QTRY_VERIFY(b.boton(b.tarjeta(0), "agregarTalla")->x() > b.celdas(0)[1]->x());

    b.modelo._agregarGrupoColor();
    // The new card copies card 0's two cells; both removal clicks hit cell 0, and the second
    // empties the card.
    QTest::mouseClick(b.boton(b.celdas(1)[0], "quitarTalla"), Qt::LeftButton);
    QTest::mouseClick(b.boton(b.celdas(1)[0], "quitarTalla"), Qt::LeftButton);
    // Removing the last cell of a card removes the card.
    QCOMPARE(b.modelo.grupos().size(), 1);
    QTRY_COMPARE(b.editor->findChildren<QWidget*>(QStringLiteral("tarjetaGrupo")).size(), 1);
}

void EditorTest::marcasYCantidad()
{
    Banco b;
    // A fresh group has no colour id, so validation fails and marks the colour field.
    QVERIFY(!b.modelo.validar(true));
    QVERIFY(b.campoColor(0)->marcado());
    auto* cantidad = b.campoCantidad(0, 0);
    cantidad->setFocus();
    QTest::keyClicks(cantidad, QStringLiteral("8"));
    QVERIFY(!b.modelo.grupos()[0].tallas[0].hasError);
    QCOMPARE(b.subtotal(0), QStringLiteral("Subtotal: 8 un."));
    // "8x" is not a number, so it adds nothing to the subtotal.
    QTest::keyClicks(cantidad, QStringLiteral("x"));
    QCOMPARE(b.subtotal(0), QStringLiteral("Subtotal: 0 un."));
    // Typing in the colour field clears nothing.
    b.campoColor(0)->edicion()->setFocus();
    QTest::keyClicks(b.campoColor(0)->edicion(), QStringLiteral("R"));
    QVERIFY(b.campoColor(0)->marcado());
}

void EditorTest::plegarCabecera()
{
    Banco b;
    auto* cabecera = b.tarjeta(0)->findChild<QWidget*>(QStringLiteral("cabeceraTarjeta"));
    auto* cuerpo = b.tarjeta(0)->findChild<QWidget*>(QStringLiteral("cuerpoTarjeta"));
    const int alto = b.tarjeta(0)->height();
    // A click in the header, right of its centre, folds the card.
    QTest::mouseClick(cabecera, Qt::LeftButton, {}, QPoint(cabecera->width() / 2 + 60, cabecera->height() / 2));
    QVERIFY(!b.modelo.grupos()[0].isExpanded);
    QVERIFY(!cuerpo->isVisible());
    // The card's height drops only after relayout, hence the wait.
    QTRY_VERIFY(b.tarjeta(0)->height() < alto);
    // A click on the colour field does not fold.
    QTest::mouseClick(b.campoColor(0), Qt::LeftButton);
    QVERIFY(!b.modelo.grupos()[0].isExpanded);
    // The number badge is part of the header.
    auto* insignia = b.tarjeta(0)->findChild<QWidget*>(QStringLiteral("numeroTarjeta"));
    QTest::mouseClick(cabecera, Qt::LeftButton, {}, insignia->geometry().center());
    QVERIFY(b.modelo.grupos()[0].isExpanded);
    QVERIFY(cuerpo->isVisible());
}

void EditorTest::despachoSoloLectura()
{
    // The dispatch configuration makes every field read-only and drops the add and remove buttons.
    Banco b(EditorColorTallaConfig::despacho());
    auto grupo = b.modelo.nuevoGrupo();
    grupo.colorId = QStringLiteral("C1");
    grupo.colorTexto = grupo.colorElegido = QStringLiteral("Rojo");
    auto celda = b.modelo.nuevaCelda();
    celda.tallaId = QStringLiteral("TS");
    celda.tallaTexto = celda.tallaElegida = QStringLiteral("S");
    celda.cantidadTexto = QStringLiteral("6");
    grupo.tallas.append(celda);
    // fijarGrupos replaces the model's groups with one built by hand, with colour, size and
    // quantity already chosen.
    b.modelo.fijarGrupos({grupo});

    QCOMPARE(b.campoColor(0)->texto(), QStringLiteral("Rojo"));
    QVERIFY(b.campoColor(0)->soloLectura());
    QCOMPARE(b.campoColor(0)->edicion()->accessibleName(), QStringLiteral("Color"));
    QVERIFY(b.campoTalla(0, 0)->soloLectura());
    QVERIFY(b.campoCantidad(0, 0)->isReadOnly());
    QVERIFY(!b.boton(b.tarjeta(0), "quitarTarjeta"));
    QVERIFY(!b.boton(b.tarjeta(0), "quitarTalla"));
    QVERIFY(!b.boton(b.tarjeta(0), "agregarTalla"));
    QTest::mouseClick(b.campoColor(0), Qt::LeftButton);
    QVERIFY(!panelOpciones(b.campoColor(0)));
    // A group without a colour refuses the save without a mark.
    b.modelo.fijarGrupos({b.modelo.nuevoGrupo()});
    // With marking off, validation still fails for the missing colour but sets no mark.
    QVERIFY(!b.modelo.validar(false));
    QVERIFY(!b.campoColor(0)->marcado());
}

void EditorTest::anchoYAngosto()
{
    // Each pass builds a fresh Banco, once wide and once narrow.
    for (const bool angosto : {false, true}) {
        Banco b(EditorColorTallaConfig::pedido(), angosto);
        QCOMPARE(b.celdas(0)[0]->width(), angosto ? 110 : 100);
        QCOMPARE(b.celdas(0)[0]->height(), 75);
        QCOMPARE(b.boton(b.tarjeta(0), "agregarTalla")->size(), QSize(40, 75));
        if (!angosto)
            QCOMPARE(b.campoColor(0)->width(), 250);
        // The narrow layout drops the "Subtotal: " prefix.
        QCOMPARE(b.subtotal(0), angosto ? QStringLiteral("0 un.") : QStringLiteral("Subtotal: 0 un."));
        QCOMPARE(b.boton(b.tarjeta(0), "quitarTarjeta")->toolTip(), QStringLiteral("Quitar tarjeta"));
        // Cells wrap onto further lines.
        for (int i = 0; i < 9; ++i)
            b.modelo._agregarTallaAlGrupo(0);
        const auto celdas = b.celdas(0);
        QVERIFY(celdas.last()->y() > celdas.first()->y());
        // The first two cells share a row, with an 8-pixel gap between them.
        QCOMPARE(celdas[1]->x() - celdas[0]->x(), celdas[0]->width() + 8);
    }
}

// QTEST_MAIN supplies main, which creates the application object and runs every private slot as a
// test.
QTEST_MAIN(EditorTest)
#include "editor_test.moc"
