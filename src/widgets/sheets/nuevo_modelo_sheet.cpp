/*
 * Builds the model registration form and the client search dialog it opens. NuevoModeloSheet loads
 * the clients and garment types, shows a spinner until then, and lets the client be chosen only
 * through BuscadorClientesScreen. That dialog's abrir awaits the dialog and maps the popped row
 * back to a client. pintarCliente and datosCliente feed the dialog's ListaMaestra, and EscKeyHint
 * is the key badge in its header. _redibujar copies the sheet's flags and errors onto the widgets,
 * so handlers change state first and redraw afterwards.
 */
#include "widgets/sheets/nuevo_modelo_sheet.h"

#include "net/consola.h"
#include "net/json.h"
#include "services/clientes_service.h"
#include "services/modelos_service.h"
#include "services/tipo_prenda_service.h"
#include "ui/acceso/foco.h"
#include "ui/botones/boton_primario.h"
#include "ui/botones/glifo.h"
#include "ui/campos/campo_seleccion.h"
#include "ui/campos/campo_texto.h"
#include "ui/formularios/guardado.h"
#include "ui/listas/lista_maestra.h"
#include "ui/superficies/navigator.h"
#include "ui/superficies/notification_service.h"
#include "ui/superficies/sombra.h"
#include "ui/superficies/tile.h"
#include "ui/tema/colores.h"
#include "ui/tema/iconos.h"
#include "ui/tema/tema.h"
#include "ui/textos/texto_recortado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui::kit;

namespace {

// Custom item roles: kRolId carries the client id and becomes the list's id role. kRolDoc carries
// the document number, which is drawn on the second line and passed to the search config.
constexpr int kRolId = Qt::UserRole;
constexpr int kRolDoc = Qt::UserRole + 1;

// A client row: the initial's tile, the name over "Doc: …", a return arrow; tinted under the
// pointer and where the keyboard is.
void pintarCliente(QPainter& p, const QRect& r, const QModelIndex& i, const ui::ListaMaestra::EstadoFila& e)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (e.encima || e.actual)
        p.fillRect(r, marca(0.05));
    const QString nombre = i.data(Qt::DisplayRole).toString();
    const QRectF tile(r.left() + 16, r.center().y() - 19.5, 40, 40);
    pintarCaja(p, tile, 10, marca(0.10), Qt::transparent, 0);
    p.setFont(fuente(16, QFont::Bold));
    p.setPen(marca());
    p.drawText(tile, Qt::AlignCenter, BuscadorClientesScreen::inicial(nombre));
    // The text column starts 16+40+12 = 68 past the left edge and stops 40 short of the right
    // edge, which keeps it clear of the arrow drawn 36 in from the right. With left 0 and right
    // 449, it is 449−40−68 = 341 wide.
    const int x = r.left() + 16 + 40 + 12;
    const int w = r.right() - 40 - x;
    p.setFont(fuente(14, QFont::DemiBold));
    p.setPen(casiNegro());
    // Both lines are elided to that width, so a long name or number ends in an ellipsis instead of
    // running under the arrow.
    p.drawText(QRect(x, r.top() + 10, w, 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(nombre, Qt::ElideRight, w));
    p.setFont(fuente(12));
    p.setPen(gris());
    p.drawText(QRect(x, r.top() + 32, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(QStringLiteral("Doc: ") + i.data(kRolDoc).toString(), Qt::ElideRight, w));
    ui::pintarGlifo(p, QRectF(r.right() - 36, r.center().y() - 9, 18, 18), QStringLiteral("keyboard_return"),
                    grisClaro(), 16);
}

// Role data for one client: the name for display, the name and number joined for assistive
// technology, and the two custom roles. Any other role yields an empty QVariant.
QVariant datosCliente(const ClienteLista& c, int rol)
{
    switch (rol) {
    case Qt::DisplayRole: return c.descripcion;
    case Qt::AccessibleTextRole: return QString(c.descripcion + QStringLiteral(", Doc: ") + c.numDoc);
    case kRolId: return c.id;
    case kRolDoc: return c.numDoc;
    default: return {};
    }
}

} // namespace

// ---- EscKeyHint

EscKeyHint::EscKeyHint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("escKeyHint"));
    // The size is fixed to the widget's own hint, so the header layout never stretches the badge.
    setFixedSize(sizeHint());
}

void EscKeyHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The rectangle is inset by half a pixel, so the 1-wide border is drawn inside the widget's
    // bounds.
    pintarCaja(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, Qt::white, lineaClara(), 1);
    p.setFont(fuente(10, QFont::Bold));
    p.setPen(gris());
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("ESC"));
}

// ---- BuscadorClientesScreen

BuscadorClientesScreen::BuscadorClientesScreen(QList<ClienteLista> clientes, QWidget* parent)
    : QWidget(parent), clientes_(new ui::ModeloLista<ClienteLista>(datosCliente, this))
{
    setObjectName(QStringLiteral("buscadorClientes"));
    setAccessibleName(QStringLiteral("Buscar cliente"));
    setFixedSize(sizeHint());
    setGraphicsEffect(new ui::EfectoSombra({40, QPointF(0, 16), QColor(0, 0, 0, 60), 16}, this));
    // The model is filled before the list is built on it, so the first filter already sees every
    // client.
    clientes_->poner(std::move(clientes));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* cab = new QWidget(this);
    auto* lc = new QHBoxLayout(cab);
    lc->setContentsMargins(18, 12, 16, 12);
    lc->setSpacing(10);
    lc->addWidget(new Glifo(QStringLiteral("search"), 20, gris(), cab));
    busqueda_ = new QLineEdit(cab);
    busqueda_->setObjectName(QStringLiteral("busquedaClientes"));
    busqueda_->setPlaceholderText(QStringLiteral("Buscar cliente..."));
    busqueda_->setAccessibleName(QStringLiteral("Buscar cliente..."));
    busqueda_->setFrame(false);
    busqueda_->setFont(fuente(15));
    // A transparent Base colour lets the search field show the white card painted in paintEvent
    // instead of its own background.
    QPalette pb = busqueda_->palette();
    pb.setColor(QPalette::Base, Qt::transparent);
    busqueda_->setPalette(pb);
    // Every keystroke refilters the list and updates the footer count.
    connect(busqueda_, &QLineEdit::textChanged, this, &BuscadorClientesScreen::_filtrar);
    lc->addWidget(busqueda_, 1);
    lc->addWidget(new EscKeyHint(cab));
    marcarFoco(cab, 12, busqueda_);
    v->addWidget(cab);
    v->addWidget(linea(Qt::Horizontal, lineaSuave(), this));

    // Found by name or document number.
    ui::ListaMaestra::Config c = ui::ListaMaestra::buscador(QStringLiteral("listaClientes"), QStringLiteral("Clientes"),
                                                            kRolDoc, 60, pintarCliente);
    c.rolId = kRolId;
    lista_ = new ui::ListaMaestra(std::move(c), clientes_, this);
    // A click, Enter or Space on a client, or its press from assistive technology, chooses it.
    connect(lista_, &ui::ListaMaestra::activada, this,
            [this](const QModelIndex& fila) { ui::Navigator::pop(this, QVariant(fila.row())); });
    v->addWidget(lista_, 1);

    // The empty state takes the list's place, and _filtrar shows exactly one of the two.
    vacio_ = new QWidget(this);
    auto* lv = new QVBoxLayout(vacio_);
    lv->addStretch();
    lv->addWidget(new Glifo(QStringLiteral("person_off"), 48, grisClaro(), vacio_), 0, Qt::AlignHCenter);
    auto* tv = etiqueta(QStringLiteral("No se encontraron clientes"), 14, QFont::Normal, gris(), vacio_);
    tv->setObjectName(QStringLiteral("vacioClientes"));
    tv->setAlignment(Qt::AlignCenter);
    lv->addWidget(tv);
    lv->addStretch();
    v->addWidget(vacio_, 1);

    v->addWidget(linea(Qt::Horizontal, lineaSuave(), this));
    pie_ = etiqueta(QString(), 12, QFont::Normal, gris(), this);
    pie_->setObjectName(QStringLiteral("pieClientes"));
    pie_->setAlignment(Qt::AlignCenter);
    pie_->setContentsMargins(0, 10, 0, 12);
    v->addWidget(pie_);
    // Runs once with empty text, so visibility and the footer count are right before the first
    // keystroke.
    _filtrar(QString());
}

QString BuscadorClientesScreen::inicial(const QString& nombre)
{
    // An empty name gives "?"; otherwise the first character is upper-cased, so "maría" gives "M".
    return nombre.isEmpty() ? QStringLiteral("?") : nombre.left(1).toUpper();
}

void BuscadorClientesScreen::_filtrar(const QString& texto)
{
    lista_->filtrar(texto);
    // n counts the rows left in the proxy after filtering. The footer then reads, for example, "3
    // clientes encontrados", or "0 clientes encontrados" beside the empty state.
    const int n = lista_->proxy()->rowCount();
    lista_->setVisible(n > 0);
    vacio_->setVisible(n == 0);
    pie_->setText(QString::number(n) + QStringLiteral(" clientes encontrados"));
}

void BuscadorClientesScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the white rounded card; the drop shadow comes from the effect set in the constructor.
    pintarCaja(p, QRectF(rect()), 16, Qt::white, Qt::transparent, 0);
}

void BuscadorClientesScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Focus goes to the search field on each show, so typing can start at once.
    busqueda_->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<ClienteLista>> BuscadorClientesScreen::abrir(QWidget* contexto, QList<ClienteLista> clientes)
{
    ui::Navigator* nav = ui::Navigator::of(contexto);
    // Without a navigator for the context, nothing opens and the result is nullopt.
    if (!nav)
        co_return std::nullopt;
    ui::OpcionesRuta op;
    // The dialog is 450 plus 24 twice, which is 498 wide.
    op.anchoDialogo = 450 + 2 * 24;
    // The dialog gets its own copy of the list, and the local list stays for mapping the result
    // back.
    auto abierto = nav->showDialog(new BuscadorClientesScreen(clientes), op);
    const ui::ResultadoRuta r = co_await std::move(abierto);
    if (!r)
        co_return std::nullopt;
    bool ok = false;
    const int i = r->toInt(&ok);
    // The popped value must be an integer row inside the passed list. A dismissed dialog, a
    // non-integer, or a row such as -1 or clientes.size() gives nullopt before at() is reached.
    if (!ok || i < 0 || i >= clientes.size())
        co_return std::nullopt;
    co_return clientes.at(i);
}

// ---- NuevoModeloSheet

NuevoModeloSheet::NuevoModeloSheet(QWidget* parent) : ui::form::MarcoFormulario(kUmbral, 650, parent)
{
    setObjectName(QStringLiteral("nuevoModeloSheet"));
    setAccessibleName(QStringLiteral("Registrar modelo"));
    // _construir must run before _redibujar, which reads every widget it creates. The catalogs
    // load last and redraw when they arrive.
    _construir();
    _redibujar();
    _cargarCatalogos();
}

void NuevoModeloSheet::_construir()
{
    // The spinner and the form share the root layout, and _redibujar shows one or the other from
    // _isLoading.
    cargandoW_ = spinnerCentrado(this, 32);
    cargandoW_->setObjectName(QStringLiteral("cargandoModelo"));
    cargandoW_->setFixedHeight(200);
    raiz()->addWidget(cargandoW_);
    formulario_ = new QWidget(this);
    raiz()->addWidget(formulario_, 1);
    ponerEn(formulario_);
    ponerCabecera(QStringLiteral("Registrar modelo"), QStringLiteral("Crear nuevo modelo de producción"), true,
                  QStringLiteral("Modelo"));

    auto* contenido = new QWidget;
    auto* campos = new QVBoxLayout(contenido);
    campos->setContentsMargins(0, 0, 0, 4);
    campos->setSpacing(16);
    cliente_ = ui::form::campo(QStringLiteral("Cliente *"), QStringLiteral("Buscar cliente..."),
                               QStringLiteral("person_search"), 0, QStringLiteral("Cliente"));
    // The client field is read-only and has no context menu, so the only way to set a client is
    // the search dialog opened by pressing the field.
    cliente_->setSoloLectura(true);
    cliente_->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    ui::form::iconoFinal(cliente_, QStringLiteral("unfold_more"));
    cliente_->setAlPulsar([this] { _abrirBuscadorClientes(); });
    campos->addWidget(cliente_);

    auto* tipoCol = new QVBoxLayout;
    tipoCol->setSpacing(0);
    tipoCol->addWidget(ui::form::etiquetaCampo(QStringLiteral("Tipo de prenda *")));
    tipo_ = new ui::CampoSeleccion(ui::CampoSeleccion::Estilo::Formulario);
    tipo_->setObjectName(QStringLiteral("campoTipoPrenda"));
    tipo_->edicion()->setObjectName(QStringLiteral("campoTipo"));
    tipo_->setPista(QStringLiteral("Ej. Polo, Camisa"));
    tipo_->setNombre(QStringLiteral("Tipo de prenda *"));
    tipo_->setIconos(QStringLiteral("checkroom"), QStringLiteral("search"));
    connect(tipo_, &ui::CampoSeleccion::elegido, this, [this](const ui::OpcionCatalogo& o) {
        // Choosing a type keeps both its id and its description, and _guardar later compares the
        // field's text with that description.
        _tipoPrendaId = o.id;
        tipoPrendaTexto_ = o.descripcion;
        _tipoPrendaError.reset();
        _redibujar();
    });
    tipoCol->addWidget(tipo_);
    // The type error is a separate label under the selector, which itself only takes a marked
    // state. _redibujar shows the label only while _tipoPrendaError holds text.
    errorTipo_ = ui::etiqueta(QString(), ui::tema::fuente(12), ui::tema::color(ui::tema::rojoError));
    errorTipo_->setObjectName(QStringLiteral("errorTipo"));
    errorTipo_->setContentsMargins(12, 6, 0, 0);
    tipoCol->addWidget(errorTipo_);
    campos->addLayout(tipoCol);

    codigo_ =
        ui::form::campo(QStringLiteral("Código de modelo (externo)"), QStringLiteral("Ej. MOD-2025-001 (Opcional)"),
                        QStringLiteral("qr_code"), 20, QStringLiteral("Codigo"));
    // This is only an input-method hint: it asks on-screen keyboards for capitals but does not
    // change typed text.
    codigo_->lineEdit()->setInputMethodHints(Qt::ImhUppercaseOnly);
    campos->addWidget(codigo_);
    descripcion_ = ui::form::campo(QStringLiteral("Descripción *"), QStringLiteral("Nombre del modelo"),
                                   QStringLiteral("description"), 200, QStringLiteral("Descripcion"));
    campos->addWidget(descripcion_);
    campos->addStretch(1);
    ponerCuerpo(contenido);
    ponerAcciones(QStringLiteral("Registrar modelo"), QStringLiteral("Registrar modelo"), QStringLiteral("Modelo"));
    // Narrow too: "Cancelar" beside the 44-high button.
    setAccionesFijas(true);
    // Each click starts _guardar, whose _isSaving check turns clicks away while a save is flagged
    // busy.
    connect(partes().guardar, &QPushButton::clicked, this, [this] { _guardar(); });
}

void NuevoModeloSheet::_redibujar()
{
    // All view state is derived here from the flags and optional errors, so a handler only changes
    // them and calls this.
    cargandoW_->setVisible(_isLoading);
    formulario_->setVisible(!_isLoading);
    // value_or passes an empty string while a field has no error.
    cliente_->setError(_clienteError.value_or(QString()));
    descripcion_->setError(_descripcionError.value_or(QString()));
    tipo_->setMarcado(_tipoPrendaError.has_value());
    errorTipo_->setText(_tipoPrendaError.value_or(QString()));
    errorTipo_->setVisible(_tipoPrendaError.has_value());
    // The save button's busy look follows _isSaving, which the save's busy callback toggles.
    partes().guardar->setCargando(_isSaving);
    // updateGeometry lets the frame resize when the spinner, the form or the error label changes
    // visibility.
    updateGeometry();
}

QCoro::Task<void> NuevoModeloSheet::_cargarCatalogos()
{
    // The sheet can be destroyed while a request is pending, so every resume checks the QPointer
    // before touching members.
    QPointer self(this);
    try {
        // One after the other, not in parallel.
        auto tc = ClientesService::instance().getClientes(QStringLiteral("AC"));
        QList<ClienteLista> clientes = (co_await std::move(tc)).datos;
        if (!self)
            co_return;
        auto tt = TipoPrendaService::instance().getTipoPrendas(QStringLiteral("AC"));
        QList<TipoPrenda> tipos = (co_await std::move(tt)).datos;
        if (!self)
            co_return;
        // Both lists are stored together only after both requests return, so an exception in the
        // second leaves the first unstored.
        _clientes = std::move(clientes);
        _tiposPrenda = std::move(tipos);
        // The selector gets id and description pairs, built from the stored types in the order
        // received.
        QList<ui::OpcionCatalogo> opciones;
        for (const TipoPrenda& t : _tiposPrenda)
            opciones.append({t.id, t.descripcion});
        tipo_->setOpciones(std::move(opciones));
        _isLoading = false;
        _redibujar();
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        _isLoading = false;
        _redibujar();
        net::consola(QStringLiteral("Error loading catalogos: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NuevoModeloSheet::_abrirBuscadorClientes()
{
    // eligiendo_ blocks a second dialog while one is open, and nothing opens until the clients
    // have loaded.
    if (_isLoading || eligiendo_)
        co_return;
    QPointer self(this);
    eligiendo_ = true;
    try {
        auto abierto = BuscadorClientesScreen::abrir(this, _clientes);
        const std::optional<ClienteLista> c = co_await std::move(abierto);
        if (!self)
            co_return;
        // The flag is cleared before the nullopt check, so a dismissed dialog can be opened again.
        eligiendo_ = false;
        if (!c)
            co_return;
        _clienteId = c->id;
        cliente_->setTexto(c->descripcion);
        // Cursor position 0 keeps the start of a long name visible in the field.
        cliente_->lineEdit()->setCursorPosition(0);
        _clienteError.reset();
        _redibujar();
    } catch (const std::exception& e) {
        // After an exception, the flag is cleared only if the sheet still exists.
        if (self)
            eligiendo_ = false;
        net::consola(QStringLiteral("Error abriendo el buscador de clientes: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NuevoModeloSheet::_guardar()
{
    // A save already flagged busy turns the click away.
    if (_isSaving)
        co_return;
    try {
        // All three errors are set before the redraw, so every missing field shows at once. For
        // example, a description of "  " trims to empty and gets "Requerido", and no _clienteId
        // gives "Seleccione un cliente".
        const QString descripcion = descripcion_->texto().trimmed();
        _descripcionError = descripcion.isEmpty() ? std::optional(QStringLiteral("Requerido")) : std::nullopt;
        _clienteError = _clienteId ? std::nullopt : std::optional(QStringLiteral("Seleccione un cliente"));
        // A type counts as picked only while the field still shows its description.
        const bool tipoVigente = _tipoPrendaId && tipo_->texto() == tipoPrendaTexto_;
        _tipoPrendaError = tipoVigente ? std::nullopt : std::optional(QStringLiteral("Seleccione un tipo"));
        _redibujar();
        if (_descripcionError || _clienteError || _tipoPrendaError) {
            NotificationService::instance().showInfo(this,
                                                     QStringLiteral("Por favor complete los campos obligatorios"));
            co_return;
        }
        // ui::form::guardar receives the busy callback, the three messages and a factory for the
        // request.
        auto guardado = ui::form::guardar(
            this,
            [this](bool ocupado) {
                _isSaving = ocupado;
                _redibujar();
            },
            {.exito = QStringLiteral("Modelo registrado correctamente"),
             .error = QStringLiteral("Error desconocido"),
             .consola = QStringLiteral("Error registrando modelo: ")},
            [cliente = *_clienteId, codigo = codigo_->texto().trimmed(), descripcion, tipo = *_tipoPrendaId] {
                return ModelosService::instance().registrarModelo(cliente, codigo, descripcion, tipo);
            });
        co_await std::move(guardado);
    } catch (const std::exception& e) {
        // Exceptions from validation or from the save are only logged, and the fields keep their
        // content.
        net::consola(QStringLiteral("Error registrando modelo: ") + QString::fromUtf8(e.what()));
    }
}
