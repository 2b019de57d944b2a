// The in-window navigator and the widgets of the toolkit layer, driven by real mouse and key
// events: results and dismissals of each route kind, replacing the stack, the date dialog.
#include "espera.h"
#include "ventana_prueba.h"

#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_texto.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using ui::Navigator;
using ui::OpcionesRuta;
using ui::ResultadoRuta;

namespace {

// Result record for one route's task. `hecho` is the only sign that the task finished, because an
// empty `resultado` also means a dismissal without a value.
struct Captura {
    bool hecho = false;
    ResultadoRuta resultado;
};

// Awaits a route's task and stores its outcome. The caller never awaits this coroutine, so the
// test polls the shared record instead. The coroutine frame holds its own shared_ptr copy, which
// keeps the record alive until the route ends.
QCoro::Task<void> capturar(QCoro::Task<ResultadoRuta> tarea, std::shared_ptr<Captura> c)
{
    // The result is stored before `hecho` is set, so once the test sees `hecho` true, `resultado`
    // is already final.
    c->resultado = co_await std::move(tarea);
    c->hecho = true;
}

// Same kind of record for the date dialog. A `dia` left empty after `hecho` means the dialog
// closed without a chosen day.
struct CapturaFecha {
    bool hecho = false;
    std::optional<QDate> dia;
};

QCoro::Task<void> capturarFecha(QCoro::Task<std::optional<QDate>> tarea, std::shared_ptr<CapturaFecha> c)
{
    c->dia = co_await std::move(tarea);
    c->hecho = true;
}

// A route's content: a plain panel with a button that pops it with a value.
QWidget* panel(int alto = 200, int ancho = 300)
{
    // The panel is the parent of the layout and the button. Deleting the panel therefore removes
    // all of them, which the tests watch through a QPointer on the panel.
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* b = new QPushButton(QStringLiteral("Aceptar"));
    b->setObjectName(QStringLiteral("aceptar"));
    v->addWidget(b);
    v->addStretch();
    // The minimum size gives each route a known size of 300 by 200 unless the caller passes other
    // numbers.
    w->setMinimumSize(ancho, alto);
    // Passes the button, not the panel, to pop. Any widget inside the route is enough to find it.
    // Using `w` as the context object means the connection is dropped with the panel.
    QObject::connect(b, &QPushButton::clicked, w, [b] { Navigator::pop(b, QVariant(42)); });
    return w;
}

// Content that asks for more height than any window has.
class Alto : public QWidget {
public:
    // Asks for 2000 px of height in a 700 px window, so a sheet without a height fraction shows
    // its cap at the window height.
    QSize sizeHint() const override { return {300, 2000}; }
};

// The four route kinds. The data tables store them as int because their columns are typed int.
enum class Clase { Pagina, Dialogo, Hoja, Lateral };

// Sends the content to the matching Navigator call. Pages go through push, which takes no options,
// so `op` only affects the other three kinds.
QCoro::Task<ResultadoRuta> mostrar(Navigator& nav, Clase clase, QWidget* w, OpcionesRuta op = {})
{
    switch (clase) {
    case Clase::Pagina: return nav.push(w);
    case Clase::Dialogo: return nav.showDialog(w, op);
    case Clase::Hoja: return nav.showBottomSheet(w, op);
    case Clase::Lateral: return nav.showSideSheet(w, op);
    }
    // Reached only if `clase` holds a value outside the four enumerators. It then falls back to a
    // page.
    return nav.push(w);
}

// A route's container is taken to be the direct parent of its content. A null pointer gives null.
QWidget* contenedorDe(const QWidget* contenido) { return contenido ? contenido->parentWidget() : nullptr; }

// A point on the scrim, away from the box.
QPoint fuera(QWidget* cont, QWidget* caja)
{
    // The box is checked in its container's coordinates. If it starts more than 20 px from the
    // left, as a centred dialog or a 420 px side sheet at x=580 in a 1000 px window does, the
    // top-left corner is scrim.
    const QRect g = caja->geometry();
    if (g.left() > 20)
        return {5, 5};
    // A box that starts at the left edge but below y=20 is a bottom sheet, so the top middle of
    // the container is scrim. Otherwise the box fills the top and the left-middle point is used.
    if (g.top() > 20)
        return {cont->width() / 2, 5};
    return {5, cont->height() / 2};
}

// A screen that awaits a dialog and writes into itself only while it still exists.
class Pantalla : public QWidget {
public:
    // The trace is shared with the test so the coroutine can still report after this screen has
    // been deleted.
    explicit Pantalla(std::shared_ptr<QString> traza) : traza_(std::move(traza)) {}
    QCoro::Task<void> abrirDialogo(QWidget* contenido)
    {
        // The QPointer turns null if the screen is deleted while the dialog is awaited. Touching
        // `valores_` after that would write into freed memory.
        QPointer self(this);
        // The shared_ptr is copied into the coroutine frame before suspending, because the member
        // `traza_` dies with the object.
        auto traza = traza_;
        // Finds the navigator that holds this screen and suspends until the dialog's route ends,
        // by pop, dismissal or removal.
        const ResultadoRuta r = co_await Navigator::of(this)->showDialog(contenido);
        if (!self) {
            *traza = QStringLiteral("pantalla ya no existe");
            co_return;
        }
        // Stores -1 when the dialog ended without a value, otherwise the popped int.
        valores_.append(r ? r->toInt() : -1);
        *traza = QStringLiteral("pantalla viva");
    }
    // Results received while the screen was still alive, in arrival order.
    QList<int> valores_;

private:
    std::shared_ptr<QString> traza_;
};

} // namespace

// Each test slot gets a fresh 1000 by 700 window whose only child is the navigator, built in init
// and destroyed in cleanup.
class NavigatorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> ventana;
    // Owned by the window through its layout, so it is deleted with `ventana` and must be cleared
    // at the same time.
    Navigator* nav = nullptr;

private slots:
    void init()
    {
        ventana = std::make_unique<QWidget>();
        // Zero margins make the navigator cover the whole window. That is why the placement tests
        // can use window sizes directly, for example a dialog at x = (1000-500)/2.
        ventana->resize(1000, 700);
        auto* v = new QVBoxLayout(ventana.get());
        v->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator;
        v->addWidget(nav);
        ventana->show();
        // Mouse clicks need an exposed window, and Esc presses need it active.
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->activateWindow();
        // Seeds one base route, so each test starts with `cantidadRutas() == 1` and any new route
        // makes it 2.
        nav->pushAndRemoveAll(new QLabel(QStringLiteral("Inicio")));
    }
    void cleanup()
    {
        // Deleting the window deletes the navigator and whatever routes a test left open.
        ventana.reset();
        nav = nullptr;
        // Lets the events queued by the teardown run before the next `init`.
        QCoreApplication::processEvents();
    }

    // Crosses each route kind with each way of leaving it. `cierra` says whether the route must
    // end, and `valor` is the expected int, with -1 meaning an empty result. Pages get 4 rows, the
    // other three kinds get 8 each, and there are 3 drag rows, 31 in all.
    void cadaRutaDevuelveOSeDescarta_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<int>("valor"); // -1: nullopt

        const std::pair<Clase, const char*> clases[] = {
            {Clase::Pagina, "pagina"}, {Clase::Dialogo, "dialogo"}, {Clase::Hoja, "hoja"}, {Clase::Lateral, "lateral"}};
        for (const auto& [clase, nombre] : clases) {
            const int c = static_cast<int>(clase);
            QTest::addRow("%s: pop con valor", nombre) << c << "boton" << true << 42;
            QTest::addRow("%s: pop sin valor", nombre) << c << "pop" << true << -1;
            // Clicks inside the content must never dismiss it, so this row expects the route to
            // stay.
            QTest::addRow("%s: clic dentro", nombre) << c << "dentro" << false << 0;
            if (clase == Clase::Pagina) {
                // A page leaves by its own back button only.
                QTest::addRow("%s: Esc", nombre) << c << "esc" << false << 0;
                continue;
            }
            QTest::addRow("%s: clic fuera", nombre) << c << "fuera" << true << -1;
            QTest::addRow("%s: Esc", nombre) << c << "esc" << true << -1;
            QTest::addRow("%s: clic fuera no descartable", nombre) << c << "fuera-fijo" << false << 0;
            QTest::addRow("%s: Esc no descartable", nombre) << c << "esc-fijo" << false << 0;
            // Shown dismissible, then switched off afterwards. The name has no "-fijo" suffix, so
            // `op.descartable` starts true.
            QTest::addRow("%s: descartable apagado luego", nombre) << c << "fuera-apagado" << false << 0;
        }
        const int h = static_cast<int>(Clase::Hoja);
        // Only bottom sheets get drag rows: a long drag dismisses, a short one springs back, and a
        // non-dismissible sheet ignores it.
        QTest::addRow("hoja: arrastre abajo") << h << "arrastre" << true << -1;
        QTest::addRow("hoja: arrastre corto vuelve") << h << "arrastre-corto" << false << 0;
        QTest::addRow("hoja: arrastre no descartable") << h << "arrastre-fijo" << false << 0;
    }
    void cadaRutaDevuelveOSeDescarta()
    {
        QFETCH(int, clase);
        QFETCH(QString, como);
        QFETCH(bool, cierra);
        QFETCH(int, valor);

        OpcionesRuta op;
        // Rows ending in "-fijo" are non-dismissible from the start. Every other row starts
        // dismissible.
        op.descartable = !como.endsWith(QLatin1String("-fijo"));
        // Half the window's height for the bottom sheet leaves scrim above it for the outside
        // click.
        op.fraccionAlto = 0.5;
        QWidget* contenido = panel();
        QPointer<QWidget> vigia(contenido);
        auto c = std::make_shared<Captura>();
        // The route is pushed synchronously inside `mostrar`, so the stack can be checked right
        // away without waiting.
        capturar(mostrar(*nav, static_cast<Clase>(clase), contenido, op), c);
        QCOMPARE(nav->cantidadRutas(), 2);
        QCOMPARE(nav->rutaSuperior(), contenido);
        QVERIFY(contenido->isVisible());
        // Clicks and drags must hit the content at its final position, not partway through the
        // entry animation.
        QVERIFY(esperarAnimaciones(nav)); // entry animations
        QWidget* cont = contenedorDe(contenido);
        QVERIFY(cont);

        if (como == QLatin1String("fuera-apagado"))
            Navigator::setDescartable(contenido, false);
        if (como == QLatin1String("boton")) {
            QTest::mouseClick(contenido->findChild<QPushButton*>(QStringLiteral("aceptar")), Qt::LeftButton);
        } else if (como == QLatin1String("pop")) {
            Navigator::pop(contenido->findChild<QPushButton*>(QStringLiteral("aceptar")));
        } else if (como == QLatin1String("dentro")) {
            // Clicks 10 px above the content's bottom, in the empty stretch below the button, so
            // no child handles it.
            QTest::mouseClick(contenido, Qt::LeftButton, {}, QPoint(contenido->width() / 2, contenido->height() - 10));
        } else if (como.startsWith(QLatin1String("fuera"))) {
            // Clicks the container, not the content, at a point that `fuera` keeps off the box.
            QTest::mouseClick(cont, Qt::LeftButton, {}, fuera(cont, contenido));
        } else if (como.startsWith(QLatin1String("esc"))) {
            QTest::keyClick(contenido, Qt::Key_Escape);
        } else if (como.startsWith(QLatin1String("arrastre"))) {
            // Starts 20 px above the bottom edge. 30 px counts as a short drag and 200 px as a
            // long one.
            const QPoint desde(contenido->width() / 2, contenido->height() - 20);
            const int dy = como == QLatin1String("arrastre-corto") ? 30 : 200;
            arrastrar(contenido, desde, desde + QPoint(0, dy));
        }

        if (cierra) {
            QTRY_VERIFY(c->hecho);
            // A `valor` of -1 expects an empty result, and any other value expects that exact int.
            QCOMPARE(c->resultado.has_value(), valor >= 0);
            if (valor >= 0)
                QCOMPARE(c->resultado->toInt(), valor);
            QCOMPARE(nav->cantidadRutas(), 1);
            // The widgets may only go once the exit has played, so their deletion is polled.
            QTRY_VERIFY(!vigia); // the route's widgets are gone
        } else {
            // Waiting for the animations first lets a wrong dismissal finish before the route's
            // survival is checked.
            QVERIFY(esperarAnimaciones(nav)); // a spring-back or a wrong dismissal plays out
            QVERIFY(!c->hecho);
            QCOMPARE(nav->cantidadRutas(), 2);
            QVERIFY(vigia && vigia->isVisible());
            // A short drag springs back to the bottom edge.
            if (como == QLatin1String("arrastre-corto"))
                QTRY_COMPARE(contenido->geometry().bottom(), cont->rect().bottom());
            // Ends the surviving route without a value, so its task completes empty and the stack
            // is back to one route.
            Navigator::pop(contenido);
            QTRY_VERIFY(c->hecho);
            QVERIFY(!c->resultado);
        }
    }

    // Each route kind's geometry in the 1000 by 700 window, and again after a resize.
    void colocacionDeCadaRuta()
    {
        OpcionesRuta dialogo;
        dialogo.anchoDialogo = 500;
        auto* d = panel(240);
        capturar(nav->showDialog(d, dialogo), std::make_shared<Captura>());
        // A 500-wide dialog whose content is 240 high is centred at (250, 230).
        QTRY_COMPARE(d->geometry(), QRect((1000 - 500) / 2, (700 - 240) / 2, 500, 240));
        Navigator::pop(d);

        // A dialog wider than the window keeps a margin.
        OpcionesRuta ancho;
        ancho.anchoDialogo = 1600;
        auto* a = panel();
        capturar(nav->showDialog(a, ancho), std::make_shared<Captura>());
        // A requested 1600 px width is clamped below the 1000 px window but stays above 900.
        QTRY_VERIFY(a->width() < 1000 && a->width() > 900);
        Navigator::pop(a);

        OpcionesRuta mitad;
        mitad.fraccionAlto = 0.5;
        auto* h = panel(100);
        capturar(nav->showBottomSheet(h, mitad), std::make_shared<Captura>());
        // Row 699 is the last row of a 700 px window. The height is 0.5 × 700 = 350 even though
        // the panel only needs 100.
        QTRY_COMPARE(h->geometry().bottom(), 699);
        QCOMPARE(h->height(), 350);
        Navigator::pop(h);

        // Without a fraction the content sets the height, up to the window.
        auto* alto = new Alto;
        capturar(nav->showBottomSheet(alto), std::make_shared<Captura>());
        // The 2000 px request from `Alto` is capped at 700, so the sheet reaches the top.
        QTRY_COMPARE(alto->geometry().top(), 0);
        QCOMPARE(alto->height(), 700);
        Navigator::pop(alto);

        OpcionesRuta lateral;
        lateral.anchoLateral = 420;
        auto* l = panel();
        capturar(nav->showSideSheet(l, lateral), std::make_shared<Captura>());
        // The side sheet sits against the right edge: x = 1000 - 420 = 580, with full height.
        QTRY_COMPARE(l->geometry(), QRect(1000 - 420, 0, 420, 700));

        // Routes follow the window.
        ventana->resize(800, 600);
        // After the resize it moves to x = 800 - 420 = 380 with a height of 600.
        QTRY_COMPARE(l->geometry(), QRect(800 - 420, 0, 420, 600));
        QCOMPARE(ui::anchoVentana(l), 800);
        // An 800-wide window does not meet an 801 px width threshold.
        QVERIFY(!ui::esAncho(l, 801));
    }

    void dialogoConTarjetaBlanca()
    {
        OpcionesRuta op;
        // An opaque background makes the dialog show its content on a white card, which is checked
        // below through the content's parent.
        op.fondoTransparente = false;
        auto* contenido = panel();
        capturar(nav->showDialog(contenido, op), std::make_shared<Captura>());
        QWidget* tarjeta = contenido->parentWidget();
        QVERIFY(tarjeta && tarjeta != contenedorDe(tarjeta));
        QTRY_VERIFY(tarjeta->isVisible());
        QVERIFY(esperarAnimaciones(nav));
        // The whole navigator is rendered only after the animations end, so the pixels show the
        // settled colours.
        const QImage img = nav->grab().toImage();
        // Inside the card white, on the scrim dimmed, corners rounded.
        const QPoint centro = tarjeta->geometry().center();
        // Samples 4 px above the card's bottom edge, in the empty part of the card below the
        // button, which must be pure white.
        QCOMPARE(img.pixelColor(tarjeta->mapTo(nav, QPoint(tarjeta->width() / 2, tarjeta->height() - 4))),
                 QColor(Qt::white));
        // Pixel (5,5) is on the scrim because the card is centred, so it must be dimmed.
        QVERIFY(img.pixelColor(5, 5).lightness() < 150);
        // The card's own corner pixel is not white, because the corner is rounded away.
        QVERIFY(img.pixelColor(tarjeta->geometry().topLeft()) != QColor(Qt::white));
        Q_UNUSED(centro);
        // Pops through any widget inside the card.
        Navigator::pop(contenido->findChild<QPushButton*>());
        QTRY_COMPARE(nav->cantidadRutas(), 1);
    }

    void paginasTapadasQuedanOcultas()
    {
        auto* base = nav->rutaSuperior();
        auto* segunda = new QLabel(QStringLiteral("Segunda"));
        auto c = std::make_shared<Captura>();
        capturar(nav->push(segunda), c);
        // A page hides the page it covers.
        QVERIFY(!base->isVisible());
        QVERIFY(nav->hayRutaEncima(base));
        QVERIFY(!nav->hayRutaEncima(segunda));
        QCOMPARE(Navigator::of(segunda), nav);

        auto* hoja = panel();
        capturar(nav->showBottomSheet(hoja), std::make_shared<Captura>());
        // A sheet does not hide the page under it.
        QVERIFY(segunda->isVisible()); // a sheet leaves the page below it in view
        QVERIFY(nav->hayRutaEncima(segunda));

        // pop() removes the route that holds the widget, even under another one.
        Navigator::pop(segunda, QVariant(QStringLiteral("atras")));
        QTRY_VERIFY(c->hecho);
        QCOMPARE(c->resultado->toString(), QStringLiteral("atras"));
        // The remaining routes are the base and the sheet. With the covering page gone, the base
        // is shown again.
        QCOMPARE(nav->cantidadRutas(), 2);
        QVERIFY(base->isVisible());
        QCOMPARE(nav->rutaSuperior(), hoja);

        // Replacing the top route ends its task.
        auto c2 = std::make_shared<Captura>();
        auto* tercera = new QLabel;
        capturar(nav->push(tercera), c2);
        // Replaces `tercera`, the top route, ending its task empty. The count stays at 3: base,
        // sheet and the replacement.
        nav->pushReplacement(new QLabel(QStringLiteral("Cuarta")));
        QTRY_VERIFY(c2->hecho);
        QVERIFY(!c2->resultado);
        QCOMPARE(nav->cantidadRutas(), 3);
    }

    // The stack is built as Inicio, Marco, then a dialog, a bottom sheet and a side sheet, five
    // routes in all.
    void reemplazarTodoQuitaDialogosYHojas()
    {
        QSignalSpy cambios(nav, &Navigator::rutasCambiadas);
        std::vector<std::shared_ptr<Captura>> capturas;
        QList<QPointer<QWidget>> vigias;
        auto* pagina = new QLabel(QStringLiteral("Marco"));
        capturas.push_back(std::make_shared<Captura>());
        capturar(nav->push(pagina), capturas.back());
        for (int i = 0; i < 3; ++i) {
            QWidget* w = panel();
            vigias << w;
            capturas.push_back(std::make_shared<Captura>());
            if (i == 0)
                capturar(nav->showDialog(w), capturas.back());
            else if (i == 1)
                capturar(nav->showBottomSheet(w), capturas.back());
            else
                capturar(nav->showSideSheet(w), capturas.back());
        }
        vigias << pagina;
        QCOMPARE(nav->cantidadRutas(), 5);

        auto* login = new QLabel(QStringLiteral("Login"));
        // The stack drops to one route synchronously. The removed routes' tasks end empty and
        // their widgets, the page included, are deleted.
        nav->pushAndRemoveAll(login);
        QCOMPARE(nav->cantidadRutas(), 1);
        QCOMPARE(nav->rutaSuperior(), login);
        for (const auto& c : capturas) {
            QTRY_VERIFY(c->hecho);
            QVERIFY(!c->resultado);
        }
        for (const auto& v : std::as_const(vigias))
            QTRY_VERIFY(!v);
        QVERIFY(login->isVisible());
        QVERIFY(cambios.count() >= 1);
        // Esc has nothing left to dismiss.
        QTest::keyClick(login, Qt::Key_Escape);
        QCOMPARE(nav->cantidadRutas(), 1);
    }

    // Either the whole stack is replaced while the screen awaits its dialog, or the dialog just
    // closes normally.
    void pantallaQuitadaNoSeTocaAlVolver_data()
    {
        QTest::addColumn<bool>("quitarPantalla");
        QTest::newRow("stack replaced") << true;
        QTest::newRow("dialog closed") << false;
    }
    void pantallaQuitadaNoSeTocaAlVolver()
    {
        QFETCH(bool, quitarPantalla);
        auto traza = std::make_shared<QString>();
        auto* pantalla = new Pantalla(traza);
        capturar(nav->push(pantalla), std::make_shared<Captura>());
        QWidget* contenido = panel();
        // Not awaited. The coroutine pushes the dialog and suspends, so the dialog is on top right
        // away.
        pantalla->abrirDialogo(contenido);
        QCOMPARE(nav->rutaSuperior(), contenido);
        if (quitarPantalla) {
            // Sign-out from inside the dialog: the button handler replaces everything.
            auto* boton = contenido->findChild<QPushButton*>();
            // Drops the panel's pop-with-42 handler, so the click only replaces the stack.
            QObject::disconnect(boton, nullptr, nullptr, nullptr);
            connect(boton, &QPushButton::clicked, nav, [this] { nav->pushAndRemoveAll(new QLabel); });
            QPointer<QWidget> vigia(pantalla);
            QTest::mouseClick(boton, Qt::LeftButton);
            // The screen's coroutine resumes after the screen is deleted and must take its `!self`
            // branch.
            QTRY_COMPARE(*traza, QStringLiteral("pantalla ya no existe"));
            QVERIFY(!vigia);
        } else {
            QTest::mouseClick(contenido->findChild<QPushButton*>(), Qt::LeftButton);
            QTRY_COMPARE(*traza, QStringLiteral("pantalla viva"));
            // The screen survives and receives the 42 the panel's button pops with.
            QCOMPARE(pantalla->valores_, QList<int>{42});
        }
    }

    void contenidoBorradoTerminaSuRuta()
    {
        auto c = std::make_shared<Captura>();
        QWidget* w = panel();
        capturar(nav->showDialog(w), c);
        // Deleting the content directly, without pop, must still end the task empty and remove the
        // route.
        delete w;
        QTRY_VERIFY(c->hecho);
        QVERIFY(!c->resultado);
        QCOMPARE(nav->cantidadRutas(), 1);
        // A widget in no route pops nothing.
        QWidget suelto;
        Navigator::pop(&suelto);
        QCOMPARE(nav->cantidadRutas(), 1);
    }

    void navegadorDestruidoTerminaLasTareas()
    {
        auto c = std::make_shared<Captura>();
        capturar(nav->showBottomSheet(panel()), c);
        // Destroying the window, and with it the navigator, must end every pending task with an
        // empty result.
        ventana.reset();
        // Cleared so `cleanup` does not keep a dangling pointer.
        nav = nullptr;
        QTRY_VERIFY(c->hecho);
        QVERIFY(!c->resultado);
    }

    void anchoVentanaDeUnaHojaSinColocar()
    {
        // Built before it is shown, like a sheet in its constructor: given its context it measures
        // that window; without one it measures nothing, root navigator or not.
        Navigator::setRaiz(nav);
        auto* conContexto = new QWidget(nav);
        QCOMPARE(ui::anchoVentana(conContexto), 1000);
        delete conContexto;
        QWidget suelto;
        // A parentless widget measures 0 even while a root navigator is set.
        QCOMPARE(ui::anchoVentana(&suelto), 0);
        Navigator::setRaiz(nullptr);
        QWidget probada;
        probada.resize(699, 500);
        // With no root set, a parentless widget reports its own width of 699.
        QCOMPARE(ui::anchoVentana(&probada), 699);
    }

    // `abre` is the day the calendar must select. The initial day is clamped into the range, for
    // example 2024-06-01 opens on 2025-01-01. Reversed bounds are swapped, as the min and max
    // checks below show.
    void dialogoFechaDevuelveElDiaTocado_data()
    {
        QTest::addColumn<QDate>("primero");
        QTest::addColumn<QDate>("ultimo");
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QDate>("abre");
        QTest::newRow("inside") << QDate(2025, 1, 1) << QDate(2030, 1, 1) << QDate(2025, 3, 7) << QDate(2025, 3, 7);
        QTest::newRow("before first") << QDate(2025, 1, 1) << QDate(2030, 1, 1) << QDate(2024, 6, 1)
                                      << QDate(2025, 1, 1);
        QTest::newRow("after last") << QDate(2025, 1, 1) << QDate(2025, 2, 10) << QDate(2026, 1, 1)
                                    << QDate(2025, 2, 10);
        QTest::newRow("first after last")
            << QDate(2025, 5, 1) << QDate(2025, 4, 1) << QDate(2025, 4, 15) << QDate(2025, 4, 15);
    }
    void dialogoFechaDevuelveElDiaTocado()
    {
        QFETCH(QDate, primero);
        QFETCH(QDate, ultimo);
        QFETCH(QDate, inicial);
        QFETCH(QDate, abre);
        auto c = std::make_shared<CapturaFecha>();
        capturarFecha(
            ui::dialogoFecha(nav->rutaSuperior(), QStringLiteral("Fecha de entrega"), primero, ultimo, inicial), c);
        auto* dialogo = nav->findChild<ui::FechaDialogo*>();
        QVERIFY(dialogo);
        QTRY_VERIFY(dialogo->isVisible());
        QVERIFY(dialogo->width() <= 350);
        QCOMPARE(dialogo->findChild<QLabel*>(QStringLiteral("tituloFecha"))->text(),
                 QStringLiteral("Fecha de entrega"));
        QCalendarWidget* cal = dialogo->findChild<QCalendarWidget*>();
        QCOMPARE(cal->selectedDate(), abre);
        QCOMPARE(cal->minimumDate(), qMin(primero, ultimo));
        QCOMPARE(cal->maximumDate(), qMax(primero, ultimo));
        // The calendar uses Spanish month names.
        QCOMPARE(cal->locale().monthName(3), QStringLiteral("marzo"));

        // Tap the cell of another day of the shown month.
        auto* vista = cal->findChild<QTableView*>();
        QVERIFY(vista);
        // Picks a neighbouring day in the same month: day 15 goes to 14, later days step back one,
        // and earlier days step forward one. So 7 March becomes 8 March and 10 February becomes 9
        // February.
        const QDate objetivo = abre.day() == 15 ? abre.addDays(-1) : abre.addDays(abre.day() > 15 ? -1 : 1);
        QModelIndex indice;
        // The cells are searched top-down, and the outer loop stops at the first match. Row 0 is
        // skipped, and in row 1 a number above 20 can only belong to the previous month.
        for (int f = 0; f < vista->model()->rowCount() && !indice.isValid(); ++f)
            for (int k = 0; k < vista->model()->columnCount(); ++k) {
                const QModelIndex i = vista->model()->index(f, k);
                if (i.data().toInt() == objetivo.day() && f > 0 && !(f == 1 && objetivo.day() > 20)) {
                    indice = i;
                    break;
                }
            }
        QVERIFY(indice.isValid());
        const QRect celda = vista->visualRect(indice);
        // Clicks the cell's centre on the viewport, which is where the table view receives mouse
        // input.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda.center());
        // A day outside the range is not taken: the dialog stays open until Esc closes it with an
        // empty result.
        if (objetivo < qMin(primero, ultimo) || objetivo > qMax(primero, ultimo)) {
            QVERIFY(esperarAnimaciones(nav));
            QVERIFY(!c->hecho); // a day out of range is not taken
            QTest::keyClick(cal, Qt::Key_Escape);
            QTRY_VERIFY(c->hecho);
            QVERIFY(!c->dia);
            return;
        }
        QTRY_VERIFY(c->hecho);
        QCOMPARE(c->dia, std::optional<QDate>(objetivo));
        // A chosen day closes the dialog's route, leaving only the base.
        QCOMPARE(nav->cantidadRutas(), 1);
    }

    void dialogoFechaCerradoFueraNoDevuelveNada()
    {
        auto c = std::make_shared<CapturaFecha>();
        capturarFecha(ui::dialogoFecha(nav->rutaSuperior(), QStringLiteral("Fecha"), QDate(2025, 1, 1),
                                       QDate(2030, 1, 1), QDate(2025, 6, 1)),
                      c);
        auto* dialogo = nav->findChild<ui::FechaDialogo*>();
        QTRY_VERIFY(dialogo && dialogo->isVisible());
        // Paging the month does not close it.
        auto* siguiente =
            dialogo->findChild<QCalendarWidget*>()->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
        QVERIFY(siguiente);
        QTest::mouseClick(siguiente, Qt::LeftButton);
        // June plus one month is month 7.
        QCOMPARE(dialogo->findChild<QCalendarWidget*>()->monthShown(), 7);
        QVERIFY(esperarAnimaciones(nav));
        QVERIFY(!c->hecho);
        QWidget* cont = dialogo->parentWidget();
        // Point (5,5) of the dialog's container is scrim, and clicking it closes the dialog with
        // an empty result.
        QTest::mouseClick(cont, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(c->hecho);
        QVERIFY(!c->dia);
    }

    void botonPrimarioCargandoNoTomaClics()
    {
        ui::BotonPrimario b(QStringLiteral("Guardar"));
        b.resize(200, 48);
        b.show();
        QSignalSpy clics(&b, &QPushButton::clicked);
        // While loading, neither mouse clicks nor the Space key emit `clicked`.
        b.setCargando(true);
        QTest::mouseClick(&b, Qt::LeftButton);
        QTest::keyClick(&b, Qt::Key_Space);
        QCOMPARE(clics.count(), 0);
        // The first child widget found is taken to be the spinner shown while loading.
        QVERIFY(b.findChild<QWidget*>()->isVisible()); // the spinner
        b.setCargando(false);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(clics.count(), 1);
        // A button disabled before loading stays disabled after it.
        b.setEnabled(false);
        b.setCargando(true);
        b.setCargando(false);
        // Turning loading off must not re-enable a button that was disabled before loading began.
        QVERIFY(!b.isEnabled());
    }

    void campoTextoErrorYNombre()
    {
        ui::CampoTexto campo(QStringLiteral("Usuario"), QStringLiteral("person"));
        campo.show();
        // The label text becomes the line edit's accessible name.
        QCOMPARE(campo.lineEdit()->accessibleName(), QStringLiteral("Usuario"));
        QSignalSpy cambios(&campo, &ui::CampoTexto::textoCambiado);
        QTest::keyClicks(campo.lineEdit(), QStringLiteral("ana"));
        QCOMPARE(campo.texto(), QStringLiteral("ana"));
        // One `textoCambiado` per typed key: three for "ana".
        QCOMPARE(cambios.count(), 3);
        // The error label is taken as the last QLabel child, hidden while there is no error.
        auto* error = campo.findChildren<QLabel*>().last();
        QVERIFY(!error->isVisible());
        campo.setError(QStringLiteral("Ingrese su usuario"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Ingrese su usuario"));
        // An empty message hides the label and clears the error state.
        campo.setError({});
        QVERIFY(!error->isVisible());
        QVERIFY(!campo.tieneError());

        campo.setContrasena(true);
        QCOMPARE(campo.lineEdit()->echoMode(), QLineEdit::Password);
        // The eye button switches the echo mode from Password to Normal on each click.
        auto* ojo = campo.findChild<QToolButton*>();
        QCOMPARE(ojo->accessibleName(), QStringLiteral("Mostrar contraseña"));
        QTest::mouseClick(ojo, Qt::LeftButton);
        QCOMPARE(campo.lineEdit()->echoMode(), QLineEdit::Normal);
    }

    void iconosDeVariantesNuevas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("warning_amber_rounded") << QStringLiteral("warning_amber_rounded");
        QTest::newRow("error_outline") << QStringLiteral("error_outline");
        QTest::newRow("check_circle_outline") << QStringLiteral("check_circle_outline");
        QTest::newRow("info_outline") << QStringLiteral("info_outline");
        QTest::newRow("edit_outlined") << QStringLiteral("edit_outlined");
        QTest::newRow("close") << QStringLiteral("close");
    }
    void iconosDeVariantesNuevas()
    {
        QFETCH(QString, nombre);
        // The failure message prints the ligature the name maps to.
        QVERIFY2(ui::existeIcono(ui::ligadura(nombre)), qPrintable(ui::ligadura(nombre)));
        const QImage img = ui::pixmapIcono(nombre, 24, Qt::black).toImage();
        int tinta = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                tinta += img.pixelColor(x, y).alpha() > 128;
        // One glyph, not the name written out in tiny letters.
        QVERIFY2(tinta > 40, qPrintable(QString::number(tinta)));
    }
};

// QTEST_MAIN builds the application object and runs each slot, with `init` before it and `cleanup`
// after it.
QTEST_MAIN(NavigatorTest)
#include "navigator_test.moc"
