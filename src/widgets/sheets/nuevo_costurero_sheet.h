#pragma once
// "Registrar costurero": the client form's twin for seamstresses and external workshops (compact
// below 800, a card at most 650 high).
#include "widgets/sheets/nuevo_cliente_sheet.h"

class NuevoCostureroSheet : public NuevoClienteSheet {
    Q_OBJECT
public:
    static constexpr int kUmbral = 800;
    explicit NuevoCostureroSheet(QWidget* parent = nullptr);
};
