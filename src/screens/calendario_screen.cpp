#include "screens/calendario_screen.h"

CalendarioScreen::CalendarioScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calendarioScreen"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}
