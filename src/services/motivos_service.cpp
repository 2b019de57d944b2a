#include "services/motivos_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

MotivosService::MotivosService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}

QCoro::Task<servicios::Listado<Motivo>> MotivosService::getMotivos()
{
    // A GET without a body; no console line on any failure.
    return servicios::listar<Motivo>(baseUrl_ + QStringLiteral("motivos/"), std::nullopt, QString());
}
