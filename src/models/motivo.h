#pragma once
#include "net/json.h"

#include <QString>

// A movement reason. The client knows reasons only by their code; names come from the back end.
struct Motivo {
    QString id;
    QString descripcion;

    static Motivo fromJson(const Json& j);

    // What choosing a reason does to the registration form's quantity matrix.
    enum class Prellenado { Ninguno, FaltantesCostura, FaltantesRetorno };

    // "0001" to "0007" for "INTERNO", "0008" and "0009" for "EXTERNO"; any other kind offers
    // every reason.
    static bool ofrecidoPara(const QString& codigo, const QString& tipo);
    // "0005", "0006" and "0007" name no responsible ("costurero_id" goes as "").
    static bool sinResponsable(const QString& codigo);
    // "0001" prefills from the pieces still to go to sewing, "0002" from those to come back.
    static Prellenado prellenadoDe(const QString& codigo);
};
