#pragma once
// The toast overlay: toasts live on the top-level window, above every route of the navigator
// (dialogs and sheets included), and outlive the page that showed them. Screens do not use this
// directly: they call NotificationService. Tests may shorten the countdown with setDuracion().
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

namespace ui {

namespace kit {
class BotonGlifo;
}

struct DatosToast {
    QString titulo;
    QString mensaje;
    QString icono;
    QColor color;
    bool arribaDerecha = true; // else top centre
};

class Toast : public QWidget {
    Q_OBJECT
public:
    Toast(const DatosToast& datos, int duracionMs, QWidget* parent);
    const DatosToast& datos() const { return datos_; }
    bool cerrando() const { return cerrando_; }
    void cerrar();

signals:
    void cerrado(ui::Toast* toast);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void _actualizarPausa();
    void _fijarDesplazamiento(int dx);

    DatosToast datos_;
    QLabel* titulo_;
    QLabel* mensaje_;
    kit::BotonGlifo* cerrar_;
    QWidget* barra_;
    QVariantAnimation* cuenta_;
    QGraphicsOpacityEffect* opacidad_;
    bool encima_ = false;
    bool arrastrando_ = false;
    bool pulsado_ = false;
    bool cerrando_ = false;
    QPointF inicioArrastre_;
    int desplazamiento_ = 0;

    friend class ToastOverlay;
};

class ToastOverlay : public QObject {
    Q_OBJECT
public:
    // The overlay of w's top-level window, created on first use.
    static ToastOverlay* de(const QWidget* w);
    explicit ToastOverlay(QWidget* ventana);
    ~ToastOverlay() override;

    Toast* mostrar(const DatosToast& datos);
    QList<Toast*> toasts() const;
    QWidget* ventana() const { return ventana_; }

    // Countdown of new toasts (4000 ms unless a test sets it); 0 restores the default.
    static void setDuracion(int ms);
    static int duracion();
    static constexpr int kAncho = 360;
    static constexpr int kMargen = 16;
    static constexpr int kSeparacion = 8;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void _colocar();
    void _quitar(Toast* t);

    QPointer<QWidget> ventana_;
    QList<QPointer<Toast>> toasts_;

    friend class Toast;
};

} // namespace ui
