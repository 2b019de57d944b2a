#include "widgets/dialogs/detalle_costurero_dialog.h"

#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/filas_detalle.h"

#include <QVBoxLayout>

using namespace ui::kit;

DetalleCostureroDialog::DetalleCostureroDialog(CostureroDetalle detalle, QWidget* parent)
    : QWidget(parent), detalle_(std::move(detalle))
{
    setObjectName(QStringLiteral("detalleCosturero"));
    auto* contenido = new QWidget();
    QVBoxLayout* l = ui::detalle::columna(contenido);
    ui::detalle::cabecera(l, QStringLiteral("Información del responsable"), detalle_.descripcion);
    l->addWidget(ui::detalle::_buildDocumentBadge(QStringLiteral("badge"),
                                                  detalle_.tipoDocumento + QStringLiteral(": ") + detalle_.numDoc),
                 0, Qt::AlignLeft);
    l->addSpacing(8);
    l->addWidget(linea(Qt::Horizontal, lineaSuave(), contenido));
    l->addSpacing(4);
    const auto fila = [&](const QString& icono, const QString& caption, const std::optional<QString>& valor) {
        if (!valor || valor->isEmpty() || *valor == QLatin1String("No registrado"))
            return;
        l->addWidget(ui::detalle::_buildDataRow(icono, caption, *valor));
    };
    fila(QStringLiteral("smartphone"), QStringLiteral("Teléfono de contacto"), detalle_.telefono);
    fila(QStringLiteral("alternate_email"), QStringLiteral("Correo electrónico"), detalle_.correo);
    fila(QStringLiteral("location_on"), QStringLiteral("Dirección"), detalle_.direccion);
    l->addStretch();
    ui::detalle::montar(this, contenido, ui::detalle::_buildFooter(detalle_.usuarioRegistra, detalle_.fechaRegistro));
}
