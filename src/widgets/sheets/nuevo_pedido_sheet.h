#pragma once
#include <QString>
#include <QWidget>

class NuevoPedidoSheet : public QWidget {
    Q_OBJECT
public:
    NuevoPedidoSheet(QString produccionId, bool isMobile, qint64 totalCorte, QWidget* parent = nullptr);
};
