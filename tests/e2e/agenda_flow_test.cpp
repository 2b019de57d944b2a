// Against the local back end: sign in to the agenda, see today's events, page a month forward
// and back, complete a task in "Tareas", list the audits, open an order from an event row, and
// in its notes add a task with a note, "Alta" and a due date, then complete it.
#include "entorno.h"
#include "espera.h"
#include "ventana_prueba.h"

#include "backend/servidor.h"
#include "screens/agenda_filas.h"
#include "screens/calendario_screen.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "services/api_config_service.h"
#include "ui/cuadricula_mes.h"
#include "ui/fecha_dialogo.h"
#include "ui/navigator.h"
#include "ui/tema.h"
#include "ui/toast_overlay.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

template <typename T> QList<T*> visibles(const QWidget& raiz, const QString& nombre = QString())
{
    QList<T*> out;
    for (T* w : raiz.findChildren<T*>(nombre))
        if (w->isVisibleTo(&raiz))
            out << w;
    return out;
}

void pulsar(const QWidget& raiz, const QString& nombre)
{
    auto* b = visible<QAbstractButton>(raiz, nombre);
    QVERIFY2(b, qPrintable(nombre));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The card of the notes panel with that title.
QWidget* tarjeta(const QWidget& raiz, const QString& titulo)
{
    for (auto* w : visibles<QWidget>(raiz, QStringLiteral("tarjetaTarea")))
        if (w->accessibleName() == titulo)
            return w;
    return nullptr;
}

} // namespace

class AgendaFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    void agendaYNotas()
    {
        Entorno e;
        const QDate hoy(2025, 3, 10);
        e.reloj->momento = QDateTime(hoy, QTime(9, 0));
        backend::Servidor servidor;
        QVERIFY(servidor.escuchar() != 0);
        servidor.reiniciar(hoy);
        ApiConfigService::instance().setBaseUrlParaPruebas(servidor.baseUrl());
        const auto admin = backend::Servidor::usuariosDeMuestra().first();

        VentanaPrueba v;
        QWidget& ventana = v.ventana;
        v.nav->pushAndRemoveAll(new LoginScreen);
        QTRY_VERIFY(visible<QLineEdit>(ventana, QStringLiteral("usuario")));
        QTest::keyClicks(visible<QLineEdit>(ventana, QStringLiteral("usuario")), admin.usuario);
        QTest::keyClicks(visible<QLineEdit>(ventana, QStringLiteral("password")), admin.password);
        QTest::mouseClick(visible<QAbstractButton>(ventana, QStringLiteral("botonLogin")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visible<MainNavigation>(ventana), 10000);

        // The agenda is the first destination: today's one stage.
        CalendarioScreen* agenda = nullptr;
        QTRY_VERIFY((agenda = visible<CalendarioScreen>(ventana)));
        QTRY_VERIFY_WITH_TIMEOUT(!agenda->cargandoTareas() && !agenda->cargandoReportes(), 10000);
        QTRY_COMPARE(visibles<agenda::EventRowDesktop>(ventana).size(), 1);
        QCOMPARE(visibles<agenda::EventRowDesktop>(ventana).first()->accessibleName(),
                 QStringLiteral("Polo clásico cuello redondo"));
        // The rush order's five stages on the 18th: four markers.
        QTRY_COMPARE(agenda->calendario()->marcadores(QDate(2025, 3, 18)), 4);

        // Next month holds the rush order's quality control on the 5th; back again, the 18th.
        pulsar(ventana, QStringLiteral("mesSiguiente"));
        QTRY_COMPARE_WITH_TIMEOUT(agenda->calendario()->marcadores(QDate(2025, 4, 5)), 1, 10000);
        QTest::mouseClick(agenda->calendario()->botonDia(QDate(2025, 4, 5)), Qt::LeftButton);
        QTRY_COMPARE(visibles<agenda::EventRowDesktop>(ventana).size(), 1);
        QVERIFY(esperarAnimaciones(agenda));
        pulsar(ventana, QStringLiteral("mesAnterior"));
        QTRY_COMPARE_WITH_TIMEOUT(agenda->calendario()->marcadores(QDate(2025, 3, 18)), 4, 10000);
        QVERIFY(esperarAnimaciones(agenda));
        QTest::mouseClick(agenda->calendario()->botonDia(QDate(2025, 3, 18)), Qt::LeftButton);
        QTRY_COMPARE(visibles<agenda::EventRowDesktop>(ventana).size(), 5);

        // "Tareas": complete the transport task of the 23rd; it reloads as done.
        pulsar(ventana, QStringLiteral("vistaTareas"));
        QTest::mouseClick(agenda->calendario()->botonDia(QDate(2025, 3, 23)), Qt::LeftButton);
        QTRY_COMPARE(visibles<agenda::TaskRowDesktop>(ventana).size(), 1);
        QCOMPARE(visibles<agenda::TaskRowDesktop>(ventana).first()->accessibleName(),
                 QStringLiteral("Coordinar transporte al colegio"));
        pulsar(ventana, QStringLiteral("completarTarea"));
        QTRY_VERIFY_WITH_TIMEOUT(
            visible<QAbstractButton>(ventana, QStringLiteral("completarTarea")) &&
                visible<QAbstractButton>(ventana, QStringLiteral("completarTarea"))->accessibleName() ==
                    QLatin1String("Tarea completada"),
            10000);

        // "Reportes": the two closed orders are up for audit.
        pulsar(ventana, QStringLiteral("vistaReportes"));
        pulsar(ventana, QStringLiteral("menuAuditoria"));
        QTRY_COMPARE(visibles<agenda::ReportRowDesktop>(ventana).size(), 2);

        // An event row opens its order's detail in a dialog.
        pulsar(ventana, QStringLiteral("vistaAgenda"));
        QTest::mouseClick(agenda->calendario()->botonDia(hoy), Qt::LeftButton);
        QTRY_COMPARE(visibles<agenda::EventRowDesktop>(ventana).size(), 1);
        QTest::mouseClick(visibles<agenda::EventRowDesktop>(ventana).first(), Qt::LeftButton);
        QTRY_VERIFY(visible<DetalleProduccionScreen>(ventana));
        QCOMPARE(visible<DetalleProduccionScreen>(ventana)->produccion().id, QStringLiteral("OP-0001"));
        QTRY_VERIFY_WITH_TIMEOUT(visible<QAbstractButton>(ventana, QStringLiteral("botonNotas")) &&
                                     visible<QAbstractButton>(ventana, QStringLiteral("botonNotas"))->isEnabled(),
                                 10000);

        // Its notes: add a task with a note, "Alta" and a due date, then complete it.
        pulsar(ventana, QStringLiteral("botonNotas"));
        TareasSideSheet* notas = nullptr;
        QTRY_VERIFY((notas = visible<TareasSideSheet>(ventana)));
        QTRY_VERIFY_WITH_TIMEOUT(!notas->cargando(), 10000);
        QVERIFY(tarjeta(ventana, QStringLiteral("Confirmar hilos para bordado")));
        auto* titulo = visible<QLineEdit>(*notas, QStringLiteral("tituloTarea"));
        QTest::keyClicks(titulo, QStringLiteral("Revisar etiquetas"));
        pulsar(*notas, QStringLiteral("botonNota"));
        QTest::keyClicks(visible<QPlainTextEdit>(*notas, QStringLiteral("notaTarea")), QStringLiteral("Talla M"));
        pulsar(*notas, QStringLiteral("botonPrioridad"));
        QTRY_VERIFY(notas->menuPrioridad());
        QTest::mouseClick(notas->menuPrioridad()->findChild<QAbstractButton*>(QStringLiteral("prioridadAlta")),
                          Qt::LeftButton);
        QTRY_VERIFY(!notas->menuPrioridad());
        QCOMPARE(notas->prioridadSeleccionada(), 1);
        pulsar(*notas, QStringLiteral("botonFecha"));
        ui::FechaDialogo* fecha = nullptr;
        QTRY_VERIFY((fecha = visible<ui::FechaDialogo>(ventana)));
        ui::Navigator::pop(fecha, QVariant(QDate(2025, 3, 20)));
        QTRY_VERIFY(notas->fechaSeleccionada() == QDate(2025, 3, 20));
        pulsar(*notas, QStringLiteral("botonAgregar"));
        QTRY_VERIFY_WITH_TIMEOUT(toastsDe(ventana).contains(QStringLiteral("Éxito: Tarea agregada")), 10000);
        QWidget* nueva = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((nueva = tarjeta(ventana, QStringLiteral("Revisar etiquetas"))), 10000);
        QCOMPARE(nueva->findChild<QWidget*>(QStringLiteral("barraPrioridad"))->property("color").value<QColor>(),
                 ui::tema::color(ui::tema::rojoAviso));
        QTest::mouseClick(nueva->findChild<QAbstractButton*>(QStringLiteral("completarTarea")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toastsDe(ventana).contains(QStringLiteral("Éxito: Tarea completada")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            (nueva = tarjeta(ventana, QStringLiteral("Revisar etiquetas"))) &&
                nueva->findChild<QAbstractButton*>(QStringLiteral("completarTarea"))->accessibleName() ==
                    QLatin1String("Tarea completada"),
            10000);
        QVERIFY(esperarClienteLibre());
    }
};

QTEST_MAIN(AgendaFlowTest)
#include "agenda_flow_test.moc"
