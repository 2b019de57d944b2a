#include "widgets/dialogs/detalle_modelo_dialog.h"

#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/filas_detalle.h"

#include <QVBoxLayout>

using namespace ui::kit;

DetalleModeloDialog::DetalleModeloDialog(ModeloDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleModelo"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = ui::detalle::columna(contenido);
    ui::detalle::cabecera(l, QStringLiteral("Información del modelo"), detalle_.descripcion);
    l->addWidget(ui::detalle::_buildDocumentBadge(QStringLiteral("qr_code"), detalle_.codigo), 0, Qt::AlignLeft);
    l->addSpacing(8);
    l->addWidget(linea(Qt::Horizontal, lineaSuave(), contenido));
    l->addSpacing(4);
    // The record's texts as they stand: no placeholder of the view's own.
    l->addWidget(
        ui::detalle::_buildDataRow(QStringLiteral("checkroom"), QStringLiteral("Tipo de prenda"), detalle_.tipoPrenda));
    l->addWidget(
        ui::detalle::_buildDataRow(QStringLiteral("business"), QStringLiteral("Cliente asociado"), detalle_.cliente));
    l->addStretch();
    ui::detalle::montar(this, contenido, ui::detalle::_buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
