/*
 * A lazily built singleton that takes its address from config::baseUrl on first use.
 */
#include "services/api_config_service.h"

#include "config/app_config.h"

ApiConfigService& ApiConfigService::instance()
{
    static ApiConfigService s;
    return s;
}

ApiConfigService::ApiConfigService() : baseUrl_(config::baseUrl()) {}
