#pragma once
// What the production detail shows until its own load answers: the fields of the row it was
// opened from (the production list or the agenda).
#include <QString>
#include <optional>

struct ProduccionAbierta {
    QString id = {};
    QString nombre = {};
    std::optional<QString> cliente = {}; // none: "--"
    std::optional<QString> etapa = {};
    std::optional<QString> mes = {};
    std::optional<QString> estado = {}; // none: an open order ("PE")

    bool operator==(const ProduccionAbierta&) const = default;
};
