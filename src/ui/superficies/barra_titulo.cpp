/*
 * Lays out a title bar by hand, with no layout object. _colocar puts the back arrow at the left,
 * the visible actions from the right end leftwards, and the title in the span left between them.
 * It runs again on a resize, on setVolver, when an action is added, and through the event filter
 * whenever an action is shown, hidden or asks for a new layout. abiertaComoPagina asks the
 * widget's navigator whether that widget is its top route with another route under it.
 */
#include "ui/superficies/barra_titulo.h"

#include "ui/botones/boton.h"
#include "ui/superficies/navigator.h"
#include "ui/textos/etiquetas.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace ui {

namespace {
constexpr int kMargen = 4;        // around the back arrow and the actions
constexpr int kMargenTitulo = 16; // before a title without a back arrow
constexpr int kLadoBoton = 48;
} // namespace

bool abiertaComoPagina(const QWidget* w)
{
    const Navigator* nav = Navigator::of(w);
    // A screen that is the navigator's only route gives false even though it is on top, so no back
    // arrow pops the last route.
    return nav && nav->cantidadRutas() > 1 && nav->rutaSuperior() == w;
}

BarraTitulo::BarraTitulo(const QString& titulo, Aspecto aspecto, QWidget* parent) : QWidget(parent), aspecto_(aspecto)
{
    setFixedHeight(aspecto_.alto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* volver = new kit::BotonGlifo(QStringLiteral("arrow_back"), 24, tema::color(aspecto_.tinta),
                                       QStringLiteral("Volver"), this);
    volver->setObjectName(QStringLiteral("botonVolver"));
    volver->setLado(kLadoBoton);
    volver->hide();
    connect(volver, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    volver_ = volver;
    titulo_ = etiqueta(titulo, tema::fuente(aspecto_.pixeles, QFont::Bold), tema::color(aspecto_.tinta), this);
    titulo_->setObjectName(QStringLiteral("tituloBarra"));
    titulo_->setAlignment((aspecto_.centrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    _colocar();
}

void BarraTitulo::setVolver(bool volver)
{
    volver_->setVisible(volver);
    _colocar();
}

QAbstractButton* BarraTitulo::botonVolver() const { return volver_; }

void BarraTitulo::agregarAccion(QWidget* accion)
{
    // An action hidden on purpose before it was added stays hidden.
    const bool oculta = accion->isHidden() && accion->testAttribute(Qt::WA_WState_ExplicitShowHide);
    accion->setParent(this);
    accion->setVisible(!oculta);
    // Without this filter, hiding or showing an action later would leave the title and the other
    // actions where they were.
    accion->installEventFilter(this);
    acciones_.append(accion);
    _colocar();
}

void BarraTitulo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tema::color(aspecto_.fondo));
}

void BarraTitulo::resizeEvent(QResizeEvent*) { _colocar(); }

bool BarraTitulo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent || e->type() == QEvent::LayoutRequest)
        _colocar();
    return QWidget::eventFilter(o, e);
}

void BarraTitulo::_colocar()
{
    const int alto = height();
    int izquierda = kMargenTitulo;
    // isHidden, not isVisible, so the arrow is placed right even before the bar itself is shown.
    if (!volver_->isHidden()) {
        volver_->move(kMargen, (alto - volver_->height()) / 2);
        izquierda = kMargen + volver_->width();
    }
    int derecha = width() - kMargen;
    // Walks backwards, so the last-added action sits at the far right. Example: width 400 and two
    // visible 48-wide actions give derecha 396, then 348, then 300.
    for (int i = static_cast<int>(acciones_.size()) - 1; i >= 0; --i) {
        QWidget* a = acciones_[i];
        if (a->isHidden())
            continue;
        const QSize s = a->sizeHint().expandedTo(a->minimumSize());
        derecha -= s.width();
        a->setGeometry(derecha, (alto - s.height()) / 2, s.width(), s.height());
    }
    // With actions, the title ends 4 px before the leftmost one placed; when every action is
    // hidden, derecha stays width − 4, so the title ends at width − 8.
    const int finTitulo = acciones_.isEmpty() ? width() - kMargenTitulo : derecha - 4;
    if (aspecto_.centrado) {
        // Centred in the bar, kept clear of both ends.
        const int margen = qMax(izquierda, width() - finTitulo);
        titulo_->setGeometry(margen, 0, qMax(0, width() - 2 * margen), alto);
    } else {
        titulo_->setGeometry(izquierda, 0, qMax(0, finTitulo - izquierda), alto);
    }
}

} // namespace ui
