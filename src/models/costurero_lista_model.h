#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// One seamstress or external workshop of the list.
struct CostureroLista {
    QString descripcion = QStringLiteral("Sin Nombre");
    QString id;

    // Throws net::JsonError on a value of the wrong JSON type.
    static CostureroLista fromJson(const Json& j);
};
