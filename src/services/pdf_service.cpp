#include "services/pdf_service.h"

#include "net/api_client.h"
#include "net/resultados.h"
#include "platform/plataforma.h"
#include "services/auth_service.h"
#include "services/connectivity_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

namespace {

// Any failure while saving the file.
class ErrorArchivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fixed program that opens a file when the URL launcher cannot; it gets the path as its one
// argument, never a shell line.
const QString kAbridor = QStringLiteral("xdg-open");

// Through a temporary file renamed into place on success, so that a failed write never leaves a
// half PDF under the documents folder (nor spoils an earlier one of the same name).
void escribir(const QString& ruta, const QByteArray& bytes)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorArchivo(f.errorString().toStdString());
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        throw ErrorArchivo(f.errorString().toStdString());
    }
    if (!f.commit())
        throw ErrorArchivo(f.errorString().toStdString());
}

bool abrir(const QString& ruta)
{
    auto& launcher = plataforma::Plataforma::launcher();
    if (launcher.abrirUrl(QUrl::fromLocalFile(ruta)))
        return true;
    return launcher.ejecutar(kAbridor, QStringList{ruta});
}

} // namespace

QString idSeguroPdf(const QString& id)
{
    QString out;
    out.reserve(id.size());
    // By code point, so a character outside the BMP gives one "_", not two.
    for (const char32_t c : id.toUcs4()) {
        const bool valido = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
        out += valido ? QChar(static_cast<char16_t>(c)) : QLatin1Char('_');
    }
    return out;
}

QString elegirRutaPdf(const QString& carpeta, const QString& prefijo, const QString& id)
{
    const QString base = carpeta + QLatin1Char('/') + prefijo + idSeguroPdf(id);
    for (qint64 n = 0;; ++n) {
        const QString ruta =
            base + (n == 0 ? QString() : QLatin1Char('_') + QString::number(n)) + QStringLiteral(".pdf");
        // A file nobody holds is replaced; one held open keeps its content and gets a successor.
        if (!QFileInfo::exists(ruta) || !archivoBloqueado(ruta))
            return ruta;
    }
}

bool archivoBloqueado(const QString& ruta)
{
    if (!QFileInfo::exists(ruta))
        return false;
    QFile f(ruta);
    // Append: the probe must never empty a file the user still has open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    f.close();
    return f.error() != QFileDevice::NoError;
}

namespace {
servicios::Resultado<QString> fallo(const QString& mensaje) { return {false, mensaje, QString()}; }
} // namespace

QCoro::Task<servicios::Resultado<QString>> descargarYAbrirPdf(PeticionPdf p)
{
    if (!co_await ConnectivityService::instance().checkConnection())
        co_return fallo(net::kOfflinePdf);
    net::RespuestaHttp r;
    try {
        Json cuerpo = Json::object();
        cuerpo[net::aStd(p.clave)] = net::aStd(p.id);
        r = co_await net::ApiClient::instance().post(p.direccion, std::move(cuerpo), AuthService::instance().headers());
    } catch (const std::exception& e) {
        co_return fallo(QStringLiteral("Error de conexión: ") + net::textoDeError(e));
    }
    if (r.status != 200)
        co_return fallo(QStringLiteral("Error servidor: ") + QString::number(r.status));
    try {
        const QString carpeta = plataforma::Plataforma::documents().ruta();
        if (carpeta.isEmpty())
            throw ErrorArchivo("no se encontró la carpeta de documentos");
        if (!QDir().mkpath(carpeta))
            throw ErrorArchivo("no se pudo crear la carpeta de documentos");
        const QString ruta = elegirRutaPdf(carpeta, p.prefijo, p.id);
        escribir(ruta, r.cuerpo);
        // Saved but not shown is not a success: the user must learn where the file went.
        if (abrir(ruta))
            co_return servicios::Resultado<QString>{true, p.mensajeExito, ruta};
        co_return servicios::Resultado<QString>{
            false, QStringLiteral("PDF guardado en ") + ruta + QStringLiteral(", pero no se pudo abrir."), ruta};
    } catch (const std::exception& e) {
        co_return fallo(QStringLiteral("Error guardando archivo: ") + net::textoDeError(e));
    }
}
