/*
 * Shows a list of entries as a painted card in a child widget of the window, placed at a pointer
 * position and kept inside the window. While it is open, an application-wide event filter reads
 * the keys and closes the menu on a press elsewhere, so keyboard focus never moves into it.
 * cajaEntrada gives each row's box, and painting, hit-testing and the accessible children all
 * share it. Choosing or closing goes through terminar, which marks the menu closed, drops the
 * filter, announces the end of the popup, hides it and deletes it later. Entries are exposed to
 * assistive technology as menu items that are registered the first time they are asked for.
 */
#include "ui/superficies/menu_emergente.h"

#include "ui/acceso/accesible.h"
#include "ui/acceso/foco.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace ui {

namespace {

constexpr int kSombra = 8;  // room for the shadow around the card
constexpr int kMargenV = 6; // space above and below the entries
constexpr int kRadio = 12;

} // namespace

// One entry: a menu item named by its text whose press chooses it as a click does.
class MenuEmergente::EntradaAccesible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EntradaAccesible(MenuEmergente* menu, int i) : menu_(menu), i_(i) {}

    // Reports invalid as soon as terminar runs, before the deferred delete.
    bool isValid() const override { return menu_ && !menu_->cerrado_; }
    // An entry has no QObject of its own; its window is the menu's.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // i_ always comes from child(), which checks the range.
        return menu_ && t == QAccessible::Name ? menu_->entradas_.at(i_).texto : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!menu_)
            return {};
        const QRect caja = menu_->cajaEntrada(i_);
        // Accessible rectangles are in screen coordinates, so the row's box is mapped to global.
        return {menu_->mapToGlobal(caja.topLeft()), caja.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        // Matches focusChild, which returns the highlighted entry.
        s.focused = menu_->resaltada_ == i_;
        s.invisible = !menu_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& accion) override
    {
        // Goes through elegir, so pressing an entry that is already closed does nothing.
        if (menu_ && accion == pressAction())
            menu_->elegir(i_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<MenuEmergente> menu_;
    int i_;
};

// The menu: a pop-up menu whose children are its entries (it paints them itself, so it has no
// child widgets to show).
class MenuEmergente::Accesible : public QAccessibleWidget {
public:
    // One slot per entry; an id of 0 means that entry's interface was not made yet.
    explicit Accesible(MenuEmergente* m) : QAccessibleWidget(m, QAccessible::PopupMenu), ids_(m->entradas_.size(), 0) {}
    ~Accesible() override
    {
        // Unregisters only the entries that were created; the accessibility registry owns them.
        for (const QAccessible::Id id : std::as_const(ids_))
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    static QAccessibleInterface* fabrica(const QString&, QObject* o)
    {
        // Returns nullptr for any other object, so other factories get their turn.
        if (auto* m = qobject_cast<MenuEmergente*>(o))
            return new Accesible(m);
        return nullptr;
    }

    int childCount() const override { return static_cast<int>(ids_.size()); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= ids_.size())
            return nullptr;
        // ids_ is mutable because child() is const but creates entries on first request.
        if (!ids_[i])
            ids_[i] = QAccessible::registerAccessibleInterface(new EntradaAccesible(menu(), i));
        return QAccessible::accessibleInterface(ids_[i]);
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (int i = 0; i < ids_.size(); ++i)
            if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == c)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // A point outside every row gives -1, and child(-1) answers nullptr.
        return child(menu()->entradaEn(menu()->mapFromGlobal(QPoint(x, y))));
    }
    // With nothing highlighted (-1) there is no focused child.
    QAccessibleInterface* focusChild() const override { return child(menu()->resaltada_); }

private:
    MenuEmergente* menu() const { return static_cast<MenuEmergente*>(widget()); }

    mutable QList<QAccessible::Id> ids_; // made when first asked for
};

MenuEmergente* MenuEmergente::abrir(QWidget* contexto, QPoint posGlobal, QList<Entrada> entradas,
                                    std::function<void(int)> alElegir, Apertura apertura)
{
    // An empty list opens nothing, so an open menu always has at least one entry.
    if (!contexto || entradas.isEmpty())
        return nullptr;
    QWidget* ventana = contexto->window();
    // Only one menu stays open per window.
    if (auto* viejo = abierto(ventana))
        viejo->cerrar();
    auto* m = new MenuEmergente(ventana, contexto, std::move(entradas), std::move(alElegir));
    const QSize s = m->sizeHint();
    // The card's corner at the pointer, moved inside the window when it would not fit.
    QPoint p = ventana->mapFromGlobal(posGlobal) - QPoint(kSombra, kSombra);
    p.setX(std::clamp(p.x(), 0, std::max(0, ventana->width() - s.width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, ventana->height() - s.height())));
    m->setGeometry(QRect(p, s));
    m->show();
    m->raise();
    // The start is announced before resaltar, so a keyboard-opened menu reports its first entry as
    // focused after the popup appears.
    QAccessibleEvent inicio(m, QAccessible::PopupMenuStart);
    QAccessible::updateAccessibility(&inicio);
    if (apertura == Apertura::Teclado)
        m->resaltar(0);
    return m;
}

MenuEmergente* MenuEmergente::abierto(const QWidget* w)
{
    if (!w)
        return nullptr;
    // Closed menus still waiting for deletion are skipped.
    for (auto* m : w->window()->findChildren<MenuEmergente*>(QString(), Qt::FindDirectChildrenOnly))
        if (!m->cerrado_)
            return m;
    return nullptr;
}

MenuEmergente::MenuEmergente(QWidget* ventana, QWidget* contexto, QList<Entrada> entradas,
                             std::function<void(int)> alElegir)
    : QWidget(ventana), contexto_(contexto), entradas_(std::move(entradas)), alElegir_(std::move(alElegir))
{
    instalarFabricaAccesible(Accesible::fabrica);
    setObjectName(QStringLiteral("menuEmergente"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Opening the menu leaves keyboard focus on the opener.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, rows would highlight only while a button is held.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Menú"));
    // Gone with its opener (a list that is closed or rebuilt); what takes the focus then tells
    // assistive technology itself.
    connect(contexto, &QObject::destroyed, this, &MenuEmergente::terminar);
    // Installed on the application so that presses and keys aimed at any widget pass through the
    // menu first.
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
    // The parts are left padding 16, icon 20, gap 12, text and right padding 24. A widest text of
    // 150 gives 222, so the widget is 238 wide. Three entries make it 144 + 12 + 16 = 172 high.
    const int ancho = std::max(180, 16 + 20 + 12 + texto + 24);
    return {ancho + 2 * kSombra, static_cast<int>(entradas_.size()) * kAltoEntrada + 2 * kMargenV + 2 * kSombra};
}

QRect MenuEmergente::cajaEntrada(int i) const
{
    // Rows stack from the card's top margin: entry 2 starts at 8 + 6 + 96 = 110.
    return {kSombra, kSombra + kMargenV + i * kAltoEntrada, width() - 2 * kSombra, kAltoEntrada};
}

int MenuEmergente::entradaEn(QPoint p) const
{
    for (int i = 0; i < entradas_.size(); ++i)
        if (cajaEntrada(i).contains(p))
            return i;
    // Shadow, margins and points outside the menu give -1.
    return -1;
}

void MenuEmergente::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF carta = QRectF(rect()).adjusted(kSombra, kSombra, -kSombra, -kSombra);
    // Six rings, each alpha 6 and shifted 2 down, overlap most near the card, so the shadow fades
    // outward.
    for (int i = 1; i <= kSombra - 2; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 6));
        p.drawRoundedRect(carta.adjusted(-i, -i + 2, i, i + 2), kRadio + i, kRadio + i);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(carta, kRadio, kRadio);
    // Keeps the highlight and text inside the card and off the shadow.
    p.setClipRect(carta);
    for (int i = 0; i < entradas_.size(); ++i) {
        const auto& e = entradas_[i];
        const QRect caja = cajaEntrada(i);
        if (i == resaltada_)
            p.fillRect(caja, ui::tema::color(QRgb(e.color.rgba()), 0.08));
        ui::pintarGlifo(p, QRectF(caja.left() + 16, caja.top(), 20, caja.height()), e.icono, e.color, 20);
        p.setFont(ui::tema::fuente(14, QFont::Medium));
        p.setPen(e.color);
        // The text starts past the padding, icon and gap counted in sizeHint.
        p.drawText(caja.adjusted(16 + 20 + 12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, e.texto);
    }
}

void MenuEmergente::resaltar(int i)
{
    // Moving within the same row sends no repeated Focus event.
    if (i == resaltada_)
        return;
    resaltada_ = i;
    update();
    // Clearing the highlight (-1) repaints but announces nothing.
    if (i < 0)
        return;
    QAccessibleEvent foco(this, QAccessible::Focus);
    foco.setChild(i);
    QAccessible::updateAccessibility(&foco);
}

// The keyboard focus never leaves its widget while the menu is open (the menu reads the keys
// through its filter), but assistive technology last heard of an entry: it is told again.
void MenuEmergente::anunciarFoco()
{
    QWidget* w = QApplication::focusWidget();
    if (!w || !QAccessible::isActive())
        return;
    QAccessibleEvent foco(w, QAccessible::Focus);
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
        if (QAccessibleInterface* hijo = i->focusChild(); hijo && hijo != i)
            foco.setChild(i->indexOfChild(hijo));
    QAccessible::updateAccessibility(&foco);
}

void MenuEmergente::mouseMoveEvent(QMouseEvent* e) { resaltar(entradaEn(e->position().toPoint())); }

void MenuEmergente::leaveEvent(QEvent*) { resaltar(-1); }

// A press is taken so it reaches nothing behind the menu; the choice happens on release.
void MenuEmergente::mousePressEvent(QMouseEvent* e) { e->accept(); }

void MenuEmergente::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const int i = entradaEn(e->position().toPoint());
    // A release on a margin leaves the menu open.
    if (i >= 0)
        elegir(i);
}

void MenuEmergente::elegir(int i)
{
    if (cerrado_ || i < 0 || i >= entradas_.size())
        return;
    // The callback is moved out because terminar clears alElegir_. It runs after the menu is
    // closed, so abierto finds nothing and the callback may open another menu.
    auto alElegir = std::move(alElegir_);
    // Kept as a QPointer because the callback may delete the focused widget.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    terminar();
    if (alElegir)
        alElegir(i);
    // Unless the choice took the focus elsewhere.
    if (QApplication::focusWidget() == foco)
        anunciarFoco();
}

void MenuEmergente::cerrar()
{
    if (cerrado_)
        return;
    // Unlike terminar alone, which runs when the opener is destroyed, closing re-announces the
    // focus the user is back on.
    terminar();
    anunciarFoco();
}

void MenuEmergente::terminar()
{
    if (cerrado_)
        return;
    // Set first so that the nested calls terminar triggers return early.
    cerrado_ = true;
    alElegir_ = nullptr;
    if (qApp)
        qApp->removeEventFilter(this);
    QAccessibleEvent fin(this, QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&fin);
    hide();
    // The object lives until the event loop runs again, which is why cerrado_ guards every entry
    // point.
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
        // Presses on the menu or its children go through; objects that are not widgets are
        // ignored.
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
        // A press key chooses the highlighted entry; with none highlighted it is still swallowed.
        if (kit::esTeclaPulsar(k)) {
            if (resaltada_ >= 0)
                elegir(resaltada_);
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Escape: cerrar(); return true;
        // From -1, Down gives 0; from n-1 it wraps to 0.
        case Qt::Key_Down: resaltar((resaltada_ + 1) % n); return true;
        // From -1 or 0, Up wraps to the last entry.
        case Qt::Key_Up: resaltar(resaltada_ <= 0 ? n - 1 : resaltada_ - 1); return true;
        case Qt::Key_Home: resaltar(0); return true;
        case Qt::Key_End: resaltar(n - 1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: // held down or with a modifier: taken, nothing chosen
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return true;
        // Any other key closes the menu and still reaches the focused widget.
        default: cerrar(); return false;
        }
        return false;
    }
    // Releases are swallowed while the menu is open.
    case QEvent::KeyRelease: return true;
    case QEvent::Resize:
    case QEvent::WindowDeactivate:
        // The menu's position was worked out against the window at opening, so a resized or
        // deactivated window closes it.
        if (o == window())
            cerrar();
        break;
    default: break;
    }
    return false;
}

} // namespace ui
