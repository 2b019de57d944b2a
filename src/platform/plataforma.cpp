/*
 * Real operating-system adapters behind Plataforma: a keychain secure store, QSettings
 * preferences, a reachability probe, a desktop launcher, the documents folder and the wall clock.
 * Each accessor returns one lazily built instance held in a per-type static slot, and instalar
 * swaps what that slot holds. An emptied slot is refilled with the real adapter on the next
 * access. The keychain calls are coroutines that start a job, resume on its finished signal and
 * map the keychain's error codes to a Lectura or to an error text.
 */
#include "platform/plataforma.h"

#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QDir>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

namespace plataforma {
namespace {

// Service name under which every keychain entry of this store is filed, so the three jobs address
// the same entries by key.
const QString kServicio = QStringLiteral("Tramelo");

class KeychainStore final : public SecureStore {
public:
    QCoro::Task<Lectura> leer(QString clave) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kServicio);
        job->setAutoDelete(true);
        // Refusing the insecure fallback keeps the token out of plain-text storage when no
        // keychain backend is available; the job then fails instead.
        job->setInsecureFallback(false);
        job->setKey(clave);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        Lectura l;
        // Three outcomes: a found entry gives ok with its text, a missing entry gives ok with
        // valor left nullopt, and any other error gives ok false with the description.
        if (job->error() == QKeychain::NoError) {
            l.ok = true;
            l.valor = job->textData();
        } else if (job->error() == QKeychain::EntryNotFound) {
            l.ok = true;
        } else {
            l.error = job->errorString();
        }
        co_return l;
    }

    QCoro::Task<QString> escribir(QString clave, QString valor) override
    {
        auto* job = new QKeychain::WritePasswordJob(kServicio);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(clave);
        job->setTextData(valor);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        // An empty text means success, as the interface requires; otherwise the keychain's own
        // description is returned.
        co_return job->error() == QKeychain::NoError ? QString() : job->errorString();
    }

    QCoro::Task<QString> borrar(QString clave) override
    {
        auto* job = new QKeychain::DeletePasswordJob(kServicio);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(clave);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        const auto e = job->error();
        // Deleting an entry that does not exist counts as success, so calling borrar twice or
        // before any escribir answers an empty text.
        co_return (e == QKeychain::NoError || e == QKeychain::EntryNotFound) ? QString() : job->errorString();
    }
};

class SettingsPreferences final : public Preferences {
public:
    std::optional<QString> leer(const QString& clave) override
    {
        // An invalid variant means the key was never written, which gives nullopt; any stored
        // value is returned as its string form.
        const QVariant v = s_.value(clave);
        if (!v.isValid())
            return std::nullopt;
        return v.toString();
    }
    void escribir(const QString& clave, const QString& valor) override { s_.setValue(clave, valor); }
    void borrar(const QString& clave) override { s_.remove(clave); }
    QString sincronizar() override
    {
        // sync flushes pending writes first, so status reflects the write to disk and not only the
        // in-memory state.
        s_.sync();
        switch (s_.status()) {
        case QSettings::NoError: return {};
        case QSettings::AccessError: return QStringLiteral("sin acceso al archivo de preferencias");
        case QSettings::FormatError: return QStringLiteral("archivo de preferencias ilegible");
        }
        // Reached only by a status value outside the three handled ones, which is reported as
        // success.
        return {};
    }

private:
    // Organization and application are both "Tramelo"; QSettings picks the platform's per-user
    // location from these two names.
    QSettings s_{QStringLiteral("Tramelo"), QStringLiteral("Tramelo")};
};

class RedProbe final : public ConnectivityProbe {
public:
    std::optional<QStringList> tiposActivos() override
    {
        // The backend is loaded only once; if no backend with reachability can be loaded, instance
        // stays null and the probe falls back to the interfaces.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        if (auto* ni = QNetworkInformation::instance()) {
            // Disconnected answers ["none"] and Unknown defers to the interface scan; every path
            // here returns a list, so this adapter never answers nullopt.
            if (ni->reachability() == QNetworkInformation::Reachability::Disconnected)
                return QStringList{QStringLiteral("none")};
            if (ni->reachability() == QNetworkInformation::Reachability::Unknown)
                return porInterfaces();
            switch (ni->transportMedium()) {
            case QNetworkInformation::TransportMedium::Ethernet: return QStringList{QStringLiteral("ethernet")};
            case QNetworkInformation::TransportMedium::WiFi: return QStringList{QStringLiteral("wifi")};
            case QNetworkInformation::TransportMedium::Cellular: return QStringList{QStringLiteral("mobile")};
            case QNetworkInformation::TransportMedium::Bluetooth: return QStringList{QStringLiteral("bluetooth")};
            // Any other medium, including an unknown one, is reported as "other".
            default: return QStringList{QStringLiteral("other")};
            }
        }
        return porInterfaces();
    }

private:
    // Without a network-information backend: the kinds of the non-loopback interfaces that are
    // up and running, "none" when there are none.
    static QStringList porInterfaces()
    {
        QStringList tipos;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
            const auto f = i.flags();
            // Interfaces that are down, not running or loopback are skipped, so a machine with
            // only loopback gives ["none"].
            if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) ||
                (f & QNetworkInterface::IsLoopBack))
                continue;
            switch (i.type()) {
            case QNetworkInterface::Ethernet: tipos << QStringLiteral("ethernet"); break;
            case QNetworkInterface::Wifi: tipos << QStringLiteral("wifi"); break;
            // Virtual interfaces are reported as "vpn".
            case QNetworkInterface::Virtual: tipos << QStringLiteral("vpn"); break;
            default: tipos << QStringLiteral("other"); break;
            }
        }
        if (tipos.isEmpty())
            tipos << QStringLiteral("none");
        // Kinds keep the order of the interfaces: an Ethernet, a Wi-Fi and a second Ethernet
        // adapter give ["ethernet", "wifi"].
        tipos.removeDuplicates();
        return tipos;
    }
};

class SistemaLauncher final : public Launcher {
public:
    bool abrirUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool ejecutar(const QString& programa, const QStringList& argumentos) override
    {
        // startDetached runs the program without a shell and lets it outlive this process; false
        // when it could not be started.
        return QProcess::startDetached(programa, argumentos);
    }
};

class SistemaDocuments final : public DocumentsFolder {
public:
    QString ruta() override
    {
        QString r = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // When the platform has no documents location, the home folder is used so callers always
        // get a path.
        if (r.isEmpty())
            r = QDir::homePath();
        return r;
    }
};

class SistemaClock final : public Clock {
public:
    // Local time, not UTC.
    QDateTime ahora() override { return QDateTime::currentDateTime(); }
};

// One function-local static per interface type, shared by the accessor and instalar; the slot owns
// the adapter it holds.
template <typename T> std::unique_ptr<T>& ranura()
{
    static std::unique_ptr<T> p;
    return p;
}

template <typename T, typename Real> T& obtener()
{
    auto& p = ranura<T>();
    // Builds the real adapter on first use, and again after instalar(nullptr) emptied the slot.
    if (!p)
        p = std::make_unique<Real>();
    return *p;
}

} // namespace

// Fresh instances that live outside the slots, so using them never changes what Plataforma's
// accessors return.
std::unique_ptr<SecureStore> crearSecureStoreReal() { return std::make_unique<KeychainStore>(); }
std::unique_ptr<Preferences> crearPreferencesReal() { return std::make_unique<SettingsPreferences>(); }
std::unique_ptr<ConnectivityProbe> crearConnectivityReal() { return std::make_unique<RedProbe>(); }

SecureStore& Plataforma::secureStore() { return obtener<SecureStore, KeychainStore>(); }
Preferences& Plataforma::preferences() { return obtener<Preferences, SettingsPreferences>(); }
ConnectivityProbe& Plataforma::connectivity() { return obtener<ConnectivityProbe, RedProbe>(); }
Launcher& Plataforma::launcher() { return obtener<Launcher, SistemaLauncher>(); }
DocumentsFolder& Plataforma::documents() { return obtener<DocumentsFolder, SistemaDocuments>(); }
Clock& Plataforma::clock() { return obtener<Clock, SistemaClock>(); }

// Assigning to the slot destroys the adapter it held, so a reference taken earlier from an
// accessor must not be used after this call.
void Plataforma::instalar(std::unique_ptr<SecureStore> p) { ranura<SecureStore>() = std::move(p); }
void Plataforma::instalar(std::unique_ptr<Preferences> p) { ranura<Preferences>() = std::move(p); }
void Plataforma::instalar(std::unique_ptr<ConnectivityProbe> p) { ranura<ConnectivityProbe>() = std::move(p); }
void Plataforma::instalar(std::unique_ptr<Launcher> p) { ranura<Launcher>() = std::move(p); }
void Plataforma::instalar(std::unique_ptr<DocumentsFolder> p) { ranura<DocumentsFolder>() = std::move(p); }
void Plataforma::instalar(std::unique_ptr<Clock> p) { ranura<Clock>() = std::move(p); }

} // namespace plataforma
