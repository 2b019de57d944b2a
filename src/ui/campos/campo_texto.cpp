/*
 * Builds a captioned text field: a caption label, a box holding an optional icon, a QLineEdit and,
 * for passwords, an eye button, with an error line under the box. The widget paints the box's
 * rounded outline and fill itself, behind a line edit with a transparent base. An event filter on
 * the line edit tracks focus and, once a press callback is set, turns the field into a picker that
 * runs it on a click, a key or a click in the padding. Most setters store their state and then
 * call _actualizarAspecto, which recolours the caption, icon and eye from the focus and error
 * state and schedules a repaint. AspectoCampo supplies every size and colour; dentro() moves the
 * caption into the box.
 */
#include "ui/campos/campo_texto.h"

#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/tema/estilo.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Turns an aspect's QRgb value into a QColor through tema::color.
QColor argb(QRgb c) { return tema::color(c); }

} // namespace

// The default-constructed aspect, which the constructor without an aspect uses.
AspectoCampo AspectoCampo::encima() { return {}; }

// Null until setContrasena(true) first runs.
QToolButton* CampoTexto::botonOjo() const { return ojo_; }

// Caption inside the box above the text, recoloured with focus and error, in a 52 px high box with
// 16 px side padding; the eye's icon swaps when the password is shown or hidden.
AspectoCampo AspectoCampo::dentro()
{
    AspectoCampo a;
    a.etiquetaEncima = false;
    a.pesoEtiqueta = QFont::Normal;
    a.colorEtiqueta = tema::m3::onSurfaceVariant;
    a.etiquetaSigueFoco = true;
    a.alto = 52;
    a.relleno = QMargins(16, 0, 16, 0);
    a.margenDerechoOjo = 6;
    a.fondo = tema::rellenoCaja;
    a.fondoSoloLectura = tema::rellenoCaja;
    a.borde = tema::bordeCaja;
    a.grosorFoco = 2.0;
    a.pixelesTexto = 15;
    a.pesoTexto = QFont::Normal;
    a.colorPista = tema::gris500;
    a.tamIcono = 20;
    a.colorIcono = tema::gris600;
    a.iconoSigueFoco = true;
    a.tamOjo = 20;
    a.colorOjo = tema::gris600;
    a.iconoOjoOculto = QStringLiteral("visibility_outlined");
    a.iconoOjoVisible = QStringLiteral("visibility_off_outlined");
    return a;
}

CampoTexto::CampoTexto(const QString& etiqueta, const QString& icono, QWidget* parent)
    : CampoTexto(etiqueta, icono, AspectoCampo::encima(), parent)
{}

CampoTexto::CampoTexto(const QString& etiqueta, const QString& icono, const AspectoCampo& aspecto, QWidget* parent)
    : QWidget(parent), aspecto_(aspecto)
{
    // Created in reading order: caption, box and its parts, error line (the focus chain follows).
    etiqueta_ = new QLabel(etiqueta, this);
    cajaContenido_ = new QWidget(this);
    cajaContenido_->setObjectName(QStringLiteral("cajaCampo"));
    icono_ = new QLabel(cajaContenido_);
    edit_ = new QLineEdit(cajaContenido_);
    errorEtiqueta_ = new QLabel(this);
    errorEtiqueta_->setObjectName(QStringLiteral("errorCampo"));

    // Giving this widget focus passes it to the line edit; WA_Hover makes the widget receive hover
    // events.
    setFocusProxy(edit_);
    setAttribute(Qt::WA_Hover);

    etiqueta_->setTextFormat(Qt::PlainText);
    etiqueta_->setFont(tema::fuente(aspecto_.pixelesEtiqueta, static_cast<QFont::Weight>(aspecto_.pesoEtiqueta)));
    // Clicks on the caption reach this widget, whose mousePressEvent focuses the line edit.
    etiqueta_->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit_->setFrame(false);
    edit_->setFont(tema::fuente(aspecto_.pixelesTexto, static_cast<QFont::Weight>(aspecto_.pesoTexto)));
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pb = edit_->palette();
    // Transparent so the box fill drawn in paintEvent shows through the line edit.
    pb.setColor(QPalette::Base, Qt::transparent);
    pb.setColor(QPalette::PlaceholderText, argb(aspecto_.colorPista));
    // A fully transparent colorTexto keeps the palette's own text colour.
    if (qAlpha(aspecto_.colorTexto) != 0)
        pb.setColor(QPalette::Text, argb(aspecto_.colorTexto));
    edit_->setPalette(pb);
    edit_->setTextMargins(0, 0, 0, 0);
    // Lets eventFilter see the line edit's focus, mouse, paint and key events.
    edit_->installEventFilter(this);
    icono_->setFixedSize(aspecto_.tamIcono, aspecto_.tamIcono);
    icono_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* fila = new QHBoxLayout(cajaContenido_);
    fila->setContentsMargins(aspecto_.relleno);
    fila->setSpacing(aspecto_.separacion);
    fila->addWidget(icono_, 0, Qt::AlignVCenter);
    // With the caption above, the edit takes the rest of the row; otherwise caption and edit stack
    // in a column beside the icon.
    if (aspecto_.etiquetaEncima) {
        fila->addWidget(edit_, 1);
    } else {
        auto* textos = new QVBoxLayout;
        textos->setContentsMargins(0, 0, 0, 0);
        textos->setSpacing(1);
        textos->addWidget(etiqueta_);
        textos->addWidget(edit_);
        fila->addLayout(textos, 1);
    }
    // A height of 0 or less leaves the box's height to its layout.
    if (aspecto_.alto > 0)
        cajaContenido_->setFixedHeight(aspecto_.alto);
    cajaContenido_->setCursor(Qt::IBeamCursor);

    errorEtiqueta_->setTextFormat(Qt::PlainText);
    errorEtiqueta_->setFont(tema::fuente(12));
    errorEtiqueta_->setWordWrap(true);
    errorEtiqueta_->setContentsMargins(12, aspecto_.separacionError, 12, 0);
    errorEtiqueta_->hide();
    QPalette pe = errorEtiqueta_->palette();
    pe.setColor(QPalette::WindowText, argb(aspecto_.colorError));
    errorEtiqueta_->setPalette(pe);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The caption joins the outer layout only when it sits above; otherwise it is already in the
    // box.
    if (aspecto_.etiquetaEncima) {
        v->addWidget(etiqueta_);
        v->addSpacing(aspecto_.separacionEtiqueta);
    }
    v->addWidget(cajaContenido_);
    v->addWidget(errorEtiqueta_);

    connect(edit_, &QLineEdit::textChanged, this, &CampoTexto::textoCambiado);
    connect(edit_, &QLineEdit::returnPressed, this, &CampoTexto::enviado);

    etiqueta_->setVisible(!etiqueta.isEmpty());
    _actualizarNombre();
    setIcono(icono);
}

QString CampoTexto::etiqueta() const { return etiqueta_->text(); }

void CampoTexto::setEtiqueta(const QString& etiqueta)
{
    etiqueta_->setText(etiqueta);
    etiqueta_->setVisible(!etiqueta.isEmpty());
    _actualizarNombre();
}

void CampoTexto::setPista(const QString& pista)
{
    edit_->setPlaceholderText(pista);
    _actualizarNombre();
}

void CampoTexto::_actualizarNombre()
{
    // The caption, or the hint when the caption is empty, names both the line edit and the widget.
    const QString nombre = etiqueta_->text().isEmpty() ? edit_->placeholderText() : etiqueta_->text();
    edit_->setAccessibleName(nombre);
    setAccessibleName(nombre);
}

void CampoTexto::setIcono(const QString& icono)
{
    nombreIcono_ = icono;
    // An empty name hides the icon, and _actualizarAspecto then sets no pixmap.
    icono_->setVisible(!icono.isEmpty());
    _actualizarAspecto();
}

void CampoTexto::setError(const QString& error)
{
    // An empty error hides the line and clears the accessible description.
    error_ = error;
    errorEtiqueta_->setText(error);
    errorEtiqueta_->setVisible(!error.isEmpty());
    edit_->setAccessibleDescription(error);
    _actualizarAspecto();
}

void CampoTexto::setContrasena(bool contrasena)
{
    // The eye is made only on the first call with true; later calls just show or hide it.
    if (contrasena && !ojo_) {
        // Hidden passwords show "•" whatever the platform style would pick.
        edit_->setStyle(tema::estilo());
        // Reached by Tab; a click leaves the focus in the text.
        ojo_ = new kit::BotonGlifo(aspecto_.iconoOjoOculto, aspecto_.tamOjo, argb(aspecto_.colorOjo),
                                   QStringLiteral("Mostrar contraseña"), cajaContenido_);
        ojo_->setObjectName(QStringLiteral("ojoCampo"));
        ojo_->setFocusPolicy(Qt::TabFocus);
        ojo_->setFondo(Qt::transparent, 6);
        ojo_->setLado(aspecto_.tamOjo + 8);
        // Appended at the row's end, after the line edit.
        static_cast<QHBoxLayout*>(cajaContenido_->layout())->addWidget(ojo_, 0, Qt::AlignVCenter);
        // Tab goes from the text to the eye.
        QWidget::setTabOrder(edit_, ojo_);
        connect(ojo_, &QToolButton::clicked, this, &CampoTexto::_alternarOjo);
    }
    edit_->setEchoMode(contrasena ? QLineEdit::Password : QLineEdit::Normal);
    if (ojo_)
        ojo_->setVisible(contrasena);
    // With the eye shown the right padding becomes margenDerechoOjo, e.g. 16 → 6 with dentro().
    QMargins m = aspecto_.relleno;
    if (contrasena)
        m.setRight(aspecto_.margenDerechoOjo);
    cajaContenido_->layout()->setContentsMargins(m);
    _actualizarAspecto();
}

void CampoTexto::_alternarOjo()
{
    // Swaps between Normal and Password according to contrasenaOculta().
    edit_->setEchoMode(contrasenaOculta() ? QLineEdit::Normal : QLineEdit::Password);
    _actualizarAspecto();
}

void CampoTexto::setSoloLectura(bool soloLectura)
{
    edit_->setReadOnly(soloLectura);
    _actualizarAspecto();
}

void CampoTexto::setAlPulsar(std::function<void()> alPulsar)
{
    alPulsar_ = std::move(alPulsar);
    // A non-empty callback makes the field a picker: read-only, no context menu, a pointing
    // cursor. Clearing it restores the I-beam cursor but leaves the edit read-only.
    const bool selector = static_cast<bool>(alPulsar_);
    if (selector) {
        edit_->setReadOnly(true);
        edit_->setContextMenuPolicy(Qt::NoContextMenu);
    }
    const Qt::CursorShape cursor = selector ? Qt::PointingHandCursor : Qt::IBeamCursor;
    edit_->setCursor(cursor);
    cajaContenido_->setCursor(cursor);
    _actualizarAspecto();
}

void CampoTexto::setCualOjo(const QString& cual)
{
    cualOjo_ = cual;
    _actualizarAspecto();
}

void CampoTexto::_actualizarAspecto()
{
    const QColor marca = tema::color(tema::marca);
    const QColor error = argb(aspecto_.colorError);
    if (aspecto_.etiquetaSigueFoco) {
        // An error outranks focus, and focus outranks the resting colour.
        const QColor acento = tieneError() ? error : enfocado_ ? marca : argb(aspecto_.colorEtiqueta);
        QPalette pl = etiqueta_->palette();
        pl.setColor(QPalette::WindowText, acento);
        etiqueta_->setPalette(pl);
    } else {
        QPalette pl = etiqueta_->palette();
        pl.setColor(QPalette::WindowText, argb(aspecto_.colorEtiqueta));
        etiqueta_->setPalette(pl);
    }
    if (!nombreIcono_.isEmpty()) {
        // The icon takes the brand colour only while focused without an error.
        const bool marcado = aspecto_.iconoSigueFoco && enfocado_ && !tieneError();
        icono_->setPixmap(pixmapIcono(nombreIcono_, aspecto_.tamIcono, marcado ? marca : argb(aspecto_.colorIcono)));
    }
    if (ojo_) {
        const bool oculto = contrasenaOculta();
        ojo_->setNombre(oculto ? aspecto_.iconoOjoOculto : aspecto_.iconoOjoVisible);
        ojo_->setColor(argb(aspecto_.colorOjo));
        const QString texto = oculto ? QStringLiteral("Mostrar contraseña") : QStringLiteral("Ocultar contraseña");
        ojo_->setToolTip(texto);
        // cualOjo_ is appended after the action, separated by a space.
        ojo_->setAccessibleName(cualOjo_.isEmpty() ? texto : texto + QLatin1Char(' ') + cualOjo_);
    }
    update();
}

QRect CampoTexto::_caja() const { return cajaContenido_->geometry(); }

// Draws the picker's choice elided with an ellipsis at the right, in place of the line edit's own
// painting.
void CampoTexto::_pintarEleccion()
{
    QPainter p(edit_);
    const QRect r = edit_->rect().marginsRemoved(edit_->textMargins());
    const QFontMetrics fm(edit_->font());
    // The line where the line edit draws its own text: 2 px in, centred.
    const QRect linea(r.x() + 2, r.y() + (r.height() - fm.height() + 1) / 2, r.width() - 4, fm.height());
    p.setFont(edit_->font());
    p.setPen(edit_->palette().color(QPalette::Text));
    p.drawText(linea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               fm.elidedText(edit_->text(), Qt::ElideRight, linea.width()));
}

void CampoTexto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool marcado = enfocado_ || tieneError();
    // Focus or an error widens the outline to grosorFoco; otherwise it is 1 px.
    const double grosor = marcado ? aspecto_.grosorFoco : 1.0;
    QColor borde = tieneError() ? argb(aspecto_.colorError)
                   : enfocado_  ? tema::color(tema::marca)
                                : argb(aspecto_.borde);
    // A picker is read-only but keeps the normal fill; only a plain read-only field gets
    // fondoSoloLectura.
    QColor fondo = argb(edit_->isReadOnly() && !alPulsar_ ? aspecto_.fondoSoloLectura : aspecto_.fondo);
    // A disabled field overrides both colours, whatever its focus or error.
    if (!isEnabled()) {
        borde = tema::color(tema::m3::onSurface, 0.12);
        fondo = tema::color(tema::m3::onSurface, 0.04);
    }
    // Insets the rect by half the pen width so the stroke stays inside the box, e.g. 1 px each
    // side for a 2 px pen.
    const double m = grosor / 2.0;
    p.setPen(QPen(borde, grosor));
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(_caja()).adjusted(m, m, -m, -m), aspecto_.radio, aspecto_.radio);
}

bool CampoTexto::eventFilter(QObject* o, QEvent* e)
{
    // Events of other watched objects go to the base class unchanged.
    if (o != edit_)
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        enfocado_ = e->type() == QEvent::FocusIn;
        _actualizarAspecto();
        break;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A left release inside the edit runs the callback and is consumed.
        if (alPulsar_ && m->button() == Qt::LeftButton && edit_->rect().contains(m->position().toPoint())) {
            alPulsar_();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick: return static_cast<bool>(alPulsar_); // no word selection in a picker field
    // Normal echo only, so a masked text is never drawn in clear.
    case QEvent::Paint:
        // A picker's choice is never cut mid-letter at the field's end, as the line edit would.
        if (alPulsar_ && !edit_->text().isEmpty() && edit_->echoMode() == QLineEdit::Normal) {
            _pintarEleccion();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // kit::esTeclaPulsar decides which keys open a picker; those presses never reach the line
        // edit.
        if (alPulsar_ && kit::esTeclaPulsar(static_cast<QKeyEvent*>(e))) {
            alPulsar_();
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

void CampoTexto::mousePressEvent(QMouseEvent* e)
{
    // A press outside the line edit (caption, padding, error line) still focuses it.
    edit_->setFocus(Qt::MouseFocusReason);
    e->accept();
}

void CampoTexto::mouseReleaseEvent(QMouseEvent* e)
{
    // The padding around the text opens the picker too.
    if (alPulsar_ && e->button() == Qt::LeftButton && _caja().contains(e->position().toPoint())) {
        alPulsar_();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void CampoTexto::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // paintEvent reads isEnabled() on its own; this also refreshes the caption, icon and eye
    // colours.
    if (e->type() == QEvent::EnabledChange)
        _actualizarAspecto();
}

} // namespace ui
