// End to end against the local back end: from a production's detail the user registers its
// order again, reopens it read-only and saves its PDF, then registers the cut prefilled from the
// order, and the detail's counters follow.
#include "entorno.h"
#include "espera.h"

#include "backend/servidor.h"
#include "screens/detalle_produccion_screen.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/nuevo_corte_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using ui::Navigator;

class DocumentosFlowTest : public QObject {
    Q_OBJECT
private slots:
    void pedidoCorteYPdf();
};

namespace {

// Looks up a card by its object name and returns the text of its "valor" label. It returns an
// empty string if either the card or the label is missing, so QTRY comparisons keep retrying while
// the detail is still loading instead of dereferencing null.
QString valorDe(QWidget* raiz, const char* tarjeta)
{
    auto* t = raiz->findChild<QWidget*>(QString::fromLatin1(tarjeta));
    if (!t)
        return QString();
    auto* v = t->findChild<QLabel*>(QStringLiteral("valor"));
    return v ? v->text() : QString();
}

// Returns nullptr when no button has that name, which is why the cut card is checked before it is
// clicked.
QAbstractButton* tarjeta(QWidget* raiz, const char* nombre)
{
    return raiz->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
}

// Returns the navigator's top route only if it is a T. It returns nullptr when there is no route
// or when a different sheet is on top, which is how the test tells that a sheet has closed.
template <typename T> T* hojaAbierta(Navigator* nav)
{
    return nav->rutaSuperior() ? qobject_cast<T*>(nav->rutaSuperior()) : nullptr;
}

// Returns the first option whose description matches. If none matches, it returns a
// default-constructed option.
ui::OpcionCatalogo opcion(const QList<ui::OpcionCatalogo>& lista, const QString& descripcion)
{
    for (const auto& o : lista)
        if (o.descripcion == descripcion)
            return o;
    return {};
}

} // namespace

void DocumentosFlowTest::pedidoCorteYPdf()
{
    Entorno e;
    QTemporaryDir documentos;
    // The documents folder points at a temporary directory, so the PDF is written there and
    // removed with it when the test ends.
    e.documentos->carpeta = documentos.path();
    backend::Servidor servidor;
    QVERIFY(servidor.escuchar() != 0);
    ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
    const auto muestra = backend::Servidor::usuariosDeMuestra().first();
    // The login result is not inspected. Success is judged by whether a current user exists
    // afterwards.
    const auto login = esperar(AuthService::instance().login(muestra.usuario, muestra.password));
    QVERIFY(AuthService::instance().usuarioActual().has_value());
    Q_UNUSED(login);

    // The sample order at its cut stage: order registered, no cut yet.
    QString id;
    // Looks for the production whose model code is CAM-010. If several match, the last one found
    // wins. std::as_const keeps the iteration over the server state on a const container.
    for (const auto& taller : std::as_const(servidor.estado().talleres))
        for (const auto& p : taller.producciones)
            if (const auto* m = taller.modelo(p.modeloId); m && m->codigo == QLatin1String("CAM-010"))
                id = p.id;
    QVERIFY(!id.isEmpty());

    ui::ToastOverlay::setDuracion(60000);
    QWidget ventana;
    ventana.resize(1280, 800);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* nav = new Navigator;
    capa->addWidget(nav);
    // Registers nav as the root navigator for the sheets and toasts. It is cleared again at the
    // end of the test.
    Navigator::setRaiz(nav);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    nav->pushAndRemoveAll(new DetalleProduccionScreen({.id = id, .estado = QStringLiteral("PE")}));
    // Waits until the seeded order total appears on the detail. The cut card must still read 0 for
    // a new order to be allowed.
    QTRY_COMPARE_WITH_TIMEOUT(valorDe(nav, "cardPedido"), QStringLiteral("68"), 10000);
    QCOMPARE(valorDe(nav, "cardCorte"), QStringLiteral("0"));

    // The registered order, read-only; no cut yet, so it can be registered again.
    QTest::mouseClick(tarjeta(nav, "cardPedido"), Qt::LeftButton);
    QTRY_VERIFY(hojaAbierta<NuevoPedidoSheet>(nav));
    auto* pedido = hojaAbierta<NuevoPedidoSheet>(nav);
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(pedido), 10000);
    QVERIFY(pedido->modoLectura());
    auto* volver = pedido->findChild<QAbstractButton*>(QStringLiteral("volverARegistrar"));
    // The button to register the order again is only expected while no cut exists.
    QVERIFY(volver && volver->isVisibleTo(pedido));
    QTest::mouseClick(volver, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(pedido), 10000);
    QCOMPARE(pedido->grupos().grupos().size(), 1);

    // Two colours: Blanco S 5 and M 7, then Negro with the copied sizes, M changed to 3.
    auto& g = pedido->grupos();
    g.elegirColor(0, opcion(g.colores(), QStringLiteral("Blanco")));
    // Adds a second size row to group 0, so sizes 0 and 1 can hold S and M.
    g._agregarTallaAlGrupo(0);
    g.elegirTalla(0, 0, opcion(g.tallas(), QStringLiteral("S")));
    g.elegirTalla(0, 1, opcion(g.tallas(), QStringLiteral("M")));
    g.escribirCantidad(0, 0, QStringLiteral("5"));
    g.escribirCantidad(0, 1, QStringLiteral("7"));
    QTest::mouseClick(pedido->findChild<QAbstractButton*>(QStringLiteral("agregarColor")), Qt::LeftButton);
    g.elegirColor(1, opcion(g.colores(), QStringLiteral("Negro")));
    g.escribirCantidad(1, 1, QStringLiteral("3"));
    // Traced total: Blanco S 5 + M 7 = 12. Negro copies S 5 and has M set to 3, giving 8.
    // Altogether 12 + 8 = 20.
    QCOMPARE(pedido->_totalGeneral(), qint64(20));
    QTest::mouseClick(pedido->findChild<QAbstractButton*>(QStringLiteral("guardarDocumento")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!hojaAbierta<NuevoPedidoSheet>(nav), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(valorDe(nav, "cardPedido"), QStringLiteral("20"), 10000);

    // Reopened: read-only with the new lines, and its PDF saved under the documents folder.
    QTest::mouseClick(tarjeta(nav, "cardPedido"), Qt::LeftButton);
    QTRY_VERIFY(hojaAbierta<NuevoPedidoSheet>(nav));
    pedido = hojaAbierta<NuevoPedidoSheet>(nav);
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(pedido), 10000);
    QVERIFY(pedido->modoLectura());
    // Four detail lines: Blanco S, Blanco M, Negro S and Negro M.
    QCOMPARE(pedido->detalles().size(), 4);
    QCOMPARE(pedido->_totalGeneral(), qint64(20));
    QTest::mouseClick(pedido->findChild<QAbstractButton*>(QStringLiteral("pdfDocumento")), Qt::LeftButton);
    // The PDF is written asynchronously. The check waits until the button is no longer loading
    // before looking for the file.
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(pedido->findChild<QAbstractButton*>(QStringLiteral("pdfDocumento"))), 10000);
    // Builds the expected file name from the production id. Every character outside digits and the
    // ASCII letters becomes '_'. For example, "P-01/a" gives "Pedido_P_01_a.pdf".
    QString seguro = id;
    for (QChar& c : seguro)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            c = u'_';
    const QString archivo = documentos.filePath(QStringLiteral("Pedido_") + seguro + QStringLiteral(".pdf"));
    QVERIFY2(QFile::exists(archivo), qPrintable(archivo));
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF", so the first five bytes read must begin with them.
    QVERIFY(f.read(5).startsWith("%PDF"));
    // The environment's launcher records each URL it is asked to open. Exactly one is expected,
    // and it must be the saved file.
    QCOMPARE(e.launcher->urls.size(), 1);
    QCOMPARE(e.launcher->urls[0], QUrl::fromLocalFile(archivo));
    QTest::mouseClick(pedido->findChild<QAbstractButton*>(QStringLiteral("aceptarDocumento")), Qt::LeftButton);
    QTRY_VERIFY(!hojaAbierta<NuevoPedidoSheet>(nav));

    // The cut starts from the order's lines, grouped by colour, and is registered as shown.
    QTRY_VERIFY(tarjeta(nav, "cardCorte") && tarjeta(nav, "cardCorte")->isEnabled());
    QTest::mouseClick(tarjeta(nav, "cardCorte"), Qt::LeftButton);
    QTRY_VERIFY(hojaAbierta<NuevoCorteSheet>(nav));
    auto* corte = hojaAbierta<NuevoCorteSheet>(nav);
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(corte), 10000);
    QVERIFY(!corte->modoLectura());
    const auto& grupos = corte->grupos().grupos();
    QCOMPARE(grupos.size(), 2);
    QCOMPARE(grupos[0].colorTexto, QStringLiteral("Blanco"));
    QCOMPARE(grupos[1].colorTexto, QStringLiteral("Negro"));
    // The cut starts from the order's lines, so Negro's second size still holds the 3 typed into
    // the order.
    QCOMPARE(grupos[1].tallas[1].cantidadTexto, QStringLiteral("3"));
    QCOMPARE(corte->_totalGeneral(), qint64(20));
    // Blanco M goes from 7 to 6, so the cut total drops from 20 to 19, while the order stays at
    // 20.
    corte->grupos().escribirCantidad(0, 1, QStringLiteral("6"));
    QTest::mouseClick(corte->findChild<QAbstractButton*>(QStringLiteral("guardarDocumento")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!hojaAbierta<NuevoCorteSheet>(nav), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(valorDe(nav, "cardCorte"), QStringLiteral("19"), 10000);
    QCOMPARE(valorDe(nav, "cardPedido"), QStringLiteral("20"));

    QStringList mensajes;
    for (auto* t : ui::ToastOverlay::de(&ventana)->toasts())
        mensajes << t->datos().mensaje;
    QVERIFY(mensajes.contains(QStringLiteral("¡Pedido registrado exitosamente!")));
    QVERIFY(mensajes.contains(QStringLiteral("PDF abierto correctamente.")));
    QVERIFY(mensajes.contains(QStringLiteral("¡Corte registrado exitosamente!")));
    // Clears the registered root before ventana, and the nav inside it, are destroyed at the end
    // of this scope.
    Navigator::setRaiz(nullptr);
}

QTEST_MAIN(DocumentosFlowTest)
#include "documentos_flow_test.moc"
