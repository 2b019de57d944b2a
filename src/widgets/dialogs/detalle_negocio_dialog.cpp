/*
 * Builds the "Mi Negocio" account view from the signed-in user held by AuthService. Each call to
 * _contenido reads the current user again. It yields either a message, when there is no user or no
 * company, or a header with the state pill and a card with the code and state rows. _relleno gives
 * the padding around that content for the wide and narrow layouts.
 */
#include "widgets/dialogs/detalle_negocio_dialog.h"

#include "services/auth_service.h"

#include <QLabel>
#include <QVBoxLayout>

DetalleNegocioDialog::DetalleNegocioDialog(QWidget* parent) : VistaCuenta(QStringLiteral("Mi Negocio"), parent)
{
    setObjectName(QStringLiteral("detalleNegocioDialog"));
    // _iniciar is called from this constructor, not from the base one, so any virtual call it
    // makes reaches this class's _contenido and _relleno.
    _iniciar();
}

QMargins DetalleNegocioDialog::_relleno(bool ancho) const
{
    // A desktop window has no bottom inset: 40 under the content.
    return ancho ? QMargins(40, 40, 40, 40) : QMargins(24, 24, 24, 40);
}

QWidget* DetalleNegocioDialog::_contenido(bool ancho)
{
    const auto& u = AuthService::instance().usuarioActual();
    // With no signed-in user, or a user without a company, the view shows only this message in
    // place of the details.
    if (!u || !u->empresa)
        return mensaje(QStringLiteral("No se pudo cargar la información del negocio"));
    const Empresa& e = *u->empresa;
    // Only the exact code "AC" counts as active. Any other state, an empty one included, shows
    // "INACTIVO" in red.
    const bool activo = e.estado == QLatin1String("AC");

    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The store icon is 40 in the wide layout and 32 in the narrow one. The same flag picks the
    // header's own wide variant.
    v->addWidget(cabecera(iconoCirculo(QStringLiteral("store"), ancho ? 40 : 32, ancho), e.descripcion,
                          activo ? QStringLiteral("ACTIVO") : QStringLiteral("INACTIVO"),
                          activo ? ui::tema::verdeHecho : ui::tema::rojoTexto,
                          activo ? ui::tema::verde50 : ui::tema::fondoDescartar, ancho));
    v->addSpacing(48);
    v->addWidget(tituloSeccion(QStringLiteral("Detalles de la empresa")));
    v->addSpacing(16);
    // The card holds exactly two rows, the RUC or DNI code and the state. Each carries an object
    // name of its own.
    v->addWidget(tarjeta({
        fila(QStringLiteral("badge"), QStringLiteral("RUC / DNI"), e.codigo, QStringLiteral("valorCodigo")),
        fila(QStringLiteral("check_circle_outline"), QStringLiteral("Estado"),
             activo ? QStringLiteral("Activo") : QStringLiteral("Inactivo"), QStringLiteral("valorEstado")),
    }));
    return w;
}
