/*
 * Two painted buttons of the kit. Boton draws itself from an Aspecto that aspecto() builds for
 * each Tipo and colour; it keeps tipo_, color_ and the sizes so that setColor and setPixeles can
 * rebuild that Aspecto. While busy it swaps its text, shows a spinner it creates on first use, and
 * ignores clicks and keys. BotonGlifo draws one glyph, either with its own round hover halo or
 * over a caller-set fill, has its own spinner, and takes its accessible name from its tooltip.
 * Both use conMarca and pintarFoco for the focus ring and activarConEnter for Enter and Return.
 */
#include "ui/botones/boton.h"

#include "ui/acceso/foco.h"
#include "ui/botones/spinner.h"
#include "ui/tema/iconos.h"
#include "ui/textos/texto_recortado.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace ui::kit {

// Sizes follow pixeles: with 15 the glyph box is 17, avance (glyph plus gap) is 21 and the spinner
// is 15. Colours left unset stay invalid, and paintEvent skips any invalid fill or border, so a
// Texto button paints a fill only while pressed.
Boton::Aspecto Boton::aspecto(Tipo tipo, const QColor& c, int pixeles, int alto)
{
    Aspecto a;
    a.alto = alto;
    a.pixeles = pixeles;
    a.glifo = pixeles + 2;
    a.avance = pixeles + 6;
    a.margen = tipo == Tipo::Texto ? 16 : 32;
    a.spinner = pixeles;
    a.tinta = c;
    a.tintaInactiva = grisClaro();
    a.foco = marca();
    switch (tipo) {
    case Tipo::Relleno:
        a.fondo = c;
        a.fondoPulsado = c.darker(110);
        a.fondoInactivo = grisClaro();
        a.fondoOcupado = c.lighter(130);
        // On the filled type the text stays white even when disabled, over the grey inactive fill,
        // and the focus ring is white and drawn inside the edge.
        a.tinta = a.tintaInactiva = Qt::white;
        a.foco = Qt::white;
        a.focoDentro = true;
        break;
    case Tipo::Contorno:
        a.fondo = a.fondoInactivo = Qt::white;
        a.fondoPulsado = c.lighter(190);
        a.borde = lineaClara().darker(115);
        a.bordeInactivo = lineaClara();
        break;
    case Tipo::Tinte: {
        QColor t = c;
        // Tinte uses the colour at 8 % opacity, and at 16 % while pressed.
        t.setAlphaF(0.08f);
        a.fondo = t;
        t.setAlphaF(0.16f);
        a.fondoPulsado = t;
        QColor g = grisClaro();
        g.setAlphaF(0.08f);
        a.fondoInactivo = g;
        break;
    }
    case Tipo::Texto: {
        QColor t = c;
        t.setAlphaF(0.1f);
        a.fondoPulsado = t;
        // The press fill of a Texto button is drawn with corners of 6.
        a.radioPulsado = 6;
        break;
    }
    }
    return a;
}

// The delegated constructor sets tipo_ to Relleno, so it is set here; setColor and setPixeles
// rebuild the look from tipo_.
Boton::Boton(const QString& texto, const QString& glifo, Tipo tipo, QWidget* parent)
    : Boton(texto, glifo, aspecto(tipo, marca()), parent)
{
    tipo_ = tipo;
}

// A button built from its own Aspecto records tipo_ as Relleno, so a later setColor or setPixeles
// replaces that Aspecto with the Relleno one.
Boton::Boton(const QString& texto, const QString& glifo, const Aspecto& aspecto, QWidget* parent)
    : QPushButton(parent), textoNormal_(texto), glifo_(glifo), tipo_(Tipo::Relleno), color_(marca()), aspecto_(aspecto)
{
    // No fixed accessible name: the button's text names it, whatever text it shows later.
    setText(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Boton::setAspecto(const Aspecto& a)
{
    aspecto_ = a;
    // The spinner's size and colour came from the old Aspecto, so it is deleted; a busy button
    // gets a new one through setOcupado, which keeps the busy text when one is showing and
    // otherwise passes an empty text so the normal text stays.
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
    // Only the height changes; updateGeometry makes the layout read sizeHint again.
    aspecto_.alto = alto;
    updateGeometry();
}

void Boton::setPixeles(int px) { setAspecto(aspecto(tipo_, color_, px, aspecto_.alto)); }

void Boton::setOcupado(bool ocupado, const QString& textoOcupado)
{
    ocupado_ = ocupado;
    // An empty textoOcupado keeps the normal text while busy.
    setText(ocupado && !textoOcupado.isEmpty() ? textoOcupado : textoNormal_);
    if (ocupado && !spinner_) {
        // The colour is fixed when the spinner is created: an explicit colorSpinner, else the text
        // ink for the enabled state at that moment.
        const QColor c = aspecto_.colorSpinner.isValid() ? aspecto_.colorSpinner
                         : isEnabled()                   ? aspecto_.tinta
                                                         : aspecto_.tintaInactiva;
        spinner_ = new ui::Spinner(aspecto_.spinner, c, this);
        spinner_->setTrazo(aspecto_.trazoSpinner);
    }
    // Once created, the spinner is hidden rather than deleted when the button is no longer busy.
    if (spinner_)
        spinner_->setVisible(ocupado);
    colocarSpinner();
    updateGeometry();
    update();
}

// A busy button rejects every mouse hit, so it cannot be clicked.
bool Boton::hitButton(const QPoint& pos) const { return !ocupado_ && rect().contains(pos); }

void Boton::keyPressEvent(QKeyEvent* e)
{
    // While busy every key press is dropped, Space and Enter included.
    if (ocupado_)
        return;
    if (!activarConEnter(this, e))
        QPushButton::keyPressEvent(e);
}

QSize Boton::sizeHint() const
{
    // Example: a 60 px text on a Relleno button (margen 32) with a glyph at pixeles 15 gives
    // 60+32+21 = 113 wide; a busy button counts the glyph room as well unless it is busy without
    // text.
    const QFontMetrics fm(fuente(aspecto_.pixeles, aspecto_.peso));
    int w = fm.horizontalAdvance(text()) + aspecto_.margen;
    if (!glifo_.isEmpty() || (ocupado_ && !aspecto_.ocupadoSinTexto))
        w += aspecto_.avance;
    return {w, aspecto_.alto};
}

QRectF Boton::cajaGlifo() const
{
    const QFontMetrics fm(fuente(aspecto_.pixeles, aspecto_.peso));
    // The glyph sits at the left of the centred glyph-gap-text block: at width 113 with a 60 px
    // text the block is 81, so the box starts at 16.
    const int contenido = fm.horizontalAdvance(text()) + aspecto_.avance;
    return {(width() - contenido) / 2.0, (height() - aspecto_.glifo) / 2.0, double(aspecto_.glifo),
            double(aspecto_.glifo)};
}

void Boton::colocarSpinner()
{
    if (!spinner_)
        return;
    // A textless busy button centres the spinner on the whole button; otherwise the spinner takes
    // the glyph's place beside the text.
    const QRectF centro = aspecto_.ocupadoSinTexto ? QRectF(rect()) : cajaGlifo();
    spinner_->move(qRound(centro.center().x() - spinner_->width() / 2.0),
                   qRound(centro.center().y() - spinner_->height() / 2.0));
}

void Boton::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    colocarSpinner();
}

void Boton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Aspecto& a = aspecto_;
    const bool activo = isEnabled() && !ocupado_;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Busy picks fondoOcupado when set, else fondo; otherwise enabled picks fondo and disabled
    // picks fondoInactivo.
    QColor f = ocupado_      ? (a.fondoOcupado.isValid() ? a.fondoOcupado : a.fondo)
               : isEnabled() ? a.fondo
                             : a.fondoInactivo;
    double radio = a.radio;
    // A press beats hover and also switches to radioPulsado; hover counts keyboard focus too when
    // encimaConFoco is set.
    if (activo && isDown() && a.fondoPulsado.isValid()) {
        f = a.fondoPulsado;
        radio = a.radioPulsado;
    } else if (activo && a.fondoEncima.isValid() && (underMouse() || (a.encimaConFoco && conMarca(this)))) {
        f = a.fondoEncima;
    }
    const QColor borde = isEnabled() ? a.borde : a.bordeInactivo;
    if (f.isValid() || borde.isValid()) {
        p.setPen(borde.isValid() ? QPen(borde, 1) : QPen(Qt::NoPen));
        p.setBrush(f.isValid() ? QBrush(f) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(r, radio, radio);
    }
    if (conMarca(this) && isEnabled())
        pintarFoco(p, a.focoDentro ? r.adjusted(2, 2, -2, -2) : r, a.focoDentro ? a.radio - 2 : a.radio, a.foco);
    if (ocupado_ && a.ocupadoSinTexto)
        return;
    const QColor tinta = isEnabled() ? a.tinta : a.tintaInactiva;
    const QRectF caja = cajaGlifo();
    // A busy button places its text after the glyph box even without a glyph, leaving the spinner
    // room.
    const bool conGlifo = !glifo_.isEmpty() || ocupado_;
    if (!glifo_.isEmpty() && !ocupado_)
        pintarGlifo(p, caja, glifo_, tinta, a.glifo);
    const QFont fuenteTexto = fuente(a.pixeles, a.peso);
    // The text starts after the glyph box, or is centred alone; the draw rectangle runs to the
    // right edge with left alignment.
    const double x =
        conGlifo ? caja.left() + a.avance : (width() - QFontMetrics(fuenteTexto).horizontalAdvance(text())) / 2.0;
    p.setFont(fuenteTexto);
    p.setPen(tinta);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// The box is the glyph plus 8 px each side: a 24 px glyph gives 40 by 40.
BotonGlifo::BotonGlifo(const QString& glifo, int pixeles, const QColor& color, const QString& descripcion,
                       QWidget* parent)
    : QToolButton(parent), glifo_(glifo), pixeles_(pixeles), color_(color), tamano_(pixeles + 16, pixeles + 16)
{
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    // consejo_ remembers the last tooltip, so event() can tell whether the current name was copied
    // from it.
    consejo_ = descripcion;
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
        setFixedSize(tamano_);
    }
    update();
}

void BotonGlifo::setTamano(QSize s)
{
    tamano_ = s;
    // Only Propia buttons are fixed to the box; the others just have their geometry updated.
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
        // The spinner is 4 px smaller than the glyph, but at least 8.
        spinner_ = new ui::Spinner(qMax(8, pixeles_ - 4), color_, this);
        spinner_->setTrazo(2);
    }
    if (spinner_) {
        // It is centred within tamano_, not within the button's current size.
        spinner_->move((tamano_.width() - spinner_->width()) / 2, (tamano_.height() - spinner_->height()) / 2);
        spinner_->setVisible(ocupado);
    }
    update();
}

void BotonGlifo::keyPressEvent(QKeyEvent* e)
{
    if (!activarConEnter(this, e))
        QToolButton::keyPressEvent(e);
}

bool BotonGlifo::event(QEvent* e)
{
    // An icon button is named by its tooltip: a new tooltip renames it, unless a caller gave it a
    // name of its own.
    if (e->type() == QEvent::ToolTipChange && toolTip() != consejo_) {
        // The name follows the tooltip only while it is empty or still equal to the previous
        // tooltip.
        if (accessibleName().isEmpty() || accessibleName() == consejo_)
            setAccessibleName(toolTip());
        consejo_ = toolTip();
    }
    return QToolButton::event(e);
}

void BotonGlifo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tinta = color_;
    if (capa_ == Capa::Propia) {
        // Propia buttons show a circle on the shorter side, in the ink at 8 %, or 16 % while
        // pressed.
        if (isEnabled() && (underMouse() || conMarca(this) || isDown())) {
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
        // A set fill is darkened on hover or press; with no fill, a faint black is drawn instead
        // (alpha 12 on hover, 24 while pressed).
        if (isDown() || underMouse())
            f = f.alpha() ? f.darker(106) : QColor(0, 0, 0, isDown() ? 24 : 12);
        if (f.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(f);
            // A radius of 0 draws an ellipse over the whole button instead of a rounded rectangle.
            if (radio_ > 0)
                p.drawRoundedRect(rect(), radio_, radio_);
            else
                p.drawEllipse(rect());
        }
        if (!isEnabled())
            tinta = grisClaro();
    }
    if (!ocupado_)
        pintarGlifo(p, rect(), glifo_, tinta, pixeles_);
    if (conMarca(this) && isEnabled()) {
        // The ring follows the shape: half the shorter side for Propia, else the fill's radius, or
        // 6 when there is none.
        const double radio = capa_ == Capa::Propia ? std::min(width(), height()) / 2.0 : (radio_ > 0 ? radio_ : 6);
        pintarFoco(p, rect(), radio);
    }
}

} // namespace ui::kit
