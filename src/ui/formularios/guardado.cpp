/*
 * Runs a form's one save: fijar marks the form busy and not dismissable, guardar awaits the
 * request, then clears that state and picks the outcome. A thrown error is logged and toasted with
 * fallo. A refusal toasts its message or textos.error. A success toasts and, unless cierra is
 * false, pops the form with true.
 */
#include "ui/formularios/guardado.h"

#include "net/consola.h"
#include "net/error_actual.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"

#include <QPointer>
#include <QWidget>

namespace ui::form {

namespace {
// Keeps dismissal and the caller's busy look in step: the form is not dismissable exactly while
// activo is true; an empty ocupado is skipped.
void fijar(QWidget* forma, const std::function<void(bool)>& ocupado, bool activo)
{
    Navigator::setDescartable(forma, !activo);
    if (ocupado)
        ocupado(activo);
}
} // namespace

QCoro::Task<bool> guardar(QWidget* forma, std::function<void(bool)> ocupado, TextosGuardado textos, Envio enviar)
{
    // The form may be deleted during the await, so every later use of forma is behind a check of
    // this guard.
    QPointer<QWidget> self(forma);
    fijar(forma, ocupado, true);
    servicios::Respuesta r;
    try {
        r = co_await enviar();
    } catch (...) {
        net::consola(textos.consola + net::textoDeErrorActual());
        if (!self)
            co_return false;
        fijar(forma, ocupado, false);
        if (!textos.fallo.isEmpty())
            NotificationService::instance().showError(forma, textos.fallo);
        co_return false;
    }
    if (!self)
        co_return false;
    fijar(forma, ocupado, false);
    // A form closed by its close button meanwhile is hidden at once and deleted later.
    if (!forma->isVisible())
        co_return false;
    auto& avisos = NotificationService::instance();
    if (!r.exito) {
        if (const QString error = r.mensajeO(textos.error); !error.isEmpty())
            avisos.showError(forma, error);
        co_return false;
    }
    // With exitoDelServicio the response's own message comes first and exito is its fallback;
    // otherwise exito alone is used.
    const QString aviso = textos.exitoDelServicio ? r.mensajeO(textos.exito) : textos.exito;
    if (textos.exitoEnVentana) {
        // The toast outlives the form: it is shown on the window the form closed on.
        QPointer<Navigator> nav = Navigator::of(forma);
        Navigator::pop(forma, QVariant(true));
        if (!aviso.isEmpty())
            avisos.showSuccess(nav, aviso);
    } else {
        if (!aviso.isEmpty())
            avisos.showSuccess(forma, aviso);
        if (textos.cierra)
            Navigator::pop(forma, QVariant(true));
    }
    co_return true;
}

} // namespace ui::form
