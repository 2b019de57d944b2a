/*
 * Renders single-page A4 PDFs in memory: a production report, a pedido, corte or despacho
 * document, and a movement sheet. Each public function returns no bytes unless a QGuiApplication
 * is running, and otherwise builds a Hoja, which opens a QPdfWriter on an in-memory QBuffer and
 * paints the title band. Calls to campo, seccion, tabla and total then draw downward, each
 * advancing the shared y_ cursor, and terminar draws the footer, ends the painter and returns the
 * bytes, so it must come last. Table rows that do not fit are summed into one line rather than
 * moved to another page.
 */
#include "backend/documentos_pdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace backend::pdf {

namespace {

// kMarca fills the title band and colors section titles and table headers; kGris is for field
// labels, table notes and the footer; kLinea draws the rules between rows.
const QColor kMarca(0x37, 0x30, 0xA3);
const QColor kGris(0x75, 0x75, 0x75);
const QColor kLinea(0xE0, 0xE0, 0xE0);

// One A4 page drawn top to bottom, in points.
class Hoja {
public:
    // Resolution 72 makes one device unit one point, so after begin the width and height are the
    // page inside the 40-point margins, about 515 by 762 for A4.
    explicit Hoja(const QString& titulo) : writer_(&buffer_)
    {
        buffer_.open(QIODevice::WriteOnly);
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageMargins(QMarginsF(40, 40, 40, 40), QPageLayout::Point);
        writer_.setResolution(72);
        writer_.setTitle(titulo);
        writer_.setCreator(QStringLiteral("Tramelo (back end local)"));
        painter_.begin(&writer_);
        ancho_ = writer_.width();
        alto_ = writer_.height();

        // The band is 56 tall and the cursor starts at 72, leaving a 16-point gap before the first
        // field.
        painter_.fillRect(QRectF(0, 0, ancho_, 56), kMarca);
        painter_.setPen(Qt::white);
        painter_.setFont(fuente(10, true));
        painter_.drawText(QRectF(14, 8, ancho_ - 28, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TRAMELO"));
        painter_.setFont(fuente(17, true));
        painter_.drawText(QRectF(14, 24, ancho_ - 28, 26), Qt::AlignLeft | Qt::AlignVCenter, titulo);
        y_ = 72;
    }

    // One label and value row: label in the first 130 points, an empty value printed as "--", then
    // the cursor moves down 16.
    void campo(const QString& etiqueta, const QString& valor)
    {
        painter_.setFont(fuente(9, false));
        painter_.setPen(kGris);
        painter_.drawText(QRectF(0, y_, 130, 15), Qt::AlignLeft | Qt::AlignVCenter, etiqueta);
        painter_.setFont(fuente(10, true));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(130, y_, ancho_ - 130, 15), Qt::AlignLeft | Qt::AlignVCenter,
                          valor.isEmpty() ? QStringLiteral("--") : valor);
        y_ += 16;
    }

    void seccion(const QString& titulo)
    {
        y_ += 10;
        painter_.setFont(fuente(12, true));
        painter_.setPen(kMarca);
        painter_.drawText(QRectF(0, y_, ancho_, 18), Qt::AlignLeft | Qt::AlignVCenter, titulo);
        y_ += 22;
    }

    // A table whose first column takes the rest of the width; the others are 90 wide and
    // right-aligned. Rows that do not fit on the page are summed up in one line.
    void tabla(const QStringList& cabeceras, const QList<QStringList>& filas, qreal reservaFinal = 40)
    {
        const qreal alto = 16;
        // Column geometry, e.g. width 515 with three headers: the right columns take 180, so
        // column 0 spans x 4 to 331 and columns 1 and 2 start at 335 and 425, each 86 wide.
        const auto columnas = [&](int i) {
            const qreal otras = 90.0 * static_cast<qreal>(cabeceras.size() - 1);
            if (i == 0)
                return QRectF(4, 0, ancho_ - otras - 8, alto);
            return QRectF(ancho_ - otras + 90.0 * (i - 1), 0, 86, alto);
        };
        const auto fila = [&](const QStringList& celdas, bool negrita, const QColor& color) {
            painter_.setFont(fuente(9.5, negrita));
            painter_.setPen(color);
            for (int i = 0; i < celdas.size() && i < cabeceras.size(); ++i)
                painter_.drawText(columnas(i).translated(0, y_),
                                  (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, celdas.at(i));
            y_ += alto;
        };
        painter_.fillRect(QRectF(0, y_, ancho_, alto), QColor(0xF4, 0xF6, 0xF9));
        fila(cabeceras, true, kMarca);
        // Reserves reservaFinal plus one row, so the summary line below the rows still fits.
        const qreal limite = alto_ - reservaFinal - alto;
        qsizetype i = 0;
        for (; i < filas.size(); ++i) {
            // The last row is always drawn, never replaced by a "1 more" line; any earlier row
            // that would cross the limit stops the loop.
            if (y_ + alto > limite && i + 1 < filas.size())
                break;
            fila(filas.at(i), false, Qt::black);
            painter_.setPen(QPen(kLinea, 0.5));
            painter_.drawLine(QPointF(0, y_), QPointF(ancho_, y_));
        }
        // Counts the rows left undrawn, e.g. 30 rows with 20 drawn prints "… y 10 líneas más".
        if (i < filas.size())
            fila({QStringLiteral("… y %1 líneas más").arg(filas.size() - i)}, false, kGris);
        // An empty table still shows its header followed by "Sin registros".
        if (filas.isEmpty())
            fila({QStringLiteral("Sin registros")}, false, kGris);
    }

    void total(const QString& etiqueta, qint64 valor)
    {
        painter_.setFont(fuente(10.5, true));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, y_ + 4, ancho_ - 4, 18), Qt::AlignRight | Qt::AlignVCenter,
                          etiqueta + QStringLiteral(": ") + QString::number(valor));
        y_ += 24;
    }

    QByteArray terminar()
    {
        // The footer's time is the machine's local clock at generation, not the request's time.
        painter_.setFont(fuente(8, false));
        painter_.setPen(kGris);
        painter_.drawText(QRectF(0, alto_ - 14, ancho_, 14), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Generado el ") +
                              QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                              QStringLiteral(" por el back end local de Tramelo"));
        // Ending the painter finishes the PDF into the buffer; nothing can be drawn afterwards.
        painter_.end();
        buffer_.close();
        return buffer_.data();
    }

private:
    // Roboto is requested by name; Qt's font matching substitutes another family when it is not
    // installed.
    static QFont fuente(qreal puntos, bool negrita)
    {
        QFont f(QStringLiteral("Roboto"));
        f.setPointSizeF(puntos);
        f.setBold(negrita);
        return f;
    }

    // Declaration order matters: buffer_ before writer_ before painter_, so each exists before the
    // next uses it and the painter is destroyed first.
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    qreal ancho_ = 0;
    qreal alto_ = 0;
    qreal y_ = 0;
};

// Painting text through QPdfWriter needs a QGuiApplication; under a plain QCoreApplication every
// document function returns nullopt instead.
bool hayGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Invalid dates give empty text, which campo prints as "--".
QString dia(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Header fields shared by the production report and the quantity documents.
void cabeceraProduccion(Hoja& h, const Taller& t, const Produccion& p)
{
    h.campo(QStringLiteral("Producción"), p.id);
    h.campo(QStringLiteral("Modelo"), t.nombreModelo(p));
    h.campo(QStringLiteral("Cliente"), t.nombreCliente(p));
    h.campo(QStringLiteral("Mes de producción"), p.mesProduccion);
    h.campo(QStringLiteral("Fecha de inicio"), dia(p.fechaInicio));
    h.campo(QStringLiteral("Fecha de entrega"), dia(p.fechaEntrega));
    h.campo(QStringLiteral("Estado"), p.abierta() ? QStringLiteral("Vigente") : QStringLiteral("Finalizada"));
}

QList<QStringList> filasDeLineas(const Taller& t, const QList<Linea>& lineas)
{
    QList<QStringList> filas;
    for (const auto& l : lineas)
        filas.append({t.nombreColor(l.colorId), t.nombreTalla(l.tallaId), QString::number(l.cantidad)});
    return filas;
}

qint64 suma(const QList<Linea>& lineas)
{
    qint64 s = 0;
    for (const auto& l : lineas)
        s += l.cantidad;
    return s;
}

// Any code other than "CO" or "AC", the empty one included, prints as "Pendiente".
QString textoEstadoEtapa(const QString& e)
{
    if (e == QLatin1String("CO"))
        return QStringLiteral("Completada");
    if (e == QLatin1String("AC"))
        return QStringLiteral("En curso");
    return QStringLiteral("Pendiente");
}

} // namespace

// Header, then a nine-row summary from calculo::resumen, then one row per route stage; four
// headers leave the stage name column 237 wide on a 515-point page.
std::optional<QByteArray> reporteProduccion(const Taller& t, const Produccion& p)
{
    if (!hayGui())
        return std::nullopt;
    Hoja h(QStringLiteral("Reporte de producción ") + p.id);
    cabeceraProduccion(h, t, p);

    const Resumen r = calculo::resumen(t, p);
    h.seccion(QStringLiteral("Resumen"));
    h.tabla({QStringLiteral("Concepto"), QStringLiteral("Cantidad")},
            {{QStringLiteral("Pedido"), QString::number(r.totalPedido)},
             {QStringLiteral("Corte"), QString::number(r.totalCorte)},
             {QStringLiteral("Despacho"), QString::number(r.totalDespacho)},
             {QStringLiteral("Entregado a confección"), QString::number(r.entregado)},
             {QStringLiteral("Recibido de confección"), QString::number(r.recibido)},
             {QStringLiteral("Merma"), QString::number(r.merma)},
             {QStringLiteral("Costureros con piezas"), QString::number(r.costurerosAsignados)},
             {QStringLiteral("Salida a externos"), QString::number(r.totalExtSalida)},
             {QStringLiteral("Retorno de externos"), QString::number(r.totalExtRetorno)}});

    h.seccion(QStringLiteral("Etapas"));
    QList<QStringList> etapas;
    for (const auto& e : p.ruta)
        etapas.append({QString::number(e.orden) + QStringLiteral(". ") + t.nombreEtapa(e.etapaId),
                       dia(e.fechaProgramado), e.fechaFinaliza ? dia(e.fechaFinaliza->date()) : QString(),
                       textoEstadoEtapa(e.estado)});
    h.tabla(
        {QStringLiteral("Etapa"), QStringLiteral("Programada"), QStringLiteral("Finalizada"), QStringLiteral("Estado")},
        etapas);
    return h.terminar();
}

// Any value other than Corte or Despacho prints the order's pedido lines.
std::optional<QByteArray> documento(const Taller& t, const Produccion& p, Documento d)
{
    if (!hayGui())
        return std::nullopt;
    const QList<Linea>* lineas = &p.pedido;
    QString nombre = QStringLiteral("Pedido");
    if (d == Documento::Corte) {
        lineas = &p.corte;
        nombre = QStringLiteral("Corte");
    } else if (d == Documento::Despacho) {
        lineas = &p.despacho;
        nombre = QStringLiteral("Despacho");
    }
    Hoja h(nombre + QStringLiteral(" de la producción ") + p.id);
    cabeceraProduccion(h, t, p);
    h.seccion(QStringLiteral("Cantidades por color y talla"));
    // The reserve of 70 instead of the default 40 keeps room for the Total line drawn after the
    // table.
    h.tabla({QStringLiteral("Color"), QStringLiteral("Talla"), QStringLiteral("Cantidad")}, filasDeLineas(t, *lineas),
            70);
    h.total(QStringLiteral("Total"), suma(*lineas));
    return h.terminar();
}

// Movement sheet: ids resolved to names, unknown ones shown as "--", registration time converted
// to local time, and the total taken from m.total().
std::optional<QByteArray> movimiento(const Estado& e, const Taller& t, const Movimiento& m)
{
    if (!hayGui())
        return std::nullopt;
    Hoja h(QStringLiteral("Movimiento ") + m.id);
    const Produccion* p = t.produccion(m.produccionId);
    const Motivo* motivo = e.motivo(m.motivoId);
    const Persona* responsable = t.costurero(m.costureroId);
    h.campo(QStringLiteral("Producción"), m.produccionId);
    h.campo(QStringLiteral("Modelo"), p ? t.nombreModelo(*p) : QString());
    h.campo(QStringLiteral("Motivo"), motivo ? motivo->descripcion : QString());
    h.campo(QStringLiteral("Responsable"), responsable ? responsable->descripcion : QString());
    h.campo(QStringLiteral("Registrado por"), m.usuarioRegistra);
    h.campo(QStringLiteral("Fecha de registro"),
            m.fechaRegistro.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    h.campo(QStringLiteral("Estado"), m.activo() ? QStringLiteral("Activo") : QStringLiteral("Anulado"));
    h.campo(QStringLiteral("Observación"), m.observacion);
    h.seccion(QStringLiteral("Cantidades por color y talla"));
    h.tabla({QStringLiteral("Color"), QStringLiteral("Talla"), QStringLiteral("Cantidad")}, filasDeLineas(t, m.lineas),
            70);
    h.total(QStringLiteral("Total"), m.total());
    return h.terminar();
}

} // namespace backend::pdf
