/*
 * Turns each kind of feedback (error, success, information, warning) into a toast with its own
 * icon name, theme colour and title, and hands it to the toast overlay found from the calling
 * widget. The four public calls differ only in those arguments and all go through one private
 * helper, which builds the toast data and picks its corner from the window width.
 */
#include "ui/superficies/notification_service.h"

#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "ui/tema/tema.h"

NotificationService& NotificationService::instance()
{
    // Created on first use; the private constructor keeps this the only instance.
    static NotificationService unica;
    return unica;
}

void NotificationService::showError(const QWidget* contexto, const QString& mensaje)
{
    _showToast(contexto, mensaje, QStringLiteral("error_outline"), ui::tema::rojoError, QStringLiteral("Error"),
               Tipo::Error);
}

void NotificationService::showSuccess(const QWidget* contexto, const QString& mensaje)
{
    _showToast(contexto, mensaje, QStringLiteral("check_circle_outline"), ui::tema::verdeExito, QStringLiteral("Éxito"),
               Tipo::Exito);
}

void NotificationService::showInfo(const QWidget* contexto, const QString& mensaje)
{
    _showToast(contexto, mensaje, QStringLiteral("info_outline"), ui::tema::azulInfo, QStringLiteral("Información"),
               Tipo::Info);
}

void NotificationService::showWarning(const QWidget* contexto, const QString& mensaje)
{
    _showToast(contexto, mensaje, QStringLiteral("warning_amber_rounded"), ui::tema::naranjaAtencion,
               QStringLiteral("Atención"), Tipo::Atencion);
}

void NotificationService::_showToast(const QWidget* contexto, const QString& mensaje, const QString& icono,
                                     unsigned colorArgb, const QString& titulo, Tipo tipo)
{
    Q_UNUSED(tipo);
    // A context that is gone (or never given) has no window to show on.
    auto* overlay = ui::ToastOverlay::de(contexto);
    if (!overlay)
        return;
    ui::DatosToast datos;
    datos.titulo = titulo;
    datos.mensaje = mensaje;
    datos.icono = icono;
    // The theme value is read as ARGB, so its alpha is kept.
    datos.color = QColor::fromRgba(colorArgb);
    // The threshold is inclusive: a 700-pixel window gives true, a 699-pixel one false.
    datos.arribaDerecha = ui::anchoVentana(contexto) >= 700;
    overlay->mostrar(datos);
}
