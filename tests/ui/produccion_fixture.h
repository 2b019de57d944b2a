/*
 * Gives each production test a shown window whose only child is a Navigator set as the global
 * root, with requests answered by the fake back end in the Entorno. A test builds a Mesa,
 * registers replies through responderDetalle or e.backend, pushes a screen onto nav, then finds
 * visible widgets by object name and presses buttons. The JSON builders fix every field except the
 * few a test varies, so expected texts can be written as literals.
 */
#pragma once
// A window with its navigator over the fake back end, for the production list, detail and stage
// route tests; plus the replies those screens load.
#include "entorno.h"
#include "ventana_prueba.h"

#include "net/json.h"
#include "screens/produccion_abierta.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/toast_overlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace prod {

// The order id that detalleJson defaults to and mapa uses, so the detail reply and the map name
// the same order.
inline const QString kId = QStringLiteral("P-001");

// Decodes each literal as UTF-8, so expected strings with accents compare equal to the screen's
// texts.
inline QStringList textos(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* t : l)
        out << QString::fromUtf8(t);
    return out;
}

// Paths handed to responderJson and peticionesA; each endpoint the production screens call is
// named once here.
inline const QString kRutaLista = QStringLiteral("produccion/");
inline const QString kRutaProgreso = QStringLiteral("produccion/progreso/");
inline const QString kRutaResumen = QStringLiteral("produccion/resumen-detalle/");
inline const QString kRutaDetalle = QStringLiteral("produccion/detalle/");
inline const QString kRutaAvanzar = QStringLiteral("produccion/avanzar-etapa/");
inline const QString kRutaFecha = QStringLiteral("produccion/actualizar-fecha-etapa/");
inline const QString kRutaComentario = QStringLiteral("produccion/comentario/registrar/");
inline const QString kRutaPdf = QStringLiteral("produccion/reporte/pdf/");

// Only id, model and state vary; fecha_entrega carries a time while fecha_inicio is a bare date.
inline QByteArray detalleJson(const QString& id = kId, const QString& modelo = QStringLiteral("POLO PIQUE"),
                              const QString& estado = QStringLiteral("Vigente"))
{
    Json j = Json::object();
    j["id"] = net::aStd(id);
    j["modelo"] = net::aStd(modelo);
    j["cliente"] = "Textil Andina";
    j["mes_produccion"] = "Marzo 2025";
    j["fecha_inicio"] = "2025-03-07";
    j["fecha_entrega"] = "2025-04-15T10:00:00";
    j["estado"] = net::aStd(estado);
    return net::serializar(j);
}

// Wraps the single summary object in a one-element array; merma, costureros_asignados and
// total_despacho stay fixed at 1, 3 and 0.
inline QByteArray resumenJson(qint64 pedido, qint64 corte, qint64 entregado = 0, qint64 recibido = 0, qint64 salida = 0,
                              qint64 retorno = 0)
{
    Json j = Json::object();
    j["total_pedido"] = pedido;
    j["total_corte"] = corte;
    j["total_despacho"] = 0;
    j["entregado"] = entregado;
    j["recibido"] = recibido;
    j["merma"] = 1;
    j["costureros_asignados"] = 3;
    j["total_ext_salida"] = salida;
    j["total_ext_retorno"] = retorno;
    Json l = Json::array();
    l.push_back(j);
    return net::serializar(l);
}

// A route of four stages: "Corte" (C) done, "Costura" (N) current, "Acabado" (N) and
// "Despacho" (D) pending.
inline QByteArray rutaJson(const QString& estadoCorte = QStringLiteral("CO"),
                           const QString& estadoDespacho = QStringLiteral("PE"))
{
    // The two state codes are spliced between quotes without escaping, so a code containing a
    // quote or backslash would make the JSON invalid. Acabado has an empty fecha_programado and no
    // fecha_finaliza.
    const QByteArray s = R"([
      {"etapa":"Corte","fecha_programado":"2025-03-10","fecha_finaliza":"2025-03-11T15:00:00",
       "estado":")" + estadoCorte.toUtf8() +
                         R"(","observacion":null,"verifica":"C","orden":1},
      {"etapa":"Costura","fecha_programado":"2025-03-20","fecha_finaliza":null,"estado":"AC",
       "observacion":"Revisar hilos","verifica":"N","orden":2},
      {"etapa":"Acabado","fecha_programado":"","estado":"PE","verifica":"N","orden":3},
      {"etapa":"Despacho","fecha_programado":"2025-04-10","estado":")" +
                         estadoDespacho.toUtf8() + R"(",
       "verifica":"D","orden":4}
    ])";
    return s;
}

// An empty estado leaves estado as std::nullopt: mapa() carries "PE", mapa("") carries no state.
// Its texts differ from detalleJson's, so a test can tell which source a screen shows.
inline ProduccionAbierta mapa(const QString& estado = QStringLiteral("PE"))
{
    ProduccionAbierta m{kId,
                        QStringLiteral("Nombre del mapa"),
                        QStringLiteral("Cliente del mapa"),
                        QStringLiteral("Costura"),
                        QStringLiteral("Mes del mapa"),
                        std::nullopt};
    if (!estado.isEmpty())
        m.estado = estado;
    return m;
}

// The parsed body of a recorded request.
inline Json cuerpo(const PeticionRecibida& p) { return net::parsear(p.cuerpo); }

struct Mesa {
    // Zero margins let the navigator fill the full width, so ancho decides the layout the screens
    // pick. A window that is never exposed only logs a warning and does not fail the test.
    explicit Mesa(int ancho = 1280)
    {
        ventana.resize(ancho, 800);
        auto* v = new QVBoxLayout(&ventana);
        v->setContentsMargins(0, 0, 0, 0);
        nav = new ui::Navigator;
        v->addWidget(nav);
        ui::Navigator::setRaiz(nav);
        ventana.show();
        if (!QTest::qWaitForWindowExposed(&ventana))
            qWarning("window not exposed");
    }
    // Clears the root before the members are destroyed, so the Navigator is no longer registered
    // while ventana deletes it.
    ~Mesa()
    {
        ui::Navigator::setRaiz(nullptr);
        for (auto* t : ui::ToastOverlay::de(&ventana)->toasts())
            t->deleteLater();
    }

    // The detail's three loads, answered as given.
    void responderDetalle(const QByteArray& ruta = rutaJson(), const QByteArray& resumen = resumenJson(10, 10),
                          const QByteArray& detalle = detalleJson())
    {
        e.backend.responderJson(kRutaProgreso, ruta);
        e.backend.responderJson(kRutaResumen, resumen);
        e.backend.responderJson(kRutaDetalle, detalle);
    }

    // "Titulo: mensaje" of every toast shown so far.
    QStringList toasts() const { return toastsDe(ventana); }

    // Counts requests to the progress route, one per load of the detail's stage route.
    int cargas() const { return static_cast<int>(e.backend.peticionesA(kRutaProgreso).size()); }

    // Returns the first visible match in findChildren order, or nullptr; an empty nombre matches
    // any object name.
    template <typename T> T* buscar(const QString& nombre = QString()) const
    {
        const auto todos = ventana.findChildren<T*>(nombre);
        for (T* w : todos)
            if (w->isVisibleTo(&ventana))
                return w;
        return nullptr;
    }

    template <typename T> QList<T*> visibles(const QString& nombre = QString()) const
    {
        QList<T*> out;
        for (T* w : ventana.findChildren<T*>(nombre))
            if (w->isVisibleTo(&ventana))
                out << w;
        return out;
    }

    QAbstractButton* boton(const QString& nombre) const { return buscar<QAbstractButton>(nombre); }

    // QVERIFY2 here returns only from pulsar, so after a failed lookup the calling test keeps
    // running.
    void pulsar(const QString& nombre) const
    {
        QAbstractButton* b = boton(nombre);
        QVERIFY2(b, qPrintable(nombre));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so ventana and its screens go before the back end in
    // e.
    Entorno e;
    QWidget ventana;
    ui::Navigator* nav = nullptr;
};

} // namespace prod
