/*
 * Implements the lookups of the fake secret store and preferences over their hashes; when
 * disponible is false each store call fails with a fixed message and leaves datos untouched.
 */
#include "fakes.h"

QCoro::Task<plataforma::SecureStore::Lectura> FakeSecureStore::leer(QString clave)
{
    Lectura l;
    if (!disponible) {
        l.error = QStringLiteral("sin servicio de secretos");
        co_return l;
    }
    // A missing key still reads ok, with valor left at its default.
    l.ok = true;
    if (datos.contains(clave))
        l.valor = datos.value(clave);
    co_return l;
}

QCoro::Task<QString> FakeSecureStore::escribir(QString clave, QString valor)
{
    if (!disponible)
        co_return QStringLiteral("sin servicio de secretos");
    datos[clave] = valor;
    // An empty string reports success.
    co_return QString();
}

QCoro::Task<QString> FakeSecureStore::borrar(QString clave)
{
    if (!disponible)
        co_return QStringLiteral("sin servicio de secretos");
    datos.remove(clave);
    co_return QString();
}

std::optional<QString> FakePreferences::leer(const QString& clave)
{
    if (!datos.contains(clave))
        return std::nullopt;
    return datos.value(clave);
}
