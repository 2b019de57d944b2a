/*
 * Opens one form as a route on a fresh navigator and records how that route ended. A counter of
 * openings lets reiniciarFormulario, or a later opening, make a route that ends afterwards leave
 * cerrado and resultado alone.
 */
#include "formulario_prueba.h"

#include "ventana_prueba.h"

#include <QTest>

bool FormularioPrueba::mostrarNavegador(int ancho)
{
    nav = std::make_unique<ui::Navigator>();
    ui::Navigator::setRaiz(nav.get());
    nav->resize(ancho, 800);
    nav->show();
    nav->activateWindow();
    return QTest::qWaitForWindowActive(nav.get());
}

QCoro::Task<void> FormularioPrueba::abrirComoRuta(QWidget* formulario, bool hoja, ui::OpcionesRuta opciones)
{
    // Each opening takes the next number. If the counter moves while the route is awaited, the
    // result is dropped. Example: open (1), reset (2), route 1 ends: 1 ≠ 2, so nothing is
    // recorded.
    const int esta = ++apertura_;
    ui::ResultadoRuta r;
    if (hoja)
        r = co_await nav->showBottomSheet(formulario);
    else
        r = co_await nav->showDialog(formulario, opciones);
    if (esta != apertura_)
        co_return;
    resultado = r;
    cerrado = true;
}

void FormularioPrueba::reiniciarFormulario()
{
    ++apertura_;
    cerrado = false;
    resultado.reset();
}

void FormularioPrueba::cerrarNavegador()
{
    nav.reset();
    ui::Navigator::setRaiz(nullptr);
}

QStringList FormularioPrueba::toasts() const { return toastsDe(*nav); }
