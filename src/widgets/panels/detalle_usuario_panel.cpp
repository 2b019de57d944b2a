/*
 * Builds the read-only detail panel for one user from the UsuarioGestion value it is given, plus
 * the small dialog that confirms a password reset. The constructor stacks a header, the @handle, a
 * role badge beside the reset button, one data row per value that is present, and a footer with
 * who registered the user and when. The reset button runs _handleReset, which opens
 * ConfirmarResetDialog through the Navigator and waits for its true/false result. Only on true
 * does it ask UsuariosService to set the build's reset password. Meanwhile _isResetting, fed by
 * ui::form::guardar's busy callback, blocks a second reset.
 */
#include "widgets/panels/detalle_usuario_panel.h"

#include "config/app_config.h"
#include "net/fechas.h"
#include "net/json.h"
#include "services/api_config_service.h"
#include "services/usuarios_service.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"
#include "ui/textos/filas_detalle.h"
#include "ui/textos/texto_recortado.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace ui::kit;

DetalleUsuarioPanel::DetalleUsuarioPanel(UsuarioGestion u, QWidget* parent) : QWidget(parent), usuario(std::move(u))
{
    setObjectName(QStringLiteral("detalleUsuario"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = ui::detalle::columna(contenido);
    ui::detalle::cabecera(l, QStringLiteral("Información del usuario"), usuario.nombreCompleto());
    auto* arroba = etiqueta(QStringLiteral("@") + usuario.usuario, 14, QFont::Medium, marca(), contenido);
    arroba->setObjectName(QStringLiteral("arrobaUsuario"));
    l->addWidget(arroba);
    auto* fila = new QHBoxLayout;
    fila->addWidget(_buildRolBadge());
    fila->addStretch();
    reset_ = new Boton(QStringLiteral("Restablecer clave"), QStringLiteral("lock_reset"),
                       Boton::aspecto(Boton::Tipo::Texto, gris(), 13, 32));
    reset_->setObjectName(QStringLiteral("restablecerClave"));
    connect(reset_, &QPushButton::clicked, this, [this] { _handleReset(); });
    fila->addWidget(reset_);
    l->addLayout(fila);
    l->addSpacing(4);
    l->addWidget(linea(Qt::Horizontal, lineaSuave(), contenido));
    // Captures the column layout by reference and adds a row only when the value exists and is not
    // empty, so a user without a phone simply has no phone row.
    const auto dato = [&](const QString& icono, const QString& caption, const std::optional<QString>& valor) {
        if (!valor || valor->isEmpty())
            return;
        l->addWidget(ui::detalle::_buildDataRow(icono, caption, *valor));
    };
    dato(QStringLiteral("alternate_email"), QStringLiteral("Correo electrónico"), usuario.correo);
    dato(QStringLiteral("smartphone"), QStringLiteral("Teléfono"), usuario.telefono);
    dato(QStringLiteral("login"), QStringLiteral("Último ingreso"),
         usuario.ultimoLogin ? _formatDate(*usuario.ultimoLogin) : QStringLiteral("Sin ingresos registrados"));
    // Only the exact code "AC" reads as active; any other code, including an empty one, shows
    // "Inactivo", so this row always appears.
    dato(QStringLiteral("toggle_on"), QStringLiteral("Estado de la cuenta"),
         usuario.estado == QLatin1String("AC") ? QStringLiteral("Activo") : QStringLiteral("Inactivo"));
    l->addStretch();
    // Missing registrant or registration date fall back to "Sistema" and "N/A", so the footer
    // never gets an absent value.
    auto* pie =
        ui::detalle::_buildFooter(usuario.usuarioRegistra.value_or(QStringLiteral("Sistema")),
                                  usuario.fechaRegistro ? _formatDate(*usuario.fechaRegistro) : QStringLiteral("N/A"));
    ui::detalle::montar(this, contenido, pie, 50);
}

QString DetalleUsuarioPanel::_formatDate(const QString& texto)
{
    // A text that does not parse, or that parses to an invalid date-time, is returned unchanged
    // instead of being dropped.
    const std::optional<QDateTime> f = net::leerFechaLocal(texto);
    if (!f || !f->isValid())
        return texto;
    const QDate d = f->date();
    const QTime t = f->time();
    // Pads to two digits: 5 becomes "05" and 12 stays "12". The year is not padded, so 2024-03-05
    // 09:07 comes out as "05/03/2024 09:07".
    const auto dos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return dos(d.day()) + QLatin1Char('/') + dos(d.month()) + QLatin1Char('/') + QString::number(d.year()) +
           QLatin1Char(' ') + dos(t.hour()) + QLatin1Char(':') + dos(t.minute());
}

QWidget* DetalleUsuarioPanel::_buildRolBadge()
{
    auto* caja = new Tile();
    caja->setObjectName(QStringLiteral("rolBadge"));
    caja->setAspecto(marca(0.10), marca(0.20), 6);
    auto* l = new QHBoxLayout(caja);
    l->setContentsMargins(8, 4, 10, 4);
    l->setSpacing(6);
    l->addWidget(new Glifo(QStringLiteral("admin_panel_settings"), 16, marca(), caja));
    // Wrapping is turned off and the policy set to Preferred so the role stays on one line and the
    // badge shrinks to the text's width.
    auto* t = ui::detalle::valorSeleccionable(usuario.rol, 12, QFont::Bold, marca());
    t->setWordWrap(false);
    t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    t->setObjectName(QStringLiteral("textoRol"));
    l->addWidget(t);
    return caja;
}

QCoro::Task<void> DetalleUsuarioPanel::_handleReset()
{
    // Stops a click while a reset is already saving.
    if (_isResetting)
        co_return;
    // The panel can be destroyed while the dialog is open; self is checked after the await before
    // any member is touched.
    QPointer self(this);
    auto* nav = ui::Navigator::of(this);
    // Without a Navigator above the panel there is nowhere to open the dialog, so nothing happens.
    if (!nav)
        co_return;
    ui::OpcionesRuta op;
    op.anchoDialogo = 350;
    auto abierto =
        nav->showDialog(new ConfirmarResetDialog(usuario.nombreCompleto(), config::passwordRestablecimiento()), op);
    const ui::ResultadoRuta r = co_await std::move(abierto);
    // No result or a false one (Cancelar or the cross) ends here. _isResetting is checked again
    // because a second dialog can be confirmed while the first reset is still saving.
    if (!self || _isResetting || !r || !r->toBool())
        co_return;
    // The service and the user id are captured by value, so the request lambda does not read the
    // panel's fields when it runs.
    UsuariosService servicio(ApiConfigService::instance().baseUrl());
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            _isResetting = ocupado;
            reset_->setOcupado(ocupado, ocupado ? QStringLiteral("...") : QString());
        },
        {.exito = QStringLiteral("Contraseña de ") + usuario.nombreCompleto() + QStringLiteral(" restablecida"),
         .cierra = false,
         .error = QStringLiteral("Error al restablecer"),
         .consola = QStringLiteral("Error al restablecer: ")},
        [servicio, id = usuario.id]() mutable {
            return servicio.actualizarPassword(config::passwordRestablecimiento(), Json(net::aStd(id)));
        });
    co_await std::move(guardado);
}

ConfirmarResetDialog::ConfirmarResetDialog(const QString& nombreCompleto, const QString& password, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confirmarReset"));
    // Matches the 350 set as anchoDialogo in _handleReset.
    setFixedWidth(350);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 20, 20, 20);
    l->setSpacing(12);
    auto* cab = new QHBoxLayout;
    cab->addWidget(etiqueta(QStringLiteral("Restablecer contraseña"), 18, QFont::Bold, casiNegro(), this), 1);
    auto* cerrar = ui::form::botonCerrar({gris(), 20, 32}, this);
    cerrar->setObjectName(QStringLiteral("cerrarReset"));
    // The cross returns false, the same as Cancelar, so the caller's toBool() check rejects it.
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this, QVariant(false)); });
    cab->addWidget(cerrar);
    l->addLayout(cab);
    auto* usuarioFila = new QHBoxLayout;
    usuarioFila->setSpacing(0);
    auto* caption = etiqueta(QStringLiteral("Usuario: "), 14, QFont::Normal, grisOscuro(), this);
    usuarioFila->addWidget(caption);
    auto* nombre = etiqueta(nombreCompleto, 14, QFont::Bold, casiNegro(), this);
    nombre->setObjectName(QStringLiteral("nombreReset"));
    nombre->setWordWrap(true);
    ui::rotular(caption, nombre);
    usuarioFila->addWidget(nombre, 1);
    l->addLayout(usuarioFila);
    auto* captionClave = etiqueta(QStringLiteral("La nueva contraseña será:"), 14, QFont::Normal, grisOscuro(), this);
    l->addWidget(captionClave);
    auto* caja = new Tile(this);
    caja->setAspecto(ui::tema::color(ui::tema::gris100), lineaClara(), 8);
    auto* lc = new QHBoxLayout(caja);
    lc->setContentsMargins(12, 10, 12, 10);
    lc->setSpacing(10);
    lc->addWidget(new Glifo(QStringLiteral("lock"), 18, gris(), caja));
    // The password is shown in the system's fixed-width font, 16 px and bold.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(16);
    mono.setBold(true);
    auto* clave = etiqueta(password, mono, casiNegro(), caja);
    clave->setObjectName(QStringLiteral("passwordReset"));
    ui::rotular(captionClave, clave);
    lc->addWidget(clave, 1);
    l->addWidget(caja);
    l->addSpacing(4);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar =
        new Boton(QStringLiteral("Cancelar"), QString(), Boton::aspecto(Boton::Tipo::Texto, gris(), 14, 40));
    cancelar->setObjectName(QStringLiteral("cancelarReset"));
    connect(cancelar, &QPushButton::clicked, this, [this] { ui::Navigator::pop(this, QVariant(false)); });
    botones->addWidget(cancelar);
    Boton::Aspecto a = Boton::aspecto(Boton::Tipo::Relleno, marca(), 14, 40);
    a.peso = QFont::Bold;
    auto* confirmar = new Boton(QStringLiteral("Confirmar Cambio"), QString(), a);
    confirmar->setObjectName(QStringLiteral("confirmarCambio"));
    // This is the only path that returns true and so starts the reset.
    connect(confirmar, &QPushButton::clicked, this, [this] { ui::Navigator::pop(this, QVariant(true)); });
    botones->addWidget(confirmar);
    l->addLayout(botones);
}

void ConfirmarResetDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the dialog as a white card with 16-px corners and no border.
    pintarCaja(p, QRectF(rect()), 16, Qt::white, Qt::transparent, 0);
}
