/*
 * Builds an account screen. VistaCuenta owns a body widget that it rebuilds from scratch when
 * VigiaAncho reports a change of width side, or on the first show when the screen was opened as a
 * page of its own. Each build places an optional title bar above a frameless scroll area. The area
 * holds what _contenido returns for the current width, inside margins of 40 or 24 px. Static
 * helpers make the pieces that content uses: a header with circle, name and chip, a bordered card
 * that stacks rows, info rows, tappable action rows, section titles and a centred message.
 */
#include "ui/superficies/vista_cuenta.h"

#include "ui/acceso/foco.h"
#include "ui/botones/glifo.h"
#include "ui/superficies/barra_titulo.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/iconos.h"
#include "ui/textos/etiquetas.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr QRgb kFondoTarjeta = tema::fondoCuenta;
constexpr QRgb kBordeTarjeta = tema::gris200;
constexpr QRgb kGris = tema::gris500;

// The head row's circle: a brand tint ringed by a stronger one, a letter or an icon inside.
class Circulo : public QWidget {
public:
    Circulo(const QString& letra, const QString& icono, int pixeles, bool ancho)
        : letra_(letra), icono_(icono), pixeles_(pixeles)
    {
        setObjectName(QStringLiteral("circuloCuenta"));
        setAccessibleName(letra.isEmpty() ? icono : letra);
        // The circle is 100 px on a wide window and 70 px on a narrow one; letraCirculo pairs
        // these with letters of 40 and 24 px.
        const int lado = ancho ? 100 : 70;
        setFixedSize(lado, lado);
    }
    QString letra() const { return letra_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 2-px ring of the brand colour at 20% around a fill at 10%.
        p.setPen(QPen(tema::color(tema::marca, 0.2), 2));
        p.setBrush(tema::color(tema::marca, 0.1));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // A letter wins; the icon is drawn only when the letter is empty.
        if (!letra_.isEmpty()) {
            p.setPen(tema::color(tema::marca));
            p.setFont(tema::fuente(pixeles_, QFont::Bold));
            p.drawText(rect(), Qt::AlignCenter, letra_);
        } else {
            pintarGlifo(p, QRectF(rect()), icono_, tema::color(tema::marca), pixeles_);
        }
    }

private:
    QString letra_;
    QString icono_;
    int pixeles_;
};

// A bold 11-px text on a fill of its own, corners of radius 20.
class ChipCuenta : public QWidget {
public:
    ChipCuenta(const QString& texto, QRgb tinta, QRgb fondo) : texto_(texto), tinta_(tinta), fondo_(fondo)
    {
        setObjectName(QStringLiteral("chipCuenta"));
        setAccessibleName(texto);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QString texto() const { return texto_; }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(tema::fuente(11, QFont::Bold));
        // A few pixels of slack: the advance is rounded, the elision is not.
        return {fm.horizontalAdvance(texto_) + 24, fm.height() + 8};
    }
    // The minimum width of 20 lets the chip shrink in a tight row; paintEvent then elides the text
    // to fit.
    QSize minimumSizeHint() const override { return {20, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::color(fondo_));
        p.drawRoundedRect(QRectF(rect()), 20, 20);
        const QFont f = tema::fuente(11, QFont::Bold);
        p.setFont(f);
        p.setPen(tema::color(tinta_));
        // The text keeps 10 px from each side and is elided at the right when it does not fit.
        const QRect caja = rect().adjusted(10, 0, -10, 0);
        p.drawText(caja, Qt::AlignCenter, QFontMetrics(f).elidedText(texto_, Qt::ElideRight, caja.width()));
    }

private:
    QString texto_;
    QRgb tinta_;
    QRgb fondo_;
};

// The card: a light fill, a 1-pixel grey border, corners of radius 16.
class Tarjeta : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tema::color(kBordeTarjeta), 1));
        p.setBrush(tema::color(kFondoTarjeta));
        // The half-pixel inset keeps the 1-px border on whole pixels.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// The "Cambiar contraseña" kind of row: the whole row takes the tap; Enter and Space press it.
class FilaAccion : public kit::TileBoton {
public:
    FilaAccion(const QString& icono, const QString& texto) : icono_(icono)
    {
        setText(texto);
        setAccessibleName(texto);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {240, QFontMetrics(tema::fuente(15, QFont::DemiBold)).height() + 32}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        // A pressed row gets a darker wash (alpha 20) than a hovered one (alpha 8).
        if (isDown() || underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, isDown() ? 20 : 8));
            p.drawRoundedRect(r, 16, 16);
        }
        // Fixed columns: a 20-px icon at x 20, the text from x 56 with 40 px kept free at the
        // right, and a 14-px chevron 34 px from the right edge.
        pintarGlifo(p, QRectF(20, 0, 20, r.height()), icono_, tema::color(kGris), 20);
        p.setFont(tema::fuente(15, QFont::DemiBold));
        p.setPen(tema::color(tema::textoPrincipal));
        p.drawText(QRectF(56, 0, r.width() - 56 - 40, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        pintarGlifo(p, QRectF(r.width() - 34, 0, 14, r.height()), QStringLiteral("arrow_forward_ios"),
                    tema::color(kGris), 14);
        // The focus mark is inset 1 px and follows the row's 16-px corners.
        if (kit::conMarca(this))
            kit::pintarFoco(p, r.adjusted(1, 1, -1, -1), 16);
    }

private:
    QString icono_;
};

} // namespace

VistaCuenta::VistaCuenta(const QString& tituloBarra, QWidget* parent) : QWidget(parent), tituloBarra_(tituloBarra)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The watcher is a child of this view and calls back on each width crossing. ancho_ starts
    // from the watcher's reading, so the first build already matches the window.
    vigia_ = new kit::VigiaAncho(this, kUmbral, [this] { _revisarAncho(); });
    ancho_ = vigia_->ancho();
}

// Construction builds nothing; the first build happens here.
void VistaCuenta::_iniciar() { build(); }

QMargins VistaCuenta::_relleno(bool ancho) const
{
    const int m = ancho ? 40 : 24;
    return {m, m, m, m};
}

void VistaCuenta::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Pushed as a page of its own: a back control, also after the window widens.
    if (!volverLeido_) {
        volverLeido_ = true;
        puedeVolver_ = abiertaComoPagina(this);
        if (puedeVolver_)
            build();
    }
}

void VistaCuenta::_revisarAncho()
{
    const bool ancho = vigia_->ancho();
    // The screen is rebuilt only when the side differs from the one the current body was built
    // for.
    if (ancho != ancho_) {
        ancho_ = ancho;
        build();
    }
}

void VistaCuenta::build()
{
    // The old body is taken out of the layout, hidden and deleted later, and the new body is built
    // whole. Nothing in the old body is reused.
    if (cuerpo_) {
        layout()->removeWidget(cuerpo_);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    cuerpo_ = kit::conFondo(new QWidget, Qt::white);
    cuerpo_->setObjectName(ancho_ ? QStringLiteral("cuentaAncha") : QStringLiteral("cuentaAngosta"));
    auto* v = new QVBoxLayout(cuerpo_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Cleared because the previous bar lived in the body that is being deleted.
    barra_ = nullptr;
    // A bar is shown on a narrow window, or whenever there is a back control. On a wide window the
    // bar has no title.
    if (!ancho_ || puedeVolver_) {
        BarraTitulo::Aspecto a;
        a.centrado = true;
        barra_ = new BarraTitulo(ancho_ ? QString() : tituloBarra_, a);
        barra_->setObjectName(QStringLiteral("barraCuenta"));
        barra_->setVolver(puedeVolver_);
        v->addWidget(barra_);
    }
    auto* contenido = _contenido(ancho_);
    auto* marco = new QWidget;
    marco->setAutoFillBackground(false);
    auto* vm = new QVBoxLayout(marco);
    vm->setContentsMargins(_relleno(ancho_));
    vm->addWidget(contenido);
    // The stretch keeps the content at the top when it is shorter than the viewport.
    vm->addStretch(1);
    v->addWidget(kit::desplazable(marco, QStringLiteral("desplazableCuenta")), 1);
    layout()->addWidget(cuerpo_);
    cuerpo_->show();
}

QWidget* VistaCuenta::cabecera(QWidget* circulo, const QString& nombre, const QString& chip, QRgb tintaChip,
                               QRgb fondoChip, bool ancho)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("cabeceraCuenta"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(ancho ? 24 : 16);
    h->addWidget(circulo, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    // The stretches above and below centre the name and chip vertically beside the circle.
    col->addStretch(1);
    auto* n = new kit::TextoRecortado(nombre, 2);
    n->setObjectName(QStringLiteral("nombreCuenta"));
    QFont f = tema::fuente(ancho ? 28 : 20, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    n->setFont(f);
    n->setColor(tema::color(tema::textoPrincipal));
    // The name wraps to at most two lines, and the Ignored width policy stops a long name from
    // widening the header.
    n->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(n);
    col->addWidget(new ChipCuenta(chip, tintaChip, fondoChip), 0, Qt::AlignLeft);
    col->addStretch(1);
    h->addLayout(col, 1);
    return w;
}

QWidget* VistaCuenta::letraCirculo(const QString& letra, bool ancho)
{
    return new Circulo(letra, QString(), ancho ? 40 : 24, ancho);
}

QWidget* VistaCuenta::iconoCirculo(const QString& icono, int pixeles, bool ancho)
{
    return new Circulo(QString(), icono, pixeles, ancho);
}

QLabel* VistaCuenta::tituloSeccion(const QString& titulo)
{
    auto* l = etiqueta(titulo, tema::fuente(18, QFont::Bold), tema::color(tema::textoPrincipal));
    l->setObjectName(QStringLiteral("tituloSeccion"));
    return l;
}

QWidget* VistaCuenta::tarjeta(const QList<QWidget*>& filas)
{
    auto* t = new Tarjeta;
    t->setObjectName(QStringLiteral("tarjetaCuenta"));
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Rows sit edge to edge in the card, with no margins or spacing; each row brings its own
    // padding.
    for (QWidget* f : filas)
        v->addWidget(f);
    return t;
}

QWidget* VistaCuenta::fila(const QString& icono, const QString& etiquetaFila, const QString& valor,
                           const QString& nombreValor)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(20, 16, 20, 16);
    h->setSpacing(16);
    // Each row has a 20-px grey icon on the left, with the label over the value beside it.
    h->addWidget(new kit::Glifo(icono, 20, tema::color(kGris)), 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* c = etiqueta(etiquetaFila, tema::fuente(12, QFont::Medium), tema::color(kGris));
    col->addWidget(c);
    auto* v = new kit::TextoRecortado(valor, 2);
    v->setObjectName(nombreValor);
    v->setFont(tema::fuente(15, QFont::DemiBold));
    v->setColor(tema::color(tema::textoPrincipal));
    // The Ignored width policy stops a long value from widening the card; it wraps to two lines
    // instead.
    v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rotular(c, v);
    col->addWidget(v);
    h->addLayout(col, 1);
    return w;
}

QAbstractButton* VistaCuenta::filaAccion(const QString& icono, const QString& texto)
{
    return new FilaAccion(icono, texto);
}

QWidget* VistaCuenta::mensaje(const QString& texto)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    auto* l = etiqueta(texto, tema::fuente(15), tema::color(tema::textoSecundario));
    l->setObjectName(QStringLiteral("mensajeCuenta"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    v->addWidget(l);
    v->addStretch(1);
    // The minimum height of 240 px gives the stretches room to centre the text vertically.
    w->setMinimumHeight(240);
    return w;
}

} // namespace ui
