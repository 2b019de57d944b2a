// Toasts through NotificationService on real windows: placement by the 700 width, the four kinds,
// countdown with pause on hover, close button against a plain click, sideways drag, stacking, and
// toasts above dialogs and over the next page.
#include "entorno.h"
#include "espera.h"

#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using ui::Toast;
using ui::ToastOverlay;

namespace {

QList<Toast*> toastsDe(QWidget* ventana)
{
    auto* o = ToastOverlay::de(ventana);
    return o ? o->toasts() : QList<Toast*>{};
}

QLabel* etiquetaTitulo(Toast* t)
{
    for (auto* l : t->findChildren<QLabel*>())
        if (l->text() == t->datos().titulo)
            return l;
    return nullptr;
}

// The toast's close button, found by the name assistive technology reads.
QAbstractButton* botonCerrar(Toast* t)
{
    for (auto* b : t->findChildren<QAbstractButton*>())
        if (b->accessibleName() == QLatin1String("Cerrar"))
            return b;
    return nullptr;
}

// How far the countdown has run, as its bar under the texts shows: the share of the bar's width
// filled in the toast's colour (0 when shown, 1 when its time has run out); -1 without a bar.
double progreso(Toast* t)
{
    for (QWidget* barra : t->findChildren<QWidget*>()) {
        if (barra->height() != 4 || !barra->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QImage img = barra->grab().toImage();
        int llenos = 0;
        for (int x = 0; x < img.width(); ++x)
            llenos += img.pixelColor(x, img.height() / 2) == t->datos().color ? 1 : 0;
        return img.width() > 0 ? double(llenos) / img.width() : -1;
    }
    return -1;
}

} // namespace

class ToastTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> ventana;
    // Countdowns and fades advance by frames, so a loaded machine cannot skip through them.
    std::unique_ptr<RelojAnimaciones> animaciones;

    QWidget* abrir(int ancho)
    {
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 600);
        ventana->show();
        if (!QTest::qWaitForWindowExposed(ventana.get()))
            return nullptr;
        return ventana.get();
    }

    // Whether the countdown stands still, as its bar shows: a few frames pass and it has not moved.
    bool quieta(Toast* toast)
    {
        const QPointer<Toast> t = toast;
        const double antes = progreso(t);
        return animaciones->dejarCorrer(3 * RelojAnimaciones::kFotograma) && t && progreso(t) == antes;
    }

private slots:
    void init()
    {
        ToastOverlay::setDuracion(10000);
        animaciones = std::make_unique<RelojAnimaciones>();
    }
    void cleanup()
    {
        ventana.reset();
        animaciones.reset();
        ToastOverlay::setDuracion(0);
        QCoreApplication::processEvents();
    }

    void lugarPorAncho_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("derecha");
        QTest::newRow("699: top centre") << 699 << false;
        QTest::newRow("700: top right") << 700 << true;
        QTest::newRow("1280: top right") << 1280 << true;
        QTest::newRow("360: top centre") << 360 << false;
    }
    void lugarPorAncho()
    {
        QFETCH(int, ancho);
        QFETCH(bool, derecha);
        QWidget* v = abrir(ancho);
        QVERIFY(v);
        // The context is a widget deep inside the window.
        auto* hijo = new QWidget(v);
        NotificationService::instance().showInfo(hijo, QStringLiteral("Guardado"));
        const auto toasts = toastsDe(v);
        QCOMPARE(toasts.size(), 1);
        const QRect g = toasts.first()->geometry();
        QCOMPARE(g.top(), ToastOverlay::kMargen);
        if (derecha)
            QCOMPARE(g.right(), ancho - 1 - ToastOverlay::kMargen);
        else
            QVERIFY(std::abs(g.center().x() - ancho / 2) <= 1);
        QVERIFY(g.left() >= 0 && g.right() < ancho);
    }

    void cuatroClases_data()
    {
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("icono");
        QTest::addColumn<QColor>("color");
        QTest::newRow("error") << 0 << QStringLiteral("Error") << QStringLiteral("error_outline")
                               << QColor::fromRgba(0xFFFF5252);
        QTest::newRow("success") << 1 << QStringLiteral("Éxito") << QStringLiteral("check_circle_outline")
                                 << QColor::fromRgba(0xFF1ABC9C);
        QTest::newRow("info") << 2 << QStringLiteral("Información") << QStringLiteral("info_outline")
                              << QColor::fromRgba(0xFF3730A3);
        QTest::newRow("warning") << 3 << QStringLiteral("Atención") << QStringLiteral("warning_amber_rounded")
                                 << QColor::fromRgba(0xFFFF9800);
    }
    void cuatroClases()
    {
        QFETCH(int, clase);
        QFETCH(QString, titulo);
        QFETCH(QString, icono);
        QFETCH(QColor, color);
        QWidget* v = abrir(1000);
        QVERIFY(v);
        auto& n = NotificationService::instance();
        const QString mensaje = QStringLiteral("Producción guardada");
        switch (clase) {
        case 0: n.showError(v, mensaje); break;
        case 1: n.showSuccess(v, mensaje); break;
        case 2: n.showInfo(v, mensaje); break;
        default: n.showWarning(v, mensaje); break;
        }
        const auto toasts = toastsDe(v);
        QCOMPARE(toasts.size(), 1);
        Toast* t = toasts.first();
        QCOMPARE(t->datos().titulo, titulo);
        QCOMPARE(t->datos().icono, icono);
        QCOMPARE(t->datos().color, color);
        QVERIFY(etiquetaTitulo(t) && etiquetaTitulo(t)->font().bold());
        QVERIFY(t->findChildren<QLabel*>().size() >= 3);
        bool conMensaje = false;
        for (auto* l : t->findChildren<QLabel*>())
            conMensaje |= l->text() == mensaje && l->isVisible();
        QVERIFY(conMensaje);
        QVERIFY(botonCerrar(t)->isVisible());
        QVERIFY(animaciones->esperar(200));
        // White card with a border in the kind's colour.
        const QImage img = t->grab().toImage();
        QCOMPARE(img.pixelColor(t->width() / 2, t->height() - 3), QColor(Qt::white));
        const QColor borde = img.pixelColor(t->width() / 2, 0);
        QVERIFY2(std::abs(borde.hue() - color.hue()) <= 10 || color.saturation() < 30, qPrintable(borde.name()));
    }

    void mensajeVacioMuestraTituloEIcono()
    {
        QWidget* v = abrir(1000);
        QVERIFY(v);
        NotificationService::instance().showError(v, QString());
        const auto toasts = toastsDe(v);
        QCOMPARE(toasts.size(), 1);
        Toast* t = toasts.first();
        QVERIFY(etiquetaTitulo(t)->isVisible());
        int conPixmap = 0;
        for (auto* l : t->findChildren<QLabel*>())
            conPixmap += l->isVisible() && !l->pixmap().isNull();
        QCOMPARE(conPixmap, 1);
        QVERIFY(t->height() >= 40);
    }

    void cierraSolaAlTerminarElTiempo()
    {
        ToastOverlay::setDuracion(300);
        QWidget* v = abrir(1000);
        QVERIFY(v);
        NotificationService::instance().showSuccess(v, QStringLiteral("Listo"));
        QPointer<Toast> t = toastsDe(v).first();
        QVERIFY(animaciones->esperar(120));
        QVERIFY(t && progreso(t) > 0.0 && progreso(t) < 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!t, 10000);
    }

    void ratonEncimaPausaYLuegoSigue()
    {
        ToastOverlay::setDuracion(1000);
        QWidget* v = abrir(1000);
        QVERIFY(v);
        QTest::mouseMove(v, QPoint(10, 500));
        NotificationService::instance().showInfo(v, QStringLiteral("Espere"));
        QPointer<Toast> t = toastsDe(v).first();
        QVERIFY(animaciones->esperar(400));
        QTest::mouseMove(t, t->rect().center());
        QTRY_VERIFY(quieta(t));
        const double detenido = progreso(t);
        QVERIFY(detenido > 0.1 && detenido < 0.9);
        QVERIFY(animaciones->dejarCorrer(1500)); // far beyond its whole time
        QVERIFY(t);
        QCOMPARE(progreso(t), detenido);
        // Moving onto the close button's neighbourhood inside the card keeps it paused.
        QTest::mouseMove(t, QPoint(t->width() / 2, t->height() - 4));
        QVERIFY(animaciones->dejarCorrer(100));
        QVERIFY(quieta(t));
        QCOMPARE(progreso(t), detenido);

        QTest::mouseMove(v, QPoint(10, 500));
        Cronometro reloj{*animaciones};
        reloj.start();
        QTRY_VERIFY(!quieta(t));
        QVERIFY(progreso(t) >= detenido); // resumes where it stopped
        QTRY_VERIFY_WITH_TIMEOUT(!t || t->cerrando(), 10000);
        // Only the rest of the time ran, not a fresh 4 seconds nor the full countdown again.
        QVERIFY2(reloj.elapsed() < 1000 * (1.0 - detenido) + 600, qPrintable(QString::number(reloj.elapsed())));
    }

    void clicEnElCuerpoNoCierraBotonSi()
    {
        QWidget* v = abrir(1000);
        QVERIFY(v);
        NotificationService::instance().showWarning(v, QStringLiteral("Revise los datos"));
        QPointer<Toast> t = toastsDe(v).first();
        QTest::mouseClick(etiquetaTitulo(t), Qt::LeftButton);
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(t->width() / 2, t->height() - 6));
        QVERIFY(animaciones->dejarCorrer(300)); // longer than a fade-out
        QVERIFY(t && !t->cerrando());
        QTest::mouseClick(botonCerrar(t), Qt::LeftButton);
        QVERIFY(t->cerrando());
        QTRY_VERIFY(!t);
        QVERIFY(toastsDe(v).isEmpty());
    }

    void arrastreLateralDescarta()
    {
        QWidget* v = abrir(1000);
        QVERIFY(v);
        NotificationService::instance().showError(v, QStringLiteral("Primero"));
        QPointer<Toast> t = toastsDe(v).first();
        QVERIFY(animaciones->esperar(200));
        const QPoint desde = t->rect().center();
        const int x0 = t->x();

        // A short drag springs back and keeps it.
        QTest::mousePress(t, Qt::LeftButton, {}, desde);
        QTest::mouseMove(t, desde + QPoint(40, 0));
        QVERIFY(quieta(t));
        QTest::mouseRelease(t, Qt::LeftButton, {}, desde + QPoint(40, 0));
        QVERIFY(animaciones->dejarCorrer(200)); // longer than a fade-out
        QVERIFY(t && !t->cerrando());
        QCOMPARE(t->x(), x0);

        // Positions are global: the toast moves under the pointer.
        const QPoint origen = t->mapToGlobal(desde);
        QTest::mousePress(t, Qt::LeftButton, {}, desde);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(t, t->mapFromGlobal(origen + QPoint(-50 * i, 0)));
        auto* efecto = qobject_cast<QGraphicsOpacityEffect*>(t->graphicsEffect());
        QVERIFY(efecto && efecto->opacity() < 0.8); // fades as it moves
        QVERIFY(t->x() < x0);
        QTest::mouseRelease(t, Qt::LeftButton, {}, t->mapFromGlobal(origen + QPoint(-250, 0)));
        QTRY_VERIFY(!t);
    }

    void variosSeApilanSinTaparse()
    {
        QWidget* v = abrir(1000);
        QVERIFY(v);
        auto& n = NotificationService::instance();
        n.showInfo(v, QStringLiteral("Uno"));
        n.showError(v, QStringLiteral("Dos"));
        n.showSuccess(v, QStringLiteral("Tres"));
        const auto toasts = toastsDe(v);
        QCOMPARE(toasts.size(), 3);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                QVERIFY(!toasts[i]->geometry().intersects(toasts[j]->geometry()));
        // The newest on top.
        QVERIFY(toasts[2]->y() < toasts[1]->y() && toasts[1]->y() < toasts[0]->y());
        // Closing one closes the gap.
        const int yMedio = toasts[1]->y();
        QPointer<Toast> nuevo = toasts[2];
        QTest::mouseClick(botonCerrar(nuevo), Qt::LeftButton);
        QTRY_VERIFY(!nuevo);
        QTRY_COMPARE(toasts[1]->y(), ToastOverlay::kMargen);
        QCOMPARE(toasts[0]->y(), yMedio);
    }

    void encimaDeUnDialogoYSobreLaPaginaSiguiente()
    {
        QWidget* v = abrir(1000);
        QVERIFY(v);
        auto* lv = new QVBoxLayout(v);
        lv->setContentsMargins(0, 0, 0, 0);
        auto* nav = new ui::Navigator;
        lv->addWidget(nav);
        nav->pushAndRemoveAll(new QLabel(QStringLiteral("Inicio")));
        auto* pagina = new QLabel(QStringLiteral("Detalle"));
        auto tarea = nav->push(pagina);
        auto* contenido = new QWidget;
        contenido->setMinimumSize(900, 560); // a dialog that covers the toast's place
        auto tareaDialogo = nav->showDialog(contenido);
        QVERIFY(animaciones->esperar(200));

        NotificationService::instance().showError(contenido, QStringLiteral("Desde el diálogo"));
        Toast* t = toastsDe(v).first();
        QVERIFY(animaciones->esperar(200));
        const QPoint centro = t->mapTo(v, t->rect().center());
        QWidget* arriba = v->childAt(centro);
        QVERIFY(arriba == t || t->isAncestorOf(arriba));
        // A dialog shown after the toast does not cover it either.
        auto* otro = new QWidget;
        otro->setMinimumSize(960, 580);
        auto tareaOtro = nav->showDialog(otro);
        QVERIFY(animaciones->esperar(200));
        arriba = v->childAt(centro);
        QVERIFY(arriba == t || t->isAncestorOf(arriba));

        // The page that showed a toast closes; the toast stays over the next page.
        NotificationService::instance().showSuccess(pagina, QStringLiteral("Guardado"));
        QPointer<Toast> deLaPagina = toastsDe(v).last();
        QPointer<QWidget> vigia(pagina);
        nav->pushAndRemoveAll(new QLabel(QStringLiteral("Siguiente")));
        QTRY_VERIFY(!vigia);
        QVERIFY(deLaPagina && deLaPagina->isVisible() && !deLaPagina->cerrando());
    }

    // Without a context there is no window to show on: nothing is shown anywhere, not even on the
    // one window that is open (no fallback to a root), no window is made and nothing is printed.
    void sinContextoNoMuestraNada()
    {
        QWidget* v = abrir(1000);
        QVERIFY(v);
        ui::Navigator::setRaiz(nullptr);
        const auto ventanas = QApplication::topLevelWidgets();
        ConsolaCapturada consola;
        NotificationService::instance().showError(nullptr, QStringLiteral("Nadie lo ve"));
        QCoreApplication::processEvents();
        QVERIFY(toastsDe(v).isEmpty());
        QCOMPARE(QApplication::topLevelWidgets(), ventanas);
        QCOMPARE(consola.lineas(), QStringList{});
    }
};

QTEST_MAIN(ToastTest)
#include "toast_test.moc"
