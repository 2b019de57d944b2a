#include "screens/produccion_screen.h"

#include "net/consola.h"
#include "screens/detalle_produccion_screen.h"
#include "screens/etapas_timeline.h"
#include "ui/kit.h"
#include "services/api_config_service.h"
#include "services/produccion_service.h"
#include "ui/formulario.h"
#include "ui/navigator.h"
#include "widgets/sheets/nueva_produccion_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

QColor rellenoBusqueda() { return QColor::fromRgba(0xFFEBEBEF); }

// One half of the tab switch: the current one is a white segment with a bold label.
class SegmentoTab : public QAbstractButton {
public:
    SegmentoTab(const QString& texto, bool actual, QWidget* parent) : QAbstractButton(parent)
    {
        setText(texto);
        setAccessibleName(texto);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(30);
        setProperty("actual", actual);
    }
    QSize sizeHint() const override { return {100, 30}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool actual = property("actual").toBool();
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (actual) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 14));
            p.drawRoundedRect(r.translated(0, 1), 8, 8);
            p.setBrush(Qt::white);
            p.drawRoundedRect(r, 8, 8);
        }
        if (hasFocus()) {
            p.setPen(QPen(marca(0.45), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
        }
        p.setFont(fuente(12, actual ? QFont::Bold : QFont::Normal));
        p.setPen(actual ? casiNegro() : grisMedio());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

QScrollArea* desplazable(QWidget* contenido, const QString& nombre)
{
    auto* s = new QScrollArea();
    s->setObjectName(nombre);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(contenido);
    s->viewport()->setAutoFillBackground(false);
    s->setAutoFillBackground(false);
    contenido->setAutoFillBackground(false);
    return s;
}

QWidget* conFondo(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    return w;
}

void vaciar(QLayout* l)
{
    while (QLayoutItem* it = l->takeAt(0)) {
        if (QWidget* w = it->widget()) {
            // A row may be the button whose click led here: out of sight now, deleted later.
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

} // namespace

ProduccionScreen::ProduccionScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("produccionScreen"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    vigia_ = new VigiaAncho(this, 800, [this] { _redibujar(); });
    _construir();
    _cargarDatos();
}

ProduccionScreen::~ProduccionScreen() = default;

void ProduccionScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ancho_ ? QColor(Qt::white) : fondoPagina());
}

QString ProduccionScreen::_estadoTab() const { return tabIndex_ == 0 ? QStringLiteral("PE") : QStringLiteral("CO"); }

// ---------------------------------------------------------------------------------------------
// Behaviour

QCoro::Task<void> ProduccionScreen::_cargarDatos()
{
    QPointer self(this);
    try {
        const int generacion = ++generacion_;
        ProduccionService servicio(ApiConfigService::instance().baseUrl());
        auto lista = co_await servicio.getProducciones(_estadoTab());
        // Only the latest load counts: an answer for a tab left meanwhile is dropped.
        if (!self || generacion != generacion_)
            co_return;
        todas_ = lista;
        mostradas_ = lista;
        cargando_ = false;
        if (!busqueda_.isEmpty())
            _filtrar(busqueda_);
        _redibujar();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando producciones: ") + QString::fromUtf8(e.what()));
    }
}

void ProduccionScreen::_filtrar(const QString& texto)
{
    busqueda_ = texto;
    if (texto.isEmpty()) {
        mostradas_ = todas_;
    } else {
        const QString q = texto.toLower();
        mostradas_.clear();
        for (const auto& p : std::as_const(todas_)) {
            if (p.modelo.toLower().contains(q) || p.id.toLower().contains(q) || p.mesProduccion.toLower().contains(q))
                mostradas_.append(p);
        }
    }
    _redibujarLista();
}

void ProduccionScreen::_cambiarTab(int indice)
{
    if (indice == tabIndex_)
        return;
    tabIndex_ = indice;
    cargando_ = true;
    seleccionada_.reset();
    busqueda_.clear();
    if (buscador_) {
        // Emptying the field does not run the search.
        const QSignalBlocker bloqueo(buscador_);
        buscador_->clear();
    }
    _redibujar();
    _cargarDatos();
}

void ProduccionScreen::_seleccionar(const ProduccionLista& p)
{
    seleccionada_ = p;
    _redibujar();
}

QVariantMap ProduccionScreen::_mapaDetalle(const ProduccionLista& p) const
{
    QVariantMap m;
    m.insert(QStringLiteral("id"), p.id);
    m.insert(QStringLiteral("nombre"), p.modelo);
    m.insert(QStringLiteral("cliente"), p.cliente);
    m.insert(QStringLiteral("etapa"), p.etapaActual);
    m.insert(QStringLiteral("mes"), p.mesProduccion);
    m.insert(QStringLiteral("estado"), _estadoTab());
    return m;
}

QString ProduccionScreen::_formatDate(const QString& texto)
{
    return formatoFechaCorta(texto.isEmpty() ? std::nullopt : std::optional<QString>(texto));
}

// The form opener measures the window by the list's own threshold (800): no need for the layout.
QCoro::Task<void> ProduccionScreen::_abrirNuevaProduccion(bool)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 500;
        co_await ui::abrirFormulario(this, new NuevaProduccionSheet(), 800, op);
        if (!self)
            co_return;
        // Saved, cancelled or dismissed: the list reloads for the current tab.
        _cargarDatos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo nueva producción: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ProduccionScreen::_abrirDetalleMobile(ProduccionLista p)
{
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        // Coming back from the page reloads nothing.
        co_await nav->push(new DetalleProduccionScreen(_mapaDetalle(p)));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo detalle: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void ProduccionScreen::_construir()
{
    vigia_->revisar();
    ancho_ = vigia_->ancho();
    if (contenido_) {
        layout()->removeWidget(contenido_);
        contenido_->hide();
        contenido_->deleteLater();
    }
    tabs_.clear();
    // The old pane goes with the old tree.
    vacio_ = nullptr;
    if (detalle_)
        detalle_->deleteLater();
    detalle_ = nullptr;
    auto* nuevo = new QWidget(this);
    nuevo->setObjectName(QStringLiteral("contenidoProduccion"));
    if (ancho_) {
        auto* fila = new QHBoxLayout(nuevo);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        auto* columna = conFondo(new QWidget(nuevo), fondoColumna());
        columna->setObjectName(QStringLiteral("columnaLista"));
        columna->setFixedWidth(300);
        auto* lc = new QVBoxLayout(columna);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(0);
        lc->addWidget(_buildSidebarHeader(false));
        areaLista_ = new QWidget(columna);
        auto* la = new QVBoxLayout(areaLista_);
        la->setContentsMargins(0, 0, 0, 0);
        lc->addWidget(areaLista_, 1);
        fila->addWidget(columna);
        fila->addWidget(linea(Qt::Vertical, lineaClara(), nuevo));
        panel_ = conFondo(new QWidget(nuevo), Qt::white);
        panel_->setObjectName(QStringLiteral("panelDetalle"));
        auto* lp = new QVBoxLayout(panel_);
        lp->setContentsMargins(0, 0, 0, 0);
        fila->addWidget(panel_, 1);
    } else {
        auto* col = new QVBoxLayout(nuevo);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(_buildSidebarHeader(true));
        areaLista_ = new QWidget(nuevo);
        auto* la = new QVBoxLayout(areaLista_);
        la->setContentsMargins(0, 0, 0, 0);
        col->addWidget(areaLista_, 1);
        // The embedded detail belongs to the wide layout only.
        panel_ = nullptr;
    }
    layout()->addWidget(nuevo);
    // Shown now rather than on the layout's next pass, so the old tree never leaves a blank frame.
    nuevo->show();
    contenido_ = nuevo;
    _redibujarLista();
    _redibujarPanel();
    update();
}

void ProduccionScreen::_redibujar()
{
    if (vigia_->revisar() || vigia_->ancho() != ancho_) {
        _construir();
        return;
    }
    if (botonNueva_)
        botonNueva_->setVisible(tabIndex_ == 0);
    for (int i = 0; i < tabs_.size(); ++i) {
        if (QWidget* t = tabs_.at(i)) {
            t->setProperty("actual", i == tabIndex_);
            t->update();
        }
    }
    _redibujarLista();
    _redibujarPanel();
}

QWidget* ProduccionScreen::_buildSimpleTab(const QString& texto, int indice)
{
    auto* tab = new SegmentoTab(texto, indice == tabIndex_, nullptr);
    tab->setObjectName(indice == 0 ? QStringLiteral("tabVigente") : QStringLiteral("tabHistorial"));
    connect(tab, &QAbstractButton::clicked, this, [this, indice] { _cambiarTab(indice); });
    return tab;
}

QWidget* ProduccionScreen::_buildSidebarHeader(bool isMobile)
{
    auto* cab = conFondo(new QWidget(), fondoColumna());
    cab->setObjectName(QStringLiteral("cabeceraLista"));
    auto* l = new QVBoxLayout(cab);
    l->setContentsMargins(20, isMobile ? 16 : 22, 20, 12);
    l->setSpacing(12);

    auto* titulo = new QHBoxLayout();
    titulo->setContentsMargins(0, 0, 0, 0);
    auto* t = etiqueta(QStringLiteral("Producción"), 20, QFont::Bold, casiNegro(), cab);
    QFont f = t->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    t->setFont(f);
    titulo->addWidget(t);
    titulo->addStretch();
    auto* mas = new BotonGlifo(QStringLiteral("add"), 24, marca(), QStringLiteral("Nueva Producción"), cab);
    mas->setObjectName(QStringLiteral("botonNuevaProduccion"));
    mas->setLado(34);
    mas->setVisible(tabIndex_ == 0);
    connect(mas, &QAbstractButton::clicked, this, [this, isMobile] { _abrirNuevaProduccion(isMobile); });
    botonNueva_ = mas;
    titulo->addWidget(mas);
    // Keep the row's height when the button is hidden.
    auto* alto = new QWidget(cab);
    alto->setFixedSize(0, 34);
    titulo->addWidget(alto);
    l->addLayout(titulo);

    auto* caja = new Tile(cab);
    caja->setAspecto(rellenoBusqueda(), Qt::transparent, 10);
    caja->setFixedHeight(36);
    auto* lb = new QHBoxLayout(caja);
    lb->setContentsMargins(10, 0, 10, 0);
    lb->setSpacing(6);
    lb->addWidget(new Glifo(QStringLiteral("search"), 16, gris(), caja), 0, Qt::AlignVCenter);
    auto* campo = new QLineEdit(caja);
    campo->setObjectName(QStringLiteral("buscarProduccion"));
    campo->setPlaceholderText(QStringLiteral("Buscar producción"));
    campo->setAccessibleName(QStringLiteral("Buscar producción"));
    campo->setFrame(false);
    campo->setFont(fuente(13));
    {
        QPalette p = campo->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, casiNegro());
        p.setColor(QPalette::PlaceholderText, gris());
        campo->setPalette(p);
    }
    campo->setText(busqueda_);
    connect(campo, &QLineEdit::textChanged, this, [this](const QString& texto) { _filtrar(texto); });
    buscador_ = campo;
    lb->addWidget(campo, 1);
    l->addWidget(caja);

    auto* pista = new Tile(cab);
    pista->setObjectName(QStringLiteral("tabsProduccion"));
    pista->setAspecto(rellenoBusqueda(), Qt::transparent, 10);
    auto* lt = new QHBoxLayout(pista);
    lt->setContentsMargins(3, 3, 3, 3);
    lt->setSpacing(2);
    auto* vigente = _buildSimpleTab(QStringLiteral("Vigente"), 0);
    auto* historial = _buildSimpleTab(QStringLiteral("Historial"), 1);
    lt->addWidget(vigente);
    lt->addWidget(historial);
    tabs_ = {vigente, historial};
    l->addWidget(pista);
    return cab;
}

void ProduccionScreen::_redibujarLista()
{
    if (!areaLista_)
        return;
    QLayout* l = areaLista_->layout();
    int posicion = -1;
    for (auto* viejo : areaLista_->findChildren<QScrollArea*>(QStringLiteral("listaProducciones")))
        if (!viejo->isHidden())
            posicion = viejo->verticalScrollBar()->value();
    vaciar(l);
    if (cargando_) {
        auto* spinner = spinnerCentrado(areaLista_);
        l->addWidget(spinner);
        spinner->show();
        return;
    }
    auto* filas = new QWidget();
    filas->setObjectName(QStringLiteral("filasProduccion"));
    auto* lf = new QVBoxLayout(filas);
    if (ancho_) {
        lf->setContentsMargins(12, 4, 12, 12);
        lf->setSpacing(4);
    } else {
        lf->setContentsMargins(16, 12, 16, 16);
        lf->setSpacing(8);
    }
    for (const auto& p : std::as_const(mostradas_))
        lf->addWidget(ancho_ ? _buildListItemDesktop(p) : _buildListItemMobile(p));
    lf->addStretch();
    auto* scroll = desplazable(filas, QStringLiteral("listaProducciones"));
    l->addWidget(scroll);
    scroll->show();
    if (posicion > 0) {
        QPointer<QScrollArea> s(scroll);
        QTimer::singleShot(0, scroll, [s, posicion] {
            if (s)
                s->verticalScrollBar()->setValue(posicion);
        });
    }
}

void ProduccionScreen::_redibujarPanel()
{
    if (!panel_)
        return;
    QLayout* l = panel_->layout();
    if (!seleccionada_) {
        if (detalle_ || !vacio_) {
            vaciar(l);
            detalle_ = nullptr;
            vacio_ = _buildEmptyState();
            l->addWidget(vacio_);
            vacio_->show();
        }
        return;
    }
    // Keyed by the order's id: another order builds a new detail, the same one keeps it.
    if (detalle_ && detalle_->produccionId() == seleccionada_->id)
        return;
    vaciar(l);
    detalle_ = new DetalleProduccionScreen(_mapaDetalle(*seleccionada_), panel_);
    l->addWidget(detalle_);
    detalle_->show();
}

QWidget* ProduccionScreen::_buildListItemDesktop(const ProduccionLista& p)
{
    const bool sel = seleccionada_ && seleccionada_->id == p.id;
    auto* fila = new TileBoton();
    fila->setObjectName(QStringLiteral("filaProduccion"));
    fila->setProperty("produccionId", p.id);
    fila->setProperty("seleccionada", sel);
    fila->setAccessibleName(p.modelo + QStringLiteral(", ") + p.cliente + QStringLiteral(", ") + p.etapaActual);
    fila->setText(p.modelo);
    if (sel)
        fila->setAspecto(Qt::white, Qt::transparent, 10, true);
    else
        fila->setAspecto(Qt::transparent, Qt::transparent, 10);
    auto* l = new QVBoxLayout(fila);
    l->setContentsMargins(14, 10, 14, 11);
    l->setSpacing(3);
    auto* f1 = new QHBoxLayout();
    f1->setSpacing(8);
    auto* modelo = new TextoRecortado(p.modelo, 1, fila);
    modelo->setFont(fuente(14, QFont::Bold));
    modelo->setColor(casiNegro());
    modelo->setAttribute(Qt::WA_TransparentForMouseEvents);
    f1->addWidget(modelo, 1);
    auto* fecha = etiqueta(_formatDate(p.fechaInicio), 11, QFont::Normal, sel ? marca() : gris(), fila);
    fecha->setObjectName(QStringLiteral("fechaInicio"));
    fecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    f1->addWidget(fecha, 0, Qt::AlignVCenter);
    l->addLayout(f1);
    auto* cliente = new TextoRecortado(p.cliente, 1, fila);
    cliente->setFont(fuente(13));
    cliente->setColor(grisOscuro());
    cliente->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(cliente);
    auto* f3 = new QHBoxLayout();
    f3->setSpacing(6);
    auto* punto = new Tile(fila);
    punto->setAspecto(sel ? marca() : grisClaro(), Qt::transparent, 3);
    punto->setFixedSize(6, 6);
    f3->addWidget(punto, 0, Qt::AlignVCenter);
    auto* etapa = etiqueta(p.etapaActual, 11, QFont::Medium, grisMedio(), fila);
    etapa->setAttribute(Qt::WA_TransparentForMouseEvents);
    f3->addWidget(etapa, 1);
    l->addLayout(f3);
    connect(fila, &QAbstractButton::clicked, this, [this, p] { _seleccionar(p); });
    return fila;
}

QWidget* ProduccionScreen::_buildListItemMobile(const ProduccionLista& p)
{
    auto* card = new TileBoton();
    card->setObjectName(QStringLiteral("filaProduccion"));
    card->setProperty("produccionId", p.id);
    card->setAccessibleName(p.modelo + QStringLiteral(", ") + p.cliente + QStringLiteral(", ") + p.etapaActual);
    card->setText(p.modelo);
    card->setAspecto(Qt::white, lineaClara(), 12, true);
    auto* fila = new QHBoxLayout(card);
    fila->setContentsMargins(18, 14, 12, 16);
    fila->setSpacing(8);
    auto* col = new QVBoxLayout();
    col->setSpacing(4);
    auto* modelo = new TextoRecortado(p.modelo, 1, card);
    modelo->setFont(fuente(16, QFont::Bold));
    modelo->setColor(casiNegro());
    modelo->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(modelo);
    auto* cliente = new TextoRecortado(p.cliente, 1, card);
    cliente->setFont(fuente(14));
    cliente->setColor(grisMedio());
    cliente->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(cliente);
    col->addSpacing(4);
    auto* f3 = new QHBoxLayout();
    f3->setSpacing(6);
    f3->addWidget(new Glifo(QStringLiteral("history"), 14, gris(), card), 0, Qt::AlignVCenter);
    auto* fecha = etiqueta(_formatDate(p.fechaInicio), 12, QFont::Normal, gris(), card);
    fecha->setObjectName(QStringLiteral("fechaInicio"));
    fecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    f3->addWidget(fecha, 0, Qt::AlignVCenter);
    f3->addSpacing(6);
    auto* etapa = new Chip(p.etapaActual, grisTexto(), card);
    etapa->setTinte(0.07, 0.0);
    etapa->setPixeles(11);
    etapa->setAttribute(Qt::WA_TransparentForMouseEvents);
    f3->addWidget(etapa, 0, Qt::AlignVCenter);
    f3->addStretch();
    col->addLayout(f3);
    fila->addLayout(col, 1);
    fila->addWidget(new Glifo(QStringLiteral("chevron_right"), 22, grisClaro(), card), 0, Qt::AlignVCenter);
    connect(card, &QAbstractButton::clicked, this, [this, p] { _abrirDetalleMobile(p); });
    return card;
}

QWidget* ProduccionScreen::_buildEmptyState()
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("estadoVacio"));
    auto* l = new QVBoxLayout(w);
    l->addStretch();
    l->addWidget(new Glifo(QStringLiteral("inbox"), 64, lineaClara(), w), 0, Qt::AlignHCenter);
    l->addSpacing(12);
    auto* t = etiqueta(QStringLiteral("Selecciona una producción"), 16, QFont::Normal, gris(), w);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    l->addStretch();
    return w;
}
