/*
 * Decides whether a form opens as a dialog or a bottom sheet by the width rule, then hands the
 * content to the navigator found from the context.
 */
#include "ui/formularios/formulario.h"

#include "ui/superficies/vigia_ancho.h"

namespace ui {

bool formularioComoDialogo(const QWidget* contexto, int umbral) { return kit::VigiaAncho::esAncho(contexto, umbral); }

QCoro::Task<ResultadoRuta> abrirFormulario(QWidget* contexto, QWidget* contenido, int umbral,
                                           OpcionesFormulario opciones)
{
    // Wraps a ready widget as a builder that ignores the outcome.
    return abrirFormulario(
        contexto, [contenido](bool) { return contenido; }, umbral, std::move(opciones));
}

QCoro::Task<ResultadoRuta> abrirFormulario(QWidget* contexto, std::function<QWidget*(bool dialogo)> crear, int umbral,
                                           OpcionesFormulario opciones)
{
    Navigator* nav = Navigator::of(contexto);
    const bool dialogo = formularioComoDialogo(contexto, umbral);
    // The content is built before the navigator check, so without a navigator it is created and
    // then deleted.
    QWidget* contenido = crear(dialogo);
    if (!nav) {
        delete contenido;
        co_return std::nullopt;
    }
    if (dialogo)
        co_return co_await nav->showDialog(contenido, opciones.dialogo);
    co_return co_await nav->showBottomSheet(contenido, opciones.hoja);
}

} // namespace ui
