#pragma once
// The button family of the kit: text buttons in four looks and icon buttons.
#include "ui/tema/colores.h"

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace ui {
class Spinner;
}

namespace ui::kit {

// The button family: filled, outlined, text and tinted, with an optional leading glyph.
// Busy (setOcupado) puts a spinner where the glyph is (or over the whole label) and the button
// takes no clicks or keys. With keyboard focus it shows a 2-px ring; Enter and Return press it
// like Space. A QPushButton so that forms find their buttons as push buttons.
class Boton : public QPushButton {
    Q_OBJECT
public:
    enum class Tipo { Relleno, Contorno, Texto, Tinte };

    // Everything a look decides; an invalid colour is not drawn.
    struct Aspecto {
        int alto = 36;
        int pixeles = 14; // text size
        QFont::Weight peso = QFont::Medium;
        int glifo = 16;  // glyph box (and glyph size)
        int avance = 20; // from the glyph's left edge to the text
        int margen = 34; // room left and right of the content, together
        double radio = 8;
        double radioPulsado = 8; // corners of the pressed layer
        QColor fondo, fondoEncima, fondoPulsado, fondoInactivo, fondoOcupado;
        QColor borde, bordeInactivo;
        QColor tinta, tintaInactiva;
        QColor foco;                // the focus ring
        bool focoDentro = false;    // ring inset (over a fill of the ring's colour)
        bool encimaConFoco = false; // focus also shows the hover look
        int spinner = 14;
        double trazoSpinner = 2;
        QColor colorSpinner;          // the ink unless set
        bool ocupadoSinTexto = false; // busy: the spinner alone, centred
    };
    // The kit's look for a type in a colour at a text size.
    static Aspecto aspecto(Tipo tipo, const QColor& color, int pixeles = 14, int alto = 36);

    Boton(const QString& texto, const QString& glifo, Tipo tipo, QWidget* parent = nullptr);
    Boton(const QString& texto, const QString& glifo, const Aspecto& aspecto, QWidget* parent = nullptr);
    void setAspecto(const Aspecto& a);
    const Aspecto& aspectoActual() const { return aspecto_; }
    // These three redo the kit's look of the button's type.
    void setColor(const QColor& c);
    void setAlto(int alto);
    void setPixeles(int px);
    void setOcupado(bool ocupado, const QString& textoOcupado = QString());
    bool ocupado() const { return ocupado_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QRectF cajaGlifo() const;
    void colocarSpinner();
    QString textoNormal_;
    QString glifo_;
    Tipo tipo_;
    QColor color_;
    Aspecto aspecto_;
    bool ocupado_ = false;
    ui::Spinner* spinner_ = nullptr;
};

// A flat icon button; its tooltip is its accessible name. Two state layers: a grey one (or a
// set fill) and, with Capa::Propia, a round tint of the icon's colour. With keyboard focus it
// shows a 2-px ring; Enter and Return press it like Space. A QToolButton so that forms find
// their icon buttons as tool buttons.
class BotonGlifo : public QToolButton {
    Q_OBJECT
public:
    enum class Capa { Gris, Propia };
    BotonGlifo(const QString& glifo, int pixeles, const QColor& color, const QString& descripcion,
               QWidget* parent = nullptr);
    void setNombre(const QString& glifo);
    void setColor(const QColor& c);
    void setFondo(const QColor& c, double radio);
    void setCapa(Capa c);
    void setLado(int lado) { setTamano(QSize(lado, lado)); }
    // Exactly this box, no more (a compact button is just the icon's box).
    void setTamano(QSize s);
    void setOcupado(bool ocupado);
    QSize sizeHint() const override { return tamano_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    QString glifo_;
    QString consejo_; // the tooltip the accessible name was taken from
    int pixeles_;
    QColor color_;
    QColor fondo_ = Qt::transparent;
    double radio_ = 0;
    Capa capa_ = Capa::Gris;
    QSize tamano_;
    bool ocupado_ = false;
    ui::Spinner* spinner_ = nullptr;
};

} // namespace ui::kit
