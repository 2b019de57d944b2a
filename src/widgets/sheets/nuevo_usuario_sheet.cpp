/*
 * Builds and runs the user registration form on the shared form frame. The constructor lays out
 * the fields, draws the first state and starts loading roles. Until that load ends, the save
 * button is disabled and _guardarUsuario returns at once. Editing a field clears its error, and
 * choosing a role clears the role error. Saving checks every field into its optional error and
 * redraws. Only when no error is set does it build the JSON body and hand the request to
 * ui::form::guardar, whose busy callback drives _isSaving.
 */
#include "widgets/sheets/nuevo_usuario_sheet.h"

#include "net/consola.h"
#include "net/json.h"
#include "services/api_config_service.h"
#include "services/roles_service.h"
#include "services/usuarios_service.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

NuevoUsuarioSheet::NuevoUsuarioSheet(QWidget* parent) : ui::form::MarcoFormulario(kUmbral, 700, parent)
{
    setObjectName(QStringLiteral("nuevoUsuarioSheet"));
    setAccessibleName(QStringLiteral("Registrar usuario"));
    _construir();
    _redibujar();
    _cargarRoles();
}

void NuevoUsuarioSheet::_construir()
{
    ponerCabecera(QStringLiteral("Registrar usuario"),
                  QStringLiteral("Ingrese los datos del nuevo usuario del sistema"), true, QStringLiteral("Usuario"));
    auto* contenido = new QWidget;
    auto* campos = new QVBoxLayout(contenido);
    campos->setContentsMargins(0, 0, 0, 4);
    campos->setSpacing(16);

    // Links a field to its error member: typing clears the error and redraws only when one is set,
    // so ordinary typing causes no redraw. The pointer targets a member, so it stays valid as long
    // as the sheet.
    const auto limpiaAlEscribir = [this](ui::CampoTexto* c, std::optional<QString>* error) {
        connect(c->lineEdit(), &QLineEdit::textChanged, this, [this, error] {
            if (*error) {
                error->reset();
                _redibujar();
            }
        });
    };
    nombres_ = ui::form::campo(QStringLiteral("Nombres *"), QStringLiteral("Ej. María Elena"),
                               QStringLiteral("person_outline"), 100, QStringLiteral("Nombres"));
    apellidos_ = ui::form::campo(QStringLiteral("Apellidos *"), QStringLiteral("Ej. Quispe Rojas"),
                                 QStringLiteral("person_outline"), 100, QStringLiteral("Apellidos"));
    usuario_ = ui::form::campo(QStringLiteral("Usuario (Nro. documento)*"), QStringLiteral("Ej. 45781236"),
                               QStringLiteral("alternate_email"), 20, QStringLiteral("Usuario"));
    // The password field uses a copy of the standard look with eye icons added for hiding and
    // showing the text.
    ui::AspectoCampo clave = ui::form::aspectoCampo();
    clave.iconoOjoOculto = QStringLiteral("visibility_off");
    clave.iconoOjoVisible = QStringLiteral("visibility");
    password_ = ui::form::campo(QStringLiteral("Contraseña *"), QStringLiteral("****"), QStringLiteral("lock_outline"),
                                100, QStringLiteral("Password"), clave);
    password_->setContrasena(true);
    auto* rolCol = new QWidget;
    auto* lr = new QVBoxLayout(rolCol);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(0);
    lr->addWidget(ui::form::etiquetaCampo(QStringLiteral("Rol del usuario *")));
    rol_ = new ui::form::Desplegable(QStringLiteral("Rol"));
    rol_->campo()->setNombre(QStringLiteral("Rol del usuario *"));
    // Choosing a role stores its id and clears the role error at once, without waiting for a save.
    connect(rol_, &ui::form::Desplegable::elegido, this, [this](const QString& id) {
        _selectedRolId = id;
        _rolError.reset();
        _redibujar();
    });
    lr->addWidget(rol_);
    lr->addStretch();
    telefono_ = ui::form::campo(QStringLiteral("Teléfono *"), QStringLiteral("Ej. 987 654 321"),
                                QStringLiteral("smartphone"), 20, QStringLiteral("Telefono"));
    telefono_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    ui::form::soloDigitos(telefono_->lineEdit());
    correo_ = ui::form::campo(QStringLiteral("Correo electrónico *"), QStringLiteral("Ej. maria.quispe@correo.com"),
                              QStringLiteral("mail_outline"), 100, QStringLiteral("Correo"));
    correo_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    limpiaAlEscribir(nombres_, &_nombresError);
    limpiaAlEscribir(apellidos_, &_apellidosError);
    limpiaAlEscribir(usuario_, &_usuarioError);
    limpiaAlEscribir(password_, &_passwordError);
    limpiaAlEscribir(telefono_, &_telefonoError);
    limpiaAlEscribir(correo_, &_correoError);

    // Puts two widgets in one row with stretch factors and records the row so _aplicarDisposicion
    // can turn it. For example, role against phone splits the width 4 to 3.
    const auto par = [&](QWidget* a, int pa, QWidget* b, int pb) {
        auto* f = new QBoxLayout(QBoxLayout::LeftToRight);
        f->setSpacing(16);
        f->addWidget(a, pa, Qt::AlignTop);
        f->addWidget(b, pb, Qt::AlignTop);
        campos->addLayout(f);
        filas_ << f;
    };
    par(nombres_, 1, apellidos_, 1);
    par(usuario_, 1, password_, 1);
    par(rolCol, 4, telefono_, 3);
    campos->addWidget(correo_);
    campos->addStretch(1);
    ponerCuerpo(contenido);
    ponerAcciones(QStringLiteral("Guardar usuario"), QStringLiteral("Registrar Usuario"), QStringLiteral("Usuario"));
    connect(partes().guardar, &QPushButton::clicked, this, [this] { _guardarUsuario(); });
    // Row direction is reapplied whenever the frame reports a new width; the call right after sets
    // it for the starting width.
    connect(this, &ui::form::MarcoFormulario::anchoCambiado, this, [this] { _aplicarDisposicion(); });
    _aplicarDisposicion();
}

void NuevoUsuarioSheet::_aplicarDisposicion()
{
    // In a wide frame each pair sits side by side; otherwise each pair stacks vertically.
    for (QBoxLayout* f : filas_)
        f->setDirection(esAncho() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void NuevoUsuarioSheet::_redibujar()
{
    // An unset error is passed as an empty string.
    nombres_->setError(_nombresError.value_or(QString()));
    apellidos_->setError(_apellidosError.value_or(QString()));
    usuario_->setError(_usuarioError.value_or(QString()));
    password_->setError(_passwordError.value_or(QString()));
    telefono_->setError(_telefonoError.value_or(QString()));
    correo_->setError(_correoError.value_or(QString()));
    rol_->setCargando(_isLoadingRoles);
    rol_->setError(_rolError.value_or(QString()));
    ui::BotonPrimario* g = partes().guardar;
    // While saving, only the loading look changes. Otherwise the button is enabled once roles are
    // no longer loading.
    if (_isSaving) {
        g->setCargando(true);
    } else {
        g->setCargando(false);
        g->setEnabled(!_isLoadingRoles);
    }
}

QCoro::Task<void> NuevoUsuarioSheet::_cargarRoles()
{
    // The sheet can be closed during the await, so the guard is checked before any member is
    // touched.
    QPointer self(this);
    try {
        RolesService servicio(ApiConfigService::instance().baseUrl());
        auto t = servicio.getRoles();
        QList<Rol> roles = (co_await std::move(t)).datos;
        if (!self)
            co_return;
        _roles = std::move(roles);
        _isLoadingRoles = false;
        // When no role was chosen yet, the first role is preselected. With no roles, the role
        // stays unset and saving reports "Seleccione rol".
        if (!_roles.isEmpty() && !_selectedRolId)
            _selectedRolId = _roles.first().id;
        // Options are (id, description) pairs in the order the service returned.
        QList<std::pair<QString, QString>> opciones;
        for (const Rol& r : _roles)
            opciones.append({r.id, r.descripcion});
        rol_->setOpciones(opciones);
        rol_->setActual(_selectedRolId);
        _redibujar();
    } catch (const std::exception& e) {
        // After a failed load the button is enabled, but with no role set a save stops at the role
        // error. The log line is written even if the sheet is gone.
        if (self) {
            _isLoadingRoles = false;
            _redibujar();
        }
        net::consola(QStringLiteral("Error cargando roles: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NuevoUsuarioSheet::_guardarUsuario()
{
    // Repeated taps during a save are ignored, and so are saves before the roles have loaded.
    if (_isSaving || _isLoadingRoles)
        co_return;
    const QString nombres = nombres_->texto().trimmed();
    const QString apellidos = apellidos_->texto().trimmed();
    const QString usuario = usuario_->texto().trimmed();
    const QString password = password_->texto().trimmed();
    const QString telefono = telefono_->texto().trimmed();
    // The e-mail is not trimmed for checking, only when sent. A value of three spaces is therefore
    // not empty, and it goes to correoValido as typed.
    const QString correo = correo_->texto();
    // Gives the error text for an empty value and nullopt otherwise, so a filled field loses its
    // earlier error.
    const auto requerido = [](const QString& t, const char* error) {
        return t.isEmpty() ? std::optional(QString::fromUtf8(error)) : std::nullopt;
    };
    // The required texts and the password's length are checked as they are sent (trimmed).
    _nombresError = requerido(nombres, "Ingrese nombres");
    _apellidosError = requerido(apellidos, "Ingrese apellidos");
    _usuarioError = requerido(usuario, "Ingrese usuario");
    _telefonoError = requerido(telefono, "Ingrese teléfono");
    // For example, " abc12345 " trims to 8 characters and passes; "abc1234" gets "Mínimo 8
    // caracteres".
    if (password.isEmpty())
        _passwordError = QStringLiteral("Ingrese password");
    else if (password.size() < 8)
        _passwordError = QStringLiteral("Mínimo 8 caracteres");
    else
        _passwordError.reset();
    _rolError = _selectedRolId ? std::nullopt : std::optional(QStringLiteral("Seleccione rol"));
    if (correo.isEmpty())
        _correoError = QStringLiteral("Ingrese correo");
    else if (!ui::form::correoValido(correo))
        _correoError = QStringLiteral("Formato de correo inválido");
    else
        _correoError.reset();
    // Redrawing before the check shows every error found at once, not just the first.
    _redibujar();
    if (_nombresError || _apellidosError || _usuarioError || _telefonoError || _passwordError || _rolError ||
        _correoError) {
        NotificationService::instance().showInfo(this, QStringLiteral("Por favor, complete todos los campos"));
        co_return;
    }
    Json cuerpo = Json::object();
    // The role id is set here, because an unset one would have produced the role error above.
    cuerpo["rol_id"] = net::aStd(*_selectedRolId);
    cuerpo["usuario"] = net::aStd(usuario);
    cuerpo["password"] = net::aStd(password);
    cuerpo["nombres"] = net::aStd(nombres);
    cuerpo["apellidos"] = net::aStd(apellidos);
    cuerpo["correo"] = net::aStd(correo.trimmed());
    cuerpo["telefono"] = net::aStd(telefono);
    // The service and the body are captured by value in the mutable request lambda, so the request
    // does not use this frame's locals.
    UsuariosService servicio(ApiConfigService::instance().baseUrl());
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            _isSaving = ocupado;
            _redibujar();
        },
        {.exito = QStringLiteral("Usuario registrado correctamente"),
         .error = QStringLiteral("Error al guardar"),
         .consola = QStringLiteral("Error registrando usuario: ")},
        [servicio, cuerpo]() mutable { return servicio.registrarUsuario(cuerpo); });
    // Messages and the busy and idle states are left to ui::form::guardar; this coroutine only
    // waits for it.
    co_await std::move(guardado);
}
