/*
 * Lists productions in a `ui::MaestroDetalle` with the tabs "Vigente" and "Historial", backed by a
 * `ModeloLista` of `Fila` whose rows are painted by hand. The config wires the data roles, a
 * filter over lowercase copies, the row height and margins, the painting, and detail factories
 * that build a `DetalleProduccionScreen` from the selected row. `_cargarDatos` fetches the
 * productions for the tab's state code ("PE" or "CO") and fills the model through the
 * master-detail's load generation. A tab change and the closing of the new-production form both
 * reload. `disponerFila` and `altoFila` must agree on the vertical steps of a card, for both the
 * wide and the narrow arrangement.
 */
#include "screens/produccion_screen.h"

#include "net/consola.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/etapas_timeline.h"
#include "services/api_config_service.h"
#include "services/produccion_service.h"
#include "ui/botones/boton.h"
#include "ui/botones/chip.h"
#include "ui/formularios/formulario.h"
#include "ui/listas/maestro_detalle.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/colores.h"
#include "ui/tema/pintura.h"
#include "ui/textos/texto_recortado.h"
#include "widgets/sheets/nueva_produccion_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

// `RolId` reuses `MaestroDetalle`'s id role, so the master-detail reads ids through it; `RolFila`,
// the next value, carries the whole `ProduccionLista`.
enum Rol { RolId = ui::MaestroDetalle::RolId, RolFila };

// The row fonts, made once: a row is painted many times.
struct Fuentes {
    QFont modelo, fecha, cliente, etapa;
    // The metrics are declared after the fonts, so their initializers measure fonts that are
    // already built; swapping the two member lines would measure unconstructed fonts.
    QFontMetrics mModelo, mFecha, mCliente, mEtapa;
    // Wide cards use smaller fonts (for example, a model of 14 against 16) and a Medium stage font
    // instead of Bold.
    explicit Fuentes(bool ancho)
        : modelo(fuente(ancho ? 14 : 16, QFont::Bold)), fecha(fuente(ancho ? 11 : 12)),
          cliente(fuente(ancho ? 13 : 14)), etapa(ancho ? fuente(11, QFont::Medium) : fuente(11, QFont::Bold)),
          mModelo(modelo), mFecha(fecha), mCliente(cliente), mEtapa(etapa)
    {}
    static const Fuentes& de(bool ancho)
    {
        // Both sets are function-local statics, built on the first call and shared by every later
        // row.
        static const Fuentes a(true), n(false);
        return ancho ? a : n;
    }
};

// Card paddings and gaps.
constexpr QMargins kRellenoAncho(14, 10, 14, 11);
constexpr QMargins kRellenoEstrecho(18, 14, 12, 16);
// The chevron's size and the width reserved for it at the right of a narrow card.
constexpr int kChevron = 22;

int altoFila(bool ancho)
{
    // These sums must match the steps in `disponerFila`, plus the bottom row margin. With wide
    // heights of 20, 17 and 15, the total is 10+20+3+17+3+15+11+4 = 83.
    const Fuentes& f = Fuentes::de(ancho);
    if (ancho)
        return kRellenoAncho.top() + f.mModelo.height() + 3 + f.mCliente.height() + 3 + f.mEtapa.height() +
               kRellenoAncho.bottom() + ProduccionScreen::margenFila(true).bottom();
    return kRellenoEstrecho.top() + f.mModelo.height() + 4 + f.mCliente.height() + 8 + qMax(f.mEtapa.height() + 8, 14) +
           kRellenoEstrecho.bottom() + ProduccionScreen::margenFila(false).bottom();
}

// Reads back the copy of the record stored under `RolFila`.
ProduccionLista registro(const QModelIndex& i) { return i.data(RolFila).value<ProduccionLista>(); }

void pintarFila(QPainter& p, const QRect& tarjeta, const QModelIndex& i, const ui::ListaMaestra::EstadoFila& e,
                bool ancho)
{
    const ProduccionLista r = registro(i);
    const auto d = ProduccionScreen::disponerFila(tarjeta, ancho, r);
    const Fuentes& f = Fuentes::de(ancho);
    // The tile is inset 2 px at the sides, 1 px at the top and 3 px at the bottom inside the card.
    const QRectF fondo = QRectF(tarjeta).adjusted(2, 1, -2, -3);
    // A wide row gets a white tile only while selected; every narrow row gets a bordered tile,
    // dimmed slightly by `darker(104)` while pressed.
    if (ancho) {
        if (e.seleccionada)
            pintarTile(p, fondo, 10, Qt::white, Qt::transparent, true);
    } else {
        pintarTile(p, fondo, 12, e.pulsada ? QColor(Qt::white).darker(104) : QColor(Qt::white), lineaClara(), true);
    }
    p.setFont(f.modelo);
    p.setPen(casiNegro());
    p.drawText(d.modelo, Qt::AlignLeft | Qt::AlignVCenter, d.textoModelo);
    p.setFont(f.cliente);
    p.setPen(ancho ? grisOscuro() : grisMedio());
    p.drawText(d.cliente, Qt::AlignLeft | Qt::AlignVCenter, d.textoCliente);
    p.setFont(f.fecha);
    // In wide rows, the date takes the brand colour only on the selected row.
    p.setPen(ancho && e.seleccionada ? marca() : gris());
    p.drawText(d.fecha, Qt::AlignLeft | Qt::AlignVCenter, d.textoFecha);
    if (ancho) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(e.seleccionada ? marca() : grisClaro());
        // A 6 px dot sits in the 12 px indentation that `disponerFila` leaves before the stage
        // text.
        p.drawEllipse(QRectF(d.etapa.left() - 12, d.etapa.center().y() - 2.5, 6, 6));
        p.restore();
        p.setFont(f.etapa);
        p.setPen(grisMedio());
        p.drawText(d.etapa, Qt::AlignLeft | Qt::AlignVCenter, d.textoEtapa);
    } else {
        // The 14 px history glyph fills the 14 + 6 px that `disponerFila` reserves before the
        // date.
        pintarGlifo(p, QRectF(d.fecha.left() - 20, d.fecha.center().y() - 6.5, 14, 14), QStringLiteral("history"),
                    gris(), 14);
        // The stage in a light grey chip.
        pintarChip(p, QRectF(d.etapa), d.textoEtapa, f.etapa, grisTexto(), 0.07);
        // The chevron is right-aligned inside the padding, in the `kChevron` space kept out of the
        // text width.
        const QRect interior = tarjeta.marginsRemoved(kRellenoEstrecho);
        pintarGlifo(p,
                    QRectF(interior.right() - kChevron + 1, interior.center().y() - kChevron / 2.0, kChevron, kChevron),
                    QStringLiteral("chevron_right"), grisClaro(), kChevron);
    }
}

} // namespace

ProduccionScreen::FilaDispuesta ProduccionScreen::disponerFila(const QRect& tarjeta, bool ancho,
                                                               const ProduccionLista& p)
{
    const Fuentes& f = Fuentes::de(ancho);
    FilaDispuesta d;
    d.textoFecha = _formatDate(p.fechaInicio);
    if (ancho) {
        // In wide cards the model and the date share the first line, then come the client and the
        // stage on lines of their own.
        const QRect in = tarjeta.marginsRemoved(kRellenoAncho);
        int y = in.top();
        const int anchoFecha = f.mFecha.horizontalAdvance(d.textoFecha);
        const int h1 = f.mModelo.height();
        // The date keeps its width; the model name gives way.
        d.fecha = QRect(in.right() + 1 - anchoFecha, y, anchoFecha, h1);
        // `qMax` keeps the width from going negative when the date is wider than the card. For
        // example, an inner width of 270 and a date width of 60 leave the model 202.
        d.modelo = QRect(in.left(), y, qMax(0, in.width() - anchoFecha - 8), h1);
        y += h1 + 3;
        d.cliente = QRect(in.left(), y, in.width(), f.mCliente.height());
        y += f.mCliente.height() + 3;
        d.etapa = QRect(in.left() + 12, y, qMax(0, in.width() - 12), f.mEtapa.height());
    } else {
        const QRect in = tarjeta.marginsRemoved(kRellenoEstrecho);
        // The text column stops 8 px before the chevron.
        const int texto = qMax(0, in.width() - kChevron - 8);
        int y = in.top();
        d.modelo = QRect(in.left(), y, texto, f.mModelo.height());
        y += f.mModelo.height() + 4;
        d.cliente = QRect(in.left(), y, texto, f.mCliente.height());
        y += f.mCliente.height() + 8;
        const int alto = qMax(f.mEtapa.height() + 8, 14);
        // The date starts after the 14 px glyph and a 6 px gap.
        const int xFecha = in.left() + 14 + 6;
        const int anchoFecha = f.mFecha.horizontalAdvance(d.textoFecha);
        d.fecha = QRect(xFecha, y, anchoFecha, alto);
        const int xChip = xFecha + anchoFecha + 12;
        // The chip gets its natural width, capped by the space left up to the text edge and by 0.
        // For example, with `in.left` 18, `texto` 200 and a date width of 50, `xChip` is 100 and
        // the cap is 118.
        const int chip = qMin(anchoChip(p.etapaActual, f.etapa), qMax(0, in.left() + texto - xChip));
        d.etapa = QRect(xChip, y, chip, alto);
        // `textoChip` is given the final chip width; wide stage text is elided below instead.
        d.textoEtapa = textoChip(p.etapaActual, f.etapa, chip);
    }
    // Each text is elided to the width of its rect, so long values end in an ellipsis rather than
    // overflowing.
    d.textoModelo = f.mModelo.elidedText(p.modelo, Qt::ElideRight, d.modelo.width());
    d.textoCliente = f.mCliente.elidedText(p.cliente, Qt::ElideRight, d.cliente.width());
    if (ancho)
        d.textoEtapa = f.mEtapa.elidedText(p.etapaActual, Qt::ElideRight, d.etapa.width());
    return d;
}

// The bottom margin is the gap between cards, and `altoFila` counts it in the row height.
QMargins ProduccionScreen::margenFila(bool ancho) { return ancho ? QMargins(12, 0, 12, 4) : QMargins(16, 0, 16, 8); }

ProduccionScreen::ProduccionScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("produccionScreen"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    modelo_ = new ui::ModeloLista<Fila>(
        [](const Fila& f, int rol) -> QVariant {
            switch (rol) {
            case Qt::DisplayRole: return f.p.modelo;
            case Qt::AccessibleTextRole:
                return QString(f.p.modelo + QStringLiteral(", ") + f.p.cliente + QStringLiteral(", ") +
                               f.p.etapaActual);
            case RolId: return f.p.id;
            // The start date as the row shows it ("--" when none).
            case Qt::AccessibleDescriptionRole: return _formatDate(f.p.fechaInicio);
            case RolFila: return QVariant::fromValue(f.p);
            // Every other role yields an empty QVariant.
            default: return {};
            }
        },
        this);

    ui::MaestroDetalle::Config c;
    c.nombre = QStringLiteral("Produccion");
    c.tituloLista = QStringLiteral("Producción");
    c.pistaAncha = c.pistaEstrecha = QStringLiteral("Buscar producción");
    c.tabs = {QStringLiteral("Vigente"), QStringLiteral("Historial")};
    c.anchoColumna = 300;
    c.filtro = [this](const QModelIndex& i, const QString& q) {
        // The model name, the id and the month; not the client nor the stage.
        const Fila& f = modelo_->fila(i.row());
        // Matches against the lowercase copies built once per load in `_cargarDatos`.
        return f.modelo.contains(q) || f.id.contains(q) || f.mes.contains(q);
    };
    c.altoFila = altoFila;
    c.margenFila = margenFila;
    c.margenLista = [](bool ancho) { return ancho ? QMargins(0, 4, 0, 8) : QMargins(0, 12, 0, 8); };
    c.margenCabecera = [](bool ancho) { return QMargins(20, ancho ? 22 : 16, 20, 12); };
    c.radioFila = 10;
    // Reads `maestro_` only at paint time; it is assigned below, before any row can be painted.
    c.pintar = [this](QPainter& p, const QRect& tarjeta, const QModelIndex& i, const ui::ListaMaestra::EstadoFila& e) {
        pintarFila(p, tarjeta, i, e, maestro_->esAncho());
    };
    // Built before `maestro_` exists; its button's lambda reads `maestro_` only when clicked.
    c.encabezado = _buildSidebarHeader();
    c.marcaEstrecha = true;
    c.fondos.estrecho = fondoPagina();
    c.fondos.cabeceraEstrecha = fondoColumna();
    c.iconoVacio = QStringLiteral("inbox");
    c.ladoIconoVacio = 64;
    c.textoVacio = QStringLiteral("Selecciona una producción");
    // Keyed by the order's id: another order builds a new detail, the same one keeps it.
    c.detallePorSeleccion = true;
    c.detalle = [this](QString id) { return _detalle(std::move(id)); };
    // Coming back from the page reloads nothing.
    c.pagina = [this](const QString& id) { return _nuevoDetalle(id); };
    maestro_ = new ui::MaestroDetalle(std::move(c), modelo_, this);
    raiz->addWidget(maestro_);
    connect(maestro_, &ui::MaestroDetalle::tabCambiada, this, [this](int tab) {
        // The new-production button shows only on tab 0 ("Vigente").
        botonNueva_->setVisible(tab == 0);
        // The search and the selection are already cleared.
        _cargarDatos(true);
    });
    // The first load, with the spinner.
    _cargarDatos(true);
}

ProduccionScreen::~ProduccionScreen() = default;

QString ProduccionScreen::_estadoTab() const
{
    // Tab 0 maps to "PE", any other tab to "CO"; the same code also becomes the detail's `estado`.
    return maestro_->tab() == 0 ? QStringLiteral("PE") : QStringLiteral("CO");
}

// ---------------------------------------------------------------------------------------------
// Behaviour

QCoro::Task<void> ProduccionScreen::_cargarDatos(bool mostrarCargando)
{
    QPointer self(this);
    try {
        // Only the latest load counts: an answer for a tab left meanwhile is dropped.
        const int generacion = maestro_->empezarCarga(mostrarCargando);
        // The service is built per load from the current base URL.
        ProduccionService servicio(ApiConfigService::instance().baseUrl());
        auto lista = (co_await servicio.getProducciones(_estadoTab())).datos;
        // The screen was destroyed during the request.
        if (!self)
            co_return;
        maestro_->llenar(generacion, [&] {
            QList<Fila> filas;
            filas.reserve(lista.size());
            for (auto& p : lista) {
                // Lowercase copies are made once per load, so filtering does not lowercase every
                // row on each keystroke.
                Fila f{std::move(p), {}, {}, {}};
                f.modelo = f.p.modelo.toLower();
                f.id = f.p.id.toLower();
                f.mes = f.p.mesProduccion.toLower();
                filas.append(std::move(f));
            }
            modelo_->poner(std::move(filas));
        });
    } catch (const std::exception& e) {
        // Only `std::exception` is caught; the failure is only logged.
        net::consola(QStringLiteral("Error cargando producciones: ") + QString::fromUtf8(e.what()));
    }
}

const ProduccionLista* ProduccionScreen::_registro(const QString& id) const
{
    // A linear search over the current rows; the pointer refers into the model's own rows and is
    // used at once by `_nuevoDetalle`.
    for (const Fila& f : modelo_->filas())
        if (f.p.id == id)
            return &f.p;
    return nullptr;
}

// The row's values at the time of the tap; the detail loads the rest itself.
QWidget* ProduccionScreen::_nuevoDetalle(const QString& id) const
{
    const ProduccionLista* p = _registro(id);
    // Null when the id is no longer among the rows.
    return p ? new DetalleProduccionScreen(_mapaDetalle(*p)) : nullptr;
}

// Ready at once: the pane shows no spinner of its own.
QCoro::Task<QWidget*> ProduccionScreen::_detalle(QString id) { co_return _nuevoDetalle(id); }

ProduccionAbierta ProduccionScreen::_mapaDetalle(const ProduccionLista& p) const
{
    // The fields map in order to `id`, `nombre`, `cliente`, `etapa`, `mes` and `estado`; `estado`
    // is the tab's code rather than a value from the row.
    return {p.id, p.modelo, p.cliente, p.etapaActual, p.mesProduccion, _estadoTab()};
}

QString ProduccionScreen::_formatDate(const QString& texto)
{
    // An empty text becomes `std::nullopt`, which the row shows as "--".
    return formatoFechaCorta(texto.isEmpty() ? std::nullopt : std::optional<QString>(texto));
}

// The form opener measures the window by the list's own threshold (800): no need for the layout.
QCoro::Task<void> ProduccionScreen::_abrirNuevaProduccion(bool)
{
    QPointer self(this);
    try {
        // Without a `Navigator` above this screen, nothing opens and nothing reloads.
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        // Awaits until the form closes; the bool parameter is not used.
        co_await ui::abrirFormulario(this, new NuevaProduccionSheet(), 800, op);
        if (!self)
            co_return;
        // Saved, cancelled or dismissed: the list reloads for the current tab.
        _cargarDatos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo nueva producción: ") + QString::fromUtf8(e.what()));
    }
}

QWidget* ProduccionScreen::_buildSidebarHeader()
{
    auto* cab = new QWidget();
    auto* titulo = new QHBoxLayout(cab);
    titulo->setContentsMargins(0, 0, 0, 0);
    auto* t = etiqueta(QStringLiteral("Producción"), 20, QFont::Bold, casiNegro(), cab);
    QFont f = t->font();
    // Tightens the title by 0.5 px per letter.
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    t->setFont(f);
    titulo->addWidget(t);
    titulo->addStretch();
    auto* mas = new BotonGlifo(QStringLiteral("add"), 24, marca(), QStringLiteral("Nueva Producción"), cab);
    mas->setObjectName(QStringLiteral("botonNuevaProduccion"));
    mas->setLado(34);
    // Narrow opens the form in the bottom sheet, wide in the dialog.
    connect(mas, &QAbstractButton::clicked, this, [this] { _abrirNuevaProduccion(!maestro_->esAncho()); });
    // Kept so that a tab change can hide or show the button.
    botonNueva_ = mas;
    titulo->addWidget(mas);
    // Keep the row's height when the button is hidden.
    auto* alto = new QWidget(cab);
    // A 0 × 34 spacer matches `setLado(34)`, so hiding the button keeps the header the same
    // height.
    alto->setFixedSize(0, 34);
    titulo->addWidget(alto);
    return cab;
}
