#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// One client of the clients list.
struct ClienteLista {
    QString descripcion = QStringLiteral("Sin Nombre");
    QString id;
    QString numDoc;

    // Throws net::JsonError on a value of the wrong JSON type.
    static ClienteLista fromJson(const Json& j);
};
