#pragma once
// The one download procedure of every PDF the back end renders: fetch, save in the Documents
// folder under a safe name that never overwrites a file another program holds open, open it.
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

struct PeticionPdf {
    QString direccion;    // the whole address: base + relative path
    QString clave;        // body key: "produccion_id" or "movimiento_id"
    QString id;           // the order's or movement's id
    QString prefijo;      // "Produccion_", "Pedido_", ...
    QString mensajeExito; // "PDF generado correctamente." / "PDF abierto correctamente."
};

// A success with mensajeExito and the saved file as data once saved and opened; a failure with
// "PDF guardado en <path>, pero no se pudo abrir." and the file when saved but nothing could
// open it; otherwise a failure without a file, with "Sin conexión a internet.", "Error servidor:
// N", "Error de conexión: E" or "Error guardando archivo: E". Never throws; prints nothing.
QCoro::Task<servicios::Resultado<QString>> descargarYAbrirPdf(PeticionPdf peticion);

// The id with every character outside a-z, A-Z, 0-9 replaced by one "_".
QString idSeguroPdf(const QString& id);
// carpeta/prefijo+idSeguro[_n].pdf: the first candidate that does not exist or is not held open
// (archivoBloqueado).
QString elegirRutaPdf(const QString& carpeta, const QString& prefijo, const QString& id);
// Opens an existing file for appending and closes it again; a failure means held open. Never
// truncates; a missing file is not held.
bool archivoBloqueado(const QString& ruta);
