#pragma once
#include "net/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One note or task of a production order.
struct ProduccionTareaModel {
    QString id;
    QString titulo;
    std::optional<QString> notaAdicional;
    qint64 prioridad = 3;                      // 1 "Alta", 2 "Media", 3 "Baja"
    QString completada = QStringLiteral("N");  // "S" when done
    std::optional<QDateTime> fechaVencimiento; // local time; none when absent or unreadable

    bool estaCompletada() const { return completada == QLatin1String("S"); }

    // Throws net::JsonError on a value of the wrong JSON type.
    static ProduccionTareaModel fromJson(const Json& j);
};
