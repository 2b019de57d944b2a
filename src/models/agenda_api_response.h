#pragma once
#include "net/json.h"

#include <QString>

// One production stage scheduled in the agenda's month.
struct AgendaApiResponse {
    QString fechaProgramado; // local date text, "" when absent or empty
    QString produccionId;
    QString modelo;
    QString cliente;
    QString etapa;
    QString estado = QStringLiteral("PE");

    // Throws net::JsonError on a value of the wrong JSON type or an unreadable date.
    static AgendaApiResponse fromJson(const Json& j);
};
