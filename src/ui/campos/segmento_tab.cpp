#include "ui/campos/segmento_tab.h"

#include "ui/acceso/eleccion_accesible.h"
#include "ui/acceso/foco.h"
#include "ui/tema/tema.h"

#include <QDynamicPropertyChangeEvent>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <algorithm>
#include <optional>
#include <utility>

namespace ui {

namespace {

constexpr double kRadio = 8;

void pintarPildora(QPainter& p, const QRectF& r, const SegmentoTab::Colores& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.sombra);
    p.drawRoundedRect(r.translated(0, 1), kRadio, kRadio);
    p.setBrush(c.fondoActual);
    p.drawRoundedRect(r, kRadio, kRadio);
}

QRectF dentro(const QRectF& r) { return r.adjusted(0.5, 0.5, -0.5, -0.5); }

// A segment is a page tab to assistive technology, chosen by its press as by a click.
QAccessibleInterface* fabricaAccesible(const QString&, QObject* o)
{
    if (auto* s = qobject_cast<SegmentoTab*>(o))
        return new EleccionAccesible(s, QAccessible::PageTab, [s] { return s->actual(); });
    return nullptr;
}

// The segments of s's track that can take the focus, from left to right.
QList<SegmentoTab*> segmentosDe(const SegmentoTab* s)
{
    QList<SegmentoTab*> out;
    if (!s->parentWidget())
        return out;
    for (auto* o : s->parentWidget()->findChildren<SegmentoTab*>(QString(), Qt::FindDirectChildrenOnly))
        if (o->isVisibleTo(s->parentWidget()) && o->isEnabled() && o->focusPolicy() != Qt::NoFocus)
            out << o;
    std::sort(out.begin(), out.end(), [](const SegmentoTab* a, const SegmentoTab* b) { return a->x() < b->x(); });
    return out;
}

// The raised segment on its way to the newly current one: a widget of the track under the
// segments (which paint no background of their own), shown only while it slides.
class PildoraEnCamino : public QWidget {
public:
    static PildoraEnCamino* de(const QWidget* pista)
    {
        return dynamic_cast<PildoraEnCamino*>(pista->findChild<QWidget*>(nombre(), Qt::FindDirectChildrenOnly));
    }

    explicit PildoraEnCamino(QWidget* pista) : QWidget(pista), anim_(new QVariantAnimation(this))
    {
        setObjectName(nombre());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        anim_->setDuration(SegmentoTab::kDuracionCambio);
        anim_->setEasingCurve(QEasingCurve::OutCubic);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this] {
            setGeometry(parentWidget()->rect());
            update();
        });
        connect(anim_, &QVariantAnimation::finished, this, &PildoraEnCamino::terminar);
    }

    bool enCamino(const SegmentoTab* hacia = nullptr) const
    {
        return anim_->state() == QAbstractAnimation::Running && destino_ && (!hacia || destino_ == hacia);
    }

    // Where the pill is drawn now, in the track's coordinates; the end follows the destination
    // should the track be laid out again meanwhile.
    QRectF ahora() const
    {
        if (!destino_)
            return desde_;
        const double t = anim_->currentValue().toDouble();
        const QRectF b(destino_->geometry());
        return {desde_.x() + (b.x() - desde_.x()) * t, desde_.y() + (b.y() - desde_.y()) * t,
                desde_.width() + (b.width() - desde_.width()) * t,
                desde_.height() + (b.height() - desde_.height()) * t};
    }

    void iniciar(const QRectF& desde, SegmentoTab* destino, const SegmentoTab::Colores& colores)
    {
        desde_ = desde;
        destino_ = destino;
        colores_ = colores;
        dejada_.reset();
        setGeometry(parentWidget()->rect());
        lower();
        show();
        anim_->stop();
        anim_->start();
    }

    // A segment stopped being current: the next one to become current starts from here.
    void dejar(SegmentoTab* segmento)
    {
        if (enCamino(segmento)) {
            dejada_ = ahora();
            terminar();
        } else if (!enCamino()) {
            dejada_ = QRectF(segmento->geometry());
        }
    }

    std::optional<QRectF> tomarDejada() { return std::exchange(dejada_, std::nullopt); }

    void terminar()
    {
        anim_->stop();
        hide();
        if (SegmentoTab* d = std::exchange(destino_, nullptr))
            d->update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!destino_)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarPildora(p, dentro(ahora()), colores_);
    }

private:
    static QString nombre() { return QStringLiteral("pildoraSegmento"); }

    QVariantAnimation* anim_;
    QPointer<SegmentoTab> destino_;
    QRectF desde_;
    std::optional<QRectF> dejada_;
    SegmentoTab::Colores colores_;
};

} // namespace

SegmentoTab::Colores SegmentoTab::coloresPorDefecto()
{
    return {Qt::white, tema::color(tema::gris900), tema::color(tema::gris600), QColor(0, 0, 0, 14),
            tema::color(tema::marca)};
}

SegmentoTab::SegmentoTab(const QString& texto, bool actual, QWidget* parent, const Colores& colores)
    : QAbstractButton(parent), colores_(colores), pintadaActual_(actual)
{
    instalarFabricaAccesible(fabricaAccesible);
    setText(texto);
    setAccessibleName(texto);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(30);
    setProperty("actual", actual);
}

void SegmentoTab::setActual(bool actual)
{
    setProperty("actual", actual);
    update();
}

bool SegmentoTab::actual() const { return property("actual").toBool(); }

void SegmentoTab::setColores(const Colores& c)
{
    colores_ = c;
    update();
}

bool SegmentoTab::event(QEvent* e)
{
    // Screens may set the property directly, so the change is caught here rather than in setActual.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "actual")
        cambioDeActual();
    return QAbstractButton::event(e);
}

void SegmentoTab::cambioDeActual()
{
    const bool ahora = actual();
    if (ahora == pintadaActual_)
        return;
    pintadaActual_ = ahora;
    update();
    EleccionAccesible::avisarCambio(this);
    QWidget* pista = parentWidget();
    if (!pista)
        return;
    PildoraEnCamino* pildora = PildoraEnCamino::de(pista);
    if (!ahora) {
        if (pildora)
            pildora->dejar(this);
        else if (isVisible())
            (new PildoraEnCamino(pista))->dejar(this);
        return;
    }
    // The pill comes from where it is drawn: mid-way, on a segment not yet told it is no longer
    // current, or on the one that just stopped being current.
    std::optional<QRectF> desde;
    if (pildora && pildora->enCamino()) {
        desde = pildora->ahora();
    } else {
        for (auto* s : pista->findChildren<SegmentoTab*>(QString(), Qt::FindDirectChildrenOnly))
            if (s != this && s->pintadaActual_ && s->isVisible())
                desde = QRectF(s->geometry());
    }
    const std::optional<QRectF> dejada = pildora ? pildora->tomarDejada() : std::nullopt;
    if (!desde)
        desde = dejada;
    if (!isVisible() || !desde || *desde == QRectF(geometry())) {
        if (pildora)
            pildora->terminar();
        return;
    }
    if (!pildora)
        pildora = new PildoraEnCamino(pista);
    pildora->iniciar(*desde, this, colores_);
}

void SegmentoTab::keyPressEvent(QKeyEvent* e)
{
    if (kit::activarConEnter(this, e))
        return;
    // Left and Right go round the segments of the track, as between tabs; choosing stays a press.
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && e->modifiers() == Qt::NoModifier) {
        const QList<SegmentoTab*> pista = segmentosDe(this);
        const auto n = pista.size();
        const auto i = pista.indexOf(this);
        if (n > 1 && i >= 0) {
            const auto paso = (e->key() == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight) ? 1 : n - 1;
            pista.at((i + paso) % n)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    QAbstractButton::keyPressEvent(e);
}

void SegmentoTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool esActual = actual();
    const QRectF r = dentro(QRectF(rect()));
    // While the pill slides here the track draws it.
    const PildoraEnCamino* pildora = parentWidget() ? PildoraEnCamino::de(parentWidget()) : nullptr;
    if (esActual && !(pildora && pildora->enCamino(this)))
        pintarPildora(p, r, colores_);
    if (kit::conMarca(this))
        kit::pintarFoco(p, r, kRadio, colores_.foco);
    p.setFont(tema::fuente(12, esActual ? QFont::Bold : QFont::Normal));
    p.setPen(esActual ? colores_.textoActual : colores_.texto);
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace ui
