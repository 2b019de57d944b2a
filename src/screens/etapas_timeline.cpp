/*
 * Draws one stage of a production timeline as a row: a painted marker on the left and, to its
 * right, the name, badge, date button, programmed date, comment, finish date and the current
 * stage's actions. The state code decides the marker and which parts appear: CO is completed, AC
 * is current, and any other code is pending. The date helpers parse ISO text into a day and format
 * it with the full Spanish month name, falling back to dashes or to the raw text. A row turns its
 * button presses into finalizarPulsado, fechaPulsada and comentarioPulsado, and keeps only the
 * finish button, whose busy state setAvanzando toggles.
 */
#include "screens/etapas_timeline.h"

#include "ui/botones/boton.h"
#include "ui/botones/chip.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/textos/texto_recortado.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

using namespace ui::kit;

StageStatus stageStatusDe(const QString& estado)
{
    if (estado == QLatin1String("CO"))
        return StageStatus::completed;
    if (estado == QLatin1String("AC"))
        return StageStatus::current;
    // Any other code, empty included, counts as pending.
    return StageStatus::pending;
}

namespace {

// An ISO-8601 text as the date it names. A zone mark means that instant, read in UTC (as the
// back end's header dates are shown without moving them to local time).
QDate fechaIso(const QString& t)
{
    // Tried first as a date-time with optional milliseconds; a bare date text fails this parse and
    // is read by the date-only fallback.
    QDateTime dt = QDateTime::fromString(t.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return QDate::fromString(t.trimmed(), Qt::ISODate);
    // Times carrying an offset are moved to UTC before the day is taken. For example, 22:00 at
    // offset -05:00 becomes 03:00 UTC, which falls on the next day.
    if (dt.timeSpec() != Qt::LocalTime)
        dt = dt.toUTC();
    return dt.date();
}

} // namespace

// Empty text gives an invalid QDate without attempting a parse.
QDate fechaDeTexto(const QString& texto) { return texto.isEmpty() ? QDate() : fechaIso(texto); }

QString formatoFechaCorta(const std::optional<QString>& texto)
{
    if (!texto || texto->isEmpty())
        return QStringLiteral("--");
    const QDate d = fechaIso(*texto);
    // Unparseable text is shown as it came rather than hidden.
    if (!d.isValid())
        return *texto;
    // Day, full Spanish month name and year, always in the Spain locale whatever the system
    // locale.
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(d, QStringLiteral("dd MMMM yyyy"));
}

namespace {

// The circle of a stage and the line that joins it to the next row.
class Marcador : public QWidget {
public:
    Marcador(StageStatus s, bool ultimo, QWidget* parent) : QWidget(parent), status_(s), ultimo_(ultimo)
    {
        // The fixed width of 24 matches the 24-wide circle, so the connector's x of 11.5 runs down
        // the circle's centre.
        setFixedWidth(24);
        setMinimumHeight(24);
        // The row gives it its full height; Expanding here would make every row soak up the
        // list's spare height.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!ultimo_) {
            // The connector runs from the circle's bottom (y 24) to the widget's bottom. The row
            // spacing is 0 and each row's content has a 40 bottom margin, so the line crosses that
            // gap and meets the next row's circle.
            p.fillRect(QRectF(11.5, 24, 1, height() - 24), lineaClara());
        }
        // Inset by 1, so a pen 2 wide stays inside the 24 square.
        const QRectF c(1, 1, 22, 22);
        switch (status_) {
        case StageStatus::completed: {
            p.setPen(QPen(grisOscuro(), 2));
            p.setBrush(Qt::white);
            p.drawEllipse(c);
            ui::pintarGlifo(p, QRectF(0, 0, 24, 24), QStringLiteral("check"), grisOscuro(), 14);
            break;
        }
        // Current is a solid circle with no outline and a white centre dot of radius 4.
        case StageStatus::current:
            p.setPen(Qt::NoPen);
            p.setBrush(marca());
            p.drawEllipse(QRectF(0, 0, 24, 24));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(12, 12), 4, 4);
            break;
        case StageStatus::pending:
            p.setPen(QPen(lineaClara(), 2));
            p.setBrush(Qt::white);
            p.drawEllipse(c);
            break;
        }
    }

private:
    StageStatus status_;
    bool ultimo_;
};

} // namespace

EtapaTimelineItem::EtapaTimelineItem(const ProduccionProgresoDetalle& etapa, bool ultimo, bool privilegiado,
                                     bool avanzando, QWidget* parent)
    : QWidget(parent), status_(stageStatusDe(etapa.estado))
{
    setObjectName(QStringLiteral("etapa"));
    setAccessibleName(etapa.etapa);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(20);
    // The horizontal layout gives the marker the row's full height, which its connecting line
    // fills.
    fila->addWidget(new Marcador(status_, ultimo, this));

    auto* contenido = new QVBoxLayout();
    // The 40 bottom margin is the gap to the next stage; the marker's line is drawn through it.
    contenido->setContentsMargins(0, 0, 0, 40);
    contenido->setSpacing(6);
    fila->addLayout(contenido, 1);

    const bool actual = status_ == StageStatus::current;

    // 1. Name, "En curso", calendar button and programmed date.
    auto* arriba = new QHBoxLayout();
    arriba->setSpacing(0);
    auto* nombre = new TextoRecortado(etapa.etapa, 2, this);
    nombre->setObjectName(QStringLiteral("nombreEtapa"));
    nombre->setFont(fuente(15, actual ? QFont::Bold : QFont::DemiBold));
    nombre->setColor(actual ? QColor(Qt::black) : grisTexto());
    {
        // The badge follows the name: the name takes its own width, the free space goes after.
        QSizePolicy sp = nombre->sizePolicy();
        sp.setHorizontalStretch(0);
        nombre->setSizePolicy(sp);
    }
    arriba->addWidget(nombre);
    if (actual) {
        arriba->addSpacing(12);
        auto* badge = new Chip(QStringLiteral("En curso"), marca(), this);
        badge->setObjectName(QStringLiteral("enCurso"));
        badge->setTinte(0.10, 0.20);
        badge->setPixeles(11);
        arriba->addWidget(badge, 0, Qt::AlignVCenter);
    }
    arriba->addStretch();
    // The date button is shown only to privileged users, for stages that have an orden and are not
    // completed.
    if (privilegiado && etapa.orden.has_value() && etapa.estado != QLatin1String("CO")) {
        auto* cal =
            new BotonGlifo(QStringLiteral("calendar_today"), 14, grisMedio(), QStringLiteral("Actualizar fecha"), this);
        cal->setObjectName(QStringLiteral("botonFecha"));
        // Every row has one: the name says which stage it moves.
        cal->setAccessibleName(QStringLiteral("Actualizar fecha de ") + etapa.etapa);
        cal->setLado(26);
        cal->setFondo(lineaSuave(), 6);
        connect(cal, &QAbstractButton::clicked, this, &EtapaTimelineItem::fechaPulsada);
        arriba->addSpacing(8);
        arriba->addWidget(cal, 0, Qt::AlignVCenter);
    }
    arriba->addSpacing(8);
    // An empty programmed date is passed as nullopt, so it shows as two dashes.
    auto* programado =
        etiqueta(formatoFechaCorta(etapa.fechaProgramado.isEmpty() ? std::nullopt
                                                                   : std::optional<QString>(etapa.fechaProgramado)),
                 12, QFont::Medium, grisClaro(), this);
    programado->setObjectName(QStringLiteral("fechaProgramada"));
    arriba->addWidget(programado, 0, Qt::AlignVCenter);
    contenido->addLayout(arriba);

    // 2. The comment.
    if (etapa.observacion && !etapa.observacion->isEmpty()) {
        auto* obs = new QHBoxLayout();
        obs->setSpacing(8);
        auto* barra = linea(Qt::Vertical, ui::tema::color(ui::tema::naranjaClaro), this);
        barra->setFixedWidth(3);
        obs->addWidget(barra);
        auto* texto = new QLabel(*etapa.observacion, this);
        texto->setObjectName(QStringLiteral("observacion"));
        texto->setTextFormat(Qt::PlainText);
        texto->setWordWrap(true);
        texto->setFont(fuente(13, QFont::Normal, true));
        colorear(texto, grisMedio());
        obs->addWidget(texto, 1);
        contenido->addLayout(obs);
    }

    // 3. When it was finished.
    if (status_ == StageStatus::completed && etapa.fechaFinaliza) {
        auto* fin = etiqueta(QStringLiteral("Finalizado ") + formatoFechaCorta(etapa.fechaFinaliza), 12, QFont::Medium,
                             ui::tema::color(ui::tema::verdeHecho), this);
        fin->setObjectName(QStringLiteral("finalizado"));
        contenido->addWidget(fin);
    }

    // 4. The actions of the current stage.
    if (actual) {
        contenido->addSpacing(10);
        auto* acciones = new QHBoxLayout();
        acciones->setSpacing(12);
        auto* finalizar =
            new Boton(QStringLiteral("Finalizar"), QStringLiteral("check_circle"), Boton::Tipo::Relleno, this);
        finalizar->setObjectName(QStringLiteral("finalizar"));
        finalizar->setAlto(38);
        // Stored before setAvanzando, which checks it, so the busy state given at build applies to
        // the new button.
        finalizar_ = finalizar;
        setAvanzando(avanzando);
        connect(finalizar, &QAbstractButton::clicked, this, &EtapaTimelineItem::finalizarPulsado);
        acciones->addWidget(finalizar);
        // Only privileged users get the comment button, next to Finalizar.
        if (privilegiado) {
            auto* comentario =
                new Boton(QStringLiteral("Comentario"), QStringLiteral("comment"), Boton::Tipo::Contorno, this);
            comentario->setObjectName(QStringLiteral("comentario"));
            comentario->setAlto(38);
            comentario->setColor(grisTexto());
            connect(comentario, &QAbstractButton::clicked, this, &EtapaTimelineItem::comentarioPulsado);
            acciones->addWidget(comentario);
        }
        acciones->addStretch();
        contenido->addLayout(acciones);
    }
    contenido->addStretch();
}

void EtapaTimelineItem::setAvanzando(bool avanzando)
{
    // Busy in place: the button keeps its focus and ignores presses.
    if (finalizar_ && finalizar_->ocupado() != avanzando)
        finalizar_->setOcupado(avanzando, QStringLiteral("Procesando..."));
}
