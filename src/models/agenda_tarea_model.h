#pragma once
#include "net/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One task of the agenda's month listing.
struct AgendaTareaModel {
    QString id;
    QString produccion; // the production order, as a label for the rows
    QString titulo;
    std::optional<QString> notaAdicional;
    qint64 prioridad = 3;                     // 1 "Alta", 2 "Media", 3 "Baja"
    QString completada = QStringLiteral("N"); // "S" when done
    QDateTime fechaMostrar;                   // local time; the agenda files the task under this day

    bool estaCompletada() const { return completada == QLatin1String("S"); }

    // Throws net::JsonError on a value of the wrong JSON type or a missing or unreadable
    // "fecha_mostrar".
    static AgendaTareaModel fromJson(const Json& j);
};
