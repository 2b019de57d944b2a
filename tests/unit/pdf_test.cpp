/*
 * Checks the four production PDF downloads against a scripted backend. Each test builds a Fixture,
 * which signs in and points the documents folder at a fresh temporary directory. The test scripts
 * one route's reply, runs the download through descargar, and then inspects the returned result,
 * the files left in the folder, what the launcher was asked to open and the requests the backend
 * received. Other tests cover the id sanitizer idSeguroPdf and the choice of a free file name when
 * earlier copies are held open. Further tests cover failures that must leave no file behind, and
 * the lock probes, which must neither create nor truncate the file they examine.
 */
#include "casos_servicio.h"

#include "net/json.h"
#include "services/pdf_service.h"
#include "services/produccion_corte_pdf_service.h"
#include "services/produccion_despacho_pdf_service.h"
#include "services/produccion_pedido_pdf_service.h"
#include "services/produccion_reporte_pdf_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Bytes no text decoding would keep intact.
QByteArray pdfDePrueba()
{
    // Appending every byte value from 0 to 255, including NUL and sequences that are not valid
    // UTF-8, means any text conversion between the reply and the disk changes the content, so a
    // byte-for-byte comparison catches it.
    QByteArray b("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    // The explicit length 7 covers exactly CR, LF and the five characters of %%EOF.
    b.append("\r\n%%EOF", 7);
    return b;
}

QByteArray leerArchivo(const QString& ruta)
{
    QFile f(ruta);
    // An unopenable or missing file yields an empty array, which compares unequal to the non-empty
    // test PDF instead of aborting the test.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void crearArchivo(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    // QVERIFY only returns from this helper, so a failed open records a failure while the calling
    // test carries on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Runs the download of one of the four services.
servicios::Resultado<QString> descargar(const QString& servicio, const QString& id)
{
    // Any name other than reporte, pedido or corte falls through to the despacho service; each
    // branch uses a fresh service object and waits for its result.
    if (servicio == QLatin1String("reporte"))
        return esperar(ProduccionReportePdfService().descargarReportePdf(id));
    if (servicio == QLatin1String("pedido"))
        return esperar(ProduccionPedidoPdfService().descargarPdfPedido(id));
    if (servicio == QLatin1String("corte"))
        return esperar(ProduccionCortePdfService().descargarPdfCorte(id));
    return esperar(ProduccionDespachoPdfService().descargarPdfDespacho(id));
}

// Member order matters: e is built before dir, signs in, and then has its documents folder
// redirected to dir, so every download writes only into this test's temporary directory, which
// QTemporaryDir removes when the fixture is destroyed.
struct Fixture {
    Entorno e;
    QTemporaryDir dir;
    ConsolaCapturada consola;
    Fixture()
    {
        e.iniciarSesion();
        e.documentos->carpeta = dir.path();
    }
    // Builds the absolute path a file named nombre has inside the temporary folder, in the same
    // form the services return in datos.
    QString en(const QString& nombre) const { return dir.path() + QLatin1Char('/') + nombre; }
    // Lists only regular files, sorted by name, so folders made to stand for held files are not
    // counted.
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

class PdfTest : public QObject {
    Q_OBJECT
private slots:
    void idSeguro_data();
    void idSeguro();
    void servicios_data();
    void servicios();
    void candidatos_data();
    void candidatos();
    void fallosSinArchivo_data();
    void fallosSinArchivo();
    void abrirConElProgramaFijo();
    void nadaLoAbre();
    void errorAlGuardar_data();
    void errorAlGuardar();
    void pruebaDeBloqueoNoTrunca();
};

void PdfTest::idSeguro_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("seguro");
    // Each character that is not an ASCII letter or digit becomes one underscore: P-1 gives P_1,
    // the six characters of ../../ give six underscores, and the emoji, a surrogate pair in
    // UTF-16, gives a single underscore rather than two.
    QTest::newRow("letras y dígitos") << QStringLiteral("Prod2025abcXYZ") << QStringLiteral("Prod2025abcXYZ");
    QTest::newRow("guion") << QStringLiteral("P-1") << QStringLiteral("P_1");
    QTest::newRow("barra y espacio") << QStringLiteral("a/b c") << QStringLiteral("a_b_c");
    QTest::newRow("acentos y eñe") << QStringLiteral("Ñandú") << QStringLiteral("_and_");
    QTest::newRow("subida de carpeta") << QStringLiteral("../../etc/passwd") << QStringLiteral("______etc_passwd");
    QTest::newRow("barra invertida y punto") << QStringLiteral("x\\y.z") << QStringLiteral("x_y_z");
    QTest::newRow("fuera del BMP, uno por carácter") << QStringLiteral("a\U0001F600b") << QStringLiteral("a_b");
    QTest::newRow("vacío") << QString() << QString();
}

void PdfTest::idSeguro()
{
    QFETCH(QString, id);
    QFETCH(QString, seguro);
    QCOMPARE(idSeguroPdf(id), seguro);
}

void PdfTest::servicios_data()
{
    QTest::addColumn<QString>("servicio");
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("mensaje");
    // The id P 7 becomes P_7 in every file name; reporte reports a generated PDF, while the other
    // three report an opened one.
    QTest::newRow("reporte") << QStringLiteral("reporte") << QStringLiteral("produccion/reporte/pdf/")
                             << QStringLiteral("Produccion_P_7.pdf") << QStringLiteral("PDF generado correctamente.");
    QTest::newRow("pedido") << QStringLiteral("pedido") << QStringLiteral("produccion/pedido/pdf/")
                            << QStringLiteral("Pedido_P_7.pdf") << QStringLiteral("PDF abierto correctamente.");
    QTest::newRow("corte") << QStringLiteral("corte") << QStringLiteral("produccion/corte/pdf/")
                           << QStringLiteral("Corte_P_7.pdf") << QStringLiteral("PDF abierto correctamente.");
    QTest::newRow("despacho") << QStringLiteral("despacho") << QStringLiteral("produccion/despacho/pdf/")
                              << QStringLiteral("Despacho_P_7.pdf") << QStringLiteral("PDF abierto correctamente.");
}

void PdfTest::servicios()
{
    QFETCH(QString, servicio);
    QFETCH(QString, ruta);
    QFETCH(QString, archivo);
    QFETCH(QString, mensaje);
    Fixture f;
    f.e.backend.responder(ruta, {200, "application/pdf", pdfDePrueba()});
    const auto r = descargar(servicio, QStringLiteral("P 7"));
    const QString path = f.en(archivo);
    QVERIFY(r.exito);
    QCOMPARE(r.mensaje, std::optional(mensaje));
    QCOMPARE(r.datos, path);
    QCOMPARE(leerArchivo(path), pdfDePrueba()); // the bytes as received
    QCOMPARE(f.archivos(), QStringList{archivo});
    // The saved file's local URL must be opened exactly once, and no fallback program runs when
    // the URL opens.
    QCOMPARE(f.e.launcher->urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(f.e.launcher->programas.isEmpty());
    const auto p = f.e.backend.peticionesA(ruta);
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].metodo, QStringLiteral("POST"));
    // The id travels unsanitized in the JSON body; only the file name is cleaned.
    QCOMPARE(p[0].cuerpo, QByteArray(R"({"produccion_id":"P 7"})"));
    QCOMPARE(p[0].cabecera("Authorization"), QByteArray("Token tok123"));
    QCOMPARE(f.consola.lineas(), QStringList{}); // no step prints anything
}

void PdfTest::candidatos_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QStringList>("retenidos");
    QTest::addColumn<QString>("elegido");
    const QString a = QStringLiteral("Pedido_P_1.pdf"), a1 = QStringLiteral("Pedido_P_1_1.pdf"),
                  a2 = QStringLiteral("Pedido_P_1_2.pdf");
    // The rows trace the name choice: with Pedido_P_1.pdf held, _1 is tried next, and with both
    // held, _2; a free file is overwritten rather than skipped, and the lowest free candidate
    // wins, so with only the base name held and _1 free, _1 is reused.
    QTest::newRow("primera descarga") << QStringList{} << QStringList{} << a;
    QTest::newRow("anterior libre se reemplaza") << QStringList{a} << QStringList{} << a;
    QTest::newRow("anterior abierta") << QStringList{a} << QStringList{a} << a1;
    QTest::newRow("dos abiertas") << QStringList{a, a1} << QStringList{a, a1} << a2;
    QTest::newRow("la primera cerrada otra vez") << QStringList{a, a1} << QStringList{a1} << a;
    QTest::newRow("_1 libre tras la abierta") << QStringList{a, a1, a2} << QStringList{a} << a1;
}

void PdfTest::candidatos()
{
    QFETCH(QStringList, existentes);
    QFETCH(QStringList, retenidos);
    QFETCH(QString, elegido);
    Fixture f;
    // A name a folder takes cannot be opened for writing: the lock test's answer for a file that
    // another program holds.
    for (const QString& n : existentes) {
        if (retenidos.contains(n))
            QVERIFY(QDir(f.dir.path()).mkdir(n));
        else
            crearArchivo(f.en(n), "viejo " + n.toLatin1());
    }
    f.e.backend.responder(QStringLiteral("produccion/pedido/pdf/"), {200, "application/pdf", pdfDePrueba()});
    const auto r = descargar(QStringLiteral("pedido"), QStringLiteral("P-1"));
    QCOMPARE(r.datos, f.en(elegido));
    QCOMPARE(leerArchivo(f.en(elegido)), pdfDePrueba());
    // A file held open is never touched.
    for (const QString& n : retenidos)
        QVERIFY(QFileInfo(f.en(n)).isDir());
}

void PdfTest::fallosSinArchivo_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mensaje");
    // 201 is rejected just like 404 and 500, so only 200 counts as success.
    QTest::newRow("404") << Via::normal << 404 << QStringLiteral("Error servidor: 404");
    QTest::newRow("500") << Via::normal << 500 << QStringLiteral("Error servidor: 500");
    QTest::newRow("201 no vale") << Via::normal << 201 << QStringLiteral("Error servidor: 201");
    QTest::newRow("sin conexión") << Via::sinConexion << 200 << QStringLiteral("Sin conexión a internet.");
    QTest::newRow("sin servidor") << Via::sinServidor << 200 << QStringLiteral("Error de conexión: *");
}

void PdfTest::fallosSinArchivo()
{
    QFETCH(Via, via);
    QFETCH(int, status);
    QFETCH(QString, mensaje);
    Fixture f;
    const QString ruta = QStringLiteral("produccion/reporte/pdf/");
    f.e.backend.responder(ruta, {status, "application/pdf", pdfDePrueba()});
    preparar(f.e, via);
    const auto r = descargar(QStringLiteral("reporte"), QStringLiteral("P1"));
    QVERIFY(r.datos.isEmpty()); // no saved file
    QVERIFY(!r.exito);
    COMPARAR_LINEAS(QStringList{r.mensajeO()}, QStringList{mensaje});
    QCOMPARE(f.archivos(), QStringList{});
    QVERIFY(f.e.launcher->urls.isEmpty());
    // Without a connection or a server, no request may reach the scripted route.
    QCOMPARE(f.e.backend.peticionesA(ruta).size(), via == Via::normal ? 1 : 0);
    QCOMPARE(f.consola.lineas(), QStringList{});
}

void PdfTest::abrirConElProgramaFijo()
{
    Fixture f;
    // With URL opening refused, the service falls back to running a program with the file path.
    f.e.launcher->abreUrls = false;
    f.e.backend.responder(QStringLiteral("produccion/corte/pdf/"), {200, "application/pdf", pdfDePrueba()});
    const auto r = descargar(QStringLiteral("corte"), QStringLiteral("P1"));
    const QString path = f.en(QStringLiteral("Corte_P1.pdf"));
    QVERIFY(r.exito);
    QCOMPARE(r.mensajeO(), QStringLiteral("PDF abierto correctamente."));
    QCOMPARE(f.e.launcher->urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    // A fixed program and the path as its one argument: no shell line to inject into.
    QCOMPARE(f.e.launcher->programas.size(), 1);
    QCOMPARE(f.e.launcher->programas[0].first, QStringLiteral("xdg-open"));
    QCOMPARE(f.e.launcher->programas[0].second, QStringList{path});
}

void PdfTest::nadaLoAbre()
{
    Fixture f;
    f.e.launcher->abreUrls = false;
    // Both ways of opening fail, so the result is a failure even though the file was written, and
    // datos still carries its path.
    f.e.launcher->ejecutaProgramas = false;
    f.e.backend.responder(QStringLiteral("produccion/despacho/pdf/"), {200, "application/pdf", pdfDePrueba()});
    const auto r = descargar(QStringLiteral("despacho"), QStringLiteral("P1"));
    const QString path = f.en(QStringLiteral("Despacho_P1.pdf"));
    QVERIFY(!r.exito);
    QCOMPARE(r.mensaje,
             std::optional(QStringLiteral("PDF guardado en ") + path + QStringLiteral(", pero no se pudo abrir.")));
    QCOMPARE(r.datos, path);
    QCOMPARE(leerArchivo(path), pdfDePrueba()); // saved all the same
}

void PdfTest::errorAlGuardar_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("sin carpeta de documentos") << 0;
    QTest::newRow("la carpeta es un archivo") << 1;
    // A folder under the chosen name is skipped as held (see candidatos); a name longer than the
    // file system allows cannot be written at all.
    QTest::newRow("el nombre no cabe en el sistema de archivos") << 2;
}

void PdfTest::errorAlGuardar()
{
    QFETCH(int, caso);
    Fixture f;
    if (caso == 0) {
        // An empty documents folder setting.
        f.e.documentos->carpeta.clear();
    } else if (caso == 1) {
        // A regular file named docs is set as the folder, so nothing can be created beneath it.
        crearArchivo(f.en(QStringLiteral("docs")), "x");
        f.e.documentos->carpeta = f.en(QStringLiteral("docs"));
    }
    f.e.backend.responder(QStringLiteral("produccion/pedido/pdf/"), {200, "application/pdf", pdfDePrueba()});
    const auto r =
        descargar(QStringLiteral("pedido"), caso == 2 ? QString(300, QLatin1Char('P')) : QStringLiteral("P1"));
    QVERIFY(!r.exito);
    QVERIFY2(r.mensajeO().startsWith(QLatin1String("Error guardando archivo: ")), qPrintable(r.mensajeO()));
    QVERIFY(r.datos.isEmpty());
    QVERIFY(f.e.launcher->urls.isEmpty());
    // Only this case checks for leftovers, because in case 1 the listing would contain the docs
    // file itself.
    if (caso == 2)
        QCOMPARE(f.archivos(), QStringList{}); // no half file left behind
}

void PdfTest::pruebaDeBloqueoNoTrunca()
{
    QTemporaryDir dir;
    const QString ruta = dir.path() + QStringLiteral("/abierto.pdf");
    QVERIFY(!archivoBloqueado(ruta)); // a missing file is not held, and is not created
    QVERIFY(!QFile::exists(ruta));
    crearArchivo(ruta, pdfDePrueba());
    QVERIFY(!archivoBloqueado(ruta));
    QCOMPARE(leerArchivo(ruta), pdfDePrueba());
    // The service's own lock probe is held to the same rule: after it runs, the content must be
    // unchanged.
    QVERIFY(!ProduccionPedidoPdfService::_isFileLocked(ruta));
    QCOMPARE(leerArchivo(ruta), pdfDePrueba());
}

QTEST_GUILESS_MAIN(PdfTest)
#include "pdf_test.moc"
