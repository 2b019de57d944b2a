/*
 * Builds the inactivity warning as a fixed 400-wide white rounded card. From the top it stacks a
 * clock badge, a title, two centred lines of text and one primary button. The button's handler
 * pops the dialog through ui::Navigator and only then runs the stored onContinue callback. Nothing
 * else in this code closes the dialog.
 */
#include "widgets/dialogs/inactivity_warning_dialog.h"

#include "ui/botones/boton_primario.h"
#include "ui/superficies/navigator.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tema = ui::tema;

namespace {

constexpr QRgb kFondoReloj = tema::fondoReloj;

// A 72 by 72 badge: a filled circle with the clock glyph drawn over it at size 40 in the attention
// orange.
class Reloj : public QWidget {
public:
    Reloj() { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::color(kFondoReloj));
        // The ellipse fills the whole widget rectangle, so the fixed square size is what makes it
        // a circle.
        p.drawEllipse(QRectF(rect()));
        ui::pintarGlifo(p, QRectF(rect()), QStringLiteral("access_time_rounded"), tema::color(tema::naranjaAtencion),
                        40);
    }
};

// Every text line of the card uses this helper: centred, and wrapped so long lines break inside
// the fixed width instead of widening the card.
QLabel* texto(const QString& t, const QFont& f, QRgb color)
{
    auto* l = ui::etiqueta(t, f, tema::color(color));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

InactivityWarningDialog::InactivityWarningDialog(std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent), onContinue_(std::move(onContinue))
{
    setObjectName(QStringLiteral("inactivityWarningDialog"));
    // The width is fixed at kAncho (400), so the centred lines wrap instead of stretching the
    // card. The height comes from the layout.
    setFixedWidth(kAncho);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(28, 32, 28, 28);
    v->setSpacing(0);
    v->addWidget(new Reloj, 0, Qt::AlignHCenter);
    v->addSpacing(20);
    v->addWidget(texto(QStringLiteral("Sesión por expirar"), tema::fuente(20, QFont::Bold), tema::m3::onSurface));
    v->addSpacing(12);
    v->addWidget(texto(QStringLiteral("Tu sesión se cerrará en 1 minuto por inactividad."), tema::fuente(14),
                       tema::textoSecundario));
    v->addSpacing(6);
    v->addWidget(
        texto(QStringLiteral("¿Deseas continuar trabajando?"), tema::fuente(14, QFont::Medium), tema::textoPrincipal));
    v->addSpacing(28);
    auto* boton = new ui::BotonPrimario(QStringLiteral("Sí, continuar trabajando"));
    boton->setObjectName(QStringLiteral("botonContinuar"));
    boton->setAccessibleName(boton->text());
    v->addWidget(boton);
    connect(boton, &QPushButton::clicked, this, [this] {
        // Closing comes first; the callback is copied because closing deletes this dialog later.
        auto alContinuar = onContinue_;
        ui::Navigator::pop(this);
        if (alContinuar)
            alContinuar();
    });
}

// Paints only a white rectangle with 20-pixel rounded corners over the whole widget. The layout's
// children are drawn on top of it.
void InactivityWarningDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 20, 20);
}
