#pragma once
// Small painted pieces shared by the production list, the production detail and its stage
// route: text labels in the app font, icon glyphs, rounded tiles, chips and a spinner.
#include "ui/etiquetas.h"
#include "ui/tema.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QPainter;
class QScrollArea;

namespace ui {
class Spinner;
}

namespace ui::kit {

// The theme's brand colour and page background, and the fixed colours these screens name
// (roles of ui::tema under the names the screens use).
inline QColor marca() { return ui::tema::color(ui::tema::marca); }
inline QColor marca(double opacidad) { return ui::tema::color(ui::tema::marca, opacidad); }
inline QColor fondoPagina() { return ui::tema::color(ui::tema::fondoPagina); }
inline QColor fondoColumna() { return ui::tema::color(ui::tema::fondoColumna); }
inline QColor lineaClara() { return ui::tema::color(ui::tema::gris300); }
inline QColor lineaSuave() { return ui::tema::color(ui::tema::gris200); }
inline QColor gris() { return ui::tema::color(ui::tema::gris500); }
inline QColor grisMedio() { return ui::tema::color(ui::tema::gris600); }
inline QColor grisOscuro() { return ui::tema::color(ui::tema::gris700); }
inline QColor grisTexto() { return ui::tema::color(ui::tema::gris800); }
inline QColor grisClaro() { return ui::tema::color(ui::tema::gris400); }
inline QColor casiNegro() { return ui::tema::color(ui::tema::gris900); }

// The kit's font and label factory live in the theme and in ui/etiquetas.h.
using ui::colorear;
using ui::etiqueta;
using ui::tema::fuente;

// A label that keeps to a number of lines and ends the last one with an ellipsis.
class TextoRecortado : public QWidget {
    Q_OBJECT
public:
    TextoRecortado(const QString& texto, int lineas, QWidget* parent = nullptr);
    QString texto() const { return texto_; }
    void setTexto(const QString& t);
    void setColor(const QColor& c);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return lineas_ > 1; }
    int heightForWidth(int ancho) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList lineasPara(int ancho) const;
    QString texto_;
    int lineas_;
    QColor color_;
};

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

// A rounded tile with an optional border and shadow; holds a layout like any widget.
class Tile : public QWidget {
    Q_OBJECT
public:
    explicit Tile(QWidget* parent = nullptr);
    void setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra = false);
    // Only the top corners rounded (bottom sheets).
    void setSoloArriba(bool v) { soloArriba_ = v; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor relleno_ = Qt::white;
    QColor borde_ = Qt::transparent;
    double radio_ = 8;
    bool sombra_ = false;
    bool soloArriba_ = false;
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

private:
    QString glifo_;
    int pixeles_;
    QColor color_;
    QColor fondo_ = Qt::transparent;
    double radio_ = 0;
    Capa capa_ = Capa::Gris;
    QSize tamano_;
    bool ocupado_ = false;
    ui::Spinner* spinner_ = nullptr;
};

// A vertical scroll area without a frame, a background or a Tab stop of its own.
QScrollArea* desplazable(QWidget* contenido, const QString& nombre = {}, QWidget* parent = nullptr);

// A bold text on a tint of its own colour, corners of radius 8.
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
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString texto_;
    QColor color_;
    double fondo_ = 0.08;
    double borde_ = 0.0;
    int pixeles_ = 11;
};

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

// A spinner centred in an otherwise empty widget.
QWidget* spinnerCentrado(QWidget* parent = nullptr, int lado = 32);

// A horizontal or vertical hairline.
QWidget* linea(Qt::Orientation o, const QColor& color, QWidget* parent = nullptr);

// A rounded box with an optional border and a faint shadow below it (painted by hand).
void pintarCaja(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                double anchoBorde, bool sombra = false);

// Fills w's background with c (through its palette, no style sheet); returns w.
QWidget* conFondo(QWidget* w, const QColor& c);

// The 2-px focus ring of the kit's painted controls.
void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color = marca());

// A stock Qt button (QPushButton, QToolButton) that draws the kit's focus ring over its own look
// and takes Enter like Space.
template <class Base> class ConFoco : public Base {
public:
    using Base::Base;
    void setRadioFoco(double r) { radioFoco_ = r; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            Base::click();
            return;
        }
        Base::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        Base::paintEvent(e);
        if (!Base::hasFocus())
            return;
        QPainter p(this);
        pintarFoco(p, QRectF(Base::rect()), radioFoco_);
    }

private:
    double radioFoco_ = 8;
};

} // namespace ui::kit
