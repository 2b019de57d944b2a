/*
 * Paints and wires the agenda's three lists, events, delivery reports and tasks, on the kit's
 * ListaMaestra, each either as wide rows (Aspecto::Fila) or as narrow cards. The model factories
 * answer each record's display, accessible and id roles. listaQueAbre and listaTareas build a
 * Config whose height, margin and paint callbacks map the proxy index back to the source row and
 * call the matching pintar function. Activating an event or report opens DetalleProduccionScreen
 * in a rounded dialog through the nearest Navigator. A task's circle is an AccionFila that calls
 * completar for unfinished tasks, and ocupada swaps its glyph for a spinner.
 */
#include "screens/agenda_filas.h"

#include "net/consola.h"
#include "net/fechas.h"
#include "screens/detalle_produccion_screen.h"
#include "ui/botones/chip.h"
#include "ui/botones/spinner.h"
#include "ui/listas/accion_fila.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/pintura.h"
#include "ui/tema/prioridad.h"
#include "ui/textos/texto_recortado.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace ui::kit;

namespace agenda {

namespace {

// Dialog width in pixels for a detail opened from the wide row look; the card look sizes it from
// the navigator instead.
constexpr int kAnchoDetalle = 1200;

QColor verde() { return ui::tema::color(ui::tema::verdeTarea); }

int alto(const QFont& f) { return QFontMetrics(f).height(); }

// Completed events and tasks draw their title struck out.
QFont tachada(QFont f, bool tachado)
{
    f.setStrikeOut(tachado);
    return f;
}

// One line that elides at the right, top-aligned in its box as the kit's one-line text.
void texto(QPainter& p, const QRect& r, const QString& t, const QFont& f, const QColor& c)
{
    // The text box is one font line high from r.top, so a taller r does not center it. simplified
    // folds newlines into spaces, and the width is clamped at 0 before eliding.
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRect(r.left(), r.top(), r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(t.simplified(), Qt::ElideRight, qMax(0, r.width())));
}

// A small icon beside a text (the cards' person, briefcase and calendar lines), alto high.
void lineaIcono(QPainter& p, int x, int y, int ancho, int altoLinea, const QString& icono, const QString& t)
{
    // The 14-px icon is centered in the line: with altoLinea 18 it sits 2 px down. The text starts
    // 20 px in, which is the icon plus a 6-px gap.
    ui::pintarGlifo(p, QRectF(x, y + (altoLinea - 14) / 2, 14, 14), icono, gris(), 14);
    texto(p, QRect(x + 20, y, ancho - 20, altoLinea), t, fuente(13), grisMedio());
}

// At least 14 so the icon always fits its line.
int altoLineaIcono() { return qMax(14, alto(fuente(13))); }

// The card of the narrow look and of the task rows: white, a hairline and a faint shadow.
QRectF rectCaja(const QRect& tarjeta) { return QRectF(tarjeta).adjusted(1, 1, -1, -3); }

// Deliveries show a truck glyph, and any other report shows a shield.
QString iconoReporte(const ReporteEntregaModel& r)
{
    return r.esEntrega() ? QStringLiteral("local_shipping") : QStringLiteral("verified_user");
}

// ---- events

int altoEvento(Aspecto a)
{
    // Row look: 12 px of padding above and below around the taller of the 20-px glyph and the two
    // text lines with a 2-px gap. With line heights 17 and 15 that gives 24 + 34 = 58.
    if (a == Aspecto::Fila)
        return 24 + qMax(20, alto(fuente(14, QFont::DemiBold)) + 2 + alto(fuente(13)));
    const int linea = altoLineaIcono();
    // Card look: 14 px top and 16 px bottom around the name, two icon lines with 6-px gaps between
    // them, and at least the 24-px glyph.
    return 14 + qMax(24, alto(fuente(16, QFont::Bold)) + 6 + linea + 6 + linea) + 16;
}

void pintarEvento(QPainter& p, const QRect& r, const EventoAgenda& e, Aspecto a, const ui::ListaMaestra::EstadoFila& s)
{
    if (a == Aspecto::Fila) {
        // Hover and press tint only the wide rows; cards have no such state.
        if (s.encima || s.pulsada)
            p.fillRect(r, ui::tema::color(ui::tema::gris100));
        const QFont fa = tachada(fuente(14, QFont::DemiBold), e.completado);
        const int ha = alto(fa), hb = alto(fuente(13));
        // dentro is the text block's height, used to center the 20-px glyph and the progress bar
        // beside it.
        const int dentro = qMax(20, ha + 2 + hb);
        ui::pintarGlifo(p, QRectF(r.left() + 12, r.top() + 12 + (dentro - 20) / 2, 20, 20),
                        e.completado ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                        e.completado ? verde() : gris(), 20);
        // The bar shows only for unfinished process events and reserves 96 px at the right (80 of
        // bar, 16 of gap), narrowing both text lines.
        const bool barra = e.tipo == EventType::proceso && !e.completado;
        const int x = r.left() + 48;
        // r.right() + 1 is the exclusive right edge, and 16 px of padding is kept inside it.
        const int derecha = r.right() + 1 - 16 - (barra ? 96 : 0);
        texto(p, QRect(x, r.top() + 12, derecha - x, ha), e.nombre, fa, e.completado ? gris() : casiNegro());
        texto(p, QRect(x, r.top() + 12 + ha + 2, derecha - x, hb), e.cliente + QStringLiteral(" • ") + e.etapa,
              fuente(13), gris());
        if (barra) {
            // An 80x4 bar filled to the progress, on a light grey track.
            const QRectF pista(r.right() + 1 - 16 - 80, r.top() + 12 + (dentro - 4) / 2, 80, 4);
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(lineaSuave());
            p.drawRoundedRect(pista, 2, 2);
            // Progress is clamped to 0..1, so 1.4 fills the bar and a negative value shows only
            // the track; v > 0 avoids a zero-width rounded rectangle.
            const double v = qBound(0.0, e.progreso, 1.0);
            if (v > 0) {
                p.setBrush(marca());
                p.drawRoundedRect(QRectF(pista.left(), pista.top(), pista.width() * v, pista.height()), 2, 2);
            }
            p.restore();
        }
        return;
    }
    pintarCaja(p, rectCaja(r), 16, Qt::white, lineaSuave(), 1, true);
    const QFont fn = tachada(fuente(16, QFont::Bold), e.completado);
    const int hn = alto(fn), linea = altoLineaIcono();
    // The card's 24-px glyph sits 16 px in, and the text starts at 52, which is the glyph plus a
    // 12-px gap.
    ui::pintarGlifo(p, QRectF(r.left() + 16, r.top() + 14, 24, 24),
                    e.completado ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                    e.completado ? verde() : marca(), 24);
    const int x = r.left() + 52, ancho = r.width() - 52 - 16;
    int y = r.top() + 14;
    texto(p, QRect(x, y, ancho, hn), e.nombre, fn, e.completado ? gris() : casiNegro());
    y += hn + 6;
    lineaIcono(p, x, y, ancho, linea, QStringLiteral("person"), e.cliente);
    y += linea + 6;
    lineaIcono(p, x, y, ancho, linea, QStringLiteral("work"), e.etapa);
}

// ---- reports

int altoReporte(Aspecto a)
{
    if (a == Aspecto::Fila)
        return 28 + std::max({18, alto(fuente(14, QFont::DemiBold)), alto(fuente(13))});
    const int linea = altoLineaIcono();
    // Card look: a first line at least as tall as the 36-px tile, then two icon lines, each
    // preceded by an 8-px gap, and 16 px of padding at the bottom.
    return 14 + qMax(36, alto(fuente(16, QFont::Bold))) + 8 + linea + 8 + linea + 16;
}

void pintarReporte(QPainter& p, const QRect& r, const ReporteEntregaModel& rep, Aspecto a,
                   const ui::ListaMaestra::EstadoFila& s)
{
    if (a == Aspecto::Fila) {
        if (s.encima || s.pulsada)
            p.fillRect(r, ui::tema::color(ui::tema::gris100));
        const QFont fm = fuente(14, QFont::DemiBold), f13 = fuente(13);
        const int dentro = std::max({18, alto(fm), alto(f13)});
        const int y = r.top() + 14;
        ui::pintarGlifo(p, QRectF(r.left() + 12, y + (dentro - 18) / 2, 18, 18), iconoReporte(rep), marca(), 18);
        const int derecha = r.right() + 1 - 16;
        // Columns laid out from the right. A row at x 0 that is 800 wide gives derecha 784, client
        // from 634 (150 px), date from 506 (120 px) and title from 52 to 498.
        const int xCliente = derecha - 150, xFecha = xCliente - 8 - 120, x = r.left() + 52;
        texto(p, QRect(x, y, xFecha - 8 - x, alto(fm)), rep.modelo, fm, casiNegro());
        texto(p, QRect(xFecha, y, 120, alto(f13)), fechaReporte(rep.fechaEntrega), f13, gris());
        const QFontMetrics m(f13);
        p.setFont(f13);
        p.setPen(gris());
        // The client is drawn here rather than with texto because it must align right within its
        // 150 px.
        p.drawText(QRect(xCliente, y, 150, dentro), Qt::AlignRight | Qt::AlignVCenter,
                   m.elidedText(rep.cliente, Qt::ElideRight, 150));
        return;
    }
    pintarCaja(p, rectCaja(r), 16, Qt::white, lineaSuave(), 1, true);
    const QFont fm = fuente(16, QFont::Bold);
    const int fila = qMax(36, alto(fm)), linea = altoLineaIcono();
    int y = r.top() + 14;
    // The 36-px tile is centered on the first line, so it starts lower only when the title font is
    // taller than 36.
    const QRectF cuadro(r.left() + 16, y + (fila - 36) / 2, 36, 36);
    pintarTile(p, cuadro, 8, marca(0.1), Qt::transparent, false);
    // An 8-px inset leaves a 20-px glyph inside the 36-px tile.
    ui::pintarGlifo(p, QRectF(cuadro.left() + 8, cuadro.top() + 8, 20, 20), iconoReporte(rep), marca(), 20);
    texto(p, QRect(r.left() + 64, y, r.width() - 64 - 16, alto(fm)), rep.modelo, fm, casiNegro());
    y += fila + 8;
    const int ancho = r.width() - 32;
    lineaIcono(p, r.left() + 16, y, ancho, linea, QStringLiteral("person"), rep.cliente);
    y += linea + 8;
    lineaIcono(p, r.left() + 16, y, ancho, linea, QStringLiteral("calendar_today"), fechaReporte(rep.fechaEntrega));
}

// ---- tasks

struct MedidasTarea {
    QFont titulo, chip, nota;
    int izquierda = 12;
    // Total card height, margins included; set by medirTarea.
    int alto = 0;
};

MedidasTarea medirTarea(const AgendaTareaModel& t)
{
    MedidasTarea m;
    m.titulo = tachada(fuente(15, QFont::Bold), t.estaCompletada());
    m.chip = fuente(11, QFont::Bold);
    m.nota = fuente(13, QFont::Normal, true);
    // A priority stripe pushes content 5 px right, from 12 to 17, matching circuloTarea.
    m.izquierda = colorFranja(t.prioridad) ? 17 : 12;
    // Text stack: title, 4 px, the chip with its 8 px of padding, and the note only when one
    // exists. alto adds 12 px above and below and never goes under the 32-px circle.
    int textos = alto(m.titulo) + 4 + alto(m.chip) + 8;
    if (t.notaAdicional && !t.notaAdicional->isEmpty())
        textos += 4 + alto(m.nota);
    m.alto = 24 + qMax(32, textos);
    return m;
}

QRect circuloTarea(const QRect& tarjeta, const AgendaTareaModel& t)
{
    // The 32-px circle square is both what is painted and the hit area the task list's AccionFila
    // tests clicks against.
    return QRect(tarjeta.left() + (colorFranja(t.prioridad) ? 17 : 12), tarjeta.top() + 12, 32, 32);
}

void pintarTarea(QPainter& p, const QRect& r, const AgendaTareaModel& t, bool ocupada, bool encima, bool pulsada,
                 int angulo)
{
    const bool hecha = t.estaCompletada();
    const MedidasTarea m = medirTarea(t);
    const QRectF c = rectCaja(r);
    pintarCaja(p, c, 12, Qt::white, lineaSuave(), 1, true);
    const std::optional<QColor> franja = colorFranja(t.prioridad);
    // A stripe is drawn only for a color that is not fully transparent. Clipping to the rounded
    // box keeps the 5-px stripe inside the card's left corners.
    if (franja && franja->alpha() > 0) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath borde;
        borde.addRoundedRect(c, 12, 12);
        p.setClipPath(borde);
        p.fillRect(QRectF(c.left(), c.top(), 5, c.height()), *franja);
        p.restore();
    }
    const QRect circulo = circuloTarea(r, t);
    // The hover and press layer behind the circle comes from AccionFila's state for this row.
    ui::AccionFila::pintarCapa(p, QRectF(circulo), encima, pulsada);
    const QColor tinta = hecha ? verde() : gris();
    // While the task is busy, a spinner inset 6 px (20 px across) replaces the check glyph.
    if (ocupada)
        ui::Spinner::pintar(p, QRectF(circulo).adjusted(6, 6, -6, -6), tinta, 2, angulo);
    else
        ui::pintarGlifo(p, QRectF(circulo),
                        hecha ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), tinta, 24);
    // Text starts 12 px after the circle and stops 16 px before the card's right edge.
    const int x = circulo.right() + 1 + 12;
    const int ancho = r.right() + 1 - 16 - x;
    int y = r.top() + 12;
    texto(p, QRect(x, y, ancho, alto(m.titulo)), t.titulo, m.titulo, hecha ? gris() : casiNegro());
    y += alto(m.titulo) + 4;
    // The order's badge: a bold text on a 12 % tint of its grey.
    const QFontMetrics fc(m.chip);
    // The badge takes its natural width but never more than the text column, and a negative column
    // clamps to 0; its text is prepared for that width.
    const int anchoBadge = qMin(ui::kit::anchoChip(t.produccion, m.chip), qMax(0, ancho));
    const QRectF chip(x, y, anchoBadge, fc.height() + 8);
    ui::kit::pintarChip(p, chip, ui::kit::textoChip(t.produccion, m.chip, anchoBadge), m.chip, grisMedio(), 0.12);
    y += fc.height() + 8;
    // The note sits 4 px below the chip, matching the extra height medirTarea added.
    if (t.notaAdicional && !t.notaAdicional->isEmpty())
        texto(p, QRect(x, y + 4, ancho, alto(m.nota)), *t.notaAdicional, m.nota, grisTexto());
}

// A list of the agenda on the kit's control: no search field, white, the rows of an aspect.
ui::ListaMaestra::Config base(const QString& nombre, const QString& titulo, Aspecto a)
{
    ui::ListaMaestra::Config c;
    c.rolId = RolId;
    c.nombreLista = nombre;
    c.titulo = titulo;
    // Rows get corners of 8 and cards of 16; listaTareas overrides it with 12.
    c.radioFila = a == Aspecto::Fila ? 8 : 16;
    return c;
}

ui::ListaMaestra* montar(ui::ListaMaestra::Config c, QAbstractItemModel* modelo, QWidget* parent)
{
    auto* l = new ui::ListaMaestra(std::move(c), modelo, parent);
    // The header is hidden, so these lists show no title bar or search field.
    l->cabecera()->hide();
    conFondo(l, Qt::white);
    return l;
}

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
    // The rounded mask is rebuilt on every resize so it follows the new size; its polygon is
    // rounded to whole pixels.
    void resizeEvent(QResizeEvent*) override
    {
        QPainterPath camino;
        camino.addRoundedRect(QRectF(rect()), 16, 16);
        setMask(QRegion(camino.toFillPolygon().toPolygon()));
    }
};

// abrirDetalle does not await this task, so any exception is logged here instead of escaping. If
// the navigator is gone, the box has no owner and is deleted.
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

ModeloEventos* modeloEventos(QObject* parent)
{
    return new ModeloEventos(
        [](const EventoAgenda& e, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return e.nombre;
            // The same "client • stage" text the row's second line shows.
            case Qt::AccessibleDescriptionRole: return QString(e.cliente + QStringLiteral(" • ") + e.etapa);
            case RolId: return e.id;
            default: return {};
            }
        },
        parent);
}

ModeloReportes* modeloReportes(QObject* parent)
{
    return new ModeloReportes(
        [](const ReporteEntregaModel& r, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return r.modelo;
            case Qt::AccessibleDescriptionRole:
                // Date before client, e.g. "--, client" when the delivery date is empty or
                // unreadable.
                return QString(fechaReporte(r.fechaEntrega) + QStringLiteral(", ") + r.cliente);
            case RolId: return r.id;
            default: return {};
            }
        },
        parent);
}

ModeloTareas* modeloTareas(QObject* parent)
{
    return new ModeloTareas(
        [](const AgendaTareaModel& t, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return t.titulo;
            // The circle's state and action as its button said it, then the order and the note.
            case Qt::AccessibleDescriptionRole: {
                // Reads as the circle's action, then the order and the note, e.g. "Completar X,
                // order, note"; the note part is left out when it is empty.
                QStringList partes{t.estaCompletada() ? QStringLiteral("Tarea completada")
                                                      : QString(QStringLiteral("Completar ") + t.titulo),
                                   t.produccion};
                if (t.notaAdicional && !t.notaAdicional->isEmpty())
                    partes << *t.notaAdicional;
                return partes.join(QStringLiteral(", "));
            }
            case RolId: return t.id;
            default: return {};
            }
        },
        parent);
}

namespace {

// A list of rows of one height that open the detail of their order: wide rows parted by a
// hairline from 48 in, narrow cards by a 12-pixel gap.
template <typename T, typename Pintar, typename Mapa>
ui::ListaMaestra* listaQueAbre(ui::ModeloLista<T>* modelo, Aspecto a, const QString& nombre, const QString& titulo,
                               int alto, int arriba, Pintar pintar, Mapa mapa, QWidget* parent)
{
    auto c = base(nombre, titulo, a);
    const bool fila = a == Aspecto::Fila;
    // Row height includes the 1-px hairline in the row look or the 12-px gap in the card look,
    // matching the bottom margin below.
    c.altoFila = [alto, fila](bool) { return alto + (fila ? 1 : 12); };
    c.margenFila = [fila](bool) { return fila ? QMargins(0, 0, 0, 1) : QMargins(0, 0, 0, 12); };
    // arriba sets the top margin: 8 or 16 for events, 0 for reports.
    c.margenLista = [fila, arriba](bool) { return fila ? QMargins(20, arriba, 20, 16) : QMargins(16, arriba, 16, 4); };
    c.pintar = [modelo, a, fila, pintar](QPainter& p, const QRect& r, const QModelIndex& i,
                                         const ui::ListaMaestra::EstadoFila& s) {
        // The list's model is a sort/filter proxy, so rows are mapped back to the source before
        // reading the record.
        const QModelIndex fuente = static_cast<const QSortFilterProxyModel*>(i.model())->mapToSource(i);
        pintar(p, r, modelo->fila(fuente.row()), a, s);
        // A hairline from x 48 on, aligned with the text past the glyph, under every row except
        // the last.
        if (fila && i.row() + 1 < i.model()->rowCount())
            p.fillRect(QRect(r.left() + 48, r.bottom() + 1, r.width() - 48, 1), lineaSuave());
    };
    auto* l = montar(std::move(c), modelo, parent);
    QObject::connect(l, &ui::ListaMaestra::activada, l,
                     [l, modelo, a, mapa](const QModelIndex& i) { abrirDetalle(l, mapa(modelo->fila(i.row())), a); });
    return l;
}

} // namespace

ui::ListaMaestra* listaEventos(ModeloEventos* modelo, Aspecto a, QWidget* parent)
{
    return listaQueAbre(modelo, a, QStringLiteral("vistaAgendaPrincipal"), QStringLiteral("Eventos"), altoEvento(a),
                        a == Aspecto::Fila ? 8 : 16, pintarEvento, mapaEvento, parent);
}

ui::ListaMaestra* listaReportes(ModeloReportes* modelo, Aspecto a, QWidget* parent)
{
    return listaQueAbre(modelo, a, QStringLiteral("vistaReportesPrincipal"), QStringLiteral("Reportes"), altoReporte(a),
                        0, pintarReporte, mapaReporte, parent);
}

ui::ListaMaestra* listaTareas(ModeloTareas* modelo, Aspecto a, std::function<bool(const QString&)> ocupada,
                              std::function<void(const QString&)> completar, QWidget* parent)
{
    auto c = base(QStringLiteral("vistaTareasPrincipal"), QStringLiteral("Tareas"), a);
    c.radioFila = 12;
    // Task heights vary with the note, so each row is measured on its own, plus the 12-px gap.
    c.altoDe = [modelo](const QModelIndex& i, int, bool) {
        const QModelIndex fuente = static_cast<const QSortFilterProxyModel*>(i.model())->mapToSource(i);
        return medirTarea(modelo->fila(fuente.row())).alto + 12;
    };
    c.margenFila = [](bool) { return QMargins(0, 0, 0, 12); };
    // Side margins of 32 in the row look and 16 for cards.
    const int lado = a == Aspecto::Fila ? 32 : 16;
    c.margenLista = [lado](bool) { return QMargins(lado, 16, lado, 4); };
    // The painter reads the circle's layers from the row's action, made below.
    auto accion = std::make_shared<QPointer<ui::AccionFila>>();
    c.pintar = [modelo, ocupada, accion](QPainter& p, const QRect& r, const QModelIndex& i,
                                         const ui::ListaMaestra::EstadoFila&) {
        const QModelIndex fuente = static_cast<const QSortFilterProxyModel*>(i.model())->mapToSource(i);
        const AgendaTareaModel& t = modelo->fila(fuente.row());
        ui::AccionFila* acc = *accion;
        // ocupada may be empty, in which case no task shows a spinner.
        pintarTarea(p, r, t, ocupada && ocupada(t.id), acc && acc->encima(i), acc && acc->pulsada(i),
                    acc ? acc->angulo() : 0);
    };
    auto* l = montar(std::move(c), modelo, parent);
    // Maps a proxy index to its record. The action uses it for the circle's hit area and to enable
    // the circle only for unfinished tasks.
    const auto tarea = [modelo](const QModelIndex& i) -> const AgendaTareaModel& {
        return modelo->fila(static_cast<const QSortFilterProxyModel*>(i.model())->mapToSource(i).row());
    };
    *accion = new ui::AccionFila(
        l, [tarea](const QModelIndex& i, const QRect& fila) { return circuloTarea(fila, tarea(i)); },
        [tarea](const QModelIndex& i) { return !tarea(i).estaCompletada(); });
    QObject::connect(*accion, &ui::AccionFila::ejecutada, l, [modelo, completar](const QModelIndex& i) {
        const AgendaTareaModel& t = modelo->fila(i.row());
        // A done task's circle does nothing.
        if (!t.estaCompletada() && completar)
            completar(t.id);
    });
    return l;
}

// Finds the AccionFila that listaTareas attached; a null list gives nullptr.
ui::AccionFila* accionDe(ui::ListaMaestra* lista) { return lista ? lista->findChild<ui::AccionFila*>() : nullptr; }

std::optional<QColor> colorFranja(qint64 prioridad) { return ui::colorBarraPrioridad(prioridad); }

// Events carry no production month, so mes keeps its default.
ProduccionAbierta mapaEvento(const EventoAgenda& e) { return {.id = e.id, .nombre = e.nombre, .cliente = e.cliente}; }

ProduccionAbierta mapaReporte(const ReporteEntregaModel& r)
{
    return {.id = r.id, .nombre = r.modelo, .cliente = r.cliente, .mes = r.mesProduccion};
}

// An empty or unparseable delivery date shows "--".
QString fechaReporte(const QString& fechaEntrega)
{
    if (fechaEntrega.isEmpty())
        return QStringLiteral("--");
    const auto f = net::leerFechaLocal(fechaEntrega);
    return f ? net::fechaLarga(*f) : QStringLiteral("--");
}

void abrirDetalle(QWidget* contexto, const ProduccionAbierta& produccion, Aspecto desde)
{
    ui::Navigator* nav = ui::Navigator::of(contexto);
    // Without a Navigator above the context widget, nothing opens.
    if (!nav)
        return;
    ui::OpcionesRuta op;
    op.fondoTransparente = true;
    // The dialog takes 90 % of the height over a transparent backdrop.
    op.fraccionAlto = 0.9;
    if (desde == Aspecto::Fila) {
        op.anchoDialogo = kAnchoDetalle;
        op.margenDialogo = 40;
    } else {
        // Cards open the detail at 95 % of the navigator's width, never below 1 px, with a 20-px
        // margin.
        op.anchoDialogo = qMax(1, qRound(nav->width() * 0.95));
        op.margenDialogo = 20;
    }
    mostrarDetalle(nav, new CajaDetalle(new DetalleProduccionScreen(produccion)), op);
}

} // namespace agenda
