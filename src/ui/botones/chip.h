#pragma once
// A chip: a short bold text on a tint of its own colour.
#include <QColor>
#include <QString>
#include <QWidget>

class QFont;
class QPainter;
class QRectF;

namespace ui::kit {

// The width of a chip that shows texto whole in fuente: the text's real advance (fractional,
// rounded up) and the padding on both sides. A rounded advance may fall short by a fraction of a
// pixel, and the elision would then cut a text that fits.
int anchoChip(const QString& texto, const QFont& fuente);
// texto as a chip ancho wide shows it: whole when it fits, else elided into the room inside the
// padding.
QString textoChip(const QString& texto, const QFont& fuente, int ancho);

// Paints a chip into caja: the text centred in color, on color at opacidadFondo, with a 1-px
// outline at opacidadBorde when above 0 (corners of radius 8). For chips inside painted rows.
void pintarChip(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color,
                double opacidadFondo, double opacidadBorde = 0.0);

// A bold text on a tint of its own colour, corners of radius 8. Its size is fixed to its text
// unless a layout is allowed to shrink it (a shrinking size policy): narrower, the text is
// elided, so a long chip yields its room instead of taking a name's.
class Chip : public QWidget {
    Q_OBJECT
public:
    Chip(const QString& texto, const QColor& color, QWidget* parent = nullptr);
    void setTinte(double opacidadFondo, double opacidadBorde)
    {
        fondo_ = opacidadFondo;
        borde_ = opacidadBorde;
    }
    void setPixeles(int px)
    {
        pixeles_ = px;
        updateGeometry();
    }
    QString texto() const { return texto_; }
    void setTexto(const QString& t);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texto_;
    QColor color_;
    double fondo_ = 0.08;
    double borde_ = 0.0;
    int pixeles_ = 11;
};

} // namespace ui::kit
