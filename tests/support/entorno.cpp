/*
 * Builds the per-test fixture and the standard-error capture the tests use. The constructor turns
 * on Qt's test mode for standard paths and installs each fake platform adapter, keeping a raw
 * pointer to it. It then resets authentication and points the API configuration at the fake back
 * end, and the destructor resets authentication again. ConsolaCapturada sends descriptor 2 into a
 * temporary file while it lives and reads that file back as lines, while sanitizer reports go to a
 * saved copy of the original descriptor.
 */
#include "entorno.h"

#include "services/api_config_service.h"
#include "services/auth_service.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using plataforma::Plataforma;

Entorno::Entorno()
{
    QStandardPaths::setTestModeEnabled(true);
    auto s = std::make_unique<FakeSecureStore>();
    // The pointer is taken before the move, since s is empty afterwards; tests use it to set up or
    // inspect the fake.
    secure = s.get();
    Plataforma::instalar(std::move(s));
    auto p = std::make_unique<FakePreferences>();
    prefs = p.get();
    Plataforma::instalar(std::move(p));
    auto r = std::make_unique<FakeConnectivity>();
    red = r.get();
    Plataforma::instalar(std::move(r));
    auto l = std::make_unique<FakeLauncher>();
    launcher = l.get();
    Plataforma::instalar(std::move(l));
    auto d = std::make_unique<FakeDocuments>();
    documentos = d.get();
    Plataforma::instalar(std::move(d));
    auto c = std::make_unique<FakeClock>();
    reloj = c.get();
    Plataforma::instalar(std::move(c));
    AuthService::instance().resetParaPruebas();
    // Members are built before this body runs, so backend is already listening and baseUrl()
    // carries its port.
    ApiConfigService::instance().setBaseUrlParaPruebas(backend.baseUrl());
}

Entorno::~Entorno() { AuthService::instance().resetParaPruebas(); }

void Entorno::iniciarSesion(const QString& rolId, const QString& token)
{
    Json j = Json::object();
    j["id"] = "U1";
    j["rol_id"] = net::aStd(rolId);
    j["rol_descripcion"] = "Administrador";
    j["usuario"] = "44556677";
    j["nombres"] = "Ana";
    j["apellidos"] = "Quispe";
    j["user_id"] = 7;
    if (!token.isEmpty())
        j["token"] = net::aStd(token);
    // The fixed fields give user U1 with user_id 7; an empty token leaves the key out, so
    // iniciarSesion(rol, QString()) signs in a user without one.
    AuthService::instance().resetParaPruebas(Usuario::fromJson(j));
}

namespace {
// Sanitizer reports go to the given descriptor (a crash while capturing must still be seen).
void informesA([[maybe_unused]] int fd)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
#endif
}
} // namespace

ConsolaCapturada::ConsolaCapturada()
{
    QTemporaryFile f(QDir::tempPath() + QStringLiteral("/consola-XXXXXX"));
    // The file must outlive f: it is reopened by path below and removed only in the destructor.
    f.setAutoRemove(false);
    if (!f.open())
        qFatal("no se pudo crear el archivo de la consola");
    ruta_ = f.fileName();
    f.close();
    archivo_ = ::open(QFile::encodeName(ruta_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    // Anything stdio still buffers goes to the real standard error, not into the capture.
    std::fflush(stderr);
    original_ = ::dup(STDERR_FILENO);
    if (archivo_ < 0 || original_ < 0 || ::dup2(archivo_, STDERR_FILENO) < 0)
        qFatal("no se pudo capturar la salida de errores");
    // Sanitizer reports follow the saved descriptor, so a crash during capture still reaches the
    // terminal.
    informesA(original_);
}

ConsolaCapturada::~ConsolaCapturada()
{
    // Flushed before restoring, so the last captured writes land in the file, not on the terminal.
    std::fflush(stderr);
    ::dup2(original_, STDERR_FILENO);
    informesA(STDERR_FILENO);
    ::close(original_);
    ::close(archivo_);
    QFile::remove(ruta_);
}

QStringList ConsolaCapturada::lineas() const
{
    std::fflush(stderr);
    QFile f(ruta_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Text ending in a newline splits with a trailing empty string ("a\nb\n" gives a, b, ""),
    // which is dropped; an empty file gives no lines.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}
