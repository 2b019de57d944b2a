#pragma once
#include <QString>

class QWidget;

// Toasts: the single entry for short feedback. The context is any widget of the calling
// screen (it gives the window width and the overlay).
class NotificationService {
public:
    static NotificationService& instance();

    void showError(const QWidget* contexto, const QString& mensaje);
    void showSuccess(const QWidget* contexto, const QString& mensaje);
    void showInfo(const QWidget* contexto, const QString& mensaje);
    void showWarning(const QWidget* contexto, const QString& mensaje);

private:
    NotificationService() = default;
    enum class Tipo { Error, Exito, Info, Atencion };
    void _showToast(const QWidget* contexto, const QString& mensaje, const QString& icono, unsigned colorArgb,
                    const QString& titulo, Tipo tipo);
};
