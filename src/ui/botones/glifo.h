#pragma once
// One Material Icons glyph as a widget.
#include <QColor>
#include <QString>
#include <QWidget>

namespace ui::kit {

// One Material Icons glyph, drawn by its ligature name; takes neither focus nor clicks.
class Glifo : public QWidget {
    Q_OBJECT
public:
    Glifo(const QString& nombre, int pixeles, const QColor& color, QWidget* parent = nullptr);
    void setNombre(const QString& nombre);
    void setColor(const QColor& c);
    QSize sizeHint() const override { return {pixeles_, pixeles_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString nombre_;
    int pixeles_;
    QColor color_;
};

} // namespace ui::kit
