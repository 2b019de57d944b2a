#pragma once
// A circular progress spinner (an arc turning while the widget is shown).
//   auto* s = new ui::Spinner(24, ui::tema::color(ui::tema::marca), this);
#include "ui/tema/tema.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace ui {

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diametro = 36, const QColor& color = QColor::fromRgba(ui::tema::marca),
                     QWidget* parent = nullptr);
    void setColor(const QColor& color);
    void setTrazo(double trazo);
    QSize sizeHint() const override;
    bool girando() const { return temporizador_ != 0; }
    // The arc at a turn of the animation (angulo grows by 6 every 16 ms), for painted rows.
    static void pintar(QPainter& p, const QRectF& caja, const QColor& color, double trazo, int angulo);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void timerEvent(QTimerEvent*) override;

private:
    int diametro_;
    double trazo_;
    QColor color_;
    int angulo_ = 0;
    int temporizador_ = 0;
};

} // namespace ui
