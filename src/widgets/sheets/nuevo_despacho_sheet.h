#pragma once
#include <QString>
#include <QWidget>

class NuevoDespachoSheet : public QWidget {
    Q_OBJECT
public:
    NuevoDespachoSheet(QString produccionId, bool isMobile, QString estadoProduccion, QWidget* parent = nullptr);
};
