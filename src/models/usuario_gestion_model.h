#pragma once
#include "net/json.h"

#include <QString>
#include <optional>

// A user of the business as the users screen lists it. The two dates are local-date texts
// ("2025-03-07 09:05:00.000").
struct UsuarioGestion {
    QString id;
    QString rol;
    QString usuario;
    QString nombres;
    QString apellidos;
    std::optional<QString> correo;
    std::optional<QString> telefono;
    std::optional<QString> ultimoLogin;
    QString estado = QStringLiteral("AC");
    std::optional<QString> fechaRegistro;
    std::optional<QString> usuarioRegistra;

    QString nombreCompleto() const { return nombres + QLatin1Char(' ') + apellidos; }

    // Throws net::JsonError on a value of the wrong JSON type or a date that does not parse.
    static UsuarioGestion fromJson(const Json& j);
};
