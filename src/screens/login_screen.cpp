#include "screens/login_screen.h"

#include "config/app_config.h"
#include "net/consola.h"
#include "net/json.h"
#include "platform/plataforma.h"
#include "screens/main_navigation.h"
#include "services/auth_service.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/botones/boton_primario.h"
#include "ui/botones/spinner.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/formulario.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/enlaces.h"
#include "ui/textos/etiquetas.h"
#include "widgets/dialogs/registro_empresa_dialog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>
#include <qdrawutil.h>

using plataforma::Plataforma;

namespace {

constexpr int kAnchoMaxTarjeta = 400;
constexpr QRgb kGris = ui::tema::gris600;
constexpr QRgb kGrisClaro = ui::tema::gris500;

constexpr int kRadioTarjeta = 20;

// White card with rounded corners. Its soft shadow is painted by the page behind it (Fondo): a
// shadow effect on the card itself kept a blurred copy of the whole card, megabytes that were
// made again on every repaint of a field.
class Tarjeta : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), kRadioTarjeta, kRadioTarjeta);
    }
    // The shadow lies outside the card: the page behind repaints it where the card goes.
    void moveEvent(QMoveEvent*) override { avisar(); }
    void resizeEvent(QResizeEvent*) override { avisar(); }
    void showEvent(QShowEvent*) override { avisar(); }
    void hideEvent(QHideEvent*) override { avisar(); }

private:
    void avisar()
    {
        if (parentWidget())
            parentWidget()->update();
    }
};

// The card's shadow (blur 40, 10 down, black at 8 %), made once by the toolkit's own drop-shadow
// effect around a small card off screen and cut in nine: corners as they are, edges stretched.
// The middle of a straight edge is the same all along, so any card size looks as the effect drew it.
struct SombraTarjeta {
    QPixmap imagen;
    QMargins borde;  // how far the shadow reaches beyond the card on each side
    QMargins cortes; // the nine-patch cuts in the image
};

SombraTarjeta hacerSombraTarjeta()
{
    constexpr qreal kDifuminado = 40;
    // Long enough edges that the blur of one corner does not reach the middle.
    constexpr int kTramo = kRadioTarjeta + int(kDifuminado) + 8;
    constexpr int kLado = 2 * kTramo + 1;
    auto* efecto = new QGraphicsDropShadowEffect;
    efecto->setBlurRadius(kDifuminado);
    efecto->setOffset(0, 10);
    efecto->setColor(ui::tema::color(ui::tema::negro, 0.08));
    const QRect total = efecto->boundingRectFor(QRectF(0, 0, kLado, kLado)).toAlignedRect();
    SombraTarjeta s;
    s.borde = QMargins(-total.x(), -total.y(), total.x() + total.width() - kLado, total.y() + total.height() - kLado);
    s.cortes = s.borde + QMargins(kTramo, kTramo, kTramo, kTramo);

    QWidget lienzo;
    lienzo.setAttribute(Qt::WA_DontShowOnScreen);
    lienzo.resize(total.size());
    auto* muestra = new Tarjeta;
    muestra->setParent(&lienzo);
    muestra->setGeometry(s.borde.left(), s.borde.top(), kLado, kLado);
    muestra->setGraphicsEffect(efecto);
    QPixmap imagen(total.size());
    imagen.fill(Qt::transparent);
    lienzo.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    s.imagen = imagen;
    return s;
}

// The page behind the card: the page colour and the card's shadow.
class Fondo : public QWidget {
public:
    void setTarjeta(QWidget* tarjeta) { tarjeta_ = tarjeta; }

protected:
    // Made before the first paint (drawing a widget while painting another is not allowed) and
    // kept only while the login exists.
    void showEvent(QShowEvent*) override
    {
        if (!sombra_)
            sombra_ = hacerSombraTarjeta();
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!tarjeta_ || !tarjeta_->isVisible() || !sombra_)
            return;
        const SombraTarjeta& s = *sombra_;
        const QRect destino = tarjeta_->geometry().marginsAdded(s.borde);
        QPainter p(this);
        // Made at one pixel per point: on a denser display the soft shadow is scaled smoothly.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        qDrawBorderPixmap(&p, destino, s.cortes, s.imagen, s.imagen.rect(), s.cortes);
    }

private:
    QPointer<QWidget> tarjeta_;
    std::optional<SombraTarjeta> sombra_;
};

// The rounded brand square with the white box icon.
class Insignia : public QWidget {
public:
    Insignia() { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::tema::color(ui::tema::marca));
        p.drawRoundedRect(QRectF(rect()), 20, 20);
        const QPixmap icono = ui::pixmapIcono(QStringLiteral("inventory_2_rounded"), 36, Qt::white);
        const QSizeF lado = QSizeF(icono.size()) / icono.devicePixelRatio();
        p.drawPixmap(QPointF((width() - lado.width()) / 2, (height() - lado.height()) / 2), icono);
    }
};

QPushButton* botonTexto(const QString& texto, QRgb color, const QFont& fuente)
{
    auto* b = new QPushButton(texto);
    ui::kit::adoptarTeclado(b);
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(fuente);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, ui::tema::color(color));
    b->setPalette(p);
    b->setAccessibleName(QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
    return b;
}

QLabel* etiqueta(const QString& texto, const QFont& fuente, QRgb color)
{
    auto* l = ui::etiqueta(texto, fuente, ui::tema::color(color));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

QWidget* buildLoginScreen() { return new LoginScreen; }

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent), pilas_(new QStackedWidget)
{
    setObjectName(QStringLiteral("loginScreen"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(pilas_);

    // While the stored login is checked: only a spinner on white.
    auto* comprobando = new QWidget;
    comprobando->setObjectName(QStringLiteral("comprobandoSesion"));
    comprobando->setAutoFillBackground(true);
    QPalette pb = comprobando->palette();
    pb.setColor(QPalette::Window, Qt::white);
    comprobando->setPalette(pb);
    auto* vc = new QVBoxLayout(comprobando);
    vc->addWidget(new ui::Spinner(40, ui::tema::color(ui::tema::marca)), 0, Qt::AlignCenter);
    pilas_->addWidget(comprobando);

    auto* formulario = new QWidget;
    _construirFormulario(formulario);
    pilas_->addWidget(formulario);
    pilas_->setCurrentIndex(0);

    // The card is 90 % of the window's width, up to 400.
    auto* vigia = new ui::kit::VigiaAncho(this, 0);
    connect(vigia, &ui::kit::VigiaAncho::redimensionada, this, &LoginScreen::_ajustarTarjeta);

    // Started from the event loop: the screen is on its route by then.
    QMetaObject::invokeMethod(
        this, [this] { _initApp(); }, Qt::QueuedConnection);
}

void LoginScreen::_construirFormulario(QWidget* pagina)
{
    desplazable_ = new QScrollArea;
    desplazable_->setFocusPolicy(Qt::NoFocus);
    desplazable_->setFrameShape(QFrame::NoFrame);
    desplazable_->setWidgetResizable(true);
    auto* fondo = new Fondo;
    fondo->setObjectName(QStringLiteral("fondoLogin"));
    fondo->setAutoFillBackground(true);
    QPalette pf = fondo->palette();
    pf.setColor(QPalette::Window, ui::tema::color(ui::tema::fondoPagina));
    fondo->setPalette(pf);
    desplazable_->setWidget(fondo);
    desplazable_->viewport()->setAutoFillBackground(false);
    auto* vp = new QVBoxLayout(pagina);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->addWidget(desplazable_);

    tarjeta_ = new Tarjeta;
    tarjeta_->setObjectName(QStringLiteral("tarjetaLogin"));
    fondo->setTarjeta(tarjeta_);
    auto* centro = new QVBoxLayout(fondo);
    centro->setContentsMargins(0, 32, 0, 32);
    centro->addStretch(1);
    centro->addWidget(tarjeta_, 0, Qt::AlignHCenter);
    centro->addStretch(1);

    auto* c = new QVBoxLayout(tarjeta_);
    c->setContentsMargins(32, 40, 32, 28);
    c->setSpacing(0);
    c->addWidget(new Insignia, 0, Qt::AlignHCenter);
    c->addSpacing(24);
    c->addWidget(etiqueta(QStringLiteral("Bienvenido"), ui::tema::fuente(26, QFont::Bold), ui::tema::m3::onSurface));
    c->addSpacing(6);
    c->addWidget(etiqueta(QStringLiteral("Inicia sesión para continuar"), ui::tema::fuente(14), kGris));
    c->addSpacing(32);

    auto* usuario = _macInputDecoration(QStringLiteral("Usuario (Nro. Documento)"), QStringLiteral("person_outline"));
    usuario_ = usuario->lineEdit();
    usuario_->setObjectName(QStringLiteral("usuario"));
    c->addWidget(usuario);
    c->addSpacing(16);

    auto* password = _macInputDecoration(QStringLiteral("Contraseña"), QStringLiteral("lock_outline"));
    password->setContrasena(true);
    password_ = password->lineEdit();
    password_->setObjectName(QStringLiteral("password"));
    password->botonOjo()->setObjectName(QStringLiteral("ojoPassword"));
    c->addWidget(password);
    c->addSpacing(28);

    botonLogin_ = new ui::BotonPrimario(QStringLiteral("Iniciar sesión"));
    botonLogin_->setObjectName(QStringLiteral("botonLogin"));
    botonLogin_->setAccessibleName(QStringLiteral("Iniciar sesión"));
    botonLogin_->setFixedHeight(50);
    connect(botonLogin_, &QPushButton::clicked, this, [this] { _handleLogin(); });
    c->addWidget(botonLogin_);
    c->addSpacing(16);

    auto* registro = botonTexto(QStringLiteral("¿Primera vez? Registra aquí tu negocio"), ui::tema::marca,
                                ui::tema::fuente(14, QFont::DemiBold));
    registro->setObjectName(QStringLiteral("botonRegistro"));
    connect(registro, &QPushButton::clicked, this, [this] { _abrirRegistro(); });
    c->addWidget(registro, 0, Qt::AlignHCenter);
    c->addSpacing(4);

    auto* olvido = botonTexto(QStringLiteral("¿Olvidaste tu contraseña? Escríbenos \n         (Solo administradores)"),
                              kGrisClaro, ui::tema::fuente(12));
    olvido->setObjectName(QStringLiteral("botonOlvido"));
    connect(olvido, &QPushButton::clicked, this, [this] { _abrirSoporte(); });
    c->addWidget(olvido, 0, Qt::AlignHCenter);

    _ajustarTarjeta();
}

ui::CampoTexto* LoginScreen::_macInputDecoration(const QString& pista, const QString& icono)
{
    auto* campo = new ui::CampoTexto(QString(), icono, ui::AspectoCampo::dentro());
    campo->setPista(pista);
    return campo;
}

void LoginScreen::_ajustarTarjeta()
{
    if (!tarjeta_)
        return;
    const int ancho = ui::anchoVentana(this);
    tarjeta_->setFixedWidth(qMax(1, qMin(kAnchoMaxTarjeta, static_cast<int>(ancho * 0.9))));
}

void LoginScreen::_setCargando(bool cargando)
{
    cargando_ = cargando;
    botonLogin_->setCargando(cargando);
}

void LoginScreen::_showError(const QString& mensaje) { NotificationService::instance().showError(this, mensaje); }

QCoro::Task<void> LoginScreen::_initApp()
{
    QPointer self(this);
    try {
        const bool valida = co_await AuthService::instance().verificarSesion();
        if (!self)
            co_return;
        if (valida) {
            if (auto* nav = ui::Navigator::of(this))
                nav->pushReplacement(new MainNavigation);
            co_return;
        }
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error al verificar sesión: ") + QString::fromUtf8(e.what()));
        if (!self)
            co_return;
    }
    pilas_->setCurrentIndex(1);
    try {
        const auto guardado = Plataforma::preferences().leer(AuthService::kUsuarioGuardado);
        if (guardado && !guardado->isEmpty())
            usuario_->setText(*guardado);
    } catch (...) {
        // An unreadable last user name leaves the field empty.
    }
}

QCoro::Task<void> LoginScreen::_handleLogin()
{
    QPointer self(this);
    if (cargando_)
        co_return;
    try {
        // The emptiness test looks at the text as typed; what is sent is trimmed.
        const QString usuario = usuario_->text();
        const QString password = password_->text();
        if (usuario.isEmpty() || password.isEmpty()) {
            _showError(QStringLiteral("Por favor ingrese su usuario y contraseña"));
            co_return;
        }
        _setCargando(true);
        const auto r = co_await AuthService::instance().login(usuario.trimmed(), password.trimmed());
        if (!self)
            co_return;
        _setCargando(false);
        if (r.exito) {
            auto& prefs = Plataforma::preferences();
            prefs.escribir(AuthService::kUsuarioGuardado, usuario.trimmed());
            prefs.sincronizar();
            if (auto* nav = ui::Navigator::of(this))
                nav->pushReplacement(new MainNavigation);
            co_return;
        }
        if (r.mensaje)
            _showError(*r.mensaje);
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error al iniciar sesión: ") + QString::fromUtf8(e.what()));
        if (self)
            _setCargando(false);
    }
}

void LoginScreen::_abrirRegistro()
{
    auto* nav = ui::Navigator::of(this);
    if (!nav)
        return;
    // Neither waited for nor read: the form closes itself.
    ui::OpcionesFormulario op;
    op.dialogo.anchoDialogo = RegistroEmpresaDialog::kAnchoDialogo;
    auto t = ui::abrirFormulario(this, new RegistroEmpresaDialog, RegistroEmpresaDialog::kUmbral, op);
}

void LoginScreen::_abrirSoporte()
{
    const QString enlace = config::soporteChatUrl() + config::soporteTelefono() + QStringLiteral("?text=") +
                           QString::fromLatin1(ui::componenteUri(QStringLiteral("Hola, he olvidado mi contraseña.")));
    const bool abierto = Plataforma::launcher().abrirUrl(QUrl(enlace, QUrl::StrictMode));
    if (!abierto)
        _showError(QStringLiteral("No se pudo abrir WhatsApp"));
}
