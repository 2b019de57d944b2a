/*
 * Shows the notes and tasks of one production as a list of cards and, unless the sheet is
 * read-only, a composer below it for adding a task with an optional note, due date and priority.
 * The constructor builds the header, a stack of three pages (spinner, empty message, list) and the
 * composer, then starts _cargarTareas, which shows the spinner, fetches the tasks and hands them
 * to _redibujarLista. Cards are measured by medirTarjeta and painted by pintarTarjeta from the
 * same laid-out paragraphs; heights and laid-out cards are cached by source row and emptied
 * whenever the model is refilled. Adding a task and completing one both end by reloading the whole
 * list, and a generation counter drops any listing that a later load has overtaken.
 */
#include "widgets/sheets/tareas_side_sheet.h"

#include "net/consola.h"
#include "platform/plataforma.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/formularios/guardado.h"
#include "ui/listas/accion_fila.h"
#include "ui/listas/completar_tarea.h"
#include "ui/listas/lista_maestra.h"
#include "ui/superficies/fecha_dialogo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/tema/pintura.h"
#include "ui/tema/prioridad.h"
#include "ui/textos/parrafo.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <utility>

using namespace ui::kit;

namespace {

// Two-digit day and the full month name from the Spanish locale, with no year; used by the date
// tool's tooltip, the card's due line and the row's accessible description.
QString fechaCorta(QDate d) { return QLocale(QLocale::Spanish, QLocale::Spain).toString(d, QStringLiteral("dd MMMM")); }

// Flag colour of a priority: 1 red, 2 orange, and any other value, 3 included, the medium grey;
// the priority menu paints its entries from its own table instead.
QColor colorBandera(int prioridad)
{
    switch (prioridad) {
    case 1: return ui::tema::color(ui::tema::rojoAviso);
    case 2: return ui::tema::color(ui::tema::naranjaAtencion);
    default: return grisMedio();
    }
}

// One entry of the priority menu: its flag in its colour and its label, 48 high.
class EntradaPrioridad : public TileBoton {
public:
    EntradaPrioridad(const QString& texto, const QColor& color, QWidget* parent = nullptr)
        : TileBoton(parent), color_(color)
    {
        setText(texto);
        setAccessibleName(texto);
        // Without WA_Hover, the pointer entering or leaving would not trigger a repaint, so the
        // hover highlight in paintEvent would lag.
        setAttribute(Qt::WA_Hover);
        // StrongFocus lets the entry be reached with Tab as well as by a click.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {150, 48}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (underMouse() || ui::kit::conMarca(this))
            p.fillRect(rect(), ui::tema::color(ui::tema::gris100));
        // The 18-pixel flag sits 16 from the left, centred vertically: at 48 high its top is at
        // 15; the label starts at 46 and stops 6 short of the right edge.
        ui::pintarGlifo(p, QRectF(16, (height() - 18) / 2.0, 18, 18), QStringLiteral("flag"), color_, 18);
        p.setFont(fuente(13));
        p.setPen(casiNegro());
        p.drawText(QRectF(46, 0, width() - 52, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QColor color_;
};

// A tool of the composer: accent on a 10 % tint when active, grey without background otherwise.
void aspectoHerramienta(BotonGlifo* b, bool activo, const QColor& color)
{
    // Alpha 26 of 255 is the 10 % tint (26/255 ≈ 0.10); the background's corner radius is 8.
    b->setColor(activo ? color : grisMedio());
    b->setFondo(activo ? QColor(color.red(), color.green(), color.blue(), 26) : QColor(Qt::transparent), 8);
}

// Tooltip and accessible name carry the same text, so a screen reader announces what the tooltip
// shows, such as the chosen date.
void setDescripcion(BotonGlifo* b, const QString& texto)
{
    b->setToolTip(texto);
    b->setAccessibleName(texto);
}

// Role carrying the task id: the list uses it as the row identity, and conservarActual uses it to
// keep the current row across a refill.
constexpr int RolId = Qt::UserRole + 1;

// ---- a task's card: a priority bar, the completion circle, the title (three lines at most),
// the note and the due date; its height follows the width.

// The card's fonts and their metrics, made once: a long list measures every card.
struct Letras {
    QFont titulo = fuente(14, QFont::DemiBold);
    // Same face as the title with strike-out, for completed tasks; built in place by an
    // immediately called lambda.
    QFont tachada = [] {
        QFont f = fuente(14, QFont::DemiBold);
        f.setStrikeOut(true);
        return f;
    }();
    QFont nota = fuente(13, QFont::Normal, true);
    QFont vence = fuente(11);
    // Metrics of the due-date font, shared by medirTarjeta and pintarTarjeta so the date line has
    // the same height in both.
    QFontMetrics mVence{vence};
    const QFont& deTitulo(bool hecha) const { return hecha ? tachada : titulo; }
};

const Letras& letras()
{
    // Never destroyed: fonts must not outlive the application at exit.
    static const Letras* l = new Letras;
    return *l;
}

// The circle, right of the priority bar, for a card at (0, 0).
QRect circuloTarjeta(const ProduccionTareaModel& t)
{
    // With a priority bar the circle starts at 14 (bar 4 plus gap 10), without one at 10; it is 34
    // square from the card's top, so its right() is 47 or 43.
    return QRect((ui::colorBarraPrioridad(t.prioridad) ? 4 : 0) + 10, 0, 34, 34);
}

} // namespace

// A card laid out for a width at (0, 0): its texts as Qt lays them out, measured and painted
// from the same lines.
struct TareasSideSheet::Tarjeta {
    // Width the card was laid out for; a paint at another width lays it out again.
    int ancho = 0;
    // Text column relative to the card's top-left, starting 12 down.
    QRect textos;
    ui::Parrafo titulo, nota;
    // Full card height, at least 34 so the circle always fits.
    int alto = 0;
};

namespace {

// Lays out a card for a width. With a bar and ancho 400: circle right 47, text x 54, text width
// 400 − 54 − 12 = 334. The height adds 12 on top, the title (three lines at most), 4 plus the note
// if any, and 6 plus max(12, date font height) if a due date exists. A 40-high title and a 14-high
// date give h 72 and alto 84; a short lone title still gets at least 34.
TareasSideSheet::Tarjeta medirTarjeta(const ProduccionTareaModel& t, int ancho)
{
    TareasSideSheet::Tarjeta c;
    c.ancho = ancho;
    const int xt = circuloTarjeta(t).right() + 1 + 6;
    // qMax keeps the text width at 0 for a card narrower than the left column plus the 12 right
    // margin.
    const int w = qMax(0, ancho - xt - 12);
    const Letras& l = letras();
    c.titulo = ui::Parrafo(t.titulo, l.deTitulo(t.estaCompletada()), w, 3);
    int h = 12 + c.titulo.alto();
    if (t.notaAdicional) {
        c.nota = ui::Parrafo(*t.notaAdicional, l.nota, w);
        h += 4 + c.nota.alto();
    }
    if (t.fechaVencimiento)
        h += 6 + qMax(12, l.mVence.height());
    c.textos = QRect(xt, 12, w, h - 12);
    c.alto = qMax(34, h + 12);
    return c;
}

// Loads the card fonts once, with their shaping tables, so that a listing that has come is
// measured without waiting for font files.
void prepararLetras()
{
    static bool hecho = false;
    // std::exchange returns the old value and sets it true, so only the first call measures; later
    // calls return at once.
    if (std::exchange(hecho, true))
        return;
    // A sample with a note and a due date, so every font of the card is laid out.
    ProduccionTareaModel t;
    t.titulo = QStringLiteral("Tarea");
    t.notaAdicional = QStringLiteral("Nota");
    t.fechaVencimiento = QDateTime::currentDateTime();
    medirTarjeta(t, 400);
    // The second measure, with completada set, covers the completed card and its struck-out title
    // font.
    t.completada = QStringLiteral("S");
    medirTarjeta(t, 400);
}

// Paints a card into r from a Tarjeta measured for r's width. tocable is false for completed tasks
// and read-only sheets; ocupada means a completion of this task is in flight, and only then, on a
// tocable card, the circle becomes a spinner turned by angulo; encima and pulsada tint the
// circle's hover and press layer.
void pintarTarjeta(QPainter& p, const QRect& r, const ProduccionTareaModel& t, const TareasSideSheet::Tarjeta& c,
                   bool tocable, bool ocupada, bool encima, bool pulsada, int angulo)
{
    const bool hecha = t.estaCompletada();
    pintarTile(p, QRectF(r), 10, Qt::white, lineaClara(), false);
    if (const auto barra = ui::colorBarraPrioridad(t.prioridad))
        p.fillRect(QRect(r.left(), r.top(), 4, r.height()), *barra);
    const QRect circulo = circuloTarjeta(t).translated(r.topLeft());
    ui::AccionFila::pintarCapa(p, QRectF(circulo), encima, pulsada);
    // Green for completed tasks, grey otherwise; the same ink serves the spinner and the glyph.
    const QColor tinta = ui::tema::color(hecha ? ui::tema::verdeTarea : ui::tema::gris400);
    if (ocupada && tocable)
        ui::Spinner::pintar(p, QRectF(circulo).adjusted(8, 8, -8, -8), tinta, 2, angulo);
    else
        ui::pintarGlifo(p, QRectF(circulo),
                        hecha ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), tinta, 22);
    const QRect texto = c.textos.translated(r.topLeft());
    // The vertical steps (4 before the note, 6 before the date) repeat medirTarjeta's, so the text
    // fills exactly the measured height.
    int y = texto.top();
    const Letras& letra = letras();
    p.setPen(hecha ? gris() : casiNegro());
    c.titulo.pintar(p, QPointF(texto.left(), y));
    y += c.titulo.alto();
    if (t.notaAdicional) {
        y += 4;
        p.setPen(grisOscuro());
        c.nota.pintar(p, QPointF(texto.left(), y));
        y += c.nota.alto();
    }
    if (t.fechaVencimiento) {
        y += 6;
        const QFont& fv = letra.vence;
        const int alto = qMax(12, letra.mVence.height());
        // The 12-pixel calendar glyph is centred on the date line: with a 14-high line its top is
        // 1 below y; the text starts 16 to the right.
        ui::pintarGlifo(p, QRectF(texto.left(), y + (alto - 12) / 2, 12, 12), QStringLiteral("calendar_today"), gris(),
                        12);
        p.setFont(fv);
        p.setPen(gris());
        p.drawText(QRect(texto.left() + 16, y, texto.width() - 16, alto), Qt::AlignLeft | Qt::AlignVCenter,
                   fechaCorta(t.fechaVencimiento->date()));
    }
}

} // namespace

// Builds the header (title and a close button that pops the sheet through the Navigator), a
// 1-pixel rule, the list area with stretch 1 and, only when not read-only, the composer below it.
TareasSideSheet::TareasSideSheet(QString produccionId, bool soloLectura, QWidget* parent)
    : QWidget(parent), produccionId_(std::move(produccionId)), soloLectura_(soloLectura)
{
    setObjectName(QStringLiteral("tareasSideSheet"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* cabecera = new QHBoxLayout();
    cabecera->setContentsMargins(20, 16, 12, 16);
    auto* titulo = new QLabel(QStringLiteral("Notas y tareas"), this);
    titulo->setObjectName(QStringLiteral("tituloSheet"));
    titulo->setFont(fuente(18, QFont::Bold));
    cabecera->addWidget(titulo, 1);
    auto* cerrar = ui::form::botonCerrar({grisMedio(), 22}, this);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    auto* regla = new QWidget(this);
    regla->setFixedHeight(1);
    regla->setAutoFillBackground(true);
    QPalette pal = regla->palette();
    pal.setColor(QPalette::Window, ui::tema::color(ui::tema::gris200));
    regla->setPalette(pal);
    raiz->addWidget(regla);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("areaTareas"));
    areaLista_ = new QVBoxLayout(area);
    areaLista_->setContentsMargins(0, 0, 0, 0);
    // _buildLista creates pila_, lista_ and the model, which _redibujarLista reads right after;
    // this order must hold.
    _buildLista(area);
    raiz->addWidget(area, 1);
    if (!soloLectura_)
        raiz->addWidget(_buildComposer());

    _redibujarLista();
    // Started without awaiting: it shows the spinner at once and finishes when the listing
    // arrives, its QPointer covering a sheet closed meanwhile.
    _cargarTareas();
}

TareasSideSheet::~TareasSideSheet() = default;

QMenu* TareasSideSheet::menuPrioridad() const { return menu_; }

QSize TareasSideSheet::sizeHint() const
{
    // 420 wide from a 600-wide window; below that, as wide as the place allows.
    const int ancho = ui::anchoVentana(this);
    // Worked: an 800-wide window gives 420, a 500-wide one gives 500, and an unknown width (0 or
    // less) falls back to 420.
    return {ancho >= 600 || ancho <= 0 ? 420 : ancho, 480};
}

void TareasSideSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the whole sheet white so no parent background shows between the header, the rule and
    // the list.
    p.fillRect(rect(), Qt::white);
}

QWidget* TareasSideSheet::_buildComposer()
{
    // Builds the bottom composer: a 2-pixel shadow and a line, an input box with the title line, a
    // separator and the note field, then the tool row with date, priority and note toggles, a
    // stretch and the Add button. Return in the title field adds the task just as the button does.
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("compositor"));
    conFondo(barra, ui::tema::color(ui::tema::fondoCompositor));
    auto* v = new QVBoxLayout(barra);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A faint shadow and a grey line above the bar.
    auto* sombra = new QWidget(barra);
    sombra->setFixedHeight(2);
    conFondo(sombra, QColor(0, 0, 0, 8));
    v->addWidget(sombra);
    v->addWidget(linea(Qt::Horizontal, lineaClara(), barra));
    auto* dentro = new QVBoxLayout();
    dentro->setContentsMargins(16, 12, 16, 12);
    dentro->setSpacing(12);

    auto* caja = new Tile(barra);
    caja->setObjectName(QStringLiteral("cajaEntrada"));
    caja->setAspecto(Qt::white, lineaClara(), 10);
    auto* cv = new QVBoxLayout(caja);
    cv->setContentsMargins(12, 6, 12, 6);
    cv->setSpacing(4);
    _tituloController = new QLineEdit(caja);
    _tituloController->setObjectName(QStringLiteral("tituloTarea"));
    _tituloController->setFrame(false);
    _tituloController->setPlaceholderText(QStringLiteral("Agregar una nota o tarea"));
    _tituloController->setAccessibleName(QStringLiteral("Agregar una nota o tarea"));
    _tituloController->setFont(fuente(14, QFont::Medium));
    _tituloController->setMinimumHeight(32);
    connect(_tituloController, &QLineEdit::returnPressed, this, [this] { _agregarTarea(); });
    cv->addWidget(_tituloController);
    lineaNota_ = linea(Qt::Horizontal, lineaSuave(), caja);
    cv->addWidget(lineaNota_);
    _notaController = new QPlainTextEdit(caja);
    _notaController->setObjectName(QStringLiteral("notaTarea"));
    _notaController->setFrameShape(QFrame::NoFrame);
    _notaController->setPlaceholderText(QStringLiteral("Nota adicional"));
    _notaController->setAccessibleName(QStringLiteral("Nota adicional"));
    _notaController->setFont(fuente(13));
    _notaController->setTabChangesFocus(true);
    // One to two lines shown; more scroll.
    _notaController->setFixedHeight(QFontMetrics(_notaController->font()).lineSpacing() * 2 + 12);
    cv->addWidget(_notaController);
    // The box shows the keyboard's ring for either input.
    marcarFoco(caja, 10, _tituloController);
    marcarFoco(caja, 10, _notaController);
    dentro->addWidget(caja);

    auto* herramientas = new QHBoxLayout();
    herramientas->setSpacing(6);
    botonFecha_ =
        new BotonGlifo(QStringLiteral("calendar_today"), 18, grisMedio(), QStringLiteral("Añadir fecha"), barra);
    botonFecha_->setObjectName(QStringLiteral("botonFecha"));
    botonFecha_->setLado(36);
    connect(botonFecha_, &QAbstractButton::clicked, this, [this] { _seleccionarFecha(); });
    botonPrioridad_ =
        new BotonGlifo(QStringLiteral("outlined_flag"), 18, grisMedio(), QStringLiteral("Prioridad"), barra);
    botonPrioridad_->setObjectName(QStringLiteral("botonPrioridad"));
    botonPrioridad_->setLado(36);
    connect(botonPrioridad_, &QAbstractButton::clicked, this, [this] { _abrirPrioridades(); });
    botonNota_ =
        new BotonGlifo(QStringLiteral("article_outlined"), 18, grisMedio(), QStringLiteral("Añadir nota"), barra);
    botonNota_->setObjectName(QStringLiteral("botonNota"));
    botonNota_->setLado(36);
    connect(botonNota_, &QAbstractButton::clicked, this, [this] { _alternarNota(); });
    herramientas->addWidget(botonFecha_);
    herramientas->addWidget(botonPrioridad_);
    herramientas->addWidget(botonNota_);
    herramientas->addStretch();
    // A filled button in the accent colour, 36 high, with a 16-pixel white spinner shown while
    // busy, see _setGuardando.
    auto aspecto = Boton::aspecto(Boton::Tipo::Relleno, marca(), 14, 36);
    aspecto.spinner = 16;
    aspecto.colorSpinner = Qt::white;
    aspecto.ocupadoSinTexto = true;
    botonAgregar_ = new Boton(QStringLiteral("Agregar"), QString(), aspecto, barra);
    botonAgregar_->setObjectName(QStringLiteral("botonAgregar"));
    connect(botonAgregar_, &QAbstractButton::clicked, this, [this] { _agregarTarea(); });
    herramientas->addWidget(botonAgregar_);
    dentro->addLayout(herramientas);
    v->addLayout(dentro);
    // Brings the tools in line with the initial state and hides the note line and field until the
    // note tool is used.
    _redibujarHerramientas();
    return barra;
}

void TareasSideSheet::_redibujarHerramientas()
{
    // Does nothing on a read-only sheet, which has no composer, or before _buildComposer has
    // created the tools.
    if (soloLectura_ || !botonFecha_)
        return;
    aspectoHerramienta(botonFecha_, _fechaSeleccionada.has_value(), marca());
    setDescripcion(botonFecha_, _fechaSeleccionada
                                    ? QString(QStringLiteral("Fecha: ") + fechaCorta(*_fechaSeleccionada))
                                    : QStringLiteral("Añadir fecha"));
    // Only priority 1 gets the filled flag; 2 is active in orange with the outlined flag, and 3,
    // the default, keeps the inactive look in grey with no background.
    botonPrioridad_->setNombre(_prioridadSeleccionada == 1 ? QStringLiteral("flag") : QStringLiteral("outlined_flag"));
    aspectoHerramienta(botonPrioridad_, _prioridadSeleccionada != 3, colorBandera(_prioridadSeleccionada));
    if (_prioridadSeleccionada == 3)
        botonPrioridad_->setColor(colorBandera(3));
    botonNota_->setNombre(_mostrarNota ? QStringLiteral("article") : QStringLiteral("article_outlined"));
    aspectoHerramienta(botonNota_, _mostrarNota, marca());
    lineaNota_->setVisible(_mostrarNota);
    _notaController->setVisible(_mostrarNota);
}

void TareasSideSheet::_buildLista(QWidget* area)
{
    // Builds the stack of three pages: the centred spinner, the empty message and the list of
    // cards. The model answers only title text, an accessible description and RolId; any other
    // role is empty.
    pila_ = new QStackedWidget(area);
    cargandoW_ = spinnerCentrado(nullptr, 32);
    cargandoW_->setObjectName(QStringLiteral("cargandoTareas"));
    auto* sin = new QWidget();
    sin->setObjectName(QStringLiteral("sinTareas"));
    auto* v = new QVBoxLayout(sin);
    v->addStretch();
    v->addWidget(new Glifo(QStringLiteral("check_circle_outline"), 64, lineaClara(), sin), 0, Qt::AlignHCenter);
    auto* l = etiqueta(QStringLiteral("No hay tareas pendientes"), fuente(15), gris(), sin);
    l->setAlignment(Qt::AlignCenter);
    v->addWidget(l, 0, Qt::AlignHCenter);
    v->addStretch();
    sinTareas_ = sin;

    modelo_ = new ui::ModeloLista<ProduccionTareaModel>(
        [](const ProduccionTareaModel& t, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return t.titulo;
            // The circle's state and action as its button said it, then the note and the date.
            case Qt::AccessibleDescriptionRole: {
                // For an open task titled Cortar the description reads "Completar Cortar", then
                // the note and the date, joined by comma and space.
                QStringList partes{t.estaCompletada() ? QStringLiteral("Tarea completada")
                                                      : QString(QStringLiteral("Completar ") + t.titulo)};
                if (t.notaAdicional)
                    partes << *t.notaAdicional;
                if (t.fechaVencimiento)
                    partes << fechaCorta(t.fechaVencimiento->date());
                return partes.join(QStringLiteral(", "));
            }
            case RolId: return t.id;
            default: return {};
            }
        },
        this);
    ui::ListaMaestra::Config c;
    c.rolId = RolId;
    c.nombreLista = QStringLiteral("listaTareas");
    c.titulo = QStringLiteral("Notas y tareas");
    c.radioFila = 10;
    // 12 below each row separates the cards; altoDe adds the same 12 to each measured height.
    c.margenFila = [](bool) { return QMargins(0, 0, 0, 12); };
    c.margenLista = [](bool) { return QMargins(20, 20, 20, 8); };
    c.altoDe = [this](const QModelIndex& i, int ancho, bool) {
        // Measured once per row and width: a long list asks again on every layout.
        const int fila = lista_->proxy()->mapToSource(i).row();
        const ProduccionTareaModel& t = modelo_->fila(fila);
        // altos_ maps a source row to the width it was measured at and the height found; a new
        // width remeasures only that row.
        auto& alto = altos_[fila];
        if (alto.first != ancho)
            alto = {ancho, medirTarjeta(t, ancho).alto + 12};
        return alto.second;
    };
    c.pintar = [this](QPainter& p, const QRect& r, const QModelIndex& i, const ui::ListaMaestra::EstadoFila&) {
        const int fila = lista_->proxy()->mapToSource(i).row();
        const ProduccionTareaModel& t = modelo_->fila(fila);
        // The cards on screen keep their laid-out lines: a repaint draws them without a new layout.
        Tarjeta* tarjeta = pintadas_.object(fila);
        if (!tarjeta || tarjeta->ancho != r.width()) {
            tarjeta = new Tarjeta(medirTarjeta(t, r.width()));
            pintadas_.insert(fila, tarjeta);
        }
        // Drawn as touchable only for an open task on an editable sheet, the same test the row
        // action applies below.
        const bool tocable = !t.estaCompletada() && !soloLectura_;
        pintarTarjeta(p, r, t, *tarjeta, tocable, completando_.contains(t.id), accion_ && accion_->encima(i),
                      accion_ && accion_->pulsada(i), accion_ ? accion_->angulo() : 0);
    };
    lista_ = new ui::ListaMaestra(std::move(c), modelo_, pila_);
    lista_->cabecera()->hide();
    conFondo(lista_, Qt::white);
    // The row action works on the circle only: its first function places the circle in view
    // coordinates, its second allows it for open tasks on an editable sheet.
    accion_ = new ui::AccionFila(
        lista_,
        [this](const QModelIndex& i, const QRect& fila) {
            return circuloTarjeta(modelo_->fila(lista_->proxy()->mapToSource(i).row())).translated(fila.topLeft());
        },
        [this](const QModelIndex& i) {
            return !soloLectura_ && !modelo_->fila(lista_->proxy()->mapToSource(i).row()).estaCompletada();
        });
    connect(accion_, &ui::AccionFila::ejecutada, this, [this](const QModelIndex& i) {
        const ProduccionTareaModel& t = modelo_->fila(i.row());
        // Checked again when the action fires, as the row's state may differ from when it was
        // pressed.
        if (!t.estaCompletada() && !soloLectura_)
            _completarTarea(t.id);
    });
    // Page order is spinner, empty message, list; pages are switched by widget, not by index.
    pila_->addWidget(cargandoW_);
    pila_->addWidget(sinTareas_);
    pila_->addWidget(lista_);
    areaLista_->addWidget(pila_);
}

void TareasSideSheet::_redibujarLista()
{
    // Shows the spinner while loading; otherwise shows the empty message or the list and refills
    // the model with _tareas, keeping the current row by id.
    if (_isLoading) {
        // The list gives way to the spinner; the keyboard waits on the sheet and comes back.
        if (lista_->vista()->hasFocus()) {
            focoEnLista_ = true;
            pila_->setFocus(Qt::OtherFocusReason);
        }
        pila_->setCurrentWidget(cargandoW_);
        return;
    }
    // With no tasks the empty page shows, yet the model is still refilled so no old card stays in
    // it.
    pila_->setCurrentWidget(_tareas.isEmpty() ? sinTareas_ : static_cast<QWidget*>(lista_));
    lista_->llenar(lista_->empezarCarga(false), [this] {
        ui::conservarActual(lista_->vista(), RolId, [this] {
            // Both row-keyed caches are emptied before the rows change, inside conservarActual so
            // the current row is found again by id after poner.
            altos_.clear();
            altos_.reserve(_tareas.size());
            pintadas_.clear();
            modelo_->poner(_tareas);
        });
    });
    // Focus returns to the view only if it was taken from it, there is a card to focus, and
    // nothing has taken focus from the stack since; the flag is reset either way.
    if (focoEnLista_ && !_tareas.isEmpty() && pila_->hasFocus())
        lista_->vista()->setFocus(Qt::OtherFocusReason);
    focoEnLista_ = false;
}

QCoro::Task<void> TareasSideSheet::_cargarTareas()
{
    // Reloads the tasks of produccionId_. Each call takes a new generation; a call that is no
    // longer the latest drops its result without touching _isLoading, since the later call clears
    // it. Example: load A gets 4, load B gets 5; if A ends last it finds 5 and returns.
    QPointer self(this);
    const int generacion = ++generacion_;
    _isLoading = true;
    _redibujarLista();
    std::optional<QList<ProduccionTareaModel>> lista;
    try {
        auto t = _tareaService.obtenerTareas(produccionId_);
        // While the listing travels.
        prepararLetras();
        lista = (co_await std::move(t)).datos;
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando tareas: ") + QString::fromUtf8(e.what()));
    }
    // self is null if the sheet was destroyed during the await.
    if (!self || generacion != generacion_)
        co_return;
    // A call that threw keeps what was shown, but the spinner never stays.
    if (lista)
        _tareas = std::move(*lista);
    _isLoading = false;
    _redibujarLista();
}

void TareasSideSheet::_setGuardando(bool guardando)
{
    // _isSaving blocks a second _agregarTarea while one is in flight; the Add button shows its
    // spinner and is disabled meanwhile.
    _isSaving = guardando;
    if (botonAgregar_) {
        botonAgregar_->setOcupado(guardando);
        botonAgregar_->setEnabled(!guardando);
    }
}

QCoro::Task<void> TareasSideSheet::_agregarTarea()
{
    QPointer self(this);
    // Returns at once while a save runs, on a read-only sheet, or with no composer.
    if (_isSaving || soloLectura_ || !_tituloController)
        co_return;
    const QString titulo = _tituloController->text().trimmed();
    // A title of only spaces counts as empty and nothing is sent.
    if (titulo.isEmpty())
        co_return;
    const QString nota = _notaController->toPlainText().trimmed();
    // A blank or whitespace-only note is sent as no note at all.
    const std::optional<QString> notaAdicional = nota.isEmpty() ? std::nullopt : std::optional<QString>(nota);
    // While a task is saved, only the close button closes the panel; it stays open after.
    auto guardado = ui::form::guardar(
        this, [this](bool ocupado) { _setGuardando(ocupado); },
        {.exito = QStringLiteral("Tarea agregada"),
         .cierra = false,
         .error = QStringLiteral("Error al guardar"),
         .consola = QStringLiteral("Error guardando tarea: ")},
        [servicio = _tareaService, id = produccionId_, titulo, notaAdicional, prioridad = _prioridadSeleccionada,
         fecha = _fechaSeleccionada]() mutable {
            // The lambda holds copies of the service, id, title, note, priority and date, so edits
            // made while the save runs do not change what is sent.
            return servicio.registrarTarea(id, titulo, notaAdicional, prioridad, fecha);
        });
    const bool guardada = co_await std::move(guardado);
    // On failure or a closed sheet the composer keeps its text and choices.
    if (!self || !guardada)
        co_return;
    // Only after a successful save: the composer is cleared and the whole list reloaded to show
    // the new task.
    _resetInput();
    _cargarTareas();
}

QCoro::Task<void> TareasSideSheet::_completarTarea(QString tareaId)
{
    // The id is taken by value, since the model row it came from may be replaced during the await.
    // completarTarea is given completando_ and _mostrarCompletando, which animates the circles
    // while that set is not empty; an empty result ends here with no message.
    if (soloLectura_)
        co_return;
    const auto r =
        co_await ui::completarTarea(this, _tareaService, completando_, tareaId, [this] { _mostrarCompletando(); });
    if (!r)
        co_return;
    if (r->exito) {
        NotificationService::instance().showSuccess(this, QStringLiteral("Tarea completada"));
        _cargarTareas();
    } else {
        // mensajeO supplies the message to show, with "Error al completar" as its fallback text.
        NotificationService::instance().showError(this, r->mensajeO(QStringLiteral("Error al completar")));
    }
}

// pintarTarjeta spins the circle of each task in completando_ using accion_'s angle, so the
// animation runs while any completion is pending.
void TareasSideSheet::_mostrarCompletando() { accion_->setAnimando(!completando_.isEmpty()); }

QCoro::Task<void> TareasSideSheet::_seleccionarFecha()
{
    QPointer self(this);
    try {
        // Today comes from the platform clock; the dialog allows from 365 days before to 730
        // after, starting on the chosen date or today.
        const QDate hoy = plataforma::Plataforma::clock().ahora().date();
        auto t = ui::dialogoFecha(this, QStringLiteral("Seleccionar fecha"), hoy.addDays(-365), hoy.addDays(730),
                                  _fechaSeleccionada.value_or(hoy));
        const std::optional<QDate> dia = co_await std::move(t);
        // A cancelled dialog returns no day and keeps the previous choice.
        if (!self || !dia)
            co_return;
        _fechaSeleccionada = *dia;
        _redibujarHerramientas();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error eligiendo fecha: ") + QString::fromUtf8(e.what()));
    }
}

void TareasSideSheet::_resetInput()
{
    // Brings the composer back to its start: no text, priority 3, no date, note hidden;
    // _redibujarHerramientas hides the note field again.
    _tituloController->clear();
    _notaController->clear();
    _prioridadSeleccionada = 3;
    _fechaSeleccionada.reset();
    _mostrarNota = false;
    _redibujarHerramientas();
}

void TareasSideSheet::_setPrioridad(int prioridad)
{
    _prioridadSeleccionada = prioridad;
    _redibujarHerramientas();
}

void TareasSideSheet::_alternarNota()
{
    _mostrarNota = !_mostrarNota;
    // Hiding the note field also empties the note.
    if (!_mostrarNota)
        _notaController->clear();
    _redibujarHerramientas();
    // Showing the field also moves the keyboard into it.
    if (_mostrarNota)
        _notaController->setFocus(Qt::OtherFocusReason);
}

void TareasSideSheet::_abrirPrioridades()
{
    // Only one priority menu at a time; a click on the tool while it is open does nothing.
    if (menu_)
        return;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menuPrioridad"));
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    struct Opcion {
        int valor;
        QString texto;
        QRgb color;
    };
    for (const Opcion& o : {Opcion{1, QStringLiteral("Alta"), ui::tema::rojoAviso},
                            Opcion{2, QStringLiteral("Media"), ui::tema::naranjaAtencion},
                            Opcion{3, QStringLiteral("Baja"), ui::tema::azulBaja}}) {
        auto* accion = new QWidgetAction(menu_);
        // Each entry is a widget inside a QWidgetAction, painted by EntradaPrioridad with its flag
        // in the colour listed here for that priority.
        auto* entrada = new EntradaPrioridad(o.texto, ui::tema::color(o.color));
        entrada->setObjectName(QString(QStringLiteral("prioridad") + o.texto));
        const int valor = o.valor;
        // valor is copied per entry so each lambda sets its own priority; the menu is closed after
        // the choice.
        connect(entrada, &QAbstractButton::clicked, this, [this, valor] {
            _setPrioridad(valor);
            if (menu_)
                menu_->close();
        });
        accion->setDefaultWidget(entrada);
        menu_->addAction(accion);
    }
    // The menu is scheduled for deletion whenever it hides, by a choice or by a dismissal.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        if (menu_)
            menu_->deleteLater();
    });
    // Above the button.
    const QSize s = menu_->sizeHint();
    // Moved up by the menu's height plus 4, so its bottom sits 4 above the button's top and its
    // left edge lines up with the button's left.
    menu_->popup(botonPrioridad_->mapToGlobal(QPoint(0, -s.height() - 4)));
}
