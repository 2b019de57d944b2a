#include "widgets/dialogs/detalle_costurero_dialog.h"

#include "ui/kit.h"
#include "widgets/dialogs/detalle_cliente_dialog.h"

#include <QVBoxLayout>

using namespace ui::kit;

DetalleCostureroDialog::DetalleCostureroDialog(CostureroDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleCosturero"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = DetalleClienteDialog::columna(contenido);
    DetalleClienteDialog::cabecera(l, QStringLiteral("Información del responsable"), detalle_.descripcion);
    l->addWidget(DetalleClienteDialog::_buildDocumentBadge(
                     QStringLiteral("badge"), detalle_.tipoDocumento + QStringLiteral(": ") + detalle_.numDoc),
                 0, Qt::AlignLeft);
    l->addSpacing(8);
    l->addWidget(linea(Qt::Horizontal, lineaSuave(), contenido));
    l->addSpacing(4);
    const auto fila = [&](const QString& icono, const QString& caption, const std::optional<QString>& valor) {
        if (!valor || valor->isEmpty() || *valor == QLatin1String("No registrado"))
            return;
        l->addWidget(DetalleClienteDialog::_buildDataRow(icono, caption, *valor));
    };
    fila(QStringLiteral("smartphone"), QStringLiteral("Teléfono de contacto"), detalle_.telefono);
    fila(QStringLiteral("alternate_email"), QStringLiteral("Correo electrónico"), detalle_.correo);
    fila(QStringLiteral("location_on"), QStringLiteral("Dirección"), detalle_.direccion);
    l->addStretch();
    DetalleClienteDialog::montar(this, contenido,
                                 DetalleClienteDialog::_buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
