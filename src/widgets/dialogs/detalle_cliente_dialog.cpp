/*
 * Builds the read-only detail of one client: a header with the name and a document badge, one row
 * per contact field with a value, and the registration footer. All the pieces come from
 * ui/textos/filas_detalle.h, and the constructor runs them once over its own copy of the record.
 */
#include "widgets/dialogs/detalle_cliente_dialog.h"

#include "ui/textos/filas_detalle.h"

#include <QVBoxLayout>

using namespace ui::detalle;

DetalleClienteDialog::DetalleClienteDialog(ClienteDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleCliente"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = columna(contenido);
    // The badge joins the document type and number with a colon, so a type "DNI" and number
    // "12345678" read "DNI: 12345678".
    cabeceraConInsignia(l, QStringLiteral("Información del cliente"), detalle_.descripcion, QStringLiteral("badge"),
                        detalle_.tipoDocumento + QStringLiteral(": ") + detalle_.numDoc);
    // Nothing to show: the row goes, without a gap.
    filaSiRegistrado(l, QStringLiteral("smartphone"), QStringLiteral("Teléfono"), detalle_.telefono);
    filaSiRegistrado(l, QStringLiteral("alternate_email"), QStringLiteral("Correo electrónico"), detalle_.correo);
    filaSiRegistrado(l, QStringLiteral("map"), QStringLiteral("Dirección de domicilio"), detalle_.direccion);
    // The stretch takes the spare height below the rows, so short details stay at the top of the
    // column.
    l->addStretch();
    // The footer is built from the registering user and date, and montar puts the column and that
    // footer into this widget.
    montar(this, contenido, _buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
