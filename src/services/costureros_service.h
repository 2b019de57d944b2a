#pragma once
#include "models/costurero_detalle_model.h"
#include "models/costurero_lista_model.h"
#include "models/tipo_documento_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The seamstresses and external workshops. One shared instance; no call ever throws.
class CosturerosService {
public:
    static CosturerosService& instance();

    QCoro::Task<servicios::Listado<CostureroLista>> getCostureros(QString estado);
    // GET "tipodocs/".
    QCoro::Task<servicios::Listado<TipoDocumento>> getTiposDocumento();
    QCoro::Task<servicios::Resultado<CostureroDetalle>> getDetalleCosturero(QString id);
    // Sends the map as it stands. A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarCosturero(Json datos);

private:
    CosturerosService() = default;
};
