/*
 * Builds the production-order form inside the form frame: four read-only fields for model, start
 * date, delivery date and computed month, where a tap opens a model finder or a date dialog.
 * Models load once at construction, and the finder is refused until that load ends. The flag
 * eligiendo_ keeps a second picker from opening while one is already open. Each handler writes the
 * state members and calls _redibujar, which copies every text, error and the busy flag into the
 * widgets. _guardar checks the three required choices, then hands the request to the shared save
 * helper, whose busy callback sets guardando_.
 */
#include "widgets/sheets/nueva_produccion_sheet.h"

#include "net/consola.h"
#include "platform/plataforma.h"
#include "services/api_config_service.h"
#include "services/modelos_service.h"
#include "services/produccion_service.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Passed to the frame as its maximum height in the wide layout.
constexpr int kAltoMaximoAncho = 700;
// Bounds handed to the date dialog, together with today as the day it opens on.
const QDate kPrimerDia(2024, 1, 1);
const QDate kUltimoDia(2030, 1, 1);

constexpr QRgb kTextoOscuro = ui::tema::pizarra800;
constexpr QRgb kEtiqueta = ui::tema::pizarra700;
constexpr QRgb kGris = ui::tema::pizarra500;
constexpr QRgb kGrisIcono = ui::tema::pizarra400;
constexpr QRgb kBorde = ui::tema::gris300;
constexpr QRgb kRelleno = ui::tema::rellenoSuave;
constexpr QRgb kRellenoCalculado = ui::tema::rellenoCalculado;

// The frame's card has a softer shadow and a plain "Cancelar"; the close button is a bare cross.
ui::form::MarcoFormulario::Opciones opcionesMarco()
{
    ui::form::MarcoFormulario::Opciones op;
    op.umbral = NuevaProduccionSheet::kUmbralAncho;
    op.altoMaximoAncho = kAltoMaximoAncho;
    op.sombraDifuminado = 32;
    op.sombraAlfa = 28;
    op.cerrar = {ui::tema::color(kGris)};
    op.cancelarPlano = true;
    op.anchoMinimoGuardar = 120;
    return op;
}

} // namespace

// One field of the form (its _macInputDecoration): a small bold caption, an outlined box with a
// grey icon in front of a read-only text, and the field's error under the box. A tap, Enter or
// Space on a field that opens a picker calls its handler.
class NuevaProduccionSheet::Campo : public ui::CampoTexto {
public:
    // Every field is read-only, so its value only comes from a picker or, for the month, from the
    // start date. The context menu is off, so no edit menu appears. Object names take the given
    // suffix: "Modelo" gives "campoModelo" and "errorModelo".
    Campo(const QString& titulo, const QString& pista, const QString& icono, bool calculado, const QString& nombre)
        : ui::CampoTexto(titulo, icono, aspectoDe(calculado))
    {
        setPista(pista);
        setSoloLectura(true);
        lineEdit()->setObjectName(QStringLiteral("campo") + nombre);
        lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        etiquetaError()->setObjectName(QStringLiteral("error") + nombre);
    }

    void setTexto(const QString& t)
    {
        // The text is set only when it changes. After a change the caret goes to position 0, so a
        // long text shows its start.
        if (texto() != t) {
            ui::CampoTexto::setTexto(t);
            lineEdit()->setCursorPosition(0);
        }
    }
    // An absent error is passed to the base setter as an empty string.
    void setError(const std::optional<QString>& e) { ui::CampoTexto::setError(e.value_or(QString())); }

private:
    static ui::AspectoCampo aspectoDe(bool calculado)
    {
        ui::AspectoCampo a;
        a.pixelesEtiqueta = 13;
        a.colorEtiqueta = kEtiqueta;
        a.radio = 10;
        a.alto = 48;
        a.relleno = QMargins(14, 0, 14, 0);
        a.separacion = 10;
        a.fondo = kRelleno;
        a.fondoSoloLectura = kRellenoCalculado;
        a.borde = kBorde;
        a.pixelesTexto = 14;
        // The computed month field is drawn semi-bold and the picked fields medium, otherwise with
        // the same look.
        a.pesoTexto = calculado ? QFont::DemiBold : QFont::Medium;
        a.colorTexto = kTextoOscuro;
        a.colorPista = kGrisIcono;
        a.tamIcono = 20;
        a.colorIcono = kGrisIcono;
        a.colorError = ui::tema::m3::error;
        return a;
    }
};

// _construir must run first because _aplicarDisposicion and _redibujar use the pointers it sets.
// The width signal re-runs the row/column switch on each width change. Model loading is started
// last and is not awaited here.
NuevaProduccionSheet::NuevaProduccionSheet(QWidget* parent) : ui::form::MarcoFormulario(opcionesMarco(), parent)
{
    setObjectName(QStringLiteral("nuevaProduccionSheet"));
    setAccessibleName(QStringLiteral("Nueva producción"));
    _construir();
    _aplicarDisposicion();
    _redibujar();
    connect(this, &ui::form::MarcoFormulario::anchoCambiado, this, [this] { _aplicarDisposicion(); });
    _cargarModelos();
}

NuevaProduccionSheet::~NuevaProduccionSheet() = default;

// Example: 15 March 2025 gives "Marzo 2025". month() is 1-based, hence the -1 index into the
// table. An invalid date gives an empty string.
QString NuevaProduccionSheet::_obtenerNombreMesAnio(QDate fecha)
{
    static const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                         "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (!fecha.isValid())
        return {};
    return QString::fromLatin1(kMeses[fecha.month() - 1]) + QLatin1Char(' ') + QString::number(fecha.year());
}

void NuevaProduccionSheet::_construir()
{
    ponerCabecera(QStringLiteral("Nueva producción"), QStringLiteral("Complete los datos para registrar la producción"),
                  true, QStringLiteral("Sheet"));

    auto* contenido = new QWidget;
    contenido->setAutoFillBackground(false);
    auto* campos = new QVBoxLayout(contenido);
    campos->setContentsMargins(0, 0, 0, 4);
    campos->setSpacing(18);
    // Only the two date fields and the model field get tap handlers.
    campoModelo_ = new Campo(QStringLiteral("Modelo *"), QStringLiteral("Seleccionar modelo"),
                             QStringLiteral("category"), false, QStringLiteral("Modelo"));
    campoModelo_->setAlPulsar([this] { _abrirBuscadorModelos(); });
    campos->addWidget(campoModelo_);
    campoInicio_ = new Campo(QStringLiteral("Fecha de inicio *"), QStringLiteral("dd/mm/aaaa"),
                             QStringLiteral("calendar_today"), false, QStringLiteral("FechaInicio"));
    campoInicio_->setAlPulsar([this] { _seleccionarFecha(true); });
    campoEntrega_ = new Campo(QStringLiteral("Fecha de entrega *"), QStringLiteral("dd/mm/aaaa"),
                              QStringLiteral("event"), false, QStringLiteral("FechaEntrega"));
    campoEntrega_->setAlPulsar([this] { _seleccionarFecha(false); });
    // The two date fields share a row that _aplicarDisposicion turns into a column on narrow
    // widths. Stretch 1 on each splits the row evenly.
    fechas_ = new QBoxLayout(QBoxLayout::LeftToRight);
    fechas_->setSpacing(16);
    fechas_->addWidget(campoInicio_, 1, Qt::AlignTop);
    fechas_->addWidget(campoEntrega_, 1, Qt::AlignTop);
    campos->addLayout(fechas_);
    // The month field gets no tap handler; it is only filled when a start date is picked.
    campoMes_ = new Campo(QStringLiteral("Mes producción"), QStringLiteral("Se calcula automáticamente"),
                          QStringLiteral("auto_awesome"), true, QStringLiteral("Mes"));
    campos->addWidget(campoMes_);
    campos->addStretch(1);
    ponerCuerpo(contenido)->setObjectName(QStringLiteral("cuerpoNuevaProduccion"));

    // The save button comes from the frame's parts after ponerAcciones creates it. _redibujar
    // relies on guardar_ being set.
    ponerAcciones(QStringLiteral("Guardar"), QStringLiteral("Guardar"), QStringLiteral("Sheet"));
    guardar_ = partes().guardar;
    guardar_->setObjectName(QStringLiteral("guardarProduccion"));
    connect(guardar_, &QPushButton::clicked, this, [this] { _guardar(); });
}

void NuevaProduccionSheet::_aplicarDisposicion()
{
    // Wide: the dates sit side by side, 16 px apart. Narrow: they are stacked 18 px apart,
    // matching the column's own spacing.
    fechas_->setDirection(esAncho() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    fechas_->setSpacing(esAncho() ? 16 : 18);
}

void NuevaProduccionSheet::_redibujar()
{
    // Each redraw copies all state into the widgets. Campo::setTexto skips unchanged texts, so the
    // caret is not moved needlessly.
    campoModelo_->setTexto(modeloTexto_);
    campoInicio_->setTexto(inicioTexto_);
    campoEntrega_->setTexto(entregaTexto_);
    campoMes_->setTexto(mesTexto_);
    campoModelo_->setError(errorModelo_);
    campoInicio_->setError(errorInicio_);
    campoEntrega_->setError(errorEntrega_);
    guardar_->setCargando(guardando_);
}

QCoro::Task<void> NuevaProduccionSheet::_cargarModelos()
{
    QPointer self(this);
    try {
        // After each await, self is checked because the sheet may have been destroyed while the
        // request ran, and members must not be touched then.
        QList<Modelo> modelos = (co_await ModelosService::instance().getModelos(QStringLiteral("AC"))).datos;
        if (!self)
            co_return;
        modelos_ = std::move(modelos);
        // Both success and failure clear modelosCargando_. After a failure the finder still opens,
        // with the empty list.
        modelosCargando_ = false;
        _redibujar();
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        modelosCargando_ = false;
        net::consola(QStringLiteral("Error cargando modelos: ") + QString::fromUtf8(e.what()));
        _redibujar();
    }
}

QCoro::Task<void> NuevaProduccionSheet::_abrirBuscadorModelos()
{
    // A tap is ignored while models load or while any picker is open. eligiendo_ is shared with
    // the date picker, so only one dialog opens at a time.
    if (modelosCargando_ || eligiendo_)
        co_return;
    QPointer self(this);
    eligiendo_ = true;
    try {
        const std::optional<Modelo> elegido = co_await BuscadorModeloDialog::abrir(this, modelos_);
        if (!self)
            co_return;
        // Cleared before the cancel check, so a dismissed finder does not lock out later picks.
        eligiendo_ = false;
        if (!elegido)
            co_return;
        modeloId_ = elegido->id;
        modeloTexto_ = elegido->descripcion;
        errorModelo_.reset();
        _redibujar();
    } catch (const std::exception& e) {
        // If the sheet is gone, no member is touched. The log line still runs because it uses no
        // member.
        if (self)
            eligiendo_ = false;
        net::consola(QStringLiteral("Error abriendo el buscador de modelos: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NuevaProduccionSheet::_seleccionarFecha(bool esInicio)
{
    if (eligiendo_)
        co_return;
    QPointer self(this);
    eligiendo_ = true;
    try {
        // The calendar always opens on today, whatever the field holds.
        const QDate hoy = plataforma::Plataforma::clock().ahora().date();
        const std::optional<QDate> dia =
            co_await ui::dialogoFecha(this, QStringLiteral("Seleccionar fecha"), kPrimerDia, kUltimoDia, hoy);
        if (!self)
            co_return;
        eligiendo_ = false;
        if (!dia)
            co_return;
        // Example: 5 March 2025 shows as "05/03/2025". Picking it as the start also sets the month
        // to "Marzo 2025", while the delivery date leaves the month alone.
        const QString texto = dia->toString(QStringLiteral("dd/MM/yyyy"));
        if (esInicio) {
            fechaInicio_ = *dia;
            inicioTexto_ = texto;
            mesTexto_ = _obtenerNombreMesAnio(*dia);
            errorInicio_.reset();
        } else {
            fechaEntrega_ = *dia;
            entregaTexto_ = texto;
            errorEntrega_.reset();
        }
        _redibujar();
    } catch (const std::exception& e) {
        if (self)
            eligiendo_ = false;
        net::consola(QStringLiteral("Error eligiendo fecha: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NuevaProduccionSheet::_guardar()
{
    // A second press while a save runs is ignored.
    if (guardando_)
        co_return;
    // All three errors are set in one pass, so every missing choice shows its message at once, not
    // only the first.
    errorModelo_ = modeloId_ ? std::nullopt : std::optional(QStringLiteral("Seleccione un modelo"));
    errorInicio_ = fechaInicio_ ? std::nullopt : std::optional(QStringLiteral("Requerido"));
    errorEntrega_ = fechaEntrega_ ? std::nullopt : std::optional(QStringLiteral("Requerido"));
    if (errorModelo_ || errorInicio_ || errorEntrega_) {
        _redibujar();
        co_return;
    }
    // Until the answer is in, only the close buttons end the form: the opener must not reload
    // before the save has ended.
    ProduccionService servicio(ApiConfigService::instance().baseUrl());
    // Dates go out as "yyyy-MM-dd" (e.g. "2025-03-05"), while the fields show "dd/MM/yyyy". The
    // month is sent as its shown text.
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            guardando_ = ocupado;
            _redibujar();
        },
        {.exito = QStringLiteral("Orden de producción creada correctamente"),
         .error = QStringLiteral("Error al registrar la producción"),
         .consola = QStringLiteral("Error en registrarProduccion: "),
         .fallo = QStringLiteral("Error al registrar la producción")},
        [servicio, modelo = *modeloId_, inicio = fechaInicio_->toString(QStringLiteral("yyyy-MM-dd")),
         entrega = fechaEntrega_->toString(QStringLiteral("yyyy-MM-dd")),
         mes = mesTexto_]() mutable { return servicio.registrarProduccion(modelo, inicio, entrega, mes); });
    co_await std::move(guardado);
}
