/*
 * Builds the settings hub from a static table of rows, filtered by the signed-in user's role each
 * time the menu is built. build() throws away the previous body and makes either the wide form, a
 * 280-wide sidebar with a pane that _ponerPanel swaps, or the narrow form, a title bar over one
 * scrolling menu. The width watcher calls _revisarAncho when the window crosses kUmbral, which
 * rebuilds and puts the keyboard back on a matching entry. Choosing an entry either replaces the
 * pane's screen or pushes a new page on the Navigator. The chosen label and factory outlive
 * rebuilds, so widening brings the chosen screen back built afresh.
 */
#include "screens/configuracion/configuracion_screen.h"

#include "config/app_config.h"
#include "net/consola.h"
#include "platform/plataforma.h"
#include "screens/configuracion/gestion_clientes_screen.h"
#include "screens/configuracion/gestion_colores_screen.h"
#include "screens/configuracion/gestion_costureros_screen.h"
#include "screens/configuracion/gestion_etapas_screen.h"
#include "screens/configuracion/gestion_modelos_screen.h"
#include "screens/configuracion/gestion_tallas_screen.h"
#include "screens/configuracion/gestion_tipo_prendas_screen.h"
#include "screens/configuracion/gestion_usuarios_screen.h"
#include "screens/configuracion/perfil_screen.h"
#include "screens/login_screen.h"
#include "services/auth_service.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/superficies/barra_titulo.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/enlaces.h"
#include "ui/textos/etiquetas.h"
#include "widgets/dialogs/detalle_negocio_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace tema = ui::tema;

namespace {

constexpr QRgb kFondoBarraLateral = tema::fondoColumna;
constexpr QRgb kBordeBarraLateral = tema::gris300;
constexpr QRgb kIconoBienvenida = tema::gris100;
constexpr QRgb kTextoBienvenida = tema::gris400;
constexpr QRgb kRojo = tema::rojoAviso;
constexpr QRgb kSeccion = tema::gris500;

// Percent-encoded by enlaceSoporte before it becomes the chat link's text parameter.
const QString kMensajeSoporte = QStringLiteral("Hola, necesito soporte con Tramelo ERP.");

// A sign-out under way: further presses, on this hub or a new one, do nothing.
bool cerrandoSesion = false;

// A surface of one colour, optionally with a hairline on its right edge.
class Fondo : public QWidget {
public:
    Fondo(QRgb color, bool bordeDerecho = false) : color_(color), borde_(bordeDerecho) {}

protected:
    // Paints by hand rather than through a style sheet; the hairline is the last pixel column, so
    // a 280-wide surface draws it at x = 279.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), tema::color(color_));
        if (borde_)
            p.fillRect(QRect(width() - 1, 0, 1, height()), tema::color(kBordeBarraLateral));
    }

private:
    QRgb color_;
    bool borde_;
};

// "Cerrar sesión": the kit's outlined button with a thin red border, the red logout glyph and
// the text centred.
ui::kit::Boton* botonCerrarSesion()
{
    // Starts from the kit's outlined red aspect and overrides it: transparent at rest and when
    // disabled, a 4% red tint on hover and press, a 20% red border, and the disabled ink equal to
    // the enabled ink so a disabled button keeps its look.
    auto a = ui::kit::Boton::aspecto(ui::kit::Boton::Tipo::Contorno, tema::color(kRojo), 13, 44);
    a.peso = QFont::DemiBold;
    a.glifo = 18;
    a.avance = 26;
    a.fondo = a.fondoInactivo = Qt::transparent;
    a.fondoEncima = a.fondoPulsado = tema::color(kRojo, 0.04);
    a.borde = a.bordeInactivo = tema::color(kRojo, 0.2);
    a.tintaInactiva = a.tinta;
    return new ui::kit::Boton(QStringLiteral("Cerrar sesión"), QStringLiteral("logout"), a);
}

// Returns a factory rather than a widget, so the static table holds no widgets; every call builds
// a new T that the caller then owns, which is what lets a rebuild or a second selection get a
// fresh screen.
template <typename T> std::function<QWidget*()> fabrica()
{
    return [] { return new T; };
}

} // namespace

// One compact row of the menu: icon, label and a small chevron on a rounded tint. Enter and
// Space press it; the focus ring marks it.
class ConfiguracionScreen::ItemMenu : public ui::kit::TileBoton {
public:
    // The object name tells the support row from the regular entries; StrongFocus lets both Tab
    // and a click focus the row, and WA_Hover makes entering and leaving repaint it so
    // underMouse() is current in paintEvent.
    ItemMenu(const QString& etiqueta, const QString& icono, bool soporte) : soporte_(soporte), icono_(icono)
    {
        setText(etiqueta);
        setAccessibleName(etiqueta);
        setObjectName(soporte ? QStringLiteral("soporteTecnico") : QStringLiteral("itemMenu"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Repaints only when the value actually changes, so _marcarSeleccion can call it on every
    // entry cheaply.
    void setResaltado(bool r)
    {
        if (r != resaltado_) {
            resaltado_ = r;
            update();
        }
    }
    QSize sizeHint() const override { return {200, 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The box is inset 2 px above and below, so a 44-tall row paints a 40-tall pill and
        // neighbouring rows show a 4 px gap.
        const QRectF caja = QRectF(rect()).adjusted(0, 2, 0, -2);
        const QColor marca = tema::color(tema::marca);
        // Highlight wins over hover and press: a selected row keeps its brand tint even under the
        // mouse.
        QColor fondo = Qt::transparent;
        if (resaltado_)
            fondo = tema::color(tema::marca, 0.05);
        else if (underMouse() || isDown())
            fondo = QColor(0, 0, 0, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(fondo);
        p.drawRoundedRect(caja, 8, 8);

        // Highlighted rows take the brand colour for icon and text; otherwise the support row uses
        // the secondary text colour and entries the primary one.
        const QColor tinta = resaltado_ ? marca : tema::color(soporte_ ? tema::textoSecundario : tema::textoPrincipal);
        const QColor chevron = resaltado_ ? marca : tema::color(tema::gris400);
        ui::pintarGlifo(p, QRectF(caja.left() + 12, caja.top(), 20, caja.height()), icono_, tinta, 20);
        const QFont f = tema::fuente(14, resaltado_ ? QFont::Bold : QFont::Medium);
        p.setFont(f);
        p.setPen(tinta);
        // The label sits between the 44 px icon column and a 32 px chevron column; at the 200 px
        // size hint that leaves 200 - 44 - 32 = 124 px, and longer labels are elided with an
        // ellipsis.
        const QRectF texto(caja.left() + 44, caja.top(), caja.width() - 44 - 32, caja.height());
        p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(this->text(), Qt::ElideRight, static_cast<int>(texto.width())));
        ui::pintarGlifo(p, QRectF(caja.right() - 28, caja.top(), 14, caja.height()), QStringLiteral("chevron_right"),
                        chevron, 14);
        // The focus ring follows the same rounded box and radius as the background.
        if (ui::kit::conMarca(this))
            ui::kit::pintarFoco(p, caja, 8);
    }

private:
    bool soporte_;
    bool resaltado_ = false;
    QString icono_;
};

// Built once on the first call and shared by every instance; each row's factory is copied out by
// value when a click or a selection stores it.
const QList<ConfiguracionScreen::Fila>& ConfiguracionScreen::tabla()
{
    // The menu in order: section labels, entries and the support item, each with who sees it.
    static const QList<Fila> t = {
        {Tipo::Seccion, QStringLiteral("Mantenimiento"), {}, Regla::Todos, {}},
        {Tipo::Entrada, QStringLiteral("Clientes"), QStringLiteral("people_outline"), Regla::Todos,
         fabrica<GestionClientesScreen>()},
        {Tipo::Entrada, QStringLiteral("Costureros / Externos"), QStringLiteral("content_cut"), Regla::Todos,
         fabrica<GestionCosturerosScreen>()},
        {Tipo::Entrada, QStringLiteral("Etapas"), QStringLiteral("account_tree"), Regla::Privilegiados,
         fabrica<GestionEtapasScreen>()},
        {Tipo::Entrada, QStringLiteral("Modelos"), QStringLiteral("style"), Regla::Todos,
         fabrica<GestionModelosScreen>()},
        {Tipo::Seccion, QStringLiteral("Adicionales"), {}, Regla::Privilegiados, {}},
        {Tipo::Entrada, QStringLiteral("Tipos de prendas"), QStringLiteral("checkroom"), Regla::Privilegiados,
         fabrica<GestionTipoPrendasScreen>()},
        {Tipo::Entrada, QStringLiteral("Tallas Prueba"), QStringLiteral("format_size"), Regla::Privilegiados,
         fabrica<GestionTallasScreen>()},
        {Tipo::Entrada, QStringLiteral("Colores"), QStringLiteral("palette"), Regla::Privilegiados,
         fabrica<GestionColoresScreen>()},
        {Tipo::Seccion, QStringLiteral("Aplicación"), {}, Regla::Todos, {}},
        {Tipo::Entrada, QStringLiteral("Usuarios"), QStringLiteral("supervisor_account"), Regla::Privilegiados,
         fabrica<GestionUsuariosScreen>()},
        {Tipo::Entrada, QStringLiteral("Mi negocio"), QStringLiteral("storefront"), Regla::Administrador,
         fabrica<DetalleNegocioDialog>()},
        {Tipo::Entrada, QStringLiteral("Mi perfil"), QStringLiteral("account_circle"), Regla::Todos,
         fabrica<PerfilScreen>()},
        {Tipo::Seccion, QStringLiteral("Ayuda"), {}, Regla::Todos, {}},
        {Tipo::Soporte, QStringLiteral("Soporte técnico"), QStringLiteral("support_agent"), Regla::Todos, {}},
    };
    return t;
}

// Administrador admits only rolId "0001"; Privilegiados admits "0001" or "0002". A restricted
// section label is hidden along with its restricted entries, so a regular user sees no
// "Adicionales" block at all.
bool ConfiguracionScreen::_permitida(Regla regla)
{
    if (regla == Regla::Todos)
        return true;
    // Read at each build; without a signed-in user there is no role. Whole texts only.
    const auto& u = AuthService::instance().usuarioActual();
    if (!u)
        return false;
    if (regla == Regla::Administrador)
        return u->rolId == QLatin1String("0001");
    return u->rolId == QLatin1String("0001") || u->rolId == QLatin1String("0002");
}

// Chat address, then phone, then the query; the message goes through ui::componenteUri and its
// bytes are read back as Latin-1.
QString ConfiguracionScreen::enlaceSoporte()
{
    return config::soporteChatUrl() + config::soporteTelefono() + QStringLiteral("?text=") +
           QString::fromLatin1(ui::componenteUri(kMensajeSoporte));
}

// The watcher is made before the first build so ancho_ already matches the current width and the
// first tree is the right form; its callback runs _revisarAncho on each later change.
ConfiguracionScreen::ConfiguracionScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("configuracionScreen"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    vigia_ = new ui::kit::VigiaAncho(this, kUmbral, [this] { _revisarAncho(); });
    ancho_ = vigia_->ancho();
    build();
}

void ConfiguracionScreen::build()
{
    // The old body leaves the layout and is hidden now but deleted by the event loop, so a rebuild
    // started from inside the old tree does not destroy it under its running handler.
    if (cuerpo_) {
        layout()->removeWidget(cuerpo_);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    // These pointed into the old body; clearing them keeps _marcarSeleccion and _ponerPanel from
    // touching dead widgets, and a null panelLayout_ marks the narrow form for _ponerPanel.
    items_.clear();
    panel_ = nullptr;
    panelLayout_ = nullptr;
    if (ancho_) {
        cuerpo_ = new Fondo(tema::blanco);
        cuerpo_->setObjectName(QStringLiteral("configuracionAncha"));
        auto* fila = new QHBoxLayout(cuerpo_);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);

        auto* lateral = new Fondo(kFondoBarraLateral, true);
        lateral->setObjectName(QStringLiteral("barraLateralConfiguracion"));
        lateral->setFixedWidth(280);
        auto* vl = new QVBoxLayout(lateral);
        // The 1 px right margin keeps the children off the hairline Fondo paints on the last
        // column.
        vl->setContentsMargins(0, 0, 1, 0);
        vl->setSpacing(0);
        auto* titulo = ui::etiqueta(QStringLiteral("Configuración"), tema::fuente(22, QFont::Bold),
                                    ui::tema::color(tema::m3::onSurface));
        titulo->setObjectName(QStringLiteral("tituloConfiguracion"));
        titulo->setContentsMargins(24, 28, 24, 12);
        vl->addWidget(titulo);
        // The menu takes the stretch and scrolls, which keeps the sign-out button fixed at the
        // bottom of the sidebar.
        vl->addWidget(ui::kit::desplazable(_buildMenuItems(false), QStringLiteral("desplazableMenu")), 1);
        vl->addWidget(_logoutButton());
        fila->addWidget(lateral);

        auto* contenedor = new QWidget;
        contenedor->setObjectName(QStringLiteral("panelConfiguracion"));
        panelLayout_ = new QVBoxLayout(contenedor);
        panelLayout_->setContentsMargins(0, 0, 0, 0);
        panelLayout_->setSpacing(0);
        fila->addWidget(contenedor, 1);
        // A chosen screen comes back built afresh after the window narrowed and widened.
        if (fabricaSeleccionada_) {
            _contenidoSeleccionado = fabricaSeleccionada_();
            _ponerPanel(_contenidoSeleccionado);
        } else {
            _ponerPanel(_buildWelcomePlaceholder());
        }
    } else {
        // Only the live pointer is dropped, since its pane is gone; the label and factory stay so
        // widening again restores the same entry.
        _contenidoSeleccionado = nullptr;
        cuerpo_ = new Fondo(tema::fondoPagina);
        cuerpo_->setObjectName(QStringLiteral("configuracionAngosta"));
        auto* v = new QVBoxLayout(cuerpo_);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        ui::BarraTitulo::Aspecto a;
        a.fondo = tema::fondoPagina;
        a.tinta = tema::m3::onSurface;
        auto* barra = new ui::BarraTitulo(QStringLiteral("Configuración"), a);
        barra->titulo()->setObjectName(QStringLiteral("tituloConfiguracion"));
        v->addWidget(barra);

        auto* lista = new QWidget;
        lista->setAutoFillBackground(false);
        auto* vl = new QVBoxLayout(lista);
        vl->setContentsMargins(0, 0, 0, 0);
        vl->setSpacing(0);
        // In the narrow form the menu and the sign-out button scroll together; the trailing
        // stretch keeps a short menu at the top.
        vl->addWidget(_buildMenuItems(true));
        vl->addSpacing(32);
        vl->addWidget(_logoutButton());
        vl->addSpacing(32);
        vl->addStretch(1);
        auto* desplazable = ui::kit::desplazable(lista, QStringLiteral("desplazableMenu"));
        desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        v->addWidget(desplazable, 1);
    }
    // Added as the screen's only child in the zero-margin layout from the constructor.
    layout()->addWidget(cuerpo_);
    cuerpo_->show();
}

QWidget* ConfiguracionScreen::_buildMenuItems(bool narrow)
{
    auto* lista = new QWidget;
    lista->setObjectName(QStringLiteral("menuConfiguracion"));
    auto* v = new QVBoxLayout(lista);
    v->setContentsMargins(12, 0, 12, 0);
    v->setSpacing(0);
    // Flips after the first admitted row of any kind, so the first visible section label gets no
    // space above it while every later one gets 20.
    bool primera = true;
    for (const Fila& f : tabla()) {
        if (!_permitida(f.regla))
            continue;
        switch (f.tipo) {
        case Tipo::Seccion:
            // 20 of space before every section label but the first; a left-out section takes
            // its space with it.
            if (!primera)
                v->addSpacing(20);
            v->addWidget(_sidebarLabel(f.etiqueta));
            break;
        case Tipo::Entrada: v->addWidget(_sidebarItem(f, narrow)); break;
        case Tipo::Soporte: v->addWidget(_supportWhatsAppItem()); break;
        }
        primera = false;
    }
    v->addStretch(1);
    return lista;
}

QWidget* ConfiguracionScreen::_sidebarLabel(const QString& label)
{
    QFont f = tema::fuente(10, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    auto* l = ui::etiqueta(label, f, tema::color(kSeccion));
    l->setObjectName(QStringLiteral("seccionMenu"));
    l->setContentsMargins(12, 16, 12, 8);
    return l;
}

QWidget* ConfiguracionScreen::_sidebarItem(const Fila& fila, bool narrow)
{
    // Entries are never support rows here; only the support item passes true.
    auto* item = new ItemMenu(fila.etiqueta, fila.icono, false);
    // The narrow layout never highlights an entry.
    item->setResaltado(!narrow && fila.etiqueta == _etiquetaSeleccionada);
    // Only sidebar entries are tracked, so _marcarSeleccion never touches the narrow menu.
    if (!narrow)
        items_.append(item);
    // The row is captured by value, factory included, so the click needs nothing from the table at
    // that moment.
    connect(item, &QAbstractButton::clicked, this, [this, fila] { _elegir(fila); });
    return item;
}

QWidget* ConfiguracionScreen::_supportWhatsAppItem()
{
    // Not added to items_, so the support row is never highlighted.
    auto* item = new ItemMenu(QStringLiteral("Soporte técnico"), QStringLiteral("support_agent"), true);
    connect(item, &QAbstractButton::clicked, this, [this] { _abrirSoporte(); });
    return item;
}

QWidget* ConfiguracionScreen::_logoutButton()
{
    auto* marco = new QWidget;
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(20, 20, 20, 20);
    // The 20 px frame margin gives the button its inset from the sidebar or page edges.
    auto* boton = botonCerrarSesion();
    boton->setObjectName(QStringLiteral("botonCerrarSesion"));
    connect(boton, &QAbstractButton::clicked, this, [this] { _cerrarSesion(); });
    v->addWidget(boton);
    return marco;
}

QWidget* ConfiguracionScreen::_buildWelcomePlaceholder()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("bienvenidaConfiguracion"));
    auto* v = new QVBoxLayout(w);
    // Equal stretches above and below centre the icon and text vertically in the pane.
    v->addStretch(1);
    auto* icono = new QLabel;
    icono->setPixmap(ui::pixmapIcono(QStringLiteral("settings"), 80, tema::color(kIconoBienvenida)));
    icono->setAlignment(Qt::AlignCenter);
    v->addWidget(icono);
    v->addSpacing(16);
    auto* t = ui::etiqueta(QStringLiteral("Selecciona una categoría para gestionar"), tema::fuente(16),
                           ui::tema::color(kTextoBienvenida));
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    v->addStretch(1);
    return w;
}

// Narrow: the factory's new widget goes to _abrirPagina, which owns it from then on. Wide:
// reselecting the live entry does nothing; otherwise the label and factory are stored before the
// screen is built, so a later rebuild can repeat it.
void ConfiguracionScreen::_elegir(const Fila& fila)
{
    if (!ancho_) {
        // A page of its own; the wide selection stays as it was.
        _abrirPagina(fila.crear());
        return;
    }
    // The entry already shown keeps its screen and that screen's state.
    if (fila.etiqueta == _etiquetaSeleccionada && _contenidoSeleccionado)
        return;
    _etiquetaSeleccionada = fila.etiqueta;
    fabricaSeleccionada_ = fila.crear;
    _contenidoSeleccionado = fila.crear();
    _ponerPanel(_contenidoSeleccionado);
    _marcarSeleccion();
}

void ConfiguracionScreen::_ponerPanel(QWidget* panel)
{
    // With no pane layout, as in the narrow form, nothing would own the widget, so it is deleted
    // here.
    if (!panelLayout_) {
        delete panel;
        return;
    }
    // The previous screen is hidden at once and deleted later; panel_ and _contenidoSeleccionado
    // then point to the same new widget, or panel_ alone to the welcome placeholder.
    if (panel_) {
        panelLayout_->removeWidget(panel_);
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = panel;
    panelLayout_->addWidget(panel, 1);
    panel->show();
}

void ConfiguracionScreen::_marcarSeleccion()
{
    // Labels in the table are unique, so at most one entry ends up highlighted; with an empty
    // selected label none is.
    for (ItemMenu* item : std::as_const(items_))
        item->setResaltado(item->text() == _etiquetaSeleccionada);
}

void ConfiguracionScreen::_abrirSoporte()
{
    // The link is parsed in strict mode; if the launcher reports failure the user sees an error
    // notification instead.
    const bool abierto = plataforma::Plataforma::launcher().abrirUrl(QUrl(enlaceSoporte(), QUrl::StrictMode));
    if (!abierto)
        NotificationService::instance().showError(this, QStringLiteral("No se pudo abrir WhatsApp"));
}

// Without a Navigator above this hub, nobody would take the page, so it is deleted. Errors thrown
// while pushing are logged to the console and not passed on.
QCoro::Task<void> ConfiguracionScreen::_abrirPagina(QWidget* pagina)
{
    auto* nav = ui::Navigator::of(this);
    if (!nav) {
        delete pagina;
        co_return;
    }
    try {
        co_await nav->push(pagina);
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo la página: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ConfiguracionScreen::_cerrarSesion()
{
    // The flag lives at file scope, so it blocks a second sign-out from this hub and from any hub
    // built while the first is still waiting.
    if (cerrandoSesion)
        co_return;
    cerrandoSesion = true;
    // The login screen takes the whole stack, dialogs included, even when the hub has gone
    // meanwhile (another destination was chosen); the main frame goes with it and stops the
    // inactivity watch.
    QPointer<ui::Navigator> nav = ui::Navigator::of(this);
    try {
        co_await AuthService::instance().logout();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error al cerrar sesión: ") + QString::fromUtf8(e.what()));
    }
    // Cleared whether logout succeeded or threw, and the login screen is pushed in both cases; the
    // QPointer skips the push if the Navigator itself was destroyed during the wait.
    cerrandoSesion = false;
    if (nav)
        nav->pushAndRemoveAll(buildLoginScreen());
}

void ConfiguracionScreen::_revisarAncho()
{
    const bool ancho = vigia_->ancho();
    // Only a real crossing of the threshold rebuilds; resizes on the same side of it do nothing.
    if (ancho == ancho_)
        return;
    ancho_ = ancho;
    // The rebuild deletes the focused control, and the focus would move on to the frame's bar:
    // the keyboard stays on the same entry of the new menu, or on the chosen one's when the focus
    // was in its pane.
    QWidget* foco = QApplication::focusWidget();
    // Focus and the label to restore are read before build() deletes the old body. If the focus
    // was on an entry its label is used, otherwise the selected label.
    const bool dentro = foco && cuerpo_ && cuerpo_->isAncestorOf(foco);
    auto* item = dynamic_cast<ItemMenu*>(foco);
    const QString etiqueta = item ? item->text() : _etiquetaSeleccionada;
    build();
    if (!dentro)
        return;
    // The first entry found is the fallback; a label match replaces it and ends the search.
    // Example: focus on the wide sidebar's "Clientes" when the window narrows lands on the narrow
    // menu's "Clientes"; with no match it lands on the first entry.
    ItemMenu* destino = nullptr;
    for (QAbstractButton* b : cuerpo_->findChildren<QAbstractButton*>())
        if (auto* i = dynamic_cast<ItemMenu*>(b); i && (!destino || i->text() == etiqueta)) {
            destino = i;
            if (i->text() == etiqueta)
                break;
        }
    if (destino)
        destino->setFocus(Qt::OtherFocusReason);
}
