#pragma once
// A navigator window that opens one form the way the screens do (a dialog, or a bottom sheet on a
// narrow window) and records how the form's route ended. The tests of a form derive from it.
#include "ui/superficies/navigator.h"

#include <QStringList>
#include <memory>

class FormularioPrueba {
protected:
    // A fresh navigator, ancho × 800, shown as the application's root and active.
    bool mostrarNavegador(int ancho);
    // Opens the form on the navigator; `cerrado` and `resultado` tell how its route ended.
    QCoro::Task<void> abrirComoRuta(QWidget* formulario, bool hoja, ui::OpcionesRuta opciones = {});
    // Before each test: a route of an earlier test may still end, when its navigator goes.
    void reiniciarFormulario();
    void cerrarNavegador();
    // The toasts now shown, each as "Título: mensaje".
    QStringList toasts() const;

    std::unique_ptr<ui::Navigator> nav;
    bool cerrado = false;
    ui::ResultadoRuta resultado;

private:
    int apertura_ = 0;
};
