/*
 * Draws the kit's widgets by hand with QPainter: free helpers paint tiles, boxes and focus rings,
 * and each widget's paintEvent feeds them its stored colours. TileBoton, Boton and BotonGlifo
 * click on an unrepeated Return or Enter, and Boton and BotonGlifo show a child Spinner while
 * busy. TextoRecortado and Chip keep their accessible name equal to their text through
 * cambiarTexto. VigiaAncho watches a widget and its window and calls back when the window's width
 * crosses a threshold.
 */
#include "ui/kit.h"

#include "ui/iconos.h"
#include "ui/lineas_texto.h"
#include "ui/navigator.h"
#include "ui/pintura.h"
#include "ui/spinner.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui::kit {

namespace {

// Auto-repeat is excluded, so holding Return down clicks once rather than once per repeat.
bool esActivar(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat();
}

} // namespace

// Paints a filled, optionally outlined tile; with soloArriba only the two top corners are rounded
// and the bottom edge runs straight from side to side.
void pintarTile(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde, bool sombra,
                bool soloArriba)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    auto camino = [&](const QRectF& r, double rad) {
        QPainterPath path;
        if (soloArriba) {
            path.moveTo(r.left(), r.bottom());
            path.lineTo(r.left(), r.top() + rad);
            // Each corner is a quadratic curve with the sharp corner as its control point, ending
            // rad away along the next edge.
            path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
            path.lineTo(r.right() - rad, r.top());
            path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
            path.lineTo(r.right(), r.bottom());
            path.closeSubpath();
        } else {
            path.addRoundedRect(r, rad, rad);
        }
        return path;
    };
    if (sombra) {
        // Three shadow layers, widest first: i = 3 reaches 1.5 px to each side and 2.4 px below at
        // alpha 6, i = 2 alpha 8, i = 1 reaches 0.5 and 0.8 px at alpha 10. Overlaps add up, so
        // the shadow darkens toward the tile.
        for (int i = 3; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 6 + 2 * (3 - i)));
            p.drawPath(camino(rect.adjusted(-i * 0.5, 0, i * 0.5, i * 0.8), radio + i * 0.5));
        }
    }
    // With an outline the path is inset half a pixel, so the 1 px pen centred on it stays inside
    // rect.
    const QRectF r = borde.alpha() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
    p.setPen(borde.alpha() ? QPen(borde, 1) : QPen(Qt::NoPen));
    p.setBrush(relleno);
    p.drawPath(camino(r, radio));
    p.restore();
}

// Unlike pintarTile, the box takes any border width, and an invalid relleno leaves it unfilled.
void pintarCaja(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                double anchoBorde, bool sombra)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (sombra) {
        // A faint shadow: a few translucent outlines stepping out below the box.
        for (int i = 1; i <= 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 10 - 2 * i));
            // Alpha 8, 6, 4 for i = 1, 2, 3; the +1 on both vertical edges shifts each layer down,
            // e.g. i = 1 spans from 0.75 px below the top to 1.75 px below the bottom.
            p.drawRoundedRect(rect.adjusted(-i * 0.5, -i * 0.25 + 1, i * 0.5, i * 0.75 + 1), radio + i * 0.5,
                              radio + i * 0.5);
        }
    }
    // Half the border width inset keeps the whole stroke inside rect, e.g. a 2 px border moves the
    // outline 1 px in.
    const double m = anchoBorde / 2.0;
    p.setPen(anchoBorde > 0 ? QPen(borde, anchoBorde) : QPen(Qt::NoPen));
    p.setBrush(relleno.isValid() ? QBrush(relleno) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(rect.adjusted(m, m, -m, -m), radio, radio);
    p.restore();
}

QWidget* conFondo(QWidget* w, const QColor& c)
{
    // Without autoFillBackground the palette's Window colour would not be painted behind w.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    return w;
}

void pintarFoco(QPainter& p, const QRectF& r, double radio, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    // The 2 px pen inset 1 px keeps the ring within r; the radius shrinks by 1 to follow the
    // inset, never below 0 (radio 10 gives 9).
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), qMax(0.0, radio - 1), qMax(0.0, radio - 1));
    p.restore();
}

// ---- TextoRecortado

TextoRecortado::TextoRecortado(const QString& texto, int lineas, QWidget* parent)
    : QWidget(parent), texto_(texto), lineas_(qMax(1, lineas)), color_(casiNegro())
{
    setAccessibleName(texto);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height follows width only when more than one line is allowed; a single line keeps one font
    // height.
    sp.setHeightForWidth(lineas_ > 1);
    sp.setHorizontalStretch(1);
    setSizePolicy(sp);
}

namespace {

// A painted text's new text: its accessible name follows, and its size and look are redone.
void cambiarTexto(QWidget* w, QString& actual, const QString& nuevo)
{
    // An unchanged text returns early, skipping relayout and repaint.
    if (nuevo == actual)
        return;
    actual = nuevo;
    w->setAccessibleName(nuevo);
    // The size hints depend on the text's width, so the layout must ask again.
    w->updateGeometry();
    w->update();
}

} // namespace

void TextoRecortado::setTexto(const QString& t) { cambiarTexto(this, texto_, t); }

void TextoRecortado::setColor(const QColor& c)
{
    color_ = c;
    update();
}

// Sizing and painting both take their lines from here, so the height asked for matches the lines
// drawn.
QStringList TextoRecortado::lineasPara(int ancho) const { return ui::lineasRecortadas(texto_, font(), ancho, lineas_); }

QSize TextoRecortado::sizeHint() const
{
    const QFontMetrics fm(font());
    // The whole text's width plus 2, capped at 600; one line high, with heightForWidth supplying
    // more.
    return {qMin(fm.horizontalAdvance(texto_) + 2, 600), fm.height()};
}

QSize TextoRecortado::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    // Room for three ellipsis glyphs, but never wider than the preferred width.
    return {qMin(fm.horizontalAdvance(QStringLiteral("…")) * 3, sizeHint().width()), fm.height()};
}

int TextoRecortado::heightForWidth(int ancho) const
{
    const QFontMetrics fm(font());
    // At least one line tall, even when the text yields no lines.
    return fm.height() * qMax<qsizetype>(1, lineasPara(ancho).size());
}

void TextoRecortado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_);
    const QFontMetrics fm(font());
    int y = 0;
    // Lines stack from the top, one font height each.
    for (const QString& l : lineasPara(width())) {
        p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, l);
        y += fm.height();
    }
}

// ---- Glifo

Glifo::Glifo(const QString& nombre, int pixeles, const QColor& color, QWidget* parent)
    : QWidget(parent), nombre_(nombre), pixeles_(pixeles), color_(color)
{
    setFixedSize(pixeles, pixeles);
    // Mouse events pass through to whatever lies beneath the glyph.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Glifo::setNombre(const QString& nombre)
{
    if (nombre_ == nombre)
        return;
    nombre_ = nombre;
    update();
}

void Glifo::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void Glifo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintarGlifo(p, rect(), nombre_, color_, pixeles_);
}

// ---- Tile

Tile::Tile(QWidget* parent) : QWidget(parent) {}

void Tile::setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra)
{
    relleno_ = relleno;
    borde_ = borde;
    radio_ = radio;
    sombra_ = sombra;
    update();
}

void Tile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With a shadow the tile shrinks 2 px at the sides, 1 px at the top and 3 px at the bottom;
    // the shadow's widest layer reaches 1.5 px sideways and 2.4 px down, so it stays inside the
    // widget.
    const QRectF r = sombra_ ? QRectF(rect()).adjusted(2, 1, -2, -3) : QRectF(rect());
    pintarTile(p, r, radio_, relleno_, borde_, sombra_, soloArriba_);
}

// ---- TileBoton

TileBoton::TileBoton(QWidget* parent) : QAbstractButton(parent)
{
    // A tile takes the width it is given: long texts elide instead of widening the list.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TileBoton::setAspecto(const QColor& relleno, const QColor& borde, double radio, bool sombra)
{
    relleno_ = relleno;
    borde_ = borde;
    radio_ = radio;
    sombra_ = sombra;
    update();
}

// With a layout of child widgets the tile sizes to it; without one it asks for 100 by 40.
QSize TileBoton::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(100, 40); }
QSize TileBoton::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(40, 40); }

void TileBoton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = sombra_ ? QRectF(rect()).adjusted(2, 1, -2, -3) : QRectF(rect());
    QColor relleno = relleno_;
    // Pressed darkens the fill by 4 %; a disabled tile never shows pressed.
    if (isEnabled() && isDown())
        relleno = relleno.darker(104);
    pintarTile(p, r, radio_, relleno, borde_, sombra_);
    if (hasFocus() && isEnabled())
        pintarFoco(p, r, radio_);
}

void TileBoton::keyPressEvent(QKeyEvent* e)
{
    if (esActivar(e)) {
        click();
        return;
    }
    // Other keys, Space among them, go to QAbstractButton's own handling.
    QAbstractButton::keyPressEvent(e);
}

// ---- Boton

Boton::Aspecto Boton::aspecto(Tipo tipo, const QColor& c, int pixeles, int alto)
{
    Aspecto a;
    a.alto = alto;
    a.pixeles = pixeles;
    // The glyph box is 2 px larger than the text size, and avance runs from the glyph's left edge
    // to the text's start: at 14 px, a 16 px box and text 20 px from its left.
    a.glifo = pixeles + 2;
    a.avance = pixeles + 6;
    // Total horizontal padding added to the text's width in sizeHint.
    a.margen = tipo == Tipo::Texto ? 16 : 32;
    a.spinner = pixeles;
    a.tinta = c;
    a.tintaInactiva = grisClaro();
    a.foco = marca();
    switch (tipo) {
    // A filled button keeps white ink and a white focus ring drawn inside it in every state; busy
    // lightens the fill by 30 %.
    case Tipo::Relleno:
        a.fondo = c;
        a.fondoPulsado = c.darker(110);
        a.fondoInactivo = grisClaro();
        a.fondoOcupado = c.lighter(130);
        a.tinta = a.tintaInactiva = Qt::white;
        a.foco = Qt::white;
        a.focoDentro = true;
        break;
    // White ground with a grey outline; pressing tints the ground with a very light version of c.
    case Tipo::Contorno:
        a.fondo = a.fondoInactivo = Qt::white;
        a.fondoPulsado = c.lighter(190);
        a.borde = lineaClara().darker(115);
        a.bordeInactivo = lineaClara();
        break;
    // The colour at 8 % as ground and 16 % when pressed; disabled, light grey at 8 %.
    case Tipo::Tinte: {
        QColor t = c;
        t.setAlphaF(0.08f);
        a.fondo = t;
        t.setAlphaF(0.16f);
        a.fondoPulsado = t;
        QColor g = grisClaro();
        g.setAlphaF(0.08f);
        a.fondoInactivo = g;
        break;
    }
    // No ground at rest, since fondo stays invalid; pressing shows c at 10 % with a radius of 6.
    case Tipo::Texto: {
        QColor t = c;
        t.setAlphaF(0.1f);
        a.fondoPulsado = t;
        a.radioPulsado = 6;
        break;
    }
    }
    return a;
}

Boton::Boton(const QString& texto, const QString& glifo, Tipo tipo, QWidget* parent)
    : Boton(texto, glifo, aspecto(tipo, marca()), parent)
{
    // The delegated constructor records Relleno; the real type is stored here so setColor and
    // setPixeles rebuild the right look.
    tipo_ = tipo;
}

Boton::Boton(const QString& texto, const QString& glifo, const Aspecto& aspecto, QWidget* parent)
    : QPushButton(parent), textoNormal_(texto), glifo_(glifo), tipo_(Tipo::Relleno), color_(marca()), aspecto_(aspecto)
{
    setText(texto);
    setAccessibleName(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Not auto-default, so a press of Return elsewhere in a dialog does not trigger this button.
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Boton::setAspecto(const Aspecto& a)
{
    aspecto_ = a;
    // The spinner's size and colour are fixed when it is made, so it is rebuilt; a text different
    // from textoNormal_ means a busy text was set, and it is passed on again.
    if (spinner_) {
        delete spinner_;
        spinner_ = nullptr;
        if (ocupado_)
            setOcupado(true, text() == textoNormal_ ? QString() : text());
    }
    updateGeometry();
    update();
}

void Boton::setColor(const QColor& c)
{
    color_ = c;
    setAspecto(aspecto(tipo_, c, aspecto_.pixeles, aspecto_.alto));
}

void Boton::setAlto(int alto)
{
    aspecto_.alto = alto;
    updateGeometry();
}

void Boton::setPixeles(int px) { setAspecto(aspecto(tipo_, color_, px, aspecto_.alto)); }

void Boton::setOcupado(bool ocupado, const QString& textoOcupado)
{
    ocupado_ = ocupado;
    // An empty textoOcupado keeps the normal text while busy.
    setText(ocupado && !textoOcupado.isEmpty() ? textoOcupado : textoNormal_);
    setAccessibleName(text());
    if (ocupado && !spinner_) {
        // An explicit colorSpinner wins; otherwise the ink for the state the button is in when the
        // spinner is made.
        const QColor c = aspecto_.colorSpinner.isValid() ? aspecto_.colorSpinner
                         : isEnabled()                   ? aspecto_.tinta
                                                         : aspecto_.tintaInactiva;
        spinner_ = new ui::Spinner(aspecto_.spinner, c, this);
        spinner_->setTrazo(aspecto_.trazoSpinner);
    }
    // The spinner is kept after the busy state ends, only hidden.
    if (spinner_)
        spinner_->setVisible(ocupado);
    colocarSpinner();
    updateGeometry();
    update();
}

// While busy no point counts as a hit, so mouse presses do nothing.
bool Boton::hitButton(const QPoint& pos) const { return !ocupado_ && rect().contains(pos); }

void Boton::keyPressEvent(QKeyEvent* e)
{
    // While busy every key press is swallowed, activation keys included.
    if (ocupado_)
        return;
    if (esActivar(e)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

QSize Boton::sizeHint() const
{
    const QFontMetrics fm(fuente(aspecto_.pixeles, aspecto_.peso));
    // Text width plus padding, plus avance for a glyph or a spinner beside the text: a 60 px text
    // with margen 32 and a glyph at 14 px gives 60 + 32 + 20 = 112.
    int w = fm.horizontalAdvance(text()) + aspecto_.margen;
    if (!glifo_.isEmpty() || (ocupado_ && !aspecto_.ocupadoSinTexto))
        w += aspecto_.avance;
    return {w, aspecto_.alto};
}

QRectF Boton::cajaGlifo() const
{
    const QFontMetrics fm(fuente(aspecto_.pixeles, aspecto_.peso));
    // The glyph and the text are centred as one block, with the glyph at its left: width 112, text
    // 60 and avance 20 put the box at x = 16.
    const int contenido = fm.horizontalAdvance(text()) + aspecto_.avance;
    return {(width() - contenido) / 2.0, (height() - aspecto_.glifo) / 2.0, double(aspecto_.glifo),
            double(aspecto_.glifo)};
}

void Boton::colocarSpinner()
{
    if (!spinner_)
        return;
    // A spinner without text is centred on the whole button; otherwise it takes the glyph's place.
    const QRectF centro = aspecto_.ocupadoSinTexto ? QRectF(rect()) : cajaGlifo();
    spinner_->move(qRound(centro.center().x() - spinner_->width() / 2.0),
                   qRound(centro.center().y() - spinner_->height() / 2.0));
}

void Boton::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    // The spinner's position depends on the size, so it is placed again after each resize.
    colocarSpinner();
}

void Boton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Aspecto& a = aspecto_;
    const bool activo = isEnabled() && !ocupado_;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Busy uses fondoOcupado when set, otherwise the normal ground even though the button is
    // inert.
    QColor f = ocupado_      ? (a.fondoOcupado.isValid() ? a.fondoOcupado : a.fondo)
               : isEnabled() ? a.fondo
                             : a.fondoInactivo;
    double radio = a.radio;
    // Pressed wins over hover and may change the corner radius too, as the text type's 6 does.
    if (activo && isDown() && a.fondoPulsado.isValid()) {
        f = a.fondoPulsado;
        radio = a.radioPulsado;
    } else if (activo && a.fondoEncima.isValid() && (underMouse() || (a.encimaConFoco && hasFocus()))) {
        f = a.fondoEncima;
    }
    const QColor borde = isEnabled() ? a.borde : a.bordeInactivo;
    // Nothing is drawn when neither a ground nor an outline is set, as for the text type at rest.
    if (f.isValid() || borde.isValid()) {
        p.setPen(borde.isValid() ? QPen(borde, 1) : QPen(Qt::NoPen));
        p.setBrush(f.isValid() ? QBrush(f) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(r, radio, radio);
    }
    if (hasFocus() && isEnabled())
        pintarFoco(p, a.focoDentro ? r.adjusted(2, 2, -2, -2) : r, a.focoDentro ? a.radio - 2 : a.radio, a.foco);
    if (ocupado_ && a.ocupadoSinTexto)
        return;
    const QColor tinta = isEnabled() ? a.tinta : a.tintaInactiva;
    const QRectF caja = cajaGlifo();
    // While busy the glyph's space stays reserved for the spinner, so the text does not shift.
    const bool conGlifo = !glifo_.isEmpty() || ocupado_;
    if (!glifo_.isEmpty() && !ocupado_)
        pintarGlifo(p, caja, glifo_, tinta, a.glifo);
    const QFont fuenteTexto = fuente(a.pixeles, a.peso);
    const double x =
        conGlifo ? caja.left() + a.avance : (width() - QFontMetrics(fuenteTexto).horizontalAdvance(text())) / 2.0;
    p.setFont(fuenteTexto);
    p.setPen(tinta);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- BotonGlifo

BotonGlifo::BotonGlifo(const QString& glifo, int pixeles, const QColor& color, const QString& descripcion,
                       QWidget* parent)
    : QToolButton(parent), glifo_(glifo), pixeles_(pixeles), color_(color), tamano_(pixeles + 16, pixeles + 16)
{
    // The default box is the icon plus 16, e.g. 36 by 36 for a 20 px icon.
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BotonGlifo::setNombre(const QString& glifo)
{
    glifo_ = glifo;
    update();
}

void BotonGlifo::setColor(const QColor& c)
{
    color_ = c;
    if (spinner_)
        spinner_->setColor(c);
    update();
}

void BotonGlifo::setFondo(const QColor& c, double radio)
{
    fondo_ = c;
    radio_ = radio;
    update();
}

void BotonGlifo::setCapa(Capa c)
{
    capa_ = c;
    // The sheets' icon buttons take focus by Tab only and keep exactly their box.
    if (c == Capa::Propia) {
        setFocusPolicy(Qt::TabFocus);
        // Only this layer pins the widget to its box; setTamano keeps it pinned afterwards.
        setFixedSize(tamano_);
    }
    update();
}

void BotonGlifo::setTamano(QSize s)
{
    tamano_ = s;
    if (capa_ == Capa::Propia)
        setFixedSize(s);
    updateGeometry();
    if (spinner_)
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void BotonGlifo::setOcupado(bool ocupado)
{
    ocupado_ = ocupado;
    if (ocupado && !spinner_) {
        // The spinner is 4 px smaller than the icon, but at least 8: 20 px gives 16.
        spinner_ = new ui::Spinner(qMax(8, pixeles_ - 4), color_, this);
        spinner_->setTrazo(2);
    }
    if (spinner_) {
        spinner_->move((tamano_.width() - spinner_->width()) / 2, (tamano_.height() - spinner_->height()) / 2);
        spinner_->setVisible(ocupado);
    }
    update();
}

void BotonGlifo::keyPressEvent(QKeyEvent* e)
{
    if (esActivar(e)) {
        click();
        return;
    }
    QToolButton::keyPressEvent(e);
}

void BotonGlifo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tinta = color_;
    if (capa_ == Capa::Propia) {
        // Hover, focus or press shows a circle of the icon's colour, 8 % or 16 % when pressed,
        // sized by the shorter side; disabled, the icon fades to 38 %.
        if (isEnabled() && (underMouse() || hasFocus() || isDown())) {
            QColor fondo = color_;
            fondo.setAlphaF(isDown() ? 0.16f : 0.08f);
            p.setPen(Qt::NoPen);
            p.setBrush(fondo);
            const double d = std::min(width(), height());
            p.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
        }
        if (!isEnabled())
            tinta.setAlphaF(0.38f);
    } else {
        QColor f = fondo_;
        if (isDown() || underMouse())
            f = f.alpha() ? f.darker(106) : QColor(0, 0, 0, isDown() ? 24 : 12);
        if (f.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(f);
            // A radius of 0 makes the ground an ellipse filling the whole box.
            if (radio_ > 0)
                p.drawRoundedRect(rect(), radio_, radio_);
            else
                p.drawEllipse(rect());
        }
        if (!isEnabled())
            tinta = grisClaro();
    }
    // While busy the icon is not drawn, leaving the spinner child alone.
    if (!ocupado_)
        pintarGlifo(p, rect(), glifo_, tinta, pixeles_);
    if (hasFocus() && isEnabled()) {
        // The focus ring matches the ground: a circle for the own layer, otherwise radio_, or 6
        // with none.
        const double radio = capa_ == Capa::Propia ? std::min(width(), height()) / 2.0 : (radio_ > 0 ? radio_ : 6);
        pintarFoco(p, rect(), radio);
    }
}

QScrollArea* desplazable(QWidget* contenido, const QString& nombre, QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setObjectName(nombre);
    // Not a Tab stop of its own: the controls inside are, and the area follows them.
    s->setFocusPolicy(Qt::NoFocus);
    s->setFrameShape(QFrame::NoFrame);
    // Resizable content takes the viewport's width, and with the horizontal bar off only vertical
    // scrolling remains.
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(contenido);
    // Neither the viewport nor the content paints its own ground, so the parent's shows through.
    s->viewport()->setAutoFillBackground(false);
    contenido->setAutoFillBackground(false);
    return s;
}

// ---- Chip

Chip::Chip(const QString& texto, const QColor& color, QWidget* parent) : QWidget(parent), texto_(texto), color_(color)
{
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Chip::setTexto(const QString& t) { cambiarTexto(this, texto_, t); }

QSize Chip::sizeHint() const
{
    const QFontMetrics fm(fuente(pixeles_, QFont::Bold));
    // Bold text with 8 px of room at each side and 4 px above and below.
    return {fm.horizontalAdvance(texto_) + 16, fm.height() + 8};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor f = color_;
    // fondo_ and borde_ are alpha fractions of color_; a borde_ of 0 draws no outline.
    f.setAlphaF(static_cast<float>(fondo_));
    QColor b = color_;
    b.setAlphaF(static_cast<float>(borde_));
    p.setPen(borde_ > 0 ? QPen(b, 1) : QPen(Qt::NoPen));
    p.setBrush(f);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setFont(fuente(pixeles_, QFont::Bold));
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, texto_);
}

// ---- VigiaAncho

VigiaAncho::VigiaAncho(QWidget* observado, int umbral, std::function<void()> alCruzar)
    : QObject(observado), observado_(observado), umbral_(umbral), ancho_(esAncho(observado, umbral)),
      alCruzar_(std::move(alCruzar))
{
    // The watcher is a child of the observed widget and dies with it; ancho_ already holds the
    // state at construction, so only later crossings call back.
    observado_->installEventFilter(this);
    seguirVentana();
}

bool VigiaAncho::esAncho(const QWidget* w, int umbral)
{
    const int ancho = ui::anchoVentana(w);
    // A width of 0 or less, a window that cannot be measured, counts as wide.
    return ancho <= 0 || ancho >= umbral;
}

void VigiaAncho::seguirVentana()
{
    // Reparenting can move the widget into another window, so the filter follows it.
    QWidget* v = observado_->window();
    if (v == ventana_)
        return;
    if (ventana_)
        ventana_->removeEventFilter(this);
    ventana_ = v;
    // A widget that is its own window already reaches this filter, so it is not added twice.
    if (ventana_ && ventana_ != observado_)
        ventana_->installEventFilter(this);
}

bool VigiaAncho::revisar()
{
    seguirVentana();
    const bool ahora = esAncho(observado_, umbral_);
    // Only a change of side reports true; a resize on the same side does not.
    if (ahora == ancho_)
        return false;
    ancho_ = ahora;
    return true;
}

bool VigiaAncho::eventFilter(QObject* o, QEvent* e)
{
    const bool propio = o == observado_;
    // Being shown or reparented re-reads the width; of the window, only a resize does.
    const bool releer = propio && (e->type() == QEvent::ParentChange || e->type() == QEvent::Show);
    const bool ventanaCambio = o == ventana_ && e->type() == QEvent::Resize;
    if (releer || ventanaCambio) {
        if (revisar() && alCruzar_)
            alCruzar_();
        // redimensionada is emitted on every such event, crossing or not; alCruzar_ only on a
        // crossing.
        emit redimensionada();
    }
    // Events are only observed, never consumed.
    return false;
}

QWidget* spinnerCentrado(QWidget* parent, int lado)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("cargando"));
    auto* l = new QVBoxLayout(w);
    // Equal stretches above and below centre the spinner vertically.
    l->addStretch();
    l->addWidget(new ui::Spinner(lado, marca(), w), 0, Qt::AlignCenter);
    l->addStretch();
    return w;
}

QWidget* linea(Qt::Orientation o, const QColor& color, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // One pixel thick across the direction given; the other extent is left to the layout.
    if (o == Qt::Horizontal)
        w->setFixedHeight(1);
    else
        w->setFixedWidth(1);
    return w;
}

} // namespace ui::kit
