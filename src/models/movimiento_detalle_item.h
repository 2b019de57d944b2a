#pragma once
#include "net/json.h"

#include <QString>

// One colour-and-size line of a movement. Every line repeats the movement's own fields, so the
// first line serves as the movement's header.
struct MovimientoDetalleItem {
    QString modelo;
    QString costurero;
    QString motivo;
    qint64 total = 0;
    QString fechaRegistro; // local date text, "" when absent
    QString usuarioRegistra;
    QString observacion;
    qint64 cantidad = 0;
    QString color;
    QString talla;
    QString usuarioEdita;
    QString fechaEdita; // local date text, "" when absent or unreadable
    QString estado;

    // Throws net::JsonError on a value of the wrong JSON type or an unreadable "fecha_registro".
    static MovimientoDetalleItem fromJson(const Json& j);
};
