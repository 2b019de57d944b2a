/*
 * A captioned text field whose outline this widget paints itself around the content box. The line
 * edit is the focus proxy and holds the text. An event filter on the edit records focus into
 * enfocado_. Every change of state (focus, error, icon, password toggle, read-only, enabled) goes
 * through _actualizarAspecto, which recolours the caption and icons and asks for a repaint.
 * paintEvent then draws the rounded box over cajaContenido_'s geometry, and the error label sits
 * below the box, outside it.
 */
#include "ui/campo_texto.h"

#include "ui/iconos.h"
#include "ui/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kRadio = 8;
constexpr int kTamIcono = 22;
constexpr QRgb kRelleno = 0xFFF6F6F8;
} // namespace

CampoTexto::CampoTexto(const QString& etiqueta, const QString& icono, QWidget* parent)
    : QWidget(parent),
      etiqueta_(new QLabel(etiqueta)),
      icono_(new QLabel),
      edit_(new QLineEdit),
      errorEtiqueta_(new QLabel),
      cajaContenido_(new QWidget)
{
    setFocusProxy(edit_);
    setAttribute(Qt::WA_Hover);

    etiqueta_->setFont(tema::fuente(12));
    // The caption lets mouse presses through, so a click on it reaches mousePressEvent, which
    // focuses the edit.
    etiqueta_->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit_->setFrame(false);
    edit_->setFont(tema::fuente(15));
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pb = edit_->palette();
    // A transparent base lets the box that paintEvent draws show through the frameless edit.
    pb.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(pb);
    edit_->setTextMargins(0, 0, 0, 0);
    edit_->setAccessibleName(etiqueta);
    // The filter lets eventFilter see the edit's FocusIn and FocusOut, which drive the focused
    // colours.
    edit_->installEventFilter(this);
    icono_->setFixedSize(kTamIcono, kTamIcono);
    icono_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(0, 0, 0, 0);
    textos->setSpacing(1);
    textos->addWidget(etiqueta_);
    textos->addWidget(edit_);

    auto* fila = new QHBoxLayout(cajaContenido_);
    fila->setContentsMargins(12, 7, 8, 7);
    fila->setSpacing(12);
    fila->addWidget(icono_, 0, Qt::AlignVCenter);
    fila->addLayout(textos, 1);
    // The content box is at least 56 high, whatever the fonts ask for.
    cajaContenido_->setMinimumHeight(56);
    cajaContenido_->setCursor(Qt::IBeamCursor);

    errorEtiqueta_->setFont(tema::fuente(12));
    errorEtiqueta_->setWordWrap(true);
    errorEtiqueta_->setContentsMargins(12, 0, 12, 0);
    errorEtiqueta_->hide();
    QPalette pe = errorEtiqueta_->palette();
    pe.setColor(QPalette::WindowText, tema::color(tema::m3::error));
    errorEtiqueta_->setPalette(pe);

    // The outer layout stacks the box and the error label; the hidden label takes no room until an
    // error is set.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(cajaContenido_);
    v->addWidget(errorEtiqueta_);

    connect(edit_, &QLineEdit::textChanged, this, &CampoTexto::textoCambiado);
    connect(edit_, &QLineEdit::returnPressed, this, &CampoTexto::enviado);

    setAccessibleName(etiqueta);
    setIcono(icono);
    _actualizarAspecto();
}

QString CampoTexto::etiqueta() const { return etiqueta_->text(); }

void CampoTexto::setEtiqueta(const QString& etiqueta)
{
    etiqueta_->setText(etiqueta);
    edit_->setAccessibleName(etiqueta);
    setAccessibleName(etiqueta);
}

void CampoTexto::setIcono(const QString& icono)
{
    nombreIcono_ = icono;
    // An empty name hides the icon label, so the layout closes the icon's space.
    icono_->setVisible(!icono.isEmpty());
    _actualizarAspecto();
}

void CampoTexto::setError(const QString& error)
{
    error_ = error;
    errorEtiqueta_->setText(error);
    errorEtiqueta_->setVisible(!error.isEmpty());
    // The error is read out as the edit's accessible description; an empty error clears it.
    edit_->setAccessibleDescription(error);
    _actualizarAspecto();
}

void CampoTexto::setContrasena(bool contrasena)
{
    edit_->setEchoMode(contrasena ? QLineEdit::Password : QLineEdit::Normal);
    // The eye button is built once, on the first call that turns password mode on. Later calls
    // only show or hide it, so no second button or connection is added.
    if (contrasena && !ojo_) {
        ojo_ = new QToolButton(cajaContenido_);
        ojo_->setAutoRaise(true);
        ojo_->setCursor(Qt::PointingHandCursor);
        ojo_->setFocusPolicy(Qt::NoFocus);
        ojo_->setIconSize(QSize(kTamIcono, kTamIcono));
        // The box's layout is the QHBoxLayout made in the constructor, so this cast holds. The
        // button goes after the text column, at the end of the row.
        static_cast<QHBoxLayout*>(cajaContenido_->layout())->addWidget(ojo_, 0, Qt::AlignVCenter);
        connect(ojo_, &QToolButton::clicked, this, [this] {
            edit_->setEchoMode(edit_->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
            _actualizarAspecto();
        });
    }
    if (ojo_)
        ojo_->setVisible(contrasena);
    _actualizarAspecto();
}

void CampoTexto::setSoloLectura(bool soloLectura)
{
    edit_->setReadOnly(soloLectura);
    _actualizarAspecto();
}

void CampoTexto::_actualizarAspecto()
{
    // An error takes priority over focus, and focus over the resting colour.
    const QColor acento = tieneError() ? tema::color(tema::m3::error)
                          : enfocado_  ? tema::color(tema::marca)
                                       : tema::color(tema::m3::onSurfaceVariant);
    QPalette pl = etiqueta_->palette();
    pl.setColor(QPalette::WindowText, acento);
    etiqueta_->setPalette(pl);
    if (!nombreIcono_.isEmpty())
        icono_->setPixmap(pixmapIcono(nombreIcono_, kTamIcono,
                                      enfocado_ && !tieneError() ? acento : tema::color(tema::m3::onSurfaceVariant)));
    if (ojo_) {
        const bool oculto = edit_->echoMode() == QLineEdit::Password;
        // The icon shows the action a click will take: visibility while the text is hidden,
        // visibility_off while it is shown. The tooltip and the accessible name follow the same
        // state.
        ojo_->setIcon(icono(oculto ? QStringLiteral("visibility") : QStringLiteral("visibility_off"), kTamIcono,
                            tema::color(tema::m3::onSurfaceVariant)));
        const QString texto = oculto ? QStringLiteral("Mostrar contraseña") : QStringLiteral("Ocultar contraseña");
        ojo_->setToolTip(texto);
        ojo_->setAccessibleName(texto);
    }
    update();
}

// cajaContenido_ is a direct child, so its geometry is already in this widget's coordinates, which
// is where paintEvent draws.
QRect CampoTexto::_caja() const { return cajaContenido_->geometry(); }

void CampoTexto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is 2 px while the field is focused or has an error, and 1 px otherwise.
    const bool activo = enfocado_ || tieneError();
    const double grosor = activo ? 2.0 : 1.0;
    QColor borde = tieneError() ? tema::color(tema::m3::error)
                   : enfocado_  ? tema::color(tema::marca)
                                : tema::color(tema::m3::outlineVariant);
    // A disabled field overrides every other outline colour.
    if (!isEnabled())
        borde = tema::color(tema::m3::onSurface, 0.12);
    // The rectangle is inset by half the pen width, so the stroke stays inside the box: a 2-px pen
    // is inset by 1.
    const double m = grosor / 2.0;
    p.setPen(QPen(borde, grosor));
    p.setBrush(isEnabled() ? tema::color(kRelleno) : tema::color(tema::m3::onSurface, 0.04));
    p.drawRoundedRect(QRectF(_caja()).adjusted(m, m, -m, -m), kRadio, kRadio);
}

bool CampoTexto::eventFilter(QObject* o, QEvent* e)
{
    if (o == edit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        enfocado_ = e->type() == QEvent::FocusIn;
        _actualizarAspecto();
    }
    // The event is never consumed, so the edit still handles its own focus events.
    return QWidget::eventFilter(o, e);
}

void CampoTexto::mousePressEvent(QMouseEvent* e)
{
    // A press anywhere on this widget's own area, such as the padding or the caption, sends the
    // focus to the edit.
    edit_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(e);
}

void CampoTexto::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Only the caption and icon colours need updating here; paintEvent reads isEnabled itself on
    // every paint.
    if (e->type() == QEvent::EnabledChange)
        _actualizarAspecto();
}

} // namespace ui
