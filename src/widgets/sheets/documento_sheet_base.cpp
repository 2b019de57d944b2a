/*
 * Base of the sheets that record or show a production document's quantities by colour and size.
 * The constructor builds one frame: a header, a stacked body (loading spinner, editable
 * colour/size form, or a read-only table built on demand) and a footer with a total and buttons.
 * The data comes from hooks the derived sheet answers, such as pedirDocumento, pedirRelleno,
 * enviarRegistro, pedirPdf, tieneDetalles and lineasLectura. Every state change (_isLoading,
 * _isSaving, _isGeneratingPdf, the _grupos model changing) goes through redibujar, which
 * recomputes the title, total, visible buttons and body page. Wide or narrow is fixed at
 * construction from isMobile.
 */
#include "widgets/sheets/documento_sheet_base.h"

#include "net/consola.h"
#include "net/error_actual.h"
#include "services/colores_service.h"
#include "services/tallas_service.h"
#include "ui/botones/boton.h"
#include "ui/botones/glifo.h"
#include "ui/botones/spinner.h"
#include "ui/campos/editor_entero.h"
#include "ui/formularios/formulario_kit.h"
#include "ui/formularios/guardado.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/textos/etiquetas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Also used by paintEvent to find the card inside the widget and to size the footer fill.
constexpr int kMargenDialogoH = 40; // the standard outer margins of a dialog
constexpr int kMargenDialogoV = 24;
// The wide card is this box minus both side margins: 1000 − 2 × 40 = 920 px (opcionesMarco).
constexpr int kAnchoCaja = 1000;
constexpr double kRadioTarjeta = 16;

using Tipo = ui::kit::Boton::Tipo;

// The footer's and the add bar's buttons in the sheet's own look: 44 high (the add bar's 40),
// bold on a fill, an 18-px glyph, hover and focus lighten them.
ui::kit::Boton* botonDocumento(Tipo tipo, const QString& texto, const QString& glifo, QWidget* parent)
{
    ui::kit::Boton::Aspecto a;
    // Heights: the tinted add button is 40 px and every other type 44 px. Horizontal padding: text
    // buttons get 24 px, the rest 40 px.
    a.alto = tipo == Tipo::Tinte ? 40 : 44;
    a.peso = tipo == Tipo::Relleno || tipo == Tipo::Tinte ? QFont::Bold : QFont::Medium;
    a.glifo = 18;
    a.avance = 26;
    a.margen = tipo == Tipo::Texto ? 24 : 40;
    a.encimaConFoco = true;
    a.foco = ui::kit::marca();
    a.spinner = 16;
    a.colorSpinner = ui::kit::marca();
    const QColor marca = ui::kit::marca();
    // Each type sets only the colours it needs. A filled button lightens to 115 % on hover and
    // darkens to 120 % when pressed. When disabled or busy it drops to the accent at 0.55, with
    // white ink, spinner and focus ring.
    switch (tipo) {
    case Tipo::Relleno:
        a.fondo = marca;
        a.fondoEncima = marca.lighter(115);
        a.fondoPulsado = marca.darker(120);
        a.fondoInactivo = a.fondoOcupado = ui::kit::marca(0.55);
        a.tinta = a.tintaInactiva = a.colorSpinner = a.foco = Qt::white;
        a.focoDentro = true;
        break;
    case Tipo::Contorno:
        a.fondoEncima = a.fondoPulsado = QColor(0, 0, 0, 10);
        a.borde = QColor(0, 0, 0, 128);
        a.bordeInactivo = QColor(0, 0, 0, 50);
        a.tinta = Qt::black;
        a.tintaInactiva = QColor(0, 0, 0, 97);
        break;
    case Tipo::Texto:
        a.fondoEncima = a.fondoPulsado = QColor(0, 0, 0, 12);
        a.tinta = a.tintaInactiva = ui::kit::grisMedio();
        break;
    case Tipo::Tinte:
        a.fondo = a.fondoInactivo = ui::kit::marca(0.05);
        a.fondoEncima = a.fondoPulsado = ui::kit::marca(0.10);
        a.tinta = a.tintaInactiva = marca;
        break;
    }
    return new ui::kit::Boton(texto, glifo, a, parent);
}

QFont fuenteTitulo(int pixeles)
{
    // Tightens the title by half a pixel per character.
    QFont f = ui::tema::fuente(pixeles, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return f;
}

QWidget* reglaHorizontal(QWidget* parent)
{
    return ui::kit::linea(Qt::Horizontal, ui::tema::color(ui::tema::regla), parent);
}

// Wide a card in the detail's 1000-wide box, 85 % of the window high, inside the dialog's outer
// margins where the sheet paints its shadow; narrow on the sheet surface, 90 % of the window
// high. The look is the opener's: the sheet is laid out once for it.
ui::form::MarcoFormulario::Opciones opcionesMarco(bool angosto)
{
    // anchoFijo is set only for the wide layout. sombraDifuminado is 0 because the wide shadow
    // comes from paintEvent instead, drawn in the margins set by holguraAncho.
    ui::form::MarcoFormulario::Opciones op;
    op.anchoFijo = !angosto;
    op.anchoTarjeta = kAnchoCaja - 2 * kMargenDialogoH;
    op.holguraAncho = QMargins(kMargenDialogoH, kMargenDialogoV, kMargenDialogoH, kMargenDialogoV);
    op.fraccionAltoAncho = 0.85;
    op.fraccionAltoEstrecho = 0.9;
    op.altoFijoEstrecho = true;
    op.radioTarjeta = kRadioTarjeta;
    op.sombraDifuminado = 0;
    op.margenAncho = op.margenEstrecho = op.margenArribaEstrecho = 0;
    return op;
}

} // namespace

// isMobile becomes the frame's narrow flag. textos_ is already initialised here, before the
// builders below read it.
DocumentoSheetBase::DocumentoSheetBase(QString produccionId, bool isMobile, Textos textos, QWidget* parent)
    : ui::form::MarcoFormulario(opcionesMarco(isMobile), parent), produccionId_(std::move(produccionId)),
      textos_(std::move(textos))
{
    setObjectName(QStringLiteral("documentoSheet"));
    QVBoxLayout* columna = raiz();

    // Whichever builder runs sets titulo_ and volver_. Only the narrow one creates espacioVolver_.
    cabecera_ = esAncho() ? construirCabecera() : construirCabeceraAngosta();
    columna->addWidget(cabecera_);
    reglaSuperior_ = reglaHorizontal(this);
    columna->addWidget(reglaSuperior_);

    // Must exist before construirFormulario, which parents its page to cuerpo_.
    cuerpo_ = new QStackedWidget(this);
    cuerpo_->setObjectName(QStringLiteral("cuerpoDocumento"));
    // Added first, so the stack shows the spinner until the first redibujar picks another page.
    paginaCarga_ = new QWidget(cuerpo_);
    auto* carga = new QVBoxLayout(paginaCarga_);
    auto* ruedita = new ui::Spinner(36, ui::kit::marca(), paginaCarga_);
    ruedita->setObjectName(QStringLiteral("cargandoDocumento"));
    carga->addWidget(ruedita, 0, Qt::AlignCenter);
    cuerpo_->addWidget(paginaCarga_);
    paginaFormulario_ = construirFormulario();
    cuerpo_->addWidget(paginaFormulario_);
    columna->addWidget(cuerpo_, 1);

    columna->addWidget(reglaHorizontal(this));
    pie_ = construirPie();
    columna->addWidget(pie_);

    // The derived sheet draws the first frame once it is complete (redibujar asks it its state).
    connect(&_grupos, &ui::EditorColorTallaModelo::cambiado, this, [this](bool) { redibujar(); });
}

DocumentoSheetBase::~DocumentoSheetBase() = default;

QWidget* DocumentoSheetBase::construirCabecera()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("cabeceraDocumento"));
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(32, 24, 20, 20);
    fila->setSpacing(8);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    titulo_ = ui::etiqueta(QString(), fuenteTitulo(24), ui::tema::color(ui::tema::textoPrincipal), w);
    titulo_->setObjectName(QStringLiteral("tituloDocumento"));
    textos->addWidget(titulo_);
    auto* sub = ui::etiqueta(textos_.subtitulo, ui::tema::fuente(13), ui::kit::grisMedio(), w);
    sub->setObjectName(QStringLiteral("subtituloDocumento"));
    textos->addWidget(sub);
    fila->addLayout(textos, 1);
    volver_ = new ui::kit::BotonGlifo(QStringLiteral("refresh"), 24, ui::kit::grisMedio(),
                                      QStringLiteral("Volver a registrar"), w);
    volver_->setObjectName(QStringLiteral("volverARegistrar"));
    volver_->setCapa(ui::kit::BotonGlifo::Capa::Propia);
    fila->addWidget(volver_, 0, Qt::AlignTop);
    auto* cerrarBoton = ui::form::botonCerrar({ui::kit::grisMedio(), 24}, w);
    cerrarBoton->setObjectName(QStringLiteral("cerrarDocumento"));
    fila->addWidget(cerrarBoton, 0, Qt::AlignTop);
    // Both header versions wire the same two actions. volver_ stays hidden until redibujar shows
    // it in read mode.
    connect(volver_, &QAbstractButton::clicked, this, [this] { accionVolverARegistro(); });
    connect(cerrarBoton, &QAbstractButton::clicked, this, [this] { cerrar(); });
    return w;
}

QWidget* DocumentoSheetBase::construirCabeceraAngosta()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("cabeceraDocumento"));
    auto* columna = new QVBoxLayout(w);
    columna->setContentsMargins(20, 12, 16, 14);
    columna->setSpacing(10);
    columna->addWidget(new ui::form::Asa(w), 0, Qt::AlignHCenter);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    titulo_ = ui::etiqueta(QString(), fuenteTitulo(18), ui::tema::color(ui::tema::textoPrincipal), w);
    titulo_->setObjectName(QStringLiteral("tituloDocumento"));
    textos->addWidget(titulo_);
    auto* sub = ui::etiqueta(textos_.subtituloAngosto, ui::tema::fuente(11), ui::kit::grisMedio(), w);
    sub->setObjectName(QStringLiteral("subtituloDocumento"));
    textos->addWidget(sub);
    fila->addLayout(textos, 1);
    // Narrow icon buttons: no inner margin, no minimum size.
    volver_ = new ui::kit::BotonGlifo(QStringLiteral("refresh"), 22, ui::kit::grisMedio(),
                                      QStringLiteral("Volver a registrar"), w);
    volver_->setObjectName(QStringLiteral("volverARegistrar"));
    volver_->setCapa(ui::kit::BotonGlifo::Capa::Propia);
    volver_->setTamano(QSize(22, 22));
    fila->addWidget(volver_, 0, Qt::AlignVCenter);
    // Exists only in the narrow header, which is why redibujar checks it for null.
    espacioVolver_ = new QWidget(w);
    espacioVolver_->setFixedWidth(12);
    fila->addWidget(espacioVolver_);
    auto* cerrarBoton = ui::form::botonCerrar({ui::kit::grisMedio(), 24}, w);
    cerrarBoton->setObjectName(QStringLiteral("cerrarDocumento"));
    cerrarBoton->setTamano(QSize(24, 24));
    fila->addWidget(cerrarBoton, 0, Qt::AlignVCenter);
    columna->addLayout(fila);
    connect(volver_, &QAbstractButton::clicked, this, [this] { accionVolverARegistro(); });
    connect(cerrarBoton, &QAbstractButton::clicked, this, [this] { cerrar(); });
    return w;
}

QWidget* DocumentoSheetBase::construirPie()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("pieDocumento"));
    auto* fila = new QHBoxLayout(w);
    // Side padding is 24 px wide and 16 px narrow, as the header and add bar vary by layout.
    const int lado = esAncho() ? 24 : 16;
    fila->setContentsMargins(lado, 14, lado, 14);
    fila->setSpacing(0);

    // The total: a tile in the accent's tint with a 20 % accent border.
    auto* chip = new ui::kit::Tile(w);
    chip->setAspecto(ui::kit::marca(0.10), ui::kit::marca(0.20), 8);
    auto* filaChip = new QHBoxLayout(chip);
    filaChip->setContentsMargins(12, 8, 14, 8);
    filaChip->setSpacing(8);
    filaChip->addWidget(new ui::kit::Glifo(textos_.iconoTotal, 18, ui::kit::marca(), chip));
    total_ = ui::etiqueta(QString(), ui::tema::fuente(15, QFont::Bold), ui::kit::marca(), chip);
    total_->setObjectName(QStringLiteral("totalDocumento"));
    filaChip->addWidget(total_);
    fila->addWidget(chip);
    fila->addStretch(1);

    // Cancel exists only in the wide footer. In the narrow one cancelar_ and espacioCancelar_ stay
    // null, and redibujar checks for that.
    if (esAncho()) {
        auto* cancelar = botonDocumento(Tipo::Texto, QStringLiteral("Cancelar"), QString(), w);
        cancelar_ = cancelar;
        fila->addWidget(cancelar_);
        espacioCancelar_ = new QWidget(w);
        espacioCancelar_->setFixedWidth(16);
        fila->addWidget(espacioCancelar_);
        connect(cancelar_, &QAbstractButton::clicked, this, [this] { cerrar(); });
    }
    guardar_ = botonDocumento(Tipo::Relleno, textos_.etiquetaGuardar, QStringLiteral("save"), w);
    // Saving: the spinner alone in place of the label.
    auto a = guardar_->aspectoActual();
    a.spinner = 18;
    a.ocupadoSinTexto = true;
    guardar_->setAspecto(a);
    guardar_->setObjectName(QStringLiteral("guardarDocumento"));
    fila->addWidget(guardar_);
    pdf_ = botonDocumento(Tipo::Contorno, QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"), w);
    pdf_->setObjectName(QStringLiteral("pdfDocumento"));
    fila->addWidget(pdf_);
    espacioPdf_ = new QWidget(w);
    espacioPdf_->setFixedWidth(12);
    fila->addWidget(espacioPdf_);
    aceptar_ = botonDocumento(Tipo::Relleno, QStringLiteral("Aceptar"), QString(), w);
    aceptar_->setObjectName(QStringLiteral("aceptarDocumento"));
    aceptar_->setMinimumWidth(110);
    fila->addWidget(aceptar_);

    connect(guardar_, &QAbstractButton::clicked, this, [this] { accionGuardar(); });
    connect(pdf_, &QAbstractButton::clicked, this, [this] { accionPdf(); });
    // Aceptar, shown in read mode, only closes the sheet, like Cancel and the cross.
    connect(aceptar_, &QAbstractButton::clicked, this, [this] { cerrar(); });
    return w;
}

QWidget* DocumentoSheetBase::construirFormulario()
{
    // The form is parented to the body stack, so cuerpo_ must already exist.
    auto* pagina = new QWidget(cuerpo_);
    pagina->setObjectName(QStringLiteral("formularioDocumento"));
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    listaOVacio_ = new QStackedWidget(pagina);
    auto* contenido = new QWidget;
    auto* lista = new QVBoxLayout(contenido);
    if (esAncho())
        lista->setContentsMargins(32, 32, 32, 32);
    else
        lista->setContentsMargins(16, 16, 16, 300);
    // The editor edits _grupos, the same model whose cambiado signal triggers redibujar. Its
    // narrow flag is the inverse of esAncho().
    editor_ = new ui::EditorColorTalla(&_grupos, textos_.editor, !esAncho(), contenido);
    lista->addWidget(editor_);
    lista->addStretch(1);
    // The editor and its bottom stretch sit inside a scroll area that becomes the first page of
    // listaOVacio_.
    listaTarjetas_ = ui::kit::desplazable(contenido, QStringLiteral("listaTarjetas"), listaOVacio_);
    listaOVacio_->addWidget(listaTarjetas_);

    // The empty-state page is built only when textos_.estadoVacio is set. Otherwise vacio_ stays
    // null, and redibujar never selects it because its test also requires estadoVacio.
    if (textos_.estadoVacio) {
        vacio_ = new QWidget(listaOVacio_);
        vacio_->setObjectName(QStringLiteral("estadoVacio"));
        auto* v = new QVBoxLayout(vacio_);
        v->setSpacing(0);
        v->addStretch(1);
        v->addWidget(new ui::kit::Glifo(QStringLiteral("content_cut"), 48, ui::kit::grisClaro(), vacio_), 0,
                     Qt::AlignHCenter);
        v->addSpacing(16);
        v->addWidget(
            ui::etiqueta(QStringLiteral("No hay datos de corte"), ui::tema::fuente(16), ui::kit::grisMedio(), vacio_),
            0, Qt::AlignHCenter);
        v->addSpacing(8);
        v->addWidget(ui::etiqueta(QStringLiteral("Comienza agregando un color manual o verifica el pedido."),
                                  ui::tema::fuente(12), ui::kit::grisMedio(), vacio_),
                     0, Qt::AlignHCenter);
        v->addStretch(1);
        listaOVacio_->addWidget(vacio_);
    }
    columna->addWidget(listaOVacio_, 1);

    // An empty etiquetaAgregar leaves the sheet without an add bar, so _agregarGrupoColor is never
    // reachable from here.
    if (!textos_.etiquetaAgregar.isEmpty()) {
        // The bar under the card list: a thin line on its top edge.
        auto* barra = new ui::kit::Franja(Qt::TopEdge, ui::tema::color(ui::tema::regla), pagina);
        barra->setObjectName(QStringLiteral("barraAgregar"));
        auto* fila = new QHBoxLayout(barra);
        const int lado = esAncho() ? 32 : 16;
        fila->setContentsMargins(lado, 12, lado, 12);
        auto* agregar = botonDocumento(Tipo::Tinte, textos_.etiquetaAgregar, QStringLiteral("add_circle"), barra);
        agregar->setObjectName(QStringLiteral("agregarColor"));
        fila->addWidget(agregar);
        fila->addStretch(1);
        columna->addWidget(barra);
        connect(agregar, &QAbstractButton::clicked, this, [this] { _agregarGrupoColor(); });
    }
    return pagina;
}

// In register mode the total is the editor model's own. In read mode it is the sum of the read
// lines' cantidad, e.g. lines of 12, 30 and 8 give 50.
qint64 DocumentoSheetBase::_totalGeneral() const
{
    if (!tieneDetalles())
        return _grupos.total();
    ui::SumaEntera suma;
    for (const auto& l : lineasLectura())
        suma.sumar(l.cantidad);
    return suma.valor();
}

void DocumentoSheetBase::redibujar()
{
    const bool lectura = tieneDetalles();
    if (esAncho())
        titulo_->setText(lectura ? textos_.tituloLectura : textos_.tituloRegistro);
    else
        titulo_->setText(lectura ? textos_.tituloLecturaAngosto : textos_.tituloRegistroAngosto);
    // The re-register button appears only in read mode, and only when the sheet allows going back.
    const bool volver = lectura && permiteVolverARegistrar();
    volver_->setVisible(volver);
    if (espacioVolver_)
        espacioVolver_->setVisible(volver);

    total_->setText(QStringLiteral("Total: ") + QString::number(_totalGeneral()));
    // The footer follows the lines alone: while loading it already shows the registration buttons.
    if (cancelar_) {
        cancelar_->setVisible(!lectura);
        espacioCancelar_->setVisible(!lectura);
    }
    guardar_->setVisible(!lectura);
    // Save is disabled while loading or saving, and hidden altogether in read mode.
    guardar_->setOcupado(_isSaving);
    guardar_->setEnabled(!_isLoading && !_isSaving);
    pdf_->setVisible(lectura);
    espacioPdf_->setVisible(lectura);
    aceptar_->setVisible(lectura);
    pdf_->setOcupado(_isGeneratingPdf);
    pdf_->setEnabled(!_isGeneratingPdf);

    // Page priority: spinner while loading, then the read table, then the form. The table is built
    // from lineasLectura() the first time read mode is shown and kept while it lasts.
    if (_isLoading) {
        cuerpo_->setCurrentWidget(paginaCarga_);
    } else if (lectura) {
        if (!paginaTabla_) {
            paginaTabla_ = new TablaLectura(lineasLectura(), !esAncho(), textos_.columnasFlexibles, cuerpo_);
            cuerpo_->addWidget(paginaTabla_);
        }
        cuerpo_->setCurrentWidget(paginaTabla_);
    } else {
        cuerpo_->setCurrentWidget(paginaFormulario_);
        // The empty message replaces the card list only when the sheet has one and the model holds
        // no colour groups.
        const bool vacio = textos_.estadoVacio && _grupos.grupos().isEmpty();
        listaOVacio_->setCurrentWidget(vacio ? vacio_ : listaTarjetas_);
    }
    // Leaving read mode drops the table and clears the pointer, so a later read mode builds a
    // fresh one from the current lines. deleteLater defers the deletion to the event loop.
    if (!lectura && paginaTabla_) {
        cuerpo_->removeWidget(paginaTabla_);
        paginaTabla_->deleteLater();
        paginaTabla_ = nullptr;
    }
}

// Closes with no result value.
void DocumentoSheetBase::cerrar() { ui::Navigator::pop(this, std::nullopt); }

// The full colour and size lists are kept in the sheet. The editor model receives only
// id/description pairs.
void DocumentoSheetBase::fijarCatalogos(QList<ColorPrenda> colores, QList<Talla> tallas)
{
    _colores = std::move(colores);
    _tallas = std::move(tallas);
    QList<ui::OpcionCatalogo> c, t;
    for (const auto& x : std::as_const(_colores))
        c.append({x.id, x.descripcion});
    for (const auto& x : std::as_const(_tallas))
        t.append({x.id, x.descripcion});
    _grupos.setColores(c);
    _grupos.setTallas(t);
}

// Saving needs register mode and no load or save in progress. _guardar also asks validarGuardado.
bool DocumentoSheetBase::puedeGuardar() const { return !_isLoading && !_isSaving && !tieneDetalles(); }

// marcarGrupos is passed to the model. On failure one message is shown, as a warning or an error
// as asked, and false is returned.
bool DocumentoSheetBase::validarFormulario(bool marcarGrupos, bool comoAdvertencia)
{
    if (_grupos.validar(marcarGrupos))
        return true;
    const QString mensaje = QStringLiteral("Complete todos los campos resaltados en rojo");
    if (comoAdvertencia)
        NotificationService::instance().showWarning(this, mensaje);
    else
        NotificationService::instance().showError(this, mensaje);
    return false;
}

// Builds one JSON object per model line with item, color_id, talla_id and cantidad. The ids pass
// through net::aStd.
Json DocumentoSheetBase::lineasRegistro() const
{
    Json lineas = Json::array();
    for (const auto& l : _grupos.lineas()) {
        Json o = Json::object();
        o["item"] = l.item;
        o["color_id"] = net::aStd(l.colorId);
        o["talla_id"] = net::aStd(l.tallaId);
        o["cantidad"] = l.cantidad;
        lineas.push_back(std::move(o));
    }
    return lineas;
}

// Busy callback handed to ui::form::guardar; redrawing shows or clears the save spinner and
// enables or disables the button.
void DocumentoSheetBase::fijarGuardando(bool guardando)
{
    _isSaving = guardando;
    redibujar();
}

// The flag is cleared and the sheet redrawn before the toast, so the PDF button is usable again
// whatever the outcome. A failure without a message shows "Error generando PDF".
void DocumentoSheetBase::terminarPdf(const servicios::Resultado<QString>& resultado)
{
    _isGeneratingPdf = false;
    redibujar();
    if (resultado.exito)
        NotificationService::instance().showSuccess(this, resultado.mensajeO());
    else
        NotificationService::instance().showError(this, resultado.mensajeO(QStringLiteral("Error generando PDF")));
}

// The wide shadow is six rounded rectangles, each 1 px larger and shifted 3 px down, at alpha 7,
// so overlaps darken near the card. The sixth reaches 6 px to each side, 3 px above and 9 px
// below.
void DocumentoSheetBase::paintEvent(QPaintEvent* e)
{
    const bool ancho = esAncho();
    const QRectF tarjeta =
        QRectF(rect()).adjusted(kMargenDialogoH, kMargenDialogoV, -kMargenDialogoH, -kMargenDialogoV);
    if (ancho) {
        // A soft shadow under the frame's card, in the room it leaves around it.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 1; i <= 6; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 7));
            p.drawRoundedRect(tarjeta.adjusted(-i, -i + 3, i, i + 3), kRadioTarjeta + i, kRadioTarjeta + i);
        }
    }
    // The frame paints its card first; the footer ground is then painted over it, clipped to the
    // card's shape.
    MarcoFormulario::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    // Narrow its bottom corners are square: the footer's ground reaches the edges.
    if (ancho)
        forma.addRoundedRect(tarjeta, kRadioTarjeta, kRadioTarjeta);
    else
        forma.addRect(QRectF(rect()));
    p.setClipPath(forma);
    // The footer rectangle is widened by 40 px a side and 24 px down. Clipping to the card (or the
    // whole widget when narrow) makes the fill reach the edges and follow the wide card's rounded
    // bottom corners.
    p.fillRect(pie_->geometry().adjusted(-kMargenDialogoH, 0, kMargenDialogoH, kMargenDialogoV),
               ui::tema::color(ui::tema::fondoPie));
}

// First load: the document is requested and decides the mode.
QCoro::Task<> DocumentoSheetBase::_cargarDatos() { return cargar(false); }

// Back to registration: the document is cleared and the catalogues and fill are fetched again.
QCoro::Task<> DocumentoSheetBase::_volverARegistro() { return cargar(true); }

// Each await is followed by a self check because the sheet can close while a request runs. Nothing
// fetched is applied until every request has returned.
QCoro::Task<> DocumentoSheetBase::cargar(bool deNuevo)
{
    QPointer self(this);
    try {
        Aplicar documento;
        // The document and model are emptied and the spinner shown at once; no document request is
        // made on this path.
        if (deNuevo) {
            // At once: registration mode behind the spinner; the lines are not asked again.
            vaciarDocumento();
            _grupos.vaciar();
            _isLoading = true;
            redibujar();
        } else {
            // A document with lines is applied straight away and ends in read mode without
            // fetching catalogues. Otherwise its apply step is kept for later.
            Documento d = co_await pedirDocumento();
            if (!self)
                co_return;
            if (d.conLineas) {
                // A registered document: read mode, no catalogue needed.
                d.aplicar();
                _isLoading = false;
                redibujar();
                co_return;
            }
            documento = std::move(d.aplicar);
        }
        // Only active ("AC") colours and sizes are requested, one after the other.
        QList<ColorPrenda> colores = (co_await ColoresService::instance().getColores(QStringLiteral("AC"))).datos;
        if (!self)
            co_return;
        QList<Talla> tallas = (co_await TallasService::instance().getTallas(QStringLiteral("AC"))).datos;
        if (!self)
            co_return;
        Aplicar relleno = co_await pedirRelleno(deNuevo);
        if (!self)
            co_return;
        // Applied in this order: document, catalogues, then the fill. A throw before this point
        // leaves the sheet as it was, apart from the spinner being cleared.
        if (documento)
            documento();
        fijarCatalogos(std::move(colores), std::move(tallas));
        relleno();
        _isLoading = false;
        redibujar();
    } catch (...) {
        net::consola(QStringLiteral("Error cargando documento: ") + net::textoDeErrorActual());
        if (self) {
            _isLoading = false;
            redibujar();
        }
    }
}

// The lines are captured when the save starts, so edits made while it runs do not change what is
// sent. fijarGuardando receives the busy state.
QCoro::Task<> DocumentoSheetBase::_guardar()
{
    if (!puedeGuardar() || !validarGuardado())
        co_return;
    auto guardado = ui::form::guardar(
        this, [this](bool ocupado) { fijarGuardando(ocupado); },
        {.exito = textos_.textoExito,
         .error = QStringLiteral("Error al guardar"),
         .consola = QStringLiteral("Error guardando documento: "),
         .fallo = QStringLiteral("Error al guardar")},
        [this, lineas = lineasRegistro()] { return enviarRegistro(lineas); });
    co_await std::move(guardado);
}

// _isGeneratingPdf blocks a second request. Setting it and redrawing disables the PDF button
// before the info toast and the request.
QCoro::Task<> DocumentoSheetBase::_descargarPdf()
{
    QPointer self(this);
    try {
        if (_isGeneratingPdf)
            co_return;
        _isGeneratingPdf = true;
        redibujar();
        NotificationService::instance().showInfo(this, QStringLiteral("Generando PDF..."));
        const auto r = co_await pedirPdf();
        if (!self)
            co_return;
        terminarPdf(r);
    } catch (...) {
        net::consola(QStringLiteral("Error generando PDF: ") + net::textoDeErrorActual());
        // The error toast is shown only if the sheet still exists and the request had not already
        // been finished.
        if (self && _isGeneratingPdf)
            terminarPdf({});
    }
}
