#pragma once
#include "models/rol_model.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The roles a user can be given. A plain object that keeps the base address it was made with.
class RolesService {
public:
    RolesService();
    explicit RolesService(QString baseUrl);

    // GET "roles/"; empty and failed on any failure.
    QCoro::Task<servicios::Listado<Rol>> getRoles();

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
