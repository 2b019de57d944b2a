#pragma once
// Small painted pieces shared by the production list, the production detail and its stage
// route: text labels in the app font, icon glyphs, rounded tiles, chips and a spinner.
#include "ui/tema.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QPointer>
#include <QWidget>
#include <functional>

class QTimer;

namespace ui::kit {

// The theme's brand colour and page background, and the fixed colours these screens name.
inline QColor marca() { return ui::tema::color(ui::tema::marca); }
inline QColor marca(double opacidad) { return ui::tema::color(ui::tema::marca, opacidad); }
inline QColor fondoPagina() { return ui::tema::color(ui::tema::fondoPagina); }
inline QColor fondoColumna() { return QColor::fromRgba(0xFFF5F5F7); }
inline QColor lineaClara() { return QColor::fromRgba(0xFFE0E0E0); }
inline QColor lineaSuave() { return QColor::fromRgba(0xFFEEEEEE); }
inline QColor gris() { return QColor::fromRgba(0xFF9E9E9E); }
inline QColor grisMedio() { return QColor::fromRgba(0xFF757575); }
inline QColor grisOscuro() { return QColor::fromRgba(0xFF616161); }
inline QColor grisTexto() { return QColor::fromRgba(0xFF424242); }
inline QColor grisClaro() { return QColor::fromRgba(0xFFBDBDBD); }
inline QColor casiNegro() { return QColor::fromRgba(0xFF212121); }

// Roboto at a pixel size (the theme's font), optionally in italics.
QFont fuente(int pixeles, QFont::Weight peso = QFont::Normal, bool cursiva = false);

// A label with the app font and a text colour; word wrap off unless asked.
QLabel* etiqueta(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color,
                 QWidget* parent = nullptr);
void colorear(QLabel* l, const QColor& color);

// A label that keeps to a number of lines and ends the last one with an ellipsis.
class TextoRecortado : public QWidget {
    Q_OBJECT
public:
    TextoRecortado(const QString& texto, int lineas, QWidget* parent = nullptr);
    QString texto() const { return texto_; }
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

// One Material Icons glyph, drawn by its ligature name.
class Glifo : public QWidget {
    Q_OBJECT
public:
    Glifo(const QString& nombre, int pixeles, const QColor& color, QWidget* parent = nullptr);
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

// A tile that reacts to a click only while enabled (document cards, list rows).
class TileBoton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TileBoton(QWidget* parent = nullptr);
    void setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra = false);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor relleno_ = Qt::white;
    QColor borde_ = Qt::transparent;
    double radio_ = 8;
    bool sombra_ = false;
};

// A text button with an optional leading glyph: filled, outlined or flat.
class Boton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Tipo { Relleno, Contorno, Texto, Tinte };
    Boton(const QString& texto, const QString& glifo, Tipo tipo, QWidget* parent = nullptr);
    void setColor(const QColor& c);
    void setAlto(int alto) { alto_ = alto; updateGeometry(); }
    void setPixeles(int px) { pixeles_ = px; updateGeometry(); }
    // Busy: a small spinner stands in for the glyph and the button ignores clicks.
    void setOcupado(bool ocupado, const QString& textoOcupado = QString());
    bool ocupado() const { return ocupado_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString textoNormal_;
    QString glifo_;
    Tipo tipo_;
    QColor color_ = marca();
    int alto_ = 36;
    int pixeles_ = 14;
    bool ocupado_ = false;
    int angulo_ = 0;
    QTimer* giro_ = nullptr;
};

// A flat icon button; its tooltip is its accessible name.
class BotonGlifo : public QAbstractButton {
    Q_OBJECT
public:
    BotonGlifo(const QString& glifo, int pixeles, const QColor& color, const QString& descripcion,
               QWidget* parent = nullptr);
    void setFondo(const QColor& c, double radio);
    void setLado(int lado) { lado_ = lado; updateGeometry(); }
    void setOcupado(bool ocupado);
    QSize sizeHint() const override { return {lado_, lado_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString glifo_;
    int pixeles_;
    QColor color_;
    QColor fondo_ = Qt::transparent;
    double radio_ = 0;
    int lado_;
    bool ocupado_ = false;
    int angulo_ = 0;
    QTimer* giro_ = nullptr;
};

// A bold text on a tint of its own colour, corners of radius 8.
class Chip : public QWidget {
    Q_OBJECT
public:
    Chip(const QString& texto, const QColor& color, QWidget* parent = nullptr);
    void setTinte(double opacidadFondo, double opacidadBorde) { fondo_ = opacidadFondo; borde_ = opacidadBorde; }
    void setPixeles(int px) { pixeles_ = px; updateGeometry(); }
    QString texto() const { return texto_; }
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

// Paints an arc of a spinner in r (shared by the busy buttons).
void pintarArco(QPainter& p, const QRectF& r, int angulo, const QColor& color, double grosor);

} // namespace ui::kit
