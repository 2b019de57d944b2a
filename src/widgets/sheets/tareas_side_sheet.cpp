#include "widgets/sheets/tareas_side_sheet.h"

#include "net/consola.h"
#include "platform/plataforma.h"
#include "ui/fecha_dialogo.h"
#include "ui/iconos.h"
#include "ui/kit.h"
#include "ui/navigator.h"
#include "ui/notification_service.h"
#include "ui/prioridad.h"
#include "ui/spinner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace ui::kit;

namespace {

QString fechaCorta(QDate d) { return QLocale(QLocale::Spanish, QLocale::Spain).toString(d, QStringLiteral("dd MMMM")); }

QColor colorBandera(int prioridad)
{
    switch (prioridad) {
    case 1: return ui::tema::color(ui::tema::rojoAviso);
    case 2: return ui::tema::color(ui::tema::naranjaAtencion);
    default: return grisMedio();
    }
}

// One entry of the priority menu: its flag in its colour and its label, 48 high.
class EntradaPrioridad : public TileBoton {
public:
    EntradaPrioridad(const QString& texto, const QColor& color, QWidget* parent = nullptr)
        : TileBoton(parent), color_(color)
    {
        setText(texto);
        setAccessibleName(texto);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {150, 48}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (underMouse() || hasFocus())
            p.fillRect(rect(), ui::tema::color(ui::tema::gris100));
        ui::pintarGlifo(p, QRectF(16, (height() - 18) / 2.0, 18, 18), QStringLiteral("flag"), color_, 18);
        p.setFont(fuente(13));
        p.setPen(casiNegro());
        p.drawText(QRectF(46, 0, width() - 52, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QColor color_;
};

// A tool of the composer: accent on a 10 % tint when active, grey without background otherwise.
void aspectoHerramienta(BotonGlifo* b, bool activo, const QColor& color)
{
    b->setColor(activo ? color : grisMedio());
    b->setFondo(activo ? QColor(color.red(), color.green(), color.blue(), 26) : QColor(Qt::transparent), 8);
}

void setDescripcion(BotonGlifo* b, const QString& texto)
{
    b->setToolTip(texto);
    b->setAccessibleName(texto);
}

} // namespace

TareasSideSheet::TareasSideSheet(QString produccionId, bool soloLectura, QWidget* parent)
    : QWidget(parent), produccionId_(std::move(produccionId)), soloLectura_(soloLectura)
{
    setObjectName(QStringLiteral("tareasSideSheet"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* cabecera = new QHBoxLayout();
    cabecera->setContentsMargins(20, 16, 12, 16);
    auto* titulo = new QLabel(QStringLiteral("Notas y tareas"), this);
    titulo->setObjectName(QStringLiteral("tituloSheet"));
    titulo->setFont(fuente(18, QFont::Bold));
    cabecera->addWidget(titulo, 1);
    auto* cerrar = new BotonGlifo(QStringLiteral("close"), 22, grisMedio(), QStringLiteral("Cerrar"), this);
    cerrar->setCapa(BotonGlifo::Capa::Propia);
    cerrar->setObjectName(QStringLiteral("cerrarSheet"));
    connect(cerrar, &QAbstractButton::clicked, this, [this] { ui::Navigator::pop(this); });
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    auto* regla = new QWidget(this);
    regla->setFixedHeight(1);
    regla->setAutoFillBackground(true);
    QPalette pal = regla->palette();
    pal.setColor(QPalette::Window, ui::tema::color(ui::tema::gris200));
    regla->setPalette(pal);
    raiz->addWidget(regla);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("areaTareas"));
    areaLista_ = new QVBoxLayout(area);
    areaLista_->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(area, 1);
    if (!soloLectura_)
        raiz->addWidget(_buildComposer());

    _redibujarLista();
    _cargarTareas();
}

QMenu* TareasSideSheet::menuPrioridad() const { return menu_; }

QSize TareasSideSheet::sizeHint() const
{
    // 420 wide from a 600-wide window; below that, as wide as the place allows.
    const int ancho = ui::anchoVentana(this);
    return {ancho >= 600 || ancho <= 0 ? 420 : ancho, 480};
}

void TareasSideSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

QWidget* TareasSideSheet::_buildComposer()
{
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("compositor"));
    conFondo(barra, ui::tema::color(ui::tema::fondoCompositor));
    auto* v = new QVBoxLayout(barra);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A faint shadow and a grey line above the bar.
    auto* sombra = new QWidget(barra);
    sombra->setFixedHeight(2);
    conFondo(sombra, QColor(0, 0, 0, 8));
    v->addWidget(sombra);
    v->addWidget(linea(Qt::Horizontal, lineaClara(), barra));
    auto* dentro = new QVBoxLayout();
    dentro->setContentsMargins(16, 12, 16, 12);
    dentro->setSpacing(12);

    auto* caja = new Tile(barra);
    caja->setObjectName(QStringLiteral("cajaEntrada"));
    caja->setAspecto(Qt::white, lineaClara(), 10);
    auto* cv = new QVBoxLayout(caja);
    cv->setContentsMargins(12, 6, 12, 6);
    cv->setSpacing(4);
    _tituloController = new QLineEdit(caja);
    _tituloController->setObjectName(QStringLiteral("tituloTarea"));
    _tituloController->setFrame(false);
    _tituloController->setPlaceholderText(QStringLiteral("Agregar una nota o tarea"));
    _tituloController->setAccessibleName(QStringLiteral("Agregar una nota o tarea"));
    _tituloController->setFont(fuente(14, QFont::Medium));
    _tituloController->setMinimumHeight(32);
    connect(_tituloController, &QLineEdit::returnPressed, this, [this] { _agregarTarea(); });
    cv->addWidget(_tituloController);
    lineaNota_ = linea(Qt::Horizontal, lineaSuave(), caja);
    cv->addWidget(lineaNota_);
    _notaController = new QPlainTextEdit(caja);
    _notaController->setObjectName(QStringLiteral("notaTarea"));
    _notaController->setFrameShape(QFrame::NoFrame);
    _notaController->setPlaceholderText(QStringLiteral("Nota adicional"));
    _notaController->setAccessibleName(QStringLiteral("Nota adicional"));
    _notaController->setFont(fuente(13));
    _notaController->setTabChangesFocus(true);
    // One to two lines shown; more scroll.
    _notaController->setFixedHeight(QFontMetrics(_notaController->font()).lineSpacing() * 2 + 12);
    cv->addWidget(_notaController);
    dentro->addWidget(caja);

    auto* herramientas = new QHBoxLayout();
    herramientas->setSpacing(6);
    botonFecha_ =
        new BotonGlifo(QStringLiteral("calendar_today"), 18, grisMedio(), QStringLiteral("Añadir fecha"), barra);
    botonFecha_->setObjectName(QStringLiteral("botonFecha"));
    botonFecha_->setLado(36);
    connect(botonFecha_, &QAbstractButton::clicked, this, [this] { _seleccionarFecha(); });
    botonPrioridad_ =
        new BotonGlifo(QStringLiteral("outlined_flag"), 18, grisMedio(), QStringLiteral("Prioridad"), barra);
    botonPrioridad_->setObjectName(QStringLiteral("botonPrioridad"));
    botonPrioridad_->setLado(36);
    connect(botonPrioridad_, &QAbstractButton::clicked, this, [this] { _abrirPrioridades(); });
    botonNota_ =
        new BotonGlifo(QStringLiteral("article_outlined"), 18, grisMedio(), QStringLiteral("Añadir nota"), barra);
    botonNota_->setObjectName(QStringLiteral("botonNota"));
    botonNota_->setLado(36);
    connect(botonNota_, &QAbstractButton::clicked, this, [this] { _alternarNota(); });
    herramientas->addWidget(botonFecha_);
    herramientas->addWidget(botonPrioridad_);
    herramientas->addWidget(botonNota_);
    herramientas->addStretch();
    auto aspecto = Boton::aspecto(Boton::Tipo::Relleno, marca(), 14, 36);
    aspecto.spinner = 16;
    aspecto.colorSpinner = Qt::white;
    aspecto.ocupadoSinTexto = true;
    botonAgregar_ = new Boton(QStringLiteral("Agregar"), QString(), aspecto, barra);
    botonAgregar_->setObjectName(QStringLiteral("botonAgregar"));
    connect(botonAgregar_, &QAbstractButton::clicked, this, [this] { _agregarTarea(); });
    herramientas->addWidget(botonAgregar_);
    dentro->addLayout(herramientas);
    v->addLayout(dentro);
    _redibujarHerramientas();
    return barra;
}

void TareasSideSheet::_redibujarHerramientas()
{
    if (soloLectura_ || !botonFecha_)
        return;
    aspectoHerramienta(botonFecha_, _fechaSeleccionada.has_value(), marca());
    setDescripcion(botonFecha_, _fechaSeleccionada
                                    ? QString(QStringLiteral("Fecha: ") + fechaCorta(*_fechaSeleccionada))
                                    : QStringLiteral("Añadir fecha"));
    botonPrioridad_->setNombre(_prioridadSeleccionada == 1 ? QStringLiteral("flag") : QStringLiteral("outlined_flag"));
    aspectoHerramienta(botonPrioridad_, _prioridadSeleccionada != 3, colorBandera(_prioridadSeleccionada));
    if (_prioridadSeleccionada == 3)
        botonPrioridad_->setColor(colorBandera(3));
    botonNota_->setNombre(_mostrarNota ? QStringLiteral("article") : QStringLiteral("article_outlined"));
    aspectoHerramienta(botonNota_, _mostrarNota, marca());
    lineaNota_->setVisible(_mostrarNota);
    _notaController->setVisible(_mostrarNota);
}

void TareasSideSheet::_redibujarLista()
{
    if (lista_) {
        lista_->hide();
        lista_->deleteLater();
    }
    if (_isLoading) {
        lista_ = spinnerCentrado(nullptr, 32);
        lista_->setObjectName(QStringLiteral("cargandoTareas"));
    } else if (_tareas.isEmpty()) {
        lista_ = new QWidget();
        lista_->setObjectName(QStringLiteral("sinTareas"));
        auto* v = new QVBoxLayout(lista_);
        v->addStretch();
        v->addWidget(new Glifo(QStringLiteral("check_circle_outline"), 64, lineaClara(), lista_), 0, Qt::AlignHCenter);
        auto* l = etiqueta(QStringLiteral("No hay tareas pendientes"), fuente(15), gris(), lista_);
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l, 0, Qt::AlignHCenter);
        v->addStretch();
    } else {
        auto* col = new QWidget();
        conFondo(col, Qt::white);
        auto* v = new QVBoxLayout(col);
        v->setContentsMargins(20, 20, 20, 20);
        v->setSpacing(12);
        for (const ProduccionTareaModel& t : std::as_const(_tareas))
            v->addWidget(_buildTaskItem(t));
        v->addStretch();
        auto* s = desplazable(col, QStringLiteral("listaTareas"));
        conFondo(s->viewport(), Qt::white);
        lista_ = s;
    }
    areaLista_->addWidget(lista_);
    lista_->show();
}

QWidget* TareasSideSheet::_buildTaskItem(const ProduccionTareaModel& t)
{
    const bool hecha = t.estaCompletada();
    auto* card = new Tile();
    card->setObjectName(QStringLiteral("tarjetaTarea"));
    card->setAccessibleName(t.titulo);
    card->setAspecto(Qt::white, lineaClara(), 10);
    auto* h = new QHBoxLayout(card);
    h->setContentsMargins(0, 0, 12, 0);
    h->setSpacing(0);
    if (const auto barra = ui::colorBarraPrioridad(t.prioridad)) {
        auto* b = new QWidget(card);
        b->setObjectName(QStringLiteral("barraPrioridad"));
        b->setFixedWidth(4);
        b->setProperty("color", *barra);
        conFondo(b, *barra);
        h->addWidget(b);
    }
    h->addSpacing(10);
    const QString id = t.id;
    const bool tocable = !hecha && !soloLectura_;
    auto* icono = new BotonGlifo(
        hecha ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 22,
        ui::tema::color(hecha ? ui::tema::verdeTarea : ui::tema::gris400),
        hecha ? QStringLiteral("Tarea completada") : QString(QStringLiteral("Completar ") + t.titulo), card);
    icono->setObjectName(QStringLiteral("completarTarea"));
    icono->setLado(34);
    if (tocable) {
        connect(icono, &QAbstractButton::clicked, this, [this, id] { _completarTarea(id); });
        if (completando_.contains(id))
            icono->setOcupado(true);
    } else {
        icono->setFocusPolicy(Qt::NoFocus);
        icono->setCursor(Qt::ArrowCursor);
    }
    h->addWidget(icono, 0, Qt::AlignTop);
    h->addSpacing(6);
    auto* textos = new QVBoxLayout();
    textos->setContentsMargins(0, 12, 0, 12);
    textos->setSpacing(0);
    auto* titulo = new TextoRecortado(t.titulo, 3, card);
    titulo->setObjectName(QStringLiteral("tituloTarea"));
    QFont ft = fuente(14, QFont::DemiBold);
    ft.setStrikeOut(hecha);
    titulo->setFont(ft);
    titulo->setColor(hecha ? gris() : casiNegro());
    textos->addWidget(titulo);
    if (t.notaAdicional) {
        textos->addSpacing(4);
        auto* nota = etiqueta(*t.notaAdicional, fuente(13, QFont::Normal, true), grisOscuro(), card);
        nota->setObjectName(QStringLiteral("notaTarea"));
        nota->setWordWrap(true);
        textos->addWidget(nota);
    }
    if (t.fechaVencimiento) {
        textos->addSpacing(6);
        auto* fila = new QHBoxLayout();
        fila->setSpacing(4);
        fila->addWidget(new Glifo(QStringLiteral("calendar_today"), 12, gris(), card));
        auto* f = etiqueta(fechaCorta(t.fechaVencimiento->date()), fuente(11), gris(), card);
        f->setObjectName(QStringLiteral("venceTarea"));
        fila->addWidget(f);
        fila->addStretch();
        textos->addLayout(fila);
    }
    h->addLayout(textos, 1);
    return card;
}

QCoro::Task<void> TareasSideSheet::_cargarTareas()
{
    QPointer self(this);
    const int generacion = ++generacion_;
    try {
        _isLoading = true;
        _redibujarLista();
        auto t = _tareaService.obtenerTareas(produccionId_);
        QList<ProduccionTareaModel> lista = (co_await std::move(t)).datos;
        if (!self || generacion != generacion_)
            co_return;
        _tareas = std::move(lista);
        _isLoading = false;
        _redibujarLista();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error cargando tareas: ") + QString::fromUtf8(e.what()));
    }
}

void TareasSideSheet::_setGuardando(bool guardando)
{
    _isSaving = guardando;
    if (botonAgregar_) {
        botonAgregar_->setOcupado(guardando);
        botonAgregar_->setEnabled(!guardando);
    }
    // While a task is saved, only the close button closes the panel.
    ui::Navigator::setDescartable(this, !guardando);
}

QCoro::Task<void> TareasSideSheet::_agregarTarea()
{
    QPointer self(this);
    if (_isSaving || soloLectura_ || !_tituloController)
        co_return;
    const QString titulo = _tituloController->text().trimmed();
    if (titulo.isEmpty())
        co_return;
    try {
        _setGuardando(true);
        const QString nota = _notaController->toPlainText().trimmed();
        const std::optional<QString> notaAdicional = nota.isEmpty() ? std::nullopt : std::optional<QString>(nota);
        auto t = _tareaService.registrarTarea(produccionId_, titulo, notaAdicional, _prioridadSeleccionada,
                                              _fechaSeleccionada);
        const auto r = co_await std::move(t);
        if (!self)
            co_return;
        _setGuardando(false);
        if (r.exito) {
            NotificationService::instance().showSuccess(this, QStringLiteral("Tarea agregada"));
            _resetInput();
            _cargarTareas();
        } else {
            NotificationService::instance().showError(this, r.mensajeO(QStringLiteral("Error al guardar")));
        }
    } catch (const std::exception& e) {
        if (self)
            _setGuardando(false);
        net::consola(QStringLiteral("Error guardando tarea: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> TareasSideSheet::_completarTarea(QString tareaId)
{
    QPointer self(this);
    if (soloLectura_ || completando_.contains(tareaId))
        co_return;
    try {
        completando_.insert(tareaId);
        auto t = _tareaService.completarTarea(tareaId);
        const auto r = co_await std::move(t);
        if (!self)
            co_return;
        completando_.remove(tareaId);
        if (r.exito) {
            NotificationService::instance().showSuccess(this, QStringLiteral("Tarea completada"));
            _cargarTareas();
        } else {
            NotificationService::instance().showError(this, r.mensajeO(QStringLiteral("Error al completar")));
        }
    } catch (const std::exception& e) {
        if (self)
            completando_.remove(tareaId);
        net::consola(QStringLiteral("Error completando tarea: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> TareasSideSheet::_seleccionarFecha()
{
    QPointer self(this);
    try {
        const QDate hoy = plataforma::Plataforma::clock().ahora().date();
        auto t = ui::dialogoFecha(this, QStringLiteral("Seleccionar fecha"), hoy.addDays(-365), hoy.addDays(730),
                                  _fechaSeleccionada.value_or(hoy));
        const std::optional<QDate> dia = co_await std::move(t);
        if (!self || !dia)
            co_return;
        _fechaSeleccionada = *dia;
        _redibujarHerramientas();
    } catch (const std::exception& e) {
        net::consola(QStringLiteral("Error eligiendo fecha: ") + QString::fromUtf8(e.what()));
    }
}

void TareasSideSheet::_resetInput()
{
    _tituloController->clear();
    _notaController->clear();
    _prioridadSeleccionada = 3;
    _fechaSeleccionada.reset();
    _mostrarNota = false;
    _redibujarHerramientas();
}

void TareasSideSheet::_setPrioridad(int prioridad)
{
    _prioridadSeleccionada = prioridad;
    _redibujarHerramientas();
}

void TareasSideSheet::_alternarNota()
{
    _mostrarNota = !_mostrarNota;
    // Hiding the note field also empties the note.
    if (!_mostrarNota)
        _notaController->clear();
    _redibujarHerramientas();
    if (_mostrarNota)
        _notaController->setFocus(Qt::OtherFocusReason);
}

void TareasSideSheet::_abrirPrioridades()
{
    if (menu_)
        return;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menuPrioridad"));
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    struct Opcion {
        int valor;
        QString texto;
        QRgb color;
    };
    for (const Opcion& o : {Opcion{1, QStringLiteral("Alta"), ui::tema::rojoAviso},
                            Opcion{2, QStringLiteral("Media"), ui::tema::naranjaAtencion},
                            Opcion{3, QStringLiteral("Baja"), ui::tema::azulBaja}}) {
        auto* accion = new QWidgetAction(menu_);
        auto* entrada = new EntradaPrioridad(o.texto, ui::tema::color(o.color));
        entrada->setObjectName(QString(QStringLiteral("prioridad") + o.texto));
        const int valor = o.valor;
        connect(entrada, &QAbstractButton::clicked, this, [this, valor] {
            _setPrioridad(valor);
            if (menu_)
                menu_->close();
        });
        accion->setDefaultWidget(entrada);
        menu_->addAction(accion);
    }
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        if (menu_)
            menu_->deleteLater();
    });
    // Above the button.
    const QSize s = menu_->sizeHint();
    menu_->popup(botonPrioridad_->mapToGlobal(QPoint(0, -s.height() - 4)));
}
