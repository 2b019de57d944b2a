/*
 * Gives the colours of the estilo palette, some from the theme and some fixed, and the painting
 * helpers built on them. pintarIcono draws an icon as the ligature text of its name in the icon
 * font, and both Icono and BotonIcono paint through it. pintarCaja draws a rounded box with an
 * inset border and an optional faint shadow.
 */
#include "ui/editor_estilo.h"

#include "ui/iconos.h"
#include "ui/tema.h"

#include <QPainter>
#include <QPainterPath>

namespace ui::estilo {

QColor acento() { return tema::color(tema::marca); }
QColor acento(double opacidad) { return tema::color(tema::marca, opacidad); }
// These fixed colours are opaque ARGB values and do not follow the theme.
QColor bordeClaro() { return QColor::fromRgba(0xFFE0E0E0); }
QColor cabeceraTarjeta() { return QColor::fromRgba(0xFFFAFAFA); }
QColor rellenoCampo() { return QColor::fromRgba(0xFFF6F6F8); }
QColor pista() { return QColor::fromRgba(0xFFBDBDBD); }
QColor gris() { return QColor::fromRgba(0xFF9E9E9E); }
QColor grisOscuro() { return QColor::fromRgba(0xFF757575); }
QColor rojoMarca() { return tema::color(tema::rojoError); }
QColor rojoQuitar() { return QColor::fromRgba(0xFFE57373); }
QColor casiNegro() { return tema::color(tema::textoPrincipal); }

QFont fuente(int pixeles, QFont::Weight peso) { return tema::fuente(pixeles, peso); }

void pintarIcono(QPainter& p, const QRectF& rect, const QString& nombre, const QColor& color, int pixeles)
{
    // Save and restore leave the caller's font and pen as they were.
    p.save();
    p.setFont(fuenteIconos(pixeles));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, ligadura(nombre));
    p.restore();
}

void pintarCaja(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                double anchoBorde, bool sombra)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (sombra) {
        // A faint shadow: a few translucent outlines stepping out below the box.
        for (int i = 1; i <= 3; ++i) {
            // Each step is fainter and wider: i = 2 gives alpha 6, grows the box 1 px left and
            // right, moves its top 0.5 px down and its bottom 2.5 px down, and adds 1 to the
            // radius.
            QColor c(0, 0, 0, 10 - 2 * i);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(rect.adjusted(-i * 0.5, -i * 0.25 + 1, i * 0.5, i * 0.75 + 1), radio + i * 0.5,
                              radio + i * 0.5);
        }
    }
    // The pen is centred on the path, so insetting by half its width keeps the whole border inside
    // rect.
    const double m = anchoBorde / 2.0;
    p.setPen(anchoBorde > 0 ? QPen(borde, anchoBorde) : QPen(Qt::NoPen));
    // An invalid fill colour draws the outline only.
    p.setBrush(relleno.isValid() ? QBrush(relleno) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(rect.adjusted(m, m, -m, -m), radio, radio);
    p.restore();
}

Icono::Icono(const QString& nombre, int pixeles, const QColor& color, QWidget* parent)
    : QWidget(parent), nombre_(nombre), pixeles_(pixeles), color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The size is fixed here from pixeles_, which no setter changes.
    setFixedSize(sizeHint());
}

void Icono::setNombre(const QString& nombre)
{
    // The same name again causes no repaint.
    if (nombre_ == nombre)
        return;
    nombre_ = nombre;
    update();
}

void Icono::setColor(const QColor& color)
{
    color_ = color;
    update();
}

QSize Icono::sizeHint() const { return {pixeles_, pixeles_}; }

void Icono::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintarIcono(p, rect(), nombre_, color_, pixeles_);
}

BotonIcono::BotonIcono(const QString& nombre, int pixeles, const QColor& color, const QString& descripcion,
                       QWidget* parent)
    : QAbstractButton(parent), nombre_(nombre), pixeles_(pixeles), color_(color),
      tamano_(pixeles + 16, pixeles + 16)
{
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(tamano_);
}

void BotonIcono::setNombre(const QString& nombre)
{
    nombre_ = nombre;
    update();
}

QSize BotonIcono::sizeHint() const { return tamano_; }

void BotonIcono::setTamano(QSize s)
{
    tamano_ = s;
    setFixedSize(s);
}

void BotonIcono::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The round highlight shows only when enabled, at 16 % opacity while pressed and 8 % while
    // hovered or focused.
    if (isEnabled() && (underMouse() || hasFocus() || isDown())) {
        QColor fondo = color_;
        fondo.setAlphaF(isDown() ? 0.16f : 0.08f);
        p.setPen(Qt::NoPen);
        p.setBrush(fondo);
        // The circle takes the shorter side and is centred, so it stays round on a button that
        // setTamano made non-square.
        const double d = std::min(width(), height());
        p.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
    }
    QColor c = color_;
    // A disabled button draws its icon at 38 % opacity and shows no highlight.
    if (!isEnabled())
        c.setAlphaF(0.38f);
    pintarIcono(p, rect(), nombre_, c, pixeles_);
}

} // namespace ui::estilo
