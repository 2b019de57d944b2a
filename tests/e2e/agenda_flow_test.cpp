// Against the local back end: sign in to the agenda, see today's events, page a month forward
// and back, complete a task in "Tareas", list the audits, open an order from an event row, and
// in its notes add a task with a note, "Alta" and a due date, then complete it.
#include "dias_mes.h"
#include "entorno.h"
#include "espera.h"
#include "filas.h"
#include "ventana_prueba.h"

#include "backend/servidor.h"
#include "screens/calendario_screen.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/login_screen.h"
#include "screens/main_navigation.h"
#include "services/api_config_service.h"
#include "ui/listas/cuadricula_mes.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "ui/tema/tema.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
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

// A list of the window while it shows ("vistaAgendaPrincipal", "listaTareas" ...).
QListView* lista(const QWidget& raiz, const QString& nombre) { return visible<QListView>(raiz, nombre); }

// The rows of a shown list as its accessible names.
QStringList filas(const QWidget& raiz, const QString& nombre)
{
    QListView* v = lista(raiz, nombre);
    return v ? textosFilas(v) : QStringList();
}

// The state a task row reads first ("Tarea completada" or "Completar ...").
QString estadoTarea(QListView* v, int fila)
{
    return textoFila(v, fila, QAccessible::Description).split(QStringLiteral(", ")).first();
}

// The card of the notes panel with that title: its row, or -1.
int tarjeta(const QWidget& raiz, const QString& titulo)
{
    QListView* v = lista(raiz, QStringLiteral("listaTareas"));
    return v ? static_cast<int>(textosFilas(v).indexOf(titulo)) : -1;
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
        QVERIFY(esperarClienteLibre(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!seCarga(agenda), 10000);
        const QString eventos = QStringLiteral("vistaAgendaPrincipal");
        QTRY_COMPARE(filas(ventana, eventos).size(), 1);
        QCOMPARE(filas(ventana, eventos).first(), QStringLiteral("Polo clásico cuello redondo"));
        // The rush order's five stages on the 18th: four markers.
        QTRY_COMPARE(marcadoresPintados(agenda->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 18)), 4);

        // Next month holds the rush order's quality control on the 5th; back again, the 18th.
        pulsar(ventana, QStringLiteral("mesSiguiente"));
        QTRY_COMPARE_WITH_TIMEOUT(marcadoresPintados(agenda->findChild<ui::CuadriculaMes*>(), QDate(2025, 4, 5)), 1,
                                  10000);
        QTest::mouseClick(botonDia(agenda->findChild<ui::CuadriculaMes*>(), QDate(2025, 4, 5)), Qt::LeftButton);
        QTRY_COMPARE(filas(ventana, eventos).size(), 1);
        QVERIFY(esperarAnimaciones(agenda));
        pulsar(ventana, QStringLiteral("mesAnterior"));
        QTRY_COMPARE_WITH_TIMEOUT(marcadoresPintados(agenda->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 18)), 4,
                                  10000);
        QVERIFY(esperarAnimaciones(agenda));
        QTest::mouseClick(botonDia(agenda->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 18)), Qt::LeftButton);
        QTRY_COMPARE(filas(ventana, eventos).size(), 5);

        // "Tareas": complete the transport task of the 23rd; it reloads as done.
        pulsar(ventana, QStringLiteral("vistaTareas"));
        QTest::mouseClick(botonDia(agenda->findChild<ui::CuadriculaMes*>(), QDate(2025, 3, 23)), Qt::LeftButton);
        const QString tareas = QStringLiteral("vistaTareasPrincipal");
        QTRY_COMPARE(filas(ventana, tareas).size(), 1);
        QCOMPARE(filas(ventana, tareas).first(), QStringLiteral("Coordinar transporte al colegio"));
        {
            // The circle sits at the card's left, right of the priority stripe when there is one.
            QListView* v = lista(ventana, tareas);
            const QRect r = rectFila(v, 0);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(17 + 16, 12 + 16));
        }
        QTRY_VERIFY_WITH_TIMEOUT(lista(ventana, tareas) && filas(ventana, tareas).size() == 1 &&
                                     estadoTarea(lista(ventana, tareas), 0) == QLatin1String("Tarea completada"),
                                 10000);

        // "Reportes": the two closed orders are up for audit.
        pulsar(ventana, QStringLiteral("vistaReportes"));
        pulsar(ventana, QStringLiteral("menuAuditoria"));
        QTRY_COMPARE(filas(ventana, QStringLiteral("vistaReportesPrincipal")).size(), 2);

        // An event row opens its order's detail in a dialog.
        pulsar(ventana, QStringLiteral("vistaAgenda"));
        QTest::mouseClick(botonDia(agenda->findChild<ui::CuadriculaMes*>(), hoy), Qt::LeftButton);
        QTRY_COMPARE(filas(ventana, eventos).size(), 1);
        QVERIFY(pulsarFila(lista(ventana, eventos), 0));
        QTRY_VERIFY(visible<DetalleProduccionScreen>(ventana));
        QCOMPARE(visible<DetalleProduccionScreen>(ventana)->produccion().id, QStringLiteral("OP-0001"));
        QTRY_VERIFY_WITH_TIMEOUT(visible<QAbstractButton>(ventana, QStringLiteral("botonNotas")) &&
                                     visible<QAbstractButton>(ventana, QStringLiteral("botonNotas"))->isEnabled(),
                                 10000);

        // Its notes: add a task with a note, "Alta" and a due date, then complete it.
        pulsar(ventana, QStringLiteral("botonNotas"));
        TareasSideSheet* notas = nullptr;
        QTRY_VERIFY((notas = visible<TareasSideSheet>(ventana)));
        QTRY_VERIFY_WITH_TIMEOUT(!seCarga(notas), 10000);
        QVERIFY(tarjeta(ventana, QStringLiteral("Confirmar hilos para bordado")) >= 0);
        auto* titulo = visible<QLineEdit>(*notas, QStringLiteral("tituloTarea"));
        QTest::keyClicks(titulo, QStringLiteral("Revisar etiquetas"));
        pulsar(*notas, QStringLiteral("botonNota"));
        QTest::keyClicks(visible<QPlainTextEdit>(*notas, QStringLiteral("notaTarea")), QStringLiteral("Talla M"));
        pulsar(*notas, QStringLiteral("botonPrioridad"));
        QTRY_VERIFY(notas->menuPrioridad());
        QTest::mouseClick(notas->menuPrioridad()->findChild<QAbstractButton*>(QStringLiteral("prioridadAlta")),
                          Qt::LeftButton);
        QTRY_VERIFY(!notas->menuPrioridad());
        // "Alta": the flag turns red.
        QVERIFY(pintaColor(visible<QAbstractButton>(*notas, QStringLiteral("botonPrioridad")),
                           ui::tema::color(ui::tema::rojoAviso)));
        pulsar(*notas, QStringLiteral("botonFecha"));
        ui::FechaDialogo* fecha = nullptr;
        QTRY_VERIFY((fecha = visible<ui::FechaDialogo>(ventana)));
        ui::Navigator::pop(fecha, QVariant(QDate(2025, 3, 20)));
        QTRY_COMPARE(visible<QAbstractButton>(*notas, QStringLiteral("botonFecha"))->accessibleName(),
                     QStringLiteral("Fecha: 20 marzo"));
        pulsar(*notas, QStringLiteral("botonAgregar"));
        QTRY_VERIFY_WITH_TIMEOUT(toastsDe(ventana).contains(QStringLiteral("Éxito: Tarea agregada")), 10000);
        int nueva = -1;
        QTRY_VERIFY_WITH_TIMEOUT((nueva = tarjeta(ventana, QStringLiteral("Revisar etiquetas"))) >= 0, 10000);
        {
            // The priority bar is the card's left edge; the circle is right of it, at the top.
            QListView* v = lista(ventana, QStringLiteral("listaTareas"));
            const QRect r = rectFila(v, nueva);
            QCOMPARE(v->viewport()->grab(r).toImage().pixelColor(1, r.height() / 2),
                     ui::tema::color(ui::tema::rojoAviso));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(4 + 10 + 17, 17));
        }
        QTRY_VERIFY_WITH_TIMEOUT(toastsDe(ventana).contains(QStringLiteral("Éxito: Tarea completada")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT((nueva = tarjeta(ventana, QStringLiteral("Revisar etiquetas"))) >= 0 &&
                                     estadoTarea(lista(ventana, QStringLiteral("listaTareas")), nueva) ==
                                         QLatin1String("Tarea completada"),
                                 10000);
        QVERIFY(esperarClienteLibre());
    }
};

QTEST_MAIN(AgendaFlowTest)
#include "agenda_flow_test.moc"
