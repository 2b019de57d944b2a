#include "ui/superficies/fecha_dialogo.h"

#include "platform/plataforma.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kAnchoMax = 350;
constexpr int kRadio = 16;

// Days outside the range are painted greyed out by the widget itself: the style sheet's one text
// colour would otherwise make them look like any other day.
class Calendario : public QCalendarWidget {
protected:
    void paintCell(QPainter* p, const QRect& r, QDate dia) const override
    {
        if (dia >= minimumDate() && dia <= maximumDate()) {
            QCalendarWidget::paintCell(p, r, dia);
            return;
        }
        p->save();
        p->fillRect(r, tema::color(tema::blanco));
        p->setFont(font());
        p->setPen(tema::color(tema::textoDeshabilitado));
        p->drawText(r, Qt::AlignCenter, QString::number(dia.day()));
        p->restore();
    }
};
} // namespace

FechaDialogo::FechaDialogo(const QString& titulo, QDate primero, QDate ultimo, QDate inicial, QWidget* parent)
    : QWidget(parent), calendario_(new Calendario)
{
    setObjectName(QStringLiteral("fechaDialogo"));
    setAccessibleName(titulo);
    if (!primero.isValid())
        primero = QDate(1900, 1, 1);
    if (!ultimo.isValid())
        ultimo = QDate(2100, 12, 31);
    // A range given backwards is read the right way round rather than left empty.
    if (primero > ultimo)
        std::swap(primero, ultimo);
    const QDate hoyDia = plataforma::Plataforma::clock().ahora().date();
    if (!inicial.isValid())
        inicial = hoyDia;
    inicial = qBound(primero, inicial, ultimo);

    auto* tituloEtiqueta = new QLabel(titulo);
    tituloEtiqueta->setObjectName(QStringLiteral("tituloFecha"));
    tituloEtiqueta->setFont(tema::fuente(15, QFont::Bold));
    tituloEtiqueta->setWordWrap(true);
    QPalette pt = tituloEtiqueta->palette();
    pt.setColor(QPalette::WindowText, tema::color(tema::m3::onSurface));
    tituloEtiqueta->setPalette(pt);

    calendario_->setObjectName(QStringLiteral("calendarioFecha"));
    // The month's days take the keys: a reader names the calendar and its grid by the dialog's title.
    calendario_->setAccessibleName(titulo);
    if (auto* dias = calendario_->findChild<QAbstractItemView*>())
        dias->setAccessibleName(titulo);
    calendario_->setStyleSheet(tema::hojaCalendario());
    calendario_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    calendario_->setFirstDayOfWeek(Qt::Monday);
    calendario_->setGridVisible(false);
    calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendario_->setDateRange(primero, ultimo);
    calendario_->setSelectedDate(inicial);
    calendario_->setCurrentPage(inicial.year(), inicial.month());
    calendario_->setFont(tema::fuente(14));
    QTextCharFormat cabecera;
    cabecera.setForeground(tema::color(tema::marca));
    cabecera.setFontWeight(QFont::DemiBold);
    calendario_->setHeaderTextFormat(cabecera);
    // Weekends like any day (Qt paints them red); an empty format also leaves their header cells
    // in the header's colour.
    calendario_->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    calendario_->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    QTextCharFormat hoy;
    hoy.setForeground(tema::color(tema::marca));
    hoy.setFontWeight(QFont::Bold);
    calendario_->setDateTextFormat(hoyDia, hoy);
    // The month arrows in white on the brand-coloured bar instead of the style's own icons.
    struct Flecha {
        const char* nombre;
        const char* icono;
        QString texto;
    };
    for (const Flecha& f : {Flecha{"qt_calendar_prevmonth", "chevron_left", QStringLiteral("Mes anterior")},
                            Flecha{"qt_calendar_nextmonth", "chevron_right", QStringLiteral("Mes siguiente")}})
        if (auto* b = calendario_->findChild<QToolButton*>(QString::fromLatin1(f.nombre))) {
            b->setIcon(ui::icono(QString::fromLatin1(f.icono), 24, Qt::white));
            b->setIconSize(QSize(24, 24));
            b->setAccessibleName(f.texto);
            b->setToolTip(f.texto);
        }

    // A tap on a day (or Enter on it) closes the dialog with that day.
    connect(calendario_, &QCalendarWidget::clicked, this, [this](QDate d) { Navigator::pop(this, QVariant(d)); });
    connect(calendario_, &QCalendarWidget::activated, this, [this](QDate d) { Navigator::pop(this, QVariant(d)); });

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 20, 20, 16);
    v->setSpacing(14);
    v->addWidget(tituloEtiqueta);
    v->addWidget(calendario_, 1);
    setMaximumWidth(kAnchoMax);
}

QSize FechaDialogo::sizeHint() const { return {kAnchoMax, 360}; }

void FechaDialogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tema::color(tema::blanco));
    p.drawRoundedRect(QRectF(rect()), kRadio, kRadio);
}

QCoro::Task<std::optional<QDate>> dialogoFecha(QWidget* contexto, QString titulo, QDate primero, QDate ultimo,
                                               QDate inicial)
{
    Navigator* nav = Navigator::of(contexto);
    if (!nav)
        co_return std::nullopt;
    OpcionesRuta op;
    op.anchoDialogo = qMin(kAnchoMax, qMax(200, nav->width() - 32));
    op.fondoTransparente = true;
    // contexto is not touched after this point: it may be gone when the dialog closes.
    const ResultadoRuta r = co_await nav->showDialog(new FechaDialogo(titulo, primero, ultimo, inicial), op);
    if (!r || !r->canConvert<QDate>())
        co_return std::nullopt;
    const QDate d = r->toDate();
    if (!d.isValid())
        co_return std::nullopt;
    co_return d;
}

} // namespace ui
