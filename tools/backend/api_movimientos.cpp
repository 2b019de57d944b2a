// Movements of pieces to and from seamstresses and external workshops, their reasons and the
// missing pieces that prefill them.
#include "backend/api_util.h"
#include "backend/documentos_pdf.h"

#include <algorithm>

namespace backend {

namespace {

// Serializes lines with their raw color and size ids rather than display names, one object per
// line in input order, so a client can send the result back as the detail of a new movement; an
// empty list gives an empty array.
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

// Looks up the movement named by the body's "movimiento_id" in the caller's workshop; invalida
// throws a 400 Rechazo, so the dereference below is only reached when a movement was found.
Movimiento& movimientoDe(Contexto& c)
{
    Movimiento* m = taller(c).movimiento(texto(c.cuerpo, "movimiento_id"));
    if (!m)
        invalida(QStringLiteral("Movimiento no encontrado"));
    return *m;
}

// Reasons come from the shared state, not from the caller's workshop, so every business sees the
// same list.
Respuesta motivos(Contexto& c)
{
    Json out = Json::array();
    for (const auto& m : c.estado.motivos) {
        Json j = Json::object();
        j["id"] = s(m.id);
        j["descripcion"] = s(m.descripcion);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Missing pieces toward sewing as computed by calculo::faltantesCostura, returned with ids so a
// movement form can be prefilled; faltantesRetorno below does the same for pieces still due back.
Respuesta faltantesCostura(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    return Respuesta::json(lineasConIds(calculo::faltantesCostura(taller(c), p)));
}

Respuesta faltantesRetorno(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    return Respuesta::json(lineasConIds(calculo::faltantesRetorno(taller(c), p)));
}

// Lists the order's movements newest registration first, annulled ones included because nothing
// here filters on estado; stable_sort keeps movimientosDe's order for equal timestamps.
Respuesta listado(Contexto& c)
{
    const Produccion& p = produccionDe(c);
    const Taller& t = taller(c);
    auto movs = t.movimientosDe(p.id);
    std::stable_sort(movs.begin(), movs.end(),
                     [](const Movimiento* a, const Movimiento* b) { return a->fechaRegistro > b->fechaRegistro; });
    Json out = Json::array();
    for (const auto* m : movs) {
        const Persona* responsable = t.costurero(m->costureroId);
        const Motivo* motivo = c.estado.motivo(m->motivoId);
        Json j = Json::object();
        j["id"] = s(m->id);
        // An unknown responsible becomes JSON null while an unknown reason becomes an empty
        // string, so the client must handle both forms.
        j["costurero"] = responsable ? Json(s(responsable->descripcion)) : Json(nullptr);
        j["motivo"] = s(motivo ? motivo->descripcion : QString());
        j["total"] = m->total();
        j["ing_sal"] = s(m->ingSal);
        j["estado"] = s(m->estado);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Returns one row per line of the movement, each repeating the movement's header fields, with
// "item" numbered from 1; a movement without lines yields an empty array.
Respuesta detalle(Contexto& c)
{
    const Movimiento& m = movimientoDe(c);
    const Taller& t = taller(c);
    const Produccion* p = t.produccion(m.produccionId);
    const Persona* responsable = t.costurero(m.costureroId);
    const Motivo* motivo = c.estado.motivo(m.motivoId);
    Json out = Json::array();
    int item = 1;
    for (const auto& l : m.lineas) {
        Json j = Json::object();
        j["id"] = s(m.id);
        j["item"] = item++;
        j["modelo"] = s(p ? t.nombreModelo(*p) : QString());
        j["costurero"] = s(responsable ? responsable->descripcion : QString());
        j["motivo"] = s(motivo ? motivo->descripcion : QString());
        j["total"] = m.total();
        j["fecha_registro"] = isoMomento(m.fechaRegistro);
        j["usuario_registra"] = s(m.usuarioRegistra);
        j["observacion"] = s(m.observacion);
        j["cantidad"] = l.cantidad;
        j["color"] = s(t.nombreColor(l.colorId));
        j["talla"] = s(t.nombreTalla(l.tallaId));
        // Stays null until the movement is edited; in this file only anular fills it.
        j["usuario_edita"] = m.usuarioEdita.isEmpty() ? Json(nullptr) : Json(s(m.usuarioEdita));
        j["fecha_edita"] = isoMomento(m.fechaEdita);
        j["estado"] = s(m.estado);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// Reads every body field first, so a malformed body is a 400 before any rule runs, then checks
// reason, responsible, open order, note length and totals, and last the balances with the new
// movement counted.
Respuesta registrar(Contexto& c)
{
    Produccion& p = produccionDe(c);
    Taller& t = taller(c);
    const QString motivoId = texto(c.cuerpo, "motivo_id");
    QString costureroId = textoOpcional(c.cuerpo, "costurero_id");
    const QString observacion = textoOpcional(c.cuerpo, "observacion").trimmed();
    const qint64 total = entero(c.cuerpo, "total");
    textoOpcional(c.cuerpo, "usuario_registra"); // checked for its type; the token says who
    Saldo enviado;
    // The detail lines are read through leerLineas and accumulated into a Saldo; its total is
    // compared below and its positive part becomes the stored lines.
    enviado.sumar(leerLineas(t, lista(c.cuerpo, "json_detalle")));

    const Motivo* motivo = c.estado.motivo(motivoId);
    if (!motivo)
        return Respuesta::fallo(400, QStringLiteral("Motivo no encontrado"));
    if (motivo->requiereResponsable) {
        const Persona* responsable = t.costurero(costureroId);
        if (costureroId.isEmpty())
            return negado(QStringLiteral("Seleccione el responsable del movimiento"));
        if (!responsable)
            return Respuesta::fallo(400, QStringLiteral("Responsable no encontrado"));
        if (responsable->estado != QLatin1String("AC"))
            return negado(QStringLiteral("El responsable está inactivo"));
    } else {
        // Reasons that need no responsible store none, even when the body sent a costurero_id.
        costureroId.clear();
    }
    exigirAbierta(p);
    if (observacion.size() > 500)
        return negado(QStringLiteral("La observación es demasiado larga"));
    if (total <= 0 || enviado.total() <= 0)
        return negado(QStringLiteral("El total debe ser mayor a 0"));
    // The client's total acts as a checksum of the detail: lines of 3 and 5 pass with total 8 and
    // are refused with total 9.
    if (total != enviado.total())
        return negado(QStringLiteral("El total no coincide con el detalle"));

    Movimiento m;
    m.produccionId = p.id;
    m.motivoId = motivoId;
    m.ingSal = motivo->ingSal;
    m.costureroId = costureroId;
    m.observacion = observacion;
    m.lineas = enviado.positivas();
    m.fechaRegistro = c.ahora;
    m.usuarioRegistra = c.usuario->usuario;

    // The candidate is appended to a copy of the order's movement list, so verificarSaldos judges
    // the balances as if it were saved; on error nothing is stored and &m never leaves this call.
    auto movs = t.movimientosDe(p.id);
    movs.append(&m);
    if (const auto error = calculo::verificarSaldos(p, movs))
        return negado(*error);

    m.id = t.nuevoId(QStringLiteral("movimiento"), QStringLiteral("MOV-"), 4);
    t.movimientos.append(m);
    Json extra = Json::object();
    extra["id"] = s(m.id);
    return exito(QStringLiteral("Movimiento registrado correctamente"), extra);
}

// Annulment is a soft delete: the movement stays stored with estado "DE" and an edit stamp, and is
// refused when already inactive or when the remaining movements fail the same balance check
// registrar uses.
Respuesta anular(Contexto& c)
{
    Movimiento& m = movimientoDe(c);
    Taller& t = taller(c);
    const Produccion* p = t.produccion(m.produccionId);
    if (!p)
        return Respuesta::fallo(400, QStringLiteral("Producción no encontrada"));
    exigirAbierta(*p);
    if (!m.activo())
        return negado(QStringLiteral("El movimiento ya está anulado"));
    QList<const Movimiento*> resto;
    // Excludes by address, which relies on movimientosDe pointing at the same stored objects that
    // movimientoDe returned.
    for (const auto* x : t.movimientosDe(p->id))
        if (x != &m)
            resto.append(x);
    if (const auto error = calculo::verificarSaldos(*p, resto))
        return negado(QStringLiteral("No se puede anular: ") + *error);
    m.estado = QStringLiteral("DE");
    m.fechaEdita = c.ahora;
    m.usuarioEdita = c.usuario->usuario;
    return exito(QStringLiteral("Movimiento anulado correctamente"));
}

Respuesta movimientoPdf(Contexto& c)
{
    const Movimiento& m = movimientoDe(c);
    // No bytes come back when no GUI application is running; that case is answered as 500.
    auto bytes = pdf::movimiento(c.estado, taller(c), m);
    if (!bytes)
        return Respuesta::fallo(500, QStringLiteral("No se pudo generar el PDF"));
    return Respuesta::pdf(*bytes);
}

} // namespace

void rutasMovimientos(Api& api)
{
    api.registrar("motivos/", "GET", motivos);
    api.registrar("produccion/faltantes-costura/", "POST", faltantesCostura);
    api.registrar("produccion/faltantes-retorno/", "POST", faltantesRetorno);
    api.registrar("produccion/movimientos/listado/", "POST", listado);
    api.registrar("produccion/movimientos/detalle/", "POST", detalle);
    api.registrar("produccion/movimientos/registrar/", "POST", registrar);
    // Paths must match what the client calls; note the singular "movimiento" in this one, unlike
    // its neighbours.
    api.registrar("produccion/movimiento/anular/", "POST", anular);
    api.registrar("produccion/movimientos/pdf/", "POST", movimientoPdf);
}

} // namespace backend
