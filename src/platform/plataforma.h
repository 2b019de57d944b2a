#pragma once
// Thin adapters over the operating system. Each has one real implementation; tests install
// in-memory fakes through Plataforma::instalar*.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

namespace plataforma {

// Per-user protected storage (the token). Never falls back to storing in the clear.
class SecureStore {
public:
    struct Lectura {
        bool ok = false;              // false: the store could not be read
        std::optional<QString> valor; // nullopt: no entry
        QString error;
    };
    virtual ~SecureStore() = default;
    virtual QCoro::Task<Lectura> leer(QString clave) = 0;
    // Answer an empty text on success, the error's description otherwise.
    virtual QCoro::Task<QString> escribir(QString clave, QString valor) = 0;
    virtual QCoro::Task<QString> borrar(QString clave) = 0;
};

// Per-user key/value texts.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<QString> leer(const QString& clave) = 0;
    virtual void escribir(const QString& clave, const QString& valor) = 0;
    virtual void borrar(const QString& clave) = 0;
    // Flushes to storage; answers an empty text on success, the error otherwise.
    virtual QString sincronizar() = 0;
};

// The kinds of connection that are up ("wifi", "ethernet", "mobile", "other", "none", ...);
// nullopt when the query itself failed.
class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;
    virtual std::optional<QStringList> tiposActivos() = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool abrirUrl(const QUrl& url) = 0;
    // Runs a fixed program with an argument list (never a shell line); true when it started.
    virtual bool ejecutar(const QString& programa, const QStringList& argumentos) = 0;
};

class DocumentsFolder {
public:
    virtual ~DocumentsFolder() = default;
    virtual QString ruta() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime ahora() = 0;
};

class Plataforma {
public:
    static SecureStore& secureStore();
    static Preferences& preferences();
    static ConnectivityProbe& connectivity();
    static Launcher& launcher();
    static DocumentsFolder& documents();
    static Clock& clock();

    // Test hooks: replace an adapter (nullptr restores the real one).
    static void instalar(std::unique_ptr<SecureStore> p);
    static void instalar(std::unique_ptr<Preferences> p);
    static void instalar(std::unique_ptr<ConnectivityProbe> p);
    static void instalar(std::unique_ptr<Launcher> p);
    static void instalar(std::unique_ptr<DocumentsFolder> p);
    static void instalar(std::unique_ptr<Clock> p);
};

// The real adapters, usable directly (tests of the real keychain, for instance).
std::unique_ptr<SecureStore> crearSecureStoreReal();
std::unique_ptr<Preferences> crearPreferencesReal();
std::unique_ptr<ConnectivityProbe> crearConnectivityReal();

} // namespace plataforma
