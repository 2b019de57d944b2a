#pragma once
// The one form opener: a centred dialog from the threshold up, a bottom sheet below it (a window
// whose width cannot be measured counts as wide, the rule of VigiaAncho).
//   const auto r = co_await ui::abrirFormulario(this, new NuevaProduccionSheet, 700, op);
// A form that lays itself out by the same rule may be built by a function told the outcome:
//   ui::abrirFormulario(this, [id](bool dialogo) { return new NuevoPedidoSheet(id, !dialogo); }, 800, op);
// The navigator is the one holding contexto; without one the content is deleted and the task
// completes with nothing.
#include "ui/superficies/navigator.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace ui {

struct OpcionesFormulario {
    // The dialog's options (by default the content draws its own card).
    OpcionesRuta dialogo{};
    // The bottom sheet's options.
    OpcionesRuta hoja{};
};

// Whether a form opened from contexto with this threshold shows as a dialog.
bool formularioComoDialogo(const QWidget* contexto, int umbral);

QCoro::Task<ResultadoRuta> abrirFormulario(QWidget* contexto, QWidget* contenido, int umbral,
                                           OpcionesFormulario opciones = {});
QCoro::Task<ResultadoRuta> abrirFormulario(QWidget* contexto, std::function<QWidget*(bool dialogo)> crear, int umbral,
                                           OpcionesFormulario opciones = {});

} // namespace ui
