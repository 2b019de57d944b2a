#pragma once
#include <QString>

// Holder of the back end's base address, fixed at build time.
class ApiConfigService {
public:
    static ApiConfigService& instance();
    QString baseUrl() const { return baseUrl_; }

    // Test-only: point the client at a fake back end.
    void setBaseUrlParaPruebas(const QString& url) { baseUrl_ = url; }

private:
    ApiConfigService();
    QString baseUrl_;
};
