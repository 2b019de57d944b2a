/*
 * Builds a month calendar widget. The constructor orders the range, puts the focused and the
 * selected day on today clamped into it, and lays out the header, the weekday labels and area_,
 * which holds pagina_. construirDias creates a fresh page with one Dia per day of mes();
 * colocarDias places those cells in a Sunday-first seven-column grid, and actualizarCabecera sets
 * the title and enables the chevrons. Paging by chevron, drag, wheel or setDiaEnfocado changes
 * enfocado_ and rebuilds the page; deslizar_ slides the new page in beside a snapshot of the old.
 * All cells share the one fundido_ animation and read its progress through nivel() to fade the
 * selection.
 */
#include "ui/listas/cuadricula_mes.h"

#include "platform/plataforma.h"
#include "ui/acceso/eleccion_accesible.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Header height, the gap under it, the horizontal drag in pixels that pages, and the largest
// circle diameter.
constexpr int kAltoCabecera = 44;
constexpr int kSeparacion = 8;
constexpr int kUmbralArrastre = 40;
constexpr int kDiametroMax = 40;

QLocale espanol() { return QLocale(QLocale::Spanish, QLocale::Spain); }

// Saturday and Sunday take the weekend text colour.
bool esFinDeSemana(QDate d) { return d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday; }

// Column of a day when the weeks start on Sunday (0 Sunday ... 6 Saturday).
int columna(QDate d) { return d.dayOfWeek() % 7; }

// Months are compared by their first day throughout.
QDate primeroDe(QDate d) { return QDate(d.year(), d.month(), 1); }

// Linear blend per channel, alpha included: t = 0 gives a, 1 gives b, and halfway between 0 and
// 255 gives qRound(127.5) = 128.
QColor mezcla(const QColor& a, const QColor& b, double t)
{
    const auto canal = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()),
                  canal(a.alpha(), b.alpha()));
}

} // namespace

// One day of the shown month: a painted button named by its date and described by its marks
// (see refrescarMarcadores); to assistive technology it is checked while selected, and its press
// chooses it as a click does.
class CuadriculaMes::Dia : public kit::TileBoton {
public:
    // desde starts at the settled level, so nivel() shows the cell at rest without any fade; days
    // outside the range are disabled and take no focus.
    Dia(QDate dia, bool enRango, bool elegido, const QVariantAnimation* fundido, QWidget* parent)
        : kit::TileBoton(parent), seleccionado(elegido), desde(elegido ? 1 : 0), dia_(dia), fundido_(fundido)
    {
        instalarFabricaAccesible(fabricaAccesible);
        setEnabled(enRango);
        setFocusPolicy(enRango ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(enRango ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    QDate dia() const { return dia_; }
    // Set by refrescarMarcadores; always 0 on disabled cells.
    int marcas = 0;
    bool seleccionado = false;
    double desde = 0; // how selected the cell looked when the running fade began

    // How selected the cell looks now: 0 not at all, 1 fully.
    double nivel() const
    {
        // The target level is 1 for the selected day and 0 for the others.
        const double hasta = seleccionado ? 1 : 0;
        // Outside a running fade, or for a cell that is already where it should be, the look is
        // simply the target.
        if (desde == hasta || fundido_->state() != QAbstractAnimation::Running)
            return hasta;
        // Interpolates from desde by the shared fade's progress: desde 0.4 going to 0 at progress
        // 0.5 gives 0.2.
        return desde + (hasta - desde) * fundido_->currentValue().toDouble();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 50 by 52 cell gives min(40, 42) = 40; a 30-pixel-wide cell gives 22.
        const double lado = qMin(kDiametroMax, qMin(width(), height()) - 8);
        const QRectF circulo((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
        // Today is read from the platform clock on each paint, so the ring moves at midnight on
        // the next repaint.
        const bool hoy = dia_ == plataforma::Plataforma::clock().ahora().date();
        QColor tinta = tema::color(esFinDeSemana(dia_) ? tema::textoFinSemana : tema::textoPrincipal);
        QFont f = tema::fuente(13);
        if (!isEnabled()) {
            tinta = tema::color(tema::textoDeshabilitado);
        } else {
            // The selected look wins over today's; between the two a cell fades from one to the other.
            const double n = nivel();
            // The ring fades out as the selected disc fades in, and it is gone once the cell is
            // fully selected.
            if (hoy && n < 1) {
                QColor anillo = tema::color(tema::marca);
                anillo.setAlphaF(anillo.alphaF() * (1 - n));
                p.setPen(QPen(anillo, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(circulo.adjusted(1, 1, -1, -1));
                tinta = tema::color(tema::negro);
                f = tema::fuente(13, QFont::Bold);
            }
            if (n > 0) {
                QColor disco = tema::color(tema::marca);
                disco.setAlphaF(disco.alphaF() * n);
                p.setPen(Qt::NoPen);
                p.setBrush(disco);
                p.drawEllipse(circulo);
                // The text colour moves toward grey-50 as the disc fills.
                tinta = mezcla(tinta, tema::color(tema::gris50), n);
                // The size grows from the current pixel size toward 16; the weight holds until
                // halfway, then turns normal.
                f = tema::fuente(qRound(f.pixelSize() + (16 - f.pixelSize()) * n),
                                 n < 0.5 ? f.weight() : QFont::Normal);
            }
        }
        p.setFont(f);
        p.setPen(tinta);
        p.drawText(circulo, Qt::AlignCenter, QString::number(dia_.day()));
        if (isEnabled() && marcas > 0) {
            // For a 40-pixel circle each dot is 8 px with 2.4 px gaps, so three dots span 28.8 px,
            // centred on the bottom of the circle; counts above kMaxMarcadores draw only that
            // many.
            const int n = qMin(marcas, kMaxMarcadores);
            const double punto = lado / 5.0;
            const double hueco = punto * 0.3;
            const double total = n * punto + (n - 1) * hueco;
            double x = circulo.center().x() - total / 2.0;
            const double y = circulo.bottom() - punto;
            p.setPen(Qt::NoPen);
            p.setBrush(tema::color(tema::marcadorAgenda));
            for (int i = 0; i < n; ++i, x += punto + hueco)
                p.drawEllipse(QRectF(x, y, punto, punto));
        }
        // The focus ring sits 2 px outside the circle.
        if (kit::conMarca(this))
            kit::pintarFoco(p, circulo.adjusted(-2, -2, 2, 2), lado / 2 + 2);
    }

private:
    // Only Dia objects get this interface; its checked state is read live from seleccionado.
    static QAccessibleInterface* fabricaAccesible(const QString&, QObject* o)
    {
        if (auto* d = dynamic_cast<Dia*>(o))
            return new EleccionAccesible(d, QAccessible::Button, [d] { return d->seleccionado; });
        return nullptr;
    }

    QDate dia_;
    const QVariantAnimation* fundido_;
};

CuadriculaMes::CuadriculaMes(QDate primero, QDate ultimo, QWidget* parent)
    : QWidget(parent), primero_(primero), ultimo_(ultimo), deslizar_(new QVariantAnimation(this)),
      fundido_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("cuadriculaMes"));
    // A reversed range is swapped instead of rejected.
    if (primero_ > ultimo_)
        std::swap(primero_, ultimo_);
    const QDate hoy = plataforma::Plataforma::clock().ahora().date();
    // With the range 2024-01-01 to 2030-01-01 and today in 2031, the grid opens on 2030-01-01.
    enfocado_ = qBound(primero_, hoy, ultimo_);
    seleccionado_ = enfocado_;

    anterior_ =
        new kit::BotonGlifo(QStringLiteral("chevron_left"), 24, kit::grisTexto(), QStringLiteral("Mes anterior"), this);
    anterior_->setObjectName(QStringLiteral("mesAnterior"));
    siguiente_ = new kit::BotonGlifo(QStringLiteral("chevron_right"), 24, kit::grisTexto(),
                                     QStringLiteral("Mes siguiente"), this);
    siguiente_->setObjectName(QStringLiteral("mesSiguiente"));
    titulo_ = etiqueta(QString(), tema::fuente(15, QFont::Bold), tema::color(tema::m3::onSurface), this);
    titulo_->setObjectName(QStringLiteral("tituloMes"));
    titulo_->setAlignment(Qt::AlignCenter);
    connect(anterior_, &QAbstractButton::clicked, this, [this] { paginar(-1); });
    connect(siguiente_, &QAbstractButton::clicked, this, [this] { paginar(1); });

    auto* cabecera = new QHBoxLayout();
    cabecera->setContentsMargins(0, 0, 0, 0);
    cabecera->addWidget(anterior_);
    cabecera->addWidget(titulo_, 1);
    cabecera->addWidget(siguiente_);

    auto* etiquetas = new QHBoxLayout();
    etiquetas->setContentsMargins(0, 0, 0, 0);
    etiquetas->setSpacing(0);
    const QLocale es = espanol();
    for (int i = 0; i < 7; ++i) {
        // QLocale numbers the weekdays 1 (Monday) to 7 (Sunday), so column 0 asks for 7; 6 and 7
        // are the weekend labels.
        const int diaSemana = i == 0 ? 7 : i; // Sunday first
        const bool finde = diaSemana >= 6;
        auto* l = etiqueta(es.dayName(diaSemana, QLocale::ShortFormat), tema::fuente(12, QFont::Medium),
                           tema::color(finde ? tema::textoDeshabilitado : tema::textoSecundario), this);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedHeight(kAltoEtiquetas);
        etiquetas->addWidget(l, 1);
    }

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("diasMes"));
    // area_'s resizes reach eventFilter, which places the cells again.
    area_->installEventFilter(this);
    // A placeholder that construirDias replaces, so that it always has a page to remove.
    pagina_ = new QWidget(area_);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* caja = new QWidget(this);
    caja->setFixedHeight(kAltoCabecera);
    caja->setLayout(cabecera);
    v->addWidget(caja);
    v->addSpacing(kSeparacion);
    v->addLayout(etiquetas);
    v->addWidget(area_, 1);

    deslizar_->setDuration(kDuracionPagina);
    deslizar_->setEasingCurve(QEasingCurve::OutCubic);
    // Going forward the start value is +width: the new page enters from the right while the
    // snapshot sits one width to its left and leaves left; going back it is mirrored.
    connect(deslizar_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const int x = v.toInt();
        pagina_->move(x, 0);
        if (saliente_)
            saliente_->move(x + (x > 0 ? -area_->width() : area_->width()), 0);
    });
    // Snaps the page home and drops the snapshot once the slide ends.
    connect(deslizar_, &QVariantAnimation::finished, this, [this] {
        pagina_->move(0, 0);
        if (saliente_)
            saliente_->deleteLater();
        saliente_ = nullptr;
    });

    fundido_->setDuration(kDuracionCambioDia);
    fundido_->setStartValue(0.0);
    fundido_->setEndValue(1.0);
    // Repaints only the cells whose start level differs from their target, that is the cells
    // taking part in the fade.
    connect(fundido_, &QVariantAnimation::valueChanged, this, [this] {
        for (Dia* d : std::as_const(dias_))
            if (d->desde != (d->seleccionado ? 1 : 0))
                d->update();
    });

    // The cells are built first because the header reads mes() and the range.
    construirDias();
    actualizarCabecera();
}

QString CuadriculaMes::nombreDia(QDate dia)
{
    const QLocale es = espanol();
    return es.dayName(dia.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
           es.toString(dia, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

int CuadriculaMes::semanas() const
{
    const QDate uno = mes();
    // Counts the grid rows the month needs: March 2025 starts on Saturday (column 6) with 31 days,
    // (6 + 31 + 6) / 7 = 6; February 2015 starts on Sunday, (0 + 28 + 6) / 7 = 4.
    return (columna(uno) + uno.daysInMonth() + 6) / 7;
}

bool CuadriculaMes::puedeRetroceder() const { return mes() > primeroDe(primero_); }
bool CuadriculaMes::puedeAvanzar() const { return mes() < primeroDe(ultimo_); }

// Invalid dates are ignored; the page is rebuilt only when the month changes. This moves no
// keyboard focus and emits no mesCambiado.
void CuadriculaMes::setDiaEnfocado(QDate dia)
{
    if (!dia.isValid())
        return;
    dia = qBound(primero_, dia, ultimo_);
    const bool otroMes = primeroDe(dia) != mes();
    enfocado_ = dia;
    if (otroMes) {
        construirDias();
        actualizarCabecera();
    }
}

void CuadriculaMes::setDiaSeleccionado(QDate dia)
{
    // Stored even when no cell changes (a day of another month), so a later construirDias marks
    // it.
    seleccionado_ = dia;
    const bool cambia =
        std::any_of(dias_.cbegin(), dias_.cend(), [dia](const Dia* d) { return d->seleccionado != (d->dia() == dia); });
    if (!cambia)
        return;
    // Each cell fades on from the look it has now, so a change during a fade does not jump.
    const bool animar = isVisible();
    for (Dia* d : std::as_const(dias_)) {
        // While visible each cell fades from the look it has now; when hidden, desde is set to the
        // target, so the change shows at once.
        d->desde = animar ? d->nivel() : (d->dia() == dia ? 1 : 0);
        const bool antes = std::exchange(d->seleccionado, d->dia() == dia);
        d->update();
        if (antes != d->seleccionado)
            EleccionAccesible::avisarCambio(d);
    }
    // The shared fade restarts from 0 for every cell.
    fundido_->stop();
    if (animar)
        fundido_->start();
}

void CuadriculaMes::setFuenteMarcadores(std::function<int(QDate)> fuente, std::function<QString(int)> nombre)
{
    fuente_ = std::move(fuente);
    nombreMarcas_ = std::move(nombre);
    refrescarMarcadores();
}

void CuadriculaMes::refrescarMarcadores()
{
    const QDate hoy = plataforma::Plataforma::clock().ahora().date();
    for (Dia* d : std::as_const(dias_)) {
        // Negative counts from the source become 0; cells outside the range get no count.
        d->marcas = fuente_ && d->isEnabled() ? qMax(0, fuente_(d->dia())) : 0;
        // The name is the date alone; today and the count are further facts, read after it.
        QStringList hechos;
        if (d->dia() == hoy)
            hechos << QStringLiteral("hoy");
        if (d->marcas > 0 && nombreMarcas_)
            hechos << nombreMarcas_(d->marcas);
        d->setAccessibleName(nombreDia(d->dia()));
        d->setAccessibleDescription(hechos.join(QStringLiteral(", ")));
        d->update();
    }
}

QAbstractButton* CuadriculaMes::botonDia(QDate dia) const
{
    for (Dia* d : dias_)
        if (d->dia() == dia)
            return d;
    return nullptr;
}

void CuadriculaMes::paginar(int meses)
{
    // With the range January 2024 to January 2030, paginar(-5) from February 2024 lands on January
    // 2024; at January 2024 it returns without emitting.
    if (meses == 0)
        return;
    QDate destino = mes().addMonths(meses);
    destino = qBound(primeroDe(primero_), destino, primeroDe(ultimo_));
    if (destino == mes())
        return;
    const int direccion = destino > mes() ? 1 : -1;
    // The leaving month slides out as a picture while the new one slides in.
    if (area_->isVisible() && area_->width() > 0) {
        // Stopping does not run the finished handler, so any snapshot still sliding is deleted
        // here.
        deslizar_->stop();
        delete saliente_;
        saliente_ = new QLabel(area_);
        saliente_->setPixmap(pagina_->grab());
        saliente_->setGeometry(pagina_->geometry());
        saliente_->show();
    }
    // destino is a first of the month; clamping keeps the focused day in range, so with a range
    // starting 15 January the focus becomes 15 January.
    enfocado_ = qBound(primero_, destino, ultimo_);
    construirDias();
    actualizarCabecera();
    if (saliente_) {
        deslizar_->setStartValue(direccion * area_->width());
        deslizar_->setEndValue(0);
        deslizar_->start();
    }
    // Emitted even without an animation; the date is the new month's first day.
    emit mesCambiado(destino);
}

void CuadriculaMes::construirDias()
{
    // The old cells may be handling the event that paged (a drag): they go later.
    pagina_->hide();
    pagina_->deleteLater();
    pagina_ = new QWidget(area_);
    dias_.clear();
    const QDate uno = mes();
    for (int i = 0; i < uno.daysInMonth(); ++i) {
        const QDate d = uno.addDays(i);
        auto* dia = new Dia(d, d >= primero_ && d <= ultimo_, d == seleccionado_, fundido_, pagina_);
        // Each cell's mouse and key events reach eventFilter for dragging and arrow keys.
        dia->installEventFilter(this);
        // A click makes the day both focused and selected, then fades the disc and emits
        // diaElegido.
        connect(dia, &QAbstractButton::clicked, this, [this, d] {
            seleccionado_ = d;
            enfocado_ = d;
            setDiaSeleccionado(d);
            emit diaElegido(d);
        });
        dias_.append(dia);
    }
    refrescarMarcadores();
    colocarDias();
    pagina_->show();
    // The week count, and so the height hint, can differ from month to month.
    updateGeometry();
}

void CuadriculaMes::colocarDias()
{
    // The page is as wide as the area and takes one 52-pixel row per week.
    pagina_->resize(area_->width(), semanas() * kAltoFila);
    const QDate uno = mes();
    const int desfase = columna(uno);
    // Column edges are rounded from a fractional width so the columns tile with no gaps: at width
    // 320, column 0 spans 0 to 46, column 1 spans 46 to 91 and column 6 spans 274 to 320.
    const double ancho = area_->width() / 7.0;
    for (Dia* d : std::as_const(dias_)) {
        // Grid position of the day: with the first on Saturday (offset 6), the 2nd falls in cell
        // 7, row 1, column 0.
        const int celda = desfase + d->dia().day() - 1;
        const int fila = celda / 7;
        const int col = celda % 7;
        const int x0 = qRound(col * ancho);
        const int x1 = qRound((col + 1) * ancho);
        d->setGeometry(x0, fila * kAltoFila, x1 - x0, kAltoFila);
    }
}

void CuadriculaMes::actualizarCabecera()
{
    titulo_->setText(espanol().toString(mes(), QStringLiteral("MMMM 'de' yyyy")));
    anterior_->setEnabled(puedeRetroceder());
    siguiente_->setEnabled(puedeAvanzar());
}

QSize CuadriculaMes::sizeHint() const
{
    // For six weeks: 44 + 8 + 16 + 6 × 52 = 380.
    return {320, kAltoCabecera + kSeparacion + kAltoEtiquetas + semanas() * kAltoFila};
}

// At least 32 px per column, 224 in all.
QSize CuadriculaMes::minimumSizeHint() const { return {7 * 32, sizeHint().height()}; }

void CuadriculaMes::resizeEvent(QResizeEvent*) { colocarDias(); }

void CuadriculaMes::wheelEvent(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    // Deltas add up until a full notch of 120, so small touchpad steps also page; vertical wins,
    // horizontal is the fallback, and a positive delta goes back a month.
    ruedaAcumulada_ += delta.y() != 0 ? delta.y() : delta.x();
    if (qAbs(ruedaAcumulada_) >= 120) {
        paginar(ruedaAcumulada_ > 0 ? -1 : 1);
        ruedaAcumulada_ = 0;
    }
    e->accept();
}

bool CuadriculaMes::eventFilter(QObject* o, QEvent* e)
{
    // area_'s resize is passed on after the cells are placed.
    if (o == area_ && e->type() == QEvent::Resize) {
        colocarDias();
        return false;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // A left press on any watched object (the area or a cell) starts a possible drag and
        // clears the paged flag.
        if (m->button() == Qt::LeftButton) {
            inicioArrastre_ = m->globalPosition();
            arrastrando_ = true;
            paginado_ = false;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (!arrastrando_ || paginado_)
            break;
        const QPointF d = m->globalPosition() - inicioArrastre_;
        // Pages only when the horizontal distance passes 40 px and exceeds the vertical: dx = -50,
        // dy = 10 goes forward.
        if (qAbs(d.x()) > kUmbralArrastre && qAbs(d.x()) > qAbs(d.y())) {
            paginado_ = true;
            // The pressed day is not chosen by a drag that paged.
            if (auto* b = qobject_cast<QAbstractButton*>(o))
                b->setDown(false);
            paginar(d.x() < 0 ? 1 : -1);
            // Consuming the move keeps the cell from treating the drag as its own.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        arrastrando_ = false;
        // The release that ends a paging drag is swallowed so no day gets chosen.
        if (paginado_) {
            paginado_ = false;
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // Arrow keys move between the month's days.
        auto* dia = dynamic_cast<Dia*>(o);
        const auto* k = static_cast<QKeyEvent*>(e);
        int paso = 0;
        switch (k->key()) {
        case Qt::Key_Left: paso = -1; break;
        case Qt::Key_Right: paso = 1; break;
        case Qt::Key_Up: paso = -7; break;
        case Qt::Key_Down: paso = 7; break;
        default: break;
        }
        if (dia && paso != 0) {
            // A target outside the shown month has no button and a disabled one is skipped, so the
            // focus stays where it is.
            if (auto* b = botonDia(dia->dia().addDays(paso)); b && b->isEnabled())
                b->setFocus(Qt::TabFocusReason);
            // Arrow keys are consumed even when the focus does not move.
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace ui
