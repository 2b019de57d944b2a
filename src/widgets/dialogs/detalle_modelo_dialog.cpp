/*
 * Builds the read-only detail of one garment model: a header with its description and a code
 * badge, two fixed rows for the garment type and the client, and the registration footer. It uses
 * the filas_detalle.h pieces once, in the constructor, over its own copy of the record.
 */
#include "widgets/dialogs/detalle_modelo_dialog.h"

#include "ui/textos/filas_detalle.h"

#include <QVBoxLayout>

DetalleModeloDialog::DetalleModeloDialog(ModeloDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleModelo"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = ui::detalle::columna(contenido);
    ui::detalle::cabeceraConInsignia(l, QStringLiteral("Información del modelo"), detalle_.descripcion,
                                     QStringLiteral("qr_code"), detalle_.codigo);
    // The record's texts as they stand: no placeholder of the view's own.
    l->addWidget(
        ui::detalle::_buildDataRow(QStringLiteral("checkroom"), QStringLiteral("Tipo de prenda"), detalle_.tipoPrenda));
    l->addWidget(
        ui::detalle::_buildDataRow(QStringLiteral("business"), QStringLiteral("Cliente asociado"), detalle_.cliente));
    // The stretch takes the spare height so the two rows stay at the top.
    l->addStretch();
    ui::detalle::montar(this, contenido, ui::detalle::_buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
