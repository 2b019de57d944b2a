#pragma once
// Surfaces of the kit: rounded tiles (plain and pressable), the scroll area, hairlines, filled
// backgrounds, the centred loading spinner and the painted box.
#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QPainter;
class QScrollArea;

namespace ui::kit {

// A rounded tile with an optional border and shadow; holds a layout like any widget.
class Tile : public QWidget {
    Q_OBJECT
public:
    explicit Tile(QWidget* parent = nullptr);
    void setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra = false);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor relleno_ = Qt::white;
    QColor borde_ = Qt::transparent;
    double radio_ = 8;
    bool sombra_ = false;
};

// A white strip with a 1-px line along its top or bottom edge (a tool bar, a header, a bar under
// a list); holds a layout like any widget.
class Franja : public QWidget {
public:
    Franja(Qt::Edge borde, const QColor& linea, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Edge borde_;
    QColor linea_;
};

// A tile that reacts to a click only while enabled (document cards, list rows); Enter and
// Return press it like Space.
class TileBoton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TileBoton(QWidget* parent = nullptr);
    void setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra = false);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QColor relleno_ = Qt::white;
    QColor borde_ = Qt::transparent;
    double radio_ = 8;
    bool sombra_ = false;
};

// A vertical scroll area without a frame, a background or a Tab stop of its own.
QScrollArea* desplazable(QWidget* contenido, const QString& nombre = {}, QWidget* parent = nullptr);

// A spinner centred in an otherwise empty widget.
QWidget* spinnerCentrado(QWidget* parent = nullptr, int lado = 32);

// A horizontal or vertical hairline.
QWidget* linea(Qt::Orientation o, const QColor& color, QWidget* parent = nullptr);

// A rounded box with an optional border and a faint shadow below it (painted by hand).
void pintarCaja(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                double anchoBorde, bool sombra = false);

// Fills w's background with c (through its palette, no style sheet); returns w.
QWidget* conFondo(QWidget* w, const QColor& c);

} // namespace ui::kit
