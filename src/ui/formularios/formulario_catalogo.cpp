/*
 * Builds the one-field catalogue create form on top of form::MarcoFormulario, which owns the root
 * column, the width watch, margins, shadow and card painting. The constructor fills the frame's
 * column with the handle, title row, field and action row. _aplicarDisposicion shows, hides and
 * sizes these parts, and runs again on each anchoCambiado from the frame. Saving checks the
 * trimmed text and passes the subclass's _registrar call to form::guardar.
 */
#include "ui/formularios/formulario_catalogo.h"

#include "ui/botones/boton.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/tema/pintura.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int kAnchoTarjeta = 400;
constexpr int kMargen = 28;

form::MarcoFormulario::Opciones opcionesMarco()
{
    form::MarcoFormulario::Opciones op;
    op.umbral = FormularioCatalogo::kUmbral;
    op.anchoTarjeta = kAnchoTarjeta;
    // A narrow fraction of 0 leaves the narrow sheet with no window-height cap in the frame's
    // _altoMaximo. Both looks use the same 28-px margin.
    op.fraccionAltoEstrecho = 0;
    op.margenAncho = op.margenEstrecho = kMargen;
    return op;
}

// "Cancelar": a grey text button.
kit::Boton* botonCancelar()
{
    auto a = kit::Boton::aspecto(kit::Boton::Tipo::Texto, tema::color(tema::gris600), 14, 44);
    a.radio = a.radioPulsado = 10;
    a.fondoEncima = QColor(0, 0, 0, 10);
    a.fondoPulsado = QColor(0, 0, 0, 20);
    a.tintaInactiva = a.tinta;
    return new kit::Boton(QStringLiteral("Cancelar"), QString(), a);
}

} // namespace

FormularioCatalogo::FormularioCatalogo(Config config, QWidget* parent)
    : form::MarcoFormulario(opcionesMarco(), parent), config_(std::move(config))
{
    setObjectName(config_.nombre);
    setAccessibleName(config_.titulo);

    // raiz() is the frame's column and the parts go straight into it, so the handle is item 0 and
    // its spacing is item 1, the index _aplicarDisposicion relies on.
    QVBoxLayout* col = raiz();
    asa_ = new form::Asa;
    col->addWidget(asa_, 0, Qt::AlignHCenter);
    col->addSpacing(16);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    titulo_ = etiqueta(config_.titulo, tema::fuente(20, QFont::Bold), tema::color(tema::textoPrincipal));
    titulo_->setObjectName(QStringLiteral("tituloFormulario"));
    titulo_->setWordWrap(true);
    cabecera->addWidget(titulo_, 1);
    // The wide close icon in a light grey circle, or on nothing.
    auto* cerrar = config_.cerrarEnCirculo
                       ? form::botonCerrar({tema::color(tema::gris600), 20, 36, tema::color(tema::gris100), 18})
                       : form::botonCerrar({tema::color(tema::gris600), 20, 32});
    cerrar->setObjectName(QStringLiteral("cerrarFormulario"));
    // Close and Cancelar both pop the route holding this form.
    connect(cerrar, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    cerrar_ = cerrar;
    cabecera->addWidget(cerrar, 0, Qt::AlignVCenter);
    col->addLayout(cabecera);
    col->addSpacing(24);

    AspectoCampo a = AspectoCampo::encima();
    a.radio = 10;
    a.borde = tema::gris300;
    a.colorPista = tema::gris500;
    a.colorIcono = tema::gris500;
    if (config_.campoGrande) {
        a.pixelesTexto = 24;
        a.pesoTexto = QFont::Bold;
        a.alto = 64;
        a.relleno = QMargins(16, 0, 16, 0);
    }
    campo_ = new CampoTexto(config_.etiqueta, config_.icono, a);
    campo_->setObjectName(QStringLiteral("campoFormulario"));
    campo_->setPista(config_.pista);
    campo_->setLongitudMaxima(config_.maximo);
    QLineEdit* edit = campo_->lineEdit();
    edit->setObjectName(QStringLiteral("descripcion"));
    // Only a hint to on-screen keyboards; the text keeps its typed case.
    edit->setInputMethodHints(config_.mayusculas ? Qt::ImhUppercaseOnly : Qt::ImhNone);
    if (config_.campoGrande) {
        QFont f = edit->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        edit->setFont(f);
        edit->setAlignment(Qt::AlignCenter);
    }
    campo_->etiquetaError()->setObjectName(QStringLiteral("errorDescripcion"));
    // Enter in the field saves like the button; the isSaving_ check in _guardar drops repeats.
    connect(campo_, &CampoTexto::enviado, this, [this] { _guardar(); });
    col->addWidget(campo_);
    col->addSpacing(28);

    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(12);
    // An expanding spacer that pushes Cancelar and save right in the wide look. It is hidden in
    // the narrow look, where save fills the row.
    empuje_ = new QWidget;
    empuje_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    acciones->addWidget(empuje_);
    auto* cancelar = botonCancelar();
    cancelar->setObjectName(QStringLiteral("cancelarFormulario"));
    connect(cancelar, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    cancelar_ = cancelar;
    acciones->addWidget(cancelar);
    guardar_ = new BotonPrimario(config_.etiquetaGuardar);
    guardar_->setObjectName(QStringLiteral("guardarFormulario"));
    connect(guardar_, &QAbstractButton::clicked, this, [this] { _guardar(); });
    acciones->addWidget(guardar_);
    col->addLayout(acciones);

    _aplicarDisposicion();
    // Applied once now, then again each time the frame reports a change of width class. The frame
    // handles margins, shadow and painting itself.
    connect(this, &form::MarcoFormulario::anchoCambiado, this, [this] { _aplicarDisposicion(); });
}

void FormularioCatalogo::_aplicarDisposicion()
{
    const bool ancho = esAncho();
    asa_->setVisible(!ancho);
    // Item 1 is the 16-px spacing under the handle, shrunk to 0 while the handle is hidden.
    if (auto* s = raiz()->itemAt(1)->spacerItem())
        s->changeSize(0, ancho ? 0 : 16);
    cerrar_->setVisible(ancho);
    cancelar_->setVisible(ancho);
    empuje_->setVisible(ancho);
    // Wide: save is at least 120 px wide, 44 high, with radius 10. Narrow: expanding, 50 high,
    // with radius 12.
    guardar_->setSizePolicy(ancho ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    guardar_->setMinimumWidth(ancho ? 120 : 0);
    guardar_->setFixedHeight(ancho ? 44 : 50);
    guardar_->setRadio(ancho ? 10 : 12);
    // Makes the frame re-read the layout so its size hints follow the new look.
    raiz()->invalidate();
    updateGeometry();
}

QCoro::Task<void> FormularioCatalogo::_guardar()
{
    // A save asked for while one runs (Enter, the disabled button) is ignored.
    if (isSaving_)
        co_return;
    // Trimmed, so spaces alone count as empty. The register lambda below captures this copy, so
    // later edits do not change what is sent.
    const QString texto = campo_->texto().trimmed();
    if (texto.isEmpty()) {
        NotificationService::instance().showInfo(this, config_.textoVacio);
        campo_->setError(config_.textoError);
        co_return;
    }
    campo_->setError(QString());
    // Until the answer is in, only the close button and "Cancelar" end the form.
    auto guardado = form::guardar(
        this,
        [this](bool ocupado) {
            // The busy callback both feeds _guardar's early return and drives the save button's
            // loading state.
            isSaving_ = ocupado;
            guardar_->setCargando(ocupado);
        },
        {.exito = config_.textoExito,
         .exitoEnVentana = true,
         .error = QStringLiteral("Error desconocido"),
         .consola = QStringLiteral("Error al guardar: "),
         .fallo = QStringLiteral("Error desconocido")},
        [this, texto] { return _registrar(texto); });
    co_await std::move(guardado);
}

} // namespace ui
