#include "screens/configuracion/configuracion_screen.h"

#include "net/consola.h"
#include "screens/login_screen.h"
#include "services/auth_service.h"
#include "ui/iconos.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/tema.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tema = ui::tema;

namespace {

constexpr QRgb kFondoBarraLateral = 0xFFF5F5F7;
constexpr QRgb kBordeBarraLateral = 0xFFE0E0E0;
constexpr QRgb kIconoBienvenida = 0xFFF5F5F5;
constexpr QRgb kTextoBienvenida = 0xFFBDBDBD;
constexpr QRgb kRojo = 0xFFF44336;

QLabel* texto(const QString& t, const QFont& f, QRgb color)
{
    auto* l = new QLabel(t);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, tema::color(color));
    l->setPalette(p);
    return l;
}

// A surface of one colour, optionally with a hairline on its right edge.
class Fondo : public QWidget {
public:
    Fondo(QRgb color, bool bordeDerecho = false) : color_(color), borde_(bordeDerecho) {}

protected:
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

// "Cerrar sesión": a box with a thin red border, the red logout icon and the text centred.
class BotonCerrarSesion : public QAbstractButton {
public:
    BotonCerrarSesion()
    {
        setText(QStringLiteral("Cerrar sesión"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(44);
    }
    QSize sizeHint() const override { return {200, 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tema::color(kRojo, 0.2), 1));
        p.setBrush(underMouse() ? tema::color(kRojo, 0.04) : QColor(Qt::transparent));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QFont f = tema::fuente(13, QFont::DemiBold);
        const int anchoTexto = QFontMetrics(f).horizontalAdvance(text());
        const int total = 18 + 8 + anchoTexto;
        const int x = (width() - total) / 2;
        const QPixmap icono = ui::pixmapIcono(QStringLiteral("logout"), 18, tema::color(kRojo));
        p.drawPixmap(QPoint(x, (height() - 18) / 2), icono);
        p.setFont(f);
        p.setPen(tema::color(kRojo));
        p.drawText(QRect(x + 26, 0, anchoTexto + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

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
    if (cuerpo_) {
        layout()->removeWidget(cuerpo_);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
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
        vl->setContentsMargins(0, 0, 1, 0);
        vl->setSpacing(0);
        auto* titulo = texto(QStringLiteral("Configuración"), tema::fuente(22, QFont::Bold), tema::m3::onSurface);
        titulo->setObjectName(QStringLiteral("tituloConfiguracion"));
        titulo->setContentsMargins(24, 28, 24, 12);
        vl->addWidget(titulo);
        auto* desplazable = new QScrollArea;
        desplazable->setFrameShape(QFrame::NoFrame);
        desplazable->setWidgetResizable(true);
        desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        desplazable->viewport()->setAutoFillBackground(false);
        desplazable->setWidget(_buildMenuItems(false));
        vl->addWidget(desplazable, 1);
        vl->addWidget(_logoutButton());
        fila->addWidget(lateral);

        QWidget* panel = _contenidoSeleccionado ? _contenidoSeleccionado() : _buildWelcomePlaceholder();
        fila->addWidget(panel, 1);
    } else {
        cuerpo_ = new Fondo(tema::fondoPagina);
        cuerpo_->setObjectName(QStringLiteral("configuracionAngosta"));
        auto* v = new QVBoxLayout(cuerpo_);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* titulo = texto(QStringLiteral("Configuración"), tema::fuente(18, QFont::Bold), tema::m3::onSurface);
        titulo->setObjectName(QStringLiteral("tituloConfiguracion"));
        titulo->setContentsMargins(16, 0, 16, 0);
        titulo->setFixedHeight(56);
        v->addWidget(titulo);

        auto* lista = new QWidget;
        lista->setAutoFillBackground(false);
        auto* vl = new QVBoxLayout(lista);
        vl->setContentsMargins(0, 0, 0, 0);
        vl->setSpacing(0);
        vl->addWidget(_buildMenuItems(true));
        vl->addSpacing(32);
        vl->addWidget(_logoutButton());
        vl->addSpacing(32);
        vl->addStretch(1);
        auto* desplazable = new QScrollArea;
        desplazable->setFrameShape(QFrame::NoFrame);
        desplazable->setWidgetResizable(true);
        desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        desplazable->viewport()->setAutoFillBackground(false);
        desplazable->setWidget(lista);
        v->addWidget(desplazable, 1);
    }
    layout()->addWidget(cuerpo_);
    cuerpo_->show();
}

QWidget* ConfiguracionScreen::_buildMenuItems(bool narrow)
{
    Q_UNUSED(narrow);
    // The menu's sections and entries, filtered by the signed-in user's role.
    auto* lista = new QWidget;
    lista->setObjectName(QStringLiteral("menuConfiguracion"));
    auto* v = new QVBoxLayout(lista);
    v->setContentsMargins(12, 0, 12, 0);
    v->setSpacing(0);
    return lista;
}

QWidget* ConfiguracionScreen::_logoutButton()
{
    auto* marco = new QWidget;
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(20, 20, 20, 20);
    auto* boton = new BotonCerrarSesion;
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
    v->addStretch(1);
    auto* icono = new QLabel;
    icono->setPixmap(ui::pixmapIcono(QStringLiteral("settings"), 80, tema::color(kIconoBienvenida)));
    icono->setAlignment(Qt::AlignCenter);
    v->addWidget(icono);
    v->addSpacing(16);
    auto* t = texto(QStringLiteral("Selecciona una categoría para gestionar"), tema::fuente(16), kTextoBienvenida);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    v->addStretch(1);
    return w;
}

QCoro::Task<void> ConfiguracionScreen::_cerrarSesion()
{
    QPointer self(this);
    try {
        co_await AuthService::instance().logout();
        if (!self)
            co_return;
        // The login screen replaces the whole stack, dialogs included; the main frame goes with
        // it and stops the inactivity watch.
        if (auto* nav = ui::Navigator::raiz())
            nav->pushAndRemoveAll(buildLoginScreen());
        else if (auto* propio = ui::Navigator::of(this))
            propio->pushAndRemoveAll(buildLoginScreen());
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error al cerrar sesión: ") + QString::fromUtf8(e.what()));
    }
}

void ConfiguracionScreen::_revisarAncho()
{
    const bool ancho = vigia_->ancho();
    if (ancho != ancho_) {
        ancho_ = ancho;
        build();
    }
}
