/*
 * Builds the production detail's header once, for either the wide or the narrow layout. The
 * constructor creates the shared widgets (name, client, chips, notes, optional back control) and
 * then arranges them in one of two layouts. In the wide layout, a `LadoChips` half holds the
 * chips, the PDF text button and the dates. In the narrow layout, the header stacks four rows with
 * a PDF icon button. `mostrar` fills in the texts, and `setGenerandoPdf` switches the PDF
 * control's busy look, which works differently in each layout. Clicks leave the header only
 * through the `volverPulsado`, `pdfPulsado` and `notasPulsado` signals.
 */
#include "screens/detalle_produccion_partes.h"

#include "ui/botones/boton.h"
#include "ui/botones/chip.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/etiquetas.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

QColor rojo() { return ui::tema::color(ui::tema::rojoTexto); }

// The order's icon on a faint tint of the brand colour.
QWidget* icono(int lado, QWidget* parent)
{
    auto* t = new Tile(parent);
    // The corner radius is 12 from a side of 48 up, and 10 below that.
    t->setAspecto(marca(0.08), Qt::transparent, lado >= 48 ? 12 : 10);
    t->setFixedSize(lado, lado);
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    // The glyph is half the tile's side, so a 48 px tile gets a 24 px glyph and a 40 px tile a 20
    // px glyph.
    l->addWidget(new Glifo(QStringLiteral("checkroom"), lado / 2, marca(), t), 0, Qt::AlignCenter);
    return t;
}

// Hands the keyboard focus from a control that hides to the one shown in its place, so that
// hiding it does not send the focus on to the next control.
void relevar(QWidget* sale, QWidget* entra)
{
    // The order matters. The new control is shown before it takes the focus, and the old one is
    // hidden only after that. Hiding the focused control first would already have moved the focus
    // along the chain.
    entra->show();
    if (sale->hasFocus())
        entra->setFocus(Qt::OtherFocusReason);
    sale->hide();
}

// The chips' side of the wide header asks for no more than its minimum: the stretch split gives
// it its half, and a long chip elides inside it instead of taking the name's half.
class LadoChips : public QWidget {
public:
    using QWidget::QWidget;
    // Only the width is replaced by the minimum. The height stays the usual hint.
    QSize sizeHint() const override { return {minimumSizeHint().width(), QWidget::sizeHint().height()}; }
};

} // namespace

// `estrecho` selects the layout for the header's whole life, since the layout is not rebuilt.
// `puedeVolver` decides whether a back control exists at all.
DetalleProduccionCabecera::DetalleProduccionCabecera(bool estrecho, bool puedeVolver, QWidget* parent)
    : QWidget(parent), estrecho_(estrecho)
{
    detalle::conFondo(this, Qt::white);
    setObjectName(QStringLiteral("cabeceraDetalle"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->setSpacing(0);
    auto* cuerpo = new QWidget(this);
    exterior->addWidget(cuerpo, 1);
    exterior->addWidget(linea(Qt::Horizontal, lineaClara(), this));

    nombre_ = new TextoRecortado(QString(), 1, cuerpo);
    nombre_->setObjectName(QStringLiteral("nombreDetalle"));
    // The narrow layout uses smaller fonts, 19 and 13 instead of 22 and 14.
    nombre_->setFont(fuente(estrecho ? 19 : 22, QFont::Black));
    nombre_->setColor(casiNegro());
    cliente_ = new TextoRecortado(QString(), 1, cuerpo);
    cliente_->setObjectName(QStringLiteral("clienteDetalle"));
    cliente_->setFont(fuente(estrecho ? 13 : 14));
    cliente_->setColor(grisMedio());
    // The chips start empty, and `mostrar` gives them their text.
    id_ = _buildHeaderChip(ui::tema::color(ui::tema::azulGris600));
    id_->setObjectName(QStringLiteral("chipId"));
    mes_ = _buildHeaderChip(ui::tema::color(ui::tema::indigo500));
    mes_->setObjectName(QStringLiteral("chipMes"));
    // The month is free text: it is the chip that yields (the id stays whole).
    mes_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    auto* notas = new Boton(QStringLiteral("Notas"), QStringLiteral("assignment"), Boton::Tipo::Texto, cuerpo);
    notas->setObjectName(QStringLiteral("botonNotas"));
    notas->setAlto(32);
    notas->setPixeles(13);
    connect(notas, &QAbstractButton::clicked, this, &DetalleProduccionCabecera::notasPulsado);

    // This stays null when going back is not offered. Both layouts check it.
    QAbstractButton* atras = nullptr;
    if (puedeVolver) {
        atras = new BotonGlifo(QStringLiteral("arrow_back"), 22, casiNegro(), QStringLiteral("Volver"), cuerpo);
        atras->setObjectName(QStringLiteral("botonVolver"));
        connect(atras, &QAbstractButton::clicked, this, &DetalleProduccionCabecera::volverPulsado);
    }

    // The date row is built by a lambda that runs exactly once, in whichever layout branch runs.
    // Each call fills `inicio_` and `entrega_` through `_buildMiniDate`.
    auto fechas = [this, cuerpo] {
        auto* f = new QHBoxLayout();
        f->setSpacing(12);
        f->addWidget(_buildMiniDate(QStringLiteral("Inicio"), &inicio_));
        f->addWidget(new Glifo(QStringLiteral("arrow_forward"), 14, grisClaro(), cuerpo), 0, Qt::AlignVCenter);
        f->addWidget(_buildMiniDate(QStringLiteral("Entrega"), &entrega_));
        f->addStretch();
        return f;
    };

    if (!estrecho) {
        // The wide header has a fixed height of 105 px.
        setFixedHeight(105);
        auto* fila = new QHBoxLayout(cuerpo);
        // Without a back control, the left margin widens from 12 to 24 so the icon lines up with
        // the content below.
        fila->setContentsMargins(atras ? 12 : 24, 12, 24, 12);
        fila->setSpacing(16);
        if (atras)
            fila->addWidget(atras, 0, Qt::AlignVCenter);
        auto* izq = new QHBoxLayout();
        izq->setSpacing(14);
        izq->addWidget(icono(48, cuerpo), 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout();
        textos->setSpacing(2);
        textos->addStretch();
        textos->addWidget(nombre_);
        textos->addWidget(cliente_);
        textos->addStretch();
        izq->addLayout(textos, 1);
        // The text half and the chips half both take stretch 5, so they share the width equally.
        fila->addLayout(izq, 5);
        auto* regla = linea(Qt::Vertical, lineaClara(), cuerpo);
        regla->setFixedHeight(44);
        fila->addWidget(regla, 0, Qt::AlignVCenter);
        auto* lado = new LadoChips(cuerpo);
        auto* der = new QVBoxLayout(lado);
        der->setContentsMargins(0, 0, 0, 0);
        der->setSpacing(6);
        auto* chips = new QHBoxLayout();
        chips->setSpacing(8);
        chips->addWidget(id_);
        chips->addWidget(mes_);
        chips->addStretch();
        // The spinner and its gap take the control's place while the PDF is fetched.
        auto* ocupado = new QWidget(cuerpo);
        ocupado->setObjectName(QStringLiteral("pdfOcupado"));
        auto* lo = new QHBoxLayout(ocupado);
        lo->setContentsMargins(0, 0, 12, 0);
        lo->addWidget(new ui::Spinner(18, marca(), ocupado), 0, Qt::AlignVCenter);
        // The busy widget starts hidden. `pdfOcupado_` is set only in the wide layout and stays
        // null in the narrow one.
        ocupado->hide();
        pdfOcupado_ = ocupado;
        chips->addWidget(ocupado, 0, Qt::AlignVCenter);
        auto* pdf = new Boton(QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"), Boton::Tipo::Texto, cuerpo);
        pdf->setAlto(32);
        pdf->setPixeles(13);
        pdf->setColor(rojo());
        pdf_ = pdf;
        chips->addWidget(pdf);
        chips->addWidget(notas);
        der->addLayout(chips);
        der->addLayout(fechas());
        fila->addWidget(lado, 5);
    } else {
        auto* col = new QVBoxLayout(cuerpo);
        col->setContentsMargins(12, 8, 16, 14);
        col->setSpacing(10);
        auto* f1 = new QHBoxLayout();
        if (atras)
            f1->addWidget(atras);
        else
            f1->addSpacing(38);
        f1->addStretch();
        // In the narrow layout `pdf_` is a `BotonGlifo`. The cast in `setGenerandoPdf` depends on
        // this.
        pdf_ = new BotonGlifo(QStringLiteral("picture_as_pdf"), 22, rojo(), QStringLiteral("Generar PDF"), cuerpo);
        f1->addWidget(pdf_);
        f1->addWidget(notas);
        col->addLayout(f1);
        auto* f2 = new QHBoxLayout();
        f2->setContentsMargins(4, 0, 0, 0);
        f2->setSpacing(12);
        f2->addWidget(icono(40, cuerpo), 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout();
        textos->setSpacing(2);
        textos->addWidget(nombre_);
        textos->addWidget(cliente_);
        f2->addLayout(textos, 1);
        col->addLayout(f2);
        auto* f3 = new QHBoxLayout();
        f3->setContentsMargins(4, 0, 0, 0);
        f3->setSpacing(8);
        f3->addWidget(id_);
        f3->addWidget(mes_);
        f3->addStretch();
        col->addLayout(f3);
        auto* f4 = fechas();
        f4->setContentsMargins(4, 0, 0, 0);
        col->addLayout(f4);
    }
    // The object name and the click connection are set after the branch because both layouts
    // assign `pdf_`.
    pdf_->setObjectName(QStringLiteral("botonPdf"));
    connect(pdf_, &QAbstractButton::clicked, this, &DetalleProduccionCabecera::pdfPulsado);
}

void DetalleProduccionCabecera::mostrar(const Datos& d)
{
    nombre_->setTexto(d.nombre);
    cliente_->setTexto(d.cliente);
    id_->setTexto(d.id);
    mes_->setTexto(d.mes);
    // An empty month hides its chip instead of showing an empty pill.
    mes_->setVisible(!d.mes.isEmpty());
    inicio_->setText(d.inicio);
    entrega_->setText(d.entrega);
}

void DetalleProduccionCabecera::setGenerandoPdf(bool generando)
{
    if (estrecho_) {
        // The click is ignored by the screen while busy; disabling would push the focus away.
        static_cast<BotonGlifo*>(pdf_)->setOcupado(generando);
        return;
    }
    // Asking for the state that is already shown does nothing, so repeated calls do not move the
    // focus.
    if (generando == pdfOcupado_->isVisible())
        return;
    // The spinner widget takes the PDF button's place while busy, and the button returns when work
    // ends.
    if (generando)
        relevar(pdf_, pdfOcupado_);
    else
        relevar(pdfOcupado_, pdf_);
}

Chip* DetalleProduccionCabecera::_buildHeaderChip(const QColor& color)
{
    // The chip is created under the header itself. The layout it is added to then places it.
    auto* c = new Chip(QString(), color, this);
    c->setTinte(0.08, 0.0);
    c->setPixeles(12);
    return c;
}

// Returns the caption-over-value column and hands back the value label through `valor`. Any label
// other than "Inicio" gets the object name "fechaEntrega".
QWidget* DetalleProduccionCabecera::_buildMiniDate(const QString& label, QLabel** valor)
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto* caption = etiqueta(label, 11, QFont::Medium, gris(), w);
    l->addWidget(caption);
    *valor = etiqueta(QString(), 13, QFont::Bold, casiNegro(), w);
    (*valor)->setObjectName(label == QLatin1String("Inicio") ? QStringLiteral("fechaInicio")
                                                             : QStringLiteral("fechaEntrega"));
    ui::rotular(caption, *valor);
    l->addWidget(*valor);
    return w;
}
