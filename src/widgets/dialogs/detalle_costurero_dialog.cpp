/*
 * Builds the read-only detail of one seamstress or workshop with the same header, row and footer
 * pieces as the client detail. Its contact values are optional, so each is flattened to a string
 * before it reaches filaSiRegistrado. The constructor builds everything once from its own copy of
 * the record.
 */
#include "widgets/dialogs/detalle_costurero_dialog.h"

#include "ui/textos/filas_detalle.h"

#include <QVBoxLayout>

DetalleCostureroDialog::DetalleCostureroDialog(CostureroDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleCosturero"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = ui::detalle::columna(contenido);
    ui::detalle::cabeceraConInsignia(l, QStringLiteral("Información del responsable"), detalle_.descripcion,
                                     QStringLiteral("badge"),
                                     detalle_.tipoDocumento + QStringLiteral(": ") + detalle_.numDoc);
    using ui::detalle::filaSiRegistrado;
    // value_or turns an absent phone into an empty string, so a missing value and a blank one
    // reach filaSiRegistrado as the same input.
    filaSiRegistrado(l, QStringLiteral("smartphone"), QStringLiteral("Teléfono de contacto"),
                     detalle_.telefono.value_or(QString()));
    filaSiRegistrado(l, QStringLiteral("alternate_email"), QStringLiteral("Correo electrónico"),
                     detalle_.correo.value_or(QString()));
    filaSiRegistrado(l, QStringLiteral("location_on"), QStringLiteral("Dirección"),
                     detalle_.direccion.value_or(QString()));
    // The stretch keeps the rows at the top when the record has few of them.
    l->addStretch();
    ui::detalle::montar(this, contenido, ui::detalle::_buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
