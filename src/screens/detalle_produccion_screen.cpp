#include "screens/detalle_produccion_screen.h"

#include "net/consola.h"
#include "net/json.h"
#include "platform/plataforma.h"
#include "screens/etapas_timeline.h"
#include "ui/kit.h"
#include "services/api_config_service.h"
#include "services/auth_service.h"
#include "ui/notification_service.h"
#include "services/produccion_comentario_service.h"
#include "services/produccion_fechas_service.h"
#include "services/produccion_reporte_pdf_service.h"
#include "ui/fecha_dialogo.h"
#include "ui/formulario.h"
#include "ui/navigator.h"
#include "ui/spinner.h"
#include "widgets/dialogs/comentario_etapa_dialog.h"
#include "widgets/sheets/movimientos_list_sheet.h"
#include "widgets/sheets/nuevo_corte_sheet.h"
#include "widgets/sheets/nuevo_despacho_sheet.h"
#include "widgets/sheets/nuevo_pedido_sheet.h"
#include "widgets/sheets/registrar_proceso_sheet.h"
#include "widgets/sheets/tareas_side_sheet.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

const QString kPedido = QStringLiteral("Detalle del Pedido");
const QString kCorte = QStringLiteral("Detalle de Corte");
const QString kDespacho = QStringLiteral("Detalle de Despacho");

QColor morado() { return QColor::fromRgba(0xFF8E24AA); }
QColor naranja() { return QColor::fromRgba(0xFFFB8C00); }
QColor rojo() { return QColor::fromRgba(0xFFD32F2F); }
QColor teal() { return QColor::fromRgba(0xFF00796B); }
QColor naranjaSalida() { return QColor::fromRgba(0xFFF57C00); }

QScrollArea* desplazable(QWidget* contenido, const QString& nombre, QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setObjectName(nombre);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(contenido);
    s->viewport()->setAutoFillBackground(false);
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

QLabel* seccion(const QString& texto, QWidget* parent)
{
    auto* l = etiqueta(texto, 13, QFont::Bold, grisMedio(), parent);
    QFont f = l->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    l->setFont(f);
    return l;
}

} // namespace

DetalleProduccionScreen::DetalleProduccionScreen(QVariantMap produccion, QWidget* parent)
    : QWidget(parent), produccion_(std::move(produccion))
{
    setObjectName(QStringLiteral("detalleProduccion"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    vigia_ = new VigiaAncho(this, 800, [this] { _redibujar(); });
    _redibujar();
    _cargarDatosCompletos();
}

DetalleProduccionScreen::~DetalleProduccionScreen() = default;

QString DetalleProduccionScreen::produccionId() const { return produccion_.value(QStringLiteral("id")).toString(); }

void DetalleProduccionScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

// ---------------------------------------------------------------------------------------------
// Loading

QCoro::Task<void> DetalleProduccionScreen::_cargarDatosCompletos()
{
    QPointer self(this);
    try {
        const int generacion = ++generacion_;
        const QString id = produccionId();
        // The three requests run together; each task starts when it is made.
        auto tEtapas = procesoService_.obtenerSecuenciaEtapas(id);
        auto tResumen = resumenService_.obtenerResumen(id);
        auto tDetalle = detalleService_.obtenerDetalle(id);
        auto etapas = co_await tEtapas;
        auto resumen = co_await tResumen;
        auto detalle = co_await tDetalle;
        if (!self || generacion != generacion_)
            co_return;
        etapas_ = std::move(etapas);
        resumen_ = std::move(resumen);
        detalle_ = std::move(detalle);
        cargando_ = false;
        _redibujar();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando detalle de producción: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Derived values

QString DetalleProduccionScreen::_nombreMostrado() const
{
    if (detalle_)
        return detalle_->modelo;
    return produccion_.value(QStringLiteral("nombre")).toString();
}

QString DetalleProduccionScreen::_clienteMostrado() const
{
    if (detalle_)
        return detalle_->cliente;
    const auto it = produccion_.constFind(QStringLiteral("cliente"));
    return it != produccion_.cend() && !it->isNull() ? it->toString() : QStringLiteral("--");
}

QString DetalleProduccionScreen::_idMostrado() const
{
    if (detalle_)
        return detalle_->id;
    const auto it = produccion_.constFind(QStringLiteral("id"));
    return it != produccion_.cend() && !it->isNull() ? it->toString() : QStringLiteral("--");
}

QString DetalleProduccionScreen::_mes() const { return detalle_ ? detalle_->mesProduccion : QString(); }

QString DetalleProduccionScreen::_estadoProduccion() const
{
    if (detalle_)
        return detalle_->estado;
    const auto it = produccion_.constFind(QStringLiteral("estado"));
    return it != produccion_.cend() && !it->isNull() ? it->toString() : QStringLiteral("PE");
}

QString DetalleProduccionScreen::_idPuertas() const
{
    if (detalle_ && !detalle_->id.isEmpty())
        return detalle_->id;
    return produccionId();
}

bool DetalleProduccionScreen::_verificarEstadoEtapa(const QString& codigo) const
{
    for (const auto& e : etapas_) {
        if (e.verifica == codigo && (e.estado == QLatin1String("AC") || e.estado == QLatin1String("CO")))
            return true;
    }
    return false;
}

bool DetalleProduccionScreen::_esPrivilegiado() const
{
    const auto& u = AuthService::instance().usuarioActual();
    return u && (u->rolId == QLatin1String("0001") || u->rolId == QLatin1String("0002"));
}

bool DetalleProduccionScreen::_puedeVolver()
{
    // Whether the route that holds the screen lies above the navigator's lowest one: true when it
    // was pushed or opened in a dialog, false in the list's pane. Only readable while that route
    // is the top one; kept once read.
    if (puedeVolver_)
        return *puedeVolver_;
    auto* nav = ui::Navigator::of(this);
    if (!nav || nav->hayRutaEncima(this))
        return false;
    puedeVolver_ = nav->cantidadRutas() > 1;
    return *puedeVolver_;
}

QString DetalleProduccionScreen::_formatDateShort(const std::optional<QString>& texto)
{
    return formatoFechaCorta(texto);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void DetalleProduccionScreen::_redibujar()
{
    vigia_->revisar();
    // Keep the scroll positions across the redraw.
    QHash<QString, int> posiciones;
    if (contenido_) {
        for (auto* s : contenido_->findChildren<QScrollArea*>())
            posiciones.insert(s->objectName(), s->verticalScrollBar()->value());
        // The old tree may hold the button whose click led here: delete it later, out of sight.
        layout()->removeWidget(contenido_);
        contenido_->hide();
        contenido_->deleteLater();
    }
    auto* nuevo = new QWidget(this);
    nuevo->setObjectName(QStringLiteral("contenidoDetalle"));
    auto* l = new QVBoxLayout(nuevo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (cargando_) {
        l->addWidget(spinnerCentrado(nuevo));
    } else {
        const bool estrecho = !vigia_->ancho();
        const bool corteOn = (resumen_ ? resumen_->totalPedido : 0) >= 1 && _verificarEstadoEtapa(QStringLiteral("C"));
        const bool despachoOn = _verificarEstadoEtapa(QStringLiteral("D"));
        const bool movOn = (resumen_ ? resumen_->totalCorte : 0) > 0;
        const QString inicio = detalle_ ? _formatDateShort(detalle_->fechaInicio) : QStringLiteral("--");
        const QString entrega = detalle_ ? _formatDateShort(detalle_->fechaEntrega) : QStringLiteral("--");
        l->addWidget(_buildResponsiveHeader(_nombreMostrado(), _clienteMostrado(), _idMostrado(), _mes(),
                                            _estadoProduccion(), inicio, entrega, estrecho));
        if (estrecho)
            l->addWidget(_buildMobileBody(_idMostrado(), corteOn, movOn, despachoOn), 1);
        else
            l->addWidget(_buildWideBody(corteOn, movOn, despachoOn), 1);
    }
    layout()->addWidget(nuevo);
    // Shown now rather than on the layout's next pass, so a redraw never leaves a blank frame.
    nuevo->show();
    contenido_ = nuevo;
    if (!posiciones.isEmpty()) {
        QPointer<QWidget> destino(nuevo);
        QTimer::singleShot(0, nuevo, [destino, posiciones] {
            if (!destino)
                return;
            for (auto* s : destino->findChildren<QScrollArea*>())
                if (posiciones.contains(s->objectName()))
                    s->verticalScrollBar()->setValue(posiciones.value(s->objectName()));
        });
    }
}

QWidget* DetalleProduccionScreen::_buildHeaderChip(const QString& texto, const QColor& color)
{
    auto* c = new Chip(texto, color);
    c->setTinte(0.08, 0.0);
    c->setPixeles(12);
    return c;
}

QWidget* DetalleProduccionScreen::_buildMiniDate(const QString& label, const QString& texto)
{
    auto* w = new QWidget();
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(etiqueta(label, 11, QFont::Medium, gris(), w));
    auto* valor = etiqueta(texto, 13, QFont::Bold, casiNegro(), w);
    valor->setObjectName(label == QLatin1String("Inicio") ? QStringLiteral("fechaInicio")
                                                          : QStringLiteral("fechaEntrega"));
    l->addWidget(valor);
    return w;
}

QWidget* DetalleProduccionScreen::_buildResponsiveHeader(const QString& nombre, const QString& cliente,
                                                         const QString& id, const QString& mes,
                                                         const QString& estado, const QString& inicio,
                                                         const QString& entrega, bool estrecho)
{
    Q_UNUSED(estado); // the state is never shown; it only decides the doors
    cabeceraEstrecha_ = estrecho;
    auto* cab = conFondo(new QWidget(), Qt::white);
    cab->setObjectName(QStringLiteral("cabeceraDetalle"));
    auto* exterior = new QVBoxLayout(cab);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->setSpacing(0);
    auto* cuerpo = new QWidget(cab);
    exterior->addWidget(cuerpo, 1);
    exterior->addWidget(linea(Qt::Horizontal, lineaClara(), cab));

    QPointer self(this);
    auto volver = [self] {
        if (self)
            ui::Navigator::pop(self);
    };
    const bool puedeVolver = _puedeVolver();

    auto* nombreW = new TextoRecortado(nombre, 1, cuerpo);
    nombreW->setObjectName(QStringLiteral("nombreDetalle"));
    auto* clienteW = new TextoRecortado(cliente, 1, cuerpo);
    clienteW->setObjectName(QStringLiteral("clienteDetalle"));
    clienteW->setFont(fuente(estrecho ? 13 : 14));
    clienteW->setColor(grisMedio());

    auto* idChip = _buildHeaderChip(id, QColor::fromRgba(0xFF546E7A));
    idChip->setObjectName(QStringLiteral("chipId"));
    QWidget* mesChip = nullptr;
    if (!mes.isEmpty()) {
        mesChip = _buildHeaderChip(mes, QColor::fromRgba(0xFF3F51B5));
        mesChip->setObjectName(QStringLiteral("chipMes"));
    }

    auto notas = new Boton(QStringLiteral("Notas"), QStringLiteral("assignment"), Boton::Tipo::Texto, cuerpo);
    notas->setObjectName(QStringLiteral("botonNotas"));
    notas->setAlto(32);
    notas->setPixeles(13);
    connect(notas, &QAbstractButton::clicked, this, [this] { _abrirNotas(); });

    auto icono = [](int lado, QWidget* parent) {
        auto* t = new Tile(parent);
        t->setAspecto(marca(0.08), Qt::transparent, lado >= 48 ? 12 : 10);
        t->setFixedSize(lado, lado);
        auto* l = new QVBoxLayout(t);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new Glifo(QStringLiteral("checkroom"), lado / 2, marca(), t), 0, Qt::AlignCenter);
        return t;
    };
    auto fechas = [this, &inicio, &entrega](QWidget* parent) {
        auto* f = new QHBoxLayout();
        f->setSpacing(12);
        f->addWidget(_buildMiniDate(QStringLiteral("Inicio"), inicio));
        f->addWidget(new Glifo(QStringLiteral("arrow_forward"), 14, grisClaro(), parent), 0, Qt::AlignVCenter);
        f->addWidget(_buildMiniDate(QStringLiteral("Entrega"), entrega));
        f->addStretch();
        return f;
    };

    if (!estrecho) {
        cab->setFixedHeight(105);
        auto* fila = new QHBoxLayout(cuerpo);
        fila->setContentsMargins(puedeVolver ? 12 : 24, 12, 24, 12);
        fila->setSpacing(16);
        if (puedeVolver) {
            auto* atras = new BotonGlifo(QStringLiteral("arrow_back"), 22, casiNegro(), QStringLiteral("Volver"), cuerpo);
            atras->setObjectName(QStringLiteral("botonVolver"));
            connect(atras, &QAbstractButton::clicked, this, volver);
            fila->addWidget(atras, 0, Qt::AlignVCenter);
        }
        auto* izq = new QHBoxLayout();
        izq->setSpacing(14);
        izq->addWidget(icono(48, cuerpo), 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout();
        textos->setSpacing(2);
        textos->addStretch();
        nombreW->setFont(fuente(22, QFont::Black));
        nombreW->setColor(casiNegro());
        textos->addWidget(nombreW);
        textos->addWidget(clienteW);
        textos->addStretch();
        izq->addLayout(textos, 1);
        fila->addLayout(izq, 5);
        auto* regla = linea(Qt::Vertical, lineaClara(), cuerpo);
        regla->setFixedHeight(44);
        fila->addWidget(regla, 0, Qt::AlignVCenter);
        auto* der = new QVBoxLayout();
        der->setSpacing(6);
        auto* chips = new QHBoxLayout();
        chips->setSpacing(8);
        chips->addWidget(idChip);
        if (mesChip)
            chips->addWidget(mesChip);
        chips->addStretch();
        if (generandoPdf_) {
            auto* sp = new ui::Spinner(18, marca(), cuerpo);
            sp->setObjectName(QStringLiteral("pdfOcupado"));
            chips->addWidget(sp, 0, Qt::AlignVCenter);
            chips->addSpacing(12);
        } else {
            auto* pdf = new Boton(QStringLiteral("PDF"), QStringLiteral("picture_as_pdf"), Boton::Tipo::Texto, cuerpo);
            pdf->setObjectName(QStringLiteral("botonPdf"));
            pdf->setAlto(32);
            pdf->setPixeles(13);
            pdf->setColor(rojo());
            connect(pdf, &QAbstractButton::clicked, this, [this] { _descargarReportePdf(); });
            chips->addWidget(pdf);
        }
        chips->addWidget(notas);
        der->addLayout(chips);
        der->addLayout(fechas(cuerpo));
        fila->addLayout(der, 5);
    } else {
        auto* col = new QVBoxLayout(cuerpo);
        col->setContentsMargins(12, 8, 16, 14);
        col->setSpacing(10);
        auto* f1 = new QHBoxLayout();
        if (puedeVolver) {
            auto* atras = new BotonGlifo(QStringLiteral("arrow_back"), 22, casiNegro(), QStringLiteral("Volver"), cuerpo);
            atras->setObjectName(QStringLiteral("botonVolver"));
            connect(atras, &QAbstractButton::clicked, this, volver);
            f1->addWidget(atras);
        } else {
            f1->addSpacing(38);
        }
        f1->addStretch();
        auto* pdf = new BotonGlifo(QStringLiteral("picture_as_pdf"), 22, rojo(), QStringLiteral("Generar PDF"), cuerpo);
        pdf->setObjectName(QStringLiteral("botonPdf"));
        if (generandoPdf_) {
            pdf->setOcupado(true);
            pdf->setEnabled(false);
        }
        connect(pdf, &QAbstractButton::clicked, this, [this] { _descargarReportePdf(); });
        f1->addWidget(pdf);
        f1->addWidget(notas);
        col->addLayout(f1);
        auto* f2 = new QHBoxLayout();
        f2->setContentsMargins(4, 0, 0, 0);
        f2->setSpacing(12);
        f2->addWidget(icono(40, cuerpo), 0, Qt::AlignVCenter);
        auto* textos = new QVBoxLayout();
        textos->setSpacing(2);
        nombreW->setFont(fuente(19, QFont::Black));
        nombreW->setColor(casiNegro());
        textos->addWidget(nombreW);
        textos->addWidget(clienteW);
        f2->addLayout(textos, 1);
        col->addLayout(f2);
        auto* f3 = new QHBoxLayout();
        f3->setContentsMargins(4, 0, 0, 0);
        f3->setSpacing(8);
        f3->addWidget(idChip);
        if (mesChip)
            f3->addWidget(mesChip);
        f3->addStretch();
        col->addLayout(f3);
        auto* f4 = fechas(cuerpo);
        f4->setContentsMargins(4, 0, 0, 0);
        col->addLayout(f4);
    }
    return cab;
}

QWidget* DetalleProduccionScreen::_buildInspectorCard(const QString& label, std::optional<qint64> valor,
                                                      const QString& icono, const QColor& color, bool habilitado,
                                                      std::function<void()> alTocar, bool isCompact)
{
    auto* card = new TileBoton();
    card->setAspecto(Qt::white, lineaClara(), 8);
    card->setEnabled(habilitado);
    card->setAccessibleName(label);
    card->setText(label);
    const QColor tinta = habilitado ? color : gris();
    const QString cifra = QString::number(valor.value_or(0));
    auto* valorW = etiqueta(cifra, isCompact ? 18 : 20, QFont::Bold, habilitado ? casiNegro() : grisClaro(), card);
    valorW->setObjectName(QStringLiteral("valor"));
    valorW->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!isCompact) {
        card->setMinimumHeight(60);
        auto* l = new QHBoxLayout(card);
        l->setContentsMargins(16, 12, 16, 12);
        l->setSpacing(12);
        l->addWidget(new Glifo(icono, 22, tinta, card), 0, Qt::AlignVCenter);
        auto* lab = etiqueta(label, 14, QFont::DemiBold, grisTexto(), card);
        lab->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(lab, 1, Qt::AlignVCenter);
        l->addWidget(valorW, 0, Qt::AlignVCenter);
        auto* unds = etiqueta(QStringLiteral("unds"), 11, QFont::Normal, gris(), card);
        unds->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(unds, 0, Qt::AlignBottom);
    } else {
        auto* l = new QVBoxLayout(card);
        l->setContentsMargins(10, 10, 10, 10);
        l->setSpacing(6);
        auto* arriba = new QHBoxLayout();
        arriba->setSpacing(6);
        arriba->addWidget(new Glifo(icono, 18, tinta, card));
        auto* lab = new TextoRecortado(label, 1, card);
        lab->setFont(fuente(12, QFont::DemiBold));
        lab->setColor(grisTexto());
        lab->setAttribute(Qt::WA_TransparentForMouseEvents);
        arriba->addWidget(lab, 1);
        l->addLayout(arriba);
        l->addWidget(valorW);
    }
    card->setAccessibleDescription(cifra);
    if (alTocar)
        connect(card, &QAbstractButton::clicked, this, [alTocar] { alTocar(); });
    return card;
}

QWidget* DetalleProduccionScreen::_miniMetric(const QString& label, std::optional<qint64> valor, const QColor& color)
{
    auto* w = new QWidget();
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* v = etiqueta(QString::number(valor.value_or(0)), 15, QFont::Bold, color, w);
    v->setObjectName(QStringLiteral("metrica") + label);
    l->addWidget(v);
    l->addWidget(etiqueta(label, 11, QFont::Normal, gris(), w));
    return w;
}

QWidget* DetalleProduccionScreen::_buildTallerInspectorCard(bool movOn, bool isMobile)
{
    const qint64 entregado = resumen_ ? resumen_->entregado : 0;
    const qint64 recibido = resumen_ ? resumen_->recibido : 0;
    auto* card = new Tile();
    card->setObjectName(QStringLiteral("cardEnMaquina"));
    card->setAspecto(Qt::white, lineaClara(), 12);
    auto* l = new QVBoxLayout(card);
    const int m = isMobile ? 12 : 16;
    l->setContentsMargins(m, m, m, m);
    l->setSpacing(isMobile ? 8 : 10);
    auto* arriba = new QHBoxLayout();
    arriba->addWidget(seccion(QStringLiteral("EN MÁQUINA"), card));
    arriba->addStretch();
    auto* badge = new Tile(card);
    badge->setAspecto(QColor::fromRgba(0xFFF5F5F5), Qt::transparent, 8);
    auto* bl = new QHBoxLayout(badge);
    bl->setContentsMargins(8, 3, 8, 3);
    bl->setSpacing(4);
    bl->addWidget(new Glifo(QStringLiteral("people"), 14, grisMedio(), badge));
    auto* asignados = etiqueta(QString::number(resumen_ ? resumen_->costurerosAsignados : 0), 12, QFont::Bold,
                               grisTexto(), badge);
    asignados->setObjectName(QStringLiteral("costurerosAsignados"));
    bl->addWidget(asignados);
    arriba->addWidget(badge);
    l->addLayout(arriba);
    auto* grande = etiqueta(QString::number(entregado - recibido), isMobile ? 20 : 28, QFont::Bold, casiNegro(), card);
    grande->setObjectName(QStringLiteral("cifraEnMaquina"));
    l->addWidget(grande);
    auto* metricas = new QHBoxLayout();
    metricas->setSpacing(isMobile ? 16 : 24);
    metricas->addWidget(_miniMetric(QStringLiteral("Entregado"), entregado, casiNegro()));
    metricas->addWidget(_miniMetric(QStringLiteral("Recibido"), recibido, casiNegro()));
    metricas->addWidget(_miniMetric(QStringLiteral("Merma"), resumen_ ? resumen_->merma : 0, rojo()));
    metricas->addStretch();
    l->addLayout(metricas);
    auto* boton = new Boton(QStringLiteral("Ver movimientos"), QString(), Boton::Tipo::Contorno, card);
    boton->setObjectName(QStringLiteral("verMovimientos"));
    boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    boton->setAlto(isMobile ? 36 : 40);
    boton->setEnabled(movOn);
    connect(boton, &QAbstractButton::clicked, this, [this] { _showHistorialMovimientos(); });
    l->addWidget(boton);
    return card;
}

QWidget* DetalleProduccionScreen::_buildExternosInspectorCard(bool movOn, bool isMobile)
{
    const qint64 salida = resumen_ ? resumen_->totalExtSalida : 0;
    const qint64 retorno = resumen_ ? resumen_->totalExtRetorno : 0;
    const qint64 fuera = salida - retorno;
    auto* card = new Tile();
    card->setObjectName(QStringLiteral("cardEnExternos"));
    card->setAspecto(Qt::white, lineaClara(), 12);
    auto* l = new QVBoxLayout(card);
    const int m = isMobile ? 12 : 16;
    l->setContentsMargins(m, m, m, m);
    l->setSpacing(isMobile ? 8 : 10);
    auto* arriba = new QHBoxLayout();
    arriba->setSpacing(6);
    arriba->addWidget(new Glifo(QStringLiteral("swap_horiz"), 16, teal(), card));
    arriba->addWidget(seccion(QStringLiteral("EN EXTERNOS"), card));
    arriba->addStretch();
    auto* tag = new Tile(card);
    tag->setObjectName(QStringLiteral("tagExternos"));
    const QColor colorTag = fuera >= 1 ? QColor::fromRgba(0xFFE0F2F1) : QColor::fromRgba(0xFFF5F5F5);
    tag->setAspecto(colorTag, Qt::transparent, 6);
    tag->setProperty("colorTag", colorTag);
    tag->setFixedSize(28, 14);
    arriba->addWidget(tag, 0, Qt::AlignVCenter);
    l->addLayout(arriba);
    auto* grande = etiqueta(QString::number(fuera), isMobile ? 20 : 28, QFont::Bold, casiNegro(), card);
    grande->setObjectName(QStringLiteral("cifraEnExternos"));
    l->addWidget(grande);
    auto* metricas = new QHBoxLayout();
    metricas->setSpacing(isMobile ? 16 : 24);
    metricas->addWidget(_miniMetric(QStringLiteral("Salida"), salida, naranjaSalida()));
    metricas->addWidget(_miniMetric(QStringLiteral("Retorno"), retorno, teal()));
    metricas->addStretch();
    l->addLayout(metricas);
    auto* boton = new Boton(QStringLiteral("Ver movimientos externos"), QString(), Boton::Tipo::Contorno, card);
    boton->setObjectName(QStringLiteral("verMovimientosExternos"));
    boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    boton->setAlto(isMobile ? 36 : 40);
    boton->setEnabled(movOn);
    connect(boton, &QAbstractButton::clicked, this, [this] { _showHistorialMovimientosExternos(); });
    l->addWidget(boton);
    return card;
}

QWidget* DetalleProduccionScreen::_buildEmptyTimeline()
{
    auto* w = new QWidget();
    w->setObjectName(QStringLiteral("rutaVacia"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 48, 24, 48);
    l->setSpacing(12);
    l->addStretch();
    l->addWidget(new Glifo(QStringLiteral("route"), 48, grisClaro(), w), 0, Qt::AlignHCenter);
    auto* t = etiqueta(QStringLiteral("No hay una ruta de producción definida"), 14, QFont::Normal, gris(), w);
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    l->addWidget(t);
    l->addStretch();
    return w;
}

QWidget* DetalleProduccionScreen::_buildConnectedTimelineItem(const ProduccionProgresoDetalle& etapa, bool ultimo)
{
    auto* fila = new EtapaTimelineItem(etapa, ultimo, _esPrivilegiado(), avanzando_);
    connect(fila, &EtapaTimelineItem::finalizarPulsado, this, [this] { _procesarAvanceEtapa(); });
    connect(fila, &EtapaTimelineItem::fechaPulsada, this, [this, etapa] { _updateDate(etapa); });
    connect(fila, &EtapaTimelineItem::comentarioPulsado, this,
            [this, etapa] { _showComentarioDialog(etapa.orden, etapa.observacion); });
    return fila;
}

QWidget* DetalleProduccionScreen::_buildTimeline(bool conDesplazamiento)
{
    if (etapas_.isEmpty())
        return _buildEmptyTimeline();
    auto* lista = new QWidget();
    lista->setObjectName(QStringLiteral("rutaEtapas"));
    auto* l = new QVBoxLayout(lista);
    l->setContentsMargins(24, 24, 24, 8);
    l->setSpacing(0);
    for (qsizetype i = 0; i < etapas_.size(); ++i)
        l->addWidget(_buildConnectedTimelineItem(etapas_.at(i), i == etapas_.size() - 1));
    // A real stretch factor: the spare height goes below the last row, not into the rows.
    l->addStretch(1);
    if (!conDesplazamiento)
        return lista;
    return desplazable(lista, QStringLiteral("desplazamientoRuta"), nullptr);
}

QWidget* DetalleProduccionScreen::_buildWideBody(bool corteOn, bool movOn, bool despachoOn)
{
    auto* cuerpo = new QWidget();
    auto* fila = new QHBoxLayout(cuerpo);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);

    // Left: the stage route.
    auto* izq = conFondo(new QWidget(cuerpo), Qt::white);
    auto* li = new QVBoxLayout(izq);
    li->setContentsMargins(0, 0, 0, 0);
    li->setSpacing(0);
    auto* titulo = new QHBoxLayout();
    titulo->setContentsMargins(24, 14, 16, 14);
    titulo->addWidget(etiqueta(QStringLiteral("Secuencia"), 16, QFont::Bold, casiNegro(), izq));
    titulo->addStretch();
    if (etapas_.isEmpty()) {
        auto* definir = new Boton(QStringLiteral("Definir etapas"), QStringLiteral("add"), Boton::Tipo::Texto, izq);
        definir->setObjectName(QStringLiteral("definirEtapas"));
        definir->setAlto(32);
        definir->setPixeles(13);
        connect(definir, &QAbstractButton::clicked, this, [this] { _abrirSecuencia(); });
        titulo->addWidget(definir);
    } else {
        titulo->addSpacing(32);
    }
    li->addLayout(titulo);
    li->addWidget(linea(Qt::Horizontal, lineaSuave(), izq));
    li->addWidget(_buildTimeline(true), 1);
    fila->addWidget(izq, 60);

    fila->addWidget(linea(Qt::Vertical, lineaClara(), cuerpo));

    // Right: counters and movements.
    auto* der = new QWidget();
    auto* ld = new QVBoxLayout(der);
    ld->setContentsMargins(20, 20, 20, 20);
    ld->setSpacing(10);
    ld->addWidget(seccion(QStringLiteral("Resumen"), der));
    auto* pedido = _buildInspectorCard(QStringLiteral("Pedido"), resumen_ ? std::optional(resumen_->totalPedido) : std::nullopt,
                                       QStringLiteral("shopping_bag"), marca(), true,
                                       [this] { _showDetalleModal(kPedido); });
    pedido->setObjectName(QStringLiteral("cardPedido"));
    ld->addWidget(pedido);
    auto* corte = _buildInspectorCard(QStringLiteral("Corte"), resumen_ ? std::optional(resumen_->totalCorte) : std::nullopt,
                                      QStringLiteral("content_cut"), morado(), corteOn,
                                      [this] { _showDetalleModal(kCorte); });
    corte->setObjectName(QStringLiteral("cardCorte"));
    ld->addWidget(corte);
    auto* despacho = _buildInspectorCard(QStringLiteral("Despacho"),
                                         resumen_ ? std::optional(resumen_->totalDespacho) : std::nullopt,
                                         QStringLiteral("local_shipping"), naranja(), despachoOn,
                                         [this] { _showDetalleModal(kDespacho); });
    despacho->setObjectName(QStringLiteral("cardDespacho"));
    ld->addWidget(despacho);
    ld->addSpacing(14);
    ld->addWidget(seccion(QStringLiteral("Control de movimientos"), der));
    ld->addWidget(_buildTallerInspectorCard(movOn));
    ld->addWidget(_buildExternosInspectorCard(movOn));
    ld->addStretch();
    auto* derScroll = conFondo(desplazable(der, QStringLiteral("desplazamientoResumen"), cuerpo), fondoColumna());
    fila->addWidget(derScroll, 40);
    return cuerpo;
}

QWidget* DetalleProduccionScreen::_buildMobileBody(const QString& id, bool corteOn, bool movOn, bool despachoOn)
{
    auto* pagina = new QWidget();
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* gris = conFondo(new QWidget(pagina), fondoColumna());
    auto* lg = new QVBoxLayout(gris);
    lg->setContentsMargins(16, 16, 16, 16);
    lg->setSpacing(10);
    lg->addWidget(seccion(QStringLiteral("Resumen"), gris));
    auto* cards = new QHBoxLayout();
    cards->setSpacing(8);
    auto* pedido = _buildInspectorCard(QStringLiteral("Pedido"), resumen_ ? std::optional(resumen_->totalPedido) : std::nullopt,
                                       QStringLiteral("shopping_bag"), marca(), true,
                                       [this] { _showDetalleModal(kPedido); }, true);
    pedido->setObjectName(QStringLiteral("cardPedido"));
    auto* corte = _buildInspectorCard(QStringLiteral("Corte"), resumen_ ? std::optional(resumen_->totalCorte) : std::nullopt,
                                      QStringLiteral("content_cut"), morado(), corteOn,
                                      [this] { _showDetalleModal(kCorte); }, true);
    corte->setObjectName(QStringLiteral("cardCorte"));
    auto* despacho = _buildInspectorCard(QStringLiteral("Despacho"),
                                         resumen_ ? std::optional(resumen_->totalDespacho) : std::nullopt,
                                         QStringLiteral("local_shipping"), naranja(), despachoOn,
                                         [this] { _showDetalleModal(kDespacho); }, true);
    despacho->setObjectName(QStringLiteral("cardDespacho"));
    cards->addWidget(pedido, 1);
    cards->addWidget(corte, 1);
    cards->addWidget(despacho, 1);
    lg->addLayout(cards);
    lg->addSpacing(8);
    lg->addWidget(seccion(QStringLiteral("Control de movimientos"), gris));
    lg->addWidget(_buildTallerInspectorCard(movOn, true));
    lg->addWidget(_buildExternosInspectorCard(movOn, true));
    l->addWidget(gris);

    auto* blanco = conFondo(new QWidget(pagina), Qt::white);
    auto* lb = new QVBoxLayout(blanco);
    lb->setContentsMargins(0, 8, 0, 16);
    lb->setSpacing(0);
    auto* titulo = new QHBoxLayout();
    titulo->setContentsMargins(16, 10, 16, 6);
    titulo->addWidget(etiqueta(QStringLiteral("Secuencia de Producción"), 16, QFont::Bold, casiNegro(), blanco));
    titulo->addStretch();
    if (etapas_.isEmpty()) {
        auto* secuencia = new Boton(QStringLiteral("Secuencia"), QStringLiteral("calendar_month"), Boton::Tipo::Tinte, blanco);
        secuencia->setObjectName(QStringLiteral("definirEtapas"));
        secuencia->setAlto(32);
        secuencia->setPixeles(13);
        connect(secuencia, &QAbstractButton::clicked, this, [this, id] { _abrirSecuenciaMobile(id); });
        titulo->addWidget(secuencia);
    }
    lb->addLayout(titulo);
    lb->addWidget(_buildTimeline(false));
    l->addWidget(blanco, 1);
    return conFondo(desplazable(pagina, QStringLiteral("desplazamientoMovil"), nullptr), Qt::white);
}

// ---------------------------------------------------------------------------------------------
// Doors

QCoro::Task<void> DetalleProduccionScreen::_showDetalleModal(QString titulo)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        const QString id = produccionId();
        const auto crear = [this, id, titulo](bool dialogo) -> QWidget* {
            if (titulo == kPedido)
                return new NuevoPedidoSheet(id, !dialogo, resumen_ ? resumen_->totalCorte : 0);
            if (titulo == kCorte)
                return new NuevoCorteSheet(id, !dialogo, resumen_ ? resumen_->entregado : 0);
            return new NuevoDespachoSheet(id, !dialogo, _estadoProduccion());
        };
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 1000;
        co_await ui::abrirFormulario(this, crear, 800, op);
        if (!self)
            co_return;
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo documento: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_showHistorialMovimientos() { return _abrirHistorial(QStringLiteral("INTERNO")); }

QCoro::Task<void> DetalleProduccionScreen::_showHistorialMovimientosExternos()
{
    return _abrirHistorial(QStringLiteral("EXTERNO"));
}

QCoro::Task<void> DetalleProduccionScreen::_abrirHistorial(QString tipo)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        const QString estado = _estadoProduccion();
        const QString id = produccionId();
        ui::OpcionesFormulario op;
        op.dialogo.anchoDialogo = 1250;
        co_await ui::abrirFormulario(
            this, [id, estado, tipo](bool dialogo) { return new MovimientosListSheet(id, estado, !dialogo, tipo); },
            800, op);
        if (!self)
            co_return;
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo movimientos: ") + QString::fromUtf8(e.what()));
    }
}

namespace {

// The white surface, top corners of radius 16, that holds a sheet 85 % of the window high.
QWidget* superficieInferior(QWidget* contenido)
{
    auto* s = new Tile();
    s->setAspecto(Qt::white, Qt::transparent, 16);
    s->setSoloArriba(true);
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 8, 0, 0);
    l->addWidget(contenido);
    return s;
}

} // namespace

QCoro::Task<void> DetalleProduccionScreen::_abrirNotas()
{
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        const bool soloLectura = _estadoProduccion() != QLatin1String("Vigente");
        auto* sheet = new TareasSideSheet(_idPuertas(), soloLectura);
        if (cabeceraEstrecha_) {
            ui::OpcionesRuta op;
            op.fraccionAlto = 0.85;
            co_await nav->showBottomSheet(superficieInferior(sheet), op);
        } else {
            ui::OpcionesRuta op;
            op.duracionEntrada = 300;
            co_await nav->showSideSheet(sheet, op);
        }
        // Closing the notes reloads nothing.
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo notas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_abrirSecuencia()
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        ui::OpcionesRuta op;
        op.fondoTransparente = true;
        co_await nav->showDialog(new RegistrarProcesoSheet(_idPuertas()), op);
        if (!self)
            co_return;
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo etapas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_abrirSecuenciaMobile(QString id)
{
    QPointer self(this);
    try {
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        if (id.isEmpty())
            id = produccionId();
        ui::OpcionesRuta op;
        op.fraccionAlto = 0.85;
        co_await nav->showBottomSheet(superficieInferior(new RegistrarProcesoSheet(id)), op);
        if (!self)
            co_return;
        _cargarDatosCompletos();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error abriendo etapas: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_descargarReportePdf()
{
    QPointer self(this);
    try {
        if (generandoPdf_)
            co_return;
        generandoPdf_ = true;
        _redibujar();
        NotificationService::instance().showInfo(this, QStringLiteral("Generando PDF..."));
        ProduccionReportePdfService servicio(ApiConfigService::instance().baseUrl());
        const Json r = co_await servicio.descargarReportePdf(produccionId());
        if (!self)
            co_return;
        generandoPdf_ = false;
        _redibujar();
        if (net::esUno(r, "resultado"))
            NotificationService::instance().showSuccess(this, net::textoDe(r, "mensaje"));
        else
            NotificationService::instance().showError(this, net::textoDe(r, "mensaje"));
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error generando PDF: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Stage actions

QCoro::Task<void> DetalleProduccionScreen::_procesarAvanceEtapa()
{
    QPointer self(this);
    try {
        if (avanzando_)
            co_return;
        avanzando_ = true;
        _redibujar();
        const auto r = co_await etapaService_.avanzarEtapa(produccionId());
        if (!self)
            co_return;
        avanzando_ = false;
        _redibujar();
        auto& toasts = NotificationService::instance();
        if (!r) {
            toasts.showError(this, QStringLiteral("Error de conexión"));
        } else if (r->falta == QLatin1String("nada")) {
            toasts.showSuccess(this, QStringLiteral("¡Etapa completada correctamente!"));
            _cargarDatosCompletos();
        } else if (r->falta == QLatin1String("corte")) {
            toasts.showWarning(this, QStringLiteral("Falta registrar cantidades de Corte."));
        } else if (r->falta == QLatin1String("despacho")) {
            toasts.showWarning(this, QStringLiteral("Falta registrar cantidades de Despacho."));
        } else {
            toasts.showInfo(this, QStringLiteral("Respuesta desconocida: ") + r->falta);
        }
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error avanzando etapa: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_updateDate(ProduccionProgresoDetalle etapa)
{
    QPointer self(this);
    try {
        if (!etapa.orden)
            co_return;
        const QDate primero(2025, 1, 1);
        const QDate ultimo(2030, 1, 1);
        QDate inicial = fechaDeTexto(etapa.fechaProgramado);
        if (!inicial.isValid())
            inicial = plataforma::Plataforma::clock().ahora().date();
        // A date outside the range opens the calendar on the nearest end.
        inicial = qBound(primero, inicial, ultimo);
        const auto elegida = co_await ui::dialogoFecha(this, QStringLiteral("Actualizar fecha"), primero, ultimo, inicial);
        if (!self || !elegida)
            co_return;
        const QString texto = QString::number(elegida->year()) + QLatin1Char('-')
                              + QStringLiteral("%1").arg(elegida->month(), 2, 10, QLatin1Char('0')) + QLatin1Char('-')
                              + QStringLiteral("%1").arg(elegida->day(), 2, 10, QLatin1Char('0'));
        auto& toasts = NotificationService::instance();
        toasts.showInfo(this, QStringLiteral("Actualizando fecha..."));
        ProduccionFechasService servicio(ApiConfigService::instance().baseUrl());
        const Json r = co_await servicio.actualizarFechaEtapa(texto, *etapa.orden, produccionId());
        if (!self)
            co_return;
        if (net::esUno(r, "resultado")) {
            toasts.showSuccess(this, net::textoDe(r, "mensaje", QStringLiteral("Fecha actualizada")));
            _cargarDatosCompletos();
        } else {
            toasts.showError(this, net::textoDe(r, "mensaje", QStringLiteral("Error al actualizar")));
        }
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error actualizando fecha: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> DetalleProduccionScreen::_showComentarioDialog(std::optional<qint64> orden,
                                                                std::optional<QString> actual)
{
    QPointer self(this);
    try {
        if (!orden)
            co_return;
        auto* nav = ui::Navigator::of(this);
        if (!nav)
            co_return;
        ui::OpcionesRuta op;
        op.fondoTransparente = true;
        op.anchoDialogo = qMin(420 + 20, qMax(200, ui::anchoVentana(this) - 40 + 20));
        const auto r = co_await nav->showDialog(new ComentarioEtapaDialog(actual), op);
        if (!self || !r || !r->isValid())
            co_return;
        const QString texto = r->toString();
        auto& toasts = NotificationService::instance();
        toasts.showInfo(this, QStringLiteral("Registrando comentario..."));
        ProduccionComentarioService servicio(ApiConfigService::instance().baseUrl());
        const Json res = co_await servicio.registrarComentario(texto, *orden, produccionId());
        if (!self)
            co_return;
        if (net::esUno(res, "resultado")) {
            toasts.showSuccess(this, net::textoDe(res, "mensaje", QStringLiteral("Comentario registrado")));
            _cargarDatosCompletos();
        } else {
            toasts.showError(this, net::textoDe(res, "mensaje", QStringLiteral("Error")));
        }
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error registrando comentario: ") + QString::fromUtf8(e.what()));
    }
}
