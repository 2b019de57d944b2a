/*
 * Lays out a vertical stack of rows by hand, each row being a caller's content widget and a drag
 * handle on a surface that can slide sideways over a discard ground. Pressing and moving a handle
 * lifts the row and leaves a gap that follows the pointer, auto-scrolling an enclosing
 * QScrollArea; on release the row settles into the gap and reordenada is emitted, as it is for
 * Alt+Up/Down on a focused handle. A horizontal swipe toward the start edge past 40 % of the width
 * slides the surface out, folds the row's height and emits descartada. Neither signal reorders or
 * removes rows here: moverFila and quitarFila do that, and a row still present after descartada is
 * restored. One drag state, arrastre_, is shared by handles, rows and the list and blocks swipes
 * and other presses while set, and every size, order or drag change goes through the single layout
 * pass distribuir.
 */
#include "ui/listas/lista_reordenable.h"

#include "ui/acceso/foco.h"
#include "ui/superficies/sombra.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <functional>

namespace ui {

namespace {

// These theme colours are read once, when the namespace-scope constants are initialised, not on
// each paint.
const QColor kFondoDescartar = tema::color(tema::fondoDescartar);
const QColor kTextoDescartar = tema::color(tema::textoDescartar);
const QColor kGrisManija = tema::color(tema::gris500);
const QColor kSombra = QColor(0, 0, 0, 66); // black at 26 %

constexpr double kUmbralDescartar = 0.4; // share of the width a swipe must pass
constexpr int kDifuminadoSombra = 18;    // blur of the lifted row's shadow (elevation 8)
// Height in pixels of the bands at the top and bottom of the scroll area's viewport where a drag
// scrolls; the step constant caps the pixels scrolled per timer tick.
constexpr int kZonaAutodesplazamiento = 40;
constexpr int kPasoAutodesplazamiento = 16;

// Runs fn over duracion ms, from desde to hasta; at once when duracion is 0.
QVariantAnimation* animar(QObject* dueno, double desde, double hasta, int duracion, std::function<void(double)> paso,
                          std::function<void()> fin)
{
    // A zero or negative duration applies the end value and runs fin synchronously, and no
    // animation is returned, so a caller gets nullptr in that case.
    if (duracion <= 0) {
        paso(hasta);
        if (fin)
            fin();
        return nullptr;
    }
    auto* a = new QVariantAnimation(dueno);
    a->setStartValue(desde);
    a->setEndValue(hasta);
    a->setDuration(duracion);
    a->setEasingCurve(QEasingCurve::OutCubic);
    // Both connections use dueno as their context, so the callbacks stop when dueno is destroyed;
    // DeleteWhenStopped frees the animation once it ends.
    QObject::connect(a, &QVariantAnimation::valueChanged, dueno, [paso](const QVariant& v) { paso(v.toDouble()); });
    QObject::connect(a, &QVariantAnimation::finished, dueno, [fin] {
        if (fin)
            fin();
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return a;
}

} // namespace

// The drag handle at the right end of every row.
class ListaReordenable::Manija : public QWidget {
public:
    // Tab focus only, so a press that starts a drag does not move the keyboard focus onto the
    // handle.
    Manija(ListaReordenable* lista, QWidget* parent) : QWidget(parent), lista_(lista)
    {
        setObjectName(QStringLiteral("manijaArrastre"));
        setFixedSize(36, 40);
        setCursor(Qt::OpenHandCursor);
        setFocusPolicy(Qt::TabFocus);
        actualizarTexto();
    }

    // The tooltip and the accessible name both come from the list's textoManija_, which is why
    // setTextoManija calls this on every handle.
    void actualizarTexto()
    {
        setToolTip(lista_->textoManija_);
        setAccessibleName(lista_->textoManija_);
        update();
    }

    // Found by walking up the parents (handle, surface, row); null when the handle is not inside a
    // row.
    Fila* fila() const;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        pintarGlifo(p, rect(), lista_->iconoManija_, lista_->colorManija_, 24);
        if (kit::conMarca(this))
            kit::pintarFoco(p, QRectF(rect()), 6);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Presses with other buttons are ignored so they reach the parent widgets.
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        setCursor(Qt::ClosedHandCursor);
        // The press only records a pending drag; moverManija turns it into a real drag once the
        // pointer passes the start-drag distance.
        lista_->presionManija(fila(), e->globalPosition().toPoint());
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            lista_->moverManija(e->globalPosition().toPoint());
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        setCursor(Qt::OpenHandCursor);
        lista_->soltarManija(e->globalPosition().toPoint());
        e->accept();
    }
    // Keyboard reordering: Alt+Up and Alt+Down move the row by one place.
    void keyPressEvent(QKeyEvent* e) override
    {
        // teclaManija only emits reordenada; the row moves when the receiver calls moverFila.
        // Every other key goes to QWidget's default handling.
        if (e->modifiers() & Qt::AltModifier) {
            if (e->key() == Qt::Key_Up) {
                lista_->teclaManija(fila(), -1);
                return;
            }
            if (e->key() == Qt::Key_Down) {
                lista_->teclaManija(fila(), 1);
                return;
            }
        }
        QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        // Repainting on focus changes makes the focus mark appear and disappear.
        update();
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        update();
        QWidget::focusOutEvent(e);
    }

private:
    ListaReordenable* lista_;
};

// One row: the owner's content and the handle on a sliding surface, over the swipe ground.
class ListaReordenable::Fila : public QWidget {
public:
    Fila(ListaReordenable* lista, QWidget* contenido, bool descartable)
        : QWidget(lista), lista_(lista), descartable_(descartable)
    {
        // The content takes all spare width and the handle follows it at its fixed size; the list
        // filters the surface's events so its layout requests trigger a relayout.
        superficie_ = new Superficie(this);
        auto* capa = new QHBoxLayout(superficie_);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(0);
        capa->addWidget(contenido, 1);
        manija_ = new Manija(lista, superficie_);
        capa->addWidget(manija_, 0, Qt::AlignVCenter);
        superficie_->installEventFilter(lista);
    }

    Manija* manija() const { return manija_; }
    // True while a swipe or its discard animation runs; handle presses and keyboard moves are
    // refused then.
    bool ocupada() const { return deslizando_ || descartando_; }

    // The unscaled height; altoFila multiplies it by factorAlto_, which only drops below 1 while a
    // discarded row folds.
    int altoNatural(int ancho) const
    {
        if (superficie_->hasHeightForWidth())
            return superficie_->heightForWidth(ancho);
        return superficie_->sizeHint().height();
    }
    double factorAlto() const { return factorAlto_; }
    int anchoNatural() const { return superficie_->sizeHint().width(); }

    void colocarSuperficie()
    {
        // The surface is never shorter than its natural height, so while the row folds the row
        // clips the surface instead of squeezing its content; the x offset is the swipe.
        superficie_->setGeometry(desplazamiento_, 0, width(), std::max(altoNatural(width()), height()));
    }

    void setElevada(bool elevada)
    {
        if (elevada_ == elevada)
            return;
        elevada_ = elevada;
        // blanca gives the surface an opaque fill (when no card colour is set) so it hides the
        // discard ground and the rows under it while lifted or slid.
        superficie_->blanca = elevada_ || desplazamiento_ != 0;
        superficie_->update();
        // Without setElevarAlArrastrar(true) lifting only changes the fill and the separator, with
        // no shadow.
        if (!lista_->elevar_)
            return;
        if (!elevada) {
            setGraphicsEffect(nullptr);
            return;
        }
        // The blur grows from 0 to kDifuminadoSombra over the animation time; the QPointer keeps
        // the animation from touching the effect after setGraphicsEffect(nullptr) has deleted it
        // on a quick drop.
        auto* sombra = new EfectoSombra({0, QPointF(0, 4), kSombra, 0}, this);
        setGraphicsEffect(sombra);
        QPointer<EfectoSombra> efecto(sombra);
        animar(this, 0, kDifuminadoSombra, lista_->duracion_,
               [efecto](double v) {
                   if (efecto)
                       efecto->setDifuminado(v);
               },
               {});
    }
    bool elevada() const { return elevada_; }

    // Brings back a discarded row that its receiver kept: clears the flags, restores full height
    // and returns the surface to offset 0.
    void restaurar()
    {
        descartando_ = false;
        deslizando_ = false;
        factorAlto_ = 1.0;
        setDesplazamiento(0);
    }

    // animacionPos is the running move from moverA, kept so a new target can reuse or stop it;
    // colocada stays false until the first placement, so a new row appears in place instead of
    // animating in from (0,0).
    QPointer<QPropertyAnimation> animacionPos;
    bool colocada = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The discard ground is painted only while the surface is slid; at rest the surface covers
        // the whole row.
        if (desplazamiento_ == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), kFondoDescartar);
        const bool rtl = isRightToLeft();
        const int margen = 20;
        const int icono = 22;
        // Icon and label sit at the edge the surface slides away from: 20 px from the right edge
        // in left-to-right, from the left in right-to-left, with the label ending 8 px before the
        // icon.
        QRect zonaIcono = rtl ? QRect(margen, 0, icono, height()) : QRect(width() - margen - icono, 0, icono, height());
        pintarGlifo(p, zonaIcono, QStringLiteral("delete"), kTextoDescartar, icono);
        p.setPen(kTextoDescartar);
        p.setFont(tema::fuente(13, QFont::Bold));
        QRect zonaTexto =
            rtl ? QRect(zonaIcono.right() + 8, 0, width(), height()) : QRect(0, 0, zonaIcono.left() - 8, height());
        p.drawText(zonaTexto, Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight), lista_->textoDescartar_);
    }

    void resizeEvent(QResizeEvent*) override { colocarSuperficie(); }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Rows that cannot be swiped leave the press to their ancestors (a sheet's drag).
        if (e->button() != Qt::LeftButton || !descartable_ || ocupada() || lista_->arrastre_.fila) {
            e->ignore();
            return;
        }
        presionada_ = true;
        inicio_ = e->globalPosition().toPoint();
        e->accept();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!presionada_ || !descartable_ || descartando_)
            return;
        const QPoint d = e->globalPosition().toPoint() - inicio_;
        // Distance moved toward the start edge: leftward in left-to-right, rightward in
        // right-to-left.
        const int haciaInicio = isRightToLeft() ? d.x() : -d.x();
        if (!deslizando_) {
            // The swipe starts only after enough movement toward the start edge and more
            // horizontal than vertical: with a start-drag distance of 10 in left-to-right, a move
            // of (-12, 5) starts it, (-12, 15) or (12, 0) does not.
            if (haciaInicio < QApplication::startDragDistance() || std::abs(d.x()) <= std::abs(d.y()))
                return;
            deslizando_ = true;
        }
        // Moving back past the press point clamps the offset at 0, so the surface never slides
        // toward the end edge.
        setDesplazamiento(signo() * std::max(0, haciaInicio));
        e->accept();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        presionada_ = false;
        if (!deslizando_)
            return;
        deslizando_ = false;
        e->accept();
        // On a 300 px row a slide of 120 px or more discards; 119 px springs back.
        if (std::abs(desplazamiento_) >= kUmbralDescartar * width())
            descartar();
        else
            volver();
    }

private:
    class Superficie : public QWidget {
    public:
        Superficie(Fila* fila) : QWidget(fila), fila_(fila) {}
        bool blanca = false;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            const ListaReordenable* l = fila_->lista_;
            // A card colour takes precedence over the white fill; the rect is inset by half a
            // pixel so the 1 px antialiased border stays inside the widget.
            if (l->rellenoTarjeta_.isValid()) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(l->bordeTarjeta_.isValid() ? QPen(l->bordeTarjeta_, 1) : QPen(Qt::NoPen));
                p.setBrush(l->rellenoTarjeta_);
                p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), l->radioTarjeta_, l->radioTarjeta_);
            } else if (blanca) {
                p.fillRect(rect(), Qt::white);
            }
            // The rule runs under the content and the handle alike.
            const QColor& separador = fila_->lista_->colorSeparador_;
            // The bottom separator is hidden while the row is lifted.
            if (separador.isValid() && !fila_->elevada_)
                p.fillRect(QRect(0, height() - 1, width(), 1), separador);
        }

    private:
        Fila* fila_;
    };

    // Sign of an offset toward the start edge.
    int signo() const { return isRightToLeft() ? 1 : -1; }

    void setDesplazamiento(int x)
    {
        desplazamiento_ = x;
        superficie_->blanca = elevada_ || desplazamiento_ != 0;
        colocarSuperficie();
        update();
    }

    void volver()
    {
        // The QPointer stops the animation's steps from reaching a row deleted mid-animation.
        QPointer<Fila> self(this);
        animar(this, desplazamiento_, 0, lista_->duracion_,
               [self](double v) {
                   if (self)
                       self->setDesplazamiento(static_cast<int>(std::lround(v)));
               },
               {});
    }

    // Slides the content out, folds the row, then reports it.
    void descartar()
    {
        // Set first so ocupada() blocks presses and mouseMoveEvent stops moving the surface; with
        // duracion_ 0 the slide, fold and report all run synchronously.
        descartando_ = true;
        QPointer<Fila> self(this);
        auto plegar = [self] {
            if (!self)
                return;
            // The fold scales the row's height from 1 to 0 while the rows below close the space.
            animar(
                self, 1.0, 0.0, self->lista_->duracion_,
                [self](double v) {
                    if (!self)
                        return;
                    self->factorAlto_ = v;
                    // updateGeometry lets parent layouts see the shrinking height;
                    // distribuir(false) moves the rows below directly, since the fold itself
                    // already animates.
                    self->lista_->updateGeometry();
                    self->lista_->distribuir(false);
                },
                [self] {
                    // filaDeslizada decides from the receiver's response whether the row comes
                    // back.
                    if (self)
                        self->lista_->filaDeslizada(self);
                });
        };
        animar(
            this, desplazamiento_, signo() * width(), lista_->duracion_,
            [self](double v) {
                if (self)
                    self->setDesplazamiento(static_cast<int>(std::lround(v)));
            },
            plegar);
    }

    ListaReordenable* lista_;
    Superficie* superficie_ = nullptr;
    Manija* manija_ = nullptr;
    bool descartable_;
    int desplazamiento_ = 0;
    double factorAlto_ = 1.0;
    bool elevada_ = false;
    bool presionada_ = false;
    bool deslizando_ = false;
    bool descartando_ = false;
    QPoint inicio_;
};

ListaReordenable::Fila* ListaReordenable::Manija::fila() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<Fila*>(w))
            return f;
    return nullptr;
}

ListaReordenable::ListaReordenable(QWidget* parent)
    : QWidget(parent), iconoManija_(QStringLiteral("drag_indicator")), colorManija_(kGrisManija),
      textoDescartar_(QStringLiteral("Eliminar")), textoManija_(QStringLiteral("Arrastrar para ordenar"))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    autodesplazamiento_ = new QTimer(this);
    // Ticks every 16 ms, but only runs while a drag is active inside a scroll area.
    autodesplazamiento_->setInterval(16);
    connect(autodesplazamiento_, &QTimer::timeout, this, &ListaReordenable::autodesplazar);
}

ListaReordenable::~ListaReordenable() = default;

void ListaReordenable::agregarFila(QWidget* contenido, bool descartable)
{
    auto* f = new Fila(this, contenido, descartable);
    // The list filters both the row and its surface, then lays out at once without animation; rows
    // are appended at the end.
    f->installEventFilter(this);
    filas_.append(f);
    f->show();
    updateGeometry();
    distribuir(false);
}

void ListaReordenable::limpiar()
{
    // Any drag is cancelled before the rows go; they are hidden immediately and deleted later, and
    // with no rows left only the size hint needs updating.
    autodesplazamiento_->stop();
    arrastre_ = {};
    for (Fila* f : std::as_const(filas_)) {
        f->removeEventFilter(this);
        f->hide();
        f->deleteLater();
    }
    filas_.clear();
    updateGeometry();
}

void ListaReordenable::moverFila(int viejo, int nuevo)
{
    // The relayout, animated, runs only when moverElemento reports a change.
    if (moverElemento(filas_, viejo, nuevo)) {
        updateGeometry();
        distribuir(true);
    }
}

void ListaReordenable::quitarFila(int indice)
{
    if (indice < 0 || indice >= filas_.size())
        return;
    Fila* f = filas_.takeAt(indice);
    // Removing the dragged row cancels the drag and its auto-scroll, so arrastre_ never points at
    // a row that has left filas_.
    if (arrastre_.fila == f) {
        autodesplazamiento_->stop();
        arrastre_ = {};
    }
    f->removeEventFilter(this);
    f->hide();
    f->deleteLater();
    updateGeometry();
    distribuir(true);
}

void ListaReordenable::setMargenes(const QMargins& margenes)
{
    margenes_ = margenes;
    updateGeometry();
    distribuir(false);
}

void ListaReordenable::setEspaciado(int espaciado)
{
    espaciado_ = espaciado;
    updateGeometry();
    distribuir(false);
}

void ListaReordenable::setIconoManija(const QString& ligadura)
{
    iconoManija_ = ligadura;
    for (Fila* f : std::as_const(filas_))
        f->manija()->update();
}

void ListaReordenable::setColorManija(const QColor& color)
{
    colorManija_ = color;
    for (Fila* f : std::as_const(filas_))
        f->manija()->update();
}

// Read when a row is lifted or dropped, so it takes effect from the next lift.
void ListaReordenable::setElevarAlArrastrar(bool elevar) { elevar_ = elevar; }

void ListaReordenable::setColorSeparador(const QColor& color)
{
    colorSeparador_ = color;
    for (Fila* f : std::as_const(filas_))
        f->update();
}

void ListaReordenable::setTarjetaFila(const QColor& relleno, const QColor& borde, double radio)
{
    rellenoTarjeta_ = relleno;
    bordeTarjeta_ = borde;
    radioTarjeta_ = radio;
    for (Fila* f : std::as_const(filas_))
        f->update();
}

void ListaReordenable::setTextoDescartar(const QString& texto)
{
    textoDescartar_ = texto;
    for (Fila* f : std::as_const(filas_))
        f->update();
}

void ListaReordenable::setTextoManija(const QString& texto)
{
    textoManija_ = texto;
    for (Fila* f : std::as_const(filas_))
        f->manija()->actualizarTexto();
}

// Negative durations clamp to 0, which makes every animation in the list instant.
void ListaReordenable::setDuracionAnimacion(int ms) { duracion_ = std::max(0, ms); }

int ListaReordenable::altoFila(const Fila* f, int ancho) const
{
    // Rounded: a 50 px row at factor 0.33 gives 16.5, so 17.
    return static_cast<int>(std::lround(f->altoNatural(ancho) * f->factorAlto()));
}

int ListaReordenable::alturaContenido(int ancho) const
{
    // Row heights are measured for the width inside the margins; with three 50 px rows, spacing 8
    // and margins 4 top and bottom the height is 8 + 150 + 16 = 174.
    const int interior = std::max(0, ancho - margenes_.left() - margenes_.right());
    int alto = margenes_.top() + margenes_.bottom();
    for (const Fila* f : filas_)
        alto += altoFila(f, interior);
    if (filas_.size() > 1)
        alto += espaciado_ * static_cast<int>(filas_.size() - 1);
    return alto;
}

QSize ListaReordenable::sizeHint() const
{
    int ancho = 0;
    for (const Fila* f : filas_)
        ancho = std::max(ancho, f->anchoNatural());
    ancho += margenes_.left() + margenes_.right();
    // Before the list has a width, the height is measured for the hinted width.
    return {ancho, alturaContenido(width() > 0 ? width() : ancho)};
}

// No minimum width, but the full content height at the current width, so a layout never cuts rows
// vertically.
QSize ListaReordenable::minimumSizeHint() const { return {0, alturaContenido(width())}; }

int ListaReordenable::heightForWidth(int ancho) const { return alturaContenido(ancho); }

void ListaReordenable::resizeEvent(QResizeEvent*)
{
    // The dragged row is re-placed for the new geometry, except while it settles, when its
    // animation owns its position.
    distribuir(false);
    if (arrastre_.activo && !arrastre_.asentando)
        actualizarArrastre();
}

bool ListaReordenable::eventFilter(QObject* o, QEvent* e)
{
    // A row's content changed its size: lay the rows out again.
    if (e->type() == QEvent::LayoutRequest) {
        for (Fila* f : std::as_const(filas_)) {
            // o == f catches the row itself and o->parent() == f its surface, the two objects
            // filtered; the relayout animates only during a drag, so the gap and the other rows
            // shift smoothly.
            if (o == f || o->parent() == f) {
                updateGeometry();
                distribuir(arrastre_.activo);
                break;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

int ListaReordenable::indiceDe(const Fila* f) const
{
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i] == f)
            return i;
    return -1;
}

void ListaReordenable::moverA(Fila* f, QPoint destino, bool animar)
{
    // A running animation to the same target is left alone; any other is stopped before a new
    // move.
    if (f->animacionPos) {
        if (animar && f->animacionPos->endValue().toPoint() == destino)
            return;
        f->animacionPos->stop();
    }
    // Moves jump instead of animating when asked to, on a row's first placement, with zero
    // duration, while the list is hidden, or when already there.
    if (!animar || !f->colocada || duracion_ <= 0 || !isVisible() || f->pos() == destino) {
        f->move(destino);
        f->colocada = true;
        return;
    }
    auto* a = new QPropertyAnimation(f, "pos", f);
    a->setStartValue(f->pos());
    a->setEndValue(destino);
    a->setDuration(duracion_);
    a->setEasingCurve(QEasingCurve::OutCubic);
    f->animacionPos = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void ListaReordenable::distribuir(bool animar)
{
    const int ancho = std::max(0, width() - margenes_.left() - margenes_.right());
    Fila* movida = arrastre_.activo ? arrastre_.fila.data() : nullptr;
    // The dragged row is skipped and a gap of its height plus spacing goes before the other row
    // whose index among the rest equals destino: for A, B, C, D of 50 px, spacing 8, dragging B
    // with destino 2, A lands at 0, C at 58 and D at 174.
    const int hueco = movida ? altoFila(movida, ancho) + espaciado_ : 0;
    int y = margenes_.top();
    int k = 0;
    for (Fila* f : std::as_const(filas_)) {
        if (f == movida)
            continue;
        if (movida && k == arrastre_.destino)
            y += hueco;
        const int alto = altoFila(f, ancho);
        f->resize(ancho, alto);
        f->colocarSuperficie();
        moverA(f, {margenes_.left(), y}, animar);
        y += alto + espaciado_;
        ++k;
    }
    // The dragged row is only resized; actualizarArrastre or the settle step owns its position.
    if (movida) {
        movida->resize(ancho, altoFila(movida, ancho));
        movida->colocarSuperficie();
    }
}

QScrollArea* ListaReordenable::areaDesplazable() const
{
    // The nearest ancestor scroll area whose scrolled widget is this list or contains it; none
    // means no auto-scroll.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            if (area->widget() && (area->widget() == this || area->widget()->isAncestorOf(this)))
                return area;
    }
    return nullptr;
}

void ListaReordenable::presionManija(Fila* f, QPoint global)
{
    // Refused while another drag exists or the row is swiping.
    if (!f || arrastre_.fila || f->ocupada())
        return;
    arrastre_ = {};
    arrastre_.fila = f;
    arrastre_.origen = indiceDe(f);
    arrastre_.globalInicial = global;
    arrastre_.globalActual = global;
    // Grab offset inside the row, so the row keeps the same point under the pointer while it
    // moves.
    arrastre_.agarreY = mapFromGlobal(global).y() - f->y();
    // Starting at the origin, a release without crossing a neighbour ends with reordenada(i, i).
    arrastre_.destino = arrastre_.origen;
}

void ListaReordenable::moverManija(QPoint global)
{
    if (!arrastre_.fila || arrastre_.asentando)
        return;
    arrastre_.globalActual = global;
    if (!arrastre_.activo) {
        const QPoint d = global - arrastre_.globalInicial;
        // The drag becomes active once the pointer moves the start-drag distance along either
        // axis.
        if (std::abs(d.y()) < QApplication::startDragDistance() && std::abs(d.x()) < QApplication::startDragDistance())
            return;
        arrastre_.activo = true;
        // On activation the row's layout animation stops, raise() makes it paint over its
        // siblings, and auto-scroll starts only inside a scroll area.
        if (arrastre_.fila->animacionPos)
            arrastre_.fila->animacionPos->stop();
        arrastre_.fila->raise();
        arrastre_.fila->setElevada(true);
        if (areaDesplazable())
            autodesplazamiento_->start();
    }
    actualizarArrastre();
}

void ListaReordenable::actualizarArrastre()
{
    Fila* f = arrastre_.fila;
    if (!f || !arrastre_.activo)
        return;
    const int ancho = std::max(0, width() - margenes_.left() - margenes_.right());
    const int alto = altoFila(f, ancho);
    // The top is clamped between the top margin and the last slot; alturaContenido includes the
    // dragged row, so fondo is where the row sits when placed at the end.
    const int fondo = std::max(margenes_.top(), alturaContenido(width()) - margenes_.bottom() - alto);
    const int arriba =
        std::clamp(mapFromGlobal(arrastre_.globalActual).y() - arrastre_.agarreY, margenes_.top(), fondo);
    f->move(margenes_.left(), arriba);
    f->colocada = true;

    // The other rows, as laid out with the gap at the current destination. The gap moves past a
    // neighbour once the dragged row's leading edge crosses that neighbour's middle.
    QList<Fila*> otras;
    QList<int> alturas;
    for (Fila* o : std::as_const(filas_)) {
        if (o != f) {
            otras.append(o);
            alturas.append(altoFila(o, ancho));
        }
    }
    // Top of other row k when no gap is inserted.
    auto arribaSinHueco = [&](int k) {
        int y = margenes_.top();
        for (int j = 0; j < k; ++j)
            y += alturas[j] + espaciado_;
        return y;
    };
    const int abajo = arriba + alto;
    const int n = static_cast<int>(otras.size());
    // Hysteresis, with 50 px rows, spacing 8 and top margin 0, starting at t = 0: the gap moves
    // past row 0 once the row's top passes 33 (bottom beyond 83, row 0's middle when pushed down
    // to 58), but moves back only when the top goes above 25; between them t stays.
    int t = std::clamp(arrastre_.destino, 0, n);
    for (;;) {
        if (t > 0 && arriba < arribaSinHueco(t - 1) + alturas[t - 1] / 2) {
            --t;
            continue;
        }
        if (t < n && abajo > arribaSinHueco(t) + alto + espaciado_ + alturas[t] / 2) {
            ++t;
            continue;
        }
        break;
    }
    // The others are re-laid out, animated, only when the destination changes.
    if (t != arrastre_.destino) {
        arrastre_.destino = t;
        distribuir(true);
    }
}

void ListaReordenable::autodesplazar()
{
    QScrollArea* area = areaDesplazable();
    if (!area || !arrastre_.activo || arrastre_.asentando) {
        autodesplazamiento_->stop();
        return;
    }
    // Pointer position in viewport coordinates, taken from the last recorded global point, so
    // scrolling works while the mouse is still.
    const int y = area->viewport()->mapFromGlobal(arrastre_.globalActual).y();
    const int alto = area->viewport()->height();
    int paso = 0;
    // Speed grows toward the edge: at y = 10 the step is min(16, 30/2 + 1) = -16, at y = 30 it is
    // -6; the bottom band mirrors this.
    if (y < kZonaAutodesplazamiento)
        paso = -std::min(kPasoAutodesplazamiento, (kZonaAutodesplazamiento - y) / 2 + 1);
    else if (y > alto - kZonaAutodesplazamiento)
        paso = std::min(kPasoAutodesplazamiento, (y - (alto - kZonaAutodesplazamiento)) / 2 + 1);
    if (paso == 0)
        return;
    QScrollBar* barra = area->verticalScrollBar();
    const int antes = barra->value();
    barra->setValue(antes + paso);
    // The drag is recomputed only when the bar actually moved, not at either end of its range.
    if (barra->value() != antes)
        actualizarArrastre();
}

void ListaReordenable::soltarManija(QPoint global)
{
    if (!arrastre_.fila || arrastre_.asentando)
        return;
    if (!arrastre_.activo) {
        // A press without movement clears the state and emits nothing.
        arrastre_ = {}; // a press without a drag
        return;
    }
    arrastre_.globalActual = global;
    actualizarArrastre();
    autodesplazamiento_->stop();
    // asentando stops further moves, auto-scroll and resize re-placement from fighting the settle
    // animation.
    arrastre_.asentando = true;

    Fila* f = arrastre_.fila;
    const int ancho = std::max(0, width() - margenes_.left() - margenes_.right());
    int y = margenes_.top();
    int k = 0;
    // The slot's top is the sum of the heights and spacing of the other rows before destino.
    for (Fila* o : std::as_const(filas_)) {
        if (o == f)
            continue;
        if (k == arrastre_.destino)
            break;
        y += altoFila(o, ancho) + espaciado_;
        ++k;
    }
    const QPoint destino(margenes_.left(), y);
    if (duracion_ <= 0 || f->pos() == destino) {
        f->move(destino);
        terminarArrastre();
        return;
    }
    moverA(f, destino, true);
    QPointer<ListaReordenable> self(this);
    // terminarArrastre runs when the settle animation ends; the QPointer covers the list's
    // destruction first.
    connect(f->animacionPos.data(), &QAbstractAnimation::finished, this, [self] {
        if (self)
            self->terminarArrastre();
    });
}

void ListaReordenable::terminarArrastre()
{
    Fila* f = arrastre_.fila;
    const int origen = arrastre_.origen;
    const int destino = arrastre_.destino;
    autodesplazamiento_->stop();
    // The state is cleared before emitting, so slots see no drag in progress and may start new
    // reorders or drags.
    arrastre_ = {};
    if (!f)
        return;
    f->setElevada(false);
    // destino counts the other rows; converted to the current order's "insert before" index:
    // origin 1 to destination 3 emits (1, 4), origin 3 to destination 1 emits (3, 1).
    const int nuevo = destino > origen ? destino + 1 : destino;
    QPointer<ListaReordenable> self(this);
    emit reordenada(origen, nuevo);
    // A slot may delete the list; otherwise the relayout puts rows in whatever order filas_ now
    // has, so an unanswered reorder animates back.
    if (self)
        distribuir(true); // back to the owner's order, whatever it did
}

void ListaReordenable::teclaManija(Fila* f, int paso)
{
    // Refused during a drag or while the row is busy.
    if (!f || arrastre_.fila || f->ocupada())
        return;
    const int i = indiceDe(f);
    const int j = i + paso;
    if (i < 0 || j < 0 || j >= filas_.size())
        return;
    // Same convention as a drop: row 2 moving down emits (2, 4), before current row 4; moving up
    // emits (2, 1). Nothing is emitted at the list's ends.
    emit reordenada(i, paso > 0 ? i + 2 : i - 1);
}

void ListaReordenable::filaDeslizada(Fila* f)
{
    // Looked up now because other rows may have moved or gone during the animations; a row already
    // removed reports nothing.
    const int i = indiceDe(f);
    if (i < 0)
        return;
    QPointer<Fila> fila(f);
    QPointer<ListaReordenable> self(this);
    emit descartada(i);
    if (!self || !fila)
        return;
    // quitarFila during the signal removes it from filas_; a row still there is restored and laid
    // out without animation.
    if (indiceDe(fila) >= 0) { // the owner kept it: bring it back
        fila->restaurar();
        updateGeometry();
        distribuir(false);
    }
}

} // namespace ui
