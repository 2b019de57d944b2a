/*
 * Shows a coloured bar of wrapped white text along the bottom of a window for a set time, with at
 * most one running bar per window. mostrar closes the bar whose timer still runs on the context's
 * window, then creates a new one as a direct child of that window. The constructor places, shows
 * and raises it and starts a single-shot timer whose timeout calls cerrar, which hides the bar and
 * deletes it later. A width watcher re-runs the placement on each resize, and the height follows
 * the wrapped text.
 */
#include "ui/superficies/snack_bar.h"

#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/tema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace ui {

namespace {

// Shared by all windows; a change affects only bars created afterwards.
int duracionPorDefecto = SnackBar::kDuracion;
constexpr int kMinimoAlto = 48;

} // namespace

// Zero or negative restores kDuracion, so setDuracion(0) gives back 4000 ms.
void SnackBar::setDuracion(int ms) { duracionPorDefecto = ms > 0 ? ms : kDuracion; }

int SnackBar::duracion() { return duracionPorDefecto; }

SnackBar* SnackBar::actual(const QWidget* w)
{
    const QWidget* ventana = w ? w->window() : nullptr;
    if (!ventana)
        return nullptr;
    // Only direct children are searched, where mostrar puts bars; a closed bar has a stopped
    // timer, so it is skipped even before deleteLater removes it.
    for (SnackBar* s : ventana->findChildren<SnackBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (s->reloj_->isActive())
            return s;
    return nullptr;
}

SnackBar* SnackBar::mostrar(const QWidget* contexto, const QString& texto, const QColor& fondo, int duracionMs)
{
    QWidget* ventana = contexto ? contexto->window() : nullptr;
    if (!ventana)
        return nullptr;
    if (SnackBar* previa = actual(ventana))
        previa->cerrar();
    // The window owns the bar; the returned pointer stays valid only until cerrar's deferred
    // deletion runs.
    return new SnackBar(ventana, texto, fondo, duracionMs > 0 ? duracionMs : duracion());
}

SnackBar::SnackBar(QWidget* ventana, const QString& texto, const QColor& fondo, int duracionMs)
    : QWidget(ventana), texto_(new QLabel(texto, this)), fondo_(fondo), reloj_(new QTimer(this))
{
    setObjectName(QStringLiteral("snackBar"));
    setAccessibleName(texto);
    texto_->setObjectName(QStringLiteral("textoSnackBar"));
    // Plain text, so markup in the message is shown literally.
    texto_->setTextFormat(Qt::PlainText);
    texto_->setWordWrap(true);
    texto_->setFont(tema::fuente(14));
    QPalette p = texto_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    texto_->setPalette(p);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(16, 14, 16, 14);
    fila->addWidget(texto_, 1, Qt::AlignVCenter);

    reloj_->setSingleShot(true);
    reloj_->setInterval(duracionMs);
    connect(reloj_, &QTimer::timeout, this, &SnackBar::cerrar);
    // The bar keeps to the window's bottom edge and width.
    auto* vigia = new kit::VigiaAncho(this, 0);
    connect(vigia, &kit::VigiaAncho::redimensionada, this, &SnackBar::_colocar);

    // Placed before show so it first appears already at the bottom edge.
    _colocar();
    show();
    // Raised above siblings created before it, such as the routes.
    raise();
    reloj_->start();
}

QString SnackBar::texto() const { return texto_->text(); }

int SnackBar::duracionMs() const { return reloj_->interval(); }

void SnackBar::cerrar()
{
    // Stopping the timer first makes actual() stop reporting this bar at once.
    reloj_->stop();
    hide();
    deleteLater();
}

int SnackBar::heightForWidth(int ancho) const
{
    const QMargins m = layout()->contentsMargins();
    // With a 400-pixel window the label wraps in 368 pixels after the 16-pixel side margins; qMax
    // keeps the width from reaching zero or below.
    const int texto = texto_->heightForWidth(qMax(1, ancho - m.left() - m.right()));
    // A label 17 pixels high gives 17 + 14 + 14 = 45, raised to the 48-pixel minimum.
    return qMax(kMinimoAlto, texto + m.top() + m.bottom());
}

void SnackBar::_colocar()
{
    QWidget* ventana = parentWidget();
    if (!ventana)
        return;
    const int ancho = ventana->width();
    const int alto = heightForWidth(ancho);
    // Bottom-aligned: a 600-pixel-high window and a 48-pixel bar put the bar at y = 552.
    setGeometry(0, ventana->height() - alto, ancho, alto);
}

void SnackBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fondo_);
}

} // namespace ui
