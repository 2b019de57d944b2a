/*
 * Builds a one-field catalogue create form as a plain widget that switches between a wide card and
 * a narrow sheet body, by the width its VigiaAncho reports against kUmbral. The constructor builds
 * every part once: handle, title and close, the text field, then Cancelar and the save button.
 * _aplicarDisposicion only shows, hides and sizes those parts, so it can run again whenever
 * _revisarAncho sees the width class change. Save, from the button or the field's Enter, goes
 * through _guardar, which checks the trimmed text and hands the register call to form::guardar.
 */
#include "ui/formulario_catalogo.h"

#include "ui/boton_primario.h"
#include "ui/campo_texto.h"
#include "ui/etiquetas.h"
#include "ui/guardado.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/notification_service.h"
#include "ui/pintura.h"
#include "ui/tema.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

namespace {

// The wide card's width, which sizeHint uses in place of the layout's natural width.
constexpr int kAnchoTarjeta = 400;
constexpr int kMargen = 28;

// The small grey drag handle of the narrow sheet.
class Asa : public QWidget {
public:
    Asa() { setFixedSize(40, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::color(tema::asa));
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// "Cancelar": a grey text button.
kit::Boton* botonCancelar()
{
    auto a = kit::Boton::aspecto(kit::Boton::Tipo::Texto, tema::color(tema::gris600), 14, 44);
    // The same radius at rest and pressed, faint black hover and press fills, and a disabled ink
    // equal to the normal ink.
    a.radio = a.radioPulsado = 10;
    a.fondoEncima = QColor(0, 0, 0, 10);
    a.fondoPulsado = QColor(0, 0, 0, 20);
    a.tintaInactiva = a.tinta;
    return new kit::Boton(QStringLiteral("Cancelar"), QString(), a);
}

} // namespace

FormularioCatalogo::FormularioCatalogo(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config))
{
    setObjectName(config_.nombre);
    setAccessibleName(config_.titulo);
    // Measures the parent if one is given, otherwise the form itself, to choose the first layout
    // before the watcher exists.
    ancho_ = kit::VigiaAncho::esAncho(parent ? parent : this, kUmbral);

    raiz_ = new QVBoxLayout(this);
    raiz_->setSpacing(0);
    asa_ = new Asa;
    // The handle is item 0 of raiz_ and the 16-px spacing after it is item 1. _aplicarDisposicion
    // resizes that spacing by index, so nothing may be inserted before them.
    raiz_->addWidget(asa_, 0, Qt::AlignHCenter);
    raiz_->addSpacing(16);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    titulo_ = etiqueta(config_.titulo, tema::fuente(20, QFont::Bold), tema::color(tema::textoPrincipal));
    titulo_->setObjectName(QStringLiteral("tituloFormulario"));
    titulo_->setWordWrap(true);
    cabecera->addWidget(titulo_, 1);
    auto* cerrar =
        new kit::BotonGlifo(QStringLiteral("close"), 20, tema::color(tema::gris600), QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("cerrarFormulario"));
    if (config_.cerrarEnCirculo) {
        // Wide close button: a 36-px button on a light grey background of radius 18; otherwise a
        // plain 32-px button.
        cerrar->setFondo(tema::color(tema::gris100), 18);
        cerrar->setLado(36);
    } else {
        cerrar->setLado(32);
    }
    // Close pops the route holding this form, as Cancelar does.
    connect(cerrar, &QAbstractButton::clicked, this, [this] { Navigator::pop(this); });
    cerrar_ = cerrar;
    cabecera->addWidget(cerrar, 0, Qt::AlignVCenter);
    raiz_->addLayout(cabecera);
    raiz_->addSpacing(24);

    AspectoCampo a = AspectoCampo::encima();
    a.radio = 10;
    a.borde = tema::gris300;
    a.colorPista = tema::gris500;
    a.colorIcono = tema::gris500;
    // The large field: 24-px bold text in a 64-px box with 16-px side padding.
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
    // Only a hint to on-screen keyboards; the typed text itself is never changed.
    edit->setInputMethodHints(config_.mayusculas ? Qt::ImhUppercaseOnly : Qt::ImhNone);
    if (config_.campoGrande) {
        QFont f = edit->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        edit->setFont(f);
        edit->setAlignment(Qt::AlignCenter);
    }
    campo_->etiquetaError()->setObjectName(QStringLiteral("errorDescripcion"));
    // Enter in the field saves like the button. Both land in _guardar, whose isSaving_ check drops
    // a request made while a save runs.
    connect(campo_, &CampoTexto::enviado, this, [this] { _guardar(); });
    raiz_->addWidget(campo_);
    raiz_->addSpacing(28);

    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(12);
    // An expanding spacer that pushes Cancelar and save to the right in the wide look. It is
    // hidden in the narrow look, where save expands instead.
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
    raiz_->addLayout(acciones);

    // Applies the starting look before the watcher is connected; after that, only a change of
    // width class re-applies it.
    _aplicarDisposicion();
    vigia_ = new kit::VigiaAncho(this, kUmbral, [this] { _revisarAncho(); });
}

void FormularioCatalogo::_revisarAncho()
{
    // The watcher compares against kUmbral (700). For example, a width going from 800 to 650 flips
    // ancho_ to false and re-lays out once; resizes that stay on one side change nothing.
    const bool ancho = vigia_->ancho();
    if (ancho != ancho_) {
        ancho_ = ancho;
        _aplicarDisposicion();
    }
}

void FormularioCatalogo::_aplicarDisposicion()
{
    // The top margin is 28 for the card but 12 above the sheet's handle; the other sides stay at
    // 28.
    raiz_->setContentsMargins(kMargen, ancho_ ? kMargen : 12, kMargen, kMargen);
    asa_->setVisible(!ancho_);
    // Item 1 is the spacing under the handle. Shrinking it to 0 in the wide look keeps the hidden
    // handle from leaving a gap.
    if (auto* s = raiz_->itemAt(1)->spacerItem())
        s->changeSize(0, ancho_ ? 0 : 16);
    cerrar_->setVisible(ancho_);
    cancelar_->setVisible(ancho_);
    empuje_->setVisible(ancho_);
    // Wide: save is at least 120 px wide and 44 high, beside Cancelar. Narrow: a single 50-px
    // button that fills the row.
    guardar_->setSizePolicy(ancho_ ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    guardar_->setMinimumWidth(ancho_ ? 120 : 0);
    guardar_->setFixedHeight(ancho_ ? 44 : 50);
    guardar_->setRadio(ancho_ ? 10 : 12);
    if (ancho_) {
        // setGraphicsEffect deletes the effect it replaces, so each wide pass swaps in a fresh
        // shadow; the narrow look removes it.
        auto* sombra = new QGraphicsDropShadowEffect(this);
        sombra->setBlurRadius(25);
        sombra->setOffset(0, 10);
        sombra->setColor(QColor(0, 0, 0, 38));
        setGraphicsEffect(sombra);
    } else {
        setGraphicsEffect(nullptr);
    }
    // Invalidating and calling updateGeometry makes the parent re-read sizeHint, which depends on
    // ancho_.
    raiz_->invalidate();
    updateGeometry();
    update();
}

QSize FormularioCatalogo::sizeHint() const
{
    // Wide: a fixed 400-px card. Narrow: the layout's own width. In both cases the height follows
    // from that width.
    const int w = ancho_ ? kAnchoTarjeta : layout()->totalSizeHint().width();
    return {w, heightForWidth(w)};
}

int FormularioCatalogo::heightForWidth(int ancho) const
{
    // Falls back to the plain hint height when no child wraps its text by width.
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho) : layout()->totalSizeHint().height();
}

void FormularioCatalogo::paintEvent(QPaintEvent*)
{
    // Wide: a card with round corners; narrow: a sheet panel with only its top corners rounded.
    QPainter p(this);
    kit::pintarTile(p, QRectF(rect()), ancho_ ? 16 : 20, Qt::white, Qt::transparent, false, !ancho_);
}

QCoro::Task<void> FormularioCatalogo::_guardar()
{
    // A save asked for while one runs (Enter, the disabled button) is ignored.
    if (isSaving_)
        co_return;
    // Trimmed, so a field of only spaces counts as empty. The register lambda below captures this
    // copy by value, so later edits do not change what is sent.
    const QString texto = campo_->texto().trimmed();
    if (texto.isEmpty()) {
        NotificationService::instance().showInfo(this, config_.textoVacio);
        campo_->setError(config_.textoError);
        co_return;
    }
    // Clears an earlier empty-field error before the save starts.
    campo_->setError(QString());
    // Until the answer is in, only the close button and "Cancelar" end the form.
    auto guardado = form::guardar(
        this,
        [this](bool ocupado) {
            // This busy callback both feeds _guardar's early return and drives the save button's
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
