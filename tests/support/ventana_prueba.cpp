/*
 * Builds a shown test window whose navigator is registered as the application's root, and helpers
 * that read what a window shows: toasts from its overlay, pixels from grabbed images, rows of the
 * settings menu and the visible child of a pane. It also adds a simulated mouse drag. The
 * constructor sets the root and the destructor sets it back to null.
 */
#include "ventana_prueba.h"

#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QtTest>

VentanaPrueba::VentanaPrueba(int ancho, int alto)
{
    // The navigator fills the window with no margins, so its size follows the ancho × alto given
    // to the window.
    auto* v = new QVBoxLayout(&ventana);
    v->setContentsMargins(0, 0, 0, 0);
    nav = new ui::Navigator;
    v->addWidget(nav);
    ui::Navigator::setRaiz(nav);
    ventana.resize(ancho, alto);
    ventana.show();
    // QVERIFY can only return from the constructor on failure. The failure is recorded and the
    // object still exists, with its window not yet exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
}

VentanaPrueba::~VentanaPrueba() { ui::Navigator::setRaiz(nullptr); }

QStringList VentanaPrueba::toasts() const { return toastsDe(ventana); }

QStringList toastsDe(const QWidget& ventana)
{
    QStringList out;
    if (const auto* capa = ui::ToastOverlay::de(&ventana))
        for (const ui::Toast* t : capa->toasts())
            out << t->datos().titulo + QStringLiteral(": ") + t->datos().mensaje;
    return out;
}

bool sobreSuperficie(const QWidget* hoja)
{
    auto* nav = ui::Navigator::of(hoja);
    if (!nav)
        return false;
    const QImage img = nav->grab().toImage();
    // Points are given in hoja's coordinates and mapped into the navigator's grab, since only the
    // navigator's image holds the scrim around the sheet.
    const auto pixel = [&](QPoint p) { return img.pixelColor(hoja->mapTo(nav, p)); };
    const QColor blanco(Qt::white);
    // The middle of the sheet's second row must be white, while both top corners must not be.
    // Example: for a 400-pixel-wide sheet, (200,1) is white, and (0,0) and (399,0) show something
    // else.
    return pixel(QPoint(hoja->width() / 2, 1)) == blanco && pixel(QPoint(0, 0)) != blanco &&
           pixel(QPoint(hoja->width() - 1, 0)) != blanco;
}

bool pintaColor(QWidget* w, const QColor& color)
{
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Forcing alpha to 255 means only fully opaque pixels of that RGB match. A translucent tint of
    // the same colour compares different in ARGB32.
    const QRgb buscado = color.rgb() | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == buscado)
                return true;
    return false;
}

QStringList filasMenuConfiguracion(const QWidget& raiz)
{
    QStringList out;
    const QWidget* menu = visible<QWidget>(raiz, QStringLiteral("menuConfiguracion"));
    if (!menu || !menu->layout())
        return out;
    for (int i = 0; i < menu->layout()->count(); ++i) {
        const QWidget* w = menu->layout()->itemAt(i)->widget();
        // Layout items without a widget (spacers, nested layouts) and widgets hidden inside the
        // menu give no row.
        if (!w || !w->isVisibleTo(menu))
            continue;
        // Only labels and buttons give a row; any other visible widget in the layout is passed
        // over.
        if (const auto* l = qobject_cast<const QLabel*>(w))
            out << l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            out << b->text();
    }
    return out;
}

namespace {

// The child of padre on show: a replaced screen or page is hidden at once and deleted later.
QWidget* hijoVisible(const QWidget* padre)
{
    if (!padre)
        return nullptr;
    // Only direct children are searched, in findChildren order, so widgets nested inside a page
    // are never returned.
    for (QWidget* w : padre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(padre))
            return w;
    return nullptr;
}

} // namespace

QWidget* panelConfiguracion(const QWidget& raiz)
{
    return hijoVisible(visible<QWidget>(raiz, QStringLiteral("panelConfiguracion")));
}

QWidget* paginaMostrada(const QWidget* marco)
{
    return hijoVisible(marco ? marco->findChild<QWidget*>(QStringLiteral("cuerpoNavegacion")) : nullptr);
}

void arrastrar(QWidget* w, QPoint desde, QPoint hasta)
{
    const QPoint g0 = w->mapToGlobal(desde);
    const QPoint g1 = w->mapToGlobal(hasta);
    QTest::mousePress(w, Qt::LeftButton, {}, desde);
    // Eight equal steps along the line between the two global points. Example: from (0,0) to
    // (0,80) the pointer moves to y = 10, 20, …, 80, each point mapped back from global at the
    // moment of the move.
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(w, w->mapFromGlobal(g0 + (g1 - g0) * i / 8));
    // The release is mapped from the global end point too, so it lands where the last move did
    // even if w has moved.
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(g1));
}
