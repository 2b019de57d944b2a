/*
 * Builds the stage-route panel of a production detail: a title row with a plan button, an
 * empty-state block, and a column of timeline rows. In narrow mode the rows widget is used as it
 * is; in wide mode it is wrapped in a scroll area. mostrar switches between the empty block and
 * the rows. It reconciles the rows against the previous list, keeping each row whose drawn fields,
 * last-row flag and privilege are unchanged and rebuilding the others at the same index. Each
 * row's signals are forwarded as the panel's own, with the stage copied into the date and comment
 * lambdas so the screen learns which stage was pressed.
 */
#include "screens/detalle_produccion_partes.h"

#include "screens/etapas_timeline.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

// What a row draws of its stage.
bool mismaEtapa(const ProduccionProgresoDetalle& a, const ProduccionProgresoDetalle& b)
{
    // orden is compared along with the drawn fields, because the date and comment lambdas capture
    // the whole stage and must not keep a stale orden.
    return a.etapa == b.etapa && a.fechaProgramado == b.fechaProgramado && a.fechaFinaliza == b.fechaFinaliza &&
           a.estado == b.estado && a.observacion == b.observacion && a.orden == b.orden;
}

} // namespace

DetalleProduccionRuta::DetalleProduccionRuta(bool estrecho, QWidget* parent) : QWidget(parent)
{
    detalle::conFondo(this, Qt::white);
    auto* l = new QVBoxLayout(this);
    // In narrow mode the panel sits inside a page that scrolls as a whole, so it pads its own top
    // and bottom; in wide mode it fills its column flush.
    l->setContentsMargins(0, estrecho ? 8 : 0, 0, estrecho ? 16 : 0);
    l->setSpacing(0);
    auto* titulo = new QHBoxLayout();
    if (estrecho)
        titulo->setContentsMargins(16, 10, 16, 6);
    else
        titulo->setContentsMargins(24, 14, 16, 14);
    titulo->addWidget(etiqueta(estrecho ? QStringLiteral("Secuencia de Producción") : QStringLiteral("Secuencia"), 16,
                               QFont::Bold, casiNegro(), this));
    titulo->addStretch();
    Boton* definir =
        estrecho ? new Boton(QStringLiteral("Secuencia"), QStringLiteral("calendar_month"), Boton::Tipo::Tinte, this)
                 : new Boton(QStringLiteral("Definir etapas"), QStringLiteral("add"), Boton::Tipo::Texto, this);
    definir->setObjectName(QStringLiteral("definirEtapas"));
    definir->setAlto(32);
    definir->setPixeles(13);
    // Hidden at build; mostrar shows it only when the stage list is empty, so the plan button
    // appears only while no stage exists.
    definir->hide();
    connect(definir, &QAbstractButton::clicked, this, &DetalleProduccionRuta::definirPulsado);
    titulo->addWidget(definir);
    definir_ = definir;
    l->addLayout(titulo);
    if (!estrecho)
        l->addWidget(linea(Qt::Horizontal, lineaSuave(), this));

    vacia_ = _buildEmptyTimeline();
    // In wide mode the empty block takes the spare height (stretch 1), so its centred glyph sits
    // mid-column; in narrow mode it keeps its natural height.
    l->addWidget(vacia_, estrecho ? 0 : 1);

    auto* filas = new QWidget(this);
    filas->setObjectName(QStringLiteral("rutaEtapas"));
    filas_ = new QVBoxLayout(filas);
    filas_->setContentsMargins(24, 24, 24, 8);
    filas_->setSpacing(0);
    // A real stretch factor: the spare height goes below the last row, not into the rows.
    filas_->addStretch(1);
    // In narrow mode the rows are laid out at full height with no scroll area of their own,
    // because the narrow page scrolls them.
    lista_ = estrecho ? static_cast<QWidget*>(filas)
                      : ui::kit::desplazable(filas, QStringLiteral("desplazamientoRuta"), this);
    lista_->hide();
    l->addWidget(lista_, 1);
}

void DetalleProduccionRuta::mostrar(const QList<ProduccionProgresoDetalle>& etapas, bool privilegiado, bool avanzando)
{
    const bool vacia = etapas.isEmpty();
    definir_->setVisible(vacia);
    vacia_->setVisible(vacia);
    lista_->setVisible(!vacia);

    const qsizetype n = etapas.size();
    for (qsizetype i = 0; i < n; ++i) {
        const bool ultimo = i == n - 1;
        if (i < items_.size()) {
            const bool eraUltimo = i == etapas_.size() - 1;
            // A row is reused only when privilege, its last-row flag and its drawn fields all
            // match. For example, appending a fourth stage turns old row 2 from last to not-last,
            // so it is rebuilt to draw its connecting line, while rows 0 and 1 only get the busy
            // flag.
            if (privilegiado == privilegiado_ && ultimo == eraUltimo && mismaEtapa(etapas_.at(i), etapas.at(i))) {
                items_[i]->setAvanzando(avanzando);
                continue;
            }
            // Deleting the old row also removes it from the layout; the replacement is inserted at
            // the same index below.
            delete items_[i];
            items_[i] = _buildConnectedTimelineItem(etapas.at(i), ultimo, privilegiado, avanzando);
        } else {
            items_.append(_buildConnectedTimelineItem(etapas.at(i), ultimo, privilegiado, avanzando));
        }
        // Kept rows skip this, so rows 0 to i-1 are already placed and index i puts the new row
        // after them and ahead of the trailing stretch.
        filas_->insertWidget(static_cast<int>(i), items_[i]);
        // At once: a layout shows a widget added under a visible parent only on the next pass.
        items_[i]->show();
    }
    // Rows past the new length are deleted from the end. For example, five rows shown and three
    // stages given deletes rows 4 and 3.
    while (items_.size() > n)
        delete items_.takeLast();
    // Stored only after the loop, because the comparisons above read the previous list and
    // privilege.
    etapas_ = etapas;
    privilegiado_ = privilegiado;
}

void DetalleProduccionRuta::setAvanzando(bool avanzando)
{
    // Changes only the busy flag of each row, without rebuilding; rows with no finish button
    // ignore it.
    for (auto* f : std::as_const(items_))
        f->setAvanzando(avanzando);
}

QWidget* DetalleProduccionRuta::_buildEmptyTimeline()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("rutaVacia"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 48, 24, 48);
    l->setSpacing(12);
    l->addStretch();
    l->addWidget(new Glifo(QStringLiteral("route"), 48, grisClaro(), w), 0, Qt::AlignHCenter);
    auto* t = etiqueta(QStringLiteral("No hay una ruta de producción definida"), 14, QFont::Normal, gris(), w);
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    l->addWidget(t);
    l->addStretch();
    // Hidden at build; mostrar decides whether it shows.
    w->hide();
    return w;
}

EtapaTimelineItem* DetalleProduccionRuta::_buildConnectedTimelineItem(const ProduccionProgresoDetalle& etapa,
                                                                      bool ultimo, bool privilegiado, bool avanzando)
{
    // Created without a parent; insertWidget in mostrar puts it into the rows widget.
    auto* fila = new EtapaTimelineItem(etapa, ultimo, privilegiado, avanzando);
    connect(fila, &EtapaTimelineItem::finalizarPulsado, this, &DetalleProduccionRuta::finalizarPulsado);
    // The stage is captured by value, so the signal still carries this row's data after etapas_ is
    // replaced.
    connect(fila, &EtapaTimelineItem::fechaPulsada, this, [this, etapa] { emit fechaPulsada(etapa); });
    connect(fila, &EtapaTimelineItem::comentarioPulsado, this, [this, etapa] { emit comentarioPulsado(etapa); });
    return fila;
}
