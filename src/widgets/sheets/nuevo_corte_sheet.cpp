#include "widgets/sheets/nuevo_corte_sheet.h"

NuevoCorteSheet::NuevoCorteSheet(QString produccionId, bool isMobile, qint64 entregado, QWidget* parent) : QWidget(parent)
{
    (void)produccionId;
    (void)isMobile;
    (void)entregado;
}
