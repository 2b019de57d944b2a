#include "ventana_prueba.h"

#include "ui/navigator.h"
#include "ui/toast_overlay.h"

#include <QVBoxLayout>
#include <QtTest>

VentanaPrueba::VentanaPrueba(int ancho, int alto)
{
    auto* v = new QVBoxLayout(&ventana);
    v->setContentsMargins(0, 0, 0, 0);
    nav = new ui::Navigator;
    v->addWidget(nav);
    ui::Navigator::setRaiz(nav);
    ventana.resize(ancho, alto);
    ventana.show();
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
