#include "widgets/sheets/documento_sheet_base.h"

#include "ui/notification_service.h"
#include "ui/editor_entero.h"
#include "ui/editor_estilo.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/spinner.h"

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

namespace estilo = ui::estilo;

namespace {

constexpr int kMargenDialogoH = 40; // the standard outer margins of a dialog
constexpr int kMargenDialogoV = 24;
constexpr int kAnchoCaja = 1000;

QColor fondoPie() { return QColor::fromRgba(0xFFF9FAFB); }
QColor regla() { return QColor::fromRgba(0xFFE5E7EB); }

// The footer's and the add bar's buttons, drawn by hand in the sheet's colours.
class BotonDocumento : public QAbstractButton {
public:
    enum class Tipo { Relleno, Contorno, Texto, Tinte };

    BotonDocumento(Tipo tipo, const QString& texto, const QString& icono, QWidget* parent)
        : QAbstractButton(parent), tipo_(tipo), icono_(icono)
    {
        setText(texto);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        const bool negrita = tipo == Tipo::Relleno || tipo == Tipo::Tinte;
        setFont(estilo::fuente(14, negrita ? QFont::Bold : QFont::Medium));
        if (tipo != Tipo::Tinte)
            setFixedHeight(44);
        else
            setFixedHeight(40);
    }

    // Busy: disabled, with a small spinner in place of the icon (or of the whole label).
    void setOcupado(bool ocupado, bool enLugarDelTexto)
    {
        ocupado_ = ocupado;
        enLugarDelTexto_ = enLugarDelTexto;
        if (ocupado && !ruedita_) {
            const int d = enLugarDelTexto ? 18 : 16;
            ruedita_ = new ui::Spinner(d, tipo_ == Tipo::Relleno ? QColor(Qt::white) : estilo::acento(), this);
            ruedita_->setTrazo(2);
        }
        if (ruedita_)
            ruedita_->setVisible(ocupado);
        setEnabled(!ocupado && habilitado_);
        colocar();
        update();
    }
    void setHabilitado(bool h)
    {
        habilitado_ = h;
        setEnabled(h && !ocupado_);
    }
    bool ocupado() const { return ocupado_; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        const int icono = icono_.isEmpty() ? 0 : 18 + 8;
        const int ancho = fm.horizontalAdvance(text()) + icono + (tipo_ == Tipo::Texto ? 24 : 40);
        return {ancho, height()};
    }

protected:
    void resizeEvent(QResizeEvent*) override { colocar(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool activo = isEnabled();
        const bool encima = activo && (underMouse() || hasFocus());
        QColor texto;
        switch (tipo_) {
        case Tipo::Relleno: {
            QColor fondo = estilo::acento();
            if (!activo)
                fondo.setAlphaF(0.55f);
            else if (isDown())
                fondo = fondo.darker(120);
            else if (encima)
                fondo = fondo.lighter(115);
            estilo::pintarCaja(p, rect(), 8, fondo, QColor(), 0);
            texto = Qt::white;
            break;
        }
        case Tipo::Contorno: {
            QColor borde(0, 0, 0, activo ? 128 : 50);
            estilo::pintarCaja(p, rect(), 8, encima ? QColor(0, 0, 0, 10) : QColor(Qt::transparent), borde, 1);
            texto = activo ? QColor(Qt::black) : QColor(0, 0, 0, 97);
            break;
        }
        case Tipo::Texto:
            if (encima)
                estilo::pintarCaja(p, rect(), 8, QColor(0, 0, 0, 12), QColor(), 0);
            texto = estilo::grisOscuro();
            break;
        case Tipo::Tinte:
            estilo::pintarCaja(p, rect(), 8, estilo::acento(encima ? 0.10 : 0.05), QColor(), 0);
            texto = estilo::acento();
            break;
        }
        if (ocupado_ && enLugarDelTexto_)
            return;
        const QFontMetrics fm(font());
        const int anchoIcono = icono_.isEmpty() ? 0 : 18;
        const int hueco = anchoIcono ? 8 : 0;
        const int total = anchoIcono + hueco + fm.horizontalAdvance(text());
        int x = (width() - total) / 2;
        if (anchoIcono && !ocupado_)
            estilo::pintarIcono(p, QRectF(x, 0, anchoIcono, height()), icono_, texto, 18);
        x += anchoIcono + hueco;
        p.setFont(font());
        p.setPen(texto);
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    void colocar()
    {
        if (!ruedita_)
            return;
        if (enLugarDelTexto_) {
            ruedita_->move((width() - ruedita_->width()) / 2, (height() - ruedita_->height()) / 2);
            return;
        }
        const QFontMetrics fm(font());
        const int total = 18 + 8 + fm.horizontalAdvance(text());
        ruedita_->move((width() - total) / 2 + 1, (height() - ruedita_->height()) / 2);
    }

    Tipo tipo_;
    QString icono_;
    ui::Spinner* ruedita_ = nullptr;
    bool ocupado_ = false;
    bool enLugarDelTexto_ = false;
    bool habilitado_ = true;
};

QLabel* texto(const QString& t, const QFont& f, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

QFont fuenteTitulo(int pixeles)
{
    QFont f = estilo::fuente(pixeles, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    return f;
}

QWidget* reglaHorizontal(QWidget* parent)
{
    auto* r = new QWidget(parent);
    r->setFixedHeight(1);
    r->setAutoFillBackground(true);
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, regla());
    r->setPalette(pal);
    return r;
}

// The drag handle of the narrow frame.
class Asa : public QWidget {
public:
    explicit Asa(QWidget* parent) : QWidget(parent) { setFixedSize(40, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        estilo::pintarCaja(p, rect(), 2, QColor::fromRgba(0xFFD1D5DB), QColor(), 0);
    }
};

// The bar under the card list: a thin line on its top edge.
class BarraAgregar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, 0, width(), 1), regla());
    }
};

// The total chip: accent tint, accent border at 20 %, corner radius 8.
class Chip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        estilo::pintarCaja(p, rect(), 8, estilo::acento(0.10), estilo::acento(0.20), 1);
    }
};

} // namespace

DocumentoSheetBase::DocumentoSheetBase(QString produccionId, bool isMobile, Textos textos, QWidget* parent)
    : QWidget(parent), produccionId_(std::move(produccionId)), isMobile_(isMobile), textos_(std::move(textos))
{
    setObjectName(QStringLiteral("documentoSheet"));
    // The frame's height follows the window's.
    auto* vigia = new ui::kit::VigiaAncho(this, 0);
    connect(vigia, &ui::kit::VigiaAncho::redimensionada, this, [this] { updateGeometry(); });
    auto* columna = new QVBoxLayout(this);
    if (isMobile_)
        columna->setContentsMargins(0, 0, 0, 0);
    else
        columna->setContentsMargins(kMargenDialogoH, kMargenDialogoV, kMargenDialogoH, kMargenDialogoV);
    columna->setSpacing(0);

    cabecera_ = isMobile_ ? construirCabeceraAngosta() : construirCabecera();
    columna->addWidget(cabecera_);
    reglaSuperior_ = reglaHorizontal(this);
    columna->addWidget(reglaSuperior_);

    cuerpo_ = new QStackedWidget(this);
    cuerpo_->setObjectName(QStringLiteral("cuerpoDocumento"));
    paginaCarga_ = new QWidget(cuerpo_);
    auto* carga = new QVBoxLayout(paginaCarga_);
    auto* ruedita = new ui::Spinner(36, estilo::acento(), paginaCarga_);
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
    titulo_ = texto(QString(), fuenteTitulo(24), estilo::casiNegro(), w);
    titulo_->setObjectName(QStringLiteral("tituloDocumento"));
    textos->addWidget(titulo_);
    auto* sub = texto(textos_.subtitulo, estilo::fuente(13), estilo::grisOscuro(), w);
    sub->setObjectName(QStringLiteral("subtituloDocumento"));
    textos->addWidget(sub);
    fila->addLayout(textos, 1);
    volver_ = new estilo::BotonIcono(QStringLiteral("refresh"), 24, estilo::grisOscuro(),
                                     QStringLiteral("Volver a registrar"), w);
    volver_->setObjectName(QStringLiteral("volverARegistrar"));
    fila->addWidget(volver_, 0, Qt::AlignTop);
    auto* cerrarBoton = new estilo::BotonIcono(QStringLiteral("close"), 24, estilo::grisOscuro(),
                                               QStringLiteral("Cerrar"), w);
    cerrarBoton->setObjectName(QStringLiteral("cerrarDocumento"));
    fila->addWidget(cerrarBoton, 0, Qt::AlignTop);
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
    columna->addWidget(new Asa(w), 0, Qt::AlignHCenter);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(0);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    titulo_ = texto(QString(), fuenteTitulo(18), estilo::casiNegro(), w);
    titulo_->setObjectName(QStringLiteral("tituloDocumento"));
    textos->addWidget(titulo_);
    auto* sub = texto(textos_.subtituloAngosto, estilo::fuente(11), estilo::grisOscuro(), w);
    sub->setObjectName(QStringLiteral("subtituloDocumento"));
    textos->addWidget(sub);
    fila->addLayout(textos, 1);
    // Narrow icon buttons: no inner margin, no minimum size.
    volver_ = new estilo::BotonIcono(QStringLiteral("refresh"), 22, estilo::grisOscuro(),
                                     QStringLiteral("Volver a registrar"), w);
    volver_->setObjectName(QStringLiteral("volverARegistrar"));
    volver_->setTamano(QSize(22, 22));
    fila->addWidget(volver_, 0, Qt::AlignVCenter);
    espacioVolver_ = new QWidget(w);
    espacioVolver_->setFixedWidth(12);
    fila->addWidget(espacioVolver_);
    auto* cerrarBoton = new estilo::BotonIcono(QStringLiteral("close"), 24, estilo::grisOscuro(),
                                               QStringLiteral("Cerrar"), w);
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
    fila->setContentsMargins(isMobile_ ? 16 : 24, 14, isMobile_ ? 16 : 24, 14);
    fila->setSpacing(0);

    auto* chip = new Chip(w);
    auto* filaChip = new QHBoxLayout(chip);
    filaChip->setContentsMargins(12, 8, 14, 8);
    filaChip->setSpacing(8);
    filaChip->addWidget(new estilo::Icono(textos_.iconoTotal, 18, estilo::acento(), chip));
    total_ = texto(QString(), estilo::fuente(15, QFont::Bold), estilo::acento(), chip);
    total_->setObjectName(QStringLiteral("totalDocumento"));
    filaChip->addWidget(total_);
    fila->addWidget(chip);
    fila->addStretch(1);

    if (!isMobile_) {
        auto* cancelar = new BotonDocumento(BotonDocumento::Tipo::Texto, QStringLiteral("Cancelar"), QString(), w);
        cancelar_ = cancelar;
        fila->addWidget(cancelar_);
        espacioCancelar_ = new QWidget(w);
        espacioCancelar_->setFixedWidth(16);
        fila->addWidget(espacioCancelar_);
        connect(cancelar_, &QAbstractButton::clicked, this, [this] { cerrar(); });
    }
    guardar_ = new BotonDocumento(BotonDocumento::Tipo::Relleno, textos_.etiquetaGuardar, QStringLiteral("save"), w);
    guardar_->setObjectName(QStringLiteral("guardarDocumento"));
    fila->addWidget(guardar_);
    pdf_ = new BotonDocumento(BotonDocumento::Tipo::Contorno, QStringLiteral("PDF"),
                              QStringLiteral("picture_as_pdf"), w);
    pdf_->setObjectName(QStringLiteral("pdfDocumento"));
    fila->addWidget(pdf_);
    espacioPdf_ = new QWidget(w);
    espacioPdf_->setFixedWidth(12);
    fila->addWidget(espacioPdf_);
    aceptar_ = new BotonDocumento(BotonDocumento::Tipo::Relleno, QStringLiteral("Aceptar"), QString(), w);
    aceptar_->setObjectName(QStringLiteral("aceptarDocumento"));
    aceptar_->setMinimumWidth(110);
    fila->addWidget(aceptar_);

    connect(guardar_, &QAbstractButton::clicked, this, [this] { accionGuardar(); });
    connect(pdf_, &QAbstractButton::clicked, this, [this] { accionPdf(); });
    connect(aceptar_, &QAbstractButton::clicked, this, [this] { cerrar(); });
    return w;
}

QWidget* DocumentoSheetBase::construirFormulario()
{
    auto* pagina = new QWidget(cuerpo_);
    pagina->setObjectName(QStringLiteral("formularioDocumento"));
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    listaOVacio_ = new QStackedWidget(pagina);
    auto* desplazamiento = new QScrollArea(listaOVacio_);
    desplazamiento->setObjectName(QStringLiteral("listaTarjetas"));
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setWidgetResizable(true);
    desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* contenido = new QWidget(desplazamiento);
    auto* lista = new QVBoxLayout(contenido);
    if (isMobile_)
        lista->setContentsMargins(16, 16, 16, 300);
    else
        lista->setContentsMargins(32, 32, 32, 32);
    editor_ = new ui::EditorColorTalla(&_grupos, textos_.editor, isMobile_, contenido);
    lista->addWidget(editor_);
    lista->addStretch(1);
    desplazamiento->setWidget(contenido);
    contenido->setAutoFillBackground(false);
    desplazamiento->viewport()->setAutoFillBackground(false);
    listaTarjetas_ = desplazamiento;
    listaOVacio_->addWidget(listaTarjetas_);

    if (textos_.estadoVacio) {
        vacio_ = new QWidget(listaOVacio_);
        vacio_->setObjectName(QStringLiteral("estadoVacio"));
        auto* v = new QVBoxLayout(vacio_);
        v->setSpacing(0);
        v->addStretch(1);
        v->addWidget(new estilo::Icono(QStringLiteral("content_cut"), 48, estilo::pista(), vacio_), 0,
                     Qt::AlignHCenter);
        v->addSpacing(16);
        v->addWidget(texto(QStringLiteral("No hay datos de corte"), estilo::fuente(16), estilo::grisOscuro(), vacio_),
                     0, Qt::AlignHCenter);
        v->addSpacing(8);
        v->addWidget(texto(QStringLiteral("Comienza agregando un color manual o verifica el pedido."),
                           estilo::fuente(12), estilo::grisOscuro(), vacio_),
                     0, Qt::AlignHCenter);
        v->addStretch(1);
        listaOVacio_->addWidget(vacio_);
    }
    columna->addWidget(listaOVacio_, 1);

    if (!textos_.etiquetaAgregar.isEmpty()) {
        auto* barra = new BarraAgregar(pagina);
        barra->setObjectName(QStringLiteral("barraAgregar"));
        auto* fila = new QHBoxLayout(barra);
        fila->setContentsMargins(isMobile_ ? 16 : 32, 12, isMobile_ ? 16 : 32, 12);
        auto* agregar = new BotonDocumento(BotonDocumento::Tipo::Tinte, textos_.etiquetaAgregar,
                                           QStringLiteral("add_circle"), barra);
        agregar->setObjectName(QStringLiteral("agregarColor"));
        fila->addWidget(agregar);
        fila->addStretch(1);
        columna->addWidget(barra);
        connect(agregar, &QAbstractButton::clicked, this, [this] { _agregarGrupoColor(); });
    }
    return pagina;
}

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
    if (isMobile_)
        titulo_->setText(lectura ? textos_.tituloLecturaAngosto : textos_.tituloRegistroAngosto);
    else
        titulo_->setText(lectura ? textos_.tituloLectura : textos_.tituloRegistro);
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
    auto* guardar = static_cast<BotonDocumento*>(guardar_);
    guardar->setHabilitado(!_isLoading);
    guardar->setOcupado(_isSaving, true);
    pdf_->setVisible(lectura);
    espacioPdf_->setVisible(lectura);
    aceptar_->setVisible(lectura);
    static_cast<BotonDocumento*>(pdf_)->setOcupado(_isGeneratingPdf, false);

    if (_isLoading) {
        cuerpo_->setCurrentWidget(paginaCarga_);
    } else if (lectura) {
        if (!paginaTabla_) {
            paginaTabla_ = new TablaLectura(lineasLectura(), isMobile_, textos_.columnasFlexibles, cuerpo_);
            cuerpo_->addWidget(paginaTabla_);
        }
        cuerpo_->setCurrentWidget(paginaTabla_);
    } else {
        cuerpo_->setCurrentWidget(paginaFormulario_);
        const bool vacio = textos_.estadoVacio && _grupos.grupos().isEmpty();
        listaOVacio_->setCurrentWidget(vacio ? vacio_ : listaTarjetas_);
    }
    if (!lectura && paginaTabla_) {
        cuerpo_->removeWidget(paginaTabla_);
        paginaTabla_->deleteLater();
        paginaTabla_ = nullptr;
    }
}

void DocumentoSheetBase::cerrar()
{
    ui::Navigator::pop(this, std::nullopt);
}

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

bool DocumentoSheetBase::puedeGuardar() const
{
    return !_isLoading && !_isSaving && !tieneDetalles();
}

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

void DocumentoSheetBase::fijarGuardando(bool guardando)
{
    _isSaving = guardando;
    // No dismissal by a tap outside or a drag while the registration runs (the close icon stays).
    ui::Navigator::setDescartable(this, !guardando);
    redibujar();
}

bool DocumentoSheetBase::empezarPdf()
{
    if (_isGeneratingPdf)
        return false;
    _isGeneratingPdf = true;
    redibujar();
    NotificationService::instance().showInfo(this, QStringLiteral("Generando PDF..."));
    return true;
}

void DocumentoSheetBase::terminarPdf(const Json& resultado)
{
    _isGeneratingPdf = false;
    redibujar();
    if (net::esUno(resultado, "resultado"))
        NotificationService::instance().showSuccess(this, net::textoDe(resultado, "mensaje"));
    else
        NotificationService::instance().showError(this,
                                                  net::textoDe(resultado, "mensaje", QStringLiteral("Error generando PDF")));
}

QSize DocumentoSheetBase::sizeHint() const
{
    const QWidget* v = window();
    const int alto = v && v != this ? v->height() : 800;
    const int ancho = v && v != this ? v->width() : 1280;
    if (isMobile_)
        return {ancho, static_cast<int>(alto * 0.9)};
    // The dialog asks for 85 % of the window height, within the dialog's outer margins.
    const int altoDialogo = std::min(static_cast<int>(alto * 0.85), alto - 2 * kMargenDialogoV);
    return {kAnchoCaja, altoDialogo + 2 * kMargenDialogoV};
}

void DocumentoSheetBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    if (isMobile_) {
        // Top corners curved at 20, bottom ones square.
        const QRectF r = rect();
        const double radio = 20;
        forma.moveTo(r.left(), r.bottom() + 1);
        forma.lineTo(r.left(), r.top() + radio);
        forma.arcTo(QRectF(r.left(), r.top(), 2 * radio, 2 * radio), 180, -90);
        forma.lineTo(r.right() + 1 - radio, r.top());
        forma.arcTo(QRectF(r.right() + 1 - 2 * radio, r.top(), 2 * radio, 2 * radio), 90, -90);
        forma.lineTo(r.right() + 1, r.bottom() + 1);
        forma.closeSubpath();
    } else {
        const QRectF tarjeta = QRectF(rect()).adjusted(kMargenDialogoH, kMargenDialogoV, -kMargenDialogoH,
                                                       -kMargenDialogoV);
        // A soft shadow under the dialog.
        for (int i = 1; i <= 6; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 7));
            p.drawRoundedRect(tarjeta.adjusted(-i, -i + 3, i, i + 3), 16 + i, 16 + i);
        }
        forma.addRoundedRect(tarjeta, 16, 16);
    }
    p.fillPath(forma, Qt::white);
    p.setClipPath(forma);
    p.fillRect(pie_->geometry().adjusted(-kMargenDialogoH, 0, kMargenDialogoH, kMargenDialogoV), fondoPie());
}

QCoro::Task<> DocumentoSheetBase::terminarRegistro(QCoro::Task<Json> envio, bool (*exito)(const Json&),
                                                  QString textoExito)
{
    QPointer self(this);
    try {
        const Json r = co_await std::move(envio);
        if (!self)
            co_return;
        fijarGuardando(false);
        if (!exito(r)) {
            NotificationService::instance().showError(this,
                                                      net::textoDe(r, "mensaje", QStringLiteral("Error al guardar")));
            co_return;
        }
        NotificationService::instance().showSuccess(this, textoExito);
        cerrar();
    } catch (...) {
        if (self) {
            fijarGuardando(false);
            NotificationService::instance().showError(this, QStringLiteral("Error al guardar"));
        }
    }
}

QCoro::Task<> DocumentoSheetBase::terminarPdfDe(QCoro::Task<Json> descarga)
{
    QPointer self(this);
    Json r = Json::object();
    try {
        r = co_await std::move(descarga);
    } catch (...) {
        r = Json::object();
    }
    if (!self)
        co_return;
    terminarPdf(r);
}
