#pragma once
// One segment of a tab pill (a row of two or more on a grey track): the current one is a
// raised segment with a bold label. The "actual" property says which is current, so a screen
// may flip it on the widgets it keeps. Colours come as parameters.
//   auto* t = new ui::SegmentoTab(QStringLiteral("Vigentes"), true);
//   t->setActual(false);
#include <QAbstractButton>
#include <QColor>

namespace ui {

class SegmentoTab : public QAbstractButton {
    Q_OBJECT
public:
    struct Colores {
        QColor fondoActual; // the raised segment (white unless set)
        QColor textoActual; // its label
        QColor texto;       // the other segments' labels
        QColor sombra;      // the faint shadow under the raised segment
        QColor foco;        // the focus ring
    };
    static Colores coloresPorDefecto();

    SegmentoTab(const QString& texto, bool actual, QWidget* parent = nullptr,
                const Colores& colores = coloresPorDefecto());
    void setActual(bool actual);
    bool actual() const;
    void setColores(const Colores& c);
    QSize sizeHint() const override { return {100, 30}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Colores colores_;
};

} // namespace ui
