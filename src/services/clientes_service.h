#pragma once
#include "models/cliente_detalle_model.h"
#include "models/cliente_lista_model.h"
#include "models/tipo_documento_model.h"
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The business's clients. One shared instance; no call ever throws.
class ClientesService {
public:
    static ClientesService& instance();

    QCoro::Task<servicios::Listado<ClienteLista>> getClientes(QString estado);
    // GET "tipodocs/".
    QCoro::Task<servicios::Listado<TipoDocumento>> getTiposDocumento();
    QCoro::Task<servicios::Resultado<ClienteDetalle>> getDetalleCliente(QString id);
    // Sends the map as it stands. A failure when the reply says "resultado" 0 or the call fails.
    QCoro::Task<servicios::Respuesta> registrarCliente(Json datos);

private:
    ClientesService() = default;
};
