#pragma once
// The detail of one seamstress or external workshop (the clients detail's pieces; the contact
// rows may be absent).
#include "models/costurero_detalle_model.h"

#include <QWidget>

class DetalleCostureroDialog : public QWidget {
    Q_OBJECT
public:
    explicit DetalleCostureroDialog(CostureroDetalle detalle, QWidget* parent = nullptr);

private:
    CostureroDetalle detalle_;
};
