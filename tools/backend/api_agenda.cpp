// The month agenda of scheduled stages, the delivery and audit reports, and the tasks.
#include "backend/api_util.h"

#include <algorithm>

namespace backend {

namespace {

// Reads "mes" and "anio" from the body and accepts only months 1 to 12 and years 1900 to 9999. Any
// other value goes to invalida before the casts, so the pair handed back always fits an int, with
// the month first and the year second.
std::pair<int, int> mesAnio(const Contexto& c)
{
    const qint64 mes = entero(c.cuerpo, "mes");
    const qint64 anio = entero(c.cuerpo, "anio");
    if (mes < 1 || mes > 12 || anio < 1900 || anio > 9999)
        invalida(QStringLiteral("Mes o año fuera de rango"));
    return {static_cast<int>(mes), static_cast<int>(anio)};
}

// Matches month and year together, so 3/2024 and 3/2025 are different months. The pair is read as
// the one mesAnio builds: first is the month, second the year.
bool enMes(const QDate& d, std::pair<int, int> ma) { return d.month() == ma.first && d.year() == ma.second; }

// Makes one entry for each route stage of each order in the workshop whose scheduled date falls in
// the requested month. An order with three stages scheduled in March therefore appears three
// times, once for each stage, and an order with none that month does not appear.
Respuesta agenda(Contexto& c)
{
    const auto ma = mesAnio(c);
    const Taller& t = taller(c);
    // Item keeps pointers into t.producciones and into each order's ruta instead of copies. They
    // are used only while the reply is built, and nothing in this handler changes the workshop in
    // that time.
    struct Item {
        QDate fecha;
        const Produccion* p;
        const EtapaRuta* e;
    };
    QList<Item> items;
    for (const auto& p : t.producciones)
        for (const auto& e : p.ruta)
            if (enMes(e.fechaProgramado, ma))
                items.append(Item{e.fechaProgramado, &p, &e});
    // A stable sort by date keeps stages that share a day in the order they were gathered: by
    // order first, then by position in that order's route.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.fecha < b.fecha; });
    Json out = Json::array();
    for (const auto& i : items) {
        Json j = Json::object();
        j["fecha_programado"] = isoFecha(i.fecha);
        j["produccion_id"] = s(i.p->id);
        j["modelo"] = s(t.nombreModelo(*i.p));
        j["cliente"] = s(t.nombreCliente(*i.p));
        j["etapa"] = s(t.nombreEtapa(i.e->etapaId));
        j["estado"] = s(i.e->estado);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Open orders report their delivery; closed ones are up for audit.
Respuesta reportes(Contexto& c)
{
    // Covers every order in the workshop, with no month filter. The list is sorted by delivery
    // date, and orders with the same date keep their stored order.
    const Taller& t = taller(c);
    QList<const Produccion*> lista;
    for (const auto& p : t.producciones)
        lista.append(&p);
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Produccion* a, const Produccion* b) { return a->fechaEntrega < b->fechaEntrega; });
    Json out = Json::array();
    for (const auto* p : lista) {
        Json j = Json::object();
        j["id"] = s(p->id);
        j["modelo"] = s(t.nombreModelo(*p));
        j["cliente"] = s(t.nombreCliente(*p));
        j["mes_produccion"] = s(p->mesProduccion);
        j["fecha_entrega"] = isoFecha(p->fechaEntrega);
        // abierta() alone picks the type, so every order falls into exactly one of the two
        // reports.
        j["tipo"] = p->abierta() ? "entrega" : "auditoria";
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// A task without a note sends null, as the service does.
Json notaJson(const Tarea& x) { return x.nota.isEmpty() ? Json(nullptr) : Json(s(x.nota)); }

// Filters by fechaMostrar and sorts by that same date, so the month a task is shown in and its
// place in the list agree.
Respuesta tareasAgenda(Contexto& c)
{
    const auto ma = mesAnio(c);
    const Taller& t = taller(c);
    QList<const Tarea*> lista;
    for (const auto& x : t.tareas)
        if (enMes(x.fechaMostrar(), ma))
            lista.append(&x);
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Tarea* a, const Tarea* b) { return a->fechaMostrar() < b->fechaMostrar(); });
    Json out = Json::array();
    // "item" is the position after sorting, counted from 1. It changes whenever tasks are added or
    // the month changes, so clients must use "id" to refer to a task.
    int item = 1;
    for (const auto* x : lista) {
        const Produccion* p = t.produccion(x->produccionId);
        Json j = Json::object();
        j["id"] = s(x->id);
        j["item"] = item++;
        // If the task's order is found, the label is the order id, " · " and the model name.
        // Otherwise it falls back to the bare stored produccionId.
        j["produccion"] = s(p ? p->id + QStringLiteral(" · ") + t.nombreModelo(*p) : x->produccionId);
        j["titulo"] = s(x->titulo);
        j["nota_adicional"] = notaJson(*x);
        j["prioridad"] = x->prioridad;
        // Completion is sent as the strings "S" or "N", not as a JSON boolean.
        j["completada"] = x->completada ? "S" : "N";
        j["fecha_mostrar"] = isoFecha(x->fechaMostrar());
        j["fecha_completada"] = isoMomento(x->fechaCompletada);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

Respuesta tareasListado(Contexto& c)
{
    // produccionDe picks the order named in the body, and only that order's tasks are listed. The
    // result is not limited to a month.
    const Produccion& p = produccionDe(c);
    const Taller& t = taller(c);
    QList<const Tarea*> lista;
    for (const auto& x : t.tareas)
        if (x.produccionId == p.id)
            lista.append(&x);
    // Newest first, as a notes feed reads.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Tarea* a, const Tarea* b) { return a->fechaCreacion > b->fechaCreacion; });
    Json out = Json::array();
    int item = 1;
    for (const auto* x : lista) {
        Json j = Json::object();
        j["id"] = s(x->id);
        j["item"] = item++;
        j["titulo"] = s(x->titulo);
        j["nota_adicional"] = notaJson(*x);
        j["prioridad"] = x->prioridad;
        j["completada"] = x->completada ? "S" : "N";
        // An unset due date is sent as JSON null, not as an empty string.
        j["fecha_vencimiento"] = x->fechaVencimiento ? isoFecha(*x->fechaVencimiento) : Json(nullptr);
        j["fecha_completada"] = isoMomento(x->fechaCompletada);
        j["fecha_creacion"] = isoMomento(x->fechaCreacion);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

Respuesta tareasRegistrar(Contexto& c)
{
    // Every body field is read before any rule is checked, so a field of the wrong type is
    // reported before the priority, the open-order rule or the title checks.
    const Produccion& p = produccionDe(c);
    Tarea x;
    x.produccionId = p.id;
    x.titulo = texto(c.cuerpo, "titulo").trimmed();
    x.nota = textoOpcional(c.cuerpo, "nota_adicional").trimmed();
    const qint64 prioridad = entero(c.cuerpo, "prioridad");
    x.fechaVencimiento = fechaOpcional(c.cuerpo, "fecha_vencimiento");
    // Priority must be 1, 2 or 3. For example, 0 or 4 is refused before the order is even checked
    // for being open.
    if (prioridad < 1 || prioridad > 3)
        invalida(QStringLiteral("La prioridad debe ser 1, 2 o 3"));
    x.prioridad = static_cast<int>(prioridad);
    exigirAbierta(p);
    // The title was trimmed when it was read, so a title of only spaces counts as empty here.
    if (x.titulo.isEmpty())
        return negado(QStringLiteral("El título es obligatorio"));
    // Lengths are counted in QString units after trimming: at most 200 for the title and 1000 for
    // the note.
    if (x.titulo.size() > 200 || x.nota.size() > 1000)
        return negado(QStringLiteral("El texto es demasiado largo"));
    Taller& t = taller(c);
    // The id is drawn only after every check has passed, so a refused request never reaches
    // nuevoId.
    x.id = t.nuevoId(QStringLiteral("tarea"), QStringLiteral("T-"), 4);
    x.fechaCreacion = c.ahora;
    // The task is stored uncompleted, with no completion time. Only tareasCompletar sets those
    // fields.
    t.tareas.append(x);
    Json extra = Json::object();
    extra["id"] = s(x.id);
    return exito(QStringLiteral("Tarea registrada correctamente"), extra, 201);
}

// The task is found by "tarea_id" across the whole workshop, not within one order.
Respuesta tareasCompletar(Contexto& c)
{
    Taller& t = taller(c);
    Tarea* x = t.tarea(texto(c.cuerpo, "tarea_id"));
    if (!x)
        invalida(QStringLiteral("Tarea no encontrada"));
    // A task whose order no longer exists can still be completed. If the order does exist, it must
    // be open.
    if (const Produccion* p = t.produccion(x->produccionId))
        exigirAbierta(*p);
    // A second completion is refused, so the first fechaCompletada is never overwritten.
    if (x->completada)
        return negado(QStringLiteral("La tarea ya está completada"));
    x->completada = true;
    x->fechaCompletada = c.ahora;
    return exito(QStringLiteral("Tarea completada"));
}

} // namespace

// None of the six routes is public, so each handler gets a signed-in user and workshop. Only the
// report is a GET; the others read their month or order from a POST body.
void rutasAgenda(Api& api)
{
    api.registrar("produccion/agenda/", "POST", agenda);
    api.registrar("reportes/entrega-auditoria/", "GET", reportes);
    api.registrar("produccion/tareas/agenda/", "POST", tareasAgenda);
    api.registrar("produccion/tareas/listado/", "POST", tareasListado);
    api.registrar("produccion/tareas/registrar/", "POST", tareasRegistrar);
    api.registrar("produccion/tareas/completar/", "POST", tareasCompletar);
}

} // namespace backend
