/*
 * Builds the production detail's counters: three document cards under "Resumen" and two movement
 * cards under "Control de movimientos". Each card is described by a row in one of two static
 * tables, `tarjetas()` and `tarjetasMovimientos()`. A row holds the card's object name, texts,
 * colours and pointers to `ProduccionResumen` members. The constructor builds the cards once, in
 * table order, and keeps their labels in arrays indexed the same way. `mostrar` reads the same
 * rows again, through the same member pointers, to fill those labels from a summary. The table
 * index is therefore what ties a card, its stored widgets and its figure together.
 */
#include "screens/detalle_produccion_partes.h"

#include "net/cifras.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/etiquetas.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

QColor rojo() { return ui::tema::color(ui::tema::rojoTexto); }
QColor teal() { return ui::tema::color(ui::tema::turquesa700); }

QLabel* seccion(const QString& texto, QWidget* parent)
{
    auto* l = etiqueta(texto, 13, QFont::Bold, grisMedio(), parent);
    QFont f = l->font();
    // Section titles get 0.3 px of extra letter spacing on top of the bold grey label.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    l->setFont(f);
    return l;
}

// A missing value reads "0".
QString cifra(std::optional<qint64> valor) { return QString::number(valor.value_or(0)); }

} // namespace

// One document card: what it shows, the summary field it counts and the sheet it opens.
struct DetalleProduccionResumen::Tarjeta {
    QString objeto;
    QString etiqueta;
    QString icono;
    QColor color;
    // A pointer to the summary field the card counts, read in `mostrar` as `r.*t.valor`.
    qint64 ProduccionResumen::*valor;
    // A pointer to one of the `detalle` title constants. The click handler copies the string it
    // points to.
    const QString* titulo;
};

// One movement card: its big figure is entra − sale.
struct DetalleProduccionResumen::TarjetaMovimientos {
    struct Metrica {
        QString etiqueta;
        qint64 ProduccionResumen::*valor;
        QColor color;
    };
    QString objeto;
    QString titulo;
    QString glifo; // before the title, or none
    QString objetoCifra;
    qint64 ProduccionResumen::*entra;
    qint64 ProduccionResumen::*sale;
    QList<Metrica> metricas;
    // Only one of `asignados` and `tag` is created for each card, and the other stays null.
    // `mostrar` checks which one exists.
    bool conAsignados; // the seamstresses' badge; otherwise the tag that lights when pieces are out
    QString boton;
    QString objetoBoton;
};

namespace {

// The tables are defined at the end of the file. As function-local statics, they are built on
// their first call rather than at program start.
const std::array<DetalleProduccionResumen::Tarjeta, 3>& tarjetas();
const std::array<DetalleProduccionResumen::TarjetaMovimientos, 2>& tarjetasMovimientos();

} // namespace

DetalleProduccionResumen::DetalleProduccionResumen(bool estrecho, QWidget* parent)
    : QWidget(parent), estrecho_(estrecho)
{
    auto* l = new QVBoxLayout(this);
    // Margins are 16 px in the narrow layout and 20 px in the wide one.
    const int m = estrecho ? 16 : 20;
    l->setContentsMargins(m, m, m, m);
    l->setSpacing(10);
    l->addWidget(seccion(QStringLiteral("Resumen"), this));
    // The row exists only in the narrow layout. Passing null to `_buildInspectorCard` selects the
    // wide card.
    QHBoxLayout* fila = nullptr;
    if (estrecho) {
        fila = new QHBoxLayout();
        fila->setSpacing(8);
        l->addLayout(fila);
    }
    for (std::size_t i = 0; i < documentos_.size(); ++i)
        _buildInspectorCard(i, l, fila);
    l->addSpacing(estrecho ? 8 : 14);
    l->addWidget(seccion(QStringLiteral("Control de movimientos"), this));
    for (std::size_t i = 0; i < movimientos_.size(); ++i)
        _buildMovimientosCard(i, l);
    // Only the wide column gets a stretch, which pushes the cards to the top.
    if (!estrecho)
        l->addStretch();
}

void DetalleProduccionResumen::_buildInspectorCard(std::size_t i, QVBoxLayout* columna, QLayout* fila)
{
    const Tarjeta& t = tarjetas()[i];
    // A card is compact exactly when a row was passed, which happens only in the narrow layout.
    const bool compacta = fila != nullptr;
    auto* card = new TileBoton(this);
    card->setObjectName(t.objeto);
    card->setAspecto(Qt::white, lineaClara(), 8);
    card->setAccessibleName(t.etiqueta);
    card->setText(t.etiqueta);
    auto* valor = etiqueta(QString(), compacta ? 18 : 20, QFont::Bold, casiNegro(), card);
    valor->setObjectName(QStringLiteral("valor"));
    // The labels inside the card let mouse events through, so a press anywhere on the card reaches
    // the `TileBoton` and emits `clicked`.
    valor->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* glifo = new Glifo(t.icono, compacta ? 18 : 22, t.color, card);
    if (!compacta) {
        card->setMinimumHeight(60);
        auto* l = new QHBoxLayout(card);
        l->setContentsMargins(16, 12, 16, 12);
        l->setSpacing(12);
        l->addWidget(glifo, 0, Qt::AlignVCenter);
        auto* lab = etiqueta(t.etiqueta, 14, QFont::DemiBold, grisTexto(), card);
        lab->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(lab, 1, Qt::AlignVCenter);
        l->addWidget(valor, 0, Qt::AlignVCenter);
        ui::rotular(lab, valor);
        auto* unds = etiqueta(QStringLiteral("unds"), 11, QFont::Normal, gris(), card);
        unds->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(unds, 0, Qt::AlignBottom);
        columna->addWidget(card);
    } else {
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(10, 10, 10, 10);
        l->setSpacing(6);
        auto* arriba = new QHBoxLayout();
        arriba->setSpacing(6);
        arriba->addWidget(glifo);
        auto* lab = new TextoRecortado(t.etiqueta, 1, card);
        lab->setFont(fuente(12, QFont::DemiBold));
        lab->setColor(grisTexto());
        lab->setAttribute(Qt::WA_TransparentForMouseEvents);
        arriba->addWidget(lab, 1);
        l->addLayout(arriba);
        l->addWidget(valor);
        ui::rotular(lab, valor);
        // The cast holds because the constructor creates the row as a `QHBoxLayout`. The stretch
        // factor 1 gives the three compact cards equal widths.
        static_cast<QHBoxLayout*>(fila)->addWidget(card, 1);
    }
    // The title is copied out of the table into the lambda, so the handler carries its own string.
    const QString titulo = *t.titulo;
    connect(card, &QAbstractButton::clicked, this, [this, titulo] { emit documentoPulsado(titulo); });
    // These slots are indexed like `tarjetas()`, and `mostrar` relies on that.
    documentos_[i] = card;
    iconos_[i] = glifo;
    valores_[i] = valor;
}

void DetalleProduccionResumen::_buildMovimientosCard(std::size_t i, QVBoxLayout* columna)
{
    const TarjetaMovimientos& t = tarjetasMovimientos()[i];
    Movimientos& v = movimientos_[i];
    auto* card = new Tile(this);
    card->setObjectName(t.objeto);
    card->setAspecto(Qt::white, lineaClara(), 12);
    auto* l = new QVBoxLayout(card);
    const int m = estrecho_ ? 12 : 16;
    l->setContentsMargins(m, m, m, m);
    l->setSpacing(estrecho_ ? 8 : 10);
    auto* arriba = new QHBoxLayout();
    // The first movement card has an empty glyph name, so it shows no icon and no gap.
    if (!t.glifo.isEmpty()) {
        arriba->setSpacing(6);
        arriba->addWidget(new Glifo(t.glifo, 16, teal(), card));
    }
    auto* titulo = seccion(t.titulo, card);
    arriba->addWidget(titulo);
    arriba->addStretch();
    // With these tables, "EN MÁQUINA" gets the badge of assigned seamstresses and "EN EXTERNOS"
    // gets the tag.
    if (t.conAsignados) {
        auto* badge = new Tile(card);
        badge->setAspecto(ui::tema::color(ui::tema::gris100), Qt::transparent, 8);
        auto* bl = new QHBoxLayout(badge);
        bl->setContentsMargins(8, 3, 8, 3);
        bl->setSpacing(4);
        bl->addWidget(new Glifo(QStringLiteral("people"), 14, grisMedio(), badge));
        v.asignados = etiqueta(QString(), 12, QFont::Bold, grisTexto(), badge);
        v.asignados->setObjectName(QStringLiteral("costurerosAsignados"));
        bl->addWidget(v.asignados);
        arriba->addWidget(badge);
    } else {
        v.tag = new Tile(card);
        v.tag->setObjectName(QStringLiteral("tagExternos"));
        // The tag is a bare 28×14 tile. Its colour is set later by `mostrar`.
        v.tag->setFixedSize(28, 14);
        arriba->addWidget(v.tag, 0, Qt::AlignVCenter);
    }
    l->addLayout(arriba);
    v.cifra = etiqueta(QString(), estrecho_ ? 20 : 28, QFont::Bold, casiNegro(), card);
    v.cifra->setObjectName(t.objetoCifra);
    ui::rotular(titulo, v.cifra);
    l->addWidget(v.cifra);
    auto* metricas = new QHBoxLayout();
    metricas->setSpacing(estrecho_ ? 16 : 24);
    // The labels are appended in table order, so `v.metricas[k]` matches `t.metricas[k]` in
    // `mostrar`.
    for (const auto& mt : t.metricas) {
        // _miniMetric: the value in its colour over the label in small grey.
        auto* w = new QWidget(card);
        auto* lm = new QVBoxLayout(w);
        lm->setContentsMargins(0, 0, 0, 0);
        lm->setSpacing(0);
        auto* valor = etiqueta(QString(), 15, QFont::Bold, mt.color, w);
        valor->setObjectName(QStringLiteral("metrica") + mt.etiqueta);
        lm->addWidget(valor);
        auto* caption = etiqueta(mt.etiqueta, 11, QFont::Normal, gris(), w);
        ui::rotular(caption, valor);
        lm->addWidget(caption);
        metricas->addWidget(w);
        v.metricas.append(valor);
    }
    metricas->addStretch();
    l->addLayout(metricas);
    auto* boton = new Boton(t.boton, QString(), Boton::Tipo::Contorno, card);
    boton->setObjectName(t.objetoBoton);
    boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    boton->setAlto(estrecho_ ? 36 : 40);
    // The first card's button emits `movimientosPulsado`, and any other card's button emits
    // `movimientosExternosPulsado`.
    if (i == 0)
        connect(boton, &QAbstractButton::clicked, this, &DetalleProduccionResumen::movimientosPulsado);
    else
        connect(boton, &QAbstractButton::clicked, this, &DetalleProduccionResumen::movimientosExternosPulsado);
    v.boton = boton;
    l->addWidget(boton);
    columna->addWidget(card);
}

void DetalleProduccionResumen::mostrar(const std::optional<ProduccionResumen>& resumen,
                                       const std::array<bool, 3>& habilitados, bool movimientos)
{
    // Each field counts 0 while no summary is held.
    const ProduccionResumen r = resumen.value_or(ProduccionResumen{});
    for (std::size_t i = 0; i < documentos_.size(); ++i) {
        const Tarjeta& t = tarjetas()[i];
        // `habilitados` is read in table order: order, cut, dispatch.
        const bool on = habilitados[i];
        const QString texto = QString::number(r.*t.valor);
        documentos_[i]->setEnabled(on);
        documentos_[i]->setAccessibleDescription(texto);
        // A disabled card keeps showing its count, but its icon turns grey and its figure a
        // lighter grey.
        iconos_[i]->setColor(on ? t.color : gris());
        valores_[i]->setText(texto);
        colorear(valores_[i], on ? casiNegro() : grisClaro());
    }
    for (std::size_t i = 0; i < movimientos_.size(); ++i) {
        const TarjetaMovimientos& t = tarjetasMovimientos()[i];
        Movimientos& v = movimientos_[i];
        // A difference that does not fit in 64 bits is no figure: it reads as a missing one.
        const std::optional<qint64> grande = net::restar(r.*t.entra, r.*t.sale);
        v.cifra->setText(cifra(grande));
        for (qsizetype k = 0; k < v.metricas.size(); ++k)
            v.metricas[k]->setText(cifra(r.*t.metricas[k].valor));
        if (v.asignados)
            v.asignados->setText(cifra(r.costurerosAsignados));
        if (v.tag) {
            // The tag turns turquoise only when at least one piece is out. For example, an exit of
            // 10 and a return of 10 give 0, so the tag stays grey, and a missing difference also
            // counts as 0.
            const QColor colorTag =
                grande.value_or(0) >= 1 ? ui::tema::color(ui::tema::turquesa50) : ui::tema::color(ui::tema::gris100);
            v.tag->setAspecto(colorTag, Qt::transparent, 6);
        }
        // One flag enables or disables both history buttons together.
        v.boton->setEnabled(movimientos);
    }
}

namespace {

const std::array<DetalleProduccionResumen::Tarjeta, 3>& tarjetas()
{
    // The order here fixes the card order, the slot indices and the meaning of each `habilitados`
    // entry.
    static const std::array<DetalleProduccionResumen::Tarjeta, 3> t{{
        {QStringLiteral("cardPedido"), QStringLiteral("Pedido"), QStringLiteral("shopping_bag"), marca(),
         &ProduccionResumen::totalPedido, &detalle::kPedido},
        {QStringLiteral("cardCorte"), QStringLiteral("Corte"), QStringLiteral("content_cut"),
         ui::tema::color(ui::tema::purpura600), &ProduccionResumen::totalCorte, &detalle::kCorte},
        {QStringLiteral("cardDespacho"), QStringLiteral("Despacho"), QStringLiteral("local_shipping"),
         ui::tema::color(ui::tema::naranja600), &ProduccionResumen::totalDespacho, &detalle::kDespacho},
    }};
    return t;
}

const std::array<DetalleProduccionResumen::TarjetaMovimientos, 2>& tarjetasMovimientos()
{
    using R = ProduccionResumen;
    // In both cards, the big figure subtracts the second metric from the first.
    static const std::array<DetalleProduccionResumen::TarjetaMovimientos, 2> t{{
        {QStringLiteral("cardEnMaquina"),
         QStringLiteral("EN MÁQUINA"),
         QString(),
         QStringLiteral("cifraEnMaquina"),
         &R::entregado,
         &R::recibido,
         {{QStringLiteral("Entregado"), &R::entregado, casiNegro()},
          {QStringLiteral("Recibido"), &R::recibido, casiNegro()},
          {QStringLiteral("Merma"), &R::merma, rojo()}},
         true,
         QStringLiteral("Ver movimientos"),
         QStringLiteral("verMovimientos")},
        {QStringLiteral("cardEnExternos"),
         QStringLiteral("EN EXTERNOS"),
         QStringLiteral("swap_horiz"),
         QStringLiteral("cifraEnExternos"),
         &R::totalExtSalida,
         &R::totalExtRetorno,
         {{QStringLiteral("Salida"), &R::totalExtSalida, ui::tema::color(ui::tema::naranja700)},
          {QStringLiteral("Retorno"), &R::totalExtRetorno, teal()}},
         false,
         QStringLiteral("Ver movimientos externos"),
         QStringLiteral("verMovimientosExternos")},
    }};
    return t;
}

} // namespace
