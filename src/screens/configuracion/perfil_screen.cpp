/*
 * Builds the signed-in user's profile page and opens the password-change dialog from it.
 * `_contenido` reads the current user from `AuthService` each time it is called and returns either
 * a message or a column made of the header, the personal-data card and the security card. The
 * "Cambiar contraseña" row starts the `_cambiarPassword` coroutine. That coroutine uses `abierto_`
 * so that only one dialog is open at a time, and it shows a success toast once the dialog is
 * closed with `true`.
 */
#include "screens/configuracion/perfil_screen.h"

#include "net/consola.h"
#include "services/auth_service.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "widgets/dialogs/cambio_password_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

PerfilScreen::PerfilScreen(QWidget* parent) : VistaCuenta(QStringLiteral("Mi Perfil"), parent)
{
    setObjectName(QStringLiteral("perfilScreen"));
    _iniciar();
}

QWidget* PerfilScreen::_contenido(bool ancho)
{
    const auto& u = AuthService::instance().usuarioActual();
    // Without a signed-in user the page is only a message, and none of the rows below are built.
    if (!u)
        return mensaje(QStringLiteral("No se pudo cargar la información del usuario"));

    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The first character of the trimmed given names, upper-cased; without one, the person icon.
    const QString nombres = u->nombres.trimmed();
    QWidget* circulo = nombres.isEmpty() ? iconoCirculo(QStringLiteral("person"), ancho ? 48 : 32, ancho)
                                         : letraCirculo(nombres.left(1).toUpper(), ancho);
    // The wide layout uses a 48 px circle icon and the narrow one a 32 px icon.
    v->addWidget(cabecera(circulo, u->nombreCompleto(), u->rolDescripcion, ui::tema::azul700, ui::tema::azul50, ancho));
    v->addSpacing(48);
    v->addWidget(tituloSeccion(QStringLiteral("Información personal")));
    v->addSpacing(16);
    const QString noRegistrado = QStringLiteral("No registrado");
    // An empty e-mail or telephone reads "No registrado". Any state other than "AC", including an
    // empty one, reads "Inactivo".
    v->addWidget(tarjeta({
        fila(QStringLiteral("person"), QStringLiteral("Nombre de usuario"), u->usuario, QStringLiteral("valorUsuario")),
        fila(QStringLiteral("email"), QStringLiteral("Correo electrónico"),
             u->correo.isEmpty() ? noRegistrado : u->correo, QStringLiteral("valorCorreo")),
        fila(QStringLiteral("smartphone"), QStringLiteral("Teléfono"),
             u->telefono.isEmpty() ? noRegistrado : u->telefono, QStringLiteral("valorTelefono")),
        fila(QStringLiteral("badge"), QStringLiteral("Estado de la cuenta"),
             u->estado == QLatin1String("AC") ? QStringLiteral("Activo") : QStringLiteral("Inactivo"),
             QStringLiteral("valorEstado")),
    }));
    v->addSpacing(40);
    v->addWidget(tituloSeccion(QStringLiteral("Seguridad")));
    v->addSpacing(16);
    QAbstractButton* cambiar = filaAccion(QStringLiteral("lock_outline"), QStringLiteral("Cambiar contraseña"));
    cambiar->setObjectName(QStringLiteral("cambiarPassword"));
    connect(cambiar, &QAbstractButton::clicked, this, [this] { _cambiarPassword(); });
    v->addWidget(tarjeta({cambiar}));
    return w;
}

QCoro::Task<void> PerfilScreen::_cambiarPassword()
{
    const auto& u = AuthService::instance().usuarioActual();
    auto* nav = ui::Navigator::of(this);
    // A second click while the dialog is open does nothing. A missing user or navigator does
    // nothing as well.
    if (!u || !nav || abierto_)
        co_return;
    QPointer self(this);
    abierto_ = true;
    try {
        ui::OpcionesRuta op;
        op.anchoDialogo = CambioPasswordDialog::kAncho;
        op.fondoTransparente = true;
        auto tarea = nav->showDialog(new CambioPasswordDialog(u->id), op);
        const ui::ResultadoRuta r = co_await std::move(tarea);
        // The screen may be destroyed while the dialog is awaited, so members are touched only
        // while `self` is still set.
        if (!self)
            co_return;
        abierto_ = false;
        // Only a result holding a `bool` `true` counts as a changed password. A dialog that is
        // cancelled, or that returns any other type, shows no toast.
        if (r && r->typeId() == QMetaType::Bool && r->toBool())
            NotificationService::instance().showSuccess(this, QStringLiteral("Contraseña actualizada correctamente"));
    } catch (const std::exception& e) {
        if (self)
            abierto_ = false;
        net::consola(QStringLiteral("Error abriendo el cambio de contraseña: ") + QString::fromUtf8(e.what()));
    }
}
