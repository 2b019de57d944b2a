/*
 * Builds and submits the form that registers a movement for one production order: a reason, a
 * responsible person, an optional observation, and colour cards holding size and quantity cells.
 * construir() builds the whole layout from scratch. It runs in the constructor, again on each
 * anchoCambiado, and once more when the initial loads end. Typed texts and choices live in members
 * so that each rebuilt widget gets them back, while the card data stays in _grupos across
 * rebuilds. Picking a reason empties the cards and refills them from the matching missing-items
 * list, or starts one blank card. _guardar checks the form, then hands a JSON body to
 * ui::form::guardar, which reports busy state through fijarGuardando.
 */
#include "screens/registrar_movimiento_screen.h"

#include "net/consola.h"
#include "net/error_actual.h"
#include "services/auth_service.h"
#include "services/colores_service.h"
#include "services/costureros_service.h"
#include "services/tallas_orden.h"
#include "services/tallas_service.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/campos/editor_color_talla.h"
#include "ui/campos/limite_texto.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/retirar.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

// Card width for the wide layout. kRadioCarta is used both for the frame's card and for the clip
// in paintEvent, so the footer ground follows the same rounded corners.
constexpr int kAnchoCarta = 1100;
constexpr double kRadioCarta = 16;

// The caption above a form field: bold, small, 54 % black.
QLabel* _buildLabel(const QString& texto, QWidget* parent)
{
    return etiqueta(texto, 12, QFont::Bold, ui::tema::color(ui::tema::textoSecundario), parent);
}

// The observation box: filled and rounded, brand outline with focus.
class CajaObservacion : public QWidget {
public:
    explicit CajaObservacion(QWidget* parent) : QWidget(parent) {}
    // The edit whose focus decides the outline. construirObservacion sets it right after creating
    // the edit; while it is null the box paints unfocused.
    QPlainTextEdit* campo = nullptr;

protected:
    // The box is only guaranteed a repaint when the edit's cursor moves, through the connection
    // made in construirObservacion. With focus the outline is 1.5 wide in the brand colour;
    // otherwise it is a 1.0 soft line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool foco = campo && campo->hasFocus();
        pintarCaja(p, rect(), 12, ui::tema::color(ui::tema::rellenoCampo), foco ? marca() : lineaSuave(),
                   foco ? 1.5 : 1.0);
    }
};

// An empty optional gives false. Otherwise the result is true only when the reason's prefill kind
// is something other than Ninguno.
bool esPrellenado(const std::optional<QString>& motivo)
{
    return motivo && Motivo::prellenadoDe(*motivo) != Motivo::Prellenado::Ninguno;
}

// Wide a card 85 % of the window high without a shadow; narrow a white page.
ui::form::MarcoFormulario::Opciones opcionesMarco()
{
    // umbral decides when the frame counts as narrow (angosto()). All margins are zero and
    // paginaEstrecha is set, so the narrow form fills the page.
    ui::form::MarcoFormulario::Opciones op;
    op.umbral = RegistrarMovimientoScreen::kUmbral;
    op.anchoTarjeta = kAnchoCarta;
    op.fraccionAltoAncho = 0.85;
    op.radioTarjeta = kRadioCarta;
    op.sombraDifuminado = 0;
    op.margenAncho = op.margenEstrecho = op.margenArribaEstrecho = 0;
    op.paginaEstrecha = true;
    return op;
}

} // namespace

// The connections are made before the first construir(). A width change rebuilds the whole layout,
// while any card edit only redraws the total and the visibility states. The load coroutine is
// started without being awaited, so the spinner page shows until it finishes.
RegistrarMovimientoScreen::RegistrarMovimientoScreen(QString produccionId, QString tipo, QWidget* parent)
    : ui::form::MarcoFormulario(opcionesMarco(), parent), produccionId_(std::move(produccionId)), tipo_(std::move(tipo))
{
    setObjectName(QStringLiteral("registrarMovimiento"));
    setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &MarcoFormulario::anchoCambiado, this, [this] { construir(); });
    connect(&_grupos, &ui::EditorColorTallaModelo::cambiado, this, [this](bool) { redibujar(); });
    construir();
    _cargarDatosIniciales();
}

RegistrarMovimientoScreen::~RegistrarMovimientoScreen() = default;

// Decides which editor mode reconstruirEditor builds and whether the cards are prefilled.
bool RegistrarMovimientoScreen::prellenado() const { return esPrellenado(_motivoId); }

void RegistrarMovimientoScreen::paintEvent(QPaintEvent* e)
{
    // The frame paints first. Before the first construir() there is no footer yet, and a narrow
    // footer (a Franja) paints its own ground.
    MarcoFormulario::paintEvent(e);
    auto* pie = findChild<QWidget*>(QStringLiteral("pieRegistro"));
    if (angosto() || !pie)
        return;
    // The footer's very light ground, inside the card's lower corners.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    // Clipped to the widget's rounded outline, so the footer fill does not square off the card's
    // lower corners.
    forma.addRoundedRect(QRectF(rect()), kRadioCarta, kRadioCarta);
    p.setClipPath(forma);
    p.fillRect(QRect(pie->mapTo(this, QPoint(0, 0)), pie->size()), ui::tema::color(ui::tema::fondoPie));
}

// ---- Layout -----------------------------------------------------------------------------------

void RegistrarMovimientoScreen::construir()
{
    // The width mode is read once here; every branch below follows it, and total_, guardar_ and
    // the other pointers are reassigned for the new tree.
    const bool estrecho = angosto();
    if (raiz_) {
        layout()->removeWidget(raiz_);
        ui::retirar(raiz_);
    }
    // The old editor lived inside the old root. Without this reset, reconstruirEditor would see
    // the same mode and keep a pointer to a retired widget.
    editor_ = nullptr;
    raiz_ = new QWidget(this);
    layout()->addWidget(raiz_);
    auto* col = new QVBoxLayout(raiz_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Header.
    auto* cab = new QWidget(raiz_);
    cab->setObjectName(QStringLiteral("cabeceraRegistro"));
    auto* fila = new QHBoxLayout(cab);
    // Narrow: close button first, then the title. Wide: more padding, and the close button goes to
    // the far right.
    fila->setContentsMargins(estrecho ? 4 : 32, estrecho ? 8 : 24, estrecho ? 12 : 20, estrecho ? 8 : 20);
    fila->setSpacing(estrecho ? 4 : 8);
    auto* cerrarBoton = ui::form::botonCerrar({estrecho ? casiNegro() : grisMedio(), 24}, cab);
    cerrarBoton->setObjectName(QStringLiteral("cerrarRegistro"));
    connect(cerrarBoton, &QAbstractButton::clicked, this, [this] { cerrar(); });
    if (estrecho)
        fila->addWidget(cerrarBoton);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* titulo = etiqueta(QStringLiteral("Registrar movimiento"), estrecho ? 18 : 22, QFont::Bold, casiNegro(), cab);
    titulo->setObjectName(QStringLiteral("tituloRegistro"));
    textos->addWidget(titulo);
    auto* sub = etiqueta(QStringLiteral("Producción Nro: ") + produccionId_, estrecho ? 11 : 13, QFont::Normal,
                         grisMedio(), cab);
    sub->setObjectName(QStringLiteral("subtituloRegistro"));
    textos->addWidget(sub);
    fila->addLayout(textos, 1);
    // Created once per build and placed in exactly one container: the narrow header badge or the
    // wide footer chip.
    total_ = etiqueta(QString(), estrecho ? 14 : 15, QFont::Bold, marca(), cab);
    total_->setObjectName(QStringLiteral("totalRegistro"));
    if (estrecho) {
        auto* insignia = new Tile(cab);
        insignia->setAspecto(marca(0.10), Qt::transparent, 8);
        auto* li = new QHBoxLayout(insignia);
        li->setContentsMargins(10, 6, 12, 6);
        li->setSpacing(6);
        li->addWidget(new Glifo(QStringLiteral("summarize"), 16, marca(), insignia));
        li->addWidget(total_);
        fila->addWidget(insignia, 0, Qt::AlignVCenter);
    } else {
        fila->addWidget(cerrarBoton, 0, Qt::AlignTop);
    }
    col->addWidget(cab);
    if (!estrecho)
        col->addWidget(linea(Qt::Horizontal, ui::tema::color(ui::tema::regla), raiz_));

    // Body: the spinner while loading, then the form.
    cuerpo_ = new QStackedWidget(raiz_);
    cuerpo_->setObjectName(QStringLiteral("cuerpoRegistro"));
    auto* carga = spinnerCentrado(cuerpo_);
    carga->setObjectName(QStringLiteral("cargandoRegistro"));
    cuerpo_->addWidget(carga);
    cuerpo_->addWidget(construirCuerpo(estrecho));
    col->addWidget(cuerpo_, 1);

    // Footer.
    // The narrow save strip is white with a rule on top; the wide footer's ground is painted by
    // the card, inside its round corners.
    QWidget* pie = estrecho ? new Franja(Qt::TopEdge, ui::tema::color(ui::tema::regla), raiz_) : new QWidget(raiz_);
    pie->setObjectName(QStringLiteral("pieRegistro"));
    auto* lp = new QHBoxLayout(pie);
    lp->setContentsMargins(estrecho ? 16 : 24, 12, estrecho ? 16 : 24, estrecho ? 16 : 14);
    lp->setSpacing(12);
    if (estrecho) {
        // The narrow save button stretches across the strip, and while busy it shows
        // "Guardando..." next to its spinner.
        auto a = Boton::aspecto(Boton::Tipo::Relleno, marca(), 16, 55);
        a.peso = QFont::Bold;
        a.radio = a.radioPulsado = 12;
        a.colorSpinner = Qt::white;
        a.spinner = 18;
        guardar_ = new Boton(QStringLiteral("Guardar movimiento"), QString(), a, pie);
        lp->addWidget(guardar_, 1);
    } else {
        auto* chip = new Tile(pie);
        chip->setAspecto(marca(0.10), marca(0.20), 8);
        auto* lc = new QHBoxLayout(chip);
        lc->setContentsMargins(12, 8, 14, 8);
        lc->setSpacing(8);
        lc->addWidget(new Glifo(QStringLiteral("summarize"), 18, marca(), chip));
        lc->addWidget(total_);
        lp->addWidget(chip);
        lp->addStretch(1);
        auto* cancelar = new Boton(QStringLiteral("Cancelar"), QString(), Boton::Tipo::Texto, pie);
        cancelar->setColor(grisMedio());
        cancelar->setAlto(44);
        cancelar->setObjectName(QStringLiteral("cancelarRegistro"));
        connect(cancelar, &QAbstractButton::clicked, this, [this] { cerrar(); });
        lp->addWidget(cancelar);
        auto a = Boton::aspecto(Boton::Tipo::Relleno, marca(), 14, 44);
        a.peso = QFont::Bold;
        a.colorSpinner = Qt::white;
        guardar_ = new Boton(QStringLiteral("Guardar movimiento"), QStringLiteral("save"), a, pie);
        lp->addWidget(guardar_);
    }
    // guardar_ is created in both branches, so the name and the save connection always apply.
    guardar_->setObjectName(QStringLiteral("guardarMovimiento"));
    connect(guardar_, &QAbstractButton::clicked, this, [this] { _guardar(); });
    if (!estrecho)
        col->addWidget(linea(Qt::Horizontal, ui::tema::color(ui::tema::regla), raiz_));
    col->addWidget(pie);

    // The editor needs marcoEditor_ from construirCuerpo. redibujar needs cuerpo_, total_, vacio_
    // and agregar_, all of which exist by this point.
    reconstruirEditor();
    redibujar();
    // Shown at once, not on the next turn of the loop: the first focus may come before that.
    raiz_->show();
    updateGeometry();
    update();
}

// Narrow: the top block and the cards scroll together. Wide: the top block stays fixed and only
// the cards area scrolls. arriba and tarjetas are created without a parent and are parented by the
// layouts or by setParent below.
QWidget* RegistrarMovimientoScreen::construirCuerpo(bool estrecho)
{
    const int lado = estrecho ? 8 : 32;
    // The fixed top (pickers, observation, user) and the cards; narrow, all of it scrolls.
    auto* arriba = new QWidget;
    auto* la = new QVBoxLayout(arriba);
    la->setContentsMargins(lado, estrecho ? 12 : 24, lado, 0);
    la->setSpacing(16);
    la->addWidget(construirPickers(estrecho, arriba));
    la->addWidget(construirObservacion(arriba));
    auto* registrado = new QHBoxLayout;
    registrado->setSpacing(6);
    registrado->addWidget(new Glifo(QStringLiteral("person_outline"), 16, gris(), arriba));
    const auto& u = AuthService::instance().usuarioActual();
    // Falls back to "sistema" when no user is signed in, the same fallback cuerpoRegistro sends as
    // usuario_registra.
    auto* quien = etiqueta(QStringLiteral("Registrado por: ") + (u ? u->nombreCompleto() : QStringLiteral("sistema")),
                           12, QFont::Normal, gris(), arriba);
    quien->setObjectName(QStringLiteral("registradoPor"));
    registrado->addWidget(quien, 1);
    la->addLayout(registrado);

    auto* tarjetas = new QWidget;
    auto* lt = new QVBoxLayout(tarjetas);
    lt->setContentsMargins(lado, estrecho ? 16 : 24, lado, estrecho ? 16 : 24);
    lt->setSpacing(16);
    marcoEditor_ = new QWidget(tarjetas);
    auto* le = new QVBoxLayout(marcoEditor_);
    le->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(marcoEditor_);
    // Shown by redibujar only for a prefilled reason that produced no cards. It has a fixed 200
    // height narrow and at least 200 wide.
    vacio_ = new Tile(tarjetas);
    vacio_->setObjectName(QStringLiteral("sinFaltantes"));
    auto* lv = new QVBoxLayout(vacio_);
    lv->addStretch(1);
    lv->addWidget(new Glifo(QStringLiteral("inbox"), 48, grisClaro(), vacio_), 0, Qt::AlignHCenter);
    lv->addSpacing(8);
    textoVacio_ = etiqueta(QString(), 14, QFont::Normal, grisMedio(), vacio_);
    textoVacio_->setObjectName(QStringLiteral("textoSinFaltantes"));
    lv->addWidget(textoVacio_, 0, Qt::AlignHCenter);
    lv->addStretch(1);
    if (estrecho)
        vacio_->setFixedHeight(200);
    else
        vacio_->setMinimumHeight(200);
    lt->addWidget(vacio_);
    auto a = Boton::aspecto(Boton::Tipo::Tinte, marca(), 14, 40);
    a.peso = QFont::Bold;
    auto* agregar = new Boton(QStringLiteral("Agrega color"), QStringLiteral("add"), a, tarjetas);
    agregar->setObjectName(QStringLiteral("agregarColor"));
    // Adding a card changes the model, whose cambiado signal triggers redibujar.
    connect(agregar, &QAbstractButton::clicked, this, [this] { _grupos._agregarGrupoColor(); });
    agregar_ = agregar;
    lt->addWidget(agregar_, 0, Qt::AlignLeft);
    lt->addStretch(1);

    if (estrecho) {
        auto* todo = new QWidget;
        auto* l = new QVBoxLayout(todo);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(arriba);
        l->addWidget(tarjetas, 1);
        // In the narrow layout the whole form goes into one scroll area.
        return desplazable(todo, QStringLiteral("desplazamientoRegistro"), cuerpo_);
    }
    auto* w = new QWidget(cuerpo_);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    arriba->setParent(w);
    l->addWidget(arriba);
    l->addWidget(desplazable(tarjetas, QStringLiteral("desplazamientoTarjetas"), w), 1);
    return w;
}

// Options come from the current _motivos and _costureros. Before the load ends these lists are
// empty, which is why the load calls construir() again.
QWidget* RegistrarMovimientoScreen::construirPickers(bool estrecho, QWidget* parent)
{
    auto* w = new QWidget(parent);
    QBoxLayout* l = estrecho ? static_cast<QBoxLayout*>(new QVBoxLayout(w)) : new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(estrecho ? 16 : 24);

    auto* bloqueMotivo = new QWidget(w);
    auto* lm = new QVBoxLayout(bloqueMotivo);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->setSpacing(6);
    lm->addWidget(_buildLabel(QStringLiteral("Motivo de movimiento"), bloqueMotivo));
    campoMotivo_ = new ui::CampoSeleccion(ui::CampoSeleccion::Estilo::Formulario, bloqueMotivo);
    campoMotivo_->setObjectName(QStringLiteral("campoMotivo"));
    campoMotivo_->setIconos(QStringLiteral("swap_horiz"), QString());
    campoMotivo_->setPista(QStringLiteral("Seleccionar motivo"));
    campoMotivo_->setAltoMaximoLista(250);
    campoMotivo_->setMinimumHeight(48);
    QList<ui::OpcionCatalogo> motivos;
    for (const auto& m : std::as_const(_motivos))
        motivos.append({m.id, m.descripcion});
    campoMotivo_->setOpciones(motivos);
    // Rebuilt with a choice: the kept text comes back.
    campoMotivo_->setTexto(motivoTexto_);
    // Typing is kept separately from the chosen entry, so motivoValido fails once the field text
    // differs from motivoElegido_.
    connect(campoMotivo_, &ui::CampoSeleccion::textoEditado, this, [this](const QString& t) { motivoTexto_ = t; });
    connect(campoMotivo_, &ui::CampoSeleccion::elegido, this, [this](const ui::OpcionCatalogo& o) {
        elegirMotivo(Motivo{o.id, o.descripcion});
    });
    lm->addWidget(campoMotivo_);
    l->addWidget(bloqueMotivo, 1);

    // Hidden by redibujar when the chosen reason needs no responsible.
    bloqueCosturero_ = new QWidget(w);
    auto* lc = new QVBoxLayout(bloqueCosturero_);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(6);
    lc->addWidget(_buildLabel(QStringLiteral("Responsable (Costurero / Externo)"), bloqueCosturero_));
    campoCosturero_ = new ui::CampoSeleccion(ui::CampoSeleccion::Estilo::Formulario, bloqueCosturero_);
    campoCosturero_->setObjectName(QStringLiteral("campoResponsable"));
    campoCosturero_->setIconos(QStringLiteral("person_outline"), QStringLiteral("search"));
    campoCosturero_->setPista(QStringLiteral("Buscar responsable..."));
    campoCosturero_->setAltoMaximoLista(250);
    campoCosturero_->setAvatarInicial(true);
    campoCosturero_->setMinimumHeight(48);
    QList<ui::OpcionCatalogo> costureros;
    for (const auto& c : std::as_const(_costureros))
        costureros.append({c.id, c.descripcion});
    campoCosturero_->setOpciones(costureros);
    // Restores the typed or chosen text after a rebuild; costureroValido compares this text with
    // the chosen entry.
    campoCosturero_->setTexto(costureroTexto_);
    connect(campoCosturero_, &ui::CampoSeleccion::textoEditado, this,
            [this](const QString& t) { costureroTexto_ = t; });
    connect(campoCosturero_, &ui::CampoSeleccion::elegido, this, [this](const ui::OpcionCatalogo& o) {
        elegirCostureroLista(CostureroLista{o.descripcion, o.id});
    });
    lc->addWidget(campoCosturero_);
    l->addWidget(bloqueCosturero_, 1);
    return w;
}

QWidget* RegistrarMovimientoScreen::construirObservacion(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* caja = new CajaObservacion(w);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(14, 10, 12, 8);
    fila->setSpacing(10);
    fila->addWidget(new Glifo(QStringLiteral("comment"), 18, grisClaro(), caja), 0, Qt::AlignTop);
    campoObservacion_ = new QPlainTextEdit(caja);
    caja->campo = campoObservacion_;
    campoObservacion_->setObjectName(QStringLiteral("campoObservacion"));
    campoObservacion_->setPlaceholderText(QStringLiteral("Observación (opcional)"));
    campoObservacion_->setAccessibleName(QStringLiteral("Observación (opcional)"));
    campoObservacion_->setFrameShape(QFrame::NoFrame);
    campoObservacion_->setTabChangesFocus(true);
    // The base is made transparent so the edit shows the CajaObservacion fill behind it.
    campoObservacion_->setFont(ui::tema::fuente(13, QFont::Medium));
    campoObservacion_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    campoObservacion_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    campoObservacion_->viewport()->setAutoFillBackground(false);
    {
        QPalette p = campoObservacion_->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, ui::tema::color(ui::tema::textoPrincipal));
        p.setColor(QPalette::PlaceholderText, grisClaro());
        campoObservacion_->setPalette(p);
    }
    // Two lines high: one or two lines show, more scroll.
    const int linea = QFontMetrics(campoObservacion_->font()).lineSpacing();
    // Example: a line spacing of 18 px gives a height of 2·18+12 = 48.
    campoObservacion_->setFixedHeight(2 * linea + 12);
    fila->addWidget(campoObservacion_, 1);
    col->addWidget(caja);
    auto* contador = etiqueta(QString(), 11, QFont::Normal, grisClaro(), w);
    contador->setObjectName(QStringLiteral("contadorObservacion"));
    contador->setAlignment(Qt::AlignRight);
    col->addWidget(contador);
    new ui::LimiteTexto(campoObservacion_, contador, kLimiteObservacion);
    // Restoring from observacion_ keeps the text through a width rebuild. The textChanged hook
    // below then keeps observacion_ current for cuerpoRegistro.
    campoObservacion_->setPlainText(observacion_);
    connect(campoObservacion_, &QPlainTextEdit::textChanged, this,
            [this] { observacion_ = campoObservacion_->toPlainText(); });
    // Repaints the box so its outline follows focus changes that move the cursor.
    connect(campoObservacion_, &QPlainTextEdit::cursorPositionChanged, caja, qOverload<>(&QWidget::update));
    return w;
}

// Does nothing before the body exists. The editor is replaced only when there is none, or when the
// prefill mode changed; a width change reaches here with editor_ already null from construir().
void RegistrarMovimientoScreen::reconstruirEditor()
{
    if (!marcoEditor_)
        return;
    const bool modo = prellenado();
    if (editor_ && editorPrellenado_ == modo)
        return;
    if (editor_) {
        marcoEditor_->layout()->removeWidget(editor_);
        ui::retirar(editor_);
    }
    editorPrellenado_ = modo;
    // The editor is built on &_grupos, which outlives every editor, so the cards' data survives
    // each replacement.
    editor_ = new ui::EditorColorTalla(&_grupos, ui::EditorColorTallaConfig::movimiento(modo), angosto(), marcoEditor_);
    marcoEditor_->layout()->addWidget(editor_);
    editor_->show();
}

void RegistrarMovimientoScreen::redibujar()
{
    // Returns early until the first construir() has created the widgets it touches.
    if (!cuerpo_)
        return;
    cuerpo_->setCurrentIndex(_isLoading ? 0 : 1);
    const qint64 total = _grupos.total();
    // Example: total 12 shows "12" in the narrow badge and "Total: 12 un." in the wide chip.
    total_->setText(angosto() ? QString::number(total)
                              : QStringLiteral("Total: ") + QString::number(total) + QStringLiteral(" un."));
    bloqueCosturero_->setVisible(!(_motivoId && Motivo::sinResponsable(*_motivoId)));
    const bool prell = prellenado();
    // The empty state is for prefilled reasons only. Outside prefill mode the list of cards is not
    // expected to be empty, since choosing a reason adds one blank card.
    const bool sinTarjetas = prell && _grupos.grupos().isEmpty();
    vacio_->setVisible(sinTarjetas);
    // Dereferencing _motivoId is covered here: prell is only true when a reason is set.
    if (sinTarjetas)
        textoVacio_->setText(Motivo::prellenadoDe(*_motivoId) == Motivo::Prellenado::FaltantesCostura
                                 ? QStringLiteral("No hay corte para enviar a confección")
                                 : QStringLiteral("No hay prendas para retorno de confección"));
    // Prefilled cards come from the missing-items lists, so manual adding is hidden.
    agregar_->setVisible(!prell);
    guardar_->setEnabled(!_isSaving);
    if (angosto())
        guardar_->setOcupado(_isSaving, QStringLiteral("Guardando..."));
    else
        guardar_->setOcupado(_isSaving);
}

// ---- Loads and choices ------------------------------------------------------------------------

QCoro::Task<> RegistrarMovimientoScreen::_cargarDatosIniciales()
{
    // Guards against the screen being destroyed while the requests are pending; members are
    // touched only while self is alive.
    QPointer self(this);
    try {
        // All six start at once; the form waits for the slowest.
        auto motivos = _motivosService.getMotivos();
        auto colores = ColoresService::instance().getColores(QStringLiteral("AC"));
        auto tallas = TallasService::instance().getTallas(QStringLiteral("AC"));
        auto costureros = CosturerosService::instance().getCostureros(QStringLiteral("AC"));
        auto costura = _faltantesService.obtenerFaltantes(produccionId_);
        auto retorno = _faltantesRetornoService.obtenerFaltantesRetorno(produccionId_);
        QList<Motivo> m = (co_await std::move(motivos)).datos;
        QList<ColorPrenda> c = (co_await std::move(colores)).datos;
        QList<Talla> t = (co_await std::move(tallas)).datos;
        QList<CostureroLista> p = (co_await std::move(costureros)).datos;
        QList<FaltanteCostura> fc = (co_await std::move(costura)).datos;
        QList<FaltanteRetorno> fr = (co_await std::move(retorno)).datos;
        // If the screen was destroyed meanwhile, nothing is assigned.
        if (!self)
            co_return;
        // Only reasons offered for this screen's tipo_ are kept.
        _motivos.clear();
        for (const auto& x : std::as_const(m))
            if (Motivo::ofrecidoPara(x.id, tipo_))
                _motivos.append(x);
        _colores = std::move(c);
        _tallas = std::move(t);
        _costureros = std::move(p);
        _faltantesCostura = std::move(fc);
        _faltantesRetorno = std::move(fr);
        QList<ui::OpcionCatalogo> oc, ot;
        for (const auto& x : std::as_const(_colores))
            oc.append({x.id, x.descripcion});
        for (const auto& x : std::as_const(_tallas))
            ot.append({x.id, x.descripcion});
        // The editor model gets the colour and size catalogues as id/description options.
        _grupos.setColores(oc);
        _grupos.setTallas(ot);
        // Cleared before construir() so redibujar shows the form page instead of the spinner.
        _isLoading = false;
        // The pickers take the loaded lists (and the layout its final state).
        construir();
        // After a successful load the form starts with one blank colour card.
        _grupos._agregarGrupoColor();
    } catch (...) {
        net::consola(QStringLiteral("Error cargando registro de movimiento: ") + net::textoDeErrorActual());
        if (self) {
            _isLoading = false;
            construir();
        }
    }
}

void RegistrarMovimientoScreen::elegirMotivo(const Motivo& motivo)
{
    // The shown text and the chosen text are set to the same value, which makes motivoValido true
    // until the user types in the field again.
    _motivoId = motivo.id;
    motivoTexto_ = motivo.descripcion;
    motivoElegido_ = motivo.descripcion;
    if (campoMotivo_)
        campoMotivo_->setTexto(motivo.descripcion);
    _actualizarDetalleSegunMotivo();
}

void RegistrarMovimientoScreen::elegirCostureroLista(const CostureroLista& costurero)
{
    // Unlike a reason, a responsible does not affect the cards, so only the visibility states and
    // the total are redrawn.
    _costureroSeleccionado = costurero;
    costureroTexto_ = costurero.descripcion;
    if (campoCosturero_)
        campoCosturero_->setTexto(costurero.descripcion);
    redibujar();
}

void RegistrarMovimientoScreen::_actualizarDetalleSegunMotivo()
{
    // Every pick starts the cards again, also of the reason already chosen.
    const Motivo::Prellenado p = _motivoId ? Motivo::prellenadoDe(*_motivoId) : Motivo::Prellenado::Ninguno;
    // The model is emptied before the editor may be replaced, so a new editor starts from an empty
    // model.
    _grupos.vaciar();
    reconstruirEditor();
    if (p == Motivo::Prellenado::FaltantesCostura)
        _llenarDesdeFaltantes(_faltantesCostura);
    else if (p == Motivo::Prellenado::FaltantesRetorno)
        _llenarDesdeFaltantes(_faltantesRetorno);
    else
        _grupos._agregarGrupoColor();
    redibujar();
}

// Works for any line type with colorId, tallaId and cantidad. Example: lines (R,S,2), (A,M,1),
// (R,L,3) give the colour order [R, A]; card R gets cells S=2 and L=3. A colour or size id missing
// from the loaded catalogue leaves that field as nuevoGrupo/nuevaCelda made it.
template <typename Faltante> void RegistrarMovimientoScreen::_llenarDesdeFaltantes(const QList<Faltante>& lineas)
{
    // One card per colour in the order of its first line, the lines of each in the reply's order.
    QList<QString> orden;
    QHash<QString, QList<Faltante>> porColor;
    for (const auto& l : lineas) {
        if (!porColor.contains(l.colorId))
            orden.append(l.colorId);
        porColor[l.colorId].append(l);
    }
    QList<ui::GrupoColorForm> grupos;
    for (const auto& colorId : std::as_const(orden)) {
        ui::GrupoColorForm g = _grupos.nuevoGrupo();
        for (const auto& c : std::as_const(_colores)) {
            if (c.id == colorId) {
                g.colorId = c.id;
                g.colorTexto = g.colorElegido = c.descripcion;
                break;
            }
        }
        for (const auto& l : porColor.value(colorId)) {
            ui::TallaCantidadForm celda = _grupos.nuevaCelda();
            for (const auto& t : std::as_const(_tallas)) {
                if (t.id == l.tallaId) {
                    celda.tallaId = t.id;
                    celda.tallaTexto = celda.tallaElegida = t.descripcion;
                    break;
                }
            }
            // The quantity is stored as the cell's text, the same form that manual entry produces.
            celda.cantidadTexto = QString::number(l.cantidad);
            g.tallas.append(celda);
        }
        // Once filled, each card's cells are reordered by compararTallas on the size text, so
        // their final order follows that comparison.
        ordenarSeguro(g.tallas, [](const ui::TallaCantidadForm& a, const ui::TallaCantidadForm& b) {
            return compararTallas(a.tallaTexto, b.tallaTexto);
        });
        grupos.append(g);
    }
    // All cards are installed in one call.
    _grupos.fijarGrupos(grupos);
}

// ---- Saving -----------------------------------------------------------------------------------

bool RegistrarMovimientoScreen::motivoValido() const
{
    // A reason counts only while its field still shows the entry it was picked as.
    return _motivoId && motivoTexto_ == motivoElegido_;
}

// Same rule as for the reason: typing after a pick invalidates it until an entry is picked again.
bool RegistrarMovimientoScreen::costureroValido() const
{
    return _costureroSeleccionado && costureroTexto_ == _costureroSeleccionado->descripcion;
}

Json RegistrarMovimientoScreen::cuerpoRegistro() const
{
    // For a reason without a responsible, costurero_id is sent as an empty string even if one was
    // picked earlier; this also happens when none was picked.
    const bool sinResponsable = _motivoId && Motivo::sinResponsable(*_motivoId);
    const auto& u = AuthService::instance().usuarioActual();
    Json j = Json::object();
    j["produccion_id"] = net::aStd(produccionId_);
    j["motivo_id"] = net::aStd(_motivoId.value_or(QString()));
    j["costurero_id"] = net::aStd(sinResponsable || !_costureroSeleccionado ? QString() : _costureroSeleccionado->id);
    j["observacion"] = net::aStd(observacion_.trimmed());
    // The same total the form displays and that _guardar required to be above 0.
    j["total"] = _grupos.total();
    j["usuario_registra"] = net::aStd(u ? u->usuario : QStringLiteral("sistema"));
    Json detalle = Json::array();
    // Each line the model yields becomes one detail object.
    for (const auto& l : _grupos.lineas()) {
        Json o = Json::object();
        o["item"] = l.item;
        o["cantidad"] = l.cantidad;
        o["color_id"] = net::aStd(l.colorId);
        o["talla_id"] = net::aStd(l.tallaId);
        detalle.push_back(std::move(o));
    }
    j["json_detalle"] = std::move(detalle);
    return j;
}

// Used as the busy callback of ui::form::guardar. The redraw disables the save button and shows
// its spinner while guardando is true.
void RegistrarMovimientoScreen::fijarGuardando(bool guardando)
{
    _isSaving = guardando;
    redibujar();
}

// Used by both the close button and "Cancelar".
void RegistrarMovimientoScreen::cerrar() { ui::Navigator::pop(this); }

QCoro::Task<> RegistrarMovimientoScreen::_guardar()
{
    // A second click while a save is running is ignored.
    if (_isSaving)
        co_return;
    auto& avisos = NotificationService::instance();
    const bool sinResponsable = _motivoId && Motivo::sinResponsable(*_motivoId);
    // Checks run in this order: reason and responsible, then the first missing colour, then sizes
    // and quantities, then a positive total. Each failure shows one warning and stops. A reason
    // with sinResponsable skips the responsible check.
    if (!motivoValido() || (!sinResponsable && !costureroValido())) {
        avisos.showWarning(this, QStringLiteral("Complete todos los campos requeridos"));
        co_return;
    }
    switch (_grupos.primeraFalta()) {
    case ui::EditorColorTallaModelo::Falta::Color:
        avisos.showWarning(this, QStringLiteral("Selecciona el color en todos los grupos"));
        co_return;
    case ui::EditorColorTallaModelo::Falta::TallaOCantidad:
        avisos.showWarning(this, QStringLiteral("Complete tallas y cantidades"));
        co_return;
    case ui::EditorColorTallaModelo::Falta::Nada: break;
    }
    if (_grupos.total() <= 0) {
        avisos.showWarning(this, QStringLiteral("El total debe ser mayor a 0"));
        co_return;
    }
    // Not dismissed by a tap outside or Esc while the registration runs; close and "Cancelar" stay.
    auto guardado = ui::form::guardar(
        this, [this](bool ocupado) { fijarGuardando(ocupado); },
        {.exito = QStringLiteral("Movimiento registrado"),
         .error = QStringLiteral("Error al registrar"),
         .consola = QStringLiteral("Error registrando movimiento: "),
         .fallo = QStringLiteral("Error al registrar")},
        [servicio = _service, cuerpo = cuerpoRegistro()]() mutable { return servicio.registrarMovimiento(cuerpo); });
    co_await std::move(guardado);
}
