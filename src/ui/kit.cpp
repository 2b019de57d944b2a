#include "ui/kit.h"

#include "ui/iconos.h"
#include "ui/navigator.h"
#include "ui/spinner.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace ui::kit {

QFont fuente(int pixeles, QFont::Weight peso, bool cursiva)
{
    QFont f = ui::tema::fuente(pixeles, peso);
    f.setItalic(cursiva);
    return f;
}

void colorear(QLabel* l, const QColor& color)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    // A label inside a button inherits its foreground role (ButtonText, the brand colour).
    p.setColor(QPalette::ButtonText, color);
    l->setPalette(p);
}

QLabel* etiqueta(const QString& texto, int pixeles, QFont::Weight peso, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setFont(fuente(pixeles, peso));
    l->setTextFormat(Qt::PlainText);
    colorear(l, color);
    return l;
}

namespace {

void pintarGlifo(QPainter& p, const QRectF& r, const QString& nombre, const QColor& color, int pixeles)
{
    p.save();
    p.setFont(ui::fuenteIconos(pixeles));
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, ui::ligadura(nombre));
    p.restore();
}

void pintarTile(QPainter& p, const QRectF& rect, double radio, const QColor& relleno, const QColor& borde,
                bool sombra, bool soloArriba = false)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    auto camino = [&](const QRectF& r, double rad) {
        QPainterPath path;
        if (soloArriba) {
            path.moveTo(r.left(), r.bottom());
            path.lineTo(r.left(), r.top() + rad);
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
        for (int i = 3; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 6 + 2 * (3 - i)));
            p.drawPath(camino(rect.adjusted(-i * 0.5, 0, i * 0.5, i * 0.8), radio + i * 0.5));
        }
    }
    const QRectF r = borde.alpha() ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
    p.setPen(borde.alpha() ? QPen(borde, 1) : QPen(Qt::NoPen));
    p.setBrush(relleno);
    p.drawPath(camino(r, radio));
    p.restore();
}

} // namespace

void pintarArco(QPainter& p, const QRectF& r, int angulo, const QColor& color, double grosor)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, grosor);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double m = grosor / 2 + 0.5;
    p.drawArc(r.adjusted(m, m, -m, -m), -angulo * 16, 270 * 16);
    p.restore();
}

// ---- TextoRecortado

TextoRecortado::TextoRecortado(const QString& texto, int lineas, QWidget* parent)
    : QWidget(parent), texto_(texto), lineas_(qMax(1, lineas)), color_(casiNegro())
{
    setAccessibleName(texto);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(lineas_ > 1);
    sp.setHorizontalStretch(1);
    setSizePolicy(sp);
}

void TextoRecortado::setColor(const QColor& c)
{
    color_ = c;
    update();
}

QStringList TextoRecortado::lineasPara(int ancho) const
{
    QStringList out;
    if (ancho <= 0 || texto_.isEmpty())
        return out;
    QTextLayout layout(texto_, font());
    QTextOption op;
    op.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(op);
    layout.beginLayout();
    while (true) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(ancho);
        if (out.size() == lineas_ - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString resto = texto_.mid(l.textStart()).simplified();
            out.append(QFontMetrics(font()).elidedText(resto, Qt::ElideRight, ancho));
            break;
        }
        out.append(texto_.mid(l.textStart(), l.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

QSize TextoRecortado::sizeHint() const
{
    const QFontMetrics fm(font());
    return {qMin(fm.horizontalAdvance(texto_) + 2, 600), fm.height()};
}

QSize TextoRecortado::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {qMin(fm.horizontalAdvance(QStringLiteral("…")) * 3, sizeHint().width()), fm.height()};
}

int TextoRecortado::heightForWidth(int ancho) const
{
    const QFontMetrics fm(font());
    return fm.height() * qMax<qsizetype>(1, lineasPara(ancho).size());
}

void TextoRecortado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_);
    const QFontMetrics fm(font());
    int y = 0;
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
    setAttribute(Qt::WA_TransparentForMouseEvents);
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

QSize TileBoton::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(100, 40); }
QSize TileBoton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize(40, 40);
}

void TileBoton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = sombra_ ? QRectF(rect()).adjusted(2, 1, -2, -3) : QRectF(rect());
    QColor relleno = relleno_;
    if (isEnabled() && isDown())
        relleno = relleno.darker(104);
    pintarTile(p, r, radio_, relleno, borde_, sombra_);
    if (hasFocus() && isEnabled()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(marca(0.5), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radio_, radio_);
    }
}

// ---- Boton

Boton::Boton(const QString& texto, const QString& glifo, Tipo tipo, QWidget* parent)
    : QAbstractButton(parent), textoNormal_(texto), glifo_(glifo), tipo_(tipo)
{
    setText(texto);
    setAccessibleName(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Boton::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void Boton::setOcupado(bool ocupado, const QString& textoOcupado)
{
    ocupado_ = ocupado;
    setText(ocupado && !textoOcupado.isEmpty() ? textoOcupado : textoNormal_);
    setAccessibleName(text());
    if (ocupado && !giro_) {
        giro_ = new QTimer(this);
        giro_->setInterval(30);
        connect(giro_, &QTimer::timeout, this, [this] {
            angulo_ = (angulo_ + 12) % 360;
            update();
        });
    }
    if (giro_)
        ocupado ? giro_->start() : giro_->stop();
    updateGeometry();
    update();
}

bool Boton::hitButton(const QPoint& pos) const { return !ocupado_ && QAbstractButton::hitButton(pos); }

void Boton::keyPressEvent(QKeyEvent* e)
{
    if (ocupado_)
        return;
    QAbstractButton::keyPressEvent(e);
}

QSize Boton::sizeHint() const
{
    const QFontMetrics fm(fuente(pixeles_, QFont::Medium));
    int w = fm.horizontalAdvance(text()) + (tipo_ == Tipo::Texto ? 16 : 32);
    if (!glifo_.isEmpty() || ocupado_)
        w += pixeles_ + 6 + 2;
    return {w, alto_};
}

void Boton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool activo = isEnabled() && !ocupado_;
    QColor base = color_;
    if (!isEnabled())
        base = grisClaro();
    QColor tinta = base;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (tipo_) {
    case Tipo::Relleno: {
        QColor f = ocupado_ ? color_.lighter(130) : base;
        if (activo && isDown())
            f = f.darker(110);
        p.setPen(Qt::NoPen);
        p.setBrush(f);
        p.drawRoundedRect(r, 8, 8);
        tinta = Qt::white;
        break;
    }
    case Tipo::Contorno:
        p.setPen(QPen(isEnabled() ? lineaClara().darker(115) : lineaClara(), 1));
        p.setBrush(activo && isDown() ? base.lighter(190) : QColor(Qt::white));
        p.drawRoundedRect(r, 8, 8);
        break;
    case Tipo::Tinte: {
        QColor t = base;
        t.setAlphaF(activo && isDown() ? 0.16f : 0.08f);
        p.setPen(Qt::NoPen);
        p.setBrush(t);
        p.drawRoundedRect(r, 8, 8);
        break;
    }
    case Tipo::Texto:
        if (activo && isDown()) {
            QColor t = base;
            t.setAlphaF(0.1f);
            p.setPen(Qt::NoPen);
            p.setBrush(t);
            p.drawRoundedRect(r, 6, 6);
        }
        break;
    }
    const QFont f = fuente(pixeles_, QFont::Medium);
    const QFontMetrics fm(f);
    const bool conGlifo = !glifo_.isEmpty() || ocupado_;
    const int anchoTexto = fm.horizontalAdvance(text());
    const int anchoContenido = anchoTexto + (conGlifo ? pixeles_ + 6 : 0);
    double x = (width() - anchoContenido) / 2.0;
    const QRectF caja(x, (height() - pixeles_ - 2) / 2.0, pixeles_ + 2, pixeles_ + 2);
    if (ocupado_)
        pintarArco(p, caja.adjusted(1, 1, -1, -1), angulo_, tinta, 2);
    else if (!glifo_.isEmpty())
        pintarGlifo(p, caja, glifo_, tinta, pixeles_ + 2);
    if (conGlifo)
        x += pixeles_ + 6;
    p.setFont(f);
    p.setPen(tinta);
    p.drawText(QRectF(x, 0, anchoTexto + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus() && activo) {
        p.setPen(QPen(marca(0.45), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
    }
}

// ---- BotonGlifo

BotonGlifo::BotonGlifo(const QString& glifo, int pixeles, const QColor& color, const QString& descripcion,
                       QWidget* parent)
    : QAbstractButton(parent), glifo_(glifo), pixeles_(pixeles), color_(color), lado_(pixeles + 16)
{
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BotonGlifo::setFondo(const QColor& c, double radio)
{
    fondo_ = c;
    radio_ = radio;
    update();
}

void BotonGlifo::setOcupado(bool ocupado)
{
    ocupado_ = ocupado;
    if (ocupado && !giro_) {
        giro_ = new QTimer(this);
        giro_->setInterval(30);
        connect(giro_, &QTimer::timeout, this, [this] {
            angulo_ = (angulo_ + 12) % 360;
            update();
        });
    }
    if (giro_)
        ocupado ? giro_->start() : giro_->stop();
    update();
}

void BotonGlifo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor f = fondo_;
    if (isDown() || underMouse())
        f = f.alpha() ? f.darker(106) : QColor(0, 0, 0, isDown() ? 24 : 12);
    if (f.alpha()) {
        p.setPen(Qt::NoPen);
        p.setBrush(f);
        if (radio_ > 0)
            p.drawRoundedRect(rect(), radio_, radio_);
        else
            p.drawEllipse(rect());
    }
    const QRectF centro((width() - pixeles_) / 2.0, (height() - pixeles_) / 2.0, pixeles_, pixeles_);
    if (ocupado_)
        pintarArco(p, centro.adjusted(2, 2, -2, -2), angulo_, color_, 2);
    else
        pintarGlifo(p, centro, glifo_, isEnabled() ? color_ : grisClaro(), pixeles_);
    if (hasFocus()) {
        p.setPen(QPen(marca(0.45), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

// ---- Chip

Chip::Chip(const QString& texto, const QColor& color, QWidget* parent)
    : QWidget(parent), texto_(texto), color_(color)
{
    setAccessibleName(texto);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Chip::sizeHint() const
{
    const QFontMetrics fm(fuente(pixeles_, QFont::Bold));
    return {fm.horizontalAdvance(texto_) + 16, fm.height() + 8};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor f = color_;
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
    observado_->installEventFilter(this);
    seguirVentana();
}

bool VigiaAncho::esAncho(const QWidget* w, int umbral)
{
    const int ancho = ui::anchoVentana(w);
    return ancho <= 0 || ancho >= umbral;
}

void VigiaAncho::seguirVentana()
{
    QWidget* v = observado_->window();
    if (v == ventana_)
        return;
    if (ventana_)
        ventana_->removeEventFilter(this);
    ventana_ = v;
    if (ventana_ && ventana_ != observado_)
        ventana_->installEventFilter(this);
}

bool VigiaAncho::revisar()
{
    seguirVentana();
    const bool ahora = esAncho(observado_, umbral_);
    if (ahora == ancho_)
        return false;
    ancho_ = ahora;
    return true;
}

bool VigiaAncho::eventFilter(QObject* o, QEvent* e)
{
    const bool propio = o == observado_;
    const bool releer = propio && (e->type() == QEvent::ParentChange || e->type() == QEvent::Show);
    const bool ventanaCambio = o == ventana_ && e->type() == QEvent::Resize;
    if (releer || ventanaCambio) {
        if (revisar() && alCruzar_)
            alCruzar_();
        emit redimensionada();
    }
    return false;
}

QWidget* spinnerCentrado(QWidget* parent, int lado)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("cargando"));
    auto* l = new QVBoxLayout(w);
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
    if (o == Qt::Horizontal)
        w->setFixedHeight(1);
    else
        w->setFixedWidth(1);
    return w;
}

} // namespace ui::kit
