/*
 * Lists the roles through the shared listing helper, against the base address copied when this
 * object was made, not the one current at the call.
 */
#include "services/roles_service.h"

#include "services/api_config_service.h"
#include "services/llamadas.h"

RolesService::RolesService() : baseUrl_(ApiConfigService::instance().baseUrl()) {}
RolesService::RolesService(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<servicios::Listado<Rol>> RolesService::getRoles()
{
    return servicios::listar<Rol>(baseUrl_ + QStringLiteral("roles/"), std::nullopt,
                                  QStringLiteral("Error fetching roles: "));
}
