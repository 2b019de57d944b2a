#pragma once
// Looks shared by the quantity editor, its choice fields and the document sheets: the fixed
// colours those screens name (over the theme's constants) and hand-painted icons and buttons.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace ui::estilo {

QColor acento();                 // 0xFF3730A3, the brand colour
QColor acento(double opacidad);  // the brand colour at that opacity
QColor bordeClaro();             // 0xFFE0E0E0
QColor cabeceraTarjeta();        // 0xFFFAFAFA
QColor rellenoCampo();           // 0xFFF6F6F8
QColor pista();                  // light grey hint text
QColor gris();                   // grey text and icons
QColor grisOscuro();             // secondary text
QColor rojoMarca();              // red accent of a marked field
QColor rojoQuitar();             // 0xFFE57373, the remove-card icon
QColor casiNegro();              // black at 87 %

// Font of the application (Roboto) at a pixel size and weight.
QFont fuente(int pixeles, QFont::Weight peso = QFont::Normal);

void pintarIcono(QPainter& p, const QRectF& rect, const QString& nombre, const QColor& color, int pixeles);

// A rounded box with an optional faint shadow below it.
void pintarCaja(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                double anchoBorde, bool sombra = false);

// An icon drawn from the icon font; does not take focus.
class Icono : public QWidget {
    Q_OBJECT
public:
    Icono(const QString& nombre, int pixeles, const QColor& color, QWidget* parent = nullptr);
    void setNombre(const QString& nombre);
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString nombre_;
    int pixeles_;
    QColor color_;
};

// A flat button that shows one icon; its tooltip is also its accessible name.
class BotonIcono : public QAbstractButton {
    Q_OBJECT
public:
    BotonIcono(const QString& nombre, int pixeles, const QColor& color, const QString& descripcion,
               QWidget* parent = nullptr);
    void setNombre(const QString& nombre);
    QSize sizeHint() const override;
    // Compact: exactly the icon's box, no extra space around it.
    void setTamano(QSize s);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString nombre_;
    int pixeles_;
    QColor color_;
    QSize tamano_;
};

} // namespace ui::estilo
