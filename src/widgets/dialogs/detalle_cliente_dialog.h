#pragma once
// The detail of one client, embedded by the clients screen's pane and its narrow sheet: the name,
// the document badge, the contact rows that hold a value and the registration footer (the
// pieces of ui/textos/filas_detalle.h).
#include "models/cliente_detalle_model.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class DetalleClienteDialog : public QWidget {
    Q_OBJECT
public:
    explicit DetalleClienteDialog(ClienteDetalle detalle, QWidget* parent = nullptr);

    const ClienteDetalle& detalle() const { return detalle_; }

private:
    ClienteDetalle detalle_;
};
