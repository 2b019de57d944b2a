// Against the local back end: sign in, open "Producción", pick an open order, finish its
// current stage, re-date a pending stage as an administrator, and see the detail reload each time.
#include "entorno.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "backend/servidor.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/etapas_timeline.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "screens/produccion_screen.h"
#include "services/api_config_service.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Returns the first timeline item under raiz that is visible relative to raiz and whose accessible
// name equals the stage name; nullptr otherwise, so waits can poll it while the detail reloads.
EtapaTimelineItem* etapa(const QWidget& raiz, const QString& nombre)
{
    for (auto* f : raiz.findChildren<EtapaTimelineItem*>())
        if (f->isVisibleTo(&raiz) && f->accessibleName() == nombre)
            return f;
    return nullptr;
}

// The model name of a sample order.
QString modeloDe(backend::Servidor& servidor, const QString& id)
{
    // Takes the model name from the first workshop holding that order; empty when no workshop
    // holds it.
    for (const auto& taller : std::as_const(servidor.estado().talleres))
        if (const auto* p = taller.produccion(id))
            return taller.nombreModelo(*p);
    return {};
}

} // namespace

class ProduccionFlowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the test; toasts last 60 s so the success messages are still there when
    // polled.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    void finalizarYReprogramar()
    {
        Entorno e;
        backend::Servidor servidor;
        QVERIFY(servidor.escuchar() != 0);
        ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
        const auto admin = backend::Servidor::usuariosDeMuestra().first();
        // The first sample user must hold role "0001", the role this test relies on to re-date a
        // stage.
        QCOMPARE(admin.rolId, QStringLiteral("0001"));

        VentanaPrueba v;
        QWidget& ventana = v.ventana;
        ui::Navigator* nav = v.nav;
        // The login screen becomes the only route, so the flow starts from the form.
        nav->pushAndRemoveAll(new LoginScreen);

        // Sign in.
        QTRY_VERIFY(visible<QLineEdit>(ventana, QStringLiteral("usuario")));
        QTest::keyClicks(visible<QLineEdit>(ventana, QStringLiteral("usuario")), admin.usuario);
        QTest::keyClicks(visible<QLineEdit>(ventana, QStringLiteral("password")), admin.password);
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("botonLogin")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<MainNavigation>(ventana), 10000);

        // "Producción": the open orders.
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("entradaMenu1")), Qt::LeftButton);
        QTRY_VERIFY(visible<ProduccionScreen>(ventana));
        // Its row, by the model name that leads the row's accessible name.
        const QString modelo = modeloDe(servidor, QStringLiteral("OP-0001"));
        QVERIFY(!modelo.isEmpty());
        QListView* lista = nullptr;
        // The list is looked up again on each retry, since it may appear before its rows are
        // filled.
        QTRY_VERIFY((lista = visible<QListView>(ventana, QStringLiteral("listaProduccion"))) &&
                    buscarFila(lista, modelo) >= 0);
        QVERIFY(pulsarFila(lista, modelo));
        // Clicking the row opens the detail; its timeline arrives asynchronously, hence the 10 s
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(etapa(ventana, QStringLiteral("Confección")), 10000);
        QCOMPARE(etapa(ventana, QStringLiteral("Confección"))->status(), StageStatus::current);
        QCOMPARE(etapa(ventana, QStringLiteral("Bordado"))->status(), StageStatus::pending);

        // Finish the current stage: the detail reloads with the next stage current.
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("finalizar")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toastsDe(ventana).contains(QStringLiteral("Éxito: ¡Etapa completada correctamente!")),
                                 10000);
        // While the detail reloads the stage may briefly be missing; pending then stands in so the
        // retry continues instead of dereferencing nullptr.
        QTRY_COMPARE_WITH_TIMEOUT(etapa(ventana, QStringLiteral("Bordado"))
                                      ? etapa(ventana, QStringLiteral("Bordado"))->status()
                                      : StageStatus::pending,
                                  StageStatus::current, 10000);
        QCOMPARE(etapa(ventana, QStringLiteral("Confección"))->status(), StageStatus::completed);
        // A finished stage shows a "finalizado" label.
        QVERIFY(etapa(ventana, QStringLiteral("Confección"))->findChild<QLabel*>(QStringLiteral("finalizado")));

        // Re-date the quality control stage to 5 March 2027: the detail reloads with the date.
        auto* control = etapa(ventana, QStringLiteral("Control de calidad"));
        QVERIFY(control);
        QTest::mouseClick(control->findChild<QAbstractButton*>(QStringLiteral("botonFecha")), Qt::LeftButton);
        QTRY_VERIFY(visible<ui::FechaDialogo>(ventana));
        // Emits the calendar's clicked signal directly with the date, instead of hitting a
        // calendar cell.
        emit visible<ui::FechaDialogo>(ventana)->findChild<QCalendarWidget*>()->clicked(QDate(2027, 3, 5));
        QTRY_VERIFY_WITH_TIMEOUT(toastsDe(ventana).contains(QStringLiteral("Éxito: Fecha actualizada correctamente")),
                                 10000);
        // The lambda runs on each retry and yields an empty string while the stage or its date
        // label is missing, until the reloaded detail shows "05 marzo 2027".
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                auto* f = etapa(ventana, QStringLiteral("Control de calidad"));
                auto* l = f ? f->findChild<QLabel*>(QStringLiteral("fechaProgramada")) : nullptr;
                return l ? l->text() : QString();
            }(),
            QStringLiteral("05 marzo 2027"), 10000);
    }
};

QTEST_MAIN(ProduccionFlowTest)
#include "produccion_flow_test.moc"
