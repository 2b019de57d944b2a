#pragma once
#include "models/etapa_lista_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The production stages of the catalogue. One shared instance; no call ever throws.
class EtapasService {
public:
    static EtapasService& instance();

    // The stages in a state ("AC" or "DE"), sorted by orden (none counts as 999); empty and failed
    // on any failure.
    QCoro::Task<servicios::Listado<Etapa>> getEtapas(QString estado);
    // A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarEtapa(QString descripcion);
    // Saves the given order as positions 1..n; a success only for status 200 with an object reply.
    QCoro::Task<servicios::Respuesta> ordenarEtapas(QList<Etapa> etapas);

private:
    EtapasService() = default;
};
