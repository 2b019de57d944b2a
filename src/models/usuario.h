/*
 * Holds a user record together with its optional company, user number and token; each type
 * converts to and from JSON.
 */
#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

struct Empresa {
    QString codigo;
    QString descripcion;
    QString estado;

    static Empresa fromJson(const Json& j);
    Json toJson() const;
};

struct Usuario {
    QString id;
    QString rolId;
    QString rolDescripcion;
    QString usuario;
    QString nombres;
    QString apellidos;
    QString correo;
    QString telefono;
    QString estado;
    std::optional<qint64> userId;
    std::optional<Empresa> empresa;
    std::optional<QString> token;

    static Usuario fromJson(const Json& j);
    // The twelve keys in order; absent optional values as null.
    Json toJson() const;
    // Joins the two parts with one space even when either is empty, so the result can start or end
    // with a blank.
    QString nombreCompleto() const { return nombres + QLatin1Char(' ') + apellidos; }
};
