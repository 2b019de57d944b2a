// The order, cut and dispatch documents of a production order and the dispatchable quantities.
#include "backend/api_util.h"
#include "backend/documentos_pdf.h"

namespace backend {

namespace {

using Documento = QList<Linea> Produccion::*;

// Numbers the lines from 1 and turns colour and size ids into names through the workshop, for
// display. The ids themselves are not sent.
Json lineasConNombres(const Taller& t, const QList<Linea>& lineas)
{
    Json out = Json::array();
    int item = 1;
    for (const auto& l : lineas) {
        Json j = Json::object();
        j["item"] = item++;
        j["color"] = s(t.nombreColor(l.colorId));
        j["talla"] = s(t.nombreTalla(l.tallaId));
        j["cantidad"] = l.cantidad;
        out.push_back(j);
    }
    return out;
}

// Sends the raw colour and size ids with no item numbers, the same shape that the register calls
// read back.
Json lineasConIds(const QList<Linea>& lineas)
{
    Json out = Json::array();
    for (const auto& l : lineas) {
        Json j = Json::object();
        j["color_id"] = s(l.colorId);
        j["talla_id"] = s(l.tallaId);
        j["cantidad"] = l.cantidad;
        out.push_back(j);
    }
    return out;
}

// doc is a pointer to a member that picks one of the order's three line lists. This lets one
// function answer the pedido, corte and despacho detail routes.
Respuesta detalle(Contexto& c, Documento doc)
{
    const Produccion& p = produccionDe(c);
    return Respuesta::json(lineasConNombres(taller(c), p.*doc));
}

// The lines as sent, repeated colour-and-size pairs added up and empty ones dropped.
QList<Linea> lineasDelCuerpo(Contexto& c)
{
    // For example, red M 5 and red M 3 sent as two lines come out as a single red M 8 line.
    Saldo s;
    s.sumar(leerLineas(taller(c), lista(c.cuerpo, "json_data")));
    return s.positivas();
}

// Registering replaces the whole order list; nothing is merged. Once a cut exists, the order list
// can no longer change.
Respuesta registrarPedido(Contexto& c)
{
    Produccion& p = produccionDe(c);
    const auto lineas = lineasDelCuerpo(c);
    exigirAbierta(p);
    if (lineas.isEmpty())
        return negado(QStringLiteral("Debe registrar al menos una cantidad mayor a cero"));
    if (!p.corte.isEmpty())
        return negado(QStringLiteral("El pedido no se puede cambiar: el corte ya está registrado"));
    p.pedido = lineas;
    return exito(QStringLiteral("Pedido registrado correctamente"));
}

// The cut can be replaced until the order summary shows pieces delivered to sewing, since those
// deliveries were counted against it.
Respuesta registrarCorte(Contexto& c)
{
    Produccion& p = produccionDe(c);
    const auto lineas = lineasDelCuerpo(c);
    exigirAbierta(p);
    if (lineas.isEmpty())
        return negado(QStringLiteral("Debe registrar al menos una cantidad mayor a cero"));
    if (calculo::resumen(taller(c), p).entregado > 0)
        return negado(QStringLiteral("El corte no se puede cambiar: ya se entregaron piezas a confección"));
    p.corte = lineas;
    return exito(QStringLiteral("Corte registrado correctamente"));
}

// The new dispatch replaces the previous one as a whole. It is stored only if every line is within
// what can be dispatched.
Respuesta registrarDespacho(Contexto& c)
{
    Produccion& p = produccionDe(c);
    const auto lineas = lineasDelCuerpo(c);
    exigirAbierta(p);
    if (lineas.isEmpty())
        return negado(QStringLiteral("No hay cantidades para despachar"));
    const Taller& t = taller(c);
    Saldo disponible;
    // What can be dispatched is put into a Saldo so that each requested colour and size can be
    // looked up with de().
    disponible.sumar(calculo::cantidadesDespacho(t, p));
    // The first line that exceeds its quantity refuses the whole request and names that colour and
    // size, and p.despacho stays as it was.
    for (const auto& l : lineas)
        if (l.cantidad > disponible.de(l.colorId, l.tallaId))
            return negado(QStringLiteral("La cantidad a despachar supera lo disponible en ") +
                          t.nombreColor(l.colorId) + QLatin1Char(' ') + t.nombreTalla(l.tallaId));
    p.despacho = lineas;
    return exito(QStringLiteral("Despacho registrado correctamente"));
}

Respuesta cantidadDespacho(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    // The same quantities that registrarDespacho checks against, sent with ids so a client can
    // fill in a dispatch from them.
    return Respuesta::json(lineasConIds(calculo::cantidadesDespacho(taller(c), p)));
}

Respuesta documentoPdf(Contexto& c, Documento doc, pdf::Documento tipo, const QString& nombre)
{
    const Produccion& p = produccionDe(c);
    // An empty document is answered with 400 before the PDF is built. nombre is put at the start
    // of the message, for example "El corte no está registrado".
    if ((p.*doc).isEmpty())
        return Respuesta::fallo(400, nombre + QStringLiteral(" no está registrado"));
    auto bytes = pdf::documento(taller(c), p, tipo);
    // An empty result from pdf::documento is reported as 500, since the request itself was valid.
    if (!bytes)
        return Respuesta::fallo(500, QStringLiteral("No se pudo generar el PDF"));
    return Respuesta::pdf(*bytes);
}

} // namespace

void rutasDocumentos(Api& api)
{
    // All ten routes are POST and not public, because each one reads the order id from the body.
    // The three detail and three PDF routes differ only in the member pointer they pass.
    api.registrar("produccion/pedido/detalle/", "POST", [](Contexto& c) { return detalle(c, &Produccion::pedido); });
    api.registrar("produccion/corte/detalle/", "POST", [](Contexto& c) { return detalle(c, &Produccion::corte); });
    api.registrar("produccion/despacho/detalle/", "POST",
                  [](Contexto& c) { return detalle(c, &Produccion::despacho); });
    api.registrar("produccion/pedido/registrar/", "POST", registrarPedido);
    api.registrar("produccion/corte/registrar/", "POST", registrarCorte);
    api.registrar("produccion/despacho/registrar/", "POST", registrarDespacho);
    api.registrar("produccion/cantidad-despacho/", "POST", cantidadDespacho);
    api.registrar("produccion/pedido/pdf/", "POST", [](Contexto& c) {
        return documentoPdf(c, &Produccion::pedido, pdf::Documento::Pedido, QStringLiteral("El pedido"));
    });
    api.registrar("produccion/corte/pdf/", "POST", [](Contexto& c) {
        return documentoPdf(c, &Produccion::corte, pdf::Documento::Corte, QStringLiteral("El corte"));
    });
    api.registrar("produccion/despacho/pdf/", "POST", [](Contexto& c) {
        return documentoPdf(c, &Produccion::despacho, pdf::Documento::Despacho, QStringLiteral("El despacho"));
    });
}

} // namespace backend
