/*
 * Shared building blocks for the app's forms, plus MarcoFormulario, the frame that lays a form out
 * as a wide card or a narrow sheet. The building blocks cover captions, field looks and helpers, a
 * dropdown with a loading state, the sheet handle, a growing scroll body, and close and Cancelar
 * buttons. MarcoFormulario owns the root column and a VigiaAncho. On each resize it recomputes the
 * width class; only when the class changes does it re-apply margins, header and action looks and
 * shadow, then emit anchoCambiado. Builders call ponerEn, ponerCabecera, ponerCuerpo and
 * ponerAcciones in that order, each adding to destino_, and the height methods cap the form by a
 * share of its window.
 */
#include "ui/formularios/formulario_kit.h"

#include "ui/acceso/foco.h"
#include "ui/botones/boton.h"
#include "ui/botones/boton_primario.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/sombra.h"
#include "ui/superficies/tile.h"
#include "ui/superficies/vigia_ancho.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/etiquetas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui::form {

namespace {
constexpr double kFraccionAltoEstrecho = 0.9;
constexpr QRgb kGris = tema::pizarra500;
} // namespace

QLabel* etiquetaCampo(const QString& texto, QWidget* parent)
{
    auto* l =
        ui::etiqueta(texto, ui::tema::fuente(12, QFont::Bold), ui::tema::color(ui::tema::textoSecundario), parent);
    // Leaves 6 px between the caption and the field below it.
    l->setContentsMargins(0, 0, 0, 6);
    return l;
}

AspectoCampo aspectoCampo()
{
    AspectoCampo a = AspectoCampo::encima();
    a.pixelesEtiqueta = 12;
    a.pesoEtiqueta = QFont::Bold;
    a.colorEtiqueta = ui::tema::textoSecundario;
    a.radio = 10;
    a.alto = 46;
    a.relleno = QMargins(12, 0, 12, 0);
    a.separacion = 10;
    a.fondo = ui::tema::rellenoCampo;
    a.borde = ui::tema::gris300;
    a.grosorFoco = 1.5;
    a.pixelesTexto = 14;
    a.colorPista = ui::tema::gris400;
    a.tamIcono = 18;
    a.colorIcono = ui::tema::gris500;
    a.colorOjo = ui::tema::gris500;
    a.colorError = ui::tema::rojoError;
    return a;
}

void iconoFinal(CampoTexto* c, const QString& icono)
{
    // Reaches into the CampoTexto through its child named cajaCampo and appends to that child's
    // row layout. If either the child or its row layout is missing, nothing is added.
    auto* caja = c->findChild<QWidget*>(QStringLiteral("cajaCampo"));
    if (auto* fila = caja ? qobject_cast<QHBoxLayout*>(caja->layout()) : nullptr) {
        auto* g = new ui::kit::Glifo(icono, 18, ui::tema::color(ui::tema::gris500), caja);
        // Clicks pass through the icon to the field box.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(g, 0, Qt::AlignVCenter);
    }
}

bool correoValido(const QString& correo)
{
    const qsizetype arroba = correo.indexOf(QLatin1Char('@'));
    const qsizetype punto = correo.lastIndexOf(QLatin1Char('.'));
    return arroba >= 0 && punto >= 0 && punto > arroba;
}

CampoTexto* campo(const QString& caption, const QString& pista, const QString& icono, int maximo, const QString& nombre,
                  const AspectoCampo& aspecto)
{
    auto* c = new CampoTexto(caption, icono, aspecto);
    // nombre suffixes the names of the wrapper, the line edit and the error label, so each field's
    // parts can be found by name.
    c->setObjectName(QStringLiteral("campoTexto") + nombre);
    c->setPista(pista);
    // A maximo of 0 or less leaves the field's own length limit in place.
    if (maximo > 0)
        c->setLongitudMaxima(maximo);
    c->lineEdit()->setObjectName(QStringLiteral("campo") + nombre);
    c->etiquetaError()->setObjectName(QStringLiteral("error") + nombre);
    return c;
}

void soloDigitos(QLineEdit* edit)
{
    // textEdited fires only on user edits, not on setText, so the cleaning below does not trigger
    // itself again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        QString limpio;
        limpio.reserve(texto.size());
        int cursor = edit->cursorPosition();
        for (int i = 0; i < texto.size(); ++i) {
            // Keeps ASCII 0 to 9 only, dropping other Unicode digits, and moves the cursor back
            // one for each dropped character to its left. For example, pasting "1a2" leaves the
            // cursor at 3; since 'a' is before it, the text becomes "12" with the cursor at 2.
            if (texto.at(i).isDigit() && texto.at(i).unicode() < 0x80)
                limpio.append(texto.at(i));
            else if (i < edit->cursorPosition())
                --cursor;
        }
        // Rewrites only when something was removed, so plain digit typing is left untouched.
        if (limpio != texto) {
            edit->setText(limpio);
            edit->setCursorPosition(qMax(0, cursor));
        }
    });
}

// ---- Desplegable

Desplegable::Desplegable(const QString& nombre, QWidget* parent) : QWidget(parent)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* area = new QWidget(this);
    // A 48-px area where the stack swaps the selector and a centred spinner in the same place.
    area->setFixedHeight(48);
    pila_ = new QStackedLayout(area);
    campo_ = new ui::CampoSeleccion(ui::CampoSeleccion::Estilo::Formulario, area);
    campo_->setObjectName(QStringLiteral("combo") + nombre);
    campo_->setSoloLista(true);
    campo_->setPista(QString());
    cargando_ = new QWidget(area);
    auto* ls = new QHBoxLayout(cargando_);
    ls->addWidget(new ui::Spinner(20, ui::tema::color(ui::tema::marca), cargando_), 0, Qt::AlignCenter);
    pila_->addWidget(campo_);
    pila_->addWidget(cargando_);
    col->addWidget(area);
    errorEtiqueta_ = ui::etiqueta(QString(), ui::tema::fuente(12), ui::tema::color(ui::tema::rojoError), this);
    errorEtiqueta_->setObjectName(QStringLiteral("error") + nombre);
    errorEtiqueta_->setContentsMargins(12, 0, 0, 0);
    errorEtiqueta_->hide();
    col->addWidget(errorEtiqueta_);
    // A user pick records the id in actual_ before re-emitting it, so the stored selection matches
    // what was emitted.
    connect(campo_, &ui::CampoSeleccion::elegido, this, [this](const ui::OpcionCatalogo& o) {
        actual_ = o.id;
        emit elegido(o.id);
    });
}

void Desplegable::setCargando(bool cargando) { pila_->setCurrentWidget(cargando ? cargando_ : campo_); }

// Keeps the pairs for setActual's lookup, then re-selects the current id. For example, if id "3"
// was selected and the new list lacks it, both the selection and the shown text are cleared.
void Desplegable::setOpciones(const QList<std::pair<QString, QString>>& opciones)
{
    opciones_ = opciones;
    QList<ui::OpcionCatalogo> lista;
    for (const auto& [id, descripcion] : opciones)
        lista.append({id, descripcion});
    campo_->setOpciones(lista);
    setActual(actual_);
}

void Desplegable::setActual(const std::optional<QString>& id)
{
    // Cleared first, so an empty id or one not among the options leaves nothing selected and empty
    // text. With duplicate keys, the first match wins.
    actual_.reset();
    QString texto;
    if (id)
        for (const auto& [clave, descripcion] : std::as_const(opciones_))
            if (clave == *id) {
                actual_ = clave;
                texto = descripcion;
                break;
            }
    campo_->setTexto(texto);
}

void Desplegable::setError(const QString& error)
{
    error_ = error;
    errorEtiqueta_->setText(error);
    // An empty message hides the label and unmarks the field.
    errorEtiqueta_->setVisible(!error.isEmpty());
    campo_->setMarcado(!error.isEmpty());
}

// ---- Asa, CuerpoDesplazable, buttons

Asa::Asa(QWidget* parent, QRgb color) : QWidget(parent), color_(color) { setFixedSize(40, 4); }

void Asa::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::tema::color(color_));
    p.drawRoundedRect(QRectF(rect()), 2, 2);
}

void ajustarDesplazable(QScrollArea* area)
{
    // Not a Tab stop of its own: the fields inside are.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the area's width, so the body only scrolls vertically.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

CuerpoDesplazable::CuerpoDesplazable() { ajustarDesplazable(this); }

QSize CuerpoDesplazable::sizeHint() const
{
    // Asks for the content's full height, so the form grows to fit it before scrolling within the
    // frame's cap.
    return widget() ? widget()->sizeHint() + QSize(0, 2 * frameWidth()) : QScrollArea::sizeHint();
}

void CuerpoDesplazable::setContenido(QWidget* w)
{
    setWidget(w);
    w->setAutoFillBackground(false);
    // The filter watches the content for layout requests; see eventFilter.
    w->installEventFilter(this);
}

bool CuerpoDesplazable::eventFilter(QObject* o, QEvent* e)
{
    // An error shown under a field makes the content taller: the form grows with it.
    if (o == widget() && e->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(o, e);
}

ui::kit::BotonGlifo* botonCerrar(const AspectoCerrar& a, QWidget* parent)
{
    auto* b = new ui::kit::BotonGlifo(QStringLiteral("close"), a.pixeles, a.color, QStringLiteral("Cerrar"), parent);
    b->setProperty(ui::kit::kPropiedadCerrar, true);
    // A positive lado gives a background of the given radius and a fixed side; otherwise the
    // button draws on its own layer.
    if (a.lado > 0) {
        b->setFondo(a.fondo, a.radio);
        b->setLado(a.lado);
    } else {
        b->setCapa(ui::kit::BotonGlifo::Capa::Propia);
    }
    return b;
}

QPushButton* botonCancelar(QWidget* formulario, const QString& nombre)
{
    auto* b = new ui::kit::Boton(QStringLiteral("Cancelar"), QString(), ui::kit::Boton::Tipo::Texto);
    b->setColor(ui::tema::color(kGris));
    b->setAlto(44);
    b->setObjectName(nombre);
    // Using formulario as the context ends the connection when the form is destroyed. A click pops
    // the route holding the form.
    QObject::connect(b, &QPushButton::clicked, formulario, [formulario] { ui::Navigator::pop(formulario); });
    return b;
}

QPushButton* botonCancelarPlano(QWidget* formulario, const QString& nombre, QRgb color)
{
    auto* b = new QPushButton(QStringLiteral("Cancelar"));
    ui::kit::adoptarTeclado(b);
    b->setObjectName(nombre);
    b->setFlat(true);
    // Not auto-default, so inside a dialog it never becomes the default button that Enter presses.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(ui::tema::fuente(14, QFont::Medium));
    b->setMinimumSize(96, 44);
    QPalette p = b->palette();
    // A flat QPushButton draws its text with ButtonText, so setting that role sets the text
    // colour.
    p.setColor(QPalette::ButtonText, ui::tema::color(color));
    b->setPalette(p);
    QObject::connect(b, &QPushButton::clicked, formulario, [formulario] { ui::Navigator::pop(formulario); });
    return b;
}

// ---- MarcoFormulario

namespace {
MarcoFormulario::Opciones opcionesDe(int umbral, int altoMaximoAncho)
{
    MarcoFormulario::Opciones op;
    op.umbral = umbral;
    op.altoMaximoAncho = altoMaximoAncho;
    return op;
}
} // namespace

MarcoFormulario::MarcoFormulario(int umbral, int altoMaximoAncho, QWidget* parent)
    : MarcoFormulario(opcionesDe(umbral, altoMaximoAncho), parent)
{}

MarcoFormulario::MarcoFormulario(const Opciones& opciones, QWidget* parent) : QWidget(parent), op_(opciones)
{
    // When anchoFijo is set it forces one look. Otherwise the parent, or the frame itself if there
    // is no parent, is measured against umbral.
    ancho_ = op_.anchoFijo.value_or(ui::kit::VigiaAncho::esAncho(parent ? parent : this, op_.umbral));
    raiz_ = new QVBoxLayout(this);
    raiz_->setSpacing(0);
    destino_ = raiz_;
    ui::kit::seguirOrdenLectura(this);
    vigia_ = new ui::kit::VigiaAncho(this, op_.umbral);
    connect(vigia_, &ui::kit::VigiaAncho::redimensionada, this, [this] {
        // The look is re-applied and announced only when the class changes. updateGeometry still
        // runs on every resize, because the heights depend on the window's height.
        const bool ancho = op_.anchoFijo.value_or(vigia_->ancho());
        if (ancho != ancho_) {
            ancho_ = ancho;
            _aplicarAspecto();
            emit anchoCambiado(ancho_);
        }
        updateGeometry();
    });
    _aplicarAspecto();
}

void MarcoFormulario::ponerEn(QWidget* w)
{
    // After this, ponerCabecera, ponerCuerpo and ponerAcciones fill w's new layout instead of
    // raiz_, which keeps the frame margins. It must be called before them.
    destino_ = new QVBoxLayout(w);
    destino_->setContentsMargins(0, 0, 0, 0);
    destino_->setSpacing(0);
}

void MarcoFormulario::ponerCabecera(const QString& titulo, const QString& subtitulo, bool subtituloEstrecho,
                                    const QString& nombre)
{
    // Whether the subtitle stays visible in the narrow look; _aplicarAspecto reads this flag.
    subtituloEstrecho_ = subtituloEstrecho;
    partes_.asa = new Asa(this);
    destino_->addWidget(partes_.asa, 0, Qt::AlignHCenter);
    destino_->addSpacing(16);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    partes_.titulo = ui::etiqueta(titulo, ui::tema::fuente(22, QFont::Bold), ui::tema::color(tema::pizarra800), this);
    partes_.titulo->setObjectName(QStringLiteral("titulo") + nombre);
    textos->addWidget(partes_.titulo);
    partes_.subtitulo = ui::etiqueta(subtitulo, ui::tema::fuente(13), ui::tema::color(kGris), this);
    partes_.subtitulo->setWordWrap(true);
    textos->addWidget(partes_.subtitulo);
    cabecera->addLayout(textos, 1);
    partes_.cerrar = botonCerrar(op_.cerrar);
    partes_.cerrar->setObjectName(QStringLiteral("cerrar") + nombre);
    connect(partes_.cerrar, &QToolButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(partes_.cerrar, 0, Qt::AlignTop);
    destino_->addLayout(cabecera);
    destino_->addSpacing(24);
    // Runs again so the new header takes the current look, including title size and close
    // visibility.
    _aplicarAspecto();
}

CuerpoDesplazable* MarcoFormulario::ponerCuerpo(QWidget* contenido)
{
    auto* cuerpo = new CuerpoDesplazable;
    cuerpo->setContenido(contenido);
    // Stretch 1 lets the body take the spare height and scroll when the frame is capped.
    destino_->addWidget(cuerpo, 1);
    destino_->addSpacing(24);
    return cuerpo;
}

void MarcoFormulario::ponerAcciones(const QString& guardarAncho, const QString& guardarEstrecho, const QString& nombre)
{
    guardarAncho_ = guardarAncho;
    guardarEstrecho_ = guardarEstrecho;
    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(12);
    empuje_ = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    acciones->addSpacerItem(empuje_);
    const QString cancelar = QStringLiteral("cancelar") + nombre;
    // op_.cancelarPlano chooses a flat QPushButton over the kit's text button.
    partes_.cancelar = op_.cancelarPlano ? botonCancelarPlano(this, cancelar, kGris) : botonCancelar(this, cancelar);
    acciones->addWidget(partes_.cancelar);
    partes_.guardar = new ui::BotonPrimario(guardarAncho, this);
    partes_.guardar->setObjectName(QStringLiteral("guardar") + nombre);
    acciones->addWidget(partes_.guardar);
    destino_->addLayout(acciones);
    _aplicarAspecto();
}

void MarcoFormulario::_aplicarAspecto()
{
    // For example, wide with margenAncho 28 and a holguraAncho of 20 on each side gives 48-px
    // margins. Narrow drops the holgura and uses margenArribaEstrecho at the top.
    const int margen = ancho_ ? op_.margenAncho : op_.margenEstrecho;
    const QMargins holgura = ancho_ ? op_.holguraAncho : QMargins();
    raiz_->setContentsMargins(holgura + QMargins(margen, ancho_ ? margen : op_.margenArribaEstrecho, margen, margen));
    if (partes_.asa) {
        partes_.asa->setVisible(!ancho_);
        // The gap under the handle only counts in the narrow look.
        if (auto* s = destino_->itemAt(1)->spacerItem())
            s->changeSize(0, ancho_ ? 0 : 16);
        partes_.cerrar->setVisible(ancho_);
        partes_.subtitulo->setVisible(ancho_ || subtituloEstrecho_);
        QFont f = ui::tema::fuente(ancho_ ? 22 : 20, QFont::Bold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
        partes_.titulo->setFont(f);
    }
    if (partes_.guardar) {
        // accionesFijas_ keeps the wide action row in the narrow look, but the save text still
        // follows ancho_.
        const bool ancho = ancho_ || accionesFijas_;
        partes_.cancelar->setVisible(ancho);
        // An expanding spacer pushes the buttons right; a fixed zero-size spacer lets save fill
        // the row.
        empuje_->changeSize(0, 0, ancho ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
        partes_.guardar->setText(ancho_ ? guardarAncho_ : guardarEstrecho_);
        partes_.guardar->setSizePolicy(ancho ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
        partes_.guardar->setMinimumWidth(ancho ? op_.anchoMinimoGuardar : 0);
        partes_.guardar->setFixedHeight(ancho ? 44 : 50);
        partes_.guardar->setRadio(ancho ? 10 : 12);
    }
    if (ancho_ && op_.sombraDifuminado > 0) {
        // setGraphicsEffect deletes the effect it replaces, so each wide pass swaps the shadow
        // instead of stacking a new one.
        setGraphicsEffect(new ui::EfectoSombra(
            {op_.sombraDifuminado, QPointF(0, op_.sombraBajada), QColor(0, 0, 0, op_.sombraAlfa), op_.radioTarjeta},
            this));
    } else {
        setGraphicsEffect(nullptr);
    }
    // Tells the navigator whether the sheet surface should sit under the form, matching the narrow
    // look.
    ui::Navigator::setSuperficie(this, !ancho_);
    raiz_->invalidate();
    updateGeometry();
    update();
}

int MarcoFormulario::_altoVentana() const
{
    // The window the form is shown in; none yet while it is not placed.
    const QWidget* v = window();
    // window() returns the form itself until it is placed in another window; in that case 0 means
    // no known height.
    return v && v != this ? v->height() : 0;
}

int MarcoFormulario::_altoMaximo() const
{
    const int alto = _altoVentana();
    if (ancho_) {
        // With no window height or no fraction, the fixed wide cap applies. Otherwise, for
        // example, a 900-px window at 0.8 with 20-px top and bottom holgura caps the height at 720
        // + 40 = 760.
        if (alto <= 0 || op_.fraccionTopeAncho <= 0)
            return op_.altoMaximoAncho;
        const QMargins& h = op_.holguraAncho;
        return static_cast<int>(alto * op_.fraccionTopeAncho) + h.top() + h.bottom();
    }
    // Narrow: a share of the window (0.9 of a 1000-px window gives 900), or no cap when either
    // value is not positive.
    return alto > 0 && op_.fraccionAltoEstrecho > 0 ? static_cast<int>(alto * op_.fraccionAltoEstrecho)
                                                    : QWIDGETSIZE_MAX;
}

int MarcoFormulario::heightForWidth(int ancho) const
{
    // A share of the window whatever the content: the wide card so set (with the room around
    // it), the narrow page (also while it still lies in the dialog it was opened as wide), or
    // the narrow sheet at its cap.
    const double fraccion = ancho_                 ? op_.fraccionAltoAncho
                            : op_.paginaEstrecha   ? 1.0
                            : op_.altoFijoEstrecho ? op_.fraccionAltoEstrecho
                                                   : 0.0;
    // With a known window height, the chosen share wins over the content. For example, wide at 0.7
    // of a 1000-px window with 10-px holgura top and bottom gives 720. Otherwise the content's own
    // height is used, capped by _altoMaximo.
    if (fraccion > 0)
        if (const int alto = _altoVentana(); alto > 0) {
            const QMargins h = ancho_ ? op_.holguraAncho : QMargins();
            return static_cast<int>(alto * fraccion) + h.top() + h.bottom();
        }
    const int natural =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho) : layout()->totalSizeHint().height();
    return qMin(natural, _altoMaximo());
}

QSize MarcoFormulario::sizeHint() const
{
    const QMargins& h = op_.holguraAncho;
    // Wide: the card width plus the side holgura. Narrow: the layout's natural width.
    const int w = ancho_ ? op_.anchoTarjeta + h.left() + h.right() : layout()->totalSizeHint().width();
    return {w, heightForWidth(w)};
}

QSize MarcoFormulario::minimumSizeHint() const
{
    // A minimum width of 0 lets the host shrink the form. The minimum height never exceeds the
    // cap.
    return {0, qMin(layout()->totalMinimumSize().height(), _altoMaximo())};
}

void MarcoFormulario::showEvent(QShowEvent* e)
{
    // Shown in a route: the sheet surface under the narrow look.
    ui::Navigator::setSuperficie(this, !ancho_);
    QWidget::showEvent(e);
}

void MarcoFormulario::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Narrow, the navigator's sheet surface is under the form, or it is a page of its own.
    if (!ancho_) {
        if (op_.paginaEstrecha)
            p.fillRect(rect(), Qt::white);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The card is drawn inside the holgura, leaving that band around it unpainted.
    p.drawRoundedRect(QRectF(rect().marginsRemoved(op_.holguraAncho)), op_.radioTarjeta, op_.radioTarjeta);
}

} // namespace ui::form
