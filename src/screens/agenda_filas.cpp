#include "screens/agenda_filas.h"

#include "net/consola.h"
#include "net/fechas.h"
#include "screens/detalle_produccion_screen.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/prioridad.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace ui::kit;

namespace agenda {

namespace {

constexpr int kAnchoDetalle = 1200;

QColor verde() { return ui::tema::color(ui::tema::verdeTarea); }

// A text on one line that elides, in a font and colour (struck through when asked).
TextoRecortado* texto(const QString& t, const QFont& f, const QColor& c, QWidget* parent, bool tachado = false)
{
    auto* l = new TextoRecortado(t, 1, parent);
    QFont fuenteTexto = f;
    fuenteTexto.setStrikeOut(tachado);
    l->setFont(fuenteTexto);
    l->setColor(c);
    return l;
}

// A small icon beside a text (the cards' person, briefcase and calendar lines).
QWidget* lineaIcono(const QString& icono, const QString& t, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new Glifo(icono, 14, gris(), w));
    h->addWidget(texto(t, fuente(13), grisMedio(), w), 1);
    return w;
}

// The leading column of a wide row, 32 wide, with its icon on the left.
QWidget* columnaIcono(QWidget* icono, QWidget* fila)
{
    auto* columna = new QWidget(fila);
    columna->setFixedWidth(32);
    auto* cl = new QHBoxLayout(columna);
    cl->setContentsMargins(0, 0, 0, 0);
    icono->setParent(columna);
    cl->addWidget(icono, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return columna;
}

// A report's kind: the truck for exactly "entrega", else the shield.
Glifo* iconoReporte(const ReporteEntregaModel& r, int pixeles)
{
    const QString nombre = r.esEntrega() ? QStringLiteral("local_shipping") : QStringLiteral("verified_user");
    auto* g = new Glifo(nombre, pixeles, marca());
    g->setObjectName(QStringLiteral("iconoReporte"));
    g->setAccessibleName(nombre);
    return g;
}

// The state icon of an event: a green check when done, else an empty circle.
Glifo* iconoEstado(bool completado, int pixeles, const QColor& pendiente, QWidget* parent)
{
    auto* g = new Glifo(completado ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), pixeles,
                        completado ? verde() : pendiente, parent);
    g->setObjectName(QStringLiteral("estadoEvento"));
    return g;
}

// An 80×4 bar filled to a fraction, on a light grey track.
class BarraProgreso : public QWidget {
public:
    BarraProgreso(double valor, QWidget* parent) : QWidget(parent), valor_(qBound(0.0, valor, 1.0))
    {
        setObjectName(QStringLiteral("barraProgreso"));
        setFixedSize(80, 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(lineaSuave());
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        if (valor_ > 0) {
            p.setBrush(marca());
            p.drawRoundedRect(QRectF(0, 0, width() * valor_, height()), 2, 2);
        }
    }

private:
    double valor_;
};

// The detail's box: corners of radius 16 that clip the screen inside.
class CajaDetalle : public QWidget {
public:
    explicit CajaDetalle(QWidget* contenido)
    {
        setObjectName(QStringLiteral("cajaDetalle"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(contenido);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        QPainterPath camino;
        camino.addRoundedRect(QRectF(rect()), 16, 16);
        setMask(QRegion(camino.toFillPolygon().toPolygon()));
    }
};

QCoro::Task<void> mostrarDetalle(QPointer<ui::Navigator> nav, QWidget* caja, ui::OpcionesRuta op)
{
    try {
        if (!nav) {
            delete caja;
            co_return;
        }
        auto t = nav->showDialog(caja, op);
        co_await std::move(t);
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo detalle: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

FilaAgenda::FilaAgenda(Aspecto aspecto, ProduccionAbierta produccion, QWidget* parent)
    : TileBoton(parent), aspecto_(aspecto), produccion_(std::move(produccion))
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { abrirDetalle(this, produccion_, aspecto_); });
}

QSize FilaAgenda::minimumSizeHint() const { return {100, sizeHint().height()}; }

void FilaAgenda::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect());
    if (aspecto_ == Aspecto::Tarjeta) {
        pintarCaja(p, r.adjusted(1, 1, -1, -3), 16, Qt::white, lineaSuave(), 1, true);
        if (hasFocus())
            pintarFoco(p, r.adjusted(1, 1, -1, -3), 16);
        return;
    }
    if (underMouse() || isDown())
        p.fillRect(rect(), ui::tema::color(ui::tema::gris100));
    if (hasFocus())
        pintarFoco(p, r.adjusted(1, 1, -1, -1), 8);
}

void FilaAgenda::soloElBotonPulsa()
{
    // The row's pieces let the pointer through, so that the whole row is one button.
    for (QWidget* w : findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

EventRowDesktop::EventRowDesktop(const EventoAgenda& e, QWidget* parent)
    : FilaAgenda(Aspecto::Fila, mapaEvento(e), parent)
{
    setObjectName(QStringLiteral("filaEvento"));
    setAccessibleName(e.nombre);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 12, 16, 12);
    h->setSpacing(4);
    h->addWidget(columnaIcono(iconoEstado(e.completado, 20, gris(), nullptr), this));
    auto* textos = new QVBoxLayout();
    textos->setSpacing(2);
    textos->addWidget(
        texto(e.nombre, fuente(14, QFont::DemiBold), e.completado ? gris() : casiNegro(), this, e.completado));
    textos->addWidget(texto(e.cliente + QStringLiteral(" • ") + e.etapa, fuente(13), gris(), this));
    h->addLayout(textos, 1);
    if (e.tipo == EventType::proceso && !e.completado) {
        h->addSpacing(12);
        h->addWidget(new BarraProgreso(e.progreso, this), 0, Qt::AlignVCenter);
    }
    soloElBotonPulsa();
}

EventCardMobile::EventCardMobile(const EventoAgenda& e, QWidget* parent)
    : FilaAgenda(Aspecto::Tarjeta, mapaEvento(e), parent)
{
    setObjectName(QStringLiteral("tarjetaEvento"));
    setAccessibleName(e.nombre);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(16, 14, 16, 16);
    h->setSpacing(12);
    h->addWidget(iconoEstado(e.completado, 24, marca(), this), 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout();
    textos->setSpacing(6);
    textos->addWidget(
        texto(e.nombre, fuente(16, QFont::Bold), e.completado ? gris() : casiNegro(), this, e.completado));
    textos->addWidget(lineaIcono(QStringLiteral("person"), e.cliente, this));
    textos->addWidget(lineaIcono(QStringLiteral("work"), e.etapa, this));
    h->addLayout(textos, 1);
    soloElBotonPulsa();
}

ReportRowDesktop::ReportRowDesktop(const ReporteEntregaModel& r, QWidget* parent)
    : FilaAgenda(Aspecto::Fila, mapaReporte(r), parent)
{
    setObjectName(QStringLiteral("filaReporte"));
    setAccessibleName(r.modelo);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 14, 16, 14);
    h->setSpacing(8);
    h->addWidget(columnaIcono(iconoReporte(r, 18), this));
    h->addWidget(texto(r.modelo, fuente(14, QFont::DemiBold), casiNegro(), this), 1);
    auto* fecha = texto(fechaReporte(r.fechaEntrega), fuente(13), gris(), this);
    fecha->setObjectName(QStringLiteral("fechaReporte"));
    fecha->setFixedWidth(120);
    h->addWidget(fecha);
    auto* cliente = etiqueta(QString(), fuente(13), gris(), this);
    cliente->setFixedWidth(150);
    cliente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cliente->setText(cliente->fontMetrics().elidedText(r.cliente, Qt::ElideRight, 150));
    cliente->setAccessibleName(r.cliente);
    h->addWidget(cliente);
    soloElBotonPulsa();
}

ReportCardMobile::ReportCardMobile(const ReporteEntregaModel& r, QWidget* parent)
    : FilaAgenda(Aspecto::Tarjeta, mapaReporte(r), parent)
{
    setObjectName(QStringLiteral("tarjetaReporte"));
    setAccessibleName(r.modelo);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 16);
    v->setSpacing(8);
    auto* h = new QHBoxLayout();
    h->setSpacing(12);
    auto* caja = new Tile(this);
    caja->setAspecto(marca(0.1), Qt::transparent, 8);
    caja->setFixedSize(36, 36);
    auto* cl = new QHBoxLayout(caja);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* icono = iconoReporte(r, 20);
    icono->setParent(caja);
    cl->addWidget(icono, 0, Qt::AlignCenter);
    h->addWidget(caja);
    h->addWidget(texto(r.modelo, fuente(16, QFont::Bold), casiNegro(), this), 1);
    v->addLayout(h);
    v->addWidget(lineaIcono(QStringLiteral("person"), r.cliente, this));
    auto* fecha = lineaIcono(QStringLiteral("calendar_today"), fechaReporte(r.fechaEntrega), this);
    fecha->setObjectName(QStringLiteral("fechaReporte"));
    v->addWidget(fecha);
    soloElBotonPulsa();
}

std::optional<QColor> TaskRowDesktop::colorFranja(qint64 prioridad) { return ui::colorBarraPrioridad(prioridad); }

TaskRowDesktop::TaskRowDesktop(const AgendaTareaModel& t, std::function<void()> onCompletar, QWidget* parent)
    : QWidget(parent), franja_(colorFranja(t.prioridad))
{
    setObjectName(QStringLiteral("filaTarea"));
    setAccessibleName(t.titulo);
    const bool hecha = t.estaCompletada();
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(franja_ ? 17 : 12, 12, 16, 12);
    h->setSpacing(12);
    auto* circulo = new BotonGlifo(
        hecha ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 24, hecha ? verde() : gris(),
        hecha ? QStringLiteral("Tarea completada") : QString(QStringLiteral("Completar ") + t.titulo), this);
    circulo->setObjectName(QStringLiteral("completarTarea"));
    circulo->setLado(32);
    if (hecha) {
        // A done task's circle does nothing.
        circulo->setFocusPolicy(Qt::NoFocus);
        circulo->setCursor(Qt::ArrowCursor);
    } else if (onCompletar) {
        connect(circulo, &QAbstractButton::clicked, this, [f = std::move(onCompletar)] { f(); });
    }
    h->addWidget(circulo, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout();
    textos->setSpacing(4);
    auto* titulo = texto(t.titulo, fuente(15, QFont::Bold), hecha ? gris() : casiNegro(), this, hecha);
    titulo->setObjectName(QStringLiteral("tituloTarea"));
    textos->addWidget(titulo);
    auto* insignia = new Chip(t.produccion, grisMedio(), this);
    insignia->setObjectName(QStringLiteral("insigniaProduccion"));
    insignia->setTinte(0.12, 0.0);
    auto* fila = new QHBoxLayout();
    fila->addWidget(insignia);
    fila->addStretch();
    textos->addLayout(fila);
    if (t.notaAdicional && !t.notaAdicional->isEmpty()) {
        auto* nota = texto(*t.notaAdicional, fuente(13, QFont::Normal, true), grisTexto(), this);
        nota->setObjectName(QStringLiteral("notaTarea"));
        textos->addWidget(nota);
    }
    h->addLayout(textos, 1);
}

void TaskRowDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
    pintarCaja(p, r, 12, Qt::white, lineaSuave(), 1, true);
    if (franja_ && franja_->alpha() > 0) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath caja;
        caja.addRoundedRect(r, 12, 12);
        p.setClipPath(caja);
        p.fillRect(QRectF(r.left(), r.top(), 5, r.height()), *franja_);
        p.restore();
    }
}

ProduccionAbierta mapaEvento(const EventoAgenda& e) { return {.id = e.id, .nombre = e.nombre, .cliente = e.cliente}; }

ProduccionAbierta mapaReporte(const ReporteEntregaModel& r)
{
    return {.id = r.id, .nombre = r.modelo, .cliente = r.cliente, .mes = r.mesProduccion};
}

QString fechaReporte(const QString& fechaEntrega)
{
    if (fechaEntrega.isEmpty())
        return QStringLiteral("--");
    const auto f = net::leerFechaLocal(fechaEntrega);
    return f ? net::fechaLarga(*f) : QStringLiteral("--");
}

void abrirDetalle(QWidget* contexto, const ProduccionAbierta& produccion, FilaAgenda::Aspecto desde)
{
    ui::Navigator* nav = ui::Navigator::of(contexto);
    if (!nav)
        nav = ui::Navigator::raiz();
    if (!nav)
        return;
    ui::OpcionesRuta op;
    op.fondoTransparente = true;
    op.fraccionAlto = 0.9;
    if (desde == FilaAgenda::Aspecto::Fila) {
        op.anchoDialogo = kAnchoDetalle;
        op.margenDialogo = 40;
    } else {
        op.anchoDialogo = qMax(1, qRound(nav->width() * 0.95));
        op.margenDialogo = 20;
    }
    mostrarDetalle(nav, new CajaDetalle(new DetalleProduccionScreen(produccion)), op);
}

} // namespace agenda
