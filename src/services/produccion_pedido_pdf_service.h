#pragma once
#include "net/json.h"
#include "services/pdf_service.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// The PDF of the order document, saved in the Documents folder and opened. A plain object that keeps the
// base address it was made with; never throws.
class ProduccionPedidoPdfService {
public:
    ProduccionPedidoPdfService();
    explicit ProduccionPedidoPdfService(QString baseUrl);

    // See descargarYAbrirPdf.
    QCoro::Task<servicios::Resultado<QString>> descargarPdfPedido(QString produccionId);

    // True when an existing file cannot be opened for writing (never truncates it); the download
    // tests candidates with it.
    static bool _isFileLocked(const QString& ruta) { return archivoBloqueado(ruta); }

    const QString& baseUrl() const { return baseUrl_; }

private:
    QString baseUrl_;
};
