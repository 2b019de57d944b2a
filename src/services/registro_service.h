#pragma once
#include "net/json.h"
#include "services/resultado.h"

#include <QCoro/QCoroTask>
#include <QString>

// Business sign-up ("registro/"). One shared instance; copies the base address when created.
// Sends only the content type, never the signed-in user's token.
class RegistroService {
public:
    static RegistroService& instance();

    // A success when the reply says "resultado" 1 (its message, if any, and the reply as data);
    // otherwise a failure with the text to show.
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
