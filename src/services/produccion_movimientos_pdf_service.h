#pragma once
#include "net/json.h"
#include "services/pdf_service.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// The PDF of one movement: fetched from the back end, saved in the Documents folder as
// "Movimiento_<id>.pdf" and opened with the default program. A plain object that a screen makes;
// it copies the base address when made. Never throws.
class ProduccionMovimientosPdfService {
public:
    ProduccionMovimientosPdfService();

    // See descargarYAbrirPdf; "mensaje" "PDF generado correctamente." on success.
    QCoro::Task<servicios::Resultado<QString>> descargarPdfMovimiento(QString movimientoId);

    // True when an existing file cannot be opened for writing (never truncates it); the download
    // tests candidates with it.
    static bool _isFileLocked(const QString& ruta) { return archivoBloqueado(ruta); }

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
