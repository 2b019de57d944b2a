#pragma once
// A text laid out by Qt's own text layout in a width, kept to a number of lines: when the text
// goes on past the last allowed line, that line shows the rest of the text elided. The same laid
// out lines give the height and are painted, so that what is measured is what is drawn.
#include <QFont>
#include <QPointF>
#include <QString>
#include <limits>
#include <memory>

class QPainter;
class QTextLayout;

namespace ui {

class Parrafo {
public:
    Parrafo() = default;
    // texto (plain; a new line starts a line) in ancho pixels of f, at most lineas lines.
    Parrafo(const QString& texto, const QFont& f, int ancho, int lineas = std::numeric_limits<int>::max());

    int ancho() const { return ancho_; }
    // The height of the lines kept (0 for nothing laid out).
    int alto() const { return alto_; }
    int lineas() const { return lineas_; }

    // Draws the lines with their top left at origen, in the painter's pen.
    void pintar(QPainter& p, const QPointF& origen) const;

private:
    std::shared_ptr<const QTextLayout> texto_;
    std::shared_ptr<const QTextLayout> final_; // the elided last line, when the text is cut
    int ancho_ = 0;
    int alto_ = 0;
    int lineas_ = 0;
};

} // namespace ui
