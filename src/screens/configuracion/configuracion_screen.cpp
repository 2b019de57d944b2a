#include "screens/configuracion/configuracion_screen.h"

#include "net/consola.h"
#include "screens/login_screen.h"
#include "services/auth_service.h"
#include "ui/etiquetas.h"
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

constexpr QRgb kFondoBarraLateral = tema::fondoColumna;
constexpr QRgb kBordeBarraLateral = tema::gris300;
constexpr QRgb kIconoBienvenida = tema::gris100;
constexpr QRgb kTextoBienvenida = tema::gris400;
constexpr QRgb kRojo = tema::rojoAviso;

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

// "Cerrar sesión": the kit's outlined button with a thin red border, the red logout glyph and
// the text centred.
ui::kit::Boton* botonCerrarSesion()
{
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
        auto* titulo = ui::etiqueta(QStringLiteral("Configuración"), tema::fuente(22, QFont::Bold),
                                    ui::tema::color(tema::m3::onSurface));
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
        auto* titulo = ui::etiqueta(QStringLiteral("Configuración"), tema::fuente(18, QFont::Bold),
                                    ui::tema::color(tema::m3::onSurface));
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
