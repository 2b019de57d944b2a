/*
 * Builds the seamstress form as a NuevoClienteSheet variant. The constructor fills every Variante
 * field in declaration order, and its two lambdas send the document-type load and the registration
 * to the CosturerosService singleton.
 */
#include "widgets/sheets/nuevo_costurero_sheet.h"

#include "services/costureros_service.h"

// Unqualified kUmbral here names NuevoCostureroSheet's own 800, which hides the client form's 700.
NuevoCostureroSheet::NuevoCostureroSheet(QWidget* parent)
    : NuevoClienteSheet(Variante{kUmbral, 650, QStringLiteral("Costurero"), QStringLiteral("Registrar costurero"),
                                 QStringLiteral("Datos del personal de costura"),
                                 QStringLiteral("Nombre del costurero"), QStringLiteral("Guardar costurero"),
                                 QStringLiteral("Guardar costurero"),
                                 QStringLiteral("Costurero registrado correctamente"),
                                 QStringLiteral("Error cargando tipos costurero: "),
                                 [] { return CosturerosService::instance().getTiposDocumento(); },
                                 [](Json d) { return CosturerosService::instance().registrarCosturero(std::move(d)); }},
                        parent)
{}
