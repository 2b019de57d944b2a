// End to end against the local back end: from the sewing order's detail the user sends the
// missing cut to a seamstress, sees it listed and the pieces at sewing grow, takes pieces back,
// annuls that return and saves its PDF; the external history lists only external movements.
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "registros_mostrados.h"
#include "ventana_prueba.h"

#include "backend/servidor.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/registrar_movimiento_screen.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/menu_emergente.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/sheets/movimientos_list_sheet.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using ui::Navigator;

class MovimientosFlowTest : public QObject {
    Q_OBJECT
private slots:
    void enviarRetornarAnularYPdf();
};

namespace {

// Returns the navigator's top route cast to T, or nullptr when there is no route or the top route
// is of another type, so the wait loops can poll it until the expected screen arrives.
template <typename T> T* arriba(Navigator* nav)
{
    return nav->rutaSuperior() ? qobject_cast<T*>(nav->rutaSuperior()) : nullptr;
}

// Reads the "cifraEnMaquina" label anywhere under the navigator; an empty string while the label
// is absent lets QTRY_COMPARE keep retrying instead of crashing on a null label.
QString enMaquina(Navigator* nav)
{
    auto* l = nav->findChild<QLabel*>(QStringLiteral("cifraEnMaquina"));
    return l ? l->text() : QString();
}

// Finds a button by object name anywhere under raiz; nullptr when no such button exists.
QAbstractButton* boton(QWidget* raiz, const char* nombre)
{
    return raiz->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
}

// Scans the list's model for the row whose Qt::UserRole + 1 data equals id and returns the centre
// of that row's rectangle; a default point when no row matches, so a click would then land at the
// viewport's corner.
QPoint centroDe(MovimientosListSheet* s, const QString& id)
{
    auto* vista = s->lista()->vista();
    for (int r = 0; r < vista->model()->rowCount(); ++r) {
        const QModelIndex i = vista->model()->index(r, 0);
        if (i.data(Qt::UserRole + 1).toString() == id)
            return rectFila(vista, r).center();
    }
    return {};
}

// Collapses the movements to the set of their ingSal letters: duplicates merge and order is lost,
// so comparisons check which kinds appear, not how many.
QSet<QString> letras(const QList<MovimientoResumen>& l)
{
    QSet<QString> out;
    for (const auto& m : l)
        out.insert(m.ingSal);
    return out;
}

// The movements the list shows, in its order.
QList<MovimientoResumen> mostrados(MovimientosListSheet* s)
{
    return registrosMostrados<MovimientoResumen>(s->lista()->vista());
}

// Opens the history from its door and waits for its list.
MovimientosListSheet* abrirHistorial(Navigator* nav, const char* puerta)
{
    // Each wait gives up after 10 s; a sheet that never arrives yields nullptr for the caller's
    // QVERIFY, while a list that never finishes loading only warns and is returned anyway.
    QTest::mouseClick(boton(nav, puerta), Qt::LeftButton);
    if (!QTest::qWaitFor([nav] { return arriba<MovimientosListSheet>(nav) != nullptr; }, 10000))
        return nullptr;
    auto* s = arriba<MovimientosListSheet>(nav);
    if (!QTest::qWaitFor([s] { return !seCarga(s->lista()); }, 10000))
        qWarning("gave up waiting");
    return s;
}

// Opens the form, picks the reason by code and the responsible by typing part of the name.
RegistrarMovimientoScreen* registrar(Navigator* nav, MovimientosListSheet* s, const char* codigo, const char* quien)
{
    // Same waiting pattern as abrirHistorial: nullptr when the form never becomes the top route,
    // only a warning when it never stops loading.
    QTest::mouseClick(boton(s, "registrarMovimiento"), Qt::LeftButton);
    if (!QTest::qWaitFor([nav] { return arriba<RegistrarMovimientoScreen>(nav) != nullptr; }, 10000))
        return nullptr;
    auto* f = arriba<RegistrarMovimientoScreen>(nav);
    if (!QTest::qWaitFor([f] { return !seCarga(f); }, 10000))
        qWarning("gave up waiting");
    // Every reason whose id matches is chosen in turn, so with duplicates the last one wins; with
    // no match no reason is chosen.
    for (const auto& m : f->motivos())
        if (m.id == QLatin1String(codigo))
            f->elegirMotivo(m);
    auto* campo = f->findChild<ui::CampoSeleccion*>(QStringLiteral("campoResponsable"));
    // A toast may have taken the window's activation (offscreen); the keys need it back.
    nav->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(nav->window()))
        qWarning("window not active");
    campo->edicion()->setFocus();
    QTest::keyClicks(campo->edicion(), QString::fromUtf8(quien));
    // Return is sent only once the suggestion panel has opened (or after 5 s with a warning), so
    // the key acts on the offered options rather than on bare text.
    if (!QTest::qWaitFor([campo] { return panelOpciones(campo) != nullptr; }, 5000))
        qWarning("gave up waiting");
    QTest::keyClick(campo->edicion(), Qt::Key_Return);
    return f;
}

} // namespace

void MovimientosFlowTest::enviarRetornarAnularYPdf()
{
    // The environment must outlive the whole test, and the temporary folder receives the saved PDF
    // and is removed at the end of scope.
    Entorno e;
    QTemporaryDir documentos;
    e.documentos->carpeta = documentos.path();
    backend::Servidor servidor;
    // A zero from escuchar means the back end is not listening and fails the test before the
    // client is pointed at it.
    QVERIFY(servidor.escuchar() != 0);
    ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
    const auto muestra = backend::Servidor::usuariosDeMuestra().first();
    esperar(AuthService::instance().login(muestra.usuario, muestra.password));
    QVERIFY(AuthService::instance().usuarioActual().has_value());

    // The order in sewing (the first of its model).
    QString id;
    // Walks every workshop's orders; the id.isEmpty() test inside the condition keeps the first
    // order whose model code is POL-001.
    for (const auto& taller : std::as_const(servidor.estado().talleres))
        for (const auto& p : taller.producciones)
            if (const auto* m = taller.modelo(p.modeloId); id.isEmpty() && m && m->codigo == QLatin1String("POL-001"))
                id = p.id;
    QVERIFY(!id.isEmpty());

    // Toasts stay up for 60 s, so their texts can still be collected for the failure message
    // further down.
    ui::ToastOverlay::setDuracion(60000);
    QWidget ventana;
    ventana.resize(1280, 800);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* nav = new Navigator;
    capa->addWidget(nav);
    // The navigator becomes the root here and is cleared again at the end, before the window and
    // its navigator are destroyed.
    Navigator::setRaiz(nav);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    nav->pushAndRemoveAll(new DetalleProduccionScreen({.id = id, .estado = QStringLiteral("PE")}));
    // The detail loads asynchronously; the test waits for the sewing figure to read 53 before
    // opening anything from it.
    QTRY_COMPARE_WITH_TIMEOUT(enMaquina(nav), QStringLiteral("53"), 10000);

    // The internal history: every internal letter among the active rows, the annulled send apart.
    auto* s = abrirHistorial(nav, "verMovimientos");
    QVERIFY(s);
    QCOMPARE(s->estadoProduccion(), QStringLiteral("Vigente"));
    QCOMPARE(letras(mostrados(s)), (QSet<QString>{QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("E"),
                                                  QStringLiteral("P"), QStringLiteral("M")}));
    // The count before sending, to check below that saving adds exactly one row.
    const int antes = static_cast<int>(mostrados(s).size());

    // The missing cut, Blanco XL 6, goes to Rosa.
    auto* f = registrar(nav, s, "0001", "Rosa");
    QVERIFY(f);
    // For reason 0001 the form is expected to arrive prefilled with the single missing cut: one
    // Blanco group whose first size is XL, 6 pieces in all.
    QCOMPARE(f->grupos().grupos().size(), 1);
    QCOMPARE(f->grupos().grupos().first().colorTexto, QStringLiteral("Blanco"));
    QCOMPARE(f->grupos().grupos().first().tallas.first().tallaTexto, QStringLiteral("XL"));
    QCOMPARE(f->_totalGeneral(), qint64(6));
    // The responsible is picked asynchronously after Return, so this retries until the selection
    // is set.
    QTRY_VERIFY(f->costureroSeleccionado().has_value());
    QTest::mouseClick(boton(f, "guardarMovimiento"), Qt::LeftButton);
    // Saving pops the form and leaves the very same sheet on top, which then reloads; the new row
    // is expected first in the list.
    QTRY_VERIFY_WITH_TIMEOUT(arriba<MovimientosListSheet>(nav) == s, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(s->lista()) && mostrados(s).size() == antes + 1, 10000);
    const MovimientoResumen envio = mostrados(s).first();
    QCOMPARE(envio.total, qint64(6));
    QCOMPARE(envio.costurero, QStringLiteral("Rosa Quispe Mamani"));
    QCOMPARE(envio.ingSal, QStringLiteral("S"));
    QTest::mouseClick(boton(s, "cerrarSheet"), Qt::LeftButton);
    // Closing the sheet reloads the detail: 53 at sewing plus the 6 sent gives 59.
    QTRY_COMPARE_WITH_TIMEOUT(enMaquina(nav), QStringLiteral("59"), 10000);

    // Rosa gives back her Blanco pieces (the other prefilled cards removed).
    s = abrirHistorial(nav, "verMovimientos");
    QVERIFY(s);
    f = registrar(nav, s, "0002", "Rosa");
    QVERIFY(f);
    auto& g = f->grupos();
    // Walks backwards so that removing index i never shifts a group not yet visited; walking
    // forwards would skip the group after each one removed.
    for (int i = static_cast<int>(g.grupos().size()) - 1; i >= 0; --i)
        if (g.grupos()[i].colorTexto != QLatin1String("Blanco"))
            g._eliminarGrupo(i);
    QCOMPARE(g.grupos().size(), 1);
    const qint64 devuelto = f->_totalGeneral();
    // Only the Blanco card remains, and it totals 30 pieces.
    QCOMPARE(devuelto, qint64(30));
    QTest::mouseClick(boton(f, "guardarMovimiento"), Qt::LeftButton);
    // On timeout the failure message lists every toast text joined by '|', showing what the save
    // reported.
    QTRY_VERIFY2_WITH_TIMEOUT(arriba<MovimientosListSheet>(nav) == s,
                              qPrintable(toastsDe(ventana).join(QLatin1Char('|'))), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        !seCarga(s->lista()) && !mostrados(s).isEmpty() && mostrados(s).first().ingSal == QLatin1String("I"), 10000);
    // The new return is the first row, an "I"; its id follows it into the annulled tab and the PDF
    // name.
    const QString retorno = mostrados(s).first().id;

    // The return is annulled from its row menu.
    QTest::mouseClick(s->lista()->vista()->viewport(), Qt::RightButton, {}, centroDe(s, retorno));
    QVERIFY(ui::MenuEmergente::abierto(&ventana));
    ui::MenuEmergente::abierto(&ventana)->elegir(0);
    QTRY_VERIFY(ventana.findChild<QWidget*>(QStringLiteral("confirmarAnulacion")));
    QTest::mouseClick(boton(ventana.findChild<QWidget*>(QStringLiteral("confirmarAnulacion")), "confirmarAnular"),
                      Qt::LeftButton);
    // Once annulled, the return leaves the active rows, so the first row is no longer it.
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(s->lista()) && mostrados(s).first().id != retorno, 10000);
    QTest::mouseClick(boton(s, "tabAnulados"), Qt::LeftButton);
    bool anulado = false;
    for (const auto& m : mostrados(s))
        anulado = anulado || m.id == retorno;
    QVERIFY(anulado);
    QTest::mouseClick(boton(s, "cerrarSheet"), Qt::LeftButton);
    // With the return annulled the detail expects the same 59 it showed before the return.
    QTRY_COMPARE_WITH_TIMEOUT(enMaquina(nav), QStringLiteral("59"), 10000);

    // Narrow, the annulled return's page saves its PDF.
    ventana.resize(700, 800);
    // The resize rebuilds the layout, so the door button and the figure are awaited again before
    // use.
    QTRY_VERIFY(nav->findChild<QAbstractButton*>(QStringLiteral("verMovimientos")));
    QTRY_VERIFY_WITH_TIMEOUT(enMaquina(nav) == QLatin1String("59"), 10000);
    s = abrirHistorial(nav, "verMovimientos");
    QVERIFY(s && s->isMobile());
    QTest::mouseClick(boton(s, "tabAnulados"), Qt::LeftButton);
    QTest::mouseClick(s->lista()->vista()->viewport(), Qt::LeftButton, {}, centroDe(s, retorno));
    QTRY_VERIFY(arriba<MobileMovimientoDetalleScaffold>(nav));
    auto* pagina = arriba<MobileMovimientoDetalleScaffold>(nav);
    QTest::mouseClick(boton(pagina, "pdfDetalle"), Qt::LeftButton);
    // The PDF button shows a loading state while saving; waiting for it to end means the file
    // should be written.
    QTRY_VERIFY_WITH_TIMEOUT(!seCarga(boton(pagina, "pdfDetalle")), 10000);
    // Each character that is not an ASCII letter or digit becomes '_': an id such as "A-1/2" gives
    // "Movimiento_A_1_2.pdf".
    QString seguro = retorno;
    for (QChar& c : seguro)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            c = u'_';
    const QString archivo = documentos.filePath(QStringLiteral("Movimiento_") + seguro + QStringLiteral(".pdf"));
    QVERIFY2(QFile::exists(archivo), qPrintable(archivo));
    QFile pdf(archivo);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The saved file must begin with the five-byte PDF signature.
    QVERIFY(pdf.read(5) == "%PDF-");
    QTest::mouseClick(boton(pagina, "volverDetalle"), Qt::LeftButton);
    QTRY_VERIFY(arriba<MovimientosListSheet>(nav) == s);
    QTest::mouseClick(boton(s, "cerrarSheet"), Qt::LeftButton);
    // The sheet is fully closed before the other history is opened from its own door.
    QTRY_VERIFY(!arriba<MovimientosListSheet>(nav));

    // The external history: only X and R rows, active and annulled.
    s = abrirHistorial(nav, "verMovimientosExternos");
    QVERIFY(s);
    QVERIFY(!mostrados(s).isEmpty());
    // The active external rows hold exactly the X and R kinds; the annulled tab may hold none, and
    // the loop below then checks nothing.
    QCOMPARE(letras(mostrados(s)), (QSet<QString>{QStringLiteral("X"), QStringLiteral("R")}));
    QTest::mouseClick(boton(s, "tabAnulados"), Qt::LeftButton);
    for (const auto& m : mostrados(s))
        QVERIFY(m.ingSal == QLatin1String("X") || m.ingSal == QLatin1String("R"));
    // Clears the root so no stale navigator outlives the window.
    Navigator::setRaiz(nullptr);
}

QTEST_MAIN(MovimientosFlowTest)
#include "movimientos_flow_test.moc"
