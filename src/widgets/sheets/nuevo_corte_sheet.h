#pragma once
#include <QString>
#include <QWidget>

class NuevoCorteSheet : public QWidget {
    Q_OBJECT
public:
    NuevoCorteSheet(QString produccionId, bool isMobile, qint64 entregado, QWidget* parent = nullptr);
};
