#pragma once
// Small pieces shared by the service tests: how a row reaches the back end, console-line
// comparison and the texts every call family shares.
#include "entorno.h"
#include "services/api_config_service.h"
#include "services/resultado.h"

#include <QString>
#include <QStringList>
#include <QtTest>

// Normally, offline, or to a port where nothing listens (no HTTP reply at all).
enum class Via { normal, sinConexion, sinServidor };
Q_DECLARE_METATYPE(Via)

inline void preparar(Entorno& e, Via via)
{
    if (via == Via::sinConexion)
        e.sinConexion();
    else if (via == Via::sinServidor)
        ApiConfigService::instance().setBaseUrlParaPruebas(QStringLiteral("http://127.0.0.1:1/api/"));
}

// An expected line ending in "*" matches any line that starts with the rest.
inline bool lineasCoinciden(const QStringList& reales, const QStringList& esperadas)
{
    if (reales.size() != esperadas.size())
        return false;
    for (qsizetype i = 0; i < reales.size(); ++i) {
        const QString& e = esperadas.at(i);
        if (e.endsWith(QLatin1Char('*')) ? !reales.at(i).startsWith(e.chopped(1)) : reales.at(i) != e)
            return false;
    }
    return true;
}

#define COMPARAR_LINEAS(reales, esperadas)                                                                             \
    QVERIFY2(lineasCoinciden(reales, esperadas),                                                                       \
             qPrintable(QStringLiteral("consola: [") + (reales).join(QStringLiteral(" | ")) +                          \
                        QStringLiteral("] esperado: [") + (esperadas).join(QStringLiteral(" | ")) + QLatin1Char(']')))

inline const QString kOffline = QStringLiteral("Sin conexión a internet. Verifica tu conexión y vuelve a intentar.");

// A write call's answer in one line: the reply on success, "fallo: " and the message otherwise.
inline QByteArray enTexto(const servicios::Respuesta& r)
{
    if (r.exito)
        return net::serializar(r.datos);
    return "fallo: " + (r.mensaje ? r.mensaje->toUtf8() : QByteArray("(sin mensaje)"));
}
