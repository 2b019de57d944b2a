#pragma once
#include "services/resultado.h"
#include "net/json.h"

#include <QCoro/QCoroTask>
#include <QString>

// Business sign-up ("registro/"). One shared instance; copies the base address when created.
// Sends only the content type, never the signed-in user's token.
class RegistroService {
public:
    static RegistroService& instance();

    // Answers {"success": bool, "mensaje": text or null, "data": the reply (on success only)}.
    // Never throws.
    QCoro::Task<servicios::Respuesta> registrarEmpresa(QString empresaNombre, QString empresaRuc, QString adminNroDoc,
                                       QString adminNombres, QString adminApellidos, QString adminEmail,
                                       QString adminTelefono, QString adminPassword);

    const QString& baseUrl() const { return baseUrl_; }
    // Test-only: copy the base address again (each test runs its own fake back end).
    void reiniciarParaPruebas();

private:
    RegistroService();
    QString baseUrl_;
};
