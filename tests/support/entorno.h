#pragma once
// Fixture for tests: installs the in-memory platform adapters, signs nobody in, and points the
// client at a fresh fake back end. Create one per test function (init/cleanup).
#include "fake_backend.h"
#include "fakes.h"

#include <QStringList>
#include <memory>

struct Entorno {
    Entorno();
    ~Entorno();

    FakeBackend backend;
    FakeSecureStore* secure;
    FakePreferences* prefs;
    FakeConnectivity* red;
    FakeLauncher* launcher;
    FakeDocuments* documentos;
    FakeClock* reloj;

    void sinConexion() { red->tipos = QStringList{QStringLiteral("none")}; }
    // Signs a user in without the form (headers carry the token when given).
    void iniciarSesion(const QString& rolId = QStringLiteral("0001"), const QString& token = QStringLiteral("tok123"));
};

// While alive, standard error goes to a file of its own: what the client's console wrote is read
// back as lines. A sanitizer's report still reaches the real standard error.
class ConsolaCapturada {
public:
    ConsolaCapturada();
    ~ConsolaCapturada();
    ConsolaCapturada(const ConsolaCapturada&) = delete;
    ConsolaCapturada& operator=(const ConsolaCapturada&) = delete;

    // Every line written to standard error since construction.
    QStringList lineas() const;

private:
    QString ruta_;
    int archivo_ = -1;
    int original_ = -1;
};

// Runs a task to completion on the event loop (for tests of services).
#include <QCoro/QCoroTask>
template <typename T> T esperar(QCoro::Task<T>&& task) { return QCoro::waitFor(std::move(task)); }
inline void esperar(QCoro::Task<void>&& task) { QCoro::waitFor(std::move(task)); }
