// Production orders: list, create, header, counters, stage route and the actions on stages.
#include "backend/api_util.h"
#include "backend/documentos_pdf.h"

#include <algorithm>

namespace backend {

// Shared with the other handler files; an unknown "produccion_id" throws a 400 Rechazo, so callers
// always receive a found order.
Produccion& produccionDe(Contexto& c)
{
    Produccion* p = taller(c).produccion(texto(c.cuerpo, "produccion_id"));
    if (!p)
        invalida(QStringLiteral("Producción no encontrada"));
    return *p;
}

// Throws with status 200, so a closed order is reported as a refusal rather than a 400 error;
// handlers call it after reading the body so bad fields still get 400.
void exigirAbierta(const Produccion& p)
{
    if (!p.abierta())
        throw Rechazo(200, QStringLiteral("La producción está finalizada"));
}

namespace {

QString estadoTexto(const Produccion& p)
{
    return p.abierta() ? QStringLiteral("Vigente") : QStringLiteral("Finalizada");
}

// Shows the current stage; with no current stage but a route, the last stage of the route, e.g.
// the third of a three-stage route; with no route at all, "Sin etapas".
QString etapaActualTexto(const Taller& t, const Produccion& p)
{
    if (const auto* e = p.etapaActual())
        return t.nombreEtapa(e->etapaId);
    if (p.ruta.isEmpty())
        return QStringLiteral("Sin etapas");
    return t.nombreEtapa(p.ruta.last().etapaId);
}

// Keeps only orders whose estado code equals the body's "estado" exactly, newest start date first;
// stable_sort keeps stored order for equal dates.
Respuesta listado(Contexto& c)
{
    const QString estado = texto(c.cuerpo, "estado");
    const Taller& t = taller(c);
    QList<const Produccion*> lista;
    for (const auto& p : t.producciones)
        if (p.estado == estado)
            lista.append(&p);
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Produccion* a, const Produccion* b) { return a->fechaInicio > b->fechaInicio; });
    Json out = Json::array();
    for (const auto* p : lista) {
        Json j = Json::object();
        j["id"] = s(p->id);
        j["modelo"] = s(t.nombreModelo(*p));
        j["cliente"] = s(t.nombreCliente(*p));
        j["mes_produccion"] = s(p->mesProduccion);
        j["fecha_inicio"] = isoFecha(p->fechaInicio);
        j["etapa_actual"] = s(etapaActualTexto(t, *p));
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Requires an active model and a non-blank month; the new order starts with no route, which
// procesoRegistrar adds later, and the reply is a 201 carrying its id.
Respuesta registrar(Contexto& c)
{
    Taller& t = taller(c);
    const QString modeloId = texto(c.cuerpo, "modelo_id");
    const QDate inicio = fecha(c.cuerpo, "fecha_inicio");
    const QDate entrega = fecha(c.cuerpo, "fecha_entrega");
    const QString mes = texto(c.cuerpo, "mes_produccion").trimmed();
    const Modelo* m = t.modelo(modeloId);
    if (!m)
        return Respuesta::fallo(400, QStringLiteral("Modelo no encontrado"));
    if (m->estado != QLatin1String("AC"))
        return negado(QStringLiteral("El modelo está inactivo"));
    if (mes.isEmpty())
        return negado(QStringLiteral("El mes de producción es obligatorio"));
    Produccion p;
    p.id = t.nuevoId(QStringLiteral("produccion"), QStringLiteral("OP-"), 4);
    p.modeloId = modeloId;
    p.fechaInicio = inicio;
    p.fechaEntrega = entrega;
    p.mesProduccion = mes;
    p.fechaRegistro = c.ahora;
    t.producciones.append(p);
    Json extra = Json::object();
    extra["id"] = s(p.id);
    return exito(QStringLiteral("Producción registrada correctamente"), extra, 201);
}

// Unlike resumenDetalle, the header is returned as a single object, not wrapped in an array.
Respuesta detalle(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    const Taller& t = taller(c);
    Json j = Json::object();
    j["id"] = s(p.id);
    j["modelo"] = s(t.nombreModelo(p));
    j["cliente"] = s(t.nombreCliente(p));
    j["mes_produccion"] = s(p.mesProduccion);
    j["fecha_inicio"] = isoFecha(p.fechaInicio);
    j["fecha_entrega"] = isoFecha(p.fechaEntrega);
    j["estado"] = s(estadoTexto(p));
    return Respuesta::json(j);
}

Respuesta resumenDetalle(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    // calculo::resumen does the counting; the one object is wrapped in a one-element array for the
    // client.
    const Resumen r = calculo::resumen(taller(c), p);
    Json j = Json::object();
    j["total_pedido"] = r.totalPedido;
    j["total_corte"] = r.totalCorte;
    j["total_despacho"] = r.totalDespacho;
    j["entregado"] = r.entregado;
    j["recibido"] = r.recibido;
    j["merma"] = r.merma;
    j["costureros_asignados"] = r.costurerosAsignados;
    j["total_ext_salida"] = r.totalExtSalida;
    j["total_ext_retorno"] = r.totalExtRetorno;
    return Respuesta::json(Json::array({j}));
}

// One row per route stage in stored order, which procesoRegistrar sorted by "orden"; a
// never-commented stage has null "observacion" and an unknown stage null "verifica".
Respuesta progreso(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    const Taller& t = taller(c);
    Json out = Json::array();
    for (const auto& e : p.ruta) {
        const Etapa* etapa = t.etapa(e.etapaId);
        Json j = Json::object();
        j["etapa"] = s(etapa ? etapa->descripcion : QString());
        j["fecha_programado"] = isoFecha(e.fechaProgramado);
        j["fecha_finaliza"] = isoMomento(e.fechaFinaliza);
        j["estado"] = s(e.estado);
        j["observacion"] = e.observacion ? Json(s(*e.observacion)) : Json(nullptr);
        j["verifica"] = etapa ? Json(s(etapa->verifica)) : Json(nullptr);
        j["orden"] = e.orden;
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Validates every entry first, 400 for an unknown stage or an orden outside 1 to 10000 and a
// refusal for a repeated stage or orden, then requires an open order with no route yet, so a route
// is registered only once.
Respuesta procesoRegistrar(Contexto& c)
{
    Produccion& p = produccionDe(c);
    const Taller& t = taller(c);
    QList<EtapaRuta> ruta;
    for (const auto& e : lista(c.cuerpo, "etapas")) {
        const Json& o = objeto(e, "etapas");
        EtapaRuta r;
        r.etapaId = texto(o, "etapa_id");
        const qint64 orden = entero(o, "orden");
        r.fechaProgramado = fecha(o, "fecha_programado");
        const Etapa* etapa = t.etapa(r.etapaId);
        if (!etapa)
            invalida(QStringLiteral("Etapa no encontrada: ") + r.etapaId);
        // The range check runs before the cast, so the int conversion cannot overflow.
        if (orden < 1 || orden > 10000)
            invalida(QStringLiteral("Orden fuera de rango"));
        r.orden = static_cast<int>(orden);
        // Each entry is compared only with the earlier ones, which still catches every duplicate
        // pair once.
        for (const auto& x : ruta) {
            if (x.etapaId == r.etapaId)
                return negado(QStringLiteral("La etapa ") + etapa->descripcion + QStringLiteral(" está repetida"));
            if (x.orden == r.orden)
                return negado(QStringLiteral("Dos etapas tienen el mismo orden"));
        }
        ruta.append(r);
    }
    exigirAbierta(p);
    if (!p.ruta.isEmpty())
        return negado(QStringLiteral("La producción ya tiene sus etapas registradas"));
    if (ruta.isEmpty())
        return negado(QStringLiteral("Debe registrar al menos una etapa"));
    // Sorting makes the stored route independent of the body's order: entries with orden 3, 1, 2
    // are stored as 1, 2, 3, and the stage with orden 1 is marked active ("AC").
    std::sort(ruta.begin(), ruta.end(), [](const EtapaRuta& a, const EtapaRuta& b) { return a.orden < b.orden; });
    ruta.first().estado = QStringLiteral("AC");
    p.ruta = ruta;
    return exito(QStringLiteral("Etapas registradas correctamente"));
}

// Maps calculo::avanzarEtapa's outcome to a reply where "resultado" is 1 only for Avance::Nada,
// and "falta" names what is missing: cut quantities, dispatch quantities, or a current stage.
Respuesta avanzarEtapa(Contexto& c)
{
    Produccion& p = produccionDe(c);
    Json j = Json::object();
    switch (calculo::avanzarEtapa(taller(c), p, c.ahora)) {
    case Avance::Nada:
        j["resultado"] = 1;
        j["falta"] = "nada";
        // When the order is no longer open after the advance, the message reports the production
        // as finished instead.
        j["mensaje"] = p.abierta() ? "Etapa finalizada correctamente" : "Producción finalizada";
        break;
    case Avance::Corte:
        j["resultado"] = 0;
        j["falta"] = "corte";
        j["mensaje"] = "Falta registrar las cantidades de corte";
        break;
    case Avance::Despacho:
        j["resultado"] = 0;
        j["falta"] = "despacho";
        j["mensaje"] = "Falta registrar las cantidades de despacho";
        break;
    case Avance::SinEtapa:
        j["resultado"] = 0;
        j["falta"] = "ninguna";
        j["mensaje"] = "La producción no tiene una etapa en curso";
        break;
    }
    return Respuesta::json(j);
}

// Finds the route stage whose orden equals the body's "orden"; invalida never returns, so the end
// of the function is not reached without a match.
EtapaRuta& etapaDeOrden(Produccion& p, const Contexto& c)
{
    const qint64 orden = entero(c.cuerpo, "orden");
    for (auto& e : p.ruta)
        if (e.orden == orden)
            return e;
    invalida(QStringLiteral("Etapa no encontrada en la producción"));
}

Respuesta actualizarFecha(Contexto& c)
{
    Produccion& p = produccionDe(c);
    EtapaRuta& e = etapaDeOrden(p, c);
    const QDate nueva = fecha(c.cuerpo, "nueva_fecha_programada");
    exigirAbierta(p);
    // Only completed ("CO") stages are locked; stages in any other state can be rescheduled.
    if (e.estado == QLatin1String("CO"))
        return negado(QStringLiteral("La etapa ya está finalizada"));
    e.fechaProgramado = nueva;
    return exito(QStringLiteral("Fecha actualizada correctamente"));
}

Respuesta comentario(Contexto& c)
{
    Produccion& p = produccionDe(c);
    EtapaRuta& e = etapaDeOrden(p, c);
    // The trailing underscore keeps the variable from shadowing the texto reader called on this
    // same line.
    const QString texto_ = texto(c.cuerpo, "observacion_ing").trimmed();
    exigirAbierta(p);
    if (texto_.isEmpty())
        return negado(QStringLiteral("El comentario está vacío"));
    if (texto_.size() > 500)
        return negado(QStringLiteral("El comentario es demasiado largo"));
    // Replaces any earlier comment on the stage; the text must be 1 to 500 characters after
    // trimming.
    e.observacion = texto_;
    return exito(QStringLiteral("Comentario registrado correctamente"));
}

Respuesta reportePdf(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    auto bytes = pdf::reporteProduccion(taller(c), p);
    if (!bytes)
        return Respuesta::fallo(500, QStringLiteral("No se pudo generar el PDF"));
    return Respuesta::pdf(*bytes);
}

} // namespace

void rutasProduccion(Api& api)
{
    // Every production route is POST because each reads its input from the body.
    api.registrar("produccion/", "POST", listado);
    api.registrar("produccion/registrar/", "POST", registrar);
    api.registrar("produccion/detalle/", "POST", detalle);
    api.registrar("produccion/resumen-detalle/", "POST", resumenDetalle);
    api.registrar("produccion/progreso/", "POST", progreso);
    api.registrar("produccion/proceso/registrar/", "POST", procesoRegistrar);
    api.registrar("produccion/avanzar-etapa/", "POST", avanzarEtapa);
    api.registrar("produccion/actualizar-fecha-etapa/", "POST", actualizarFecha);
    api.registrar("produccion/comentario/registrar/", "POST", comentario);
    api.registrar("produccion/reporte/pdf/", "POST", reportePdf);
}

} // namespace backend
