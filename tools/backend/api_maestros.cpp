// Master data: garment types, sizes, colours, stages, models, clients, seamstresses and
// external workshops, document types.
#include "backend/api_util.h"

#include <algorithm>

namespace backend {

namespace {

// The id and descripcion pair shared by the catalogue, stage and document-type lists.
Json idDescripcion(const QString& id, const QString& descripcion)
{
    Json j = Json::object();
    j["id"] = s(id);
    j["descripcion"] = s(descripcion);
    return j;
}

// "estado" is required, and only items whose state matches it exactly are listed. There is no
// default that lists everything.
QString estadoPedido(const Contexto& c) { return texto(c.cuerpo, "estado"); }

// The description is trimmed and must be 1 to 200 characters long. Both limits go to invalida, not
// negado.
QString descripcionNueva(const Contexto& c)
{
    const QString d = texto(c.cuerpo, "descripcion").trimmed();
    if (d.isEmpty())
        invalida(QStringLiteral("La descripción es obligatoria"));
    if (d.size() > 200)
        invalida(QStringLiteral("La descripción es demasiado larga"));
    return d;
}

// Compares without regard to case, so "Rojo" and "rojo" count as duplicates. Every entry is
// checked, whatever its state.
template <typename T> bool existeDescripcion(const QList<T>& lista, const QString& d)
{
    return std::any_of(lista.begin(), lista.end(),
                       [&](const T& x) { return x.descripcion.compare(d, Qt::CaseInsensitive) == 0; });
}

// The three plain catalogues: list by state and create.
using Campo = QList<ItemCatalogo> Taller::*;

// campo is a member pointer that picks tiposPrenda, tallas or colores, so one function serves all
// three list routes.
Respuesta listarCatalogo(Contexto& c, Campo campo)
{
    const QString estado = estadoPedido(c);
    Json out = Json::array();
    for (const auto& x : taller(c).*campo)
        if (x.estado == estado)
            out.push_back(idDescripcion(x.id, x.descripcion));
    return Respuesta::json(out);
}

Respuesta registrarCatalogo(Contexto& c, Campo campo, const char* tipo, const QString& nombre)
{
    // Privilege is checked first, before the body is read.
    exigirPrivilegio(c);
    const QString d = descripcionNueva(c);
    Taller& t = taller(c);
    if (existeDescripcion(t.*campo, d))
        return negado(QStringLiteral("Ya existe ") + nombre + QStringLiteral(" con esa descripción"));
    // tipo keeps a separate id sequence for each catalogue. No prefix is passed, unlike the "T-"
    // used for tasks.
    const QString id = t.nuevoId(QString::fromUtf8(tipo), QString(), 4);
    (t.*campo).append(ItemCatalogo{id, d, QStringLiteral("AC")});
    Json extra = Json::object();
    extra["id"] = s(id);
    return exito(QStringLiteral("Registro exitoso"), extra, 201);
}

Respuesta etapas(Contexto& c)
{
    const QString estado = estadoPedido(c);
    Json out = Json::array();
    for (const auto& e : taller(c).etapas) {
        if (e.estado != estado)
            continue;
        Json j = idDescripcion(e.id, e.descripcion);
        j["orden"] = e.orden;
        // Each stage also carries its position and its "verifica" value, which plain catalogue
        // items don't have.
        j["verifica"] = s(e.verifica);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

Respuesta etapasRegistrar(Contexto& c)
{
    exigirPrivilegio(c);
    const QString d = descripcionNueva(c);
    Taller& t = taller(c);
    if (existeDescripcion(t.etapas, d))
        return negado(QStringLiteral("Ya existe una etapa con esa descripción"));
    // The new stage goes after the highest existing order: with orders 1, 2 and 5 it gets 6, and
    // with no stages it gets 1.
    int orden = 0;
    for (const auto& e : t.etapas)
        orden = std::max(orden, e.orden);
    // Only the id, description and order are set. The other fields keep the defaults Etapa gives
    // them.
    Etapa e;
    e.id = t.nuevoId(QStringLiteral("etapa"), QString(), 4);
    e.descripcion = d;
    e.orden = orden + 1;
    t.etapas.append(e);
    Json extra = Json::object();
    extra["id"] = s(e.id);
    return exito(QStringLiteral("Etapa registrada correctamente"), extra, 201);
}

// Works in two passes: every entry is checked before any order changes, so one unknown id or an
// order outside 1 to 10000 leaves all stages untouched. Stages left out keep their order, equal
// orders are allowed, and if an id is repeated the last entry wins.
Respuesta etapasOrdenar(Contexto& c)
{
    exigirPrivilegio(c);
    Taller& t = taller(c);
    QList<std::pair<QString, int>> nuevo;
    for (const auto& e : lista(c.cuerpo, "json_data")) {
        const Json& o = objeto(e, "json_data");
        const QString id = texto(o, "id");
        const qint64 orden = entero(o, "orden");
        if (!t.etapa(id))
            invalida(QStringLiteral("Etapa no encontrada: ") + id);
        if (orden < 1 || orden > 10000)
            invalida(QStringLiteral("Orden fuera de rango"));
        nuevo.append({id, static_cast<int>(orden)});
    }
    for (const auto& [id, orden] : nuevo)
        t.etapa(id)->orden = orden;
    return exito(QStringLiteral("Orden de etapas actualizado"));
}

Respuesta modelos(Contexto& c)
{
    const QString estado = estadoPedido(c);
    Json out = Json::array();
    for (const auto& m : taller(c).modelos) {
        if (m.estado != estado)
            continue;
        Json j = Json::object();
        j["id"] = s(m.id);
        j["codigo"] = s(m.codigo);
        j["descripcion"] = s(m.descripcion);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

Respuesta modelosDetalle(Contexto& c)
{
    const Taller& t = taller(c);
    // No state filter, so a model is found whatever its state.
    const Modelo* m = t.modelo(texto(c.cuerpo, "modelo_id"));
    if (!m)
        return Respuesta::fallo(400, QStringLiteral("Modelo no encontrado"));
    Json j = Json::object();
    const auto* tipo = t.tipoPrenda(m->tipoPrendaId);
    // A missing garment type is sent as an empty string. A missing client drops the "cliente" key
    // altogether.
    j["tipo_prenda"] = s(tipo ? tipo->descripcion : QString());
    j["descripcion"] = s(m->descripcion);
    j["codigo"] = s(m->codigo);
    if (const auto* cl = t.cliente(m->clienteId))
        j["cliente"] = s(cl->descripcion);
    j["usuario_registra"] = s(m->usuarioRegistra);
    j["fecha_registro"] = isoMomento(m->fechaRegistro);
    return Respuesta::json(j);
}

Respuesta modelosRegistrar(Contexto& c)
{
    // Reference errors are answered with fallo(400). An empty description or a repeated code is
    // answered with negado.
    Taller& t = taller(c);
    Modelo m;
    m.tipoPrendaId = texto(c.cuerpo, "tipo_prenda_id");
    m.clienteId = textoOpcional(c.cuerpo, "cliente_id");
    // The code is trimmed and upper-cased before the uniqueness check, so "ab1" and "AB1" clash.
    m.codigo = texto(c.cuerpo, "codigo").trimmed().toUpper();
    m.descripcion = texto(c.cuerpo, "descripcion").trimmed();
    if (!t.tipoPrenda(m.tipoPrendaId))
        return Respuesta::fallo(400, QStringLiteral("Tipo de prenda no encontrado"));
    if (!m.clienteId.isEmpty() && !t.cliente(m.clienteId))
        return Respuesta::fallo(400, QStringLiteral("Cliente no encontrado"));
    if (m.descripcion.isEmpty())
        return negado(QStringLiteral("La descripción es obligatoria"));
    // The code is optional: unique only when given.
    if (!m.codigo.isEmpty())
        for (const auto& x : t.modelos)
            if (x.codigo == m.codigo)
                return negado(QStringLiteral("Ya existe un modelo con el código ") + m.codigo);
    m.id = t.nuevoId(QStringLiteral("modelo"), QString(), 4);
    m.fechaRegistro = c.ahora;
    // c.usuario is set because this route is not public. The registering user always comes from
    // the token.
    m.usuarioRegistra = c.usuario->usuario;
    t.modelos.append(m);
    Json extra = Json::object();
    extra["id"] = s(m.id);
    return exito(QStringLiteral("Modelo registrado correctamente"), extra, 201);
}

// Clients and seamstresses share their shape and their calls.
using Personas = QList<Persona> Taller::*;

// campo picks clientes or costureros. conDocumento adds "num_doc", and only the client list sets
// it.
Respuesta listarPersonas(Contexto& c, Personas campo, bool conDocumento)
{
    const QString estado = estadoPedido(c);
    Json out = Json::array();
    for (const auto& p : taller(c).*campo) {
        if (p.estado != estado)
            continue;
        Json j = Json::object();
        j["descripcion"] = s(p.descripcion);
        j["id"] = s(p.id);
        if (conDocumento)
            j["num_doc"] = s(p.numDoc);
        out.push_back(j);
    }
    return Respuesta::json(out);
}

// clave is the body key that holds the id. If two entries share an id, the later one is used. If
// the document type is not found, "tipo_documento" is an empty string.
Respuesta detallePersona(Contexto& c, Personas campo, const char* clave, bool opcionales)
{
    const Taller& t = taller(c);
    const QString id = texto(c.cuerpo, clave);
    const Persona* p = nullptr;
    for (const auto& x : t.*campo)
        if (x.id == id)
            p = &x;
    if (!p)
        return Respuesta::fallo(400, QStringLiteral("Registro no encontrado"));
    QString tipoDoc;
    for (const auto& d : c.estado.tiposDoc)
        if (d.id == p->tipoDocId)
            tipoDoc = d.descripcion;
    // When opcionales is set, as it is for seamstresses, an empty phone, email or address is sent
    // as null. Otherwise it is sent as an empty string.
    const auto campoOpcional = [&](const QString& v) { return opcionales && v.isEmpty() ? Json(nullptr) : Json(s(v)); };
    Json j = Json::object();
    j["tipo_documento"] = s(tipoDoc);
    j["num_doc"] = s(p->numDoc);
    j["descripcion"] = s(p->descripcion);
    j["telefono"] = campoOpcional(p->telefono);
    j["correo"] = campoOpcional(p->correo);
    j["direccion"] = campoOpcional(p->direccion);
    j["fecha_registro"] = isoMomento(p->fechaRegistro);
    j["usuario_registra"] = s(p->usuarioRegistra);
    return Respuesta::json(j);
}

Respuesta registrarPersona(Contexto& c, Personas campo, const char* tipo, const QString& ok)
{
    Taller& t = taller(c);
    Persona p;
    p.tipoDocId = texto(c.cuerpo, "tipodoc_id");
    p.numDoc = texto(c.cuerpo, "num_doc").trimmed();
    p.descripcion = texto(c.cuerpo, "descripcion").trimmed();
    p.telefono = textoOpcional(c.cuerpo, "telefono").trimmed();
    p.correo = textoOpcional(c.cuerpo, "correo").trimmed();
    p.direccion = textoOpcional(c.cuerpo, "direccion").trimmed();
    textoOpcional(c.cuerpo, "usuario_registra"); // checked for its type; the token says who
    // Document types come from the Estado, not from the workshop, so every workshop checks against
    // the same list.
    const bool tipoValido = std::any_of(c.estado.tiposDoc.begin(), c.estado.tiposDoc.end(),
                                        [&](const TipoDoc& d) { return d.id == p.tipoDocId; });
    if (!tipoValido)
        return Respuesta::fallo(400, QStringLiteral("Tipo de documento no encontrado"));
    if (p.numDoc.isEmpty() || p.descripcion.isEmpty())
        return negado(QStringLiteral("El número de documento y el nombre son obligatorios"));
    // The document number must be unique only within the chosen list, so the same number can
    // belong to both a client and a seamstress.
    for (const auto& x : t.*campo)
        if (x.numDoc == p.numDoc)
            return negado(QStringLiteral("Ya existe un registro con el documento ") + p.numDoc);
    p.id = t.nuevoId(QString::fromUtf8(tipo), QString(), 4);
    p.fechaRegistro = c.ahora;
    p.usuarioRegistra = c.usuario->usuario;
    (t.*campo).append(p);
    Json extra = Json::object();
    extra["id"] = s(p.id);
    return exito(ok, extra, 201);
}

// The full list from the Estado, with no state filter and no body.
Respuesta tipodocs(Contexto& c)
{
    Json out = Json::array();
    for (const auto& d : c.estado.tiposDoc)
        out.push_back(idDescripcion(d.id, d.descripcion));
    return Respuesta::json(out);
}

} // namespace

void rutasMaestros(Api& api)
{
    // Every route here is a POST that reads "estado" or other fields from its body, except
    // "tipodocs/", the only GET. None of them is public, and only the catalogue and stage writes
    // call exigirPrivilegio.
    api.registrar("tipoprendas/", "POST", [](Contexto& c) { return listarCatalogo(c, &Taller::tiposPrenda); });
    api.registrar("tallas/", "POST", [](Contexto& c) { return listarCatalogo(c, &Taller::tallas); });
    api.registrar("colores/", "POST", [](Contexto& c) { return listarCatalogo(c, &Taller::colores); });
    api.registrar("tipoprendas/registrar/", "POST", [](Contexto& c) {
        return registrarCatalogo(c, &Taller::tiposPrenda, "tipoprenda", QStringLiteral("un tipo de prenda"));
    });
    api.registrar("tallas/registrar/", "POST", [](Contexto& c) {
        return registrarCatalogo(c, &Taller::tallas, "talla", QStringLiteral("una talla"));
    });
    api.registrar("colores/registrar/", "POST", [](Contexto& c) {
        return registrarCatalogo(c, &Taller::colores, "color", QStringLiteral("un color"));
    });
    api.registrar("etapas/", "POST", etapas);
    api.registrar("etapas/registrar/", "POST", etapasRegistrar);
    api.registrar("etapas/ordenar/", "POST", etapasOrdenar);
    api.registrar("modelos/", "POST", modelos);
    api.registrar("modelos/detalle/", "POST", modelosDetalle);
    api.registrar("modelos/registrar/", "POST", modelosRegistrar);
    api.registrar("clientes/", "POST", [](Contexto& c) { return listarPersonas(c, &Taller::clientes, true); });
    api.registrar("costureros/", "POST", [](Contexto& c) { return listarPersonas(c, &Taller::costureros, false); });
    api.registrar("clientes/detalle/", "POST",
                  [](Contexto& c) { return detallePersona(c, &Taller::clientes, "id_cliente", false); });
    api.registrar("costureros/detalle/", "POST",
                  [](Contexto& c) { return detallePersona(c, &Taller::costureros, "id_costurero", true); });
    api.registrar("clientes/registrar/", "POST", [](Contexto& c) {
        return registrarPersona(c, &Taller::clientes, "cliente", QStringLiteral("Cliente registrado correctamente"));
    });
    api.registrar("costureros/registrar/", "POST", [](Contexto& c) {
        return registrarPersona(c, &Taller::costureros, "costurero",
                                QStringLiteral("Costurero registrado correctamente"));
    });
    api.registrar("tipodocs/", "GET", tipodocs);
}

} // namespace backend
