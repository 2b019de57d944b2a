/*
 * Implements the in-memory records of the local back end: id lookups over plain lists,
 * colour-and-size balances, one order's counters and checks, stage advance, and password and
 * session handling. Each lookup is a linear scan that answers a pointer into a Taller or Estado
 * list, or null, and that pointer stays valid only until the list changes. The calculo functions
 * read one order's movements through Taller::movimientosDe and fold them into Saldo values by
 * movement letter, skipping annulled movements. Passwords are kept as a random salt plus a PBKDF2
 * key, and sessions map random hex tokens to user ids.
 */
#include "backend/estado.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace backend {

namespace {

// Answers the first element whose id matches, or null. With duplicate ids the earliest one wins;
// the const and non-const overloads differ only in the pointer they hand back.
template <typename T> const T* buscar(const QList<T>& lista, const QString& id)
{
    for (const auto& x : lista)
        if (x.id == id)
            return &x;
    return nullptr;
}

template <typename T> T* buscar(QList<T>& lista, const QString& id)
{
    for (auto& x : lista)
        if (x.id == id)
            return &x;
    return nullptr;
}

// Draws the bytes one at a time from the system-wide generator. bounded(256) yields 0 to 255, so
// every byte value can occur.
QByteArray bytesAleatorios(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return b;
}

// The same password and salt always give the same 32-byte key, and passwordCorrecta depends on
// that.
QByteArray derivar(const QString& password, const QByteArray& sal)
{
    // PBKDF2 keeps a leaked hash expensive to reverse; the count stays low for the tests.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), sal, 2000, 32);
}

// Different lengths fail at once. Otherwise every byte difference is OR-ed in and the loop never
// stops early, so the time taken does not depend on where the first mismatch lies.
bool igualesEnTiempoConstante(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

// Role ids "0001" and "0002" are seeded as administrator and supervisor. Any other role, an empty
// one included, is not privileged.
bool Usuario::privilegiado() const { return rolId == QLatin1String("0001") || rolId == QLatin1String("0002"); }

// ---- Saldo

void Saldo::sumar(const QString& colorId, const QString& tallaId, qint64 cantidad)
{
    // Adds into the existing line for the colour and size, so a Saldo never holds two lines for
    // the same pair. Otherwise it appends, which keeps first-appearance order. A zero or negative
    // amount still creates a line.
    for (auto& l : lineas_) {
        if (l.colorId == colorId && l.tallaId == tallaId) {
            l.cantidad += cantidad;
            return;
        }
    }
    lineas_.append(Linea{colorId, tallaId, cantidad});
}

// With signo -1 this subtracts. A pair found only in the subtracted list then shows up with a
// negative quantity, which verificarSaldos looks for.
void Saldo::sumar(const QList<Linea>& lineas, qint64 signo)
{
    for (const auto& l : lineas)
        sumar(l.colorId, l.tallaId, signo * l.cantidad);
}

qint64 Saldo::de(const QString& colorId, const QString& tallaId) const
{
    for (const auto& l : lineas_)
        if (l.colorId == colorId && l.tallaId == tallaId)
            return l.cantidad;
    return 0;
}

qint64 Saldo::total() const
{
    qint64 t = 0;
    for (const auto& l : lineas_)
        t += l.cantidad;
    return t;
}

// Drops zero and negative lines, so the lists of what is missing show only pieces still owed.
QList<Linea> Saldo::positivas() const
{
    QList<Linea> out;
    for (const auto& l : lineas_)
        if (l.cantidad > 0)
            out.append(l);
    return out;
}

// ---- records

const EtapaRuta* Produccion::etapaActual() const
{
    // Picks the first "AC" stage by list position. It is null when the route is empty or every
    // stage is "PE" or "CO".
    for (const auto& e : ruta)
        if (e.estado == QLatin1String("AC"))
            return &e;
    return nullptr;
}

qint64 Movimiento::total() const
{
    qint64 t = 0;
    for (const auto& l : lineas)
        t += l.cantidad;
    return t;
}

QDate Tarea::fechaMostrar() const { return fechaVencimiento ? *fechaVencimiento : fechaCreacion.date(); }

// ---- Taller

QString Taller::nuevoId(const QString& tipo, const QString& prefijo, int digitos)
{
    // The counter starts at 1 the first time a kind is asked for, and each call uses it and then
    // bumps it. For example, tipo "produccion" with prefijo "OP-" and 4 digits gives "OP-0001" on
    // the first call and leaves the counter at 2. rightJustified pads but never cuts, so 10000
    // keeps five digits.
    const int n = contadores.value(tipo, 1);
    contadores[tipo] = n + 1;
    return prefijo + QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

const ItemCatalogo* Taller::tipoPrenda(const QString& id) const { return buscar(tiposPrenda, id); }
const ItemCatalogo* Taller::talla(const QString& id) const { return buscar(tallas, id); }
const ItemCatalogo* Taller::color(const QString& id) const { return buscar(colores, id); }
const Etapa* Taller::etapa(const QString& id) const { return buscar(etapas, id); }
Etapa* Taller::etapa(const QString& id) { return buscar(etapas, id); }
const Persona* Taller::cliente(const QString& id) const { return buscar(clientes, id); }
const Persona* Taller::costurero(const QString& id) const { return buscar(costureros, id); }
const Modelo* Taller::modelo(const QString& id) const { return buscar(modelos, id); }
const Produccion* Taller::produccion(const QString& id) const { return buscar(producciones, id); }
Produccion* Taller::produccion(const QString& id) { return buscar(producciones, id); }
const Movimiento* Taller::movimiento(const QString& id) const { return buscar(movimientos, id); }
Movimiento* Taller::movimiento(const QString& id) { return buscar(movimientos, id); }
Tarea* Taller::tarea(const QString& id) { return buscar(tareas, id); }

QString Taller::nombreColor(const QString& id) const
{
    const auto* c = color(id);
    return c ? c->descripcion : QString();
}

QString Taller::nombreTalla(const QString& id) const
{
    const auto* t = talla(id);
    return t ? t->descripcion : QString();
}

QString Taller::nombreEtapa(const QString& id) const
{
    const auto* e = etapa(id);
    return e ? e->descripcion : QString();
}

QString Taller::nombreModelo(const Produccion& p) const
{
    const auto* m = modelo(p.modeloId);
    return m ? m->descripcion : QString();
}

// Finds the client through the order's model. The result is empty when the model is missing, has
// no client, or names an unknown client.
QString Taller::nombreCliente(const Produccion& p) const
{
    const auto* m = modelo(p.modeloId);
    if (!m)
        return QString();
    const auto* c = cliente(m->clienteId);
    return c ? c->descripcion : QString();
}

// Pointers into movimientos, in list order. They stay valid until movimientos is changed.
QList<const Movimiento*> Taller::movimientosDe(const QString& produccionId) const
{
    QList<const Movimiento*> out;
    for (const auto& m : movimientos)
        if (m.produccionId == produccionId)
            out.append(&m);
    return out;
}

// ---- calculations

namespace calculo {

// letras.contains tests the movement's letter as a substring of letras, so "SI" would take both
// sends and returns; the callers here pass one letter. An empty soloMotivo accepts any reason.
Saldo porLetras(const QList<const Movimiento*>& movs, const QString& letras, const QString& soloMotivo)
{
    Saldo s;
    for (const auto* m : movs) {
        if (!m->activo() || !letras.contains(m->ingSal))
            continue;
        if (!soloMotivo.isEmpty() && m->motivoId != soloMotivo)
            continue;
        s.sumar(m->lineas);
    }
    return s;
}

Resumen resumen(const Taller& t, const Produccion& p)
{
    // In the seed's first order the active "S" lines total 44 and 24, with the annulled 6 left
    // out, so entregado is 68. Its one sewing return of 15 gives recibido 15.
    const auto movs = t.movimientosDe(p.id);
    Resumen r;
    Saldo pedido, corte, despacho;
    pedido.sumar(p.pedido);
    corte.sumar(p.corte);
    despacho.sumar(p.despacho);
    r.totalPedido = pedido.total();
    r.totalCorte = corte.total();
    r.totalDespacho = despacho.total();
    r.entregado = porLetras(movs, QStringLiteral("S")).total();
    r.recibido = porLetras(movs, QStringLiteral("I")).total();
    r.merma = porLetras(movs, QStringLiteral("E")).total();
    r.totalExtSalida = porLetras(movs, QStringLiteral("X")).total();
    r.totalExtRetorno = porLetras(movs, QStringLiteral("R")).total();

    // A seamstress counts while she still holds pieces of the order.
    QHash<QString, qint64> enMano;
    // Each responsible's count is sends minus returns, using "S" and "I" movements only. External
    // "X"/"R" movements and those without a responsible are not counted. In the seed's first order
    // one seamstress holds 44-15=29 and another 24, so the result is 2.
    for (const auto* m : movs) {
        if (!m->activo() || m->costureroId.isEmpty())
            continue;
        if (m->ingSal == QLatin1String("S"))
            enMano[m->costureroId] += m->total();
        else if (m->ingSal == QLatin1String("I"))
            enMano[m->costureroId] -= m->total();
    }
    for (auto it = enMano.cbegin(); it != enMano.cend(); ++it)
        if (it.value() > 0)
            ++r.costurerosAsignados;
    return r;
}

QList<Linea> faltantesCostura(const Taller& t, const Produccion& p)
{
    Saldo s;
    s.sumar(p.corte);
    // Only sewing reason "0001" is subtracted, so reprocess sends ("0003") do not shrink the
    // shortfall. In the seed's first order everything cut was sent except white XL 6, whose send
    // is annulled, so the result is that one line of 6.
    s.sumar(porLetras(t.movimientosDe(p.id), QStringLiteral("S"), QStringLiteral("0001")).lineas(), -1);
    return s.positivas();
}

QList<Linea> faltantesRetorno(const Taller& t, const Produccion& p)
{
    const auto movs = t.movimientosDe(p.id);
    // Counts every "S" reason, sewing and reprocess alike, minus every "I" return.
    Saldo s = porLetras(movs, QStringLiteral("S"));
    s.sumar(porLetras(movs, QStringLiteral("I")).lineas(), -1);
    return s.positivas();
}

QList<Linea> cantidadesDespacho(const Taller& t, const Produccion& p)
{
    const auto movs = t.movimientosDe(p.id);
    // Returns less waste ("E"); the adjustment letters "P" and "M" do not enter. In the seed's
    // third order, 25 returned in size 12 with 2 wasted leaves 23, and 78 in all.
    Saldo s = porLetras(movs, QStringLiteral("I"));
    s.sumar(porLetras(movs, QStringLiteral("E")).lineas(), -1);
    return s.positivas();
}

std::optional<QString> verificarSaldos(const Produccion& p, const QList<const Movimiento*>& movs)
{
    Saldo corte;
    corte.sumar(p.corte);
    const Saldo aCostura = porLetras(movs, QStringLiteral("S"), QStringLiteral("0001"));
    // A pair sent that was never cut is compared against 0 and breaks the rule. The checks run in
    // a fixed order and the first one broken gives the message.
    for (const auto& l : aCostura.lineas())
        if (l.cantidad > corte.de(l.colorId, l.tallaId))
            return QStringLiteral("La cantidad enviada a confección supera lo cortado");

    Saldo enCostura = porLetras(movs, QStringLiteral("S"));
    enCostura.sumar(porLetras(movs, QStringLiteral("I")).lineas(), -1);
    // Only negative lines break this rule, because pieces still out at sewing are allowed.
    for (const auto& l : enCostura.lineas())
        if (l.cantidad < 0)
            return QStringLiteral("La cantidad retornada supera lo enviado a confección");

    Saldo enExternos = porLetras(movs, QStringLiteral("X"));
    enExternos.sumar(porLetras(movs, QStringLiteral("R")).lineas(), -1);
    for (const auto& l : enExternos.lineas())
        if (l.cantidad < 0)
            return QStringLiteral("La cantidad retornada supera lo enviado a talleres externos");
    return std::nullopt;
}

Avance avanzarEtapa(const Taller& t, Produccion& p, const QDateTime& ahora)
{
    if (!p.abierta())
        return Avance::SinEtapa;
    // Only the first "AC" stage is finished, even when more than one is marked so.
    auto actual =
        std::find_if(p.ruta.begin(), p.ruta.end(), [](const EtapaRuta& e) { return e.estado == QLatin1String("AC"); });
    if (actual == p.ruta.end())
        return Avance::SinEtapa;
    const auto* etapa = t.etapa(actual->etapaId);
    // A stage id missing from the catalogue gives an empty verifica, so no document is demanded.
    const QString verifica = etapa ? etapa->verifica : QString();
    // Both document checks return before anything changes, so a refused advance leaves the order
    // untouched.
    if (verifica == QLatin1String("C") && p.corte.isEmpty())
        return Avance::Corte;
    if (verifica == QLatin1String("D") && p.despacho.isEmpty())
        return Avance::Despacho;

    actual->estado = QStringLiteral("CO");
    actual->fechaFinaliza = ahora;
    // When another stage is still "AC", the function stops without activating a further one.
    if (p.etapaActual())
        return Avance::Nada;
    // The search starts at the head of the route, so the earliest stage by position that is not
    // finished becomes current. With none left, the order closes. For example, when Confección
    // finishes, the "PE" Bordado after it becomes "AC".
    auto siguiente =
        std::find_if(p.ruta.begin(), p.ruta.end(), [](const EtapaRuta& e) { return e.estado != QLatin1String("CO"); });
    if (siguiente != p.ruta.end())
        siguiente->estado = QStringLiteral("AC");
    else
        p.estado = QStringLiteral("CO");
    return Avance::Nada;
}

} // namespace calculo

// ---- Estado

Usuario* Estado::usuarioPorId(const QString& id) { return buscar(usuarios, id); }

Usuario* Estado::usuarioPorUserId(qint64 userId)
{
    for (auto& u : usuarios)
        if (u.userId == userId)
            return &u;
    return nullptr;
}

Usuario* Estado::usuarioPorNombre(const QString& usuario)
{
    for (auto& u : usuarios)
        if (u.usuario == usuario)
            return &u;
    return nullptr;
}

const Empresa* Estado::empresa(const QString& codigo) const
{
    for (const auto& e : empresas)
        if (e.codigo == codigo)
            return &e;
    return nullptr;
}

const Rol* Estado::rol(const QString& id) const { return buscar(roles, id); }
const Motivo* Estado::motivo(const QString& id) const { return buscar(motivos, id); }

Usuario& Estado::agregarUsuario(Usuario u, const QString& password)
{
    // Any id or userId already in u is replaced. Both come from siguienteUserId, so the first user
    // gets "U0001".
    u.userId = siguienteUserId++;
    u.id = QStringLiteral("U") + QString::number(u.userId).rightJustified(4, QLatin1Char('0'));
    fijarPassword(u, password);
    usuarios.append(std::move(u));
    // A reference into usuarios that becomes invalid on the next append.
    return usuarios.last();
}

void Estado::fijarPassword(Usuario& u, const QString& password)
{
    // Each call draws a new 16-byte salt, so the same password gives different hashes for
    // different users and after each reset.
    u.sal = bytesAleatorios(16);
    u.hash = derivar(password, u.sal);
}

bool Estado::passwordCorrecta(const Usuario& u, const QString& password)
{
    // An empty hash is never correct, and in that case no key is derived.
    return !u.hash.isEmpty() && igualesEnTiempoConstante(derivar(password, u.sal), u.hash);
}

QByteArray Estado::abrirSesion(const Usuario& u)
{
    // 20 random bytes give a 40-character hex token. A user may hold any number of sessions at
    // once.
    const QByteArray token = bytesAleatorios(20).toHex();
    sesiones.insert(token, u.id);
    return token;
}

Usuario* Estado::usuarioDeToken(const QByteArray& token)
{
    auto it = sesiones.constFind(token);
    if (it == sesiones.constEnd())
        return nullptr;
    Usuario* u = usuarioPorId(it.value());
    // An unknown token, a deleted user or a user no longer "AC" gives null. The session entry
    // itself is not removed, so reactivating the user makes the token work again.
    if (!u || u->estado != QLatin1String("AC"))
        return nullptr;
    return u;
}

void Estado::cerrarSesionesDe(const QString& usuarioId, const QByteArray& salvo)
{
    // erase answers the next iterator, so advancing only in the else branch keeps the loop valid.
    // Tokens from abrirSesion are never empty, so the default salvo closes all of them.
    for (auto it = sesiones.begin(); it != sesiones.end();) {
        if (it.value() == usuarioId && it.key() != salvo)
            it = sesiones.erase(it);
        else
            ++it;
    }
}

} // namespace backend
