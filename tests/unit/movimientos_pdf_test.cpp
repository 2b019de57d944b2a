/*
 * Drives ProduccionMovimientosPdfService against a scripted back end and a temporary documents
 * folder. It checks the whole path of a download: the POST carrying the movement id, the choice of
 * a file name in the folder, the bytes written, and the attempt to open the result. Each test
 * builds its own Entorno, and a Carpeta made from it must exist before the service runs, so that
 * the folder and the scripted PDF reply are in place. The failure rows also check that nothing is
 * written or opened.
 */
#include "entorno.h"

#include "net/json.h"
#include "services/api_config_service.h"
#include "services/produccion_movimientos_pdf_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// This is the route the scripted back end answers and whose recorded requests the tests count.
const QString kRuta = QStringLiteral("produccion/movimientos/pdf/");
// Not text: NUL bytes, high bytes and a CR LF pair must survive as they are.
constexpr char kPdfBytes[] = "%PDF-1.4\r\n\x00\xff\xfe\x80 fin";
// sizeof counts the literal's terminating NUL, so one byte is dropped. The embedded NUL after CR
// LF stays, because the explicit length, not strlen, bounds the copy.
const QByteArray kPdf = QByteArray(kPdfBytes, sizeof(kPdfBytes) - 1);

// A file that cannot be opened reads as an empty array, so a missing file simply compares unequal
// to kPdf.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void crear(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Points the environment's documents folder at a fresh temporary directory and scripts a 200 PDF
// reply. The directory and its contents go away when the Carpeta is destroyed.
struct Carpeta {
    explicit Carpeta(Entorno& e)
    {
        e.documentos->carpeta = dir.path();
        e.backend.responder(kRuta, RespuestaGuionada{200, "application/pdf", kPdf});
    }
    QString ruta(const QString& nombre) const { return dir.path() + QLatin1Char('/') + nombre; }
    // Lists only regular files, sorted by name, so a directory standing for a held name is not
    // counted.
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
};

} // namespace

class MovimientosPdfTest : public QObject {
    Q_OBJECT
private slots:
    void nombreSeguro_data();
    void nombreSeguro();
    void candidatos_data();
    void candidatos();
    void fallosNoDejanArchivo_data();
    void fallosNoDejanArchivo();
    void carpetaInutilizable();
    void abreConElProgramaSiLaUrlFalla();
    void nadaLoAbre();
    void sondaNoVaciaElArchivo();
};

// Each row pairs an id with the expected name: Movimiento_, then the id with each character other
// than an ASCII letter or digit turned into one underscore, then .pdf. For example, MOV/1-2
// becomes MOV_1_2, and ../../etc gives six underscores before etc. The emoji counts as one
// character, not two UTF-16 units, so it leaves a single underscore before x.
void MovimientosPdfTest::nombreSeguro_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("letras y cifras") << QStringLiteral("Mov7a") << QStringLiteral("Movimiento_Mov7a.pdf");
    QTest::newRow("barra y guion") << QStringLiteral("MOV/1-2") << QStringLiteral("Movimiento_MOV_1_2.pdf");
    QTest::newRow("blanco") << QStringLiteral("a b") << QStringLiteral("Movimiento_a_b.pdf");
    QTest::newRow("acentos y eñe") << QStringLiteral("Ñandú") << QStringLiteral("Movimiento__and_.pdf");
    QTest::newRow("fuera del plano básico") << QStringLiteral("\U0001F600x") << QStringLiteral("Movimiento__x.pdf");
    QTest::newRow("subir de carpeta") << QStringLiteral("../../etc") << QStringLiteral("Movimiento_______etc.pdf");
    QTest::newRow("vacío") << QString() << QStringLiteral("Movimiento_.pdf");
}

// Besides the name, checks the success message, that the folder holds only that one file with the
// exact bytes, and that it is opened by its local-file URL without any program fallback.
void MovimientosPdfTest::nombreSeguro()
{
    QFETCH(QString, id);
    QFETCH(QString, archivo);
    Entorno e;
    e.iniciarSesion();
    Carpeta c(e);
    ProduccionMovimientosPdfService s;
    const auto r = esperar(s.descargarPdfMovimiento(id));
    QVERIFY(r.exito);
    QCOMPARE(r.mensaje, std::optional(QStringLiteral("PDF generado correctamente.")));
    QCOMPARE(r.datos, c.ruta(archivo));
    QCOMPARE(c.archivos(), QStringList{archivo});
    QCOMPARE(leer(c.ruta(archivo)), kPdf);
    // The id goes out unchanged.
    const auto p = e.backend.peticionesA(kRuta);
    QCOMPARE(p.size(), 1);
    // The expected body is built with the same serializer from the raw id, so the comparison holds
    // only if the id is sent as given, not in its file-name form.
    Json esperado = Json::object();
    esperado["movimiento_id"] = net::aStd(id);
    QCOMPARE(p[0].cuerpo, net::serializar(esperado));
    QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    QCOMPARE(e.launcher->urls, QList<QUrl>{QUrl::fromLocalFile(c.ruta(archivo))});
    QVERIFY(e.launcher->programas.isEmpty());
}

// Each row describes the folder before the download: existentes are names already present, and
// retenidos are those among them that are held. Candidates run Movimiento_7.pdf, then _1, then _2,
// and the first one not held is taken, replacing a free existing file. So with the base held and
// _1 free, _1 is overwritten, and a free base wins even when _1 is held.
void MovimientosPdfTest::candidatos_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QStringList>("retenidos");
    QTest::addColumn<QString>("elegido");
    const QString base = QStringLiteral("Movimiento_7.pdf");
    const QString uno = QStringLiteral("Movimiento_7_1.pdf");
    const QString dos = QStringLiteral("Movimiento_7_2.pdf");
    QTest::newRow("no existe") << QStringList{} << QStringList{} << base;
    QTest::newRow("existe libre: se reemplaza") << QStringList{base} << QStringList{} << base;
    QTest::newRow("retenido: sigue con _1") << QStringList{base} << QStringList{base} << uno;
    QTest::newRow("dos retenidos: _2") << QStringList{base, uno} << QStringList{base, uno} << dos;
    QTest::newRow("_1 libre se reemplaza") << QStringList{base, uno} << QStringList{base} << uno;
    QTest::newRow("el libre sin sufijo gana") << QStringList{base, uno} << QStringList{uno} << base;
}

void MovimientosPdfTest::candidatos()
{
    QFETCH(QStringList, existentes);
    QFETCH(QStringList, retenidos);
    QFETCH(QString, elegido);
    Entorno e;
    e.iniciarSesion();
    Carpeta c(e);
    // A name a folder takes cannot be opened for writing: the lock test's answer for a file that
    // another program holds.
    for (const QString& n : existentes) {
        if (retenidos.contains(n))
            QVERIFY(QDir(c.dir.path()).mkdir(n));
        else
            crear(c.ruta(n), "viejo " + n.toUtf8());
    }
    ProduccionMovimientosPdfService s;
    const auto r = esperar(s.descargarPdfMovimiento(QStringLiteral("7")));
    QVERIFY(r.exito);
    QCOMPARE(r.datos, c.ruta(elegido));
    QCOMPARE(leer(c.ruta(elegido)), kPdf);
    // Every other file keeps its old content, a held one stays as it was, and no other candidate
    // was created on the way.
    for (const QString& n : existentes) {
        if (retenidos.contains(n))
            QVERIFY(QFileInfo(c.ruta(n)).isDir());
        else if (n != elegido)
            QCOMPARE(leer(c.ruta(n)), "viejo " + n.toUtf8());
    }
    // The final listing must be exactly the old names plus the chosen one, which shows that no
    // extra candidate was left behind.
    QStringList todos = existentes;
    if (!todos.contains(elegido))
        todos << elegido;
    todos.sort();
    QCOMPARE(QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), todos);
}

// Covers cases where no PDF is obtained: any status other than 200 (201 included), no network, or
// an unreachable server.
void MovimientosPdfTest::fallosNoDejanArchivo_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mensaje"); // a final "*" matches any rest
    QTest::newRow("404") << QString() << 404 << QStringLiteral("Error servidor: 404");
    QTest::newRow("201 tampoco") << QString() << 201 << QStringLiteral("Error servidor: 201");
    QTest::newRow("sin conexión") << QStringLiteral("offline") << 200 << QStringLiteral("Sin conexión a internet.");
    QTest::newRow("sin servidor") << QStringLiteral("sinServidor") << 200 << QStringLiteral("Error de conexión: *");
}

void MovimientosPdfTest::fallosNoDejanArchivo()
{
    QFETCH(QString, via);
    QFETCH(int, status);
    QFETCH(QString, mensaje);
    Entorno e;
    ConsolaCapturada consola;
    Carpeta c(e);
    // Overrides the Carpeta reply with the row's status while keeping a valid PDF body, so only
    // the status decides.
    e.backend.responder(kRuta, RespuestaGuionada{status, "application/pdf", kPdf});
    if (via == QLatin1String("offline"))
        e.sinConexion();
    else if (via == QLatin1String("sinServidor"))
        ApiConfigService::instance().setBaseUrlParaPruebas(QStringLiteral("http://127.0.0.1:1/api/"));
    ProduccionMovimientosPdfService s;
    const auto r = esperar(s.descargarPdfMovimiento(QStringLiteral("7")));
    QVERIFY(!r.exito);
    QVERIFY(r.datos.isEmpty()); // no saved file
    if (mensaje.endsWith(QLatin1Char('*')))
        QVERIFY(r.mensajeO().startsWith(mensaje.chopped(1)));
    else
        QCOMPARE(r.mensajeO(), mensaje);
    QVERIFY(c.archivos().isEmpty());
    QVERIFY(e.launcher->urls.isEmpty() && e.launcher->programas.isEmpty());
    // Only the status rows reach the scripted back end. Offline sends nothing, and the moved base
    // URL sends elsewhere.
    QCOMPARE(e.backend.peticionesA(kRuta).size(), via.isEmpty() ? 1 : 0);
    QVERIFY(consola.lineas().isEmpty());
}

// Tries two unusable folders: an empty path, and a path that runs through a regular file. Both
// must fail with the save error and open nothing.
void MovimientosPdfTest::carpetaInutilizable()
{
    Entorno e;
    Carpeta c(e);
    crear(c.ruta(QStringLiteral("archivo")), "x");
    for (const QString& carpeta : {QString(), c.ruta(QStringLiteral("archivo/dentro"))}) {
        e.documentos->carpeta = carpeta;
        ProduccionMovimientosPdfService s;
        const auto r = esperar(s.descargarPdfMovimiento(QStringLiteral("7")));
        QVERIFY(!r.exito);
        QVERIFY2(r.mensajeO().startsWith(QLatin1String("Error guardando archivo: ")), qPrintable(r.mensajeO()));
        QVERIFY(e.launcher->urls.isEmpty());
    }
}

void MovimientosPdfTest::abreConElProgramaSiLaUrlFalla()
{
    Entorno e;
    Carpeta c(e);
    e.launcher->abreUrls = false;
    ProduccionMovimientosPdfService s;
    const auto r = esperar(s.descargarPdfMovimiento(QStringLiteral("9")));
    const QString ruta = c.ruta(QStringLiteral("Movimiento_9.pdf"));
    QVERIFY(r.exito);
    QCOMPARE(r.mensajeO(), QStringLiteral("PDF generado correctamente."));
    QCOMPARE(e.launcher->urls, QList<QUrl>{QUrl::fromLocalFile(ruta)});
    QCOMPARE(e.launcher->programas.size(), 1);
    QCOMPARE(e.launcher->programas[0].first, QStringLiteral("xdg-open"));
    QCOMPARE(e.launcher->programas[0].second, QStringList{ruta}); // one argument, no shell line
}

// When neither the URL nor the program opens the file, the result counts as a failure. Yet datos
// still carries the path, and the message names it.
void MovimientosPdfTest::nadaLoAbre()
{
    Entorno e;
    Carpeta c(e);
    e.launcher->abreUrls = false;
    e.launcher->ejecutaProgramas = false;
    ProduccionMovimientosPdfService s;
    const auto r = esperar(s.descargarPdfMovimiento(QStringLiteral("9")));
    const QString ruta = c.ruta(QStringLiteral("Movimiento_9.pdf"));
    QVERIFY(!r.exito);
    QCOMPARE(r.mensaje,
             std::optional(QStringLiteral("PDF guardado en ") + ruta + QStringLiteral(", pero no se pudo abrir.")));
    QCOMPARE(r.datos, ruta);
    QCOMPARE(leer(ruta), kPdf); // the file stays saved
}

// Calls _isFileLocked directly. Probing an existing file must not truncate it, so its bytes are
// compared again after the probe.
void MovimientosPdfTest::sondaNoVaciaElArchivo()
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/Movimiento_1.pdf");
    crear(ruta, kPdf);
    QVERIFY(!ProduccionMovimientosPdfService::_isFileLocked(ruta));
    QCOMPARE(leer(ruta), kPdf);
    // A path that cannot be opened for writing counts as held; a missing one is free and stays missing.
    QVERIFY(ProduccionMovimientosPdfService::_isFileLocked(dir.path()));
    const QString falta = dir.path() + QStringLiteral("/no.pdf");
    QVERIFY(!ProduccionMovimientosPdfService::_isFileLocked(falta));
    QVERIFY(!QFile::exists(falta));
}

QTEST_MAIN(MovimientosPdfTest)
#include "movimientos_pdf_test.moc"
