/*
 * Declares the in-memory fakes of the platform adapters that Entorno installs. Each keeps its
 * state in public fields that a test sets before acting and reads afterwards: stored values, the
 * connection types reported, the URLs and programs launched, the documents folder and a fixed
 * clock. Flags decide return values, so a test can make a launch, an open or a sync fail without
 * touching the real system.
 */
#pragma once
// In-memory stand-ins for the platform adapters.
#include "platform/plataforma.h"

#include <QHash>
#include <QList>
#include <QPair>

class FakeSecureStore : public plataforma::SecureStore {
public:
    QHash<QString, QString> datos;
    bool disponible = true; // false: every call fails as without a Secret Service
    QCoro::Task<Lectura> leer(QString clave) override;
    QCoro::Task<QString> escribir(QString clave, QString valor) override;
    QCoro::Task<QString> borrar(QString clave) override;
};

class FakePreferences : public plataforma::Preferences {
public:
    QHash<QString, QString> datos;
    QString errorAlSincronizar; // non-empty: sincronizar() fails with it
    std::optional<QString> leer(const QString& clave) override;
    void escribir(const QString& clave, const QString& valor) override { datos[clave] = valor; }
    void borrar(const QString& clave) override { datos.remove(clave); }
    QString sincronizar() override { return errorAlSincronizar; }
};

class FakeConnectivity : public plataforma::ConnectivityProbe {
public:
    // Reports one wired connection by default; sinConexion() replaces it with "none", and
    // std::nullopt passes through unchanged.
    std::optional<QStringList> tipos = QStringList{QStringLiteral("ethernet")};
    std::optional<QStringList> tiposActivos() override { return tipos; }
};

class FakeLauncher : public plataforma::Launcher {
public:
    QList<QUrl> urls;
    QList<QPair<QString, QStringList>> programas;
    bool abreUrls = true;
    bool ejecutaProgramas = true;
    bool abrirUrl(const QUrl& url) override
    {
        // Recorded even when abreUrls is false, so a test can check that a failed open was tried.
        urls.append(url);
        return abreUrls;
    }
    bool ejecutar(const QString& programa, const QStringList& argumentos) override
    {
        programas.append({programa, argumentos});
        return ejecutaProgramas;
    }
};

class FakeDocuments : public plataforma::DocumentsFolder {
public:
    QString carpeta;
    // An empty carpeta is returned as it stands.
    QString ruta() override { return carpeta; }
};

class FakeClock : public plataforma::Clock {
public:
    // A fixed local moment keeps shown dates and times independent of when the tests run; tests
    // may change it.
    QDateTime momento = QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::LocalTime);
    QDateTime ahora() override { return momento; }
};
