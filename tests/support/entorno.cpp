#include "entorno.h"

#include "net/consola.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"

#include <QStandardPaths>

using plataforma::Plataforma;

Entorno::Entorno()
{
    QStandardPaths::setTestModeEnabled(true);
    auto s = std::make_unique<FakeSecureStore>();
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
    AuthService::instance().iniciarSesionParaPruebas(Usuario::fromJson(j));
}

ConsolaCapturada::ConsolaCapturada()
{
    net::setConsolaSink([this](const QString& l) { lineas.append(l); });
}

ConsolaCapturada::~ConsolaCapturada() { net::setConsolaSink({}); }
