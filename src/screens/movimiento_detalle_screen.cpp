/*
 * Shows one movement in a stacked widget that switches between a spinner, a "no information" text
 * and content built from the loaded rows. The constructor starts `_cargarDetalle`, which clears
 * the state, takes a new generation number, awaits the service and ignores answers that are stale
 * or that arrive after the screen is gone. `redibujar` runs on each state change and each time
 * `VigiaAncho` reports a crossing of 800, and it rebuilds the content from scratch. The first row
 * of the answer supplies the header, and every row feeds the read-only table.
 * `DescargaPdfMovimiento` runs the PDF download and emits `cambiado`, which drives the busy state
 * of whichever PDF button currently exists.
 */
#include "screens/movimiento_detalle_screen.h"

#include "net/consola.h"
#include "net/error_actual.h"
#include "net/fechas.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/listas/tabla_lectura.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/retirar.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/colores.h"
#include "ui/textos/etiquetas.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

// The width threshold handed to `VigiaAncho`; `angosto()` is the negation of its `ancho()`.
constexpr int kUmbral = 800;

QColor rojo() { return ui::tema::color(ui::tema::rojo600); }
QColor textoOscuro() { return ui::tema::color(ui::tema::tituloBarra); }

// A back-end or user text the user may select and copy; never markup.
QLabel* seleccionable(const QString& texto, const QFont& f, const QColor& c, QWidget* parent)
{
    auto* l = etiqueta(texto, f, c, parent);
    // Mouse selection only, so the label takes no keyboard focus; the I-beam cursor hints that the
    // text can be copied.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setCursor(Qt::IBeamCursor);
    return l;
}

// A selectable text on a tint of its colour, corners of radius 6.
QWidget* insignia(const QString& texto, const QFont& f, const QColor& color, const QString& nombre, QWidget* parent)
{
    auto* caja = new Tile(parent);
    // The background is the text colour passed through `ui::tema::color` with 0.10, with a
    // transparent border.
    caja->setAspecto(ui::tema::color(QRgb(color.rgba()), 0.10), Qt::transparent, 6);
    auto* l = new QHBoxLayout(caja);
    l->setContentsMargins(8, 4, 8, 4);
    auto* t = seleccionable(texto, f, color, caja);
    t->setObjectName(nombre);
    l->addWidget(t);
    // A Maximum horizontal policy keeps the badge no wider than its text, so it never stretches
    // across its row.
    caja->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return caja;
}

} // namespace

// `movimientoId_` is declared before `pdf_`, so it copies the id before `pdf_`'s initializer moves
// the parameter away; reordering those members would give `movimientoId_` a moved-from string.
MovimientoDetalleScreen::MovimientoDetalleScreen(QString movimientoId, QWidget* parent)
    : QWidget(parent), movimientoId_(movimientoId), pdf_(new DescargaPdfMovimiento(std::move(movimientoId), this))
{
    setObjectName(QStringLiteral("movimientoDetalle"));
    // `botonPdf_` is null whenever the current content has no PDF button (loading, narrow,
    // annulled), so the signal only touches a live button.
    connect(pdf_, &DescargaPdfMovimiento::cambiado, this, [this](bool generando) {
        if (botonPdf_) {
            botonPdf_->setOcupado(generando);
            botonPdf_->setEnabled(!generando);
        }
    });
    conFondo(this, Qt::white);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    pila_ = new QStackedWidget(this);
    capa->addWidget(pila_);

    // The stack keeps the spinner and the empty text for the screen's whole life; only the content
    // page is added and removed.
    carga_ = spinnerCentrado(pila_);
    carga_->setObjectName(QStringLiteral("cargandoDetalle"));
    pila_->addWidget(carga_);
    vacio_ = new QWidget(pila_);
    auto* lv = new QVBoxLayout(vacio_);
    auto* texto =
        etiqueta(QStringLiteral("No se encontró información para este movimiento."), 14, QFont::Normal, gris(), vacio_);
    texto->setObjectName(QStringLiteral("sinDetalle"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    lv->addWidget(texto, 0, Qt::AlignCenter);
    pila_->addWidget(vacio_);

    // `vigia_` must exist before any content is built, because `angosto()` dereferences it.
    vigia_ = new VigiaAncho(this, kUmbral, [this] { redibujar(); });
    // `_isLoading` starts true, so this first pass only shows the spinner.
    redibujar();
    // The task is not awaited; the constructor returns at its first suspension.
    _cargarDetalle();
}

bool MovimientoDetalleScreen::angosto() const { return !vigia_->ancho(); }

QString MovimientoDetalleScreen::_formatFecha(const QString& texto)
{
    if (texto.isEmpty())
        return QStringLiteral("--");
    const auto fecha = net::leerFechaLocal(texto);
    // Text that does not parse as a local date-time is shown as it came.
    if (!fecha)
        return texto;
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(*fecha, QStringLiteral("dd MMMM yyyy hh:mm a"));
}

QString MovimientoDetalleScreen::idCorto(const QString& movimientoId)
{
    // `lastIndexOf` gives -1 when there is no dash, so `mid(0)` keeps the whole id; for "mv-7-a3f"
    // it gives 4 and the result is "A3F".
    return movimientoId.mid(movimientoId.lastIndexOf(QLatin1Char('-')) + 1).toUpper();
}

QCoro::Task<> MovimientoDetalleScreen::_cargarDetalle()
{
    // The await below can outlive the screen; `self` turns null if it is destroyed meanwhile.
    QPointer self(this);
    // Each load takes a new number; an answer is applied only if no later load has started since.
    const int generacion = ++generacion_;
    // A new load shows nothing of an earlier answer.
    _detalles.clear();
    _cabecera.reset();
    // The spinner stays up while the request is pending.
    _isLoading = true;
    redibujar();
    try {
        auto tarea = _service.obtenerDetalleMovimiento(movimientoId_);
        // Only the answer's `datos` list is kept.
        QList<MovimientoDetalleItem> lineas = (co_await std::move(tarea)).datos;
        // A stale or orphaned answer is dropped without touching state that a newer load owns.
        if (!self || generacion != generacion_)
            co_return;
        _detalles = std::move(lineas);
        // An empty answer leaves `_cabecera` empty, so `redibujar` shows the empty text instead of
        // content.
        if (!_detalles.isEmpty())
            _cabecera = _detalles.first();
        _isLoading = false;
        redibujar();
    } catch (...) {
        net::consola(QStringLiteral("Error cargando detalle: ") + net::textoDeErrorActual());
        // A failure of the current load ends in the empty text, because `_cabecera` was cleared
        // when the load began.
        if (self && generacion == generacion_) {
            _isLoading = false;
            redibujar();
        }
    }
}

// The owner is both the QObject parent and the widget the toasts are shown on.
DescargaPdfMovimiento::DescargaPdfMovimiento(QString movimientoId, QWidget* dueno)
    : QObject(dueno), dueno_(dueno), movimientoId_(std::move(movimientoId))
{}

QCoro::Task<> DescargaPdfMovimiento::_descargarPdf()
{
    QPointer self(this);
    try {
        // A second click while a download runs returns before any signal or toast.
        if (_isGeneratingPdf)
            co_return;
        _isGeneratingPdf = true;
        // Disables and marks busy the PDF button through the screen's connection.
        emit cambiado(true);
        NotificationService::instance().showInfo(dueno_, QStringLiteral("Generando PDF..."));
        auto tarea = _pdfService.descargarPdfMovimiento(movimientoId_);
        const auto r = co_await std::move(tarea);
        if (!self)
            co_return;
        _isGeneratingPdf = false;
        emit cambiado(false);
        // On failure, `mensajeO` receives "Error generando PDF" as its argument.
        if (r.exito)
            NotificationService::instance().showSuccess(dueno_, r.mensajeO());
        else
            NotificationService::instance().showError(dueno_, r.mensajeO(QStringLiteral("Error generando PDF")));
    } catch (...) {
        net::consola(QStringLiteral("Error generando PDF: ") + net::textoDeErrorActual());
        // The flag is already false when the exception came after the reset above, so no second
        // signal or error toast follows.
        if (self && _isGeneratingPdf) {
            _isGeneratingPdf = false;
            emit cambiado(false);
            NotificationService::instance().showError(dueno_, QStringLiteral("Error generando PDF"));
        }
    }
}

void MovimientoDetalleScreen::redibujar()
{
    if (contenido_) {
        // The old content goes to `ui::retirar`, and `botonPdf_` is cleared with it because the
        // button lived inside that content.
        pila_->removeWidget(contenido_);
        ui::retirar(contenido_);
        contenido_ = nullptr;
        botonPdf_ = nullptr;
    }
    // The order matters: loading wins over a missing header, and content is built only when both
    // checks pass.
    if (_isLoading) {
        pila_->setCurrentWidget(carga_);
        return;
    }
    if (!_cabecera) {
        pila_->setCurrentWidget(vacio_);
        return;
    }
    // Built anew each time, so the narrow or wide arrangement is fixed at build time and a width
    // change needs this call.
    contenido_ = construirContenido();
    pila_->addWidget(contenido_);
    pila_->setCurrentWidget(contenido_);
}

QWidget* MovimientoDetalleScreen::_buildInfoRow(const QString& label, const QString& value, const QString& icon,
                                                QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(4);
    titulo->addWidget(new Glifo(icon, 12, gris(), w));
    auto* caption = etiqueta(label, 9, QFont::Black, gris(), w);
    titulo->addWidget(caption);
    titulo->addStretch(1);
    col->addLayout(titulo);
    auto* valor = seleccionable(value, ui::tema::fuente(13, QFont::DemiBold), textoOscuro(), w);
    // Gives names such as "valorModelo", one per caption.
    valor->setObjectName(QStringLiteral("valor") + label);
    valor->setWordWrap(true);
    ui::rotular(caption, valor);
    col->addWidget(valor);
    return w;
}

QWidget* MovimientoDetalleScreen::construirContenido()
{
    // Precondition: `_cabecera` holds a value; only `redibujar` calls this, after checking it.
    const MovimientoDetalleItem& c = *_cabecera;
    const bool estrecho = angosto();
    // State "DE" marks an annulled movement: it hides the PDF button and shows the annulment
    // badge.
    const bool anulado = c.estado == QLatin1String("DE");
    auto* raiz = new QWidget(pila_);
    raiz->setObjectName(QStringLiteral("contenidoDetalle"));
    auto* columna = new QVBoxLayout(raiz);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    // Header panel.
    // The header panel: white, a light bottom border.
    auto* panel = new ui::kit::Franja(Qt::BottomEdge, lineaSuave(), raiz);
    panel->setObjectName(QStringLiteral("cabeceraMovimiento"));
    auto* fila = new QHBoxLayout(panel);
    // Narrow uses margins of 16 on every side; wide uses 24 horizontally and 20 vertically.
    const int m = estrecho ? 16 : 24;
    fila->setContentsMargins(m, estrecho ? 16 : 20, m, estrecho ? 16 : 20);
    fila->setSpacing(16);
    auto* izq = new QVBoxLayout;
    izq->setSpacing(0);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(0);
    arriba->addWidget(insignia(idCorto(movimientoId_), ui::tema::fuente(13, QFont::Bold), marca(),
                               QStringLiteral("idMovimiento"), panel));
    arriba->addSpacing(12);
    auto* fecha = etiqueta(_formatFecha(c.fechaRegistro), 12, QFont::Normal, gris(), panel);
    fecha->setObjectName(QStringLiteral("fechaMovimiento"));
    arriba->addWidget(fecha);
    arriba->addStretch(1);
    // For example, the editing user followed by " - --" when the edit date is empty.
    const QString textoAnulado = c.usuarioEdita + QStringLiteral(" - ") + _formatFecha(c.fechaEdita);
    // The PDF button exists only in the wide arrangement of a movement that is not annulled.
    if (!estrecho && !anulado) {
        auto a = Boton::aspecto(Boton::Tipo::Contorno, marca(), 13, 32);
        a.spinner = 14;
        botonPdf_ = new Boton(QStringLiteral("PDF"), QStringLiteral("print"), a, panel);
        botonPdf_->setObjectName(QStringLiteral("pdfMovimiento"));
        // Picks up a download that started before this rebuild, so a new button does not look idle
        // while the download is still running.
        botonPdf_->setOcupado(pdf_->isGeneratingPdf());
        botonPdf_->setEnabled(!pdf_->isGeneratingPdf());
        // The returned task is discarded; the download keeps running by itself.
        connect(botonPdf_, &QAbstractButton::clicked, this, [this] { _descargarPdf(); });
        arriba->addWidget(botonPdf_);
    }
    arriba->addSpacing(12);
    // Wide puts the annulment badge in the top row after the spacing; narrow puts it on its own
    // line below that row, aligned left.
    if (!estrecho && anulado)
        arriba->addWidget(insignia(textoAnulado, ui::tema::fuente(10, QFont::Bold), rojo(),
                                   QStringLiteral("anuladoMovimiento"), panel));
    izq->addLayout(arriba);
    if (estrecho && anulado) {
        izq->addSpacing(8);
        izq->addWidget(insignia(textoAnulado, ui::tema::fuente(10, QFont::Bold), rojo(),
                                QStringLiteral("anuladoMovimiento"), panel),
                       0, Qt::AlignLeft);
    }
    izq->addSpacing(12);
    auto* responsable = seleccionable(c.costurero, ui::tema::fuente(22, QFont::Bold), casiNegro(), panel);
    responsable->setObjectName(QStringLiteral("costureroMovimiento"));
    responsable->setWordWrap(true);
    izq->addWidget(responsable);
    izq->addSpacing(20);
    auto* info = new QVBoxLayout;
    info->setSpacing(12);
    info->addWidget(_buildInfoRow(QStringLiteral("Modelo"), c.modelo, QStringLiteral("checkroom"), panel));
    info->addWidget(_buildInfoRow(QStringLiteral("Motivo"), c.motivo, QStringLiteral("info_outline"), panel));
    info->addWidget(
        _buildInfoRow(QStringLiteral("Registra"), c.usuarioRegistra, QStringLiteral("person_outline"), panel));
    // Model, reason and registrant rows always appear even when empty; the observation row appears
    // only when it has text.
    if (!c.observacion.isEmpty())
        info->addWidget(
            _buildInfoRow(QStringLiteral("Observación"), c.observacion, QStringLiteral("chat_bubble_outline"), panel));
    izq->addLayout(info);
    fila->addLayout(izq, 1);

    auto* caja = new Tile(panel);
    caja->setObjectName(QStringLiteral("cajaTotal"));
    caja->setAspecto(ui::tema::color(ui::tema::fondoPie), lineaSuave(), 12);
    auto* lc = new QVBoxLayout(caja);
    lc->setContentsMargins(estrecho ? 14 : 20, 14, estrecho ? 14 : 20, 14);
    lc->setSpacing(2);
    auto* captionTotal = etiqueta(QStringLiteral("Total"), 12, QFont::Medium, gris(), caja);
    lc->addWidget(captionTotal, 0, Qt::AlignHCenter);
    auto* total = etiqueta(QString::number(c.total), 28, QFont::Black, marca(), caja);
    total->setObjectName(QStringLiteral("totalMovimiento"));
    ui::rotular(captionTotal, total);
    lc->addWidget(total, 0, Qt::AlignHCenter);
    lc->addWidget(etiqueta(QStringLiteral("unidades"), 11, QFont::Normal, gris(), caja), 0, Qt::AlignHCenter);
    fila->addWidget(caja, 0, Qt::AlignTop);
    columna->addWidget(panel);

    // "Detalle": the caption and the table, scrolling under the fixed header.
    auto* titulo = new QWidget;
    auto* lt = new QHBoxLayout(titulo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->setSpacing(6);
    lt->addWidget(new Glifo(QStringLiteral("list"), 16, gris(), titulo));
    lt->addWidget(etiqueta(QStringLiteral("Detalle"), 13, QFont::Bold, gris(), titulo));
    lt->addStretch(1);
    TablaLecturaOpciones o;
    o.coloresOrdenados = true;
    o.anchoColor = 180;
    o.margen = 20;
    o.ladoPunto = 6;
    o.pixelesColor = 13;
    o.recortarColor = true;
    o.margenAncho = 24;
    o.margenAngosto = 16;
    o.encabezado = titulo;
    // Every row of the answer, the header row included, becomes a table line; `estrecho` chooses
    // the table's arrangement.
    auto* tabla = new TablaLectura(aLineasLectura(_detalles), estrecho, o, raiz);
    tabla->setObjectName(QStringLiteral("tablaMovimiento"));
    // A stretch of 1 gives the table all the height left below the header panel.
    columna->addWidget(tabla, 1);
    return raiz;
}
