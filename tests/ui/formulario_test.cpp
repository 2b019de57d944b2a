// The kit's text field eye, the width watcher's reports, the form opener's choice, the form
// frame's card and sheet surface, the snack bar and the segmented switch's sliding pill.
#include "espera.h"
#include "ui/campos/campo_texto.h"
#include "ui/campos/segmento_tab.h"
#include "ui/formularios/formulario.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/snack_bar.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/tema.h"
#include "ventana_prueba.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class FormularioTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every slot, so the 50 ms duration that snackBar sets does not carry over into any
    // slot run after it.
    void cleanup() { ui::SnackBar::setDuracion(0); }

    // Drives the password eye from both pointer and keyboard. The pointer must leave the typing
    // focus in the text. The keyboard reaches the eye by Tab, and each key press on it flips both
    // the echo mode and the eye's accessible name.
    void ojoPorTeclado()
    {
        QWidget ventana;
        auto* v = new QVBoxLayout(&ventana);
        auto* clave = new ui::CampoTexto(QStringLiteral("Contraseña"), QStringLiteral("lock_outline"));
        clave->setContrasena(true);
        auto* siguiente = new QLineEdit;
        v->addWidget(clave);
        v->addWidget(siguiente);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        QLineEdit* edit = clave->lineEdit();
        QToolButton* ojo = clave->botonOjo();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        // Three typed characters show as three bullets, because password mode masks each one.
        QCOMPARE(edit->displayText(), QStringLiteral("•••"));

        // A click leaves the focus in the text.
        QTest::mouseClick(ojo, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        // The second click hides the text again, so the keyboard steps below start from Password
        // mode.
        QTest::mouseClick(ojo, Qt::LeftButton);

        // Tab from the text lands on the eye, so the eye sits in the focus chain between the text
        // and the next field.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(ojo->hasFocus());
        QCOMPARE(ojo->accessibleName(), QStringLiteral("Mostrar contraseña"));
        QTest::keyClick(ojo, Qt::Key_Space);
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        QCOMPARE(edit->displayText(), QStringLiteral("abc"));
        QCOMPARE(ojo->accessibleName(), QStringLiteral("Ocultar contraseña"));
        QTest::keyClick(ojo, Qt::Key_Return);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(ojo->accessibleName(), QStringLiteral("Mostrar contraseña"));
        // Toggling the echo mode changes only how the text is shown, never its contents.
        QCOMPARE(edit->text(), QStringLiteral("abc"));

        // The focus chain is checked both ways: forward to the next field and back to the eye.
        QTest::keyClick(ojo, Qt::Key_Tab);
        QVERIFY(siguiente->hasFocus());
        QTest::keyClick(siguiente, Qt::Key_Backtab);
        QVERIFY(ojo->hasFocus());
    }

    // The callback fires only when the width crosses the 700 threshold, while redimensionada
    // reports every resize. ancho() is true on the wide side. For example, 1000 to 900 stays wide
    // (no crossing), 900 to 650 crosses once, and 650 to 660 stays narrow.
    void vigiaInformaCadaRedimension()
    {
        QWidget ventana;
        ventana.resize(1000, 600);
        auto* observado = new QWidget(&ventana);
        int cruces = 0;
        auto* vigia = new ui::kit::VigiaAncho(observado, 700, [&cruces] { ++cruces; });
        QSignalSpy informes(vigia, &ui::kit::VigiaAncho::redimensionada);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QVERIFY(vigia->ancho());
        QCOMPARE(cruces, 0);

        // Discards the reports from the first show, so the wait below sees only the 900 px resize.
        informes.clear();
        ventana.resize(900, 600);
        QTRY_VERIFY(!informes.isEmpty());
        QCOMPARE(cruces, 0);

        ventana.resize(650, 600);
        QTRY_COMPARE(cruces, 1);
        QVERIFY(!vigia->ancho());
        informes.clear();
        ventana.resize(660, 500);
        QTRY_VERIFY(!informes.isEmpty());
        QCOMPARE(cruces, 1);

        // Moved to another window, it follows that one only.
        QWidget otra;
        otra.resize(1200, 600);
        otra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&otra));
        // Reparenting into the 1200 px window takes the watched widget from narrow (660) to wide,
        // which is the second crossing.
        observado->setParent(&otra);
        observado->show();
        QTRY_COMPARE(cruces, 2);
        QVERIFY(vigia->ancho());
        informes.clear();
        // The old window shrinking to 500 must not count any more. The new one at 1100 stays wide,
        // so it reports a resize but no crossing.
        ventana.resize(500, 500);
        otra.resize(1100, 600);
        QTRY_VERIFY(!informes.isEmpty());
        QCOMPARE(cruces, 2);
        QVERIFY(vigia->ancho());
    }

    // Below 700 the form opens as a bottom sheet; at 700 and above it opens as a dialog. A window
    // never measured (width 0) also gets a dialog.
    void abrirFormularioPorAncho_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("dialogo");
        QTest::newRow("sin medida") << 0 << true;
        QTest::newRow("320") << 320 << false;
        QTest::newRow("699") << 699 << false;
        QTest::newRow("700") << 700 << true;
        QTest::newRow("701") << 701 << true;
        QTest::newRow("1280") << 1280 << true;
    }
    void abrirFormularioPorAncho()
    {
        QFETCH(int, ancho);
        QFETCH(bool, dialogo);
        // Never shown and without a layout: the window keeps whatever width it is given, 0 too.
        QWidget ventana;
        ventana.resize(ancho, 600);
        auto* nav = new ui::Navigator(&ventana);
        // qMax keeps the navigator at least one pixel wide in the zero-width row.
        nav->setGeometry(0, 0, qMax(ancho, 1), 600);
        auto* pagina = new QWidget;
        auto pila = nav->push(pagina);
        QCOMPARE(ui::formularioComoDialogo(pagina, 700), dialogo);

        QPointer<QWidget> contenido = new QWidget;
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        auto t = ui::abrirFormulario(pagina, contenido.data(), 700, op);
        QVERIFY(contenido);
        QCOMPARE(nav->rutaSuperior(), contenido.data());
        // The parent's object name tells which kind of route wrapped the content.
        QCOMPARE(contenido->parentWidget()->objectName(),
                 dialogo ? QStringLiteral("rutaDialogo") : QStringLiteral("rutaHojaInferior"));

        // The factory is told the outcome before it builds.
        std::optional<bool> dicho;
        // With the factory form, the sheet-or-dialog decision is passed in as a bool before any
        // widget exists.
        auto t2 = ui::abrirFormulario(
            pagina,
            [&dicho](bool d) {
                dicho = d;
                return new QWidget;
            },
            700);
        QVERIFY(dicho.has_value());
        QCOMPARE(*dicho, dialogo);
    }

    // With no navigator above the page, abrirFormulario deletes the content, so the guarded
    // pointer becomes null.
    void abrirFormularioSinNavegador()
    {
        QWidget suelto;
        QPointer<QWidget> contenido = new QWidget;
        auto t = ui::abrirFormulario(&suelto, contenido.data(), 700);
        QVERIFY(!contenido);
    }

    // Wide the frame draws its own card (also inside a sheet, when the opener's threshold is
    // higher); narrow it lies on the navigator's sheet surface (white, the top corners rounded),
    // which a drag carries along. Content outside the frame gets none.
    void marcoSobreSuperficie_data()
    {
        // The surface is a sheet when the width is below the opener's threshold, and the frame
        // draws a card when the width is at least 700. For example, 750 with a threshold of 800
        // gives both a card and a sheet.
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("umbralApertura");
        QTest::newRow("tarjeta") << 1000 << 700;
        QTest::newRow("hoja") << 420 << 700;
        QTest::newRow("tarjeta en hoja") << 750 << 800;
    }
    void marcoSobreSuperficie()
    {
        QFETCH(int, ancho);
        QFETCH(int, umbralApertura);
        const bool hoja = ancho < umbralApertura;
        const bool tarjeta = ancho >= 700;
        VentanaPrueba v(ancho, 700);
        auto* pagina = new QWidget;
        auto pila = v.nav->push(pagina);
        QPointer<ui::form::MarcoFormulario> marco = new ui::form::MarcoFormulario(700, 600);
        marco->raiz()->addWidget(new QLabel(QStringLiteral("Contenido")));
        marco->raiz()->addSpacing(200);
        ui::OpcionesFormulario op;
        // One-millisecond entry animations let the pixel checks run almost at once.
        op.dialogo.duracionEntrada = op.hoja.duracionEntrada = 1;
        auto t = ui::abrirFormulario(pagina, marco, umbralApertura, op);
        QCOMPARE(marco->esAncho(), tarjeta);
        QWidget* ruta = marco->parentWidget();
        QCOMPARE(ruta->objectName(), hoja ? QStringLiteral("rutaHojaInferior") : QStringLiteral("rutaDialogo"));
        if (hoja)
            QTRY_COMPARE(marco->geometry().bottom(), ruta->height() - 1);
        // Grabs the whole navigator rather than the frame, so a surface painted behind the frame
        // shows in the image. The frame point is mapped into navigator coordinates.
        const auto pixel = [&](QPoint enMarco) {
            return v.nav->grab().toImage().pixelColor(marco->mapTo(v.nav, enMarco));
        };
        const QColor blanco(Qt::white);
        QTRY_COMPARE(pixel(QPoint(marco->width() / 2, marco->height() - 4)), blanco);
        QCOMPARE(pixel(QPoint(marco->width() / 2, 1)), blanco);
        // Both top corners are not white, because the card and the sheet round their top corners.
        QVERIFY(pixel(QPoint(0, 0)) != blanco);
        QVERIFY(pixel(QPoint(marco->width() - 1, 0)) != blanco);
        // The card's lower corners are round; the sheet's are square.
        QCOMPARE(pixel(QPoint(0, marco->height() - 1)) == blanco, !tarjeta);
        if (tarjeta)
            return;

        // Dragged down, the surface moves with the form.
        const QPoint desde = marco->geometry().center();
        const QPoint hasta = desde + QPoint(0, 100);
        const int arriba = marco->geometry().top();
        QTest::mousePress(ruta, Qt::LeftButton, {}, desde);
        const QPoint g0 = ruta->mapToGlobal(desde);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(ruta, ruta->mapFromGlobal(g0 + QPoint(0, 25 * i)));
        QTRY_COMPARE(marco->geometry().top(), arriba + 100);
        const QImage img = v.nav->grab().toImage();
        // After the drag there is white 102 px below the old top but not 2 px below it, so the
        // white surface moved with the frame rather than staying in place.
        QCOMPARE(img.pixelColor(ruta->mapTo(v.nav, QPoint(ruta->width() / 2, arriba + 102))), blanco);
        QVERIFY(img.pixelColor(ruta->mapTo(v.nav, QPoint(ruta->width() / 2, arriba + 2))) != blanco);
        QTest::mouseRelease(ruta, Qt::LeftButton, {}, ruta->mapFromGlobal(ruta->mapToGlobal(hasta)));

        // Any other content shows as it paints itself.
        if (marco)
            ui::Navigator::pop(marco);
        QTRY_COMPARE(v.nav->cantidadRutas(), 1);
        auto* suelto = new QWidget;
        suelto->setMinimumHeight(200);
        auto t2 = ui::abrirFormulario(pagina, suelto, 700, op);
        QTRY_COMPARE(suelto->geometry().bottom(), suelto->parentWidget()->height() - 1);
        // A plain widget gets no white surface, so its middle at y = 100 is not white.
        QVERIFY(v.nav->grab().toImage().pixelColor(suelto->mapTo(v.nav, QPoint(suelto->width() / 2, 100))) != blanco);
    }

    // The current segment changes at once; its white pill slides over from the old one, either
    // order the screen flips the two in.
    void segmentoDesliza()
    {
        RelojAnimaciones reloj; // frame by frame: a busy machine cannot skip the middle
        // The gray track behind the segments; the pill is the only pure white in its middle row.
        ui::kit::Tile pista;
        pista.setAspecto(ui::tema::color(ui::tema::gris200), Qt::transparent, 10);
        auto* h = new QHBoxLayout(&pista);
        h->setContentsMargins(3, 3, 3, 3);
        h->setSpacing(2);
        auto* a = new ui::SegmentoTab(QStringLiteral("Uno"), true);
        auto* b = new ui::SegmentoTab(QStringLiteral("Dos"), false);
        h->addWidget(a);
        h->addWidget(b);
        // As the screens do: the segments in their order. No focus ring over the pill's edges.
        for (auto* s : {a, b}) {
            s->setFocusPolicy(Qt::NoFocus);
            connect(s, &QAbstractButton::clicked, &pista, [a, b, s] {
                a->setActual(s == a);
                b->setActual(s == b);
            });
        }
        // 206 px minus 3 + 3 px of margins and 2 px of spacing leaves 198 px for the two segments.
        pista.resize(206, 36);
        pista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pista));

        // The white run across the track's middle row.
        const auto pildora = [&pista] {
            const QImage img = pista.grab().toImage();
            int izq = -1, der = -1;
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, img.height() / 2) == qRgb(255, 255, 255)) {
                    der = x;
                    if (izq < 0)
                        izq = x;
                }
            return std::pair{izq, der};
        };
        // True when the white run matches the segment's edges within 1 px on each side.
        const auto sobre = [](std::pair<int, int> p, const QWidget* s) {
            return qAbs(p.first - s->x()) <= 1 && qAbs(p.second - (s->x() + s->width() - 1)) <= 1;
        };
        QVERIFY(sobre(pildora(), a));

        // Two passes, a to b and then b to a, so the slide is checked in both directions.
        for (auto [desde, hacia] : {std::pair{a, b}, std::pair{b, a}}) {
            QTest::mouseClick(hacia, Qt::LeftButton);
            QVERIFY(hacia->actual());
            QVERIFY(!desde->actual());
            // Some frame shows the whole pill between the two segments' starts.
            const auto entre = [&] {
                const auto [izq, der] = pildora();
                // Requires the left edge to lie strictly between the two segments' starts, at
                // least 4 px from each, with nearly a full segment's width. A jump or a shrinking
                // fade would never show such a frame.
                return izq > qMin(a->x(), b->x()) + 4 && izq < qMax(a->x(), b->x()) - 4 && der - izq >= a->width() - 4;
            };
            QTRY_VERIFY(entre());
            // Once every animation has ended, the pill must rest exactly over the new current
            // segment.
            QVERIFY(esperarAnimaciones(&pista));
            QVERIFY(sobre(pildora(), hacia));
        }
    }

    void snackBar()
    {
        VentanaPrueba v(900, 600);
        // 4000 ms is the duration in force before any setDuracion call in this slot.
        QCOMPARE(ui::SnackBar::duracion(), 4000);
        auto* pagina = new QWidget;
        auto pila = v.nav->push(pagina);

        QPointer<ui::SnackBar> barra =
            ui::SnackBar::mostrar(pagina, QStringLiteral("Nuevo orden guardado"), QColor(0xFF4CAF50));
        QVERIFY(barra);
        QCOMPARE(barra->duracionMs(), 4000);
        QCOMPARE(barra->texto(), QStringLiteral("Nuevo orden guardado"));
        // Plain text format keeps the message from being read as rich text.
        QCOMPARE(barra->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        QCOMPARE(barra->fondo(), QColor(0xFF4CAF50));
        QVERIFY(barra->isVisible());
        QCOMPARE(barra->width(), 900);
        QCOMPARE(barra->geometry().bottom(), v.ventana.height() - 1);
        // The pixel at (2, 2) shows that the bar paints its own background in the given color.
        QCOMPARE(barra->grab().toImage().pixelColor(2, 2), QColor(0xFF4CAF50));

        // Above a dialog opened after it, and it keeps to the bottom edge when the window changes.
        auto* dialogo = new QWidget;
        dialogo->setMinimumSize(300, 580);
        auto d = v.nav->showDialog(dialogo);
        const QPoint centro = barra->geometry().center();
        // The dialog is at least 580 px tall in a 600 px window, so it covers the bottom edge.
        // Only a bar stacked above it is what childAt finds at the bar's center.
        QWidget* encima = v.ventana.childAt(centro);
        QVERIFY(encima == barra || barra->isAncestorOf(encima));
        // The bar follows the new width of 700 and sits on the new bottom edge at y = 499.
        v.ventana.resize(700, 500);
        QTRY_COMPARE(barra->width(), 700);
        QCOMPARE(barra->geometry().bottom(), 499);

        // A new bar replaces it; a short time closes it.
        ui::SnackBar::setDuracion(50);
        QPointer<ui::SnackBar> roja =
            ui::SnackBar::mostrar(pagina, QStringLiteral("Error al completar tarea"), Qt::red);
        QTRY_VERIFY(!barra);
        QCOMPARE(ui::SnackBar::actual(pagina), roja.data());
        QCOMPARE(roja->duracionMs(), 50);
        QTRY_VERIFY(!roja);
        QCOMPARE(ui::SnackBar::actual(pagina), nullptr);
    }
};

QTEST_MAIN(FormularioTest)
#include "formulario_test.moc"
