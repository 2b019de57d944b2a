#include "net/api_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <QCoro/QCoroNetworkReply>
#include <memory>

namespace net {

Cabeceras cabecerasJson()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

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

QCoro::Task<RespuestaHttp> ApiClient::enviar(QByteArray metodo, QString direccion,
                                             std::optional<QByteArray> cuerpo, Cabeceras cabeceras)
{
    const QUrl url(direccion, QUrl::StrictMode);
    if (!url.isValid())
        throw ErrorConexion("dirección inválida: " + direccion.toStdString());
    QNetworkRequest req(url);
    for (const auto& [k, v] : cabeceras)
        req.setRawHeader(k.toUtf8(), v.toUtf8());
    QNetworkReply* reply = cuerpo ? nam_->sendCustomRequest(req, metodo, *cuerpo)
                                  : nam_->sendCustomRequest(req, metodo);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    co_await reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ErrorConexion(reply->errorString().toStdString());
    RespuestaHttp r;
    r.status = status.toInt();
    r.cuerpo = reply->readAll();
    r.contentType = reply->rawHeader("Content-Type");
    co_return r;
}

} // namespace net
