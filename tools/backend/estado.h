#pragma once
// In-memory state of the local back end: businesses, users and sessions, and one workshop's
// data per business. The counters, missing pieces and stage advance live here, apart from HTTP,
// so that tests can check them directly.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace backend {

struct Empresa {
    QString codigo;      // RUC or DNI
    QString descripcion; // business name
    QString estado = QStringLiteral("AC");
};

struct Usuario {
    QString id; // "U0001"
    qint64 userId = 0;
    QString empresa; // Empresa::codigo
    QString rolId;
    QString usuario; // login name, a document number
    QString nombres;
    QString apellidos;
    QString correo;
    QString telefono;
    QString estado = QStringLiteral("AC"); // "AC" or "IN"
    QByteArray sal;
    QByteArray hash;
    QDateTime fechaRegistro;
    std::optional<QDateTime> ultimoLogin;
    QString usuarioRegistra;
    bool loginEnData = false; // this user's login reply carries the record under "data"

    bool privilegiado() const;
};

struct Rol {
    QString id;
    QString descripcion;
};

struct TipoDoc {
    QString id;
    QString descripcion;
};

// Garment types, sizes and colours: an id, a name and a state.
struct ItemCatalogo {
    QString id;
    QString descripcion;
    QString estado = QStringLiteral("AC");
};

struct Etapa {
    QString id;
    QString descripcion;
    int orden = 0;
    QString verifica = QStringLiteral("N"); // "C" cut, "D" dispatch, "N" ordinary
    QString estado = QStringLiteral("AC");
};

// Clients and seamstresses / external workshops share one shape.
struct Persona {
    QString id;
    QString tipoDocId;
    QString numDoc;
    QString descripcion;
    QString telefono;
    QString correo;
    QString direccion;
    QString estado = QStringLiteral("AC");
    QDateTime fechaRegistro;
    QString usuarioRegistra;
};

struct Modelo {
    QString id;
    QString codigo;
    QString descripcion;
    QString tipoPrendaId;
    QString clienteId; // empty: no client
    QString estado = QStringLiteral("AC");
    QDateTime fechaRegistro;
    QString usuarioRegistra;
};

// One colour-and-size quantity of a document or a movement.
struct Linea {
    QString colorId;
    QString tallaId;
    qint64 cantidad = 0;
};

// Quantities by colour and size, in order of first appearance.
class Saldo {
public:
    void sumar(const QString& colorId, const QString& tallaId, qint64 cantidad);
    void sumar(const QList<Linea>& lineas, qint64 signo = 1);
    qint64 de(const QString& colorId, const QString& tallaId) const;
    qint64 total() const;
    const QList<Linea>& lineas() const { return lineas_; }
    // Only the positive quantities, in the same order.
    QList<Linea> positivas() const;

private:
    QList<Linea> lineas_;
};

struct EtapaRuta {
    QString etapaId;
    int orden = 0;
    QDate fechaProgramado;
    std::optional<QDateTime> fechaFinaliza;
    QString estado = QStringLiteral("PE"); // "PE", "AC", "CO"
    std::optional<QString> observacion;
};

struct Produccion {
    QString id;
    QString modeloId;
    QDate fechaInicio;
    QDate fechaEntrega;
    QString mesProduccion;
    QString estado = QStringLiteral("PE"); // "PE" open, "CO" closed
    QList<EtapaRuta> ruta;                 // kept sorted by orden
    QList<Linea> pedido;
    QList<Linea> corte;
    QList<Linea> despacho;
    QDateTime fechaRegistro;

    bool abierta() const { return estado == QLatin1String("PE"); }
    // The stage the back end finishes next: the first current one, by position.
    const EtapaRuta* etapaActual() const;
};

// A movement reason, with the letter its movements carry and whether it names a responsible.
struct Motivo {
    QString id;
    QString descripcion;
    QString tipo;   // "INTERNO" or "EXTERNO"
    QString ingSal; // "I", "S", "P", "M", "E", "X", "R"
    bool requiereResponsable = true;
};

struct Movimiento {
    QString id;
    QString produccionId;
    QString motivoId;
    QString ingSal;
    QString costureroId; // empty for the reasons without a responsible
    QString observacion;
    QList<Linea> lineas;
    QString estado = QStringLiteral("AC"); // "AC" active, "DE" annulled
    QDateTime fechaRegistro;
    QString usuarioRegistra;
    std::optional<QDateTime> fechaEdita;
    QString usuarioEdita;

    qint64 total() const;
    bool activo() const { return estado == QLatin1String("AC"); }
};

struct Tarea {
    QString id;
    QString produccionId;
    QString titulo;
    QString nota;
    int prioridad = 3;
    bool completada = false;
    std::optional<QDate> fechaVencimiento;
    QDateTime fechaCreacion;
    std::optional<QDateTime> fechaCompletada;

    // The day the agenda files the task under: its due date, else the day it was created.
    QDate fechaMostrar() const;
};

// The counters of one production order, as "produccion/resumen-detalle/" gives them.
struct Resumen {
    qint64 totalPedido = 0;
    qint64 totalCorte = 0;
    qint64 totalDespacho = 0;
    qint64 entregado = 0;
    qint64 recibido = 0;
    qint64 merma = 0;
    qint64 costurerosAsignados = 0;
    qint64 totalExtSalida = 0;
    qint64 totalExtRetorno = 0;
};

enum class Avance {
    Nada,     // the current stage was finished
    Corte,    // the current stage needs the cut, which is missing
    Despacho, // the current stage needs the dispatch, which is missing
    SinEtapa, // the order has no current stage (no plan yet, or closed)
};

// The data of one business.
struct Taller {
    QList<ItemCatalogo> tiposPrenda;
    QList<ItemCatalogo> tallas;
    QList<ItemCatalogo> colores;
    QList<Etapa> etapas;
    QList<Persona> clientes;
    QList<Persona> costureros;
    QList<Modelo> modelos;
    QList<Produccion> producciones;
    QList<Movimiento> movimientos;
    QList<Tarea> tareas;
    QHash<QString, int> contadores; // next number per kind of id

    QString nuevoId(const QString& tipo, const QString& prefijo, int digitos);

    const ItemCatalogo* tipoPrenda(const QString& id) const;
    const ItemCatalogo* talla(const QString& id) const;
    const ItemCatalogo* color(const QString& id) const;
    const Etapa* etapa(const QString& id) const;
    Etapa* etapa(const QString& id);
    const Persona* cliente(const QString& id) const;
    const Persona* costurero(const QString& id) const;
    const Modelo* modelo(const QString& id) const;
    const Produccion* produccion(const QString& id) const;
    Produccion* produccion(const QString& id);
    const Movimiento* movimiento(const QString& id) const;
    Movimiento* movimiento(const QString& id);
    Tarea* tarea(const QString& id);

    QString nombreColor(const QString& id) const;
    QString nombreTalla(const QString& id) const;
    QString nombreEtapa(const QString& id) const;
    QString nombreModelo(const Produccion& p) const;
    QString nombreCliente(const Produccion& p) const;

    QList<const Movimiento*> movimientosDe(const QString& produccionId) const;
};

// What the back end computes from one order's documents and active movements.
namespace calculo {

// Pieces per colour and size of the active movements with one of the given letters (and, when
// given, of one reason only).
Saldo porLetras(const QList<const Movimiento*>& movs, const QString& letras, const QString& soloMotivo = QString());

Resumen resumen(const Taller& t, const Produccion& p);
// Cut pieces not yet sent to sewing (reason "0001").
QList<Linea> faltantesCostura(const Taller& t, const Produccion& p);
// Pieces out at sewing and not yet back.
QList<Linea> faltantesRetorno(const Taller& t, const Produccion& p);
// Pieces back from sewing, less the waste, that the dispatch may carry.
QList<Linea> cantidadesDespacho(const Taller& t, const Produccion& p);
// Checks that the movements of an order never give back more than went out; answers the
// message of the first rule broken, or nothing.
std::optional<QString> verificarSaldos(const Produccion& p, const QList<const Movimiento*>& movs);

// Finishes the current stage unless it needs a document that is missing; the last stage
// closes the order.
Avance avanzarEtapa(const Taller& t, Produccion& p, const QDateTime& ahora);

} // namespace calculo

struct UsuarioMuestra {
    QString usuario;
    QString password;
    QString rolId;
    QString descripcion;
};

class Estado {
public:
    QList<Empresa> empresas;
    QList<Usuario> usuarios;
    QList<Rol> roles;
    QList<TipoDoc> tiposDoc;
    QList<Motivo> motivos;
    QHash<QString, Taller> talleres;     // by Empresa::codigo
    QHash<QByteArray, QString> sesiones; // token -> Usuario::id
    qint64 siguienteUserId = 1;

    // The sample workshop, its dates placed around the given day.
    static Estado semilla(const QDate& hoy);
    static QList<UsuarioMuestra> usuariosDeMuestra();
    // The catalogue a newly signed-up business starts with (stages with "C" and "D" included).
    static Taller tallerInicial();

    Usuario* usuarioPorId(const QString& id);
    Usuario* usuarioPorUserId(qint64 userId);
    Usuario* usuarioPorNombre(const QString& usuario);
    const Empresa* empresa(const QString& codigo) const;
    const Rol* rol(const QString& id) const;
    const Motivo* motivo(const QString& id) const;

    Usuario& agregarUsuario(Usuario u, const QString& password);
    static void fijarPassword(Usuario& u, const QString& password);
    static bool passwordCorrecta(const Usuario& u, const QString& password);

    QByteArray abrirSesion(const Usuario& u);
    Usuario* usuarioDeToken(const QByteArray& token);
    // Drops every session of the user but the one given (empty: all).
    void cerrarSesionesDe(const QString& usuarioId, const QByteArray& salvo = {});
};

} // namespace backend
