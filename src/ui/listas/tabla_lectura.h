#pragma once
// The read-only table of a registered document: one row per colour (in the order of first
// occurrence), one column per size (in the size order), and each colour's subtotal.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// One line of a registered document (order, cut or dispatch).
struct LineaLectura {
    QString color;
    QString talla;
    qint64 cantidad = 0;
};

template <typename Detalle> QList<LineaLectura> aLineasLectura(const QList<Detalle>& detalles)
{
    QList<LineaLectura> out;
    out.reserve(detalles.size());
    for (const auto& d : detalles)
        out.append({d.color, d.talla, d.cantidad});
    return out;
}

// What the table shows, worked out from the lines.
struct TablaDocumento {
    QStringList colores;             // exact texts, in order of first occurrence
    QStringList tallas;              // distinct exact texts, in the size order
    QList<QList<qint64>> cantidades; // [colour][size]: the first line of that colour and size, or 0
    QList<qint64> subtotales;        // every line of the colour
};

// coloresOrdenados: the colours in ascending character-code order instead of first occurrence.
TablaDocumento armarTablaDocumento(const QList<LineaLectura>& lineas, bool coloresOrdenados = false);
// The text of a quantity cell: "-" for 0 or less.
QString textoCantidadTabla(qint64 cantidad);

// What sets one table apart from another: the documents' look unless changed.
struct TablaLecturaOpciones {
    bool coloresOrdenados = false;
    int anchoColor = 200;
    int margen = 24; // left and right inside the frame
    int ladoPunto = 8;
    int pixelesColor = 14;
    // The colour name kept to its column, cut with an ellipsis.
    bool recortarColor = false;
    // Narrow: the fixed columns of the documents (false: sizes and subtotal share the width).
    bool columnasFijas = true;
    // Space around the table inside its vertical scroll, wide and narrow.
    int margenAncho = 32;
    int margenAngosto = 16;
    // Shown above the table inside the vertical scroll (owned by the table); may be null.
    QWidget* encabezado = nullptr;
    int separacionEncabezado = 16;
};

class TablaLectura : public QWidget {
    Q_OBJECT
public:
    TablaLectura(const QList<LineaLectura>& lineas, bool isMobile, const TablaLecturaOpciones& opciones,
                 QWidget* parent = nullptr);
    // Narrow: columns of fixed width (or, with columnasFlexibles, sharing the width that the
    // minimum n × 80 + 348 gives them) and a table that scrolls sideways; wide: stretched.
    TablaLectura(const QList<LineaLectura>& lineas, bool isMobile, bool columnasFlexibles, QWidget* parent = nullptr);

    const TablaDocumento& tabla() const { return tabla_; }
    // The frame that holds the table (its width is the table's).
    QWidget* marco() const { return marco_; }

private:
    TablaDocumento tabla_;
    QWidget* marco_ = nullptr;
};
