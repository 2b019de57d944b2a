// The sample workshop the local back end starts from. Dates are placed around the given day so
// that the current month's agenda is always populated.
#include "backend/estado.h"
#include "backend/muestra_config.h"

#include <QStringList>
#include <QTime>

#include <algorithm>

namespace backend {

namespace {

// The business code that owns the sample users, and the key under which the sample taller is
// stored in Estado::talleres.
const QString kEmpresa = QStringLiteral("20601234567");

// Builds the month name from the 1-based month plus the year: month 3 gives "Marzo", a space and
// the year. Index month-1 always falls in 0..11.
QString mesProduccion(const QDate& d)
{
    static const QStringList meses{QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
                                   QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
                                   QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
                                   QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return meses.at(d.month() - 1) + QLatin1Char(' ') + QString::number(d.year());
}

// A local moment on day d; the minutes default to 0.
QDateTime a(const QDate& d, int hora, int minuto = 0) { return QDateTime(d, QTime(hora, minuto)); }

// Matches by descripcion and takes the first hit. An unknown name stops the process through
// qFatal, so a misspelled seed name fails at start instead of leaving an empty id. The trailing
// return only satisfies the return type.
template <typename T> QString idPorNombre(const QList<T>& lista, const QString& nombre)
{
    for (const auto& x : lista)
        if (x.descripcion == nombre)
            return x.id;
    qFatal("seed: unknown name %s", qPrintable(nombre));
    return {};
}

// Ids come from a per-kind counter with no prefix and 4 digits. The first colour and the first
// size therefore both get "0001", so ids are unique only within a kind.
void agregar(Taller& t, QList<ItemCatalogo>& lista, const char* tipo, const QString& descripcion,
             const QString& estado = QStringLiteral("AC"))
{
    lista.append(ItemCatalogo{t.nuevoId(QLatin1String(tipo), QString(), 4), descripcion, estado});
}

// A quantity given by display names, which lineas turns into ids.
struct Cantidad {
    QString color;
    QString talla;
    qint64 cantidad;
};

// Builds the sample's orders, movements and tasks on a taller that already has its catalogue.
class Constructor {
public:
    // Holds references, so e and t must outlive the builder.
    Constructor(Estado& e, Taller& t, const QDate& hoy) : e_(e), t_(t), hoy_(hoy) {}

    // dia(1) is the first day of today's month. Numbers past the month's length roll into the next
    // month, so dia(31) in a 30-day month is the 1st of the next.
    QDate dia(int n) const { return QDate(hoy_.year(), hoy_.month(), 1).addDays(n - 1); }
    // A moment that has already happened: never after today.
    QDate pasado(const QDate& d) const { return std::min(d, hoy_); }

    // An unknown colour or size name aborts through idPorNombre.
    QList<Linea> lineas(const QList<Cantidad>& cs) const
    {
        QList<Linea> out;
        for (const auto& c : cs)
            out.append(Linea{idPorNombre(t_.colores, c.color), idPorNombre(t_.tallas, c.talla), c.cantidad});
        return out;
    }

    // The model id comes from the last model with that code, and an unknown code leaves modeloId
    // empty. Registration is set to 08:30 on the day before the start, capped at today. The
    // returned reference points into producciones and is invalidated by the next call.
    Produccion& produccion(const QString& codigoModelo, const QDate& inicio, const QDate& entrega)
    {
        Produccion p;
        p.id = t_.nuevoId(QStringLiteral("produccion"), QStringLiteral("OP-"), 4);
        for (const auto& m : t_.modelos)
            if (m.codigo == codigoModelo)
                p.modeloId = m.id;
        p.fechaInicio = inicio;
        p.fechaEntrega = entrega;
        p.mesProduccion = mesProduccion(inicio);
        p.fechaRegistro = a(pasado(inicio.addDays(-1)), 8, 30);
        t_.producciones.append(p);
        return t_.producciones.last();
    }

    void etapa(Produccion& p, const QString& nombre, const QDate& programado, const QString& estado,
               const std::optional<QString>& observacion = std::nullopt)
    {
        EtapaRuta r;
        r.etapaId = idPorNombre(t_.etapas, nombre);
        // orden is the 1-based position, so the order of calls is the route order and the route
        // stays sorted as Produccion expects.
        r.orden = static_cast<int>(p.ruta.size()) + 1;
        r.fechaProgramado = programado;
        r.estado = estado;
        r.observacion = observacion;
        // Only completed stages get a finish moment: 17:30 on the programmed day, or on today if
        // the programmed day is later.
        if (estado == QLatin1String("CO"))
            r.fechaFinaliza = a(pasado(programado), 17, 30);
        p.ruta.append(r);
    }

    void movimiento(const Produccion& p, const QString& motivoId, const QString& costurero, const QList<Cantidad>& cs,
                    const QDateTime& fecha, const QString& observacion = QString(), bool anulado = false)
    {
        Movimiento m;
        m.id = t_.nuevoId(QStringLiteral("movimiento"), QStringLiteral("MOV-"), 4);
        m.produccionId = p.id;
        m.motivoId = motivoId;
        // The motivo() result is dereferenced, so motivoId must be a seeded reason. Its letter is
        // copied because calculo groups movements by that letter alone.
        m.ingSal = e_.motivo(motivoId)->ingSal;
        // An empty name means no responsible, as for adjustments and waste.
        m.costureroId = costurero.isEmpty() ? QString() : idPorNombre(t_.costureros, costurero);
        m.observacion = observacion;
        m.lineas = lineas(cs);
        m.fechaRegistro = fecha;
        m.usuarioRegistra = QStringLiteral("23456789");
        // An annulled movement stays in the list as "DE", so calculo skips it. Its edit is set one
        // hour after registration.
        if (anulado) {
            m.estado = QStringLiteral("DE");
            m.fechaEdita = fecha.addSecs(3600);
            m.usuarioEdita = QStringLiteral("12345678");
        }
        t_.movimientos.append(m);
    }

    void tarea(const Produccion& p, const QString& titulo, const QString& nota, int prioridad,
               const std::optional<QDate>& vence, bool completada = false)
    {
        Tarea x;
        x.id = t_.nuevoId(QStringLiteral("tarea"), QStringLiteral("T-"), 4);
        x.produccionId = p.id;
        x.titulo = titulo;
        x.nota = nota;
        x.prioridad = prioridad;
        x.fechaVencimiento = vence;
        // A task is created five days before its due day, or today when it has none, capped at
        // today. Completion is set to 16:00 on the due day, also capped at today.
        x.fechaCreacion = a(pasado(vence ? vence->addDays(-5) : hoy_), 10);
        x.completada = completada;
        if (completada)
            x.fechaCompletada = a(pasado(vence ? *vence : hoy_), 16);
        t_.tareas.append(x);
    }

private:
    Estado& e_;
    Taller& t_;
    QDate hoy_;
};

} // namespace

// Position matters: semilla picks users by index 0 to 3, and index 0 is the administrator who
// registers the others. Passwords come from macros in muestra_config.h.
QList<UsuarioMuestra> Estado::usuariosDeMuestra()
{
    return {
        {QStringLiteral("12345678"), QStringLiteral(TRAMELO_BACKEND_CLAVE_ADMIN), QStringLiteral("0001"),
         QStringLiteral("Administrador")},
        {QStringLiteral("23456789"), QStringLiteral(TRAMELO_BACKEND_CLAVE_SUPERVISOR), QStringLiteral("0002"),
         QStringLiteral("Supervisor")},
        {QStringLiteral("34567890"), QStringLiteral(TRAMELO_BACKEND_CLAVE_OPERARIO), QStringLiteral("0003"),
         QStringLiteral("Operario")},
        {QStringLiteral("45678901"), QStringLiteral(TRAMELO_BACKEND_CLAVE_INACTIVO), QStringLiteral("0003"),
         QStringLiteral("Operario inactivo")},
    };
}

// A fresh Taller, so every counter starts at 1. Stages take orden from their position. Corte
// verifies "C" and the final dispatch stage "D", so avanzarEtapa demands the cut and the dispatch
// at those stages.
Taller Estado::tallerInicial()
{
    Taller t;
    for (const char* d : {"Polo", "Camisa", "Pantalón", "Casaca", "Vestido"})
        agregar(t, t.tiposPrenda, "tipoprenda", QString::fromUtf8(d));
    for (const char* d : {"XS", "S", "M", "L", "XL", "XXL", "2", "4", "6", "8", "10", "12", "14", "16", "U"})
        agregar(t, t.tallas, "talla", QString::fromUtf8(d));
    for (const char* d : {"Blanco", "Negro", "Azul marino", "Rojo oscuro", "Verde agua", "Gris melange", "Beige"})
        agregar(t, t.colores, "color", QString::fromUtf8(d));
    const QList<std::pair<const char*, const char*>> etapas{
        {"Corte", "C"},   {"Confección", "N"},         {"Bordado", "N"},           {"Lavandería", "N"},
        {"Acabado", "N"}, {"Control de calidad", "N"}, {"Despacho y entrega", "D"}};
    for (const auto& [d, v] : etapas) {
        Etapa e;
        e.id = t.nuevoId(QStringLiteral("etapa"), QString(), 4);
        e.descripcion = QString::fromUtf8(d);
        e.orden = static_cast<int>(t.etapas.size()) + 1;
        e.verifica = QString::fromUtf8(v);
        t.etapas.append(e);
    }
    return t;
}

Estado Estado::semilla(const QDate& hoy)
{
    Estado e;
    // These role ids are the ones Usuario::privilegiado tests: "0001" and "0002" are privileged.
    e.roles = {{QStringLiteral("0001"), QStringLiteral("Administrador")},
               {QStringLiteral("0002"), QStringLiteral("Supervisor")},
               {QStringLiteral("0003"), QStringLiteral("Operario")}};
    e.tiposDoc = {{QStringLiteral("01"), QStringLiteral("DNI")},
                  {QStringLiteral("04"), QStringLiteral("CARNET DE EXTRANJERÍA")},
                  {QStringLiteral("06"), QStringLiteral("RUC")},
                  {QStringLiteral("07"), QStringLiteral("PASAPORTE")}};
    const auto motivo = [&](const char* id, const char* d, const char* tipo, const char* letra, bool resp) {
        e.motivos.append(Motivo{QString::fromUtf8(id), QString::fromUtf8(d), QString::fromUtf8(tipo),
                                QString::fromUtf8(letra), resp});
    };
    // The reason ids and letters match the literals calculo uses. faltantesCostura counts only
    // "0001"; "S"/"I" are sewing out and back, "E" is waste, and "X"/"R" are external. "P" and "M"
    // enter none of the counters.
    motivo("0001", "Envío a confección", "INTERNO", "S", true);
    motivo("0002", "Retorno de confección", "INTERNO", "I", true);
    motivo("0003", "Envío a reproceso", "INTERNO", "S", true);
    motivo("0004", "Retorno de reproceso", "INTERNO", "I", true);
    motivo("0005", "Ingreso por ajuste de inventario", "INTERNO", "P", false);
    motivo("0006", "Salida por ajuste de inventario", "INTERNO", "M", false);
    motivo("0007", "Merma por fallas", "INTERNO", "E", false);
    motivo("0008", "Envío a taller externo", "EXTERNO", "X", true);
    motivo("0009", "Retorno de taller externo", "EXTERNO", "R", true);

    e.empresas.append(Empresa{kEmpresa, QStringLiteral("Confecciones Andinas S.A.C."), QStringLiteral("AC")});

    const auto muestras = usuariosDeMuestra();
    // i indexes muestras. The returned pointer is valid only until the next agregarUsuario, so
    // callers set extra fields at once.
    const auto usuario = [&](int i, const char* nombres, const char* apellidos, const char* correo,
                             const char* telefono, int diasRegistro, std::optional<int> diasLogin) {
        Usuario u;
        u.empresa = kEmpresa;
        u.rolId = muestras.at(i).rolId;
        u.usuario = muestras.at(i).usuario;
        u.nombres = QString::fromUtf8(nombres);
        u.apellidos = QString::fromUtf8(apellidos);
        u.correo = QString::fromUtf8(correo);
        u.telefono = QString::fromUtf8(telefono);
        u.fechaRegistro = a(hoy.addDays(-diasRegistro), 9);
        if (diasLogin)
            u.ultimoLogin = a(hoy.addDays(-*diasLogin), 8, 15);
        // The administrator was registered by nobody.
        u.usuarioRegistra = i == 0 ? QString() : muestras.at(0).usuario;
        return &e.agregarUsuario(u, muestras.at(i).password);
    };
    usuario(0, "Carlos", "Ramírez Torres", "carlos.ramirez@confeccionesandinas.pe", "987654321", 120, 1);
    // The supervisor's login reply carries the record under "data", the other variant.
    usuario(1, "Lucía", "Fernández Paredes", "lucia.fernandez@confeccionesandinas.pe", "976543210", 90, 2)
        ->loginEnData = true;
    usuario(2, "Miguel Ángel", "Soto Vega", "", "965432109", 60, std::nullopt);
    // The inactive user's state is set after agregarUsuario, and usuarioDeToken refuses this
    // user's sessions.
    usuario(3, "Elena", "Castro Ruiz", "elena.castro@confeccionesandinas.pe", "", 200, 75)->estado =
        QStringLiteral("IN");

    Taller t = tallerInicial();
    // Annulled catalogue items are added after the active ones, so they take the next ids of each
    // kind.
    agregar(t, t.tiposPrenda, "tipoprenda", QStringLiteral("Chaleco"), QStringLiteral("DE"));
    agregar(t, t.tallas, "talla", QStringLiteral("XXXL"), QStringLiteral("DE"));
    agregar(t, t.colores, "color", QStringLiteral("Amarillo neón"), QStringLiteral("DE"));
    // Names whose swatches show the colour screen's matching rules.
    for (const char* d : {"Celeste pastel", "Rosado", "Jaspeado"})
        agregar(t, t.colores, "color", QString::fromUtf8(d));
    {
        // An annulled extra stage with the default verifica "N". Its id follows the seven initial
        // stages.
        Etapa x;
        x.id = t.nuevoId(QStringLiteral("etapa"), QString(), 4);
        x.descripcion = QStringLiteral("Estampado");
        x.orden = static_cast<int>(t.etapas.size()) + 1;
        x.estado = QStringLiteral("DE");
        t.etapas.append(x);
    }

    // The counter kind comes from tipo, so clients and seamstresses are numbered separately.
    const auto persona = [&](QList<Persona>& lista, const char* tipo, const char* doc, const char* num,
                             const char* nombre, const char* tel, const char* correo, const char* dir, int dias,
                             const char* estado = "AC") {
        Persona p;
        p.id = t.nuevoId(QString::fromUtf8(tipo), QString(), 4);
        p.tipoDocId = QString::fromUtf8(doc);
        p.numDoc = QString::fromUtf8(num);
        p.descripcion = QString::fromUtf8(nombre);
        p.telefono = QString::fromUtf8(tel);
        p.correo = QString::fromUtf8(correo);
        p.direccion = QString::fromUtf8(dir);
        p.estado = QString::fromUtf8(estado);
        p.fechaRegistro = a(hoy.addDays(-dias), 11, 20);
        p.usuarioRegistra = QStringLiteral("12345678");
        lista.append(p);
    };
    persona(t.clientes, "cliente", "06", "20512345678", "Textiles del Sur S.A.C.", "014567890",
            "compras@textilesdelsur.pe", "Av. Industrial 1234, Ate, Lima", 110);
    persona(t.clientes, "cliente", "06", "20498765432", "Moda Lima E.I.R.L.", "987111222", "pedidos@modalima.pe",
            "Jr. Gamarra 456, La Victoria, Lima", 100);
    persona(t.clientes, "cliente", "01", "41234567", "Boutique Rosa María", "955333444", "",
            "Calle Los Pinos 89, Miraflores, Lima", 80);
    persona(t.clientes, "cliente", "06", "20100200300", "Comercial Antigua S.A.", "", "", "", 300, "DE");
    // Names that sort apart (a small letter, an accented capital) and an address left unregistered.
    persona(t.clientes, "cliente", "01", "42045678", "confecciones Rivera", "944555666", "", "No registrado", 40);
    persona(t.clientes, "cliente", "06", "20555666777", "Árbol Textil E.I.R.L.", "", "contacto@arboltextil.pe",
            "Av. Los Próceres 720, Surco, Lima", 30);
    persona(t.costureros, "costurero", "01", "40111222", "María Huamán Ccori", "912345678", "",
            "Jr. Huánuco 321, San Juan de Lurigancho", 100);
    persona(t.costureros, "costurero", "01", "40222333", "Rosa Quispe Mamani", "923456789", "rosa.quispe@gmail.com", "",
            95);
    persona(t.costureros, "costurero", "01", "40333444", "Juan Mamani Condori", "934567890", "", "", 70);
    persona(t.costureros, "costurero", "06", "20603456789", "Taller Bordados Perú S.A.C.", "014445566",
            "ventas@bordadosperu.pe", "Av. Aviación 2020, San Borja, Lima", 65);
    persona(t.costureros, "costurero", "06", "20604567890", "Lavandería Industrial Norte", "016667788", "",
            "Panamericana Norte km 22, Puente Piedra", 50);
    persona(t.costureros, "costurero", "01", "40444555", "Pedro Salas Vera", "", "", "", 250, "DE");

    const auto modelo = [&](const char* codigo, const char* nombre, const char* tipo, int cliente,
                            const char* estado = "AC") {
        Modelo m;
        m.id = t.nuevoId(QStringLiteral("modelo"), QString(), 4);
        m.codigo = QString::fromUtf8(codigo);
        m.descripcion = QString::fromUtf8(nombre);
        m.tipoPrendaId = idPorNombre(t.tiposPrenda, QString::fromUtf8(tipo));
        // cliente is a 1-based position in t.clientes, with 0 meaning no client. It depends on the
        // clients above being added in that order.
        m.clienteId = cliente > 0 ? t.clientes.at(cliente - 1).id : QString();
        m.estado = QString::fromUtf8(estado);
        m.fechaRegistro = a(hoy.addDays(-75), 15, 5);
        m.usuarioRegistra = QStringLiteral("12345678");
        t.modelos.append(m);
    };
    modelo("POL-001", "Polo clásico cuello redondo", "Polo", 1);
    modelo("CAM-010", "Camisa oxford manga larga", "Camisa", 2);
    modelo("PAN-020", "Pantalón drill escolar", "Pantalón", 0);
    modelo("CAS-005", "Casaca cortaviento", "Casaca", 3);
    modelo("VES-002", "Vestido de verano", "Vestido", 2);
    modelo("POL-000", "Polo básico descontinuado", "Polo", 1, "DE");
    modelo("BLU-030", "blusa de seda", "Camisa", 5);
    modelo("", "Ántrax camisa de trabajo", "Camisa", 6);

    // The builder works on the local t, which is moved into e at the end, so every order must be
    // added before that.
    Constructor c(e, t, hoy);
    const QString S = QStringLiteral("0001"), I = QStringLiteral("0002"), MERMA = QStringLiteral("0007"),
                  X = QStringLiteral("0008"), R = QStringLiteral("0009");
    const QString az = QStringLiteral("Azul marino"), bl = QStringLiteral("Blanco"), ro = QStringLiteral("Rojo oscuro"),
                  va = QStringLiteral("Verde agua"), ne = QStringLiteral("Negro"), be = QStringLiteral("Beige");
    const auto q = [](const QString& color, const char* talla, qint64 n) {
        return Cantidad{color, QString::fromUtf8(talla), n};
    };
    const QString CO = QStringLiteral("CO"), AC = QStringLiteral("AC"), PE = QStringLiteral("PE");
    // Today minus dias, at the given hour.
    const auto hace = [&](int dias, int hora) { return a(hoy.addDays(-dias), hora); };

    // Open, in sewing: cut registered, pieces out at two seamstresses and an external workshop,
    // one movement annulled.
    {
        // Expected counters for this order are pedido 75, corte 74, entregado 68, recibido 15,
        // merma 1 and two seamstresses holding pieces, with 14 sent to the external workshop and 5
        // back.
        auto& p = c.produccion(QStringLiteral("POL-001"), c.dia(2), c.dia(28));
        c.etapa(p, QStringLiteral("Corte"), c.dia(3), CO);
        c.etapa(p, QStringLiteral("Confección"), c.dia(10), AC, QStringLiteral("Priorizar las tallas M"));
        c.etapa(p, QStringLiteral("Bordado"), c.dia(16), PE);
        c.etapa(p, QStringLiteral("Control de calidad"), c.dia(22), PE);
        c.etapa(p, QStringLiteral("Despacho y entrega"), c.dia(27), PE);
        p.pedido =
            c.lineas({q(az, "S", 10), q(az, "M", 20), q(az, "L", 15), q(bl, "M", 12), q(bl, "L", 12), q(bl, "XL", 6)});
        p.corte =
            c.lineas({q(az, "S", 10), q(az, "M", 20), q(az, "L", 14), q(bl, "M", 12), q(bl, "L", 12), q(bl, "XL", 6)});
        // movimiento and tarea read only the order's id from this snapshot.
        const Produccion copia = p;
        c.movimiento(copia, S, QStringLiteral("María Huamán Ccori"), {q(az, "S", 10), q(az, "M", 20), q(az, "L", 14)},
                     hace(6, 9));
        c.movimiento(copia, S, QStringLiteral("Rosa Quispe Mamani"), {q(bl, "M", 12), q(bl, "L", 12)}, hace(5, 10));
        // This send is annulled, so faltantesCostura still reports white XL 6.
        c.movimiento(copia, S, QStringLiteral("Juan Mamani Condori"), {q(bl, "XL", 6)}, hace(5, 11),
                     QStringLiteral("Registrado por error"), true);
        c.movimiento(copia, I, QStringLiteral("María Huamán Ccori"), {q(az, "S", 5), q(az, "M", 10)}, hace(2, 15));
        c.movimiento(copia, MERMA, QString(), {q(az, "M", 1)}, hace(2, 16), QStringLiteral("Manchas de aceite"));
        // Per pair, blue S is 5 out and 5 back, while blue M has 9 still out. Neither is negative,
        // so verificarSaldos passes.
        c.movimiento(copia, X, QStringLiteral("Taller Bordados Perú S.A.C."), {q(az, "S", 5), q(az, "M", 9)},
                     hace(1, 9), QStringLiteral("Bordado del logo en el pecho"));
        c.movimiento(copia, R, QStringLiteral("Taller Bordados Perú S.A.C."), {q(az, "S", 5)}, hace(0, 8));
        // Two adjustments, so that every internal letter shows in the history.
        c.movimiento(copia, QStringLiteral("0005"), QString(), {q(az, "S", 2)}, hace(3, 12),
                     QStringLiteral("Prendas halladas en el inventario"));
        c.movimiento(copia, QStringLiteral("0006"), QString(), {q(bl, "L", 1)}, hace(3, 13),
                     QStringLiteral("Prenda extraviada"));
        c.tarea(copia, QStringLiteral("Confirmar hilos para bordado"), QStringLiteral("Pantone 19-4052 para el logo"),
                1, c.dia(9));
        c.tarea(copia, QStringLiteral("Revisar tallas L con el cliente"), QString(), 2, hoy.addDays(2));
        c.tarea(copia, QStringLiteral("Enviar muestra aprobada"), QString(), 3, c.dia(4), true);
    }
    // Open, at the cut stage with the order registered and the cut missing.
    {
        // With no cut and the Corte stage "AC", avanzarEtapa answers Avance::Corte and leaves the
        // route unchanged. Delivery falls on the 10th of next month.
        auto& p = c.produccion(QStringLiteral("CAM-010"), c.dia(5), c.dia(1).addMonths(1).addDays(9));
        c.etapa(p, QStringLiteral("Corte"), c.dia(6), AC);
        c.etapa(p, QStringLiteral("Confección"), c.dia(13), PE);
        c.etapa(p, QStringLiteral("Acabado"), c.dia(20), PE);
        c.etapa(p, QStringLiteral("Despacho y entrega"), c.dia(26), PE);
        p.pedido =
            c.lineas({q(bl, "S", 8), q(bl, "M", 16), q(bl, "L", 16), q(bl, "XL", 8), q(ro, "M", 10), q(ro, "L", 10)});
        const Produccion copia = p;
        c.tarea(copia, QStringLiteral("Comprar tela oxford"), QStringLiteral("Faltan 20 metros de rojo oscuro"), 1,
                hoy.addDays(1));
        c.tarea(copia, QStringLiteral("Confirmar botones con el proveedor"), QString(), 2, c.dia(12));
    }
    // Open, at the dispatch stage: everything back from sewing, the dispatch missing.
    {
        // This order starts 12 days before the first of this month.
        auto& p = c.produccion(QStringLiteral("PAN-020"), c.dia(1).addDays(-12), c.dia(25));
        c.etapa(p, QStringLiteral("Corte"), c.dia(1).addDays(-10), CO);
        c.etapa(p, QStringLiteral("Confección"), c.dia(4), CO);
        c.etapa(p, QStringLiteral("Control de calidad"), c.dia(11), CO,
                QStringLiteral("Dos piezas con fallas en talla 12"));
        // With the dispatch empty and this "D" stage current, avanzarEtapa answers
        // Avance::Despacho. cantidadesDespacho gives 80 returned minus 2 wasted, which is 78.
        c.etapa(p, QStringLiteral("Despacho y entrega"), c.dia(24), AC);
        const QList<Cantidad> todo{q(az, "10", 20), q(az, "12", 25), q(az, "14", 20), q(az, "16", 15)};
        p.pedido = c.lineas(todo);
        p.corte = c.lineas(todo);
        const Produccion copia = p;
        c.movimiento(copia, S, QStringLiteral("Juan Mamani Condori"), todo, hace(20, 9));
        c.movimiento(copia, I, QStringLiteral("Juan Mamani Condori"), todo, hace(8, 14));
        c.movimiento(copia, MERMA, QString(), {q(az, "12", 2)}, hace(7, 10),
                     QStringLiteral("Costura de bolsillo abierta"));
        c.tarea(copia, QStringLiteral("Coordinar transporte al colegio"), QString(), 1, c.dia(23));
        c.tarea(copia, QStringLiteral("Revisar costuras de bolsillo"), QString(), 2, c.dia(11), true);
    }
    // Open, without a stage plan yet.
    {
        // With an empty route, etapaActual is null, so the order is open yet avanzarEtapa answers
        // SinEtapa.
        auto& p = c.produccion(QStringLiteral("VES-002"), c.dia(15), c.dia(1).addMonths(1).addDays(14));
        const Produccion copia = p;
        c.tarea(copia, QStringLiteral("Definir etapas con el supervisor"), QString(), 3, std::nullopt);
    }
    // Closed last month, every document registered.
    {
        // m is the first day of the previous month, and the stages are offsets from it.
        const QDate m = c.dia(1).addMonths(-1);
        auto& p = c.produccion(QStringLiteral("CAS-005"), m.addDays(1), m.addDays(26));
        c.etapa(p, QStringLiteral("Corte"), m.addDays(2), CO);
        c.etapa(p, QStringLiteral("Confección"), m.addDays(9), CO);
        c.etapa(p, QStringLiteral("Lavandería"), m.addDays(15), CO);
        c.etapa(p, QStringLiteral("Control de calidad"), m.addDays(20), CO);
        c.etapa(p, QStringLiteral("Despacho y entrega"), m.addDays(25), CO);
        const QList<Cantidad> todo{q(va, "S", 6), q(va, "M", 10), q(va, "L", 8), q(ne, "M", 6), q(ne, "L", 6)};
        p.pedido = c.lineas(todo);
        p.corte = c.lineas(todo);
        p.despacho = c.lineas(todo);
        // Closed, so abierta is false and avanzarEtapa answers SinEtapa.
        p.estado = CO;
        const Produccion copia = p;
        c.movimiento(copia, S, QStringLiteral("Rosa Quispe Mamani"), todo, a(m.addDays(3), 9));
        c.movimiento(copia, I, QStringLiteral("Rosa Quispe Mamani"), todo, a(m.addDays(10), 15));
        // 10 sent out and 10 back, so the external balance is zero.
        c.movimiento(copia, X, QStringLiteral("Lavandería Industrial Norte"), {q(va, "M", 10)}, a(m.addDays(11), 9));
        c.movimiento(copia, R, QStringLiteral("Lavandería Industrial Norte"), {q(va, "M", 10)}, a(m.addDays(15), 17));
        c.tarea(copia, QStringLiteral("Entregar guía de remisión"), QString(), 2, m.addDays(25), true);
        // Left pending when the order closed: it cannot be completed any more.
        c.tarea(copia, QStringLiteral("Archivar fichas técnicas"), QString(), 3, m.addDays(26));
    }
    // Closed two months ago.
    {
        const QDate m = c.dia(1).addMonths(-2);
        auto& p = c.produccion(QStringLiteral("POL-001"), m.addDays(4), m.addDays(24));
        c.etapa(p, QStringLiteral("Corte"), m.addDays(5), CO);
        c.etapa(p, QStringLiteral("Confección"), m.addDays(12), CO);
        c.etapa(p, QStringLiteral("Despacho y entrega"), m.addDays(23), CO);
        const QList<Cantidad> todo{q(be, "M", 20), q(be, "L", 20)};
        p.pedido = c.lineas(todo);
        p.corte = c.lineas(todo);
        p.despacho = c.lineas(todo);
        p.estado = CO;
        const Produccion copia = p;
        c.movimiento(copia, S, QStringLiteral("María Huamán Ccori"), todo, a(m.addDays(6), 9));
        c.movimiento(copia, I, QStringLiteral("María Huamán Ccori"), todo, a(m.addDays(13), 16));
    }

    // Open, a rush order: five stages on one day of this month, the rest and its tasks next month.
    {
        // Every stage is "PE" and none is "AC", so there is no current stage and avanzarEtapa
        // answers SinEtapa although the order is open.
        const QDate siguiente = c.dia(1).addMonths(1);
        auto& p = c.produccion(QStringLiteral("CAS-005"), c.dia(17), siguiente.addDays(11));
        for (const char* etapa : {"Corte", "Confección", "Bordado", "Lavandería", "Acabado"})
            c.etapa(p, QString::fromUtf8(etapa), c.dia(18), PE);
        c.etapa(p, QStringLiteral("Control de calidad"), siguiente.addDays(4), PE);
        c.etapa(p, QStringLiteral("Despacho y entrega"), siguiente.addDays(10), PE);
        p.pedido = c.lineas({q(ne, "M", 30), q(ne, "L", 30)});
        const Produccion copia = p;
        c.tarea(copia, QStringLiteral("Reservar turno de lavandería"), QStringLiteral("Confirmar el horario"), 1,
                siguiente.addDays(2));
        c.tarea(copia, QStringLiteral("Preparar etiquetas de talla"), QString(), 3, siguiente.addDays(8));
    }

    // talleres is keyed by business code. t is moved here and must not be used afterwards.
    e.talleres.insert(kEmpresa, std::move(t));
    return e;
}

} // namespace backend
