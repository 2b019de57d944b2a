#pragma once
// A sheet that stands over the lower part of a widget and that the user drags up and down
// between two fractions of that widget's height: white, top corners rounded, a drag handle at its
// top. A scroll area bound to it drags the sheet first (the wheel grows the sheet before the list
// scrolls, and shrinks it once the list is back at its top).
//   auto* hoja = new ui::HojaArrastrable(pantalla, 0.4, 0.3, 0.9);
//   hoja->setContenido(lista);
//   hoja->vincular(lista);
#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QVBoxLayout;

namespace ui {

class HojaArrastrable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadio = 24;
    static constexpr int kAltoAsa = 24; // the strip that holds the handle

    // capa: the widget the sheet stands over (its parent); the fractions are of its height.
    HojaArrastrable(QWidget* capa, double inicial, double minimo, double maximo);

    double fraccion() const { return fraccion_; }
    double minimo() const { return minimo_; }
    double maximo() const { return maximo_; }
    void setFraccion(double f);

    // Replaces the content below the handle (the old one is deleted).
    void setContenido(QWidget* contenido);
    QWidget* contenido() const { return contenido_; }
    // The scroll area whose scrolling drags the sheet first (nullptr: none).
    void vincular(QAbstractScrollArea* area);

signals:
    void fraccionCambiada(double fraccion);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void colocar();
    // Moves the sheet by a number of pixels (positive: up); answers the pixels it took.
    int mover(double pixeles);

    double fraccion_, minimo_, maximo_;
    QVBoxLayout* layout_;
    QPointer<QWidget> contenido_;
    QPointer<QAbstractScrollArea> vinculada_;
    bool arrastrando_ = false;
    double inicioY_ = 0;
    double inicioFraccion_ = 0;
};

} // namespace ui
