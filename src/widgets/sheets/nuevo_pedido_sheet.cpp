#include "widgets/sheets/nuevo_pedido_sheet.h"

NuevoPedidoSheet::NuevoPedidoSheet(QString produccionId, bool isMobile, qint64 totalCorte, QWidget* parent) : QWidget(parent)
{
    (void)produccionId;
    (void)isMobile;
    (void)totalCorte;
}
