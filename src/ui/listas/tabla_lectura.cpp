/*
 * Builds a read-only colour-by-size quantity grid from a document's lines and shows it as Qt
 * widgets. armarTablaDocumento turns the lines into distinct colours (rows), distinct sizes
 * ordered by ordenarTallas (columns), a quantity matrix and one subtotal per colour. The
 * TablaLectura constructor reads that result into a QGridLayout on a Superficie, which paints the
 * heading band, row dividers and rounded border. The grid is a heading row, then per colour a
 * colour cell, one cell per size and the subtotal. The frame sits in a vertical QScrollArea; in
 * the narrow layout it is nested in a sideways QScrollArea at a fixed width.
 */
#include "ui/listas/tabla_lectura.h"

#include "services/tallas_orden.h"
#include "ui/acceso/foco.h"
#include "ui/campos/editor_entero.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/textos/etiquetas.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

// Makes two passes over the lines: the first collects rows and columns, the second fills cells.
// Example: (Rojo,M,5), (Azul,S,2), (Rojo,M,3) gives colores [Rojo, Azul], cantidades[Rojo][M] = 5
// because the first line wins, and subtotals 8 and 2. No lines give empty lists.
TablaDocumento armarTablaDocumento(const QList<LineaLectura>& lineas, bool coloresOrdenados)
{
    TablaDocumento t;
    QHash<QString, int> filaDe;
    QStringList tallas;
    // Only marks sizes already seen, so tallas holds each size once in first-occurrence order
    // until ordenarTallas reorders it.
    QHash<QString, bool> vistas;
    for (const auto& l : lineas) {
        if (!filaDe.contains(l.color)) {
            filaDe.insert(l.color, static_cast<int>(t.colores.size()));
            t.colores.append(l.color);
        }
        if (!vistas.contains(l.talla)) {
            vistas.insert(l.talla, true);
            tallas.append(l.talla);
        }
    }
    if (coloresOrdenados) {
        // Plain code-unit order: capitals before small letters, accented letters last.
        std::sort(t.colores.begin(), t.colores.end(),
                  [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
        // Sorting moves the colours, so the row index must be rebuilt; otherwise filaDe would
        // still hold first-occurrence positions and cells would land in the wrong rows.
        for (int f = 0; f < t.colores.size(); ++f)
            filaDe.insert(t.colores[f], f);
    }
    ordenarTallas(tallas);
    t.tallas = tallas;
    // Built after ordenarTallas so column numbers follow the final size order.
    QHash<QString, int> columnaDe;
    for (int c = 0; c < t.tallas.size(); ++c)
        columnaDe.insert(t.tallas[c], c);

    const int filas = static_cast<int>(t.colores.size());
    // Cells default to 0, so a colour and size pair with no line shows as "-" through
    // textoCantidadTabla.
    t.cantidades = QList<QList<qint64>>(filas, QList<qint64>(t.tallas.size(), 0));
    // Kept apart from the value so that a first line with quantity 0 still claims its cell and
    // later lines for it do not overwrite it.
    QList<QList<bool>> ocupada(filas, QList<bool>(t.tallas.size(), false));
    QList<ui::SumaEntera> sumas(filas);
    for (const auto& l : lineas) {
        // These lookups always hit: the first pass inserted every colour and size of these same
        // lines.
        const int f = filaDe.value(l.color);
        const int c = columnaDe.value(l.talla);
        // The first line of a colour and size fills the cell; every line counts in the subtotal.
        if (!ocupada[f][c]) {
            ocupada[f][c] = true;
            t.cantidades[f][c] = l.cantidad;
        }
        sumas[f].sumar(l.cantidad);
    }
    for (const auto& s : sumas)
        t.subtotales.append(s.valor());
    return t;
}

// Example: -3 and 0 give "-", 12 gives "12".
QString textoCantidadTabla(qint64 cantidad) { return cantidad <= 0 ? QStringLiteral("-") : QString::number(cantidad); }

namespace {

// Shared by painting and layout: the divider of body row f is drawn at y = 48 + f × 64, the top of
// grid row f + 1. For example, row 2 starts at 176.
constexpr int kAltoEncabezado = 48;
constexpr int kAltoFila = 64;
// These widths give the minimum table width n × 80 + 100 + anchoColor + 2 × margen. With the
// defaults 200 and 24 that is n × 80 + 348.
constexpr int kAnchoTalla = 80;
constexpr int kAnchoSubtotal = 100;

QColor gris200() { return ui::tema::color(ui::tema::gris200); }
QColor gris400() { return ui::tema::color(ui::tema::gris400); }
QColor divisor() { return ui::tema::color(ui::tema::divisor); }

// The table's own surface: heading band, row dividers, the rounded clip and its border.
class Superficie : public QWidget {
public:
    Superficie(int filas, QWidget* parent) : QWidget(parent), filas_(filas)
    {
        setObjectName(QStringLiteral("tablaLectura"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel border on pixel centres, so the widget edge does
        // not cut it.
        const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath recorte;
        recorte.addRoundedRect(caja, 12, 12);
        // The clip rounds the heading band's corners to the same 12 radius as the border.
        p.setClipPath(recorte);
        p.fillRect(QRect(0, 0, width(), kAltoEncabezado), ui::tema::color(ui::tema::fondoPie));
        for (int f = 0; f < filas_; ++f)
            p.fillRect(QRect(0, kAltoEncabezado + f * kAltoFila, width(), 1), divisor());
        // Clipping is turned off before the border is drawn so the clip path does not trim the
        // stroke.
        p.setClipping(false);
        p.setPen(QPen(gris200(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(caja, 12, 12);
    }

private:
    int filas_;
};

QLabel* etiqueta(const QString& texto, const QFont& fuente, const QColor& color, Qt::Alignment alineacion,
                 QWidget* parent)
{
    auto* l = ui::etiqueta(texto, fuente, color, parent);
    l->setAlignment(alineacion);
    return l;
}

// The same grey dot for every colour: it does not show the colour itself.
class PuntoGris : public QWidget {
public:
    PuntoGris(int lado, QWidget* parent) : QWidget(parent) { setFixedSize(lado, lado); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(gris400());
        p.drawEllipse(rect());
    }
};

// The colour cell: a grey dot, 12 of space and the colour text.
QWidget* celdaColor(const QString& color, const TablaLecturaOpciones& o, QWidget* parent, QLabel** rotulo)
{
    auto* w = new QWidget(parent);
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    auto* punto = new PuntoGris(o.ladoPunto, w);
    fila->addWidget(punto);
    auto* texto = etiqueta(color, ui::tema::fuente(o.pixelesColor, QFont::DemiBold),
                           ui::tema::color(ui::tema::textoPrincipal), Qt::AlignLeft | Qt::AlignVCenter, w);
    texto->setObjectName(QStringLiteral("colorTabla"));
    if (o.recortarColor) {
        // One line in the fixed column, cut with an ellipsis; the whole name in the tooltip.
        const int ancho = o.anchoColor - o.ladoPunto - 12 - 8;
        texto->setText(QFontMetrics(texto->font()).elidedText(color, Qt::ElideRight, ancho));
        texto->setToolTip(color);
        texto->setAccessibleName(color);
        texto->setFixedWidth(ancho);
    }
    fila->addWidget(texto, 1);
    *rotulo = texto;
    return w;
}

} // namespace

namespace {

// Only columnasFijas differs from the defaults of TablaLecturaOpciones.
TablaLecturaOpciones opcionesDocumento(bool columnasFlexibles)
{
    TablaLecturaOpciones o;
    o.columnasFijas = !columnasFlexibles;
    return o;
}

} // namespace

TablaLectura::TablaLectura(const QList<LineaLectura>& lineas, bool isMobile, bool columnasFlexibles, QWidget* parent)
    : TablaLectura(lineas, isMobile, opcionesDocumento(columnasFlexibles), parent)
{}

TablaLectura::TablaLectura(const QList<LineaLectura>& lineas, bool isMobile, const TablaLecturaOpciones& o,
                           QWidget* parent)
    : QWidget(parent), tabla_(armarTablaDocumento(lineas, o.coloresOrdenados))
{
    const int margenH = o.margen;
    const int anchoColor = o.anchoColor;
    const int n = static_cast<int>(tabla_.tallas.size());
    const int filas = static_cast<int>(tabla_.colores.size());
    // Created without a parent: the narrow layout hands it to the sideways scroll area, and the
    // wide layout reparents it to contenido.
    auto* superficie = new Superficie(filas, nullptr);
    marco_ = superficie;
    auto* grilla = new QGridLayout(superficie);
    grilla->setContentsMargins(margenH, 0, margenH, 0);
    grilla->setHorizontalSpacing(0);
    grilla->setVerticalSpacing(0);
    // Grid row 0 is the heading and rows 1..filas the colours; column 0 is the colour, 1..n the
    // sizes and n + 1 the subtotal.
    grilla->setRowMinimumHeight(0, kAltoEncabezado);
    for (int f = 0; f < filas; ++f)
        grilla->setRowMinimumHeight(f + 1, kAltoFila);

    // Fixed boxes apply only when narrow and the options ask for them. Wide, the columns always
    // get both a minimum width and a stretch.
    const bool fijas = isMobile && o.columnasFijas;
    grilla->setColumnMinimumWidth(0, anchoColor);
    // Runs to c == n so the subtotal column, grid column n + 1, gets the wider 100.
    for (int c = 0; c <= n; ++c) {
        const int ancho = c < n ? kAnchoTalla : kAnchoSubtotal;
        // Fixed columns keep their box; otherwise the extra width is shared by sizes and subtotal.
        if (fijas) {
            grilla->setColumnMinimumWidth(c + 1, ancho);
        } else if (isMobile) {
            grilla->setColumnStretch(c + 1, 1);
        } else {
            grilla->setColumnMinimumWidth(c + 1, ancho);
            grilla->setColumnStretch(c + 1, 1);
        }
    }

    auto* encColor = etiqueta(QStringLiteral("Color"), ui::tema::fuente(11, QFont::Bold), ui::kit::grisMedio(),
                              Qt::AlignLeft | Qt::AlignVCenter, superficie);
    grilla->addWidget(encColor, 0, 0);
    // The heading labels are kept so that each quantity cell can be named by its column's size.
    QList<QWidget*> tallas;
    for (int c = 0; c < n; ++c) {
        auto* enc = etiqueta(tabla_.tallas[c], ui::tema::fuente(12, QFont::Bold),
                             ui::tema::color(ui::tema::textoPrincipal), Qt::AlignCenter, superficie);
        enc->setObjectName(QStringLiteral("tallaTabla"));
        grilla->addWidget(enc, 0, c + 1);
        tallas.append(enc);
    }
    auto* encSubtotal = etiqueta(QStringLiteral("Subtotal"), ui::tema::fuente(11, QFont::Bold), ui::kit::marca(),
                                 Qt::AlignCenter, superficie);
    grilla->addWidget(encSubtotal, 0, n + 1);

    for (int f = 0; f < filas; ++f) {
        QLabel* color = nullptr;
        grilla->addWidget(celdaColor(tabla_.colores[f], o, superficie, &color), f + 1, 0);
        for (int c = 0; c < n; ++c) {
            const qint64 v = tabla_.cantidades[f][c];
            // Empty cells (0 or less) are light grey at normal weight; positive ones are bold in
            // the main text colour.
            auto* celda =
                v <= 0 ? etiqueta(textoCantidadTabla(v), ui::tema::fuente(14), gris200(), Qt::AlignCenter, superficie)
                       : etiqueta(textoCantidadTabla(v), ui::tema::fuente(14, QFont::Bold),
                                  ui::tema::color(ui::tema::textoPrincipal), Qt::AlignCenter, superficie);
            celda->setObjectName(QStringLiteral("cantidadTabla"));
            // Read with its colour and its size, not as a bare figure.
            ui::rotular({color, tallas[c]}, celda);
            grilla->addWidget(celda, f + 1, c + 1);
        }
        // Uses QString::number, not textoCantidadTabla, so a zero subtotal reads "0", not "-".
        auto* sub = etiqueta(QString::number(tabla_.subtotales[f]), ui::tema::fuente(14, QFont::Bold), ui::kit::marca(),
                             Qt::AlignCenter, superficie);
        ui::rotular({color, encSubtotal}, sub);
        sub->setObjectName(QStringLiteral("subtotalTabla"));
        grilla->addWidget(sub, f + 1, n + 1);
    }
    // Matches what Superficie paints: 3 colours give 48 + 3 × 64 = 240.
    superficie->setFixedHeight(kAltoEncabezado + filas * kAltoFila);

    // Placement: stretched inside a vertical scroll (wide), or at least n × 80 + 348 wide inside a
    // sideways scroll inside the vertical one (narrow).
    auto* vertical = new QScrollArea(this);
    vertical->setObjectName(QStringLiteral("desplazamientoTabla"));
    // It takes focus to scroll by keyboard: a reader names it.
    vertical->setAccessibleName(QStringLiteral("Tabla de cantidades"));
    ui::kit::marcarFoco(vertical->viewport(), 8, vertical);
    vertical->setFrameShape(QFrame::NoFrame);
    vertical->setWidgetResizable(true);
    // Wide, a table with many sizes may still be wider than the box: it scrolls then.
    vertical->setHorizontalScrollBarPolicy(isMobile ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    auto* contenido = new QWidget(vertical);
    auto* columna = new QVBoxLayout(contenido);
    const int margen = isMobile ? o.margenAngosto : o.margenAncho;
    columna->setContentsMargins(margen, margen, margen, margen);
    columna->setSpacing(0);
    if (o.encabezado) {
        // The header is reparented into the scrolled content, which makes the table its owner.
        o.encabezado->setParent(contenido);
        columna->addWidget(o.encabezado);
        columna->addSpacing(o.separacionEncabezado);
    }
    if (isMobile) {
        // Example: 5 sizes with the default options give 400 + 48 + 200 + 100 = 748.
        superficie->setFixedWidth(n * kAnchoTalla + 2 * margenH + anchoColor + kAnchoSubtotal);
        auto* lateral = new QScrollArea(contenido);
        lateral->setObjectName(QStringLiteral("desplazamientoLateral"));
        lateral->setAccessibleName(QStringLiteral("Tabla de cantidades, desplazamiento lateral"));
        ui::kit::marcarFoco(lateral->viewport(), 8, lateral);
        lateral->setFrameShape(QFrame::NoFrame);
        lateral->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Not resizable, so the frame keeps its fixed width and the area scrolls it instead of
        // squeezing it.
        lateral->setWidgetResizable(false);
        lateral->setWidget(superficie);
        // The height is the frame's plus 14; for example, 240 gives 254.
        lateral->setFixedHeight(superficie->height() + 14);
        lateral->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette pal = lateral->palette();
        pal.setColor(QPalette::Window, Qt::white);
        lateral->setPalette(pal);
        lateral->viewport()->setAutoFillBackground(false);
        columna->addWidget(lateral);
    } else {
        superficie->setParent(contenido);
        // Wide, it only sets a minimum. Below it, the outer area's as-needed horizontal bar takes
        // over.
        superficie->setMinimumWidth(n * kAnchoTalla + 2 * margenH + anchoColor + kAnchoSubtotal);
        columna->addWidget(superficie);
    }
    // Keeps the table at the top when the content is shorter than the view.
    columna->addStretch(1);
    vertical->setWidget(contenido);
    contenido->setAutoFillBackground(false);
    vertical->viewport()->setAutoFillBackground(false);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vertical);
}
