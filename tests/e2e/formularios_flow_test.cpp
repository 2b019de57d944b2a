// Whole flows against the local back end: a production order created from the list, then its
// stage plan given from the detail, with the real screens and forms.
#include "entorno.h"
#include "espera.h"
#include "filas.h"

#include "backend/servidor.h"
#include "net/json.h"
#include "screens/etapas_timeline.h"
#include "screens/produccion_screen.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "ui/listas/lista_reordenable.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"
#include "widgets/sheets/nueva_produccion_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <memory>

class FormulariosFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<backend::Servidor> servidor;
    std::unique_ptr<ui::Navigator> nav;

    // Returns the first visible production list, or nullptr while none is shown.
    QListView* listaProducciones() const
    {
        for (auto* l : nav->findChildren<QListView*>(QStringLiteral("listaProduccion")))
            if (l->isVisible())
                return l;
        return nullptr;
    }
    // The accessible names of the production rows on screen (none while the list loads).
    QStringList filasLista() const { return textosFilas(listaProducciones()); }

    // Emits the calendar's clicked signal directly with the day, instead of aiming a mouse click
    // at a cell. It then waits for the dialog to close.
    void elegirDia(QDate dia)
    {
        ui::FechaDialogo* d = nullptr;
        QTRY_VERIFY((d = nav->findChild<ui::FechaDialogo*>()));
        emit d->findChild<QCalendarWidget*>()->clicked(dia);
        QTRY_VERIFY(!nav->findChild<ui::FechaDialogo*>());
    }

    // The messages of the toasts currently held by the navigator's overlay. The list is empty when
    // there is no overlay.
    QStringList toasts() const
    {
        QStringList t;
        if (auto* o = ui::ToastOverlay::de(nav.get()))
            for (ui::Toast* toast : o->toasts())
                t << toast->datos().mensaje;
        return t;
    }

    // Creates an order from the list's "+" and answers the chosen model's name.
    QString crearProduccion(QDate inicio)
    {
        QString modelo;
        // The lambda lets the check macros return early without leaving crearProduccion. After a
        // failure, modelo may still be empty, which the first test checks.
        [&] {
            QTest::mouseClick(nav->findChild<QAbstractButton*>(QStringLiteral("botonNuevaProduccion")), Qt::LeftButton);
            NuevaProduccionSheet* sheet = nullptr;
            QTRY_VERIFY((sheet = nav->findChild<NuevaProduccionSheet*>()));
            // The form shows no sign of its models' load: the client goes idle once they came.
            QVERIFY(esperarClienteLibre(10000));
            QTest::mouseClick(sheet->findChild<QLineEdit*>(QStringLiteral("campoModelo")), Qt::LeftButton);
            BuscadorModeloDialog* b = nullptr;
            QTRY_VERIFY((b = nav->findChild<BuscadorModeloDialog*>()));
            auto* lista = b->findChild<QListView*>(QStringLiteral("listaModelos"));
            QVERIFY(lista->model()->rowCount() > 0);
            // The model's name is read from the display data of the first row, before any
            // filtering.
            modelo = lista->model()->index(0, 0).data().toString();
            // A row reads "name, code".
            const QString codigo = textoFila(lista, 0).section(QStringLiteral(", "), -1);
            // The code is typed in lower case. Row 0 of the filtered list is then expected to be
            // the same model, as the comparison with campoModelo checks.
            QTest::keyClicks(b->findChild<QLineEdit*>(QStringLiteral("busquedaModelo")), codigo.toLower());
            QVERIFY(lista->model()->rowCount() >= 1);
            QVERIFY(pulsarFila(lista, 0));
            QTRY_COMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("campoModelo"))->text(), modelo);
            QTest::mouseClick(sheet->findChild<QLineEdit*>(QStringLiteral("campoFechaInicio")), Qt::LeftButton);
            elegirDia(inicio);
            // The form takes the day once the dialog has gone; only then does the next field open.
            QTRY_COMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("campoFechaInicio"))->text(),
                         inicio.toString(QStringLiteral("dd/MM/yyyy")));
            QTest::mouseClick(sheet->findChild<QLineEdit*>(QStringLiteral("campoFechaEntrega")), Qt::LeftButton);
            // The delivery date is ten days after the start. For example, 20/12/2029 gives
            // 30/12/2029.
            elegirDia(inicio.addDays(10));
            QTRY_COMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("campoFechaEntrega"))->text(),
                         inicio.addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
            QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("guardarProduccion")), Qt::LeftButton);
            QTRY_VERIFY(!nav->findChild<NuevaProduccionSheet*>());
        }();
        return modelo;
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        // The sample workshop is seeded from today: so is the clock of the forms.
        entorno->reloj->momento = QDateTime::currentDateTime();
        servidor = std::make_unique<backend::Servidor>();
        QVERIFY(servidor->escuchar() != 0);
        ApiConfigService::instance().setBaseUrlParaPruebas(servidor->baseUrl());
        const auto admin = backend::Servidor::usuariosDeMuestra().first();
        const auto r = esperar(AuthService::instance().login(admin.usuario, admin.password));
        QVERIFY2(AuthService::instance().usuarioActual().has_value(), qPrintable(r.mensajeO()));

        nav = std::make_unique<ui::Navigator>();
        ui::Navigator::setRaiz(nav.get());
        nav->resize(1280, 800);
        nav->show();
        nav->activateWindow();
        // The test waits until the window is active before pushing the production list.
        QVERIFY(QTest::qWaitForWindowActive(nav.get()));
        nav->pushAndRemoveAll(new ProduccionScreen());
    }
    // The navigator is destroyed first, then the root is cleared, the server stops, and the
    // signed-in user is reset so the next test signs in from scratch.
    void cleanup()
    {
        nav.reset();
        ui::Navigator::setRaiz(nullptr);
        servidor.reset();
        AuthService::instance().resetParaPruebas();
        entorno.reset();
    }

    void crearProduccionDesdeLaListaYVerlaListada()
    {
        // The test waits for the list to fill before counting, because the count is empty while it
        // loads.
        QTRY_VERIFY(!filasLista().isEmpty());
        const int antes = static_cast<int>(filasLista().size());
        // The newest start date comes first in the list.
        const QString modelo = crearProduccion(QDate(2029, 12, 20));
        QVERIFY(!modelo.isEmpty());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Orden de producción creada correctamente")));
        QTRY_COMPARE(filasLista().size(), antes + 1);
        // The first row's accessible name must begin with the chosen model's name followed by ",
        // ".
        QVERIFY2(filasLista().first().startsWith(modelo + QStringLiteral(", ")), qPrintable(filasLista().first()));
    }

    void darSuPlanAUnaProduccionNuevaYVerSuRuta()
    {
        QTRY_VERIFY(!filasLista().isEmpty());
        const int antes = static_cast<int>(filasLista().size());
        crearProduccion(QDate(2029, 12, 24));
        QTRY_COMPARE(filasLista().size(), antes + 1);
        // Row 0 is the order just created, thanks to its late start date. Clicking it opens its
        // detail.
        QVERIFY(pulsarFila(listaProducciones(), 0));

        // A new order has no route yet: the detail offers the stage plan.
        QAbstractButton* definir = nullptr;
        QTRY_VERIFY((definir = nav->findChild<QAbstractButton*>(QStringLiteral("definirEtapas"))) &&
                    definir->isVisible());
        QTest::mouseClick(definir, Qt::LeftButton);
        RegistrarProcesoSheet* plan = nullptr;
        QTRY_VERIFY((plan = nav->findChild<RegistrarProcesoSheet*>()));
        QTRY_VERIFY(!seCarga(plan));
        auto* lista = plan->findChild<ui::ListaReordenable*>(QStringLiteral("listaEtapas"));
        // At least two stages are needed for the drag to change anything.
        QVERIFY(cantidadFilas(lista) >= 2);
        lista->setDuracionAnimacion(0);

        // The last stage dragged to the top, then a date for every row.
        const QString ultima = planMostrado(lista).last().id;
        QWidget* manija = manijaFila(lista, cantidadFilas(lista) - 1);
        const QPoint desde = manija->mapToGlobal(manija->rect().center());
        // The target lies above the last handle by the height of the whole list. For example, with
        // 5 rows of 40 px, that is 200 px up, which passes row 0 and drops the stage at the top.
        const QPoint hasta = desde - QPoint(0, filaReordenable(lista, 0)->height() * cantidadFilas(lista));
        QTest::mousePress(manija, Qt::LeftButton, {}, manija->mapFromGlobal(desde));
        for (int i = 1; i <= 15; ++i)
            QTest::mouseMove(manija, manija->mapFromGlobal(desde + (hasta - desde) * i / 15));
        QTest::mouseRelease(manija, Qt::LeftButton, {}, manija->mapFromGlobal(hasta));
        QCOMPARE(planMostrado(lista).first().id, ultima);
        QStringList esperadas;
        for (const EtapaMostrada& item : planMostrado(lista))
            esperadas << item.descripcion;
        QCOMPARE(esperadas.size(), cantidadFilas(lista));
        const QDate hoy = QDate::currentDate();
        for (int i = 0; i < cantidadFilas(lista); ++i) {
            QTest::mouseClick(filaReordenable(lista, i)->findChild<QAbstractButton*>(QStringLiteral("botonFecha")),
                              Qt::LeftButton);
            // Row i gets the day today + i + 1. For instance, row 0 gets tomorrow.
            elegirDia(hoy.addDays(i + 1));
            // Each date is confirmed on its row before the next row's dialog is opened.
            QTRY_VERIFY(planMostrado(lista).value(i).fecha.has_value());
        }
        QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("guardarEtapas")), Qt::LeftButton);
        QTRY_VERIFY(!nav->findChild<RegistrarProcesoSheet*>());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Etapas registradas correctamente")));

        // The detail reloads and shows the route in the planned order.
        auto visibles = [this] {
            QList<EtapaTimelineItem*> l;
            for (EtapaTimelineItem* e : nav->findChildren<EtapaTimelineItem*>())
                if (e->isVisible())
                    l << e;
            return l;
        };
        QTRY_COMPARE(visibles().size(), esperadas.size());
        QStringList ruta;
        auto etapas = visibles();
        // findChildren gives no screen order, so the timeline items are sorted by their global y
        // position to read them from top to bottom.
        std::sort(etapas.begin(), etapas.end(),
                  [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
        for (EtapaTimelineItem* e : etapas)
            ruta << e->accessibleName();
        // The timeline's accessible names must match the stage descriptions in the order they had
        // after the drag.
        QCOMPARE(ruta, esperadas);
        // Once a plan exists, the detail must no longer offer the button, or must keep it hidden.
        QTRY_VERIFY(!nav->findChild<QAbstractButton*>(QStringLiteral("definirEtapas")) ||
                    !nav->findChild<QAbstractButton*>(QStringLiteral("definirEtapas"))->isVisible());
    }
};

QTEST_MAIN(FormulariosFlowTest)
#include "formularios_flow_test.moc"
