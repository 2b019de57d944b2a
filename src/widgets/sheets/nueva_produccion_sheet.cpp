#include "widgets/sheets/nueva_produccion_sheet.h"

#include "net/consola.h"
#include "platform/plataforma.h"
#include "services/api_config_service.h"
#include "services/modelos_service.h"
#include "services/produccion_service.h"
#include "ui/boton_primario.h"
#include "ui/campo_texto.h"
#include "ui/etiquetas.h"
#include "ui/fecha_dialogo.h"
#include "ui/formulario_kit.h"
#include "ui/guardado.h"
#include "ui/iconos.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/notification_service.h"
#include "ui/tema.h"
#include "widgets/dialogs/buscador_modelo_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAnchoPanel = 500;
constexpr int kAltoMaximoAncho = 700;
constexpr double kFraccionAltoEstrecho = 0.9;
const QDate kPrimerDia(2024, 1, 1);
const QDate kUltimoDia(2030, 1, 1);

constexpr QRgb kTextoOscuro = ui::tema::pizarra800;
constexpr QRgb kEtiqueta = ui::tema::pizarra700;
constexpr QRgb kGris = ui::tema::pizarra500;
constexpr QRgb kGrisIcono = ui::tema::pizarra400;
constexpr QRgb kBorde = ui::tema::gris300;
constexpr QRgb kRelleno = ui::tema::rellenoSuave;
constexpr QRgb kRellenoCalculado = ui::tema::rellenoCalculado;

using ui::form::Asa;
using ui::form::CuerpoDesplazable;

} // namespace

// One field of the form (its _macInputDecoration): a small bold caption, an outlined box with a
// grey icon in front of a read-only text, and the field's error under the box. A tap, Enter or
// Space on a field that opens a picker calls its handler.
class NuevaProduccionSheet::Campo : public ui::CampoTexto {
public:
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
        if (texto() != t) {
            ui::CampoTexto::setTexto(t);
            lineEdit()->setCursorPosition(0);
        }
    }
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
        a.pesoTexto = calculado ? QFont::DemiBold : QFont::Medium;
        a.colorTexto = kTextoOscuro;
        a.colorPista = kGrisIcono;
        a.tamIcono = 20;
        a.colorIcono = kGrisIcono;
        a.colorError = ui::tema::m3::error;
        return a;
    }
};

NuevaProduccionSheet::NuevaProduccionSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nuevaProduccionSheet"));
    setAccessibleName(QStringLiteral("Nueva producción"));
    ancho_ = ui::kit::VigiaAncho::esAncho(parent ? parent : this, kUmbralAncho);
    _construir();
    _aplicarDisposicion();
    _redibujar();
    // The look follows the window's side of the threshold; the narrow panel's cap its height.
    vigia_ = new ui::kit::VigiaAncho(this, kUmbralAncho);
    connect(vigia_, &ui::kit::VigiaAncho::redimensionada, this, [this] {
        _comprobarAncho();
        updateGeometry();
    });
    _cargarModelos();
}

NuevaProduccionSheet::~NuevaProduccionSheet() = default;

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
    raiz_ = new QVBoxLayout(this);
    raiz_->setSpacing(0);

    asa_ = new Asa;
    raiz_->addWidget(asa_, 0, Qt::AlignHCenter);
    raiz_->addSpacing(16);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    titulo_ = ui::etiqueta(QStringLiteral("Nueva producción"), ui::tema::fuente(22, QFont::Bold),
                           ui::tema::color(kTextoOscuro));
    titulo_->setObjectName(QStringLiteral("tituloSheet"));
    textos->addWidget(titulo_);
    auto* subtitulo = ui::etiqueta(QStringLiteral("Complete los datos para registrar la producción"),
                                   ui::tema::fuente(13), ui::tema::color(kGris));
    subtitulo->setWordWrap(true);
    textos->addWidget(subtitulo);
    cabecera->addLayout(textos, 1);
    cerrar_ = ui::kit::botonCerrar(ui::tema::color(kGris));
    cerrar_->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar_, &QToolButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar_, 0, Qt::AlignTop);
    raiz_->addLayout(cabecera);
    raiz_->addSpacing(24);

    auto* contenido = new QWidget;
    contenido->setAutoFillBackground(false);
    auto* campos = new QVBoxLayout(contenido);
    campos->setContentsMargins(0, 0, 0, 4);
    campos->setSpacing(18);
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
    fechas_ = new QBoxLayout(QBoxLayout::LeftToRight);
    fechas_->setSpacing(16);
    fechas_->addWidget(campoInicio_, 1, Qt::AlignTop);
    fechas_->addWidget(campoEntrega_, 1, Qt::AlignTop);
    campos->addLayout(fechas_);
    campoMes_ = new Campo(QStringLiteral("Mes producción"), QStringLiteral("Se calcula automáticamente"),
                          QStringLiteral("auto_awesome"), true, QStringLiteral("Mes"));
    campos->addWidget(campoMes_);
    campos->addStretch(1);
    auto* cuerpo = new CuerpoDesplazable;
    cuerpo->setObjectName(QStringLiteral("cuerpoNuevaProduccion"));
    cuerpo->setContenido(contenido);
    raiz_->addWidget(cuerpo, 1);
    raiz_->addSpacing(24);

    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(12);
    empuje_ = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    acciones->addSpacerItem(empuje_);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    cancelar_->setObjectName(QStringLiteral("cancelarSheet"));
    cancelar_->setFlat(true);
    cancelar_->setAutoDefault(false);
    cancelar_->setCursor(Qt::PointingHandCursor);
    cancelar_->setFont(ui::tema::fuente(14, QFont::Medium));
    cancelar_->setMinimumSize(96, 44);
    QPalette pc = cancelar_->palette();
    pc.setColor(QPalette::ButtonText, ui::tema::color(kGris));
    cancelar_->setPalette(pc);
    connect(cancelar_, &QPushButton::clicked, this, [this] { ui::Navigator::pop(this); });
    acciones->addWidget(cancelar_);
    guardar_ = new ui::BotonPrimario(QStringLiteral("Guardar"));
    guardar_->setObjectName(QStringLiteral("guardarProduccion"));
    connect(guardar_, &QPushButton::clicked, this, [this] { _guardar(); });
    acciones->addWidget(guardar_);
    raiz_->addLayout(acciones);
}

void NuevaProduccionSheet::_aplicarDisposicion()
{
    const int margen = ancho_ ? 32 : 24;
    raiz_->setContentsMargins(margen, ancho_ ? margen : 12, margen, margen);
    asa_->setVisible(!ancho_);
    // The spacing under the handle only counts in the narrow look.
    if (auto* s = raiz_->itemAt(1)->spacerItem())
        s->changeSize(0, ancho_ ? 0 : 16);
    QFont f = ui::tema::fuente(ancho_ ? 22 : 20, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    titulo_->setFont(f);
    cerrar_->setVisible(ancho_);
    fechas_->setDirection(ancho_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    fechas_->setSpacing(ancho_ ? 16 : 18);

    cancelar_->setVisible(ancho_);
    empuje_->changeSize(0, 0, ancho_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
    guardar_->setSizePolicy(ancho_ ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    guardar_->setMinimumWidth(ancho_ ? 120 : 0);
    guardar_->setFixedHeight(ancho_ ? 44 : 50);
    guardar_->setRadio(ancho_ ? 10 : 12);

    if (ancho_) {
        auto* sombra = new QGraphicsDropShadowEffect(this);
        sombra->setBlurRadius(32);
        sombra->setOffset(0, 10);
        sombra->setColor(QColor(0, 0, 0, 28));
        setGraphicsEffect(sombra);
    } else {
        setGraphicsEffect(nullptr);
    }
    raiz_->invalidate();
    updateGeometry();
    update();
}

void NuevaProduccionSheet::_redibujar()
{
    campoModelo_->setTexto(modeloTexto_);
    campoInicio_->setTexto(inicioTexto_);
    campoEntrega_->setTexto(entregaTexto_);
    campoMes_->setTexto(mesTexto_);
    campoModelo_->setError(errorModelo_);
    campoInicio_->setError(errorInicio_);
    campoEntrega_->setError(errorEntrega_);
    guardar_->setCargando(guardando_);
}

void NuevaProduccionSheet::_comprobarAncho()
{
    const bool ancho = vigia_->ancho();
    if (ancho != ancho_) {
        ancho_ = ancho;
        _aplicarDisposicion();
    }
}

int NuevaProduccionSheet::_altoMaximo() const
{
    if (ancho_)
        return kAltoMaximoAncho;
    const QWidget* v = window();
    if ((!v || v == this) && ui::Navigator::raiz())
        v = ui::Navigator::raiz()->window();
    const int alto = v && v != this ? v->height() : 0;
    return alto > 0 ? static_cast<int>(alto * kFraccionAltoEstrecho) : QWIDGETSIZE_MAX;
}

int NuevaProduccionSheet::heightForWidth(int ancho) const
{
    const int natural =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho) : layout()->totalSizeHint().height();
    return qMin(natural, _altoMaximo());
}

QSize NuevaProduccionSheet::sizeHint() const
{
    const int w = ancho_ ? kAnchoPanel : layout()->totalSizeHint().width();
    return {w, heightForWidth(w)};
}

QSize NuevaProduccionSheet::minimumSizeHint() const
{
    return {0, qMin(layout()->totalMinimumSize().height(), _altoMaximo())};
}

void NuevaProduccionSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QRectF r(rect());
    if (ancho_) {
        p.drawRoundedRect(r, 16, 16);
        return;
    }
    // Narrow: only the top corners are rounded.
    const double radio = 20;
    QPainterPath c;
    c.moveTo(r.left(), r.bottom());
    c.lineTo(r.left(), r.top() + radio);
    c.quadTo(r.topLeft(), QPointF(r.left() + radio, r.top()));
    c.lineTo(r.right() - radio, r.top());
    c.quadTo(r.topRight(), QPointF(r.right(), r.top() + radio));
    c.lineTo(r.right(), r.bottom());
    c.closeSubpath();
    p.drawPath(c);
}

QCoro::Task<void> NuevaProduccionSheet::_cargarModelos()
{
    QPointer self(this);
    try {
        QList<Modelo> modelos = (co_await ModelosService::instance().getModelos(QStringLiteral("AC"))).datos;
        if (!self)
            co_return;
        modelos_ = std::move(modelos);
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
    if (modelosCargando_ || eligiendo_)
        co_return;
    QPointer self(this);
    eligiendo_ = true;
    try {
        const std::optional<Modelo> elegido = co_await BuscadorModeloDialog::abrir(this, modelos_);
        if (!self)
            co_return;
        eligiendo_ = false;
        if (!elegido)
            co_return;
        modeloId_ = elegido->id;
        modeloTexto_ = elegido->descripcion;
        errorModelo_.reset();
        _redibujar();
    } catch (const std::exception& e) {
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
    if (guardando_)
        co_return;
    QPointer self(this);
    try {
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
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error en registrarProduccion: ") + QString::fromUtf8(e.what()));
        if (self)
            NotificationService::instance().showError(this, QStringLiteral("Error al registrar la producción"));
    }
}
