/*
 * Builds a business sign-up form that works as a narrow sheet and as a wide card. build lays out a
 * header, a scrolling form of nine text fields, two consent check boxes and a Cancelar/Registrar
 * footer. _aplicarDisposicion then adjusts that one widget tree to the current width, at start and
 * on every anchoCambiado. Each text field is registered in campos_ with its validator.
 * _handleRegistro runs all of them, checks that the passwords match and hands the trimmed values
 * to RegistroService through ui::form::guardar. guardar's busy callback sets guardando_, and
 * _actualizarBotones derives both buttons' states from that flag and the two consent flags.
 */
#include "widgets/dialogs/registro_empresa_dialog.h"

#include "config/app_config.h"
#include "net/json.h"
#include "platform/plataforma.h"
#include "services/registro_service.h"
#include "ui/acceso/accesible.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton_primario.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

using plataforma::Plataforma;
namespace tema = ui::tema;

namespace {

// Local names for the theme colours this form uses: greys for the hint, subtitle, Cancel text,
// drag handle and divider, and blues for the notice.
constexpr QRgb kGrisHint = ui::tema::gris400;
constexpr QRgb kGrisSubtitulo = ui::tema::gris500;
constexpr QRgb kGrisCancelar = ui::tema::gris600;
constexpr QRgb kGrisAsa = ui::tema::gris300;
constexpr QRgb kDivisor = ui::tema::gris200;
constexpr QRgb kAvisoFondo = ui::tema::azul50;
constexpr QRgb kAvisoBorde = ui::tema::azul100;
constexpr QRgb kAvisoIcono = ui::tema::azul700;
constexpr QRgb kAvisoTexto = ui::tema::azul900;

const QString kRequerido = QStringLiteral("Campo requerido");

// Only an empty text fails. Any other text passes, even one made only of spaces.
QString requerido(const QString& t) { return t.isEmpty() ? kRequerido : QString(); }

// One '@' anywhere is enough: "a@" passes, while "ana" fails with "Email inválido" and "" fails
// with the required message.
QString validarCorreo(const QString& t)
{
    if (t.isEmpty())
        return kRequerido;
    return t.contains(QLatin1Char('@')) ? QString() : QStringLiteral("Email inválido");
}

// The password rules look at the trimmed text, the one that is sent.
QString validarPassword(const QString& t)
{
    // Example: "  1234567 " trims to seven characters and fails with "Mínimo 8 caracteres".
    // "12345678" passes.
    const QString enviado = t.trimmed();
    if (enviado.isEmpty())
        return kRequerido;
    return enviado.size() < 8 ? QStringLiteral("Mínimo 8 caracteres") : QString();
}

// This only checks that the trimmed confirmation is not blank. Whether it matches the password is
// checked later, in _handleRegistro.
QString validarConfirmacion(const QString& t) { return requerido(t.trimmed()); }

QFont espaciada(QFont f, double espacio)
{
    // The absolute spacing is in pixels, so the negative values used here tighten the title
    // letters.
    f.setLetterSpacing(QFont::AbsoluteSpacing, espacio);
    return f;
}

// A one-pixel horizontal rule. It is filled through the palette's Window colour, which
// autoFillBackground paints.
QWidget* divisor()
{
    auto* d = new QWidget;
    d->setFixedHeight(1);
    d->setAutoFillBackground(true);
    QPalette p = d->palette();
    p.setColor(QPalette::Window, tema::color(kDivisor));
    d->setPalette(p);
    return d;
}

// A compact check box: an 18-pixel rounded square in a 24 by 24 box, brand-filled when ticked.
class Casilla : public QCheckBox {
public:
    Casilla() { setCursor(Qt::PointingHandCursor); }
    QSize sizeHint() const override { return {24, 24}; }
    QSize minimumSizeHint() const override { return {24, 24}; }

protected:
    // The whole 24 by 24 widget counts as the button, not only the drawn 18-pixel square, so a
    // click in the margin still toggles it.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The box sits at offset 3 in the 24-pixel widget, leaving 3 pixels on every side for the
        // focus ring.
        const QRectF caja(3, 3, 18, 18);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(tema::color(tema::marca));
            p.drawRoundedRect(caja, 3, 3);
            QPen trazo(Qt::white, 2.2);
            trazo.setCapStyle(Qt::RoundCap);
            trazo.setJoinStyle(Qt::RoundJoin);
            p.setPen(trazo);
            p.drawPolyline(QPolygonF{QPointF(7, 12.2), QPointF(10.4, 15.4), QPointF(17, 8.6)});
        } else {
            p.setPen(QPen(tema::color(tema::textoSecundario), 2));
            p.setBrush(Qt::NoBrush);
            // The unticked outline is inset by 1, so the 2-pixel pen stays inside the same
            // 18-pixel area as the filled box.
            p.drawRoundedRect(caja.adjusted(1, 1, -1, -1), 2, 2);
        }
        // The focus ring is painted only when ui::kit::conMarca allows it for this widget.
        if (ui::kit::conMarca(this))
            ui::kit::pintarFoco(p, QRectF(rect()), 4);
    }
};

// The text of a check-box row; a click anywhere on it, or Enter or Space on it, runs the callback.
class TextoEnlace : public QLabel {
public:
    TextoEnlace(const QString& html, std::function<void()> alPulsar) : QLabel(html), alPulsar_(std::move(alPulsar))
    {
        setTextFormat(Qt::RichText);
        setCursor(Qt::PointingHandCursor);
        // With TabFocus, Tab reaches the text but a mouse click does not give it focus.
        setFocusPolicy(Qt::TabFocus);
        // This installs the accesible factory below for this label, so assistive technology gets
        // the Link interface.
        ui::usarAccesible<Accesible>(&accesible, this);
    }
    void pulsar()
    {
        if (alPulsar_)
            alPulsar_();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The callback runs only on a left-button release inside the label, so pressing and then
        // dragging off it does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            pulsar();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys that ui::kit::esTeclaPulsar accepts press the link and are consumed. All other keys
        // go to QLabel.
        if (ui::kit::esTeclaPulsar(e)) {
            pulsar();
            return;
        }
        QLabel::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        QLabel::paintEvent(e);
        if (ui::kit::conMarca(this)) {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // The focus ring is inset by one pixel from the label's edge.
            ui::kit::pintarFoco(p, QRectF(rect()).adjusted(1, 1, -1, -1), 4);
        }
    }

private:
    // A link to assistive technology: its press opens what a click opens.
    class Accesible : public QAccessibleWidget {
    public:
        explicit Accesible(TextoEnlace* t) : QAccessibleWidget(t, QAccessible::Link) {}
        QStringList actionNames() const override { return {pressAction()}; }
        void doAction(const QString& accion) override
        {
            if (accion == pressAction())
                static_cast<TextoEnlace*>(widget())->pulsar();
        }
    };
    // Returns null for any object that is not a TextoEnlace, so other widgets keep their default
    // accessible interface.
    static QAccessibleInterface* accesible(const QString&, QObject* o)
    {
        auto* t = dynamic_cast<TextoEnlace*>(o);
        return t ? new Accesible(t) : nullptr;
    }

    std::function<void()> alPulsar_;
};

// The brand square of the header with the briefcase.
class Emblema : public QWidget {
public:
    Emblema() { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from the top-left to the bottom-right corner, from the brand colour to
        // the same colour at 70 % opacity.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, tema::color(tema::marca));
        g.setColorAt(1, tema::color(tema::marca, 0.7));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        const QPixmap icono = ui::pixmapIcono(QStringLiteral("business_center"), 24, Qt::white);
        // The pixmap's size is divided by its device pixel ratio to get its logical size for
        // centring. At ratio 2, a 48-pixel pixmap counts as 24, so it is drawn at (12, 12) in the
        // 48 square.
        const QSizeF lado = QSizeF(icono.size()) / icono.devicePixelRatio();
        p.drawPixmap(QPointF((width() - lado.width()) / 2, (height() - lado.height()) / 2), icono);
    }
};

// The notice above the form.
class Aviso : public QWidget {
public:
    Aviso()
    {
        auto* fila = new QHBoxLayout(this);
        fila->setContentsMargins(16, 16, 16, 16);
        fila->setSpacing(12);
        auto* icono = new QLabel;
        icono->setPixmap(ui::pixmapIcono(QStringLiteral("shield"), 20, tema::color(kAvisoIcono)));
        icono->setFixedSize(20, 20);
        fila->addWidget(icono, 0, Qt::AlignTop);
        auto* t = new QLabel(
            QStringLiteral("<div style=\"line-height:140%\">Si no tienes RUC, puedes registrar tu negocio con tu DNI y "
                           "tu nombre completo. Tus datos se utilizan únicamente para la configuración interna del "
                           "sistema y están protegidos con la máxima seguridad. <br>¡Empieza a digitalizar tu "
                           "producción con total confianza!</div>"));
        t->setObjectName(QStringLiteral("aviso"));
        t->setTextFormat(Qt::RichText);
        t->setWordWrap(true);
        t->setFont(tema::fuente(13));
        QPalette p = t->palette();
        p.setColor(QPalette::WindowText, tema::color(kAvisoTexto));
        t->setPalette(p);
        fila->addWidget(t, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tema::color(kAvisoBorde), 1));
        p.setBrush(tema::color(kAvisoFondo));
        // The half-pixel inset puts the 1-pixel border on whole pixels, so it is not cut off at
        // the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// Wide a 600-wide card with room around it for its shadow, at most 90 % of the window high; the
// sections keep their own margins.
ui::form::MarcoFormulario::Opciones opcionesMarco()
{
    ui::form::MarcoFormulario::Opciones op;
    op.umbral = RegistroEmpresaDialog::kUmbral;
    op.anchoTarjeta = RegistroEmpresaDialog::kAnchoTarjeta;
    op.holguraAncho = QMargins(RegistroEmpresaDialog::kMargenLado, RegistroEmpresaDialog::kMargenArriba,
                               RegistroEmpresaDialog::kMargenLado, RegistroEmpresaDialog::kMargenAbajo);
    op.fraccionTopeAncho = 0.9;
    // The frame draws no shadow of its own. This class's paintEvent paints the wide card's shadow
    // itself, inside the layout's margins.
    op.sombraDifuminado = 0;
    op.margenAncho = op.margenEstrecho = op.margenArribaEstrecho = 0;
    return op;
}

// The form's scroll area asks for the whole form at its width; the frame caps the card.
class CuerpoRegistro : public QScrollArea {
public:
    explicit CuerpoRegistro(QWidget* formulario)
    {
        setObjectName(QStringLiteral("desplazableRegistro"));
        // Not a Tab stop of its own: the fields inside are, and the area follows them.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        // widgetResizable makes the form follow the viewport's width, and with the horizontal bar
        // always off, only vertical scrolling remains.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(formulario);
        // The viewport paints no background. The white comes from the form, which fills its own
        // background.
        viewport()->setAutoFillBackground(false);
    }
    bool hasHeightForWidth() const override { return true; }
    // Asks the form for its height at the width it will really have, that is, minus the vertical
    // bar's width. With a width of 600 and a 12-pixel bar, the form is asked at 588. A form
    // without height-for-width gives its size hint's height instead.
    int heightForWidth(int ancho) const override
    {
        const QWidget* f = widget();
        const int barra = verticalScrollBar()->sizeHint().width();
        return f->hasHeightForWidth() ? f->heightForWidth(ancho - barra) : f->sizeHint().height();
    }
};

} // namespace

RegistroEmpresaDialog::RegistroEmpresaDialog(QWidget* parent) : ui::form::MarcoFormulario(opcionesMarco(), parent)
{
    setObjectName(QStringLiteral("registroEmpresaDialog"));
    // A translucent background leaves everything outside the painted card and shadow unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
    build();
    // This runs after build because it uses asa_, cerrar_, titulo_, the row layouts and
    // campoNroDoc_, which build creates. The connect then repeats it on every width change.
    _aplicarDisposicion();
    connect(this, &MarcoFormulario::anchoCambiado, this, [this] { _aplicarDisposicion(); });
}

RegistroEmpresaDialog::~RegistroEmpresaDialog() = default;

void RegistroEmpresaDialog::build()
{
    QVBoxLayout* v = raiz();

    // Drag handle (narrow only).
    asa_ = new QWidget;
    auto* capaAsa = new QVBoxLayout(asa_);
    capaAsa->setContentsMargins(0, 12, 0, 4);
    auto* barra = new QLabel;
    barra->setFixedSize(40, 4);
    QPixmap px(40, 4);
    px.fill(Qt::transparent);
    {
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::color(kGrisAsa));
        p.drawRoundedRect(QRectF(0, 0, 40, 4), 2, 2);
    }
    barra->setPixmap(px);
    capaAsa->addWidget(barra, 0, Qt::AlignHCenter);
    v->addWidget(asa_);

    // The header is built for the width at build time. _aplicarDisposicion later resets the
    // title's font and the close button's visibility as the width changes.
    v->addWidget(_buildHeader(angosto()));
    v->addWidget(divisor());

    formulario_ = new QWidget;
    formulario_->setObjectName(QStringLiteral("formularioRegistro"));
    formulario_->setAutoFillBackground(true);
    QPalette pf = formulario_->palette();
    pf.setColor(QPalette::Window, Qt::white);
    formulario_->setPalette(pf);
    capaFormulario_ = new QVBoxLayout(formulario_);
    capaFormulario_->setSpacing(0);
    // Every field and section below is added to this layout, whose margins _aplicarDisposicion
    // sets.
    auto* c = capaFormulario_;

    c->addWidget(new Aviso);
    c->addSpacing(24);
    c->addWidget(_buildSectionTitle(QStringLiteral("Datos del negocio")));
    c->addSpacing(16);
    c->addWidget(_buildTextField(empresaNombre_, QStringLiteral("Ej: Mi Empresa SAC"), QStringLiteral("business"),
                                 QStringLiteral("Razon Social / Nombres y apellidos"), 200, requerido));
    c->addSpacing(16);
    // The RUC / DNI field takes 1 to 20 characters: the notice allows a DNI in place of a RUC.
    c->addWidget(_buildTextField(empresaRuc_, QStringLiteral("20123456789"), QStringLiteral("badge"),
                                 QStringLiteral("RUC / DNI"), 20, requerido));
    c->addSpacing(32);
    c->addWidget(_buildSectionTitle(QStringLiteral("Datos del administrador")));
    c->addSpacing(16);

    // These two rows are kept as QBoxLayout members so _aplicarDisposicion can stack them in the
    // narrow layout and pair them in the wide one.
    filaDocCorreo_ = new QBoxLayout(QBoxLayout::LeftToRight);
    filaDocCorreo_->setSpacing(16);
    // The document field is kept so its label can gain "(Este será tu usuario)" in the narrow
    // layout.
    campoNroDoc_ = _buildTextField(adminNroDoc_, QStringLiteral("12345678"), QStringLiteral("credit_card"),
                                   QStringLiteral("Nro. Documento"), 20, requerido);
    filaDocCorreo_->addWidget(campoNroDoc_, 1, Qt::AlignTop);
    filaDocCorreo_->addWidget(_buildTextField(adminEmail_, QStringLiteral("correo@ejemplo.com"),
                                              QStringLiteral("mail_outline"), QStringLiteral("Correo electrónico"), 100,
                                              validarCorreo),
                              1, Qt::AlignTop);
    c->addLayout(filaDocCorreo_);
    c->addSpacing(16);
    c->addWidget(_buildTextField(adminTelefono_, QStringLiteral("987654321"), QStringLiteral("phone_android"),
                                 QStringLiteral("Teléfono"), 20, requerido));
    c->addSpacing(16);

    filaNombres_ = new QBoxLayout(QBoxLayout::LeftToRight);
    filaNombres_->setSpacing(16);
    filaNombres_->addWidget(_buildTextField(adminNombres_, QStringLiteral("Juan Carlos"),
                                            QStringLiteral("person_outline"), QStringLiteral("Nombres"), 150,
                                            requerido),
                            1, Qt::AlignTop);
    filaNombres_->addWidget(_buildTextField(adminApellidos_, QStringLiteral("Pérez García"),
                                            QStringLiteral("person_outline"), QStringLiteral("Apellidos"), 150,
                                            requerido),
                            1, Qt::AlignTop);
    c->addLayout(filaNombres_);
    c->addSpacing(16);

    // The last argument, true, hides the typed text. The password and its confirmation are the
    // only hidden fields.
    c->addWidget(_buildTextField(adminPassword_, QStringLiteral("••••••••"), QStringLiteral("lock_outline"),
                                 QStringLiteral("Contraseña"), 100, validarPassword, true));
    c->addSpacing(16);
    auto* confirmar = _buildTextField(confirmacion_, QStringLiteral("••••••••"), QStringLiteral("lock_outline"),
                                      QStringLiteral("Confirmar Contraseña"), 100, validarConfirmacion, true);
    confirmar->setCualOjo(QStringLiteral("de confirmación"));
    c->addWidget(confirmar);
    c->addStretch(1);

    desplazable_ = new CuerpoRegistro(formulario_);
    // Stretch factor 1 gives the scroll area all the height left between the header and the terms
    // block and footer.
    v->addWidget(desplazable_, 1);

    v->addWidget(divisor());
    v->addWidget(_buildTermsAndConditions());
    v->addWidget(divisor());
    v->addWidget(_buildFooter());

    // Object names are set after all fields exist, because _buildTextField fills these pointers.
    // The two lists must keep the same nine entries in the same order.
    const QList<QLineEdit*> nombres{empresaNombre_, empresaRuc_,    adminNroDoc_,   adminNombres_, adminApellidos_,
                                    adminEmail_,    adminTelefono_, adminPassword_, confirmacion_};
    const QStringList ids{
        QStringLiteral("empresaNombre"), QStringLiteral("empresaRuc"),     QStringLiteral("adminNroDoc"),
        QStringLiteral("adminNombres"),  QStringLiteral("adminApellidos"), QStringLiteral("adminEmail"),
        QStringLiteral("adminTelefono"), QStringLiteral("adminPassword"),  QStringLiteral("confirmacionPassword")};
    for (qsizetype i = 0; i < nombres.size(); ++i)
        nombres[i]->setObjectName(ids[i]);
}

// Builds the header row: the emblem, the title and subtitle, and the close button. The button pops
// the form like Cancelar does. The narrow flag only picks the title's font size, 18 or 20.
QWidget* RegistroEmpresaDialog::_buildHeader(bool narrow)
{
    auto* cabecera = new QWidget;
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(32, 24, 32, 24);
    fila->setSpacing(0);
    fila->addWidget(new Emblema, 0, Qt::AlignVCenter);
    fila->addSpacing(16);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    titulo_ =
        ui::etiqueta(QStringLiteral("Registra tu negocio"),
                     espaciada(tema::fuente(narrow ? 18 : 20, QFont::Bold), -0.5), tema::color(tema::m3::onSurface));
    titulo_->setObjectName(QStringLiteral("tituloRegistro"));
    textos->addWidget(titulo_);
    textos->addWidget(ui::etiqueta(QStringLiteral("Complete los datos para crear su cuenta"), tema::fuente(13),
                                   tema::color(kGrisSubtitulo)));
    fila->addLayout(textos, 1);
    cerrar_ = ui::form::botonCerrar({tema::color(kGrisHint)});
    cerrar_->setObjectName(QStringLiteral("cerrarRegistro"));
    connect(cerrar_, &QToolButton::clicked, this, [this] { ui::Navigator::pop(this); });
    fila->addWidget(cerrar_, 0, Qt::AlignVCenter);
    return cabecera;
}

QLabel* RegistroEmpresaDialog::_buildSectionTitle(const QString& t)
{
    return ui::etiqueta(t, espaciada(tema::fuente(14, QFont::Bold), -0.3), tema::color(tema::marca));
}

// Creates the field, writes its line edit back through controller and appends the field with its
// validator to campos_. Build order is therefore the order in which _handleRegistro checks the
// fields. maxLength caps the input, for example 20 for RUC / DNI.
ui::CampoTexto* RegistroEmpresaDialog::_buildTextField(QLineEdit*& controller, const QString& hint, const QString& icon,
                                                       const QString& label, int maxLength, Validador validator,
                                                       bool obscureText)
{
    auto* campo = new ui::CampoTexto(label, icon);
    campo->setPista(hint);
    campo->setLongitudMaxima(maxLength);
    campo->setContrasena(obscureText);
    controller = campo->lineEdit();
    campos_.append(CampoValidado{campo, std::move(validator)});
    return campo;
}

// Builds the two consent rows. Each callback stores its flag and refreshes the buttons, which are
// enabled only when both flags are set.
QWidget* RegistroEmpresaDialog::_buildTermsAndConditions()
{
    auto* bloque = new QWidget;
    auto* v = new QVBoxLayout(bloque);
    v->setContentsMargins(24, 12, 24, 12);
    v->setSpacing(8);
    v->addWidget(_buildCheckboxItem(
        QStringLiteral("Acepto los "), QStringLiteral("Términos y Condiciones"),
        [this](bool valor) {
            terminosAceptados_ = valor;
            _actualizarBotones();
        },
        config::terminosUrl(), terminosAceptados_));
    v->addWidget(_buildCheckboxItem(
        QStringLiteral("Acepto la "), QStringLiteral("Política de Privacidad"),
        [this](bool valor) {
            privacidadAceptada_ = valor;
            _actualizarBotones();
        },
        config::privacidadUrl(), privacidadAceptada_));
    return bloque;
}

QWidget* RegistroEmpresaDialog::_buildCheckboxItem(const QString& leadIn, const QString& linkText,
                                                   std::function<void(bool)> onChanged, const QString& url, bool value)
{
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* casilla = new Casilla;
    // The name is chosen by comparing the URL with the terms URL. Any other URL gets the privacy
    // name.
    casilla->setObjectName(url == config::terminosUrl() ? QStringLiteral("casillaTerminos")
                                                        : QStringLiteral("casillaPrivacidad"));
    casilla->setChecked(value);
    casilla->setAccessibleName(leadIn + linkText);
    // The check box only updates the flag, through onChanged. The text beside it opens the URL and
    // does not toggle the box.
    connect(casilla, &QCheckBox::toggled, this, [onChanged](bool v) { onChanged(v); });
    h->addWidget(casilla, 0, Qt::AlignVCenter);
    // Both texts are HTML-escaped, so they show as written inside the rich-text label. Only the
    // link part is styled bold and underlined.
    const QString html = leadIn.toHtmlEscaped() +
                         QStringLiteral("<span style=\"color:#3730a3; font-weight:700; "
                                        "text-decoration:underline\">") +
                         linkText.toHtmlEscaped() + QStringLiteral("</span>");
    auto* enlace = new TextoEnlace(html, [this, url] { _launchUrl(url); });
    enlace->setObjectName(casilla->objectName() + QStringLiteral("Texto"));
    enlace->setFont(tema::fuente(13));
    enlace->setAccessibleName(leadIn + linkText);
    QPalette p = enlace->palette();
    p.setColor(QPalette::WindowText, tema::color(tema::textoPrincipal));
    enlace->setPalette(p);
    h->addWidget(enlace, 0, Qt::AlignVCenter);
    h->addStretch(1);
    return fila;
}

// Opens the URL through the platform launcher. A failure shows an error that includes the URL.
void RegistroEmpresaDialog::_launchUrl(const QString& url)
{
    // A closed form is hidden at once and deleted later: it shows nothing more.
    if (!Plataforma::launcher().abrirUrl(QUrl(url)) && isVisible())
        NotificationService::instance().showError(this, QStringLiteral("No se pudo abrir el enlace: ") + url);
}

QWidget* RegistroEmpresaDialog::_buildFooter()
{
    auto* pie = new QWidget;
    auto* h = new QHBoxLayout(pie);
    h->setContentsMargins(24, 24, 24, 24);
    h->setSpacing(12);
    h->addStretch(1);

    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    ui::kit::adoptarTeclado(cancelar_);
    cancelar_->setObjectName(QStringLiteral("cancelarRegistro"));
    cancelar_->setFlat(true);
    cancelar_->setAutoDefault(false);
    cancelar_->setCursor(Qt::PointingHandCursor);
    cancelar_->setFont(tema::fuente(14, QFont::Medium));
    cancelar_->setMinimumHeight(44);
    // The minimum width is the label's text width plus 40, so the text keeps room on both sides.
    // Registrar below does the same with 48.
    cancelar_->setMinimumWidth(cancelar_->fontMetrics().horizontalAdvance(cancelar_->text()) + 40);
    QPalette pc = cancelar_->palette();
    pc.setColor(QPalette::ButtonText, tema::color(kGrisCancelar));
    cancelar_->setPalette(pc);
    connect(cancelar_, &QPushButton::clicked, this, [this] { ui::Navigator::pop(this); });
    h->addWidget(cancelar_);

    registrar_ = new ui::BotonPrimario(QStringLiteral("Registrar"));
    registrar_->setObjectName(QStringLiteral("botonRegistrar"));
    registrar_->setAccessibleName(QStringLiteral("Registrar"));
    registrar_->setFont(tema::fuente(15, QFont::Bold));
    registrar_->setFixedHeight(44);
    registrar_->setMinimumWidth(registrar_->fontMetrics().horizontalAdvance(registrar_->text()) + 48);
    connect(registrar_, &QPushButton::clicked, this, [this] { _handleRegistro(); });
    h->addWidget(registrar_);
    // This sets the initial button states once both buttons exist. The consent callbacks may run
    // earlier, and _actualizarBotones ignores them until then.
    _actualizarBotones();
    return pie;
}

void RegistroEmpresaDialog::_actualizarBotones()
{
    // registrar_ is null until the footer is built. cancelar_ is created before it, so checking
    // registrar_ alone covers both.
    if (!registrar_)
        return;
    registrar_->setCargando(guardando_);
    // Registrar is enabled only when nothing is saving and both boxes are ticked. One unticked box
    // is enough to keep it disabled.
    registrar_->setEnabled(!guardando_ && terminosAceptados_ && privacidadAceptada_);
    cancelar_->setEnabled(!guardando_);
}

QCoro::Task<void> RegistroEmpresaDialog::_handleRegistro()
{
    // A second click while a save is running returns at once.
    if (guardando_)
        co_return;
    bool valido = true;
    // Every field is checked and given its message, or an empty one, with no early exit, so all
    // errors show together.
    for (const CampoValidado& c : std::as_const(campos_)) {
        // The validators look at the text as typed.
        const QString mensaje = c.validar ? c.validar(c.campo->texto()) : QString();
        c.campo->setError(mensaje);
        valido = mensaje.isEmpty() && valido;
    }
    if (!valido)
        co_return;
    // The match uses the trimmed texts, the same ones that are sent. A mismatch shows a
    // notification rather than a field error.
    if (adminPassword_->text().trimmed() != confirmacion_->text().trimmed()) {
        NotificationService::instance().showError(this, QStringLiteral("Las contraseñas no coinciden"));
        co_return;
    }
    // The busy callback mirrors guardar's state into guardando_ and the buttons. The request
    // lambda captures trimmed copies of the texts at the moment of the click, so edits made while
    // it runs change nothing that is sent.
    auto guardado = ui::form::guardar(
        this,
        [this](bool ocupado) {
            guardando_ = ocupado;
            _actualizarBotones();
        },
        {.exito = QStringLiteral("Registro exitoso, por favor inicie sesión"),
         .exitoDelServicio = true,
         .exitoEnVentana = true,
         .error = QStringLiteral("Error al registrar empresa"),
         .consola = QStringLiteral("Error al registrar empresa: ")},
        [empresa = empresaNombre_->text().trimmed(), ruc = empresaRuc_->text().trimmed(),
         doc = adminNroDoc_->text().trimmed(), nombres = adminNombres_->text().trimmed(),
         apellidos = adminApellidos_->text().trimmed(), correo = adminEmail_->text().trimmed(),
         telefono = adminTelefono_->text().trimmed(), clave = adminPassword_->text().trimmed()] {
            return RegistroService::instance().registrarEmpresa(empresa, ruc, doc, nombres, apellidos, correo, telefono,
                                                                clave);
        });
    co_await std::move(guardado);
}

// Switches the built tree between the layouts. Narrow shows the drag handle and hides the close
// button, uses an 18 title, 24/24/24/12 margins and stacked rows. Wide does the opposite, with a
// 20 title, 32 margins and paired rows. updateGeometry makes the frame measure the card again.
void RegistroEmpresaDialog::_aplicarDisposicion()
{
    const bool estrecho = angosto();
    asa_->setVisible(estrecho);
    cerrar_->setVisible(!estrecho);
    titulo_->setFont(espaciada(tema::fuente(estrecho ? 18 : 20, QFont::Bold), -0.5));
    capaFormulario_->setContentsMargins(estrecho ? QMargins(24, 24, 24, 12) : QMargins(32, 32, 32, 32));
    const auto direccion = estrecho ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    filaDocCorreo_->setDirection(direccion);
    filaNombres_->setDirection(direccion);
    campoNroDoc_->setEtiqueta(estrecho ? QStringLiteral("Nro. Documento - (Este será tu usuario)")
                                       : QStringLiteral("Nro. Documento"));
    update();
    updateGeometry();
}

// The shadow is painted before the frame's own painting, so the card covers its centre and only
// the fringe shows below and around it.
void RegistroEmpresaDialog::paintEvent(QPaintEvent* e)
{
    if (!angosto()) {
        // The wide card's shadow: black at 15 %, 10 down, blurred about 25.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The base is the card area inside the layout's margins, moved 10 down.
        const QRectF base = QRectF(rect().marginsRemoved(layout()->contentsMargins())).translated(0, 10);
        constexpr int kPasos = 12;
        // There are 12 rings, from the widest to the narrowest, and they add up where they
        // overlap. At i = 12 a ring grows 9.2 past the base with an alpha of about 0.002. At i = 1
        // it shrinks 2.9 inside it with an alpha of about 0.025, so the shadow darkens towards the
        // card.
        for (int i = kPasos; i >= 1; --i) {
            const double extra = i * 1.1;
            const double alfa = 0.15 * (1.0 - static_cast<double>(i) / (kPasos + 1)) / kPasos * 2.2;
            p.setBrush(tema::color(tema::negro, alfa));
            p.drawRoundedRect(base.adjusted(-extra + 4, -extra + 4, extra - 4, extra - 4), 16 + extra, 16 + extra);
        }
    }
    MarcoFormulario::paintEvent(e);
}
