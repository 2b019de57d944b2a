/*
 * Shows a popup list of entries as a child widget laid over its window and reports the chosen
 * index through a callback. abrir closes any menu still open in that window, sizes the new one
 * from its entries, keeps its corner inside the window and shows it. The menu then watches every
 * event in the application: a press elsewhere, Escape, any other key, or a resize or deactivation
 * of the window closes it, while the arrow keys and Return move and pick the highlight. Choosing
 * and closing both pass through cerrar, which marks the menu closed, drops the callback, removes
 * the filter and schedules deletion, so a menu acts at most once.
 */
#include "ui/menu_emergente.h"

#include "ui/iconos.h"
#include "ui/tema.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace ui {

namespace {

constexpr int kSombra = 8;  // room for the shadow around the card
constexpr int kMargenV = 6; // space above and below the entries
// Corner radius of the card; each shadow ring adds its own offset to it.
constexpr int kRadio = 12;

} // namespace

MenuEmergente* MenuEmergente::abrir(QWidget* contexto, QPoint posGlobal, QList<Entrada> entradas,
                                    std::function<void(int)> alElegir)
{
    // With no widget to anchor to or nothing to show, no menu is made and the caller gets nullptr;
    // this also keeps the entry count used by the arrow keys above zero.
    if (!contexto || entradas.isEmpty())
        return nullptr;
    QWidget* ventana = contexto->window();
    // One menu per window: a menu that is still open is closed and scheduled for deletion before
    // the new one appears.
    if (auto* viejo = abierto(ventana))
        viejo->cerrar();
    auto* m = new MenuEmergente(ventana, contexto, std::move(entradas), std::move(alElegir));
    const QSize s = m->sizeHint();
    // The card's corner at the pointer, moved inside the window when it would not fit.
    QPoint p = ventana->mapFromGlobal(posGlobal) - QPoint(kSombra, kSombra);
    // Example: a window 400 wide, a menu 212 wide and the pointer at x 380 give p.x 372, which is
    // clamped to 188 so the menu's right edge meets the window's; std::max keeps the upper bound
    // at 0 when the menu is wider than the window.
    p.setX(std::clamp(p.x(), 0, std::max(0, ventana->width() - s.width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, ventana->height() - s.height())));
    m->setGeometry(QRect(p, s));
    m->show();
    m->raise();
    return m;
}

MenuEmergente* MenuEmergente::abierto(const QWidget* w)
{
    if (!w)
        return nullptr;
    // Looks only at direct children of the top-level window, which is where abrir parents its
    // menus; a menu that is closed but not yet deleted is skipped.
    for (auto* m : w->window()->findChildren<MenuEmergente*>(QString(), Qt::FindDirectChildrenOnly))
        if (!m->cerrado_)
            return m;
    return nullptr;
}

MenuEmergente::MenuEmergente(QWidget* ventana, QWidget* contexto, QList<Entrada> entradas,
                             std::function<void(int)> alElegir)
    : QWidget(ventana), contexto_(contexto), entradas_(std::move(entradas)), alElegir_(std::move(alElegir))
{
    setObjectName(QStringLiteral("menuEmergente"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Menú"));
    // Gone with its opener (a list that is closed or rebuilt).
    connect(contexto, &QObject::destroyed, this, &MenuEmergente::cerrar);
    // The application-wide filter sees presses and keys aimed at any widget, so the menu works
    // without ever taking focus.
    qApp->installEventFilter(this);
}

MenuEmergente::~MenuEmergente()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QSize MenuEmergente::sizeHint() const
{
    const QFontMetrics fm(ui::tema::fuente(14, QFont::Medium));
    int texto = 0;
    for (const auto& e : entradas_)
        texto = std::max(texto, fm.horizontalAdvance(e.texto));
    // Row layout: 16 px left padding, a 20 px icon, a 12 px gap, the text and 24 px right padding,
    // with a floor of 180. Example: a widest text of 100 px gives 172, which is raised to 180;
    // adding the shadow on both sides gives 196.
    const int ancho = std::max(180, 16 + 20 + 12 + texto + 24);
    // Height is one kAltoEntrada per entry, plus the margins above and below the entries and the
    // shadow on both sides.
    return {ancho + 2 * kSombra, static_cast<int>(entradas_.size()) * kAltoEntrada + 2 * kMargenV + 2 * kSombra};
}

QRect MenuEmergente::cajaEntrada(int i) const
{
    // Row boxes start below the shadow and the top margin and span the card's width; paintEvent
    // and entradaEn both use them, so hit tests match what is drawn.
    return {kSombra, kSombra + kMargenV + i * kAltoEntrada, width() - 2 * kSombra, kAltoEntrada};
}

int MenuEmergente::entradaEn(QPoint p) const
{
    for (int i = 0; i < entradas_.size(); ++i)
        if (cajaEntrada(i).contains(p))
            return i;
    // -1 for points on the shadow or the margins; mouseMoveEvent turns that into no highlight.
    return -1;
}

void MenuEmergente::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF carta = QRectF(rect()).adjusted(kSombra, kSombra, -kSombra, -kSombra);
    // Six rings at alpha 6, each one pixel wider than the last and shifted 2 px down, stack into a
    // soft shadow under the card.
    for (int i = 1; i <= kSombra - 2; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 6));
        p.drawRoundedRect(carta.adjusted(-i, -i + 2, i, i + 2), kRadio + i, kRadio + i);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(carta, kRadio, kRadio);
    // The clip keeps row fills and text inside the card box, off the shadow area.
    p.setClipRect(carta);
    for (int i = 0; i < entradas_.size(); ++i) {
        const auto& e = entradas_[i];
        const QRect caja = cajaEntrada(i);
        if (i == resaltada_)
            p.fillRect(caja, ui::tema::color(QRgb(e.color.rgba()), 0.08));
        ui::pintarGlifo(p, QRectF(caja.left() + 16, caja.top(), 20, caja.height()), e.icono, e.color, 20);
        p.setFont(ui::tema::fuente(14, QFont::Medium));
        p.setPen(e.color);
        p.drawText(caja.adjusted(16 + 20 + 12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, e.texto);
    }
}

void MenuEmergente::mouseMoveEvent(QMouseEvent* e)
{
    const int i = entradaEn(e->position().toPoint());
    if (i != resaltada_) {
        resaltada_ = i;
        update();
    }
}

void MenuEmergente::leaveEvent(QEvent*)
{
    resaltada_ = -1;
    update();
}

// Accepting the press keeps it from reaching widgets below; the choice itself is made on release.
void MenuEmergente::mousePressEvent(QMouseEvent* e) { e->accept(); }

void MenuEmergente::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const int i = entradaEn(e->position().toPoint());
    if (i >= 0)
        elegir(i);
}

void MenuEmergente::elegir(int i)
{
    // Ignores calls after closing, such as a second release or a key press, and any index outside
    // the list.
    if (cerrado_ || i < 0 || i >= entradas_.size())
        return;
    // The callback is taken before cerrar clears it and is called last, so it runs on a menu that
    // is already closed and may open another menu.
    auto alElegir = std::move(alElegir_);
    cerrar();
    if (alElegir)
        alElegir(i);
}

void MenuEmergente::cerrar()
{
    if (cerrado_)
        return;
    // From here on, every call to elegir, cerrar and eventFilter does nothing until deleteLater
    // runs.
    cerrado_ = true;
    alElegir_ = nullptr;
    if (qApp)
        qApp->removeEventFilter(this);
    hide();
    deleteLater();
}

bool MenuEmergente::eventFilter(QObject* o, QEvent* e)
{
    if (cerrado_)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* w = qobject_cast<QWidget*>(o);
        // Presses on the menu itself or on its children fall through to its own mouse handlers.
        if (w && w != this && !isAncestorOf(w)) {
            // A press elsewhere closes the menu and goes nowhere else.
            cerrar();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const int n = static_cast<int>(entradas_.size());
        switch (k->key()) {
        case Qt::Key_Escape: cerrar(); return true;
        case Qt::Key_Down:
            // Down from no highlight (-1) lands on 0, and from the last entry it wraps around.
            // Example with 3 entries: 2 becomes 0.
            resaltada_ = (resaltada_ + 1) % n;
            update();
            return true;
        case Qt::Key_Up:
            // Up from no highlight or from the first entry wraps to the last entry.
            resaltada_ = resaltada_ <= 0 ? n - 1 : resaltada_ - 1;
            update();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (resaltada_ >= 0)
                elegir(resaltada_);
            return true;
        case Qt::Key_Tab:
        // Tab is swallowed so focus stays where it is while the menu is open.
        case Qt::Key_Backtab: return true;
        // Any other key closes the menu and still reaches its target widget.
        default: cerrar(); return false;
        }
        return false;
    }
    // Every key release is swallowed while the menu is open, including those of the keys handled
    // above.
    case QEvent::KeyRelease: return true;
    case QEvent::Resize:
    case QEvent::WindowDeactivate:
        // Only the menu's own window closes it, since the menu's position was computed for that
        // window's size.
        if (o == window())
            cerrar();
        break;
    default: break;
    }
    return false;
}

} // namespace ui
