/*
 * Shows a white page with the pulsing logo, the name and a spinner, then puts the login screen in
 * its place once gDuracion has passed. The constructor builds the layout and starts a
 * QVariantAnimation whose finished handler flips its direction and restarts it, so the logo's
 * scale swings between 0.8 and 1.2 without end. It also arms a single-shot timer that calls
 * _irALogin. The file-local Logo widget only stores the scale and paints itself from it. gDuracion
 * is read in the constructor, so a test must set it before the splash is made.
 */
#include "screens/splash_screen.h"

#include "screens/login_screen.h"
#include "ui/botones/spinner.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/tema.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tema = ui::tema;

namespace {

// Shared by every splash made after it is set; starts at the product's 4 seconds.
std::chrono::milliseconds gDuracion = SplashScreen::kDuracion;

constexpr int kLadoLogo = 150;
// At scale 1.2 the 150-px logo spans 180 px, which fits inside the 220-px square.
constexpr int kLienzo = 220; // room for the logo at 1.2 and its glow

// The logo, drawn here: a spool of thread in a brand circle, a needle across it. Scaled by the
// animation about its centre.
class Logo : public QWidget {
public:
    // The fixed size keeps the layout still while the scale changes; only the painting grows and
    // shrinks.
    Logo() { setFixedSize(kLienzo, kLienzo); }
    void setEscala(double e)
    {
        escala_ = e;
        update();
    }
    double escala() const { return escala_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // From here on, drawing coordinates are centred on the widget, so the scale grows the logo
        // about its middle; r is 75.
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(escala_, escala_);
        const double r = kLadoLogo / 2.0;

        // Glow.
        QRadialGradient brillo(QPointF(0, 0), r * 1.25);
        // Inside 0.7 of the radius the gradient keeps the first stop's colour, and the circle
        // drawn next covers that area; from there it fades to transparent at 93.75 px.
        brillo.setColorAt(0.70, tema::color(tema::marca, 0.28));
        brillo.setColorAt(1.0, tema::color(tema::marca, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(brillo);
        p.drawEllipse(QPointF(0, 0), r * 1.25, r * 1.25);

        // The circle the image is clipped to.
        QPainterPath circulo;
        circulo.addEllipse(QPointF(0, 0), r, r);
        // The clip stays in force for the rest of the painting, so the spool, the thread and the
        // needle are all cut at the circle's edge.
        p.setClipPath(circulo);
        QLinearGradient fondo(QPointF(-r, -r), QPointF(r, r));
        fondo.setColorAt(0, tema::color(ui::tema::indigoVivo));
        fondo.setColorAt(1, tema::color(tema::marca));
        p.fillPath(circulo, fondo);

        // Spool: two flanges and the wound thread.
        const QColor blanco(Qt::white);
        const QColor hilo = tema::color(ui::tema::indigoPalido);
        p.setBrush(blanco);
        // The pen is still NoPen, so the flanges and the core are filled without an outline.
        p.drawRoundedRect(QRectF(-34, -44, 68, 12), 5, 5);
        p.drawRoundedRect(QRectF(-34, 32, 68, 12), 5, 5);
        p.setBrush(hilo);
        p.drawRect(QRectF(-24, -32, 48, 64));
        QPen vuelta(tema::color(tema::marca, 0.35), 2);
        p.setPen(vuelta);
        // Seven slanted turns run from y -28 to about 27.8 (-28 + 6 × 9.3), each falling 5 px
        // across the core.
        for (int i = 0; i < 7; ++i) {
            const double y = -28 + i * 9.3;
            p.drawLine(QPointF(-24, y), QPointF(24, y + 5));
        }
        // A loose thread swinging out to the needle.
        QPainterPath suelto;
        suelto.moveTo(24, 10);
        suelto.cubicTo(46, 14, 40, 40, 58, 30);
        p.setPen(QPen(blanco, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(suelto);
        // Needle.
        p.save();
        p.translate(44, -6);
        p.rotate(35);
        p.setPen(Qt::NoPen);
        p.setBrush(blanco);
        p.drawPath(aguja());
        p.restore();
    }

private:
    // The needle's outline with its eye, simplified once: the logo is painted on every frame of
    // its pulse.
    static const QPainterPath& aguja()
    {
        // Built the first time it is needed and kept for the rest of the program; the eye is added
        // to the same path as the shaft.
        static const QPainterPath camino = [] {
            QPainterPath a;
            a.moveTo(0, -40);
            a.lineTo(3.2, -32);
            a.lineTo(2.2, 34);
            a.lineTo(-2.2, 34);
            a.lineTo(-3.2, -32);
            a.closeSubpath();
            a.addEllipse(QPointF(0, -28), 1.4, 4.5);
            return a.simplified();
        }();
        return camino;
    }

    double escala_ = 0.8;
};

// The control points (0.42, 0) and (0.58, 1) make the change slow at both ends and fastest midway.
QEasingCurve curvaSuave()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return c;
}

} // namespace

void SplashScreen::setDuracionParaPruebas(std::chrono::milliseconds duracion)
{
    // Zero or any negative duration falls back to kDuracion.
    gDuracion = duracion.count() > 0 ? duracion : kDuracion;
}

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent), _controller(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    // With autoFillBackground set, the white Window colour fills the whole page.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* logo = new Logo;
    logo_ = logo;
    logo->setObjectName(QStringLiteral("logoSplash"));
    auto* nombre = new QLabel(QStringLiteral("Tramelo"));
    nombre->setObjectName(QStringLiteral("nombreSplash"));
    nombre->setFont(tema::fuente(40, QFont::Bold));
    nombre->setAlignment(Qt::AlignCenter);
    QPalette pn = nombre->palette();
    pn.setColor(QPalette::WindowText, tema::color(tema::marca));
    nombre->setPalette(pn);

    auto* v = new QVBoxLayout(this);
    // Equal stretches above and below centre the group vertically.
    v->addStretch(1);
    v->addWidget(logo, 0, Qt::AlignHCenter);
    v->addSpacing(8);
    v->addWidget(nombre);
    v->addSpacing(28);
    v->addWidget(new ui::Spinner(36, tema::color(tema::marca)), 0, Qt::AlignHCenter);
    v->addStretch(1);

    // 0.8 → 1.2 in 1.5 s, then back, without end.
    _controller->setStartValue(0.8);
    _controller->setEndValue(1.2);
    _controller->setDuration(kCicloLogo);
    _controller->setEasingCurve(curvaSuave());
    // With logo as the context object, the connection is dropped if the logo is destroyed first.
    connect(_controller, &QVariantAnimation::valueChanged, logo,
            [logo](const QVariant& e) { logo->setEscala(e.toDouble()); });
    // Reversing and restarting gives the pulse: 1500 ms up to 1.2, 1500 ms back down to 0.8, and
    // again.
    connect(_controller, &QVariantAnimation::finished, this, [this] {
        _controller->setDirection(_controller->direction() == QAbstractAnimation::Forward
                                      ? QAbstractAnimation::Backward
                                      : QAbstractAnimation::Forward);
        _controller->start();
    });
    _controller->start();

    // With the splash as context, the timer does nothing if the splash is destroyed before it
    // fires.
    QTimer::singleShot(gDuracion, this, [this] { _irALogin(); });
}

SplashScreen::~SplashScreen() { _controller->stop(); }

// The cast holds because the constructor always stores a Logo in logo_.
double SplashScreen::escalaLogo() const { return static_cast<const Logo*>(logo_)->escala(); }

void SplashScreen::_irALogin()
{
    // The splash does not stay in the back stack.
    if (auto* nav = ui::Navigator::of(this))
        nav->pushReplacement(buildLoginScreen());
}
