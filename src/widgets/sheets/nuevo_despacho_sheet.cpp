#include "widgets/sheets/nuevo_despacho_sheet.h"

NuevoDespachoSheet::NuevoDespachoSheet(QString produccionId, bool isMobile, QString estadoProduccion, QWidget* parent) : QWidget(parent)
{
    (void)produccionId;
    (void)isMobile;
    (void)estadoProduccion;
}
