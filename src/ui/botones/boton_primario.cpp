/*
 * Builds the kit's filled button in one fixed primary look and adds a loading state on top of the
 * kit's busy state. aspectoPrimario derives the whole look from a single fill and radius, so
 * setColorFondo and setRadio each rebuild the entire look, taking the other value from the current
 * look. setCargando saves the enabled state and the focus before disabling the button, and puts
 * both back when loading ends.
 */
#include "ui/botones/boton_primario.h"

#include "ui/tema/tema.h"

#include <QApplication>

namespace ui {

namespace {

kit::Boton::Aspecto aspectoPrimario(const QColor& fondo, int radio)
{
    kit::Boton::Aspecto a;
    a.alto = 48;
    a.pixeles = 15;
    a.peso = QFont::DemiBold;
    a.margen = 48;
    a.radio = a.radioPulsado = radio;
    a.fondo = a.fondoOcupado = fondo;
    // Hover and press are derived from the fill: 12% lighter on hover and 20% darker when pressed,
    // so a new fill also changes these two layers.
    a.fondoEncima = fondo.lighter(112);
    a.fondoPulsado = fondo.darker(120);
    a.fondoInactivo = tema::color(tema::m3::onSurface, 0.12);
    a.tinta = a.foco = a.colorSpinner = Qt::white;
    a.tintaInactiva = tema::color(tema::m3::onSurface, 0.38);
    a.focoDentro = true;
    a.spinner = 20;
    a.trazoSpinner = 2.5;
    a.ocupadoSinTexto = true;
    return a;
}

} // namespace

BotonPrimario::BotonPrimario(const QString& texto, QWidget* parent)
    : kit::Boton(texto, QString(), aspectoPrimario(tema::color(tema::marca), 12), parent)
{
    setFont(tema::fuente(15, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void BotonPrimario::setCargando(bool cargando)
{
    // A repeated call with the same state returns here, so the second call cannot overwrite the
    // saved state with the disabled state that the first call set.
    if (ocupado() == cargando)
        return;
    if (cargando) {
        habilitadoAntes_ = isEnabled();
        teniaFoco_ = hasFocus();
        setEnabled(false);
        // This is read after setEnabled(false), so it records the widget that took the focus when
        // the button lost it.
        relevo_ = QApplication::focusWidget();
    } else {
        setEnabled(habilitadoAntes_);
        // Back from where disabling sent it, unless the user has moved it since.
        if (teniaFoco_ && relevo_ == QApplication::focusWidget() && isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
        teniaFoco_ = false;
    }
    setOcupado(cargando);
    setAccessibleDescription(cargando ? QStringLiteral("Cargando") : QString());
}

void BotonPrimario::setColorFondo(const QColor& color)
{
    // The stored radius is a double. It is cut to an int here, and aspectoPrimario stores it again
    // as both radio and radioPulsado.
    setAspecto(aspectoPrimario(color, static_cast<int>(aspectoActual().radio)));
}

void BotonPrimario::setRadio(int radio) { setAspecto(aspectoPrimario(aspectoActual().fondo, radio)); }

// At least 88 wide, and always 48 high to match the look's alto.
QSize BotonPrimario::sizeHint() const { return {qMax(kit::Boton::sizeHint().width(), 88), 48}; }

QSize BotonPrimario::minimumSizeHint() const { return {64, 40}; }

} // namespace ui
