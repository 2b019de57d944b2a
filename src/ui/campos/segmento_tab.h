#pragma once
// One segment of a tab pill (a row of two or more on a grey track): the current one is a
// raised segment with a bold label. The "actual" property says which is current, so a screen
// may flip it on the widgets it keeps; when it moves between two shown segments of one track the
// raised segment slides across (the state itself changes at once). Colours come as parameters.
// Left and Right move the focus round the track; assistive technology sees a page tab, checked
// while current, whose press clicks it.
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

    static constexpr int kDuracionCambio = 200;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cambioDeActual();

    Colores colores_;
    bool pintadaActual_ = false; // the state last drawn, to tell a change from a repeat
};

} // namespace ui
