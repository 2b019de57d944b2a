#pragma once
// The one save procedure of the forms: the busy look, no dismissal while the request runs, one
// request, then the error toast (the input stays) or the close with true.
//   auto guardado = ui::form::guardar(this, [this](bool ocupado) { ... }, textos,
//                                     [servicio, cuerpo] { return servicio.registrar(cuerpo); });
//   co_await std::move(guardado); // apart: g++ 12 destroys temporaries built in a co_await twice
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace ui::form {

// Each form's texts for the outcomes of its save.
struct TextosGuardado {
    QString exito = {};            // the success toast; empty: none
    bool exitoDelServicio = false; // the back end's message first, exito when it sent none
    bool exitoEnVentana = false;   // shown on the window after the form closed, not on the form
    bool cierra = true;            // false: a composer inside a larger sheet stays open on success
    QString error = {};            // a refusal without a message of its own; empty: no toast
    QString consola = {};          // console prefix of a caught error
    QString fallo = {};            // the toast of a caught error; empty: none
};

using Envio = std::function<QCoro::Task<servicios::Respuesta>()>;

// Sends once: ocupado(true) and not dismissable (Esc, a tap outside, a drag) until the answer,
// then ocupado(false). A refusal shows its message and keeps the form as it is; a success
// closes it with true (unless it stays open). The form's own busy flag, set by ocupado, refuses a second press.
// Answers whether it saved; false also when the form went away meanwhile. Never throws.
QCoro::Task<bool> guardar(QWidget* forma, std::function<void(bool)> ocupado, TextosGuardado textos, Envio enviar);

} // namespace ui::form
