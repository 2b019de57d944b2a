#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A production stage of the catalogue. verifica: "C" needs the cut, "D" the dispatch, "N" neither.
struct Etapa {
    QString id;
    QString descripcion;
    std::optional<qint64> orden;
    QString verifica;

    // Throws net::JsonError on a value of the wrong JSON type (5.0 is not an integer).
    static Etapa fromJson(const Json& j);
};
