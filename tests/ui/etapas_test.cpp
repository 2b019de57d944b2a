// The stage route and its actions: how each stage is drawn, which controls each role gets,
// finishing the current stage, re-dating a stage and commenting on the current one.
#include "espera.h"
#include "produccion_fixture.h"

#include "screens/detalle_produccion_screen.h"
#include "screens/etapas_timeline.h"
#include "ui/superficies/fecha_dialogo.h"
#include "widgets/dialogs/comentario_etapa_dialog.h"

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QtTest>

using namespace prod;

namespace {

// Waits up to five seconds for a widget named "cabeceraDetalle" to exist, and takes that as the
// sign the detail has loaded. It returns false on timeout, which is why every caller wraps it in
// QVERIFY.
bool cargado(Mesa& m)
{
    return QTest::qWaitFor([&m] { return m.buscar<QWidget>(QStringLiteral("cabeceraDetalle")) != nullptr; }, 5000);
}

// The detail of kId with the four-stage route, for a user of the given role ("" nobody).
void abrir(Mesa& m, const QString& rol = QStringLiteral("0001"), const QByteArray& ruta = rutaJson())
{
    // An empty role skips iniciarSesion entirely, so the screen is built with no session at all;
    // the "nadie" row of controlesPorRol depends on this.
    if (!rol.isEmpty())
        m.e.iniciarSesion(rol);
    // The detail route is answered before the screen is pushed, so whenever the new screen asks
    // for its stages the given route is already waiting.
    m.responderDetalle(ruta);
    // pushAndRemoveAll leaves the detail as the only route; reprogramarSinElegir relies on that
    // when it expects cantidadRutas to return to 1 after the dialog closes.
    m.nav->pushAndRemoveAll(new DetalleProduccionScreen(mapa()));
}

// Matches a row by its exact accessible name, among visible rows only, and the first match wins; a
// name absent from the route gives nullptr.
EtapaTimelineItem* fila(Mesa& m, const QString& etapa)
{
    for (auto* f : m.visibles<EtapaTimelineItem>())
        if (f->accessibleName() == etapa)
            return f;
    return nullptr;
}

// Looked up afresh on every call, so it is nullptr whenever no FechaDialogo is open; the tests
// poll it with QTRY_VERIFY after a click.
ui::FechaDialogo* dialogoFecha(Mesa& m) { return m.buscar<ui::FechaDialogo>(); }

} // namespace

class EtapasTest : public QObject {
    Q_OBJECT

private slots:
    // Toasts last sixty seconds so they are still listed when m.toasts() is compared after slow
    // waits for requests and reloads.
    void initTestCase() { ui::ToastOverlay::setDuracion(60000); }

    // Each row's look follows its state text; the finish date shows only on a completed stage
    // that has one.
    void dibujoDeEtapas()
    {
        Mesa m;
        // Role "0003" keeps calendar and comment controls out of the rows, so only the drawing is
        // checked; the route mixes "CO", "AC", an empty state and the unknown "XX".
        abrir(m, QStringLiteral("0003"), R"([
          {"etapa":"Corte","fecha_programado":"2025-03-10","fecha_finaliza":"2025-03-11T15:00:00","estado":"CO","orden":1},
          {"etapa":"Tizado","fecha_programado":"2025-03-12","estado":"CO","orden":2},
          {"etapa":"Costura","fecha_programado":"2025-03-20","estado":"AC","observacion":"Revisar hilos","orden":3},
          {"etapa":"Vacía","fecha_programado":"","estado":"","orden":4},
          {"etapa":"Otra","fecha_programado":"2025-04-02","estado":"XX","orden":5}
        ])");
        QVERIFY(cargado(m));
        // State text decides status: "CO" is completed and "AC" current, while both "" and "XX"
        // fall to pending, so an unknown code is drawn like a stage not yet reached.
        QCOMPARE(fila(m, QStringLiteral("Corte"))->status(), StageStatus::completed);
        QCOMPARE(fila(m, QStringLiteral("Costura"))->status(), StageStatus::current);
        QCOMPARE(fila(m, QStringLiteral("Vacía"))->status(), StageStatus::pending);
        QCOMPARE(fila(m, QStringLiteral("Otra"))->status(), StageStatus::pending);
        // A missing label yields "<ninguna>" rather than a null pointer, so its absence can be
        // compared with QCOMPARE and shows plainly in a failure message.
        auto etiqueta = [](QWidget* w, const char* nombre) {
            auto* l = w->findChild<QLabel*>(QString::fromLatin1(nombre));
            return l ? l->text() : QStringLiteral("<ninguna>");
        };
        // "2025-03-11T15:00:00" becomes "Finalizado 11 marzo 2025": the time is dropped and the
        // month is spelled out. Tizado is completed but has no fecha_finaliza, so it gets no label
        // at all.
        QCOMPARE(etiqueta(fila(m, QStringLiteral("Corte")), "finalizado"), QStringLiteral("Finalizado 11 marzo 2025"));
        QCOMPARE(etiqueta(fila(m, QStringLiteral("Tizado")), "finalizado"), QStringLiteral("<ninguna>"));
        QCOMPARE(etiqueta(fila(m, QStringLiteral("Costura")), "observacion"), QStringLiteral("Revisar hilos"));
        QCOMPARE(etiqueta(fila(m, QStringLiteral("Costura")), "fechaProgramada"), QStringLiteral("20 marzo 2025"));
        // An empty fecha_programado is drawn as "--" rather than as an empty or invalid date.
        QCOMPARE(etiqueta(fila(m, QStringLiteral("Vacía")), "fechaProgramada"), QStringLiteral("--"));
        // The "enCurso" marker appears only on the current row; "Otra", pending by fallback, must
        // not carry it.
        QVERIFY(fila(m, QStringLiteral("Costura"))->findChild<QWidget*>(QStringLiteral("enCurso")));
        QVERIFY(!fila(m, QStringLiteral("Otra"))->findChild<QWidget*>(QStringLiteral("enCurso")));
    }

    // Who sees what: "Finalizar" for everyone; "Comentario" and the calendar buttons (on every
    // stage with an orden that is not completed) for "0001" and "0002" only.
    void controlesPorRol_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<bool>("privilegiado");
        // Each row gives the role to log in with and whether it should see the comment and
        // calendar controls; the "" row opens the screen with no session.
        QTest::newRow("0001") << "0001" << true;
        QTest::newRow("0002") << "0002" << true;
        QTest::newRow("otro rol") << "0003" << false;
        QTest::newRow("nadie") << "" << false;
    }

    void controlesPorRol()
    {
        QFETCH(QString, rol);
        QFETCH(bool, privilegiado);
        Mesa m;
        abrir(m, rol);
        QVERIFY(cargado(m));
        // Exactly one visible "finalizar" button, whatever the role, since the default route has a
        // single current stage.
        QCOMPARE(m.visibles<QAbstractButton>(QStringLiteral("finalizar")).size(), 1);
        QCOMPARE(m.visibles<QAbstractButton>(QStringLiteral("comentario")).size(), privilegiado ? 1 : 0);
        QStringList conCalendario;
        for (auto* f : m.visibles<EtapaTimelineItem>())
            if (f->findChild<QAbstractButton*>(QStringLiteral("botonFecha")))
                conCalendario << f->accessibleName();
        // The list is built in the order visibles returns the rows, so the comparison also checks
        // that the calendar buttons follow route order.
        QCOMPARE(conCalendario, privilegiado ? textos({"Costura", "Acabado", "Despacho"}) : QStringList());
    }

    // The calendar buttons all read "Actualizar fecha"; their names say which stage they move.
    void nombresDeLosCalendarios()
    {
        Mesa m;
        abrir(m);
        QVERIFY(cargado(m));
        QStringList nombres;
        for (auto* b : m.visibles<QAbstractButton>(QStringLiteral("botonFecha"))) {
            // Every calendar button shares the tooltip, so only accessibleName tells a screen
            // reader which stage the button moves.
            QCOMPARE(b->toolTip(), QStringLiteral("Actualizar fecha"));
            nombres << b->accessibleName();
        }
        QCOMPARE(nombres, textos({"Actualizar fecha de Costura", "Actualizar fecha de Acabado",
                                  "Actualizar fecha de Despacho"}));
    }

    // The answer to "Finalizar": its toast, and a reload only when the stage was finished.
    void finalizar_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("recarga");
        // Only a 200 with falta "nada" reloads. A body without falta is reported as "error", and
        // status 400 gives the connection error even though its body says "nada".
        QTest::newRow("nada") << 200 << QByteArray(R"({"falta":"nada"})") << "Éxito: ¡Etapa completada correctamente!"
                              << true;
        QTest::newRow("corte") << 200 << QByteArray(R"({"falta":"corte"})")
                               << "Atención: Falta registrar cantidades de Corte." << false;
        QTest::newRow("despacho") << 200 << QByteArray(R"({"falta":"despacho"})")
                                  << "Atención: Falta registrar cantidades de Despacho." << false;
        QTest::newRow("sin falta") << 200 << QByteArray("{}") << "Información: Respuesta desconocida: error" << false;
        QTest::newRow("otra") << 200 << QByteArray(R"({"falta":"costura"})")
                              << "Información: Respuesta desconocida: costura" << false;
        QTest::newRow("status 400") << 400 << QByteArray(R"({"falta":"nada"})") << "Error: Error de conexión" << false;
    }

    void finalizar()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, toast);
        QFETCH(bool, recarga);
        Mesa m;
        abrir(m, QStringLiteral("0003"));
        QVERIFY(cargado(m));
        // The answer, with its status, is registered before the press so the single request meets
        // it.
        m.e.backend.responderJson(kRutaAvanzar, respuesta, status);
        m.pulsar(QStringLiteral("finalizar"));
        QTRY_COMPARE(m.toasts(), QStringList{toast});
        QCOMPARE(m.e.backend.peticionesA(kRutaAvanzar).size(), 1);
        // The finish request carries only produccion_id; the stage is not named in it.
        QCOMPARE(m.e.backend.peticionesA(kRutaAvanzar).first().cuerpo, QByteArray(R"({"produccion_id":"P-001"})"));
        // When a reload is expected, wait for the second load, since it arrives only after the
        // toast.
        if (recarga)
            QTRY_COMPARE(m.cargas(), 2);
        QVERIFY(esperarClienteLibre());
        // Rechecked once the client is idle, so a case without a reload cannot pass merely because
        // the reload had not arrived yet.
        QCOMPARE(m.cargas(), recarga ? 2 : 1);
        QVERIFY(m.boton(QStringLiteral("finalizar")));
    }

    // While the request runs the button reads "Procesando..." and a second press, on it or on
    // another current stage's button, sends nothing.
    void doblePulsacion()
    {
        Mesa m;
        // Two "AC" stages give two current rows, and so two "finalizar" buttons to press during
        // one request.
        abrir(m, QStringLiteral("0001"), R"([
          {"etapa":"Costura","fecha_programado":"2025-03-20","estado":"AC","orden":1},
          {"etapa":"Bordado","fecha_programado":"2025-03-21","estado":"AC","orden":2}
        ])");
        QVERIFY(cargado(m));
        m.e.backend.responderJson(kRutaAvanzar, R"({"falta":"nada"})");
        // Holding the answer keeps the first request open, so the button stays in its
        // "Procesando..." state while the second presses land.
        m.e.backend.retener(kRutaAvanzar);
        m.pulsar(QStringLiteral("finalizar"));
        QTRY_COMPARE(m.visibles<QAbstractButton>(QStringLiteral("finalizar")).first()->text(),
                     QStringLiteral("Procesando..."));
        for (auto* b : m.visibles<QAbstractButton>(QStringLiteral("finalizar")))
            QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaAvanzar).size(), 1);
        // After only held requests remain pending, the count is checked again, so a second send
        // that was merely slow would still be caught.
        QVERIFY(esperarSoloRetenidas(m.e.backend));
        QCOMPARE(m.e.backend.peticionesA(kRutaAvanzar).size(), 1);
        m.e.backend.liberar(kRutaAvanzar);
        QTRY_COMPARE(m.toasts().size(), 1);
        QTRY_COMPARE(m.visibles<QAbstractButton>(QStringLiteral("finalizar")).first()->text(),
                     QStringLiteral("Finalizar"));
        QCOMPARE(m.e.backend.peticionesA(kRutaAvanzar).size(), 1);
    }

    // Re-dating: the calendar opens on the stage's date (today when it has none, the range's end
    // when outside it); the date goes as yyyy-MM-dd, zero-padded; the answer decides the toast and
    // the reload.
    void reprogramar_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<QDate>("abreEn");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("recarga");
        // Costura opens on its own date and a success message becomes the success toast; only
        // resultado 1 reloads.
        QTest::newRow("con fecha, éxito")
            << "Costura" << QDate(2025, 3, 20) << QByteArray(R"({"resultado":1,"mensaje":"Fecha actualizada."})")
            << textos({"Información: Actualizando fecha...", "Éxito: Fecha actualizada."}) << true;
        // Acabado has no date, so the calendar opens on the fixture's today. A refusal without
        // mensaje falls back to "Error al actualizar".
        QTest::newRow("sin fecha: hoy; rechazo sin mensaje")
            << "Acabado" << QDate(2025, 3, 7) << QByteArray(R"({"resultado":0})")
            << textos({"Información: Actualizando fecha...", "Error: Error al actualizar"}) << false;
        QTest::newRow("rechazo con mensaje")
            << "Despacho" << QDate(2025, 4, 10) << QByteArray(R"({"resultado":0,"mensaje":"Fuera de plazo"})")
            << textos({"Información: Actualizando fecha...", "Error: Fuera de plazo"}) << false;
    }

    void reprogramar()
    {
        QFETCH(QString, etapa);
        QFETCH(QDate, abreEn);
        QFETCH(QByteArray, respuesta);
        QFETCH(QStringList, toasts);
        QFETCH(bool, recarga);
        Mesa m;
        abrir(m);
        QVERIFY(cargado(m));
        m.e.backend.responderJson(kRutaFecha, respuesta);
        // A press on this row's own calendar button; other rows have buttons with the same
        // objectName.
        QTest::mouseClick(fila(m, etapa)->findChild<QAbstractButton*>(QStringLiteral("botonFecha")), Qt::LeftButton);
        QTRY_VERIFY(dialogoFecha(m));
        QCOMPARE(dialogoFecha(m)->accessibleName(), QStringLiteral("Actualizar fecha"));
        QCOMPARE(dialogoFecha(m)->findChild<QCalendarWidget*>()->selectedDate(), abreEn);
        QCOMPARE(dialogoFecha(m)->findChild<QCalendarWidget*>()->minimumDate(), QDate(2025, 1, 1));
        QCOMPARE(dialogoFecha(m)->findChild<QCalendarWidget*>()->maximumDate(), QDate(2030, 1, 1));
        // Emitting clicked picks the day without depending on the calendar's cell geometry.
        // 2026-03-05 checks zero padding: it must go as "2026-03-05", not "2026-3-5".
        emit dialogoFecha(m)->findChild<QCalendarWidget*>()->clicked(QDate(2026, 3, 5));
        QTRY_COMPARE(m.toasts(), toasts);
        QTRY_COMPARE(m.e.backend.peticionesA(kRutaFecha).size(), 1);
        // The stage's orden in the default route (Costura 2, Acabado 3, Despacho 4), sent as a
        // JSON number.
        const int orden = etapa == QLatin1String("Costura") ? 2 : etapa == QLatin1String("Acabado") ? 3 : 4;
        QCOMPARE(m.e.backend.peticionesA(kRutaFecha).first().cuerpo,
                 QByteArray(R"({"produccion_id":"P-001","orden":)") + QByteArray::number(orden) +
                     R"(,"nueva_fecha_programada":"2026-03-05"})");
        QVERIFY(esperarClienteLibre());
        QTRY_COMPARE(m.cargas(), recarga ? 2 : 1);
    }

    // Closing the calendar without a day sends nothing; a clock past the range opens it on its
    // last day.
    void reprogramarSinElegir()
    {
        Mesa m;
        // A clock of 2031-06-01 lies past the calendar's maximum of 2030-01-01, so the dialog must
        // open clamped to that last day.
        m.e.reloj->momento = QDateTime(QDate(2031, 6, 1), QTime(8, 0), Qt::LocalTime);
        abrir(m);
        QVERIFY(cargado(m));
        QTest::mouseClick(fila(m, QStringLiteral("Acabado"))->findChild<QAbstractButton*>(QStringLiteral("botonFecha")),
                          Qt::LeftButton);
        QTRY_VERIFY(dialogoFecha(m));
        QCOMPARE(dialogoFecha(m)->findChild<QCalendarWidget*>()->selectedDate(), QDate(2030, 1, 1));
        // Popping the dialog stands for closing it without choosing a day; neither a request nor a
        // toast may follow.
        ui::Navigator::pop(dialogoFecha(m));
        QTRY_COMPARE(m.nav->cantidadRutas(), 1);
        QVERIFY(esperarClienteLibre());
        QVERIFY(m.e.backend.peticionesA(kRutaFecha).isEmpty());
        QVERIFY(m.toasts().isEmpty());
    }

    // The comment dialog: the present comment, a blank save keeps it open, the text goes
    // trimmed, a 201st character is refused, the counter turns red at 200.
    void comentario()
    {
        Mesa m;
        abrir(m);
        QVERIFY(cargado(m));
        m.e.backend.responderJson(kRutaComentario, R"({"resultado":1,"mensaje":"Comentario registrado."})");
        m.pulsar(QStringLiteral("comentario"));
        QTRY_VERIFY(m.buscar<ComentarioEtapaDialog>());
        auto* campo = m.buscar<QPlainTextEdit>(QStringLiteral("campoComentario"));
        // The dialog opens with the current stage's comment; "Revisar hilos" has 13 characters,
        // hence "13/200".
        QCOMPARE(campo->toPlainText(), QStringLiteral("Revisar hilos"));
        QCOMPARE(m.buscar<QLabel>(QStringLiteral("contadorComentario"))->text(), QStringLiteral("13/200"));

        campo->selectAll();
        // Replacing the text with three spaces makes a blank comment: saving must send nothing and
        // leave the dialog open.
        QTest::keyClicks(campo, QStringLiteral("   "));
        m.pulsar(QStringLiteral("guardarComentario"));
        QVERIFY(esperarClienteLibre());
        QVERIFY(m.buscar<ComentarioEtapaDialog>());
        QVERIFY(m.e.backend.peticionesA(kRutaComentario).isEmpty());

        campo->selectAll();
        QTest::keyClicks(campo, QString(199, QLatin1Char('a')));
        auto* contador = m.buscar<QLabel>(QStringLiteral("contadorComentario"));
        QCOMPARE(contador->text(), QStringLiteral("199/200"));
        const QColor gris = contador->palette().color(QPalette::WindowText);
        // Starting from 199 characters, only "b" is accepted and "c" is refused, so the text stops
        // at 200 and the counter changes colour there.
        QTest::keyClicks(campo, QStringLiteral("bc"));
        QCOMPARE(campo->toPlainText(), QString(199, QLatin1Char('a')) + QLatin1Char('b'));
        QCOMPARE(contador->text(), QStringLiteral("200/200"));
        QVERIFY(contador->palette().color(QPalette::WindowText) != gris);

        // Leading spaces and the trailing space and newline are stripped before sending; orden 2
        // is the current stage, Costura.
        campo->setPlainText(QStringLiteral("  Falta botón en la talla M \n"));
        m.pulsar(QStringLiteral("guardarComentario"));
        QTRY_VERIFY(!m.buscar<ComentarioEtapaDialog>());
        QTRY_COMPARE(m.toasts(), textos({"Información: Registrando comentario...", "Éxito: Comentario registrado."}));
        QCOMPARE(m.e.backend.peticionesA(kRutaComentario).first().cuerpo,
                 QByteArray(R"({"produccion_id":"P-001","orden":2,"observacion_ing":"Falta botón en la talla M"})"));
        QTRY_COMPARE(m.cargas(), 2);
    }

    // "Cancelar" sends nothing; a refusal shows its message (or "Error") and does not reload.
    void comentarioCanceladoYRechazado()
    {
        Mesa m;
        abrir(m);
        QVERIFY(cargado(m));
        m.pulsar(QStringLiteral("comentario"));
        QTRY_VERIFY(m.buscar<ComentarioEtapaDialog>());
        m.pulsar(QStringLiteral("cancelarComentario"));
        QTRY_VERIFY(!m.buscar<ComentarioEtapaDialog>());
        QVERIFY(m.e.backend.peticionesA(kRutaComentario).isEmpty());

        // resultado 0 without mensaje shows the bare "Error", and the detail is not loaded again.
        m.e.backend.responderJson(kRutaComentario, R"({"resultado":0})");
        m.pulsar(QStringLiteral("comentario"));
        QTRY_VERIFY(m.buscar<ComentarioEtapaDialog>());
        m.buscar<QPlainTextEdit>(QStringLiteral("campoComentario"))->setPlainText(QStringLiteral("Nuevo"));
        m.pulsar(QStringLiteral("guardarComentario"));
        QTRY_COMPARE(m.toasts(), textos({"Información: Registrando comentario...", "Error: Error"}));
        QVERIFY(esperarClienteLibre());
        QCOMPARE(m.cargas(), 1);
    }
};

// QTEST_MAIN supplies main, and the included .moc holds the meta-object code for the test class
// declared in this file.
QTEST_MAIN(EtapasTest)
#include "etapas_test.moc"
