/*
 * Builds a card with a title and close button, a hint, two hidden password fields, and Cancelar
 * and Actualizar buttons. Actualizar runs _actualizar, which checks both fields and picks the id
 * to send. It then hands the request to ui::form::guardar, whose callback keeps guardando_ and the
 * button's loading state in step while the save runs.
 */
#include "widgets/dialogs/cambio_password_dialog.h"

#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "services/usuarios_service.h"
#include "ui/botones/boton.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr QRgb kGris = ui::tema::gris500;
constexpr QRgb kTextoGris = ui::tema::gris600;

// _macInputDecoration: the look of both inputs.
ui::AspectoCampo aspectoClave()
{
    ui::AspectoCampo a = ui::AspectoCampo::encima();
    a.separacionEtiqueta = 6;
    a.radio = 10;
    a.relleno = QMargins(14, 14, 14, 14);
    a.borde = ui::tema::gris300;
    a.pixelesTexto = 14;
    a.pesoTexto = QFont::Medium;
    a.tamIcono = 16;
    a.colorIcono = kGris;
    a.tamOjo = 18;
    a.colorOjo = kGris;
    // A crossed-out eye while the text is hidden, an open one while it shows.
    a.iconoOjoOculto = QStringLiteral("visibility_off");
    a.iconoOjoVisible = QStringLiteral("visibility");
    return a;
}

// Each field and its parts take names from nombre: "nueva" gives "nueva", "nuevaTexto" and
// "nuevaError". Each field starts with its text hidden.
ui::CampoTexto* campoClave(const QString& etiqueta, const QString& icono, const QString& nombre)
{
    auto* c = new ui::CampoTexto(etiqueta, icono, aspectoClave());
    c->setObjectName(nombre);
    c->lineEdit()->setObjectName(nombre + QStringLiteral("Texto"));
    c->etiquetaError()->setObjectName(nombre + QStringLiteral("Error"));
    c->setPista(QStringLiteral("****"));
    c->setContrasena(true);
    return c;
}

// A card at every width (no threshold), without a shadow or a height cap.
ui::form::MarcoFormulario::Opciones opcionesMarco()
{
    ui::form::MarcoFormulario::Opciones op;
    op.umbral = 0;
    op.anchoTarjeta = CambioPasswordDialog::kAncho;
    op.sombraDifuminado = 0;
    op.margenAncho = 28;
    return op;
}

} // namespace

CambioPasswordDialog::CambioPasswordDialog(QString usuarioId, QWidget* parent)
    : ui::form::MarcoFormulario(opcionesMarco(), parent), usuarioId_(std::move(usuarioId))
{
    setObjectName(QStringLiteral("cambioPasswordDialog"));
    setAccessibleName(QStringLiteral("Cambiar contraseña"));
    QVBoxLayout* raiz = this->raiz();

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(ui::etiqueta(QStringLiteral("Cambiar contraseña"), ui::tema::fuente(20, QFont::Bold),
                                     ui::tema::color(ui::tema::textoPrincipal)),
                        1);
    auto* cerrar = ui::form::botonCerrar({ui::tema::color(kGris), 20, 32});
    cerrar->setObjectName(QStringLiteral("cerrarPassword"));
    // Both the close button and Cancelar pop the dialog without a value.
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    raiz->addSpacing(12);
    auto* ayuda = ui::etiqueta(QStringLiteral("Ingrese su nueva contraseña de acceso."), ui::tema::fuente(13),
                               ui::tema::color(kTextoGris));
    ayuda->setWordWrap(true);
    raiz->addWidget(ayuda);
    raiz->addSpacing(24);

    nueva_ = campoClave(QStringLiteral("Nueva contraseña"), QStringLiteral("lock_outline"), QStringLiteral("nueva"));
    raiz->addWidget(nueva_);
    raiz->addSpacing(16);
    confirmacion_ = campoClave(QStringLiteral("Confirmar contraseña"), QStringLiteral("lock_clock"),
                               QStringLiteral("confirmacion"));
    confirmacion_->setCualOjo(QStringLiteral("de confirmación"));
    raiz->addWidget(confirmacion_);
    raiz->addSpacing(32);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(12);
    botones->addStretch(1);
    auto a = ui::kit::Boton::aspecto(ui::kit::Boton::Tipo::Texto, ui::tema::color(kGris), 14, 40);
    // The inactive ink is made the normal ink, so Cancelar looks the same enabled or not.
    a.tintaInactiva = a.tinta;
    auto* cancelar = new ui::kit::Boton(QStringLiteral("Cancelar"), QString(), a);
    cancelar->setObjectName(QStringLiteral("cancelarPassword"));
    connect(cancelar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    botones->addWidget(cancelar);
    actualizar_ = new ui::BotonPrimario(QStringLiteral("Actualizar"));
    actualizar_->setObjectName(QStringLiteral("actualizarPassword"));
    actualizar_->setFont(ui::tema::fuente(14, QFont::Bold));
    actualizar_->setFixedHeight(40);
    actualizar_->setRadio(10);
    connect(actualizar_, &QAbstractButton::clicked, this, [this] { _actualizar(); });
    botones->addWidget(actualizar_);
    raiz->addLayout(botones);
}

QCoro::Task<void> CambioPasswordDialog::_actualizar()
{
    // A second click while a save is running returns at once; guardando_ is set and cleared only
    // by the guardar callback below.
    if (guardando_)
        co_return;
    // The rules hold for the text that is sent (trimmed); the two inputs must match exactly.
    const QString clave = nueva_->texto().trimmed();
    const QString confirmacion = confirmacion_->texto();
    // Both fields are checked before returning, so both messages can show at once. A new password
    // of "  abc  " trims to 3 characters and gets "Mínimo 8 caracteres".
    nueva_->setError(clave.isEmpty()    ? QStringLiteral("Ingrese nueva contraseña")
                     : clave.size() < 8 ? QStringLiteral("Mínimo 8 caracteres")
                                        : QString());
    confirmacion_->setError(confirmacion.isEmpty() ? QStringLiteral("Confirme la contraseña") : QString());
    if (nueva_->tieneError() || confirmacion_->tieneError())
        co_return;
    // This compares the untrimmed first field with the confirmation. "secreto12 " and "secreto12"
    // pass the length check but are reported as not matching.
    if (nueva_->texto() != confirmacion) {
        confirmacion_->setError(QStringLiteral("Las contraseñas no coinciden"));
        co_return;
    }
    // The signed-in user's own record answers with its integer user id.
    Json id(net::aStd(usuarioId_));
    // The numeric userId replaces the string id only when the signed-in user is the one being
    // changed and has a userId. Otherwise usuarioId_ is sent as it is.
    const auto& u = AuthService::instance().usuarioActual();
    if (u && u->id == usuarioId_ && u->userId)
        id = Json(*u->userId);
    UsuariosService servicio(ApiConfigService::instance().baseUrl());
    // The request is built by a lambda that holds its own copies of the service, the trimmed
    // password and the id, so guardar can call it later.
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            // guardar reports the start and end of the save here. The flag blocks repeat clicks
            // and the button shows it is loading.
            guardando_ = ocupado;
            actualizar_->setCargando(ocupado);
        },
        {.error = QStringLiteral("Error al actualizar"),
         .consola = QStringLiteral("Error al actualizar la contraseña: "),
         .fallo = QStringLiteral("Error al actualizar")},
        [servicio, clave, id]() mutable { return servicio.actualizarPassword(clave, id); });
    // The coroutine stays suspended until the save finishes, so guardando_ is cleared before
    // another _actualizar can proceed.
    co_await std::move(guardado);
}
