/*
 * The main frame after sign-in, with a side menu on wide windows or a bottom bar on narrow ones,
 * both listing the same destinations, and a body that holds one page at a time. Both sets of
 * buttons call seleccionar, which drops the old page, builds the new one and lets _redibujarMenu
 * repaint the selection in both places. An application-wide event filter resets the inactivity
 * watch on presses and drags inside this frame, but only while no other route is above it. The
 * watch starts in the constructor and stops in the destructor; its callbacks either show a warning
 * dialog or sign out and replace the whole navigation stack with a new login screen.
 */
#include "screens/main_navigation.h"

#include "config/app_config.h"
#include "net/consola.h"
#include "screens/calendario_screen.h"
#include "screens/configuracion/configuracion_screen.h"
#include "screens/login_screen.h"
#include "screens/produccion_screen.h"
#include "services/auth_service.h"
#include "services/inactivity_service.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "widgets/dialogs/inactivity_warning_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tema = ui::tema;

namespace {

constexpr QRgb kGris = tema::gris600;
constexpr QRgb kGrisVersion = tema::gris500;
constexpr QRgb kLinea = tema::regla;

// One destination. Its index in destinos() is also the page index in _crearPagina and the suffix
// of the menu and bar object names.
struct Destino {
    QString etiqueta;
    QStringList iconoMenu;        // first name the icon font has wins
    QStringList iconoBarra;       // unselected
    QStringList iconoBarraActivo; // selected
};

// Built once on first call and shared by the side menu and the bottom bar. The order must match
// the switch in _crearPagina, because the index alone picks the page.
const QList<Destino>& destinos()
{
    static const QList<Destino> d{
        {QStringLiteral("Agenda"),
         {QStringLiteral("calendar_month_rounded"), QStringLiteral("calendar_today"), QStringLiteral("event")},
         {QStringLiteral("calendar_month_outlined"), QStringLiteral("calendar_today"), QStringLiteral("event")},
         {QStringLiteral("calendar_month_rounded"), QStringLiteral("calendar_today"), QStringLiteral("event")}},
        {QStringLiteral("Producción"),
         {QStringLiteral("factory_rounded"), QStringLiteral("precision_manufacturing"), QStringLiteral("business")},
         {QStringLiteral("factory_outlined"), QStringLiteral("precision_manufacturing"), QStringLiteral("business")},
         {QStringLiteral("factory_rounded"), QStringLiteral("precision_manufacturing"), QStringLiteral("business")}},
        {QStringLiteral("Ajustes"),
         {QStringLiteral("settings_rounded"), QStringLiteral("settings")},
         {QStringLiteral("settings_outlined"), QStringLiteral("settings")},
         {QStringLiteral("settings_rounded"), QStringLiteral("settings")}},
    };
    return d;
}

// Returns the first name whose ligature the icon font has. If none has one, it still returns the
// first name, and an empty list gives an empty string. Example: with no "factory_rounded" but a
// "precision_manufacturing", the latter is drawn.
QString primerIcono(const QStringList& nombres)
{
    for (const QString& n : nombres)
        if (ui::existeIcono(ui::ligadura(n)))
            return n;
    return nombres.value(0);
}

// Chosen at compile time; only on other systems is the runtime product type asked for.
QString nombrePlataforma()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::productType();
#endif
}

// Keeps at most the first two dot-separated parts: "2.3.1" gives "v2.3", and a version with no dot
// gives "v" plus the whole text.
QString versionCorta()
{
    return QStringLiteral("v") + config::version().split(QLatin1Char('.')).mid(0, 2).join(QLatin1Char('.'));
}

// Shown while the menu is expanded, for example "v2.3.1 Linux".
QString versionLarga() { return QStringLiteral("v") + config::version() + QLatin1Char(' ') + nombrePlataforma(); }

QEasingCurve curvaSuave()
{
    // ease-in-out: cubic (0.42, 0, 0.58, 1).
    QEasingCurve c(QEasingCurve::BezierSpline);
    // A single segment from (0,0) to (1,1), so the animation starts and ends slowly.
    c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return c;
}

// Centres a square of side tamano on centro. The same value is also the glyph size.
void pintarIcono(QPainter& p, const QString& nombre, int tamano, const QColor& color, const QPointF& centro)
{
    ui::pintarGlifo(p, QRectF(centro.x() - tamano / 2.0, centro.y() - tamano / 2.0, tamano, tamano), nombre, color,
                    tamano);
}

// The keyboard focus mark of the frame's own controls: the kit's ring.
using ui::kit::conMarca;
using ui::kit::pintarFoco;

// Enter presses a focused control like Space does.
using ui::kit::activarConEnter;

// One side-menu entry: the icon and, while expanded, the label.
class EntradaMenu : public QAbstractButton {
public:
    // The label is kept as the button text so that paintEvent can draw it and setEstado can reuse
    // it as the tooltip. Tab focus only, so a mouse click does not move the focus.
    EntradaMenu(const QString& icono, const QString& etiqueta) : icono_(icono)
    {
        setText(etiqueta);
        setAccessibleName(etiqueta);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedHeight(48);
        setAttribute(Qt::WA_Hover);
    }

    // When collapsed the label is not painted, so it becomes the tooltip; expanding clears the
    // tooltip.
    void setEstado(bool seleccionado, bool expandido)
    {
        seleccionado_ = seleccionado;
        expandido_ = expandido;
        setToolTip(expandido ? QString() : text());
        update();
    }
    bool seleccionado() const { return seleccionado_; }

    // Preferred width is the collapsed menu width. The zero minimum lets the animated menu width
    // squeeze the entry without the layout resisting.
    QSize sizeHint() const override { return {MainNavigation::kAnchoColapsado, 48}; }
    QSize minimumSizeHint() const override { return {0, 48}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The highlight is inset 12 at the sides and 2 at top and bottom. Selection wins over
        // hover, and the focus ring is drawn on top of either.
        const QRectF caja = QRectF(rect()).adjusted(12, 2, -12, -2);
        if (seleccionado_) {
            p.setPen(Qt::NoPen);
            p.setBrush(tema::color(tema::marca, 0.10));
            p.drawRoundedRect(caja, 12, 12);
        } else if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(tema::color(tema::negro, 0.04));
            p.drawRoundedRect(caja, 12, 12);
        }
        if (conMarca(this))
            pintarFoco(p, caja, 12);
        const QColor tinta = seleccionado_ ? tema::color(tema::marca) : tema::color(kGris);
        if (!expandido_) {
            pintarIcono(p, icono_, 24, tinta, caja.center());
            return;
        }
        // The icon centre sits 28 in from the highlight's left edge (16 padding plus half of the
        // 24 icon). The text starts 24 further right and stops 8 short of the right edge. Example:
        // a 240-wide entry gives a highlight from 12 to 228, icon at 40, and a text zone from 64
        // that is 156 wide.
        const double xIcono = caja.left() + 16 + 12;
        pintarIcono(p, icono_, 24, tinta, QPointF(xIcono, caja.center().y()));
        QFont f = tema::fuente(14, seleccionado_ ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.setPen(tinta);
        const QRectF zona(xIcono + 12 + 12, caja.top(), caja.right() - (xIcono + 24) - 8, caja.height());
        // While the width animates the zone can be tiny or negative, so the text is skipped below
        // 8.
        if (zona.width() > 8)
            p.drawText(zona, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(f).elidedText(text(), Qt::ElideRight, static_cast<int>(zona.width())));
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!activarConEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    QString icono_;
    bool seleccionado_ = false;
    bool expandido_ = false;
};

// One destination of the bottom bar: the icon in its indicator, the label below.
class DestinoBarra : public QAbstractButton {
public:
    DestinoBarra(const QString& icono, const QString& iconoActivo, const QString& etiqueta)
        : icono_(icono), iconoActivo_(iconoActivo)
    {
        setText(etiqueta);
        setAccessibleName(etiqueta);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    void setSeleccionado(bool s)
    {
        seleccionado_ = s;
        update();
    }
    bool seleccionado() const { return seleccionado_; }
    QSize sizeHint() const override { return {96, 80}; }

protected:
    // A 64×32 pill is centred horizontally with its top at 12, so the icon centre at y 28 is its
    // middle. The label takes the band from 48 to 68.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centroIcono(width() / 2.0, 12 + 16);
        if (seleccionado_) {
            p.setPen(Qt::NoPen);
            p.setBrush(tema::color(tema::marca, 0.12));
            p.drawRoundedRect(QRectF(centroIcono.x() - 32, 12, 64, 32), 16, 16);
        }
        const QColor tinta = seleccionado_ ? tema::color(tema::marca) : tema::color(kGris);
        pintarIcono(p, seleccionado_ ? iconoActivo_ : icono_, 24, tinta, centroIcono);
        p.setFont(tema::fuente(12, seleccionado_ ? QFont::DemiBold : QFont::Medium));
        p.setPen(tinta);
        p.drawText(QRectF(0, 48, width(), 20), Qt::AlignCenter, text());
        if (conMarca(this))
            pintarFoco(p, QRectF(rect()).adjusted(4, 4, -4, -4), 12);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!activarConEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    QString icono_;
    QString iconoActivo_;
    bool seleccionado_ = false;
};

// A one-pixel separator between the side menu and the body, filled with the rule colour.
QWidget* lineaVertical()
{
    auto* l = new QWidget;
    l->setFixedWidth(1);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, tema::color(kLinea));
    l->setPalette(p);
    return l;
}

// A white panel (the side menu, the bottom bar) with an optional hairline on top.
class Panel : public QWidget {
public:
    explicit Panel(bool lineaArriba = false) : lineaArriba_(lineaArriba) {}

protected:
    // Paints its own white instead of filling the background automatically. The bottom bar passes
    // true to get a one-pixel rule along its top edge.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (lineaArriba_)
            p.fillRect(QRect(0, 0, width(), 1), tema::color(kLinea));
    }

private:
    bool lineaArriba_;
};

} // namespace

MainNavigation::MainNavigation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainNavigation"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Side menu.
    menu_ = new Panel;
    menu_->setObjectName(QStringLiteral("menuLateral"));
    // Starts at the collapsed width; afterwards only the animation changes this fixed width.
    menu_->setFixedWidth(kAnchoColapsado);
    auto* vm = new QVBoxLayout(menu_);
    vm->setContentsMargins(0, 12, 0, 16);
    vm->setSpacing(4);
    alternar_ = new ui::kit::BotonGlifo(QStringLiteral("menu"), 24, tema::color(kGris), QString());
    alternar_->setObjectName(QStringLiteral("alternarMenu"));
    alternar_->setFocusPolicy(Qt::TabFocus);
    alternar_->setFondo(Qt::transparent, 8);
    alternar_->setLado(44);
    connect(alternar_, &QToolButton::clicked, this, [this] { alternarMenu(); });
    auto* filaAlternar = new QHBoxLayout;
    filaAlternar->setContentsMargins(18, 0, 18, 8);
    filaAlternar->addWidget(alternar_);
    vm->addLayout(filaAlternar);
    // Entries are added in destinos() order, so entry i selects page i and _redibujarMenu can mark
    // them by index.
    for (int i = 0; i < destinos().size(); ++i) {
        const Destino& d = destinos()[i];
        auto* entrada = _buildMenuItem(i, primerIcono(d.iconoMenu), d.etiqueta);
        entradasMenu_.append(entrada);
        vm->addWidget(entrada);
    }
    vm->addStretch(1);
    version_ = new QLabel;
    version_->setObjectName(QStringLiteral("versionMenu"));
    version_->setAlignment(Qt::AlignCenter);
    version_->setFont(tema::fuente(11));
    QPalette pv = version_->palette();
    pv.setColor(QPalette::WindowText, tema::color(kGrisVersion));
    version_->setPalette(pv);
    vm->addWidget(version_);
    lineaMenu_ = lineaVertical();

    animacion_ = new QVariantAnimation(this);
    animacion_->setDuration(kDuracionMenu);
    animacion_->setEasingCurve(curvaSuave());
    // Each animation step sets a new fixed width, so the layout hands the rest of the width to the
    // body as the menu grows or shrinks.
    connect(animacion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { menu_->setFixedWidth(v.toInt()); });

    // Bottom navigation bar.
    barra_ = new Panel(true);
    barra_->setObjectName(QStringLiteral("barraNavegacion"));
    barra_->setFixedHeight(80);
    auto* hb = new QHBoxLayout(barra_);
    hb->setContentsMargins(8, 0, 8, 0);
    hb->setSpacing(0);
    for (int i = 0; i < destinos().size(); ++i) {
        const Destino& d = destinos()[i];
        auto* destino = new DestinoBarra(primerIcono(d.iconoBarra), primerIcono(d.iconoBarraActivo), d.etiqueta);
        destino->setObjectName(QStringLiteral("destinoBarra%1").arg(i));
        // Bar buttons and menu entries call seleccionar with the same index, so the two stay in
        // step whichever is visible.
        connect(destino, &QAbstractButton::clicked, this, [this, i] { seleccionar(i); });
        destinosBarra_.append(destino);
        hb->addWidget(destino, 1);
    }

    cuerpo_ = new QWidget;
    cuerpo_->setObjectName(QStringLiteral("cuerpoNavegacion"));
    auto* vc = new QVBoxLayout(cuerpo_);
    vc->setContentsMargins(0, 0, 0, 0);

    auto* columna = new QVBoxLayout;
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(cuerpo_, 1);
    columna->addWidget(barra_);
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(menu_);
    principal->addWidget(lineaMenu_);
    principal->addLayout(columna, 1);

    // The first page is built for the starting value of indice_.
    pagina_ = _crearPagina(indice_);
    vc->addWidget(pagina_);

    // Layout is chosen now from the current width. resizeEvent and showEvent re-check it later.
    ancho_ = ui::esAncho(this, kUmbral);
    _aplicarDisposicion();
    _redibujarMenu();

    // Every press, drag and release on the frame's own page counts as activity.
    qApp->installEventFilter(this);
    // The callbacks hold a guarded pointer, so a timer firing after this frame is destroyed does
    // nothing.
    QPointer<MainNavigation> self(this);
    InactivityService::instance().start(
        [self] {
            if (self)
                self->_handleInactivityLogout();
        },
        [self] {
            if (self)
                self->_showInactivityWarning();
        });
}

// Stopping here keeps the service from calling back into a frame that no longer exists.
MainNavigation::~MainNavigation() { InactivityService::instance().stop(); }

// Any index other than 0 or 1 gives the configuration page.
QWidget* MainNavigation::_crearPagina(int indice)
{
    switch (indice) {
    case 0: return new CalendarioScreen;
    case 1: return new ProduccionScreen;
    default: return new ConfiguracionScreen;
    }
}

QWidget* MainNavigation::_buildMenuItem(int index, const QString& icon, const QString& label)
{
    auto* entrada = new EntradaMenu(icon, label);
    entrada->setObjectName(QStringLiteral("entradaMenu%1").arg(index));
    connect(entrada, &QAbstractButton::clicked, this, [this, index] { seleccionar(index); });
    return entrada;
}

void MainNavigation::seleccionar(int indice)
{
    // Pressing the current destination does nothing, so its page keeps its state. Out-of-range
    // indices are ignored.
    if (indice == indice_ || indice < 0 || indice >= destinos().size())
        return;
    indice_ = indice;
    // The previous page and its state go; the new one loads afresh.
    if (pagina_) {
        // The old page is taken out of the layout and hidden right away, but destroyed later from
        // the event loop. This matters because this call can come from a signal inside that page.
        cuerpo_->layout()->removeWidget(pagina_);
        pagina_->hide();
        pagina_->deleteLater();
    }
    pagina_ = _crearPagina(indice_);
    cuerpo_->layout()->addWidget(pagina_);
    pagina_->show();
    _redibujarMenu();
}

// Stopping first lets a press during a running animation start from the menu's current width and
// reverse smoothly.
void MainNavigation::alternarMenu()
{
    colapsado_ = !colapsado_;
    animacion_->stop();
    animacion_->setStartValue(menu_->width());
    animacion_->setEndValue(colapsado_ ? kAnchoColapsado : kAnchoExpandido);
    animacion_->start();
    _redibujarMenu();
}

void MainNavigation::_redibujarMenu()
{
    alternar_->setNombre(colapsado_ ? QStringLiteral("menu") : QStringLiteral("menu_open"));
    const QString consejo = colapsado_ ? QStringLiteral("Expandir menú") : QStringLiteral("Contraer menú");
    alternar_->setToolTip(consejo);
    // Item 0 of the menu layout is the toggle row, added first. The toggle is centred when
    // collapsed and pushed right when expanded.
    if (auto* fila = menu_->layout()->itemAt(0)->layout())
        fila->setAlignment(alternar_, colapsado_ ? Qt::AlignHCenter : Qt::AlignRight);
    version_->setText(colapsado_ ? versionCorta() : versionLarga());
    for (int i = 0; i < entradasMenu_.size(); ++i)
        static_cast<EntradaMenu*>(entradasMenu_[i])->setEstado(i == indice_, !colapsado_);
    for (int i = 0; i < destinosBarra_.size(); ++i)
        static_cast<DestinoBarra*>(destinosBarra_[i])->setSeleccionado(i == indice_);
}

void MainNavigation::_aplicarDisposicion()
{
    // Wide windows show the menu and its separator, narrow ones only the bar. Both keep the same
    // selection.
    menu_->setVisible(ancho_);
    lineaMenu_->setVisible(ancho_);
    barra_->setVisible(!ancho_);
}

void MainNavigation::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Layout is reapplied only when the width crosses the threshold, not on every resize.
    const bool ancho = ui::esAncho(this, kUmbral);
    if (ancho != ancho_) {
        ancho_ = ancho;
        _aplicarDisposicion();
    }
}

void MainNavigation::showEvent(QShowEvent* e)
{
    // Re-checked on show, since the size may have changed while the frame was hidden.
    QWidget::showEvent(e);
    const bool ancho = ui::esAncho(this, kUmbral);
    if (ancho != ancho_) {
        ancho_ = ancho;
        _aplicarDisposicion();
    }
}

// Presses, releases and touches always count. Mouse and tablet moves count only with a button
// held, so hovering alone does not keep the session alive. Key events are not among the counted
// types.
bool MainNavigation::_esActividad(QObject* o, QEvent* e) const
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
            return false;
        break;
    case QEvent::TabletMove:
        if (static_cast<QTabletEvent*>(e)->buttons() == Qt::NoButton)
            return false;
        break;
    default: return false;
    }
    // Only the frame's own page: dialogs, sheets and pages above it are other routes.
    auto* w = qobject_cast<QWidget*>(o);
    // The filter sees events for every object in the application; only this frame and its
    // descendants pass.
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    const auto* nav = ui::Navigator::of(this);
    // With no navigator the event counts. With one, it does not count while another route is
    // stacked above this frame.
    return !nav || !nav->hayRutaEncima(this);
}

bool MainNavigation::eventFilter(QObject* o, QEvent* e)
{
    if (_esActividad(o, e))
        InactivityService::instance().resetTimer();
    // The event is never consumed; it always goes on to the base filter.
    return QWidget::eventFilter(o, e);
}

void MainNavigation::_showInactivityWarning()
{
    ui::Navigator* nav = ui::Navigator::of(this);
    if (!nav)
        return;
    // Not dismissable, so the user must answer the dialog; its callback re-arms the watch.
    ui::OpcionesRuta op;
    op.descartable = false;
    op.anchoDialogo = InactivityWarningDialog::kAncho;
    // Not awaited: the dialog re-arms the watch itself.
    auto t = nav->showDialog(new InactivityWarningDialog([] { InactivityService::instance().resetTimer(); }), op);
}

// Sign-out is awaited before navigating. If the frame is destroyed meanwhile, nothing more
// happens.
QCoro::Task<void> MainNavigation::_handleInactivityLogout()
{
    QPointer self(this);
    try {
        co_await AuthService::instance().logout();
        if (!self)
            co_return;
        ui::Navigator* nav = ui::Navigator::of(this);
        // The whole stack goes, dialogs and sheets included; this frame with it.
        if (nav)
            nav->pushAndRemoveAll(buildLoginScreen());
    } catch (const std::exception& e) {
        // On failure the error is only logged, and the current stack stays in place.
        net::consola(QStringLiteral("Error al cerrar sesión: ") + QString::fromUtf8(e.what()));
    }
}
