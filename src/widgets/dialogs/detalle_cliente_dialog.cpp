#include "widgets/dialogs/detalle_cliente_dialog.h"

#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/filas_detalle.h"

#include <QVBoxLayout>

using namespace ui::kit;
using namespace ui::detalle;

DetalleClienteDialog::DetalleClienteDialog(ClienteDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleCliente"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = columna(contenido);
    cabecera(l, QStringLiteral("Información del cliente"), detalle_.descripcion);
    l->addWidget(
        _buildDocumentBadge(QStringLiteral("badge"), detalle_.tipoDocumento + QStringLiteral(": ") + detalle_.numDoc),
        0, Qt::AlignLeft);
    l->addSpacing(8);
    l->addWidget(linea(Qt::Horizontal, lineaSuave(), contenido));
    l->addSpacing(4);
    const auto fila = [&](const QString& icono, const QString& caption, const QString& valor) {
        // Nothing to show: the row goes, without a gap.
        if (valor.isEmpty() || valor == QLatin1String("No registrado"))
            return;
        l->addWidget(_buildDataRow(icono, caption, valor));
    };
    fila(QStringLiteral("smartphone"), QStringLiteral("Teléfono"), detalle_.telefono);
    fila(QStringLiteral("alternate_email"), QStringLiteral("Correo electrónico"), detalle_.correo);
    fila(QStringLiteral("map"), QStringLiteral("Dirección de domicilio"), detalle_.direccion);
    l->addStretch();
    montar(this, contenido, _buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
