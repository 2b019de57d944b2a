#include "net/api_client.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <cstring>
#include <memory>

namespace net {

namespace {

// A request body that can be read once only. Qt's HTTP layer silently re-sends a request whose
// connection closed before any reply byte, which would repeat a state change the back end has
// already made; it does so only when it can rewind the body. Sent unbuffered with a fixed
// Content-Length, this body cannot be rewound, so the lost reply surfaces as a failure instead.
class CuerpoDeUnaVez : public QIODevice {
public:
    CuerpoDeUnaVez(QByteArray datos, QObject* parent) : QIODevice(parent), datos_(std::move(datos))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return datos_.size() - pos_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* destino, qint64 maximo) override
    {
        const qint64 n = qMin(maximo, datos_.size() - pos_);
        if (n <= 0)
            return -1; // end of the body
        std::memcpy(destino, datos_.constData() + pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray datos_;
    qint64 pos_ = 0;
};

// The error Qt sets for a whole reply with this status (it reports statuses from 400 as errors);
// any other error means the transfer itself failed.
QNetworkReply::NetworkError errorDeEstado(int status)
{
    switch (status) {
    case 400:
    case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default:
        if (status > 500)
            return QNetworkReply::UnknownServerError;
        if (status >= 400)
            return QNetworkReply::UnknownContentError;
        return QNetworkReply::NoError;
    }
}

} // namespace

Cabeceras cabecerasJson() { return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}; }

QString decodificar(const QByteArray& cuerpo, const QByteArray& contentType)
{
    const QByteArray ct = contentType.trimmed().toLower();
    const QList<QByteArray> partes = ct.split(';');
    const QByteArray tipo = partes.value(0).trimmed();
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QByteArray p = partes.at(i).trimmed();
        if (p.startsWith("charset=")) {
            QByteArray nombre = p.mid(8).trimmed();
            if (nombre.size() >= 2 && nombre.startsWith('"') && nombre.endsWith('"'))
                nombre = nombre.mid(1, nombre.size() - 2);
            auto enc = QStringConverter::encodingForName(nombre.constData());
            if (enc) {
                QStringDecoder dec(*enc);
                return dec(cuerpo);
            }
            break; // unknown charset: fall through to the defaults
        }
    }
    if (tipo == "application/json")
        return QString::fromUtf8(cuerpo);
    return QString::fromLatin1(cuerpo);
}

QString RespuestaHttp::texto() const { return decodificar(cuerpo, contentType); }

Json RespuestaHttp::json() const { return parsear(texto()); }

ApiClient& ApiClient::instance()
{
    static ApiClient* c = new ApiClient; // lives as long as the program
    return *c;
}

ApiClient::ApiClient() : nam_(new QNetworkAccessManager(this))
{
    nam_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QCoro::Task<RespuestaHttp> ApiClient::post(QString direccion, Json cuerpo, Cabeceras cabeceras)
{
    co_return co_await enviar("POST", std::move(direccion), serializar(cuerpo), std::move(cabeceras));
}

QCoro::Task<RespuestaHttp> ApiClient::get(QString direccion, Cabeceras cabeceras)
{
    co_return co_await enviar("GET", std::move(direccion), std::nullopt, std::move(cabeceras));
}

QCoro::Task<RespuestaHttp> ApiClient::enviar(QByteArray metodo, QString direccion, std::optional<QByteArray> cuerpo,
                                             Cabeceras cabeceras)
{
    const QUrl url(direccion, QUrl::StrictMode);
    if (!url.isValid())
        throw ErrorConexion("dirección inválida: " + direccion.toStdString());
    QNetworkRequest req(url);
    for (const auto& [k, v] : cabeceras)
        req.setRawHeader(k.toUtf8(), v.toUtf8());
    req.setTransferTimeout(static_cast<int>(tiempoEspera_.count()));
    // Every method goes with a body that cannot be rewound (empty for GET): see CuerpoDeUnaVez.
    const QByteArray bytes = cuerpo.value_or(QByteArray());
    req.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* envio = new CuerpoDeUnaVez(bytes, nullptr);
    QNetworkReply* reply = nam_->sendCustomRequest(req, metodo, envio);
    envio->setParent(reply);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) { r->deleteLater(); });
    co_await reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ErrorConexion(reply->errorString().toStdString());
    // A body cut short or a transfer that stalled after the status line is no reply.
    if (reply->error() != QNetworkReply::NoError && reply->error() != errorDeEstado(status.toInt()))
        throw ErrorConexion(reply->errorString().toStdString());
    RespuestaHttp r;
    r.status = status.toInt();
    r.cuerpo = reply->readAll();
    r.contentType = reply->rawHeader("Content-Type");
    co_return r;
}

} // namespace net
