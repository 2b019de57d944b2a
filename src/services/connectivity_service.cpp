/*
 * A query that throws, or one that returns nothing, counts as offline; otherwise the connection is
 * up unless "none" is listed.
 */
#include "services/connectivity_service.h"

#include "platform/plataforma.h"

ConnectivityService& ConnectivityService::instance()
{
    static ConnectivityService s;
    return s;
}

QCoro::Task<bool> ConnectivityService::checkConnection()
{
    std::optional<QStringList> tipos;
    try {
        tipos = plataforma::Plataforma::connectivity().tiposActivos();
    } catch (...) {
        co_return false;
    }
    if (!tipos)
        co_return false;
    co_return !tipos->contains(QStringLiteral("none"));
}
