#pragma once
// The width watcher: which side of a threshold a widget's window is on.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui::kit {

// Watches the width of a widget's top-level window: calls back when it crosses the threshold,
// also after the widget moved to another window (a route reparents it). A window whose width
// cannot be measured counts as wide. Every resize of the window (and every re-read on a show or
// a reparent) is reported by redimensionada(), for surfaces sized as a fraction of the window.
class VigiaAncho : public QObject {
    Q_OBJECT
public:
    VigiaAncho(QWidget* observado, int umbral, std::function<void()> alCruzar = {});
    bool ancho() const { return ancho_; }
    int umbral() const { return umbral_; }
    // Re-reads the window (call from a show event); true when the side changed.
    bool revisar();
    // The width rule of the watcher: at or above the threshold, or not measurable.
    static bool esAncho(const QWidget* w, int umbral);

signals:
    void redimensionada();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void seguirVentana();
    QWidget* observado_;
    QPointer<QWidget> ventana_;
    int umbral_;
    bool ancho_;
    std::function<void()> alCruzar_;
};

} // namespace ui::kit
